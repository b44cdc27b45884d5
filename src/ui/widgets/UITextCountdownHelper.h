#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Label;

/// A label that counts down to a moment on the device's clock, once a second, and reports when it is reached. Every
/// such label ticks on the one shared timer "UITextCountdownHelper".
class UITextCountdownHelper : public Component {
 public:
  static inline const std::string TimerName = "UITextCountdownHelper";

  Ref<Label> TimerTextComponent;
  /// Raised on every tick from the goal on, for as long as the label counts; its owner hides it, sets a new goal or
  /// lets it repeat.
  Event<> OnTimerComplete;
  Event<> OnTimerCompletePlexaEvent;
  /// "1h 2m 5s" in place of the clock "1:02:05".
  bool useDayStringFormat = false;
  bool hideSecondsIfMoreThanAMinute = false;

  /// Counts to `goal` (unix seconds); nothing without one. A new goal replaces the old one.
  void SetTimeRemaining(std::optional<double> goal);
  void SetTimeRemaining(int fromSeconds);
  /// One tick.
  void CalculateTimeRemaining();
  std::optional<double> Goal() const { return timeToGoalDateTime; }

 protected:
  void OnDestroy() override;

 private:
  std::optional<double> timeToGoalDateTime;
};
