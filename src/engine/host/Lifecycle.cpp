#include "engine/host/Lifecycle.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

void Lifecycle::SetMinimized(bool minimize) {
  if (minimize == minimized) return;
  minimized = minimize;
  if (minimized) {
    Log::Info("going to the background");
    game.Pause();
    // Nothing runs in the background, the sound included: a phone in the pocket falls quiet.
    Audio::SetSuspended(true);
  } else {
    Log::Info("back from the background");
    Audio::SetSuspended(false);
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
