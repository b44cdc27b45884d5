/*
 * Drives two kinds of countdown label from shared one-second timers. One counts to a stored goal,
 * the other asks the event controller how long the current season has left. Both subscribe a tick
 * method to a named timer, call it once directly so the text is right before the first tick, and
 * leave the timer again when destroyed.
 */
#include "ui/widgets/UITextCountdownHelper.h"

#include <cmath>

#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "events/EventController.h"
#include "foundation/TimerController.h"
#include "ui/GUIUtil.h"

void UITextCountdownHelper::SetTimeRemaining(std::optional<double> goal) {
  // An empty goal leaves an earlier goal and its ticking as they were.
  if (!goal) return;
  timeToGoalDateTime = goal;
  TimerController::AddStartTimer(TimerName, 0, 1, true, {this, &UITextCountdownHelper::CalculateTimeRemaining});
  CalculateTimeRemaining();
}

void UITextCountdownHelper::SetTimeRemaining(int fromSeconds) {
  SetTimeRemaining(std::optional<double>(Clock::Utc() + fromSeconds));
}

void UITextCountdownHelper::CalculateTimeRemaining() {
  if (!timeToGoalDateTime) return;
  const double remaining = *timeToGoalDateTime - Clock::Utc();
  // With 0.4 s left the label already reads zero seconds, but the events wait for a tick at or
  // past the goal.
  if (remaining <= 0) {
    OnTimerComplete();
    OnTimerCompletePlexaEvent();
  }
  if (!TimerTextComponent) return;
  // Whole seconds, cut toward zero.
  const int seconds = ToInt(std::trunc(remaining));
  TimerTextComponent->SetText(useDayStringFormat ? QuorvelNew::UIUtility::SecondsToTimeCharString(
                                                       seconds, false, false, hideSecondsIfMoreThanAMinute)
                                                 : QuorvelNew::UIUtility::SecondsToClockString(seconds, false));
}

void UITextCountdownHelper::OnDestroy() {
  // Only this label leaves the shared timer; the others keep counting.
  if (TimerController::IsAlive()) {
    TimerController::UnsubscribeToTimer(TimerName, {this, &UITextCountdownHelper::CalculateTimeRemaining});
  }
}

void UIEventTextCountdownHelper::Start() {
  if (const Ref<EventController> events = EventController::Instance()) {
    // Removing the handler before adding it keeps a single subscription if this runs again.
    events->OnSpecialEventUpdate -= {this, &UIEventTextCountdownHelper::StartCountDown};
    events->OnSpecialEventUpdate += {this, &UIEventTextCountdownHelper::StartCountDown};
  }
  StartCountDown();
  // StartCountDown returns early when the season is not running, so this direct call is what gives
  // such a label its ended look.
  CalculateTimeRemaining();
}

void UIEventTextCountdownHelper::StartCountDown() {
  if (!EventController::IsAlive() || EventController::Instance()->ACTIVE_SEASON != seasonEntity) return;
  TimerController::AddStartTimer(TimerName, 0, 1, true, {this, &UIEventTextCountdownHelper::CalculateTimeRemaining});
}

void UIEventTextCountdownHelper::CalculateTimeRemaining() {
  if (!CountdownText) return;
  Label& label = *CountdownText;
  const bool bound = !label.Term().empty();
  const bool running = EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON == seasonEntity;
  // A label whose season is not running shows its end state without raising OnTimerComplete.
  if (!running) {
    if (bound && !CompleteTerm.empty()) {
      label.SetTerm(CompleteTerm);
    } else {
      label.SetText("0");
    }
    return;
  }
  const int32_t left = EventController::Instance()->SecondsTillEventExpires();
  const std::string shown = QuorvelNew::UIUtility::SecondsToTimeCharString(std::max(left, 0), true, false, hideSeconds);
  if (shouldUseTimeParam && bound) {
    label.SetParameter("DATE", shown);
  } else {
    label.SetText(shown);
  }
  if (left < 1) {
    OnTimerComplete();
    if (bound && !CompleteTerm.empty()) label.SetTerm(CompleteTerm);
  } else if (bound && !NotCompleteTerm.empty() && label.Term() != NotCompleteTerm) {
    // The new term gets DATE along with it, because the parameter set above went to the term that
    // was bound before.
    label.SetTerm(NotCompleteTerm, {{"DATE", shown}});
  }
}

void UIEventTextCountdownHelper::OnDestroy() {
  if (EventController::IsAlive()) {
    EventController::Instance()->OnSpecialEventUpdate -= {this, &UIEventTextCountdownHelper::StartCountDown};
  }
  // Only this label leaves the shared timer; stopping it would freeze every other label that counts on it.
  if (TimerController::IsAlive()) {
    TimerController::UnsubscribeToTimer(TimerName, {this, &UIEventTextCountdownHelper::CalculateTimeRemaining});
  }
}
