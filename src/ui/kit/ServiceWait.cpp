/*
 * Each frame chooses between two texts for a label by reachability and seconds waited, writing
 * only when the choice changes.
 */
#include "ui/kit/ServiceWait.h"

#include <utility>

#include "engine/canvas/Label.h"
#include "engine/host/Application.h"
#include "engine/scene/Time.h"
#include "services/backend/Backend.h"

namespace kit {

bool ServiceWait::Reachable() { return Backend::IsInstalled() && !Application::IsOffline(); }

void ServiceWait::Set(Label& target, Words whileWaiting, Words whenUnreachable) {
  label = target;
  waiting = std::move(whileWaiting);
  unreachable = std::move(whenUnreachable);
  // Nothing matches neither state, so the Update below writes the new words even if the state
  // stays the same.
  shown = Shown::Nothing;
  waited = 0;
  Update();
}

void ServiceWait::OnEnable() {
  // Each time the wait is shown it starts afresh: the services may have come back meanwhile.
  waited = 0;
  shown = Shown::Nothing;
  Update();
}

void ServiceWait::Update() {
  if (!label) return;
  // Unreachable time is not counted: cut off at 5 seconds, a wait resumes from 5. Past 12 it stays
  // given up until Set or OnEnable.
  if (Reachable() && waited < PATIENCE_SECONDS) {
    waited += Time::UnscaledDeltaTime();
    Show(Shown::Waiting);
  } else {
    Show(Shown::Unreachable);
  }
}

void ServiceWait::Show(Shown what) {
  if (what == shown || !label) return;
  shown = what;
  (what == Shown::Unreachable ? unreachable : waiting).ShowOn(*label);
}

}  // namespace kit
