/*
 * Raises a drill before the wall, lets it strike the block on a repeating timer and sinks it
 * again. The ability creates the object and hands it its damage; from then on DrillObject moves
 * through its states from Init to SpinningDown by itself. Two things can end the drilling:
 * durationTimer running out, or the ability going from use to cooldown, which calls EndDrill. Both
 * go through the last part of drillBlock, and the object is destroyed once it has sunk.
 */
#include "abilities/kinds/Drill.h"

#include <algorithm>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/TimerController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "presentation/drill/DrillLook.h"

namespace {

/// Below the wall, where the drill rises from, and where it sinks to.
constexpr Vec3 BELOW_WALL{0, -3.38f, -1.46f};
constexpr Vec3 SUNK_AWAY{-0.209f, -3.891f, -1.162f};
/// Seconds of the running time that the rise and the sink take from the drilling.
constexpr float RISE_AND_SINK_SECONDS = 1.288f;
constexpr double RISE_SECONDS = 0.588;
constexpr double SINK_SECONDS = 2;

// Starts from wherever the object is at the time, so the sink begins at the spot the jitter has
// carried it to. `done` runs at the end of the move.
void MoveTo(GameObject& object, Vec3 to, double seconds, Ease ease, Callback<> done) {
  Transform& transform = object.GetTransform();
  Tweens::Value<Vec3>(
      object, [&transform] { return transform.Position(); }, [&transform](Vec3 at) { transform.SetPosition(at); }, to,
      seconds)
      .Ease(ease)
      .OnComplete(std::move(done));
}

}  // namespace

bool Drill::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  OnAbilityStateChange += {this, &Drill::CheckState};
  if (GameObject* made = Resources::Instantiate(TEMPLATE)) {
    drillInstance = made->GetComponent<DrillObject>();
    // The drill strikes as the strongest unlocked pickaxe would, whichever one is held.
    if (drillInstance) drillInstance->DamageForDrill = PickaxeController::GetMaxDamage();
  }
  return true;
}

void Drill::CheckState(AbilityState oldState, AbilityState newState) {
  if (oldState != AbilityState::InUse || newState != AbilityState::OnCoolDown) return;
  // Each activation subscribes anew, so the handler takes itself off once the use has ended.
  OnAbilityStateChange -= {this, &Drill::CheckState};
  if (drillInstance) drillInstance->EndDrill();
}

void DrillObject::Build(GameObject& root) {
  // Awake finds both parts by these names, so the two places must change together. The children
  // are made before the component is added, so they are there to be found.
  GameObject& body = GameObject::Create("DrillObject", &root);
  GameObject& top = GameObject::Create("DrillTop", &body);
  root.AddComponent<DrillObject>();
  BuildDrillLook(root, body, top);
}

void DrillObject::Awake() {
  MainDrill = Object().Find("DrillObject");
  MainDrillTop = Object().Find("DrillObject/DrillTop");
}

void DrillObject::Start() {
  if (CurrentDrillState == DrillState::Init) ActivateDrill();
}

void DrillObject::ActivateDrill() {
  InitDrill();
  float runningTime = 0;
  if (const AbilityManagerData* config = AbilityManagerData::Instance(); config && AbilityController::IsAlive()) {
    if (const Ability* drill = AbilityController::Instance()->GetAbilityForEntity(config->drillAbility.Get())) {
      runningTime = drill->Duration;
    }
  }
  // The tick subtracts 0.08 before it tests, so a running time of 10 s leaves 8.712 s and gives
  // 108 hits; the 109th tick starts the sinking. If the ability cannot be looked up, the time is
  // negative and the first tick sinks the drill.
  durationTimer = runningTime - RISE_AND_SINK_SECONDS;
  // The rise takes 0.588 s, so it is over before the hits are set going at 0.7 s.
  Invoke({this, &DrillObject::StartTimer}, DRILL_STARTUP);
  MoveTo(Object(), BasePosition, RISE_SECONDS, Ease::OutCirc, {this, &DrillObject::StartDrillSequence});
}

void DrillObject::InitDrill() {
  Object().GetTransform().SetPosition(BELOW_WALL);
  CurrentDrillState = DrillState::SpinningUp;
}

void DrillObject::StartTimer() {
  TimerController::AddStartTimer(TIMER_NAME, 0, static_cast<float>(DRILL_INTERVAL), false,
                                 {this, &DrillObject::drillBlock});
}

void DrillObject::StartDrillSequence() {
  // If the drill was ended while still rising, it is already spinning down, and a late end of the
  // rise must not set it running again.
  if (CurrentDrillState != DrillState::SpinningUp) return;
  CurrentDrillState = DrillState::Running;
}

void DrillObject::drillBlock() {
  durationTimer -= static_cast<float>(DRILL_INTERVAL);
  if (durationTimer > 0) {
    BlockLevelManager::Instance()->BlockLevelHit(DamageForDrill, true, "", true, false);
    return;
  }
  TimerController::StopAndUnsubscribe(TIMER_NAME, {this, &DrillObject::drillBlock});
  CurrentDrillState = DrillState::SpinningDown;
  MoveTo(Object(), SUNK_AWAY, SINK_SECONDS, Ease::InQuart, {this, &DrillObject::DeActivateDrill});
}

void DrillObject::EndDrill() {
  StopAllRoutines();
  // Any value of 0 or less makes the call below skip the hit and go straight to the sinking.
  durationTimer = -1;
  drillBlock();
}

void DrillObject::DeActivateDrill() { Destroy(Object()); }

void DrillObject::Update() {
  const auto frame = static_cast<float>(Time::DeltaTime());
  if (CurrentDrillState == DrillState::Running) {
    const auto step = [this](float limit) {
      // A draw of 1 times the tolerance of 0.5 is a drift of 0.5 units a second, or 0.01 in a
      // frame of 0.02 s. The limits matter only once the tolerance is raised.
      return std::clamp(static_cast<float>(Chance::Cosmetic().Range(-1, 2)) * PositionTolerance, -limit, limit);
    };
    const float x = step(0.5f);
    const float y = step(1);
    Object().GetTransform().Translate(Vec3(frame * x, frame * y, 0));
  } else if (CurrentDrillState == DrillState::SpinningDown) {
    // Once a frame, so the slowing depends on the frame rate.
    RotateSpeed *= 0.95f;
  } else {
    // Before it runs the drill neither jitters nor turns, so it rises with its bit still.
    return;
  }
  if (MainDrillTop) MainDrillTop->GetTransform().Rotate(Vec3(0, 0, frame * RotateSpeed));
}

// Covers an object destroyed before its spin-down, whose timer would otherwise go on calling it.
void DrillObject::OnDestroy() { TimerController::UnsubscribeToTimer(TIMER_NAME, {this, &DrillObject::drillBlock}); }
