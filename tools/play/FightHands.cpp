#include "tools/play/FightHands.h"

#include "chests_bosses/bosses/BoleMoleBossScript.h"
#include "chests_bosses/bosses/RipTideBossScript.h"
#include "chests_bosses/bosses/SonoBossScript.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

/// Where a point of the world shows in the window, if a finger there would reach `target` first.
std::optional<Vec2> Reach(const CameraComponent& camera, Vec2 window, Vec3 world, const Collider& target) {
  const Vec3 onScreen = camera.Placed().WorldToScreenPoint(world, window);
  const Vec2 spot(onScreen.x, window.y - onScreen.y);
  const std::optional<RaycastHit> hit = Physics::Raycast(camera.PointerRay(spot));
  if (!hit || hit->collider != &target) return std::nullopt;
  return spot;
}

/// The mole that is up, a golden one first: it hurts twice as much.
FightMove Moles(const CameraComponent& camera, Vec2 window) {
  FightMove move;
  bool golden = false;
  for (MoleChildScript* mole : World::Get().FindAll<MoleChildScript>()) {
    const auto* collider = mole->Object().GetComponent<Collider>();
    if (!mole->Object().ActiveInHierarchy() || !collider || !collider->Enabled() || mole->HasBeenCalled) continue;
    const std::optional<Vec2> spot = Reach(camera, window, mole->GetTransform().Position(), *collider);
    if (!spot || (move.tap && (golden || !mole->IsPriorityChild))) continue;
    move.tap = spot;
    golden = mole->IsPriorityChild;
  }
  return move;
}

/// Eyes on the needle; a tap on the record the moment its tip lies in the groove.
FightMove Record(const SonoBossScript& fight, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  const GameObject* stage = fight.Object().Find("SonoStage");
  const Collider* collider = stage ? stage->GetComponent<Collider>() : nullptr;
  if (!collider || !fight.NeedleInGroove()) return move;
  move.tap = Reach(camera, window, fight.SonoRecordHolder->GetTransform().Position(), *collider);
  return move;
}

/// Eyes on the water ball: tap it back while it flies at the player, and tap RipTide while it shows its back.
FightMove Rally(const RipTideBossScript& fight, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  if (const RipTideProjectileScript* ball = fight.RipTideProjectileScriptInstance.Get();
      ball && ball->HeadingForPlayer() && ball->thisCollider) {
    move.tap = Reach(camera, window, ball->GetTransform().Position(), *ball->thisCollider);
  } else if (const GameObject* ripTide = fight.Object().Find("RipTide"); ripTide && fight.TurnedAround()) {
    if (const auto* body = ripTide->GetComponent<Collider>())
      move.tap = Reach(camera, window, ripTide->GetTransform().Position(), *body);
  }
  return move;
}

}  // namespace

FightMove PlayFight(const BossScript& fight, const CameraComponent& camera, Vec2 window) {
  if (const auto* sono = dynamic_cast<const SonoBossScript*>(&fight)) return Record(*sono, camera, window);
  if (const auto* ripTide = dynamic_cast<const RipTideBossScript*>(&fight)) return Rally(*ripTide, camera, window);
  return Moles(camera, window);
}
