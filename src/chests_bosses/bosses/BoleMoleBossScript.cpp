#include "chests_bosses/bosses/BoleMoleBossScript.h"

#include <algorithm>
#include <cstdlib>

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "game/RecordsController.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/particles/Emitters.h"
#include "progression/AchievementEntity.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

/// The holes: three rows over the middle of the wall, just before it, clear of the boss panel and the ability bar.
constexpr float HOLE_X = 1.65f, HOLE_Y = 1.9f, HOLE_Z = -0.8f;
constexpr float MOLE_SIZE = 1.5f;
/// The holes a phone held upright shows: the middle three columns.
constexpr int UPRIGHT_HOLES = 9;
/// Seconds between a tap and the hole's release.
constexpr float TAPPED_DELAY = 0.25f;
/// Behind the moles and before the wall, wide enough for the whole wall: a tap that misses a mole stops here.
constexpr float BLOCKER_Z = -0.4f;
const Vec3 BLOCKER_SIZE(8, 10.5f, 0.1f);
/// Clods thrown up by each mound as it bursts out of the ground.
constexpr int MOUND_DUST = 20;

/// A quiet spray of earth at the foot of a mound, for the mound's burst.
ParticleSystemHelper& AddMoundDust(GameObject& mound) {
  auto& dust = Emitters::AddQuiet(mound, "MoundDust", Vec3(0, 0.1f, -0.05f), Emitters::SoftDot("Particles/Alpha"));
  // Pale, so that it shows against the dark earth of the wall.
  Emitters::SetSpray(dust, {.lifetime = {0.4f, 0.8f},
                            .speed = {1.8f, 3.6f},
                            .size = {0.14f, 0.3f},
                            .radius = 0.4f,
                            .spread = 55,
                            .colorMin = Color::Hex(0xb89a70),
                            .colorMax = Color::Hex(0xeadcc0),
                            .gravity = 0.8f});
  dust.SetSortingOrder(19);
  auto& puff = mound.AddComponent<ParticleSystemHelper>();
  puff.targetParticleSystem = dust;
  return puff;
}

}  // namespace

using namespace BossProps;

void BoleMoleBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<BoleMoleBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  health.BossScriptInstance = fight;
  fight.BossHealthHelperInstance = health;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_bolemole";
  // The first nine holes are the middle three columns, all that fits across a phone held upright; a phone on its
  // side also has the outer columns.
  for (const int columns : {1, 2}) {
    for (int row = 0; row < 3; ++row) {
      for (int column = -columns; column <= columns; ++column) {
        if (columns == 2 && std::abs(column) < 2) continue;
        fight.DefinedSpawnLocations.emplace_back(column * HOLE_X, (1 - row) * HOLE_Y - 0.35f, HOLE_Z);
      }
    }
  }
  // The fight's click blocker: the wall takes no hits while the moles are up.
  GameObject& blocker = GameObject::Create("ClickBlocker", &root);
  blocker.GetTransform().SetLocalPosition(Vec3(0, 0.3f, BLOCKER_Z));
  blocker.AddComponent<Collider>().size = BLOCKER_SIZE;
  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  // A player who has never beaten the mole is told what to tap, and the moles wait until that has been said.
  fight.onBossActivate += {fight, [&fight] {
                             if (RecordsController::GetIntRecord(Record::BossMoleWins) == 0)
                               fight.greeting = ChatBoxController::PlayChat("MoleGreeting");
                           }};
  // While the newcomer is told what to tap, the mounds are already up, so that the words can be read beside what
  // they speak of.
  StartWithIntro(fight, 0, {fight, [&fight] {
                              if (!fight.greeting) {
                                fight.StartGamePlayLoop();
                                return;
                              }
                              fight.SpawnMounds();
                              PlayAfterWords(fight, fight.greeting, {fight, [&fight] { fight.StartRounds(); }});
                            }});
  EndWith(fight, [&fight] { fight.StopGameplay(); }, "");
}

void BoleMoleBossScript::StartBoss(BossData& bData, float timerOverride) {
  // The wall's framing keeps it filling the view on a wide screen, so only the number of holes changes with the
  // screen: all of them sideways, the middle ones upright.
  laidOutSideways = Input::IsLandscape();
  if (laidOutSideways) CountLimit = static_cast<int>(DefinedSpawnLocations.size());
  AvailableSpawnLocations.assign(DefinedSpawnLocations.begin(), DefinedSpawnLocations.begin() + HoleCount());
  BossScript::StartBoss(bData, timerOverride);
}

size_t BoleMoleBossScript::HoleCount() const {
  return std::min<size_t>(DefinedSpawnLocations.size(), static_cast<size_t>(std::max(0, CountLimit)));
}

void BoleMoleBossScript::Update() {
  if (Input::IsLandscape() != laidOutSideways) FollowTurn();
}

void BoleMoleBossScript::FollowTurn() {
  laidOutSideways = Input::IsLandscape();
  CountLimit = laidOutSideways ? static_cast<int>(DefinedSpawnLocations.size()) : UPRIGHT_HOLES;
  const auto kept = DefinedSpawnLocations.begin() + HoleCount();
  const auto isKept = [&](Vec3 hole) { return std::find(DefinedSpawnLocations.begin(), kept, hole) != kept; };
  // A mole up in a hole that has left the screen goes quietly: the player could not have reached it.
  std::vector<Vec3> taken;
  for (const Ref<GameObject>& mole : ActiveChildMoles) {
    if (!mole || mole->IsDoomed()) continue;
    MoleChildScript* child = mole->GetComponent<MoleChildScript>();
    if (!child) continue;
    if (isKept(child->parentTransform)) {
      taken.push_back(child->parentTransform);
    } else if (!child->HasBeenCalled) {
      child->HasBeenCalled = true;
      Destroy(*mole);
    }
  }
  AvailableSpawnLocations.clear();
  for (auto hole = DefinedSpawnLocations.begin(); hole != kept; ++hole) {
    if (std::find(taken.begin(), taken.end(), *hole) == taken.end()) AvailableSpawnLocations.push_back(*hole);
  }
  if (CurrentMounds.empty()) return;
  for (const Ref<GameObject>& mound : CurrentMounds) {
    if (mound) Destroy(*mound);
  }
  CurrentMounds.clear();
  RaiseMounds();
}

void BoleMoleBossScript::StartGamePlayLoop() {
  StartRounds();
  SpawnMounds();
}

void BoleMoleBossScript::StartRounds() {
  // Play begins a frame after the start: the timer's first step comes after its delay of 1 s.
  TimerController::AddStartTimer(BoleTimerName, 1, 0.5f, true, {this, &BoleMoleBossScript::OnTick});
}

void BoleMoleBossScript::OnTick() { SummonRandomMoleInASpawnLocation(); }

void BoleMoleBossScript::SpawnMounds() {
  Sounds::Play("mound_burst");
  RaiseMounds();
}

void BoleMoleBossScript::RaiseMounds() {
  for (size_t index = 0; index < HoleCount(); ++index) {
    const Vec3 hole = DefinedSpawnLocations[index];
    GameObject& mound = GameObject::Create("Mound", &Object());
    mound.GetTransform().SetPosition(Vec3(hole.x - 0.001f, hole.y - 0.45f, hole.z + 0.001f));
    auto& sprite = mound.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Art::Get("bosses/mound"));
    sprite.SetSize(Vec2(1.6f, 0.8f));
    sprite.SetSortingOrder(18);
    AddMoundDust(mound).Emit(MOUND_DUST);
    CurrentMounds.emplace_back(mound);
  }
}

void BoleMoleBossScript::SummonRandomMoleInASpawnLocation() {
  const float multiple = Chance::Value();
  float special = Chance::Value();
  int moles = 1;
  if (multiple < ChanceOfSpawningMultiple) moles = 1 + std::max(1, Chance::Gameplay().Range(1, MaxSpawnInstances - 1));
  for (int mole = 0; mole < moles; ++mole) {
    if (special < ChanceOfSpawningSpecialInARound) {
      summonRandomMoleInASpawnLocation(true);
      special = ChanceOfSpawningSpecialInARound;
    } else {
      summonRandomMoleInASpawnLocation(false);
    }
  }
}

void BoleMoleBossScript::summonRandomMoleInASpawnLocation(bool spawnSpecial) {
  if (AvailableSpawnLocations.empty()) return;
  const int index = Chance::Gameplay().Range(0, static_cast<int>(AvailableSpawnLocations.size()));
  const Vec3 hole = AvailableSpawnLocations[index];
  AvailableSpawnLocations.erase(AvailableSpawnLocations.begin() + index);
  GameObject& mole = GameObject::Create(spawnSpecial ? "GoldenMole" : "Mole", &Object());
  mole.GetTransform().SetPosition(hole - Vec3(0, 0.6f, 0));
  auto& sprite = mole.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get(spawnSpecial ? "bosses/mole_golden" : "bosses/mole"));
  sprite.SetSize(Vec2(MOLE_SIZE));
  sprite.SetSortingOrder(17);
  auto& collider = mole.AddComponent<Collider>();
  collider.size = Vec3(MOLE_SIZE, MOLE_SIZE, 0.2f);
  auto& child = mole.AddComponent<MoleChildScript>();
  child.IsPriorityChild = spawnSpecial;
  child.BoleMoleBossScriptInstance = *this;
  child.parentTransform = hole;
  collider.OnPointerDown += {child, [&child, &collider] {
                               // A tapped mole takes no second tap.
                               collider.SetEnabled(false);
                               child.OnSuccessDelay(TAPPED_DELAY);
                             }};
  ActiveChildMoles.emplace_back(mole);
  Transform& transform = mole.GetTransform();
  Tweens::Value<Vec3>(
      mole, [&transform] { return transform.Position(); }, [&transform](Vec3 at) { transform.SetPosition(at); }, hole,
      0.15)
      .Ease(Ease::OutBack);
  child.Invoke({child, [&child] { child.OnFail(); }}, moleUpSeconds);
}

void BoleMoleBossScript::RegisterSuccessfulHit(bool isSpecialMole) {
  if (BossHealthHelperInstance) {
    BossHealthHelperInstance->DecrementBossHealth(isSpecialMole ? DamageFromSpecial : DamageFromNormal);
  }
}

void BoleMoleBossScript::DeSpawnTransform(Vec3 hole, bool fromFail) {
  if (fromFail) hasMissedAnyMoles = true;
  AvailableSpawnLocations.push_back(hole);
}

void BoleMoleBossScript::StopGameplay() {
  for (const Ref<GameObject>& mound : CurrentMounds) {
    if (mound) Destroy(*mound);
  }
  CurrentMounds.clear();
  TimerController::StopAndUnsubscribe(BoleTimerName, {this, &BoleMoleBossScript::OnTick});
  for (const Ref<GameObject>& mole : ActiveChildMoles) {
    if (mole) Destroy(*mole);
  }
  ActiveChildMoles.clear();
}

void BoleMoleBossScript::EndBossSuccess() {
  if (!hasMissedAnyMoles) AchievementEntity::Achievement_BoleCompleteAll()->Unlock();
  BossScript::EndBossSuccess();
}

void BoleMoleBossScript::OnDestroy() {
  BossScript::OnDestroy();
  // The round timer outlives the fight; it must never reach a fight that is gone.
  TimerController::StopAndUnsubscribe(BoleTimerName, {this, &BoleMoleBossScript::OnTick});
}

void MoleChildScript::OnSuccessDelay(float delay) {
  if (HasBeenCalled) return;
  HasBeenCalled = true;
  if (BoleMoleBossScriptInstance) BoleMoleBossScriptInstance->RegisterSuccessfulHit(IsPriorityChild);
  Invoke({this, &MoleChildScript::OnSuccess}, delay);
}

void MoleChildScript::OnSuccess() {
  if (BoleMoleBossScriptInstance) BoleMoleBossScriptInstance->DeSpawnTransform(parentTransform, false);
  Destroy(Object());
}

void MoleChildScript::OnFail() {
  if (HasBeenCalled) return;
  HasBeenCalled = true;
  if (BoleMoleBossScriptInstance) BoleMoleBossScriptInstance->DeSpawnTransform(parentTransform, true);
  Destroy(Object());
}
