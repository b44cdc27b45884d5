#include "engine/host/Lifecycle.h"

#include "engine/core/Log.h"

void Lifecycle::SetMinimized(bool minimize) {
  if (minimize == minimized) return;
  minimized = minimize;
  if (minimized) {
    Log::Info("going to the background");
    game.Pause();
  } else {
    Log::Info("back from the background");
    game.Resume();
  }
}

void Lifecycle::NoteTimeAsleep(double timeAsleep) {
  const bool slept = lastTimeAsleep >= 0 && timeAsleep - lastTimeAsleep > SLEEP_NOTICED_SECONDS;
  if (slept && !minimized) {
    Log::Info("the machine slept for {:.0f} s", timeAsleep - lastTimeAsleep);
    game.Pause();
    game.Resume();
  }
  lastTimeAsleep = timeAsleep;
}
