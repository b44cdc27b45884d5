#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "ui/kit/Words.h"

class Label;

namespace kit {

/// The words of a part that waits on the online services (a contest's standings, a board): while they can be
/// reached, what is being fetched; once they cannot (no network, or the game plays offline), or when no answer has
/// come after a while, plainly that this needs a connection. A wait never reads as one that will end when it will
/// not.
class ServiceWait : public Component {
 public:
  /// Seconds a wait may take before the words say it is not coming.
  static constexpr double PATIENCE_SECONDS = 12;

  /// Whether the online services can be reached at all.
  static bool Reachable();

  void Set(Label& label, Words waiting, Words unreachable);
  bool GivenUp() const { return shown == Shown::Unreachable; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  enum class Shown { Nothing, Waiting, Unreachable };
  void Show(Shown what);

  Ref<Label> label;
  Words waiting, unreachable;
  double waited = 0;
  Shown shown = Shown::Nothing;
};

}  // namespace kit
