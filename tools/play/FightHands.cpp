#include "tools/play/FightHands.h"

#include "chests_bosses/bosses/BoleMoleBossScript.h"
#include "chests_bosses/bosses/ChronosBossScript.h"
#include "chests_bosses/bosses/FrankPieBossScript.h"
#include "chests_bosses/bosses/GorgBossScript.h"
#include "chests_bosses/bosses/LarkspinBossScript.h"
#include "chests_bosses/bosses/PaperBossScript.h"
#include "chests_bosses/bosses/RabbitBossScript.h"
#include "chests_bosses/bosses/RipTideBossScript.h"
#include "chests_bosses/bosses/RududozeBossScript.h"
#include "chests_bosses/bosses/SonoBossScript.h"
#include "chests_bosses/bosses/VezeBossScript.h"
#include "chests_bosses/bosses/WitchBoss.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/GestureRecognizer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "ui/UIScreenManager.h"

namespace {

/// The map's travel buttons, by their object names, each followed by its place's save id.
constexpr std::string_view TRAVEL = "Travel-";
/// The map's screen, by its object name.
constexpr std::string_view MAP_SCREEN = "BiomeScreen";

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

/// The canvas rectangle of `object` in window pixels, y down.
Rect WindowArea(const GameObject& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return {};
  const Rect local = rect->LocalRect();
  const Mat4 toScreen = object.GetTransform().LocalToWorld();
  const Vec2 low(toScreen * Vec4(local.Min(), 0, 1)), high(toScreen * Vec4(local.Max(), 0, 1));
  const float height = Canvases::ScreenSize().y;
  return {std::min(low.x, high.x), height - std::max(low.y, high.y), std::abs(high.x - low.x),
          std::abs(high.y - low.y)};
}

/// The first shape still to draw, drawn large in the middle of the sheet, each line walked in small steps.
FightMove Drawing(const PaperBossScript& fight) {
  FightMove move{.watch = true};
  const GestureRecognizer* pad = fight.RecognizerInstance.Get();
  const std::vector<GesturePatternPtr> left = fight.ShapesLeft();
  if (!pad || !fight.DrawingOpen() || pad->Drawing() || left.empty()) return move;
  const Rect area = WindowArea(pad->Object());
  const Vec2 centre = area.Center();
  const float half = std::min(area.width, area.height) * 0.3f;
  for (const GestureStroke& stroke : left.front()->strokes) {
    std::vector<Vec2> line;
    for (size_t i = 0; i < stroke.size(); ++i) {
      const Vec2 to = centre + half * Vec2(stroke[i].x, -stroke[i].y);
      if (!line.empty()) {
        const Vec2 from = line.back();
        for (int step = 1; step < 6; ++step) line.push_back(glm::mix(from, to, static_cast<float>(step) / 6));
      }
      line.push_back(to);
    }
    move.strokes.push_back(std::move(line));
  }
  return move;
}

/// The control of that name, when a tap at its middle would reach it.
std::optional<Vec2> Control(std::string_view name) {
  const CanvasQuery::TapPoint point = CanvasQuery::Locate(name);
  if (!point.problem.empty()) return std::nullopt;
  return point.point;
}

/// Whether the map is the screen on top.
bool MapOnTop() {
  const UIScreen* top = UIScreenManager::IsAlive() ? UIScreenManager::Instance()->GetActiveScreen() : nullptr;
  return top && top->Object().Name() == MAP_SCREEN;
}

/// Which way the map's list runs to the travel row of `biome` when the map is open and a tap would not reach the
/// row: on towards the end while the row lies in the lower half of the window (below the list's fold), back towards
/// its start otherwise. Nothing while the map shows no such row.
std::optional<bool> TowardsRow(const BiomeData& biome, Vec2 window) {
  const std::string name = std::string(TRAVEL) + biome.id;
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    if (item.isControl && item.name == name) return item.area.Center().y > window.y / 2;
  }
  return std::nullopt;
}

/// Watches her sequence and taps it back, taps her while she is open, and follows her through the map when she
/// hides.
FightMove Chase(const WitchBoss& fight, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  if (fight.m_hiddenPhase) {
    const Biome* current = BiomeController::CurrentBiome();
    if (!fight.m_targetBiome || (current && current->biomeLocation == fight.m_targetBiome)) return move;
    move.tap = Control(std::string(TRAVEL) + fight.m_targetBiome->id);
    if (move.tap) return move;
    // With the map open and her place's row below or above the fold, the list is dragged to it: a tap on the bar's
    // map button would close the map again.
    move.scrollTowardsEnd = TowardsRow(*fight.m_targetBiome, window);
    if (move.scrollTowardsEnd) return move;
    // The map opens on the tab it was left at; the places to travel to are on its first.
    move.tap = Control(MapOnTop() ? "Tab0" : "MapButton");
    return move;
  }
  const GameObject* witch = fight.Witch();
  const auto* body = witch ? witch->GetComponent<Collider>() : nullptr;
  if (fight.m_isVulnerable && body && body->Enabled()) {
    move.tap = Reach(camera, window, witch->GetTransform().Position(), *body);
    return move;
  }
  if (!fight.TargetsClickable() || fight.m_tapIndex >= static_cast<int>(fight.m_targetOrder.size())) return move;
  const auto next = fight.m_targetDict.find(fight.m_targetOrder[static_cast<size_t>(fight.m_tapIndex)]);
  if (next == fight.m_targetDict.end() || !next->second) return move;
  if (const auto* orb = next->second->Object().GetComponent<Collider>())
    move.tap = Reach(camera, window, next->second->GetTransform().Position(), *orb);
  return move;
}

/// Taps each bolt back as it comes, and in the colour game the creeps of Veze's colour.
FightMove Storm(const VezeBossScript& fight, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  if (const ProjectileScript* bolt = fight.VEzeProjScriptInstance.Get();
      bolt && fight.ProjectileIncoming() && bolt->thisCollider) {
    move.tap = Reach(camera, window, bolt->GetTransform().Position(), *bolt->thisCollider);
    return move;
  }
  if (!fight.MatchMaker || !fight.MatchMaker->Spawning()) return move;
  for (MobGameObject* mob : World::Get().FindAll<MobGameObject>()) {
    if (!mob->mobActive || mob->MobDataToUse != VezeMatchMakerHelper::CurrentRolledMob || !mob->thisCollider) continue;
    if ((move.tap = Reach(camera, window, mob->thisCollider->GetTransform().Position(), *mob->thisCollider))) break;
  }
  return move;
}

/// Taps on a named prop of the fight while `ready`; eyes on the fight otherwise.
FightMove TapProp(const BossScript& fight, const char* name, bool ready, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  const GameObject* prop = fight.Object().Find(name);
  const Collider* collider = prop ? prop->GetComponent<Collider>() : nullptr;
  if (!ready || !collider) return move;
  move.tap = Reach(camera, window, prop->GetTransform().Position(), *collider);
  return move;
}

/// A creep whose blast reaches Gorg first; else the one nearest the wall once it comes close.
FightMove Creeps(const GorgBossScript& fight, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  const GameObject* gorg = fight.Gorg();
  if (!gorg) return move;
  const Vec3 boss = gorg->GetTransform().Position();
  const GorgBossCreepScript* chosen = nullptr;
  float lowest = fight.GetTransform().Position().y - 2.2f;
  for (const GorgBossCreepScript* creep : World::Get().FindAll<GorgBossCreepScript>()) {
    if (creep->onDestroyCalled || !creep->creepStarted) continue;
    const Vec3 at = creep->GetTransform().Position();
    if (glm::length(at + Vec3(0, 1, 0) - boss) < creep->ExplosionRadius + 0.5f) {
      chosen = creep;
      break;
    }
    if (at.y < lowest) {
      lowest = at.y;
      chosen = creep;
    }
  }
  const Collider* collider = chosen ? chosen->Object().GetComponent<Collider>() : nullptr;
  if (collider) move.tap = Reach(camera, window, chosen->GetTransform().Position(), *collider);
  return move;
}

/// The covers the pies went under, as seen before they shut; FrankPie himself once he is out.
FightMove Pies(const FrankPieBossScript& fight, const CameraComponent& camera, Vec2 window) {
  if (fight.FrankOut()) return TapProp(fight, "FrankPie", true, camera, window);
  FightMove move{.watch = true};
  if (!fight.Seeking()) return move;
  for (const Ref<GameObject>& place : fight.InitialListOfTransformsToPlacePies) {
    if (!place || fight.IsFound(*place) || !fight.PieAt(*place)) continue;
    if (const auto* collider = place->GetComponent<Collider>()) {
      move.tap = Reach(camera, window, collider->GetTransform().TransformPoint(collider->center), *collider);
      if (move.tap) break;
    }
  }
  return move;
}

/// The lowest piece worth catching: food that feeds Larkspin, or any icicle.
FightMove Food(const LarkspinBossScript& fight, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  const LarkspinFallingFoodScript* lowest = nullptr;
  for (const Ref<GameObject>& made : fight.SpawnedFood) {
    const auto* food = made ? made->GetComponent<LarkspinFallingFoodScript>() : nullptr;
    if (!food || food->Done() || !food->ChildTransform || (!fight.isSnowLarkspin && !food->IsGood())) continue;
    if (!lowest ||
        food->ChildTransform->GetTransform().Position().y < lowest->ChildTransform->GetTransform().Position().y) {
      lowest = food;
    }
  }
  const Collider* collider = lowest ? lowest->ChildTransform->GetComponent<Collider>() : nullptr;
  if (collider) move.tap = Reach(camera, window, collider->GetTransform().Position(), *collider);
  return move;
}

/// The alarm set longest ago, the nearest to ringing.
FightMove Alarms(const ChronosBossScript& fight, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  for (const Ref<GameObject>& alarm : fight.Alarms()) {
    const Collider* collider = alarm ? alarm->GetComponent<Collider>() : nullptr;
    if (!collider) continue;
    move.tap = Reach(camera, window, alarm->GetTransform().Position(), *collider);
    if (move.tap) break;
  }
  return move;
}

/// The real bunny, known by what it wears, whenever it takes taps.
FightMove Bunnies(const RabbitBossScript& rabbit, const CameraComponent& camera, Vec2 window) {
  FightMove move{.watch = true};
  const Collider* collider = rabbit.BunnyCollider.Get();
  const bool ready = rabbit.CurrentBunnyState == BunnyState::Initial || rabbit.CurrentBunnyState == BunnyState::Active;
  if (!ready || !collider || !collider->Enabled() || !rabbit.Bunny) return move;
  move.tap = Reach(camera, window, rabbit.Bunny->GetTransform().Position(), *collider);
  return move;
}

/// What a finger at `spot` would reach first, if anything of the world.
const Collider* Under(const CameraComponent& camera, Vec2 spot) {
  const std::optional<RaycastHit> hit = Physics::Raycast(camera.PointerRay(spot));
  return hit ? hit->collider : nullptr;
}

/// Whether a tap on `there` would count as one on `target` does: both are pieces the bird's fight asks to catch (in
/// the snow every piece, else the food that feeds it).
bool AnotherMeal(const Collider* target, const Collider* there) {
  const auto* aimed = target ? target->Object().GetComponentInParent<LarkspinFallingFoodScript>() : nullptr;
  const auto* other = there ? there->Object().GetComponentInParent<LarkspinFallingFoodScript>() : nullptr;
  if (!aimed || !other) return false;
  const auto* fight = aimed->Object().GetComponentInParent<LarkspinBossScript>();
  return (fight && fight->isSnowLarkspin) || other->IsGood() == aimed->IsGood();
}

/// A spot near `aim` that reaches anything but what `aim` reaches, kept in the middle of the window, clear of the bars.
/// Another mole up in the next hole would be a hit all the same, and so would the next piece of the same food: neither
/// is ever the spot beside one.
std::optional<Vec2> Beside(const CameraComponent& camera, Vec2 window, Vec2 aim) {
  const Collider* target = Under(camera, aim);
  const Vec2 offsets[] = {{0.22f, 0}, {-0.22f, 0}, {0, 0.12f}, {0, -0.12f}, {0.22f, 0.12f}, {-0.22f, -0.12f}};
  for (const Vec2& offset : offsets) {
    const Vec2 spot = aim + offset * window;
    const bool inside =
        spot.x > window.x * 0.08f && spot.x < window.x * 0.92f && spot.y > window.y * 0.2f && spot.y < window.y * 0.8f;
    const Collider* there = Under(camera, spot);
    const bool anotherMole = there && target && target->Object().GetComponent<MoleChildScript>() &&
                             there->Object().GetComponent<MoleChildScript>();
    if (inside && there != target && !anotherMole && !AnotherMeal(target, there)) return spot;
  }
  return std::nullopt;
}

}  // namespace

FightMove FumbleFight(const BossScript& fight, const CameraComponent& camera, Vec2 window) {
  if (const auto* sono = dynamic_cast<const SonoBossScript*>(&fight)) {
    FightMove move{.watch = true};
    const GameObject* stage = fight.Object().Find("SonoStage");
    const Collider* collider = stage ? stage->GetComponent<Collider>() : nullptr;
    if (collider && !sono->NeedleInGroove() && sono->SonoRecordHolder)
      move.tap = Reach(camera, window, sono->SonoRecordHolder->GetTransform().Position(), *collider);
    return move;
  }
  FightMove right = PlayFight(fight, camera, window);
  FightMove move{.watch = right.watch || right.tap || !right.strokes.empty()};
  if (!right.strokes.empty()) {
    // A shaky dab where the first line would begin, too small to be any shape.
    const Vec2 from = right.strokes.front().front();
    std::vector<Vec2> scribble;
    for (int step = 0; step < 6; ++step)
      scribble.push_back(from + Vec2(static_cast<float>(step) * 2, static_cast<float>(step % 2) * 3));
    move.strokes.push_back(std::move(scribble));
    return move;
  }
  // A control of the screen's rather than a thing of the fight: not followed.
  if (right.tap && Under(camera, *right.tap)) move.tap = Beside(camera, window, *right.tap);
  return move;
}

FightMove PlayFight(const BossScript& fight, const CameraComponent& camera, Vec2 window) {
  if (const auto* sono = dynamic_cast<const SonoBossScript*>(&fight)) return Record(*sono, camera, window);
  if (const auto* ripTide = dynamic_cast<const RipTideBossScript*>(&fight)) return Rally(*ripTide, camera, window);
  if (const auto* paper = dynamic_cast<const PaperBossScript*>(&fight)) return Drawing(*paper);
  if (const auto* witch = dynamic_cast<const WitchBoss*>(&fight)) return Chase(*witch, camera, window);
  if (const auto* veze = dynamic_cast<const VezeBossScript*>(&fight)) return Storm(*veze, camera, window);
  if (const auto* rududoze = dynamic_cast<const RududozeBossScript*>(&fight))
    return TapProp(fight, "Rududoze", rududoze->CanBeHit(), camera, window);
  if (const auto* gorg = dynamic_cast<const GorgBossScript*>(&fight)) return Creeps(*gorg, camera, window);
  if (const auto* frank = dynamic_cast<const FrankPieBossScript*>(&fight)) return Pies(*frank, camera, window);
  if (const auto* larkspin = dynamic_cast<const LarkspinBossScript*>(&fight)) return Food(*larkspin, camera, window);
  if (const auto* chronos = dynamic_cast<const ChronosBossScript*>(&fight)) return Alarms(*chronos, camera, window);
  if (const auto* rabbit = fight.Object().GetComponent<RabbitBossScript>()) return Bunnies(*rabbit, camera, window);
  return Moles(camera, window);
}
