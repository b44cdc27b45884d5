#include "chests_bosses/bosses/RududozeBossScript.h"

#include <algorithm>

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

using namespace BossProps;

/// The bed lies low on the wall, clear of the bars above and the ability bar below.
constexpr float BED_Y = -1.2f, SPOT_X = 1.45f;
const Vec2 RUDUDOZE_SIZE(3.0f, 2.45f);
constexpr float INTRO_PAUSE = 0.8f, END_SECONDS = 1.8f;
/// A snore's bubble rises this far while it fades, drifting right by up to `BUBBLE_DRIFT`.
constexpr float BUBBLE_RISE = 2.2f, BUBBLE_DRIFT = 0.6f;
/// Upright the wall in view ends about 3 units right of its middle: a bubble's middle stays this far in, so that the
/// whole "z" is seen also over the bed's right end.
constexpr float BUBBLE_MAX_X = 2.4f;

/// A "z" that rises from the sleeper and fades.
void Snore(GameObject& root, Vec3 from) {
  const Vec3 start(std::min(from.x + 0.9f, BUBBLE_MAX_X), from.y + 1.1f, from.z - 0.05f);
  GameObject& bubble = AddProp(root, "Snore", "boss_rududoze/snore", start, Vec2(0.7f), 19);
  const float drift = std::min(BUBBLE_DRIFT, BUBBLE_MAX_X - start.x);
  MoveTo(bubble, start + Vec3(drift, BUBBLE_RISE, 0), 1.6, Ease::OutSine);
  Tweens::Call(bubble, 1.6, {bubble, [&bubble] { Destroy(bubble); }});
}

}  // namespace

void RududozeBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<RududozeBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  health.BossScriptInstance = fight;
  fight.HealthHelperInstance = health;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_rududoze";
  fight.BedSpots = {Vec3(-SPOT_X, BED_Y, PROP_Z), Vec3(0, BED_Y, PROP_Z), Vec3(SPOT_X, BED_Y, PROP_Z)};

  AddStage(root, "RududozeLair", "boss_rududoze/lair");
  AddProp(root, "RududozeBed", "boss_rududoze/bed", Vec3(0, BED_Y - 1.15f, PROP_Z + 0.05f), Vec2(8, 1.6f), 16);
  GameObject& rududoze = AddProp(root, "Rududoze", "boss_rududoze/rududoze", fight.BedSpots[1], RUDUDOZE_SIZE, 18);
  MakeTappable(rududoze, RUDUDOZE_SIZE * 0.9f, {fight, [&fight](const PointerPress&) { fight.TapRududoze(); }});
  fight.rududoze = rududoze;

  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  health.OnFirstHitCallback += {fight, [] { ChatBoxController::PlayChat("RududozeWoken"); }};
  StartWithIntro(fight, INTRO_PAUSE, {fight, [&fight] {
                                        fight.playing = true;
                                        fight.StartRoutine(fight.Doze());
                                      }});
  // Halfway down the clock, a sleeper left in peace murmurs its thanks.
  auto& clock = root.AddComponent<BossTimerHelper>();
  clock.BossScriptInstance = fight;
  clock.TimerEvents.push_back({.percent = 0.5f});
  clock.TimerEvents.back().event += {fight, [&fight] { fight.CheckForChatHalfHealthPassiveRoute(); }};
  // Checked on every tick, so that the spared win comes before the tick's own test for a lost fight.
  fight.onBossTimerTick += {fight, [&fight, &clock] {
                              clock.CheckTimerValue();
                              fight.CheckForPassivistRoute();
                            }};
  fight.OnHalfTimerPacifist += {fight, [] { ChatBoxController::PlayChat("RududozeHalfPacifist"); }};
  fight.OnPacifist += {fight, [&fight] {
                         ChatBoxController::PlayChat("RududozeSpared");
                         Sounds::Play("rududoze_spared");
                         fight.EndBossSuccess();
                       }};
  fight.onBossSuccess += {fight, [&fight] {
                            fight.playing = false;
                            if (fight.rududoze && !fight.hasTriggeredPacifistRoute) {
                              Sounds::Play("rududoze_defeat");
                              MoveTo(*fight.rududoze, fight.rududoze->GetTransform().LocalPosition() - Vec3(0, 5, 0),
                                     END_SECONDS, Ease::InBack);
                            }
                            fight.CleanUpBossWithDelay(END_SECONDS);
                          }};
  fight.onBossFailure += {fight, [&fight] {
                            fight.playing = false;
                            Sounds::Play("rududoze_grumble");
                            fight.CleanUpBossWithDelay(END_SECONDS);
                          }};
}

void RududozeBossScript::CheckForPassivistRoute() {
  if (hasTriggeredPacifistRoute || CurrentBossTimer > 0 || CurrentBossHealth != TotalBossHealth) return;
  // The route is marked before anyone hears of it, so that a win it leads to is not also counted as a kill.
  hasTriggeredPacifistRoute = true;
  // The timeout that follows must play no loss.
  onBossFailure.Clear();
  AchievementEntity::Achievement_RududozeDontHit()->Unlock();
  RecordsController::IncrementRecord(Record::RududozeSpared);
  OnPacifist();
}

void RududozeBossScript::CheckForChatHalfHealthPassiveRoute() {
  if (hasTriggeredHalfTimer || CurrentBossTimer >= TotalBossTimer / 2 || CurrentBossHealth != TotalBossHealth) return;
  hasTriggeredHalfTimer = true;
  OnHalfTimerPacifist();
}

void RududozeBossScript::EndBossSuccess() {
  if (!hasTriggeredPacifistRoute) RecordsController::IncrementRecord(Record::RududozeKilled);
  BossScript::EndBossSuccess();
}

void RududozeBossScript::TapRududoze() {
  if (!CanBeHit() || !HealthHelperInstance) return;
  Sounds::Play("rududoze_hit");
  if (rududoze) Flinch(*rududoze);
  HealthHelperInstance->DecrementBossHealth(DamagePerTap);
}

Routine RududozeBossScript::Doze() {
  while (playing && rududoze && !BedSpots.empty()) {
    Snore(Object(), rududoze->GetTransform().LocalPosition());
    co_await Wait::Seconds(DozeSeconds);
    if (!playing || !rududoze) co_return;
    // Rolls over to another spot of the bed.
    size_t next = spot;
    while (BedSpots.size() > 1 && next == spot) next = static_cast<size_t>(Chance::Range(0, int(BedSpots.size())));
    spot = next;
    rolling = true;
    Sounds::Play("rududoze_roll");
    MoveTo(*rududoze, BedSpots[spot], RollSeconds, Ease::InOutSine);
    co_await Wait::Seconds(RollSeconds);
    rolling = false;
  }
}
