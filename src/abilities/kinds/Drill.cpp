#include "abilities/kinds/Drill.h"

#include <algorithm>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/TimerController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/Damage.h"

namespace {

/// Below the wall, where the drill rises from, and where it sinks to.
constexpr Vec3 BELOW_WALL{0, -3.38f, -1.46f};
/// World units across the drill's head, and its place among the wall's sprites: over the blocks, under the mobs.
constexpr float DRILL_SIZE = 2.4f;
constexpr int DRILL_SORTING_ORDER = 15;
constexpr Vec3 SUNK_AWAY{-0.209f, -3.891f, -1.162f};
/// Seconds of the running time that the rise and the sink take from the drilling.
constexpr float RISE_AND_SINK_SECONDS = 1.288f;
constexpr double RISE_SECONDS = 0.588;
constexpr double SINK_SECONDS = 2;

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
    // TODO(pickaxes): PickaxeController::GetMaxDamage(), the strongest unlocked pickaxe's; the tap's stands in for it
    if (drillInstance) drillInstance->DamageForDrill = Damage::currentBlockDamage;
  }
  return true;
}

void Drill::CheckState(AbilityState oldState, AbilityState newState) {
  if (oldState != AbilityState::InUse || newState != AbilityState::OnCoolDown) return;
  OnAbilityStateChange -= {this, &Drill::CheckState};
  if (drillInstance) drillInstance->EndDrill();
}

void DrillObject::Build(GameObject& root) {
  GameObject& body = GameObject::Create("DrillObject", &root);
  GameObject& top = GameObject::Create("DrillTop", &body);
  // The ability's own picture is the spinning head, so the player sees what is grinding the wall.
  auto& head = top.AddComponent<SpriteRenderer>();
  head.SetSprite(Art::Get("ability/drill"));
  head.SetSize(Vec2(DRILL_SIZE));
  head.SetSortingOrder(DRILL_SORTING_ORDER);
  // TODO(presentation): the drill's steam and spark particles and its start-up and loop sounds
  root.AddComponent<DrillObject>();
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
  durationTimer = runningTime - RISE_AND_SINK_SECONDS;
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
  durationTimer = -1;
  drillBlock();
}

void DrillObject::DeActivateDrill() { Destroy(Object()); }

void DrillObject::Update() {
  const auto frame = static_cast<float>(Time::DeltaTime());
  if (CurrentDrillState == DrillState::Running) {
    const auto step = [this](float limit) {
      return std::clamp(static_cast<float>(Chance::Cosmetic().Range(-1, 2)) * PositionTolerance, -limit, limit);
    };
    const float x = step(0.5f);
    const float y = step(1);
    Object().GetTransform().Translate(Vec3(frame * x, frame * y, 0));
  } else if (CurrentDrillState == DrillState::SpinningDown) {
    // Once a frame, so the slowing depends on the frame rate.
    RotateSpeed *= 0.95f;
  } else {
    return;
  }
  if (MainDrillTop) MainDrillTop->GetTransform().Rotate(Vec3(0, 0, frame * RotateSpeed));
}

void DrillObject::OnDestroy() { TimerController::UnsubscribeToTimer(TIMER_NAME, {this, &DrillObject::drillBlock}); }
