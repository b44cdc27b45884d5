/*
 * Runs a rally fight in which a water ball flies between RipTide and the player until one side
 * fails to send it back. A timer tick spawns a ball in RipTide's hand, and after a wind-up it is
 * released and the timer stops, so the outcome of the rally has to start the loop again. Contacts
 * and taps on the ball change its target, while the fight object keeps the count of returns that
 * decides whether RipTide reflects once more. A won rally leads to a short vulnerable spell and
 * then back to throwing; a miss or an unfinished rally goes straight back to the loop. `Build`
 * wires these steps together through events, so much of the control flow lies in its handlers.
 */
#include "chests_bosses/bosses/RipTideBossScript.h"

#include <algorithm>

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/TimerController.h"
#include "presentation/helpers/MotionHelpers.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/legacy/ChatBoxController.h"

using namespace BossProps;

namespace {

/// RipTide floats high on the wall, its head under the foot of the boss's bars upright; the player stands low and well
/// before it, so a thrown ball grows as it comes.
const Vec3 RIPTIDE_AT(0, 0.85f, -0.7f);
constexpr float RIPTIDE_SIZE = 2.8f;
const Vec3 PLAYER_AT(0, -1.6f, -3.6f);
// Local to RipTide, unlike `PLAYER_AT`, so the hand and a ball waiting in it move along as RipTide
// floats.
const Vec3 HAND_AT(1.1f, -0.6f, -0.15f);
constexpr float BALL_SIZE = 1.1f, BALL_RADIUS = 0.6f, CATCH_RADIUS = 0.35f;
/// The first throw's speed, in world units a second.
constexpr float THROW_SPEED = 3.6f;
/// Seconds: the ball swells in RipTide's hand before it flies; the fight's opening; RipTide stays turned around.
constexpr float WIND_UP = 0.6f, INTRO_PAUSE = 1, OPEN_SECONDS = 4, BACK_PAUSE = 1;
constexpr int TAP_DAMAGE = 1;

}  // namespace

// The ball.

RipTideBossScript* RipTideProjectileScript::Fight() const {
  // The cast gives null for a boss of another kind as well as for none, so callers test the result
  // before using it.
  return dynamic_cast<RipTideBossScript*>(BossInstance.Get());
}

// The mover must be enabled, which rules out a ball still swelling in the hand. The target must be
// the player, which rules out a second tap on a ball already sent back, as that would speed it up
// twice.
bool RipTideProjectileScript::HeadingForPlayer() const {
  RipTideBossScript* fight = Fight();
  return fight && MoveTowardsHelperInstance && MoveTowardsHelperInstance->Enabled() && Target() &&
         Target() == fight->CameraTransform.Get();
}

void RipTideProjectileScript::SpeedUp() {
  const RipTideBossScript* fight = Fight();
  if (!fight || !MoveTowardsHelperInstance) return;
  MoveTowardsHelperInstance->speed =
      std::min(MoveTowardsHelperInstance->speed + fight->SpeedIncreasePerBounce, fight->MaxSpeed);
}

// Only the object the ball is flying at counts. The ball may touch RipTide's body or another catch
// point on its way, and after a reflection it still overlaps the point it came from; neither
// matches the target, so neither does anything.
void RipTideProjectileScript::OnContact(Collider& other) {
  RipTideBossScript* fight = Fight();
  if (!fight || !thisCollider || !thisCollider->Enabled() || !MoveTowardsHelperInstance ||
      !MoveTowardsHelperInstance->Enabled() || &other.Object() != Target())
    return;
  if (Target() == fight->CameraTransform.Get()) {
    fight->CurrentBossTimer -= TimeCost;
    // Switched off before the fight is told, so that this ball cannot cost the player time twice.
    thisCollider->SetEnabled(false);
    fight->OnPlayerTakeDamage();
    fight->MissBounce();
    End();
    return;
  }
  // Raised before the choice below, so the final arrival of a rally is counted too, not just those
  // that RipTide reflects.
  OnCollisionEnterCallback();
  if (fight->ShouldReflect()) {
    MoveTowardsHelperInstance->TransformToMoveTowards = fight->CameraTransform;
    SpeedUp();
  } else {
    HitRipTide(*fight);
  }
}

void RipTideProjectileScript::ReflectBackToRipTide() {
  RipTideBossScript* fight = Fight();
  if (!fight || fight->RipTideBossTransformsForProjectile.empty() || !MoveTowardsHelperInstance) return;
  MoveTowardsHelperInstance->TransformToMoveTowards =
      Chance::Gameplay().Pick(fight->RipTideBossTransformsForProjectile);
  SpeedUp();
  // One fallback runs at a time, counted from the latest tap. RipTide's own return does not stop
  // it, so the five seconds go on while the ball flies back to the player.
  StopRoutine(delayTriggerCoroutine);
  delayTriggerCoroutine = StartRoutine(DelayTrigger());
}

Routine RipTideProjectileScript::DelayTrigger() {
  co_await Wait::Seconds(FallbackSeconds);
  if (RipTideBossScript* fight = Fight()) HitRipTide(*fight);
}

// Reached by a real arrival that RipTide does not reflect, or by the fallback. The fallback can
// come before the rally has its returns, so `EndBounce` checks the count again instead of taking a
// win for granted.
void RipTideProjectileScript::HitRipTide(RipTideBossScript& boss) {
  if (thisCollider) thisCollider->SetEnabled(false);
  SummonExplosion();
  boss.EndBounce();
  End();
}

// The fight.

void RipTideBossScript::StartMainGamePlayLoop() {
  TimerController::AddStartTimer(ripTideTimer, 1, 5, true, {this, &RipTideBossScript::OnTick});
  // Ticks once by hand, so the loop's first throw need not wait for the timer.
  OnTick();
}

void RipTideBossScript::StopMainGamePlayLoop() { TimerController::Stop(ripTideTimer); }

void RipTideBossScript::OnDestroy() {
  // The timer is shared by name and outlives the fight: it stops, and a fight that is gone must not be called.
  TimerController::StopAndUnsubscribe(ripTideTimer, {this, &RipTideBossScript::OnTick});
  BossScript::OnDestroy();
}

void RipTideBossScript::OnTick() {
  if (!Success) OnTickEvent();
}

// Leaves the ball held: it is a child of the hand and its mover is off until `ActivateProjectile`.
// If the template gives no object, or one without the ball's script, nothing is thrown and a later
// tick can try again.
void RipTideBossScript::SpawnProjectile() {
  if (!PositionToSpawnProjectile) return;
  GameObject* ball = Resources::Instantiate(ProjectileToSpawn, PositionToSpawnProjectile.Get());
  if (!ball) return;
  auto* script = ball->GetComponent<RipTideProjectileScript>();
  if (!script) {
    Destroy(*ball);
    return;
  }
  RipTideProjectileInstance = *ball;
  RipTideProjectileScriptInstance = *script;
  // The ball finds its fight through this reference; without it taps and contacts would be
  // ignored.
  script->BossInstance = *this;
  if (script->MoveTowardsHelperInstance) {
    script->MoveTowardsHelperInstance->TransformToMoveTowards = CameraTransform;
    script->MoveTowardsHelperInstance->SetEnabled(false);
  }
  script->OnCollisionEnterCallback += {this, [this] {
                                         if (BossVulnerableInstance) BossVulnerableInstance->RegisterHit();
                                       }};
}

void RipTideBossScript::ActivateProjectile() {
  RipTideProjectileScript* script = RipTideProjectileScriptInstance.Get();
  if (!script) return;
  // Moves the ball from the hand to the fight's root, so that RipTide's floating no longer carries
  // it along in flight.
  script->Object().SetParent(&Object(), true);
  if (script->thisCollider) script->thisCollider->SetEnabled(true);
  if (script->MoveTowardsHelperInstance) script->MoveTowardsHelperInstance->SetEnabled(true);
  // No ticks are needed during a rally. `MissBounce`, `EndBounce` or, after an opening, `TurnBack`
  // must start the loop again, or RipTide would never throw another ball.
  StopMainGamePlayLoop();
}

void RipTideBossScript::CleanUpProjectile() {
  if (RipTideProjectileInstance) Destroy(*RipTideProjectileInstance);
}

// With `StartingBounces` at 1, the first arrival finds a count of 0, is reflected and makes it 1;
// the second finds 1 and ends the rally. The player therefore has to return the ball once more
// than RipTide does. The test for equality relies on `StartingBounces` not dropping below the
// count in mid-rally.
bool RipTideBossScript::ShouldReflect() {
  if (m_bounceCount == StartingBounces) return false;
  OnBossReflect();
  m_bounceCount += 1;
  return true;
}

void RipTideBossScript::EndBounce() {
  if (m_bounceCount == StartingBounces) {
    // With the defaults the demand goes 1, 2, 3 and then stays at 3. It is raised only here, on a
    // win.
    StartingBounces = std::min(m_bounceCount + BounceCountIncreasePerSuccess, MaxBounceCount);
    OnBossReflectComplete();
    OnBossTurnAroundEvent();
  } else {
    StartMainGamePlayLoop();
  }
  // Cleared last, because both the test and the new demand above read the count.
  m_bounceCount = 0;
}

// Leaves `StartingBounces` alone, so a miss loses the returns of this rally but not the length
// reached by earlier wins.
void RipTideBossScript::MissBounce() {
  m_bounceCount = 0;
  StartMainGamePlayLoop();
}

// Passes on taps at a guarded RipTide too: the health helper tells the two cases apart, and its
// callbacks play either the hurt or the block sound.
void RipTideBossScript::OnRipTideTapped() {
  if (Success || !HealthHelperInstance) return;
  HealthHelperInstance->DecrementBossHealth(TAP_DAMAGE);
}

void RipTideBossScript::TurnAround() {
  if (turnedAround || Success) return;
  // Set before the guard is lowered, since the `OnVulnerableCallback` handler shows the open
  // picture only while this flag is up.
  turnedAround = true;
  if (BossVulnerableInstance) BossVulnerableInstance->SetInvulnerableState(false);
  Invoke({this, [this] { TurnBack(); }}, OPEN_SECONDS);
}

void RipTideBossScript::TurnBack() {
  if (!turnedAround) return;
  turnedAround = false;
  if (BossVulnerableInstance) {
    BossVulnerableInstance->SetInvulnerableState(true);
    BossVulnerableInstance->ResetCurrentHits();
  }
  if (ripTide) {
    if (auto* sprite = ripTide->GetComponent<SpriteRenderer>()) sprite->SetSprite(Art::Get("boss_riptide/riptide"));
  }
  // The loop has been stopped since the ball was released, so it is restarted here. With 4 s open,
  // a 1 s pause and a 0.6 s wind-up, the next ball flies about 5.6 s after RipTide turned around.
  if (!Success) Invoke({this, [this] { StartMainGamePlayLoop(); }}, BACK_PAUSE);
}

namespace {

void BuildWaterBall(GameObject& root) {
  auto& ball = root.AddComponent<RipTideProjectileScript>();
  DressShot(ball,
            {"boss_riptide/water_ball", BALL_SIZE, BALL_RADIUS, THROW_SPEED, WIND_UP,
             RipTideBossScript::SPLASH_TEMPLATE, Color::Hex(0x4db8ff), Color::Hex(0xd8f4ff)},
            [&ball] {
              if (!ball.HeadingForPlayer()) return;
              Sounds::Play("riptide_return");
              ball.ReflectBackToRipTide();
            });
  root.AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 0, 200);
}

void BuildSplash(GameObject& root) { BuildShotBurst(root, "boss_riptide/splash", 0.35); }

}  // namespace

// Has to run before a fight starts throwing: the ball is created by its template name, and
// `SpawnProjectile` gives up quietly when it gets no object.
void RipTideBossScript::RegisterTemplates() {
  Resources::RegisterTemplate(TEMPLATE, &Build);
  Resources::RegisterTemplate(PROJECTILE_TEMPLATE, &BuildWaterBall);
  Resources::RegisterTemplate(SPLASH_TEMPLATE, &BuildSplash);
}

void RipTideBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<RipTideBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  auto& guard = root.AddComponent<BossInvulnerableHelper>();
  health.BossScriptInstance = fight;
  // RipTide starts guarded, so taps on it do no damage until a rally has been won.
  health.IsInvulnerable = true;
  guard.BossHealthInstance = health;
  // A won rally opens RipTide up first: a rally has at most one arrival more than its returns, and the count starts
  // over at every opening and every miss.
  guard.HitsRequiredToMakeVulnerable = fight.MaxBounceCount + 2;
  fight.HealthHelperInstance = health;
  fight.BossVulnerableInstance = guard;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_riptide";

  AddStage(root, "RipTideStage", "boss_riptide/sea");

  GameObject& ripTide = AddProp(root, "RipTide", "boss_riptide/riptide", RIPTIDE_AT, Vec2(RIPTIDE_SIZE), 17);
  ripTide.AddComponent<Floating>().Length = 0.12f;
  // This collider is there for the player's taps. The ball is caught by the separate trigger
  // points below, which are what it takes as targets.
  auto& body = ripTide.AddComponent<Collider>();
  body.size = Vec3(RIPTIDE_SIZE * 0.8f, RIPTIDE_SIZE * 0.8f, 0.2f);
  body.OnPointerDown += {fight, [&fight](const PointerPress&) { fight.OnRipTideTapped(); }};
  fight.ripTide = ripTide;
  for (const Vec3& at : {Vec3(-0.6f, 0.3f, -0.2f), Vec3(0.6f, 0.3f, -0.2f), Vec3(0, -0.5f, -0.2f)}) {
    GameObject& point = GameObject::Create("RipTideCatch", &ripTide);
    point.GetTransform().SetLocalPosition(at);
    auto& trigger = point.AddComponent<Collider>();
    trigger.shape = Collider::Shape::Sphere;
    trigger.radius = CATCH_RADIUS;
    trigger.isTrigger = true;
    fight.RipTideBossTransformsForProjectile.emplace_back(point);
  }
  GameObject& hand = GameObject::Create("RipTideHand", &ripTide);
  hand.GetTransform().SetLocalPosition(HAND_AT);
  fight.PositionToSpawnProjectile = hand;

  fight.CameraTransform = AddPlayerMark(root, "RipTidePlayer", "boss_riptide/target", PLAYER_AT);

  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  health.OnHitCallback += {fight, [&ripTide] {
                             Sounds::Play("riptide_hurt");
                             Flinch(ripTide);
                           }};
  health.OnInvulnerableHitCallback += {fight, [&ripTide] {
                                         Sounds::Play("riptide_block");
                                         Flinch(ripTide, 0.06f);
                                       }};
  guard.OnVulnerableCallback += {fight, [&fight, &ripTide] {
                                   if (!fight.turnedAround) return;
                                   if (auto* sprite = ripTide.GetComponent<SpriteRenderer>())
                                     sprite->SetSprite(Art::Get("boss_riptide/riptide_open"));
                                   Sounds::Play("riptide_open");
                                 }};
  fight.onBossActivate += {fight, [] { ChatBoxController::PlayChat("RipTideGreeting"); }};
  StartWithIntro(fight, INTRO_PAUSE, {fight, [&fight] { fight.StartMainGamePlayLoop(); }});
  fight.OnTickEvent += {fight, [&fight] {
                          // The timer keeps running during the wind-up, so a tick can come while a
                          // ball is still in the hand; this keeps it to one ball at a time and
                          // none while RipTide is turned around.
                          if (fight.RipTideProjectileInstance || fight.turnedAround) return;
                          fight.SpawnProjectile();
                          Sounds::Play("riptide_throw");
                          fight.Invoke({fight, [&fight] { fight.ActivateProjectile(); }}, WIND_UP);
                        }};
  fight.OnBossReflect += {fight, [] { Sounds::Play("riptide_return"); }};
  fight.OnBossTurnAroundEvent += {fight, [&fight] { fight.TurnAround(); }};
  fight.onPlayerHurt += {fight, [&fight] {
                           Sounds::Play("riptide_splash");
                           // Arrivals counted in a failed rally must not carry over. Otherwise
                           // those of several short rallies could add up to the five that the
                           // guard asks for and open RipTide without a win.
                           if (fight.BossVulnerableInstance) fight.BossVulnerableInstance->ResetCurrentHits();
                         }};
  EndWith(
      fight,
      [&fight] {
        // The timer stops first, so that no new ball is thrown once the last one has been removed.
        fight.StopMainGamePlayLoop();
        fight.CleanUpProjectile();
      },
      "riptide_defeat");
}
