#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class AudioSource;
class GameObject;

/// Two pickaxes bend the game's time while their power runs, the sound's pitch always with it, and give both back
/// when it ends or when they go. Neither runs in a boss rush: the power is ended at once and the meter made ready.

/// The time pickaxe slows the whole game and greys the picture a second into its power, with a clock spinning in.
class TimePickaxeScript : public Component {
 public:
  static constexpr std::string_view CLOCK_ICON_TEMPLATE = "Model/Pickaxes/Effects/TimePickaxe/ClockIcon";

  float TimeScaleToUse = 0.35f;

  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine SlowDownLater();
  Routine RefuseAfterTheEvent();
  void Restore();

  RoutineHandle pending;
  /// The power started here, and the slow-down began.
  bool running = false, slowed = false, subscribed = false;
};

/// The clock that spins in over the view as the time pickaxe's power begins, and fades away.
class TimePickaxeClockIconScript : public Component {
 public:
  Ref<GameObject> ClockHandToTurn;

 protected:
  void Start() override;
};

/// The unstable pickaxe throws time back and forth between a crawl and a rush every second of its power.
class UnstablePickaxeScript : public Component {
 public:
  Ref<GameObject> SpeedUpEffect, SlowDownEffect;
  std::string UnstableIntro = "unstable_loop";
  /// While set, tweens still running no longer touch the time.
  bool ShouldStopChangingTime = false;

  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine RandomTime();
  Routine RefuseAfterTheEvent();
  void ResetTime();

  AudioSource* source = nullptr;
  RoutineHandle routine;
  bool running = false, subscribed = false;
};

/// Sets the game's time scale and the sound's pitch together.
void SetTimeAndPitch(float scale);
