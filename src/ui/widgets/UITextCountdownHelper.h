#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Label;
class SeasonEntity;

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

/// A label that counts down to the end of one seasonal event on the game's estimate of the server's clock, once a
/// second while that season runs. Bound to a term, it can show one term before the end and another after; with
/// `shouldUseTimeParam` the time fills the term's "DATE" rather than replacing the text. Every such label ticks on the
/// one shared timer "UIEventTextCountdownHelper", which it sets going again at every event update.
class UIEventTextCountdownHelper : public Component {
 public:
  static inline const std::string TimerName = "UIEventTextCountdownHelper";

  /// The season whose end it shows.
  const SeasonEntity* seasonEntity = nullptr;
  Ref<Label> CountdownText;
  bool shouldUseTimeParam = false;
  bool hideSeconds = false;
  /// Raised on every tick from the end on, for as long as the label counts.
  Event<> OnTimerComplete;
  /// The terms shown after and before the end; empty for none.
  std::string CompleteTerm;
  std::string NotCompleteTerm;

  /// Counts while its season is the running one.
  void StartCountDown();
  /// One tick.
  void CalculateTimeRemaining();

 protected:
  void Start() override;
  void OnDestroy() override;
};
