#pragma once

#include <string>
#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/core/Math.h"

class UIChatBoxInstance;

/// A race against alarm clocks: Chronos sets them ticking about the wall, and each one tapped before it rings hurts
/// him, while each one that rings takes time off the fight's clock. At two points of his health he spins and throws
/// a handful at once, slowing all time for a moment; the time comes back when the moment ends or the fight goes.
class ChronosBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/Chronos";

  /// The spin a second after it was cued, the slowed time, the time pickaxe in hand, the anti-time power running,
  /// and a player who has met Chronos less than twice.
  Event<> OnSpinAction, OnSlowDownTime, OnChronosPickaxeEquipped, OnAntiChronosPickaxePower, OnFirstTimeSeeingBoss;
  /// Played once at the start, when the fight plays its own music.
  std::string IntroMusic = "chronos_intro";
  Ref<BossHealthHelper> HealthHelperInstance;
  /// Where alarm clocks can be set, in the fight's space.
  std::vector<Vec3> AlarmSpots;
  /// Seconds between two alarms, and an alarm's fuse.
  float AlarmEvery = 0.9f, AlarmFuse = 2.6f;
  int DamagePerAlarm = 1;
  /// Seconds an alarm that rings takes off the clock.
  float RingCost = 3;
  /// Alarms thrown at once by a spin.
  int SpinBurst = 4;

  /// Slows all time for a moment, then raises `OnSlowDownTime`.
  void OnClockSlowdown();
  void CheckForFirstTimePlaying();
  void CheckPickaxeEquipped();
  /// Cues the spin, which comes a second later unless Chronos is beaten by then.
  void StartBossSpinRoutine();
  void CheckIntroMusic();

  /// Sets an alarm ticking at a free spot; none when every spot is taken.
  GameObject* SetAlarm();
  /// A tap on an alarm: stopped before it rings, it hurts Chronos.
  void TapAlarm(GameObject& alarm);
  /// The alarms ticking now.
  const std::vector<Ref<GameObject>>& Alarms() const { return alarms; }

  static void Build(GameObject& root);

 protected:
  void OnDestroy() override;

 private:
  Routine SpinCue();
  Routine Ticking();
  Routine Fuse(Ref<GameObject> alarm, float seconds);
  void RemoveAlarm(GameObject& alarm);

  Ref<GameObject> chronos;
  std::vector<Ref<GameObject>> alarms;
  /// The words that tell a newcomer what the alarms are.
  Ref<UIChatBoxInstance> greeting;
  bool playing = false;
};
