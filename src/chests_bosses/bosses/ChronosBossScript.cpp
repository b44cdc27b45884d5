/*
 * Builds the Chronos fight and runs its alarms. `Build` wires the events; after the greeting,
 * `Ticking` sets alarms at a steady pace and each one gets its own `Fuse` routine. A tap and the
 * fuse race for the alarm: whichever comes first takes it out of `alarms` and destroys it. Taps
 * lower his health through the health helper, whose thresholds cue the spins, while rings lower
 * the fight's clock. `playing` gates both setting and tapping, and either ending clears it.
 */
#include "chests_bosses/bosses/ChronosBossScript.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/RecordsController.h"
#include "game/SettingsManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

using namespace BossProps;

// Low enough, and small enough, that the fight's bars in the corner above keep clear of his bells.
const Vec3 CHRONOS_AT(0, 1.2f, PROP_Z);
const Vec2 CHRONOS_SIZE(2.3f, 2.5f), ALARM_SIZE(1.1f, 1.1f);
/// A grid of spots below Chronos: three across, three down.
constexpr float SPOT_X[] = {-2.2f, 0.0f, 2.2f};
constexpr float SPOT_Y[] = {-0.7f, -2.1f, -3.4f};
/// The slowed moment: down to a tenth, for 3 s of real time.
constexpr float SLOW_SCALE = 0.1f, SLOW_SECONDS = 3;
// Seconds. The second is both how long a beaten Chronos takes to rise out of view and the wait
// before clean-up.
constexpr float INTRO_PAUSE = 0.8f, END_SECONDS = 2;
/// The share of the fuse left when an alarm starts to shake.
constexpr float SHAKE_SHARE = 0.35f;

}  // namespace

// Only assembles and wires the fight; nothing rings until `onBossActivate` and the intro have run.
// The handlers hold `fight` by reference and are registered with it as their owner.
void ChronosBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<ChronosBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  // The link goes both ways: the helper needs the fight whose health it lowers, and the fight
  // sends its taps through the helper.
  health.BossScriptInstance = fight;
  fight.HealthHelperInstance = health;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_chronos";
  for (const float y : SPOT_Y) {
    // Nine spots in all, which is also the most alarms that can tick at once. The lower z brings
    // them nearer than the other props.
    for (const float x : SPOT_X) fight.AlarmSpots.emplace_back(x, y, PROP_Z - 0.1f);
  }

  AddStage(root, "ChronosTower", "boss_chronos/tower");
  // A parent for the face and the hand, so that the flinch, the spin and the exit each act on one
  // object and carry both along.
  GameObject& chronos = AddProp(root, "Chronos", "", CHRONOS_AT, Vec2(0), 17);
  AddProp(chronos, "Face", "boss_chronos/face", Vec3(0), CHRONOS_SIZE, 17);
  // Turns about the middle of his face, which stands a little above the middle of his picture.
  GameObject& hand = AddProp(chronos, "Hand", "boss_chronos/hand", Vec3(0, 0.15f, -0.02f), Vec2(1.9f), 18);
  hand.AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 0, -90);
  fight.chronos = chronos;

  // Spins at two thirds and a third of his health.
  for (const float share : {0.66f, 0.33f}) {
    // With 10 health and 1 damage an alarm, the spins are cued at 6 and at 3 health.
    health.HealthEvents.push_back({.percent = share});
    health.HealthEvents.back().event += {fight, [&fight] { fight.StartBossSpinRoutine(); }};
  }
  health.OnHitCallback += {fight, [&fight] {
                             Sounds::Play("chronos_hit");
                             if (fight.chronos) Flinch(*fight.chronos);
                           }};
  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  fight.onBossActivate += {fight, [&fight] {
                             fight.CheckIntroMusic();
                             fight.CheckForFirstTimePlaying();
                             fight.CheckPickaxeEquipped();
                           }};
  // No alarm rings while the greeting says what the alarms are: each that rings takes time off the clock.
  StartWithIntro(fight, INTRO_PAUSE, {fight, [&fight] {
                                        PlayAfterWords(fight, fight.greeting, {fight, [&fight] {
                                                                                 // Must be set before the routine starts: `Ticking`
                                                                                 // loops only while it is true and would end at once.
                                                                                 fight.playing = true;
                                                                                 fight.StartRoutine(fight.Ticking());
                                                                               }});
                                      }});
  // A newcomer is raised at every spin; the greeting that explains the alarms is said once a fight.
  fight.OnFirstTimeSeeingBoss += {fight, [&fight, greeted = std::make_shared<bool>(false)] {
                                    // The flag sits behind a shared pointer because a lambda can't
                                    // change a plain captured copy. The first call gets the old
                                    // false and goes on; later ones return here.
                                    if (std::exchange(*greeted, true)) return;
                                    fight.greeting = ChatBoxController::PlayChat("ChronosGreeting");
                                  }};
  // Chronos's own pickaxe stretches every fuse; the anti-time power makes every stopped alarm count double.
  fight.OnChronosPickaxeEquipped += {fight, [&fight] { fight.AlarmFuse *= 1.5f; }};
  fight.OnAntiChronosPickaxePower += {fight, [&fight] { fight.DamagePerAlarm = 2; }};
  fight.OnSpinAction +=
      {fight, [&fight] {
         Sounds::Play("chronos_spin");
         if (fight.chronos) {
           Transform& spun = fight.chronos->GetTransform();
           // Ends at 360, which looks the same as 0, so his angle needs no reset.
           Tweens::Number(*fight.chronos, 0, 360, 0.6, [&spun](float z) { spun.SetLocalEulerAngles(Vec3(0, 0, z)); });
         }
         // `SetAlarm` does nothing on a full wall, so a spin may throw fewer: with seven ticking,
         // only two of the four find a spot.
         for (int thrown = 0; thrown < fight.SpinBurst; ++thrown) fight.SetAlarm();
         fight.OnClockSlowdown();
       }};
  fight.OnSlowDownTime += {fight, [] { ChatBoxController::PlayChat("ChronosSlowDown"); }};
  fight.onPlayerHurt += {fight, [] { Sounds::Play("chronos_ring"); }};
  const auto end = [&fight](bool won) {
    // Goes first, so that no alarm can be set or tapped once the clearing below has begun.
    // `Ticking` sees it at its next turn and ends.
    fight.playing = false;
    // Fuses still waiting on these alarms find them gone and take nothing off the clock.
    for (const Ref<GameObject>& alarm : fight.alarms) {
      if (alarm) Destroy(*alarm);
    }
    fight.alarms.clear();
    // Time runs as usual again for the fight's ending.
    TimeScaleController::ResetTimeScale();
    if (won) Sounds::Play("chronos_defeat");
    if (won && fight.chronos)
      MoveTo(*fight.chronos, fight.chronos->GetTransform().LocalPosition() + Vec3(0, 7, 0), END_SECONDS, Ease::InBack);
    // As long as the rise above, so the fight stays until he has left. After a loss he simply
    // stands there for that time.
    fight.CleanUpBossWithDelay(END_SECONDS);
  };
  // `end` is captured by value because the local is gone once `Build` returns.
  fight.onBossSuccess += {fight, [end] { end(true); }};
  fight.onBossFailure += {fight, [end] { end(false); }};
}

void ChronosBossScript::OnClockSlowdown() {
  TimeScaleController::SetTimeScale(1, SLOW_SCALE, SLOW_SECONDS, 0.3f);
  OnSlowDownTime();
}

// Counts wins, not fights: a player who has lost many times but won once still passes as a
// newcomer.
void ChronosBossScript::CheckForFirstTimePlaying() {
  if (RecordsController::GetIntRecord(Record::BossChronosWins) < 2) OnFirstTimeSeeingBoss();
}

// Looks only at what is in hand at the moment of the call, which `Build` makes when the fight is
// activated.
void ChronosBossScript::CheckPickaxeEquipped() {
  const PickaxeControllerData* named = PickaxeControllerData::Instance();
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  if (!named || !active) return;
  if (active == named->timePickaxe.Get()) {
    // Each raise stretches the fuse again, 2.6 to 3.9 to 5.85 s, so this belongs once in a fight.
    OnChronosPickaxeEquipped();
  } else if (active == named->antiChronosPickaxe.Get() && PickaxePowerController::IsActive()) {
    OnAntiChronosPickaxePower();
  }
}

void ChronosBossScript::StartBossSpinRoutine() {
  CheckForFirstTimePlaying();
  StartRoutine(SpinCue());
}

Routine ChronosBossScript::SpinCue() {
  co_await Wait::Seconds(1);
  // Health is read again after the wait, since taps during that second may already have beaten
  // him.
  if (CurrentBossHealth > 0) OnSpinAction();
}

void ChronosBossScript::CheckIntroMusic() {
  if (DisableBackgroundMusic || BossBackgroundMusic.empty()) return;
  Sounds::Play(IntroMusic);
}

// The first alarm comes at once. At one every 0.9 s with a 2.6 s fuse, three tick together if
// nobody taps: those set at 0, 0.9 and 1.8 s.
Routine ChronosBossScript::Ticking() {
  while (playing) {
    SetAlarm();
    co_await Wait::Seconds(AlarmEvery);
  }
}

GameObject* ChronosBossScript::SetAlarm() {
  if (!playing) return nullptr;
  std::vector<Vec3> free;
  for (const Vec3& spot : AlarmSpots) {
    // An exact comparison works because an alarm is placed on a copy of the spot and only its
    // scale changes here. An alarm that moved would free its spot.
    const bool taken = std::ranges::any_of(alarms, [&spot](const Ref<GameObject>& alarm) {
      return alarm && alarm->GetTransform().LocalPosition() == spot;
    });
    if (!taken) free.push_back(spot);
  }
  if (free.empty()) return nullptr;
  GameObject& alarm = AddProp(Object(), "Alarm", "boss_chronos/alarm", Chance::Pick(free), ALARM_SIZE, 19);
  // The tap area is a fifth larger than the picture, 1.32 across, to forgive a near miss.
  MakeTappable(alarm, ALARM_SIZE * 1.2f, {this, [this, &alarm](const PointerPress&) { TapAlarm(alarm); }});
  alarms.emplace_back(alarm);
  Sounds::Play("chronos_tick");
  alarm.GetTransform().SetLocalScale(Vec3(0.3f));
  Tweens::Value<Vec3>(
      alarm, [&alarm] { return alarm.GetTransform().LocalScale(); },
      [&alarm](Vec3 at) { alarm.GetTransform().SetLocalScale(at); }, Vec3(1), 0.2)
      .Ease(Ease::OutBack);
  // The fuse is passed by value, so changing `AlarmFuse` later leaves alarms already ticking
  // alone.
  StartRoutine(Fuse(alarm, AlarmFuse));
  return &alarm;
}

// Takes a `Ref`, not a plain reference, because the alarm may be destroyed during either wait and
// the routine must notice.
Routine ChronosBossScript::Fuse(Ref<GameObject> alarm, float seconds) {
  // A 2.6 s fuse waits 1.69 s, then warns in red for the last 0.91 s.
  co_await Wait::Seconds(seconds * (1 - SHAKE_SHARE));
  if (!alarm) co_return;
  FlashTint(*alarm, Color(1, 0.45f, 0.4f, 1), seconds * SHAKE_SHARE);
  co_await Wait::Seconds(seconds * SHAKE_SHARE);
  if (!alarm || Success) co_return;
  // Rang before it was stopped.
  RemoveAlarm(*alarm);
  CurrentBossTimer -= RingCost;
  OnPlayerTakeDamage();
}

void ChronosBossScript::TapAlarm(GameObject& alarm) {
  // Being in `alarms` is what makes an alarm count, so a second tap on one already stopped does no
  // damage.
  const bool ticking =
      std::ranges::any_of(alarms, [&alarm](const Ref<GameObject>& kept) { return kept.Get() == &alarm; });
  if (!playing || Success || !ticking || !HealthHelperInstance) return;
  // Removed before the damage: a killing hit ends the fight inside that call, and the ending
  // destroys and clears whatever is still in `alarms`.
  RemoveAlarm(alarm);
  Sounds::Play("chronos_stop");
  HealthHelperInstance->DecrementBossHealth(DamagePerAlarm);
}

void ChronosBossScript::RemoveAlarm(GameObject& alarm) {
  // Also sweeps out entries whose alarm is already gone.
  std::erase_if(alarms, [&alarm](const Ref<GameObject>& kept) { return !kept || kept.Get() == &alarm; });
  Destroy(alarm);
}

void ChronosBossScript::OnDestroy() {
  // A fight left in the slowed moment gives the time back.
  TimeScaleController::ResetTimeScale();
  BossScript::OnDestroy();
}
