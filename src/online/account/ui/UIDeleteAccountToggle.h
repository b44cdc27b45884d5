#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace kit {
class Switch;
}

/// The check box of the reset-game popup that turns the reset into an account deletion. Unticked whenever it
/// appears, so that a deletion is always chosen afresh.
class UIDeleteAccountToggle : public Component {
 public:
  bool IsOn() const { return *ticked; }
  void Toggle();
  /// The state as it stands, readable after the popup has gone.
  std::shared_ptr<const bool> State() const { return ticked; }

  void Wire(kit::Switch& box);

 private:
  void OnEnable() override;

  Ref<kit::Switch> box;
  std::shared_ptr<bool> ticked = std::make_shared<bool>(false);
};

/// Registers "ResetGamePopup": the message popup with the delete-account check box.
void RegisterResetGamePopup();
