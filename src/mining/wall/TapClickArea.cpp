/*
 * Turns presses on the wall into `touchPick` calls: one for the press, delayed extras from a stat,
 * and a timed repeat while the finger stays down. The collider's press and release set and clear a
 * static flag that `Update` polls each frame. Release, a pause and the start of a fight all end a
 * hold through `OffTap`, which also sets the delay before the next hold's first repeat.
 */
#include "mining/wall/TapClickArea.h"

#include <cmath>

#include "engine/canvas/Pointer.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/CoroutineUtil.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "ui/behaviours/UIWallOverlay.h"

namespace {

void TouchPick() {
  if (GameData::IsAlive()) GameData::Instance()->touchPick(0);
}

float ClicksPerSecond() {
  const float rate = GameBalance::gameBalance().ClicksPerSecond;
  // A rate of zero or less becomes 3, so the divisions by it stay finite and positive.
  return rate > 0 ? rate : 3;
}

}  // namespace

void TapClickArea::Awake() {
  Instance = *this;
  if (auto* collider = Object().GetComponent<Collider>()) {
    collider->OnPointerDown += {this, &TapClickArea::OnTap};
    collider->OnPointerUp += {this, &TapClickArea::OffTap};
  }
}

void TapClickArea::OnDestroy() {
  // The flag is static and outlives this object, so a hold must not stay set after it is gone.
  CurrentlyTapped = false;
  // Cleared only if it still points here, so that a newer area that took the place keeps it.
  if (Instance.Get() == this) Instance = {};
}

GameObject* TapClickArea::rectTransform() { return Instance ? &Instance->Object() : nullptr; }

std::array<Vec3, 4> TapClickArea::WorldCorners() {
  std::array<Vec3, 4> corners{};
  GameObject* area = rectTransform();
  if (!area) return corners;
  const Collider* collider = area->GetComponent<Collider>();
  // Without a collider a unit square around the object's origin stands in; without an area all
  // four corners are zero.
  const Vec3 half = collider ? collider->size * 0.5f : Vec3(0.5f);
  const Vec3 centre = collider ? collider->center : Vec3(0);
  const Transform& transform = area->GetTransform();
  corners[0] = transform.TransformPoint(centre + Vec3(-half.x, -half.y, 0));
  corners[1] = transform.TransformPoint(centre + Vec3(-half.x, half.y, 0));
  corners[2] = transform.TransformPoint(centre + Vec3(half.x, half.y, 0));
  corners[3] = transform.TransformPoint(centre + Vec3(half.x, -half.y, 0));
  return corners;
}

bool TapClickArea::TakesTaps() { return !UIWallOverlay::FightShowing(); }

void TapClickArea::OnTap(const PointerPress& press) {
  // The wall lies behind every screen: a press that a screen's graphic took is that screen's, not a dig.
  if (!TakesTaps() || Pointers::HitTest(press.position)) return;
  CurrentlyTapped = true;
  const float extra = StatController::Get(Stat::TapAdder);
  if (extra > 0 && std::isfinite(extra)) {
    // The fraction is dropped: 2.7 gives two extra picks, 0.1 and 0.2 seconds after the press. The
    // timers call a free function, so they do not need this object to be alive.
    const int count = static_cast<int>(extra);
    for (int i = 1; i <= count; ++i) CoroutineUtil::SimpleTimer(i * 0.1, &TouchPick);
  }
  TouchPick();
  if (OnTapEvent.HasHandlers()) OnTapEvent();
}

void TapClickArea::OffTap() {
  CurrentlyTapped = false;
  m_timeSinceLastAutoPick = 1 / ClicksPerSecond();
}

bool TapClickArea::TapAndHoldUnlocked() {
  const SkillControllerManagerData* skills = SkillControllerManagerData::Instance();
  const SkillEntity* skill = skills ? skills->TapAndHoldEnable() : nullptr;
  return skill && SkillController::IsSkillUnlocked(*skill);
}

void TapClickArea::Update() {
  // A finger held on the wall as a fight begins digs no more behind the arena; it takes a new press after the fight.
  if (CurrentlyTapped && !TakesTaps()) OffTap();
  if (!CurrentlyTapped || !TapAndHoldUnlocked()) return;
  // The frame in which the timer runs out still returns; the pick comes with the next one.
  if (m_timeSinceLastAutoPick > 0) {
    m_timeSinceLastAutoPick -= static_cast<float>(Time::DeltaTime());
    return;
  }
  const float rate = StatController::Get(Stat::TapAndHoldRate);
  // The stat adds to the base rate: 2 on top of 3 gives a pick every 0.2 seconds.
  m_timeSinceLastAutoPick = 1 / (rate > 0 ? rate + ClicksPerSecond() : ClicksPerSecond());
  const float damage = StatController::Get(Stat::TapAndHoldDamage);
  // The stat is a percentage, so 50 is passed as 0.5; zero or less passes 0, the same as a plain
  // tap.
  if (GameData::IsAlive()) GameData::Instance()->touchPick(damage > 0 ? damage / 100 : 0);
}

// Ends the hold on pausing and resuming alike, as a release may not arrive while the game is in
// the background.
void TapClickArea::OnApplicationPause(bool /*paused*/) { OffTap(); }
