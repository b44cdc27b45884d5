#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class Label;

namespace kit {

/// On the line of a time left: the time is read whole, so it never breaks between its parts. Where the line's room is
/// too narrow for the lead and the time side by side (a row's texts beside a button, sideways), the time stands on
/// its own line just under the lead, and goes back beside it once there is room again.
class TimeUnderLead : public Component {
 public:
  Ref<Label> lead;
  Ref<Label> time;
  float spacing = 0;

  /// Whether the time stands under the lead now.
  bool Under() const { return under; }

 protected:
  void LateUpdate() override;

 private:
  bool under = false;
};

}  // namespace kit
