#include "ui/widgets/UITextCountdownHelper.h"

#include <cmath>

#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "foundation/TimerController.h"
#include "ui/GUIUtil.h"

void UITextCountdownHelper::SetTimeRemaining(std::optional<double> goal) {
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
