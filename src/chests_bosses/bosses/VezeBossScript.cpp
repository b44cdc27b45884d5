/*
 * Runs a boss fight that alternates between two phases and builds the objects both need. A named
 * timer raises OnTickEvent, whose handler spawns a bolt in Veze's hands and releases it after a
 * short charge; a tap turns it back towards Veze. Bolt collisions are counted by the
 * invulnerability helper, and when that opens, the timer stops and the colour game takes over.
 * There, mobs of the rolled colour hurt Veze when defeated, until the game's clock runs out and
 * the timer starts again. Build joins the parts through events and references, so the colour game
 * knows only the health and colour helpers it is given.
 */
#include "chests_bosses/bosses/VezeBossScript.h"

#include <algorithm>
#include <memory>

#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/core/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/FEntityManager.h"
#include "foundation/TimerController.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/helpers/MotionHelpers.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/legacy/ChatBoxController.h"

using namespace BossProps;

namespace {

/// Veze floats over the top of the wall; the player stands low and well before it, so a bolt grows as it comes.
const Vec3 VEZE_AT(0, 0.9f, -0.7f);
constexpr float VEZE_SIZE = 2.6f;
const Vec3 PLAYER_AT(0, -1.6f, -3.6f);
constexpr float BOLT_SIZE = 1, BOLT_RADIUS = 0.55f;
/// World units a second: a bolt's flight, and its way back once tapped.
constexpr float BOLT_SPEED = 3.2f, RETURN_SPEED = 7;
/// Seconds: the bolt charges in Veze's hands before it flies; the fight's opening.
constexpr float CHARGE = 0.6f, INTRO_PAUSE = 1;
/// Bolts sent back before the colour game opens.
constexpr int HITS_TO_OPEN = 3;
/// A right mob's damage, and Veze's colour games' mobs.
constexpr int MATCH_DAMAGE = 2;
const char* const CREEPS[] = {"mobdata_creepvezered", "mobdata_creepvezegreen", "mobdata_creepvezeblue"};

}  // namespace

// The colour game.

void VezeMatchMakerHelper::StartMiniGame() {
  if (mobsToSpawn.empty()) {
    Log::Warning("No Colors selected for VezeMatchMakerHelper");
    return;
  }
  // A full wait, because the first mob is summoned at once below and not by Update.
  m_spawnTime = SpawnSpeed;
  m_elapsedTime = GameMaxLength;
  // Removing before adding leaves a single subscription however many games are played: EndGame
  // does not unsubscribe, only OnDestroy does.
  MobControllerNew::OnMobDefeated -= {this, &VezeMatchMakerHelper::OnMobDefeated};
  MobControllerNew::OnMobDefeated += {this, &VezeMatchMakerHelper::OnMobDefeated};
  // Has to be read before RollColor, which overwrites DefaultColor; EndGame puts this colour back.
  m_previousColor = colorHelper ? colorHelper->DefaultColor : Color::White;
  RollColor();
  SpawnAMob();
  // Until this is set, Update leaves both clocks alone and OnMobDefeated ignores every defeat.
  m_mobsSpawning = true;
}

// Picks the mob kind that counts as right and paints Veze in its colour. The same kind may come up
// twice running. The count of wrong mobs starts afresh, since it was kept against the previous
// colour.
void VezeMatchMakerHelper::RollColor() {
  if (mobsToSpawn.empty()) return;
  CurrentRolledMob = Chance::Gameplay().Pick(mobsToSpawn);
  m_rolledColor = CurrentRolledMob ? CurrentRolledMob->DefaultColorValue() : Color::White;
  if (colorHelper) {
    colorHelper->DefaultColor = m_rolledColor;
    colorHelper->ChangeColorToDefault();
  }
  m_wrongColorMobSpawned = 0;
}

// Summons a random kind, but limits how long the player waits for a right one. With
// MaxWrongColorMobSpawn at 3, two wrong picks are let through and the third is swapped for the
// rolled kind. A right pick by chance does not reset the count, so the wrong ones need not be
// consecutive.
void VezeMatchMakerHelper::SpawnAMob() {
  if (mobsToSpawn.empty()) return;
  MobData* kind = Chance::Gameplay().Pick(mobsToSpawn);
  if (kind != CurrentRolledMob) {
    m_wrongColorMobSpawned += 1;
    if (m_wrongColorMobSpawned >= MaxWrongColorMobSpawn) {
      m_wrongColorMobSpawned = 0;
      kind = CurrentRolledMob;
    }
  }
  MobControllerNew::SummonMob(kind, 1, true);
}

void VezeMatchMakerHelper::Update() {
  if (!m_mobsSpawning) return;
  const auto step = static_cast<float>(Time::DeltaTime());
  m_spawnTime -= step;
  // SpawnSpeed is the seconds between two mobs, so a larger value means fewer of them. The wait
  // restarts in full, which allows at most one mob a frame even after a long one.
  if (m_spawnTime <= 0) {
    SpawnAMob();
    m_spawnTime = SpawnSpeed;
  }
  m_elapsedTime -= step;
  if (m_elapsedTime <= 0) EndGame(true);
}

void VezeMatchMakerHelper::OnMobDefeated(MobData* kind) {
  // Kinds are compared by pointer, so CurrentRolledMob must be the very object that the mob
  // controller reports.
  if (!m_mobsSpawning || !kind || kind != CurrentRolledMob) return;
  // Build makes the health invulnerable, so the damage has to take the route that passes through
  // it.
  if (healthHelper) healthHelper->HitBossThruInvuln(MATCH_DAMAGE);
  RollColor();
}

// Ends the game on time out, at the end of the fight or on destruction, and may be called with no
// game running. Only the time out passes true: the OnGameDone handler starts the bolts again,
// which the other two must not do.
void VezeMatchMakerHelper::EndGame(bool shouldCallEvent) {
  const bool wasSpawning = m_mobsSpawning;
  // Cleared before the mobs are, so a defeat reported during the clearing would neither hurt Veze
  // nor roll a colour.
  m_mobsSpawning = false;
  if (colorHelper) {
    colorHelper->DefaultColor = m_previousColor;
    colorHelper->ChangeColorToDefault();
  }
  CurrentRolledMob = nullptr;
  // Without a running game the mobs on the field are not this game's, and they stay.
  if (wasSpawning) MobControllerNew::ClearAllMobs();
  if (shouldCallEvent) OnGameDone();
}

void VezeMatchMakerHelper::OnDestroy() {
  EndGame(false);
  MobControllerNew::OnMobDefeated -= {this, &VezeMatchMakerHelper::OnMobDefeated};
}

// The fight.

void VezeBossScript::StartMainGamePlayLoop() {
  TimerController::AddStartTimer(vezeTimer, 1, 5, true, {this, &VezeBossScript::OnTick});
}

void VezeBossScript::StopMainGamePlayLoop() { TimerController::Stop(vezeTimer); }

void VezeBossScript::OnDestroy() {
  // The timer is shared by name and outlives the fight: it stops, and a fight that is gone must not be called.
  TimerController::StopAndUnsubscribe(vezeTimer, {this, &VezeBossScript::OnTick});
  BossScript::OnDestroy();
}

void VezeBossScript::OnTick() {
  // A tick that still arrives after the win must not spawn another bolt.
  if (!Success) OnTickEvent();
}

// Creates a bolt at the hands and leaves it waiting there: its movement is aimed at the player but
// disabled until ActivateProjectile. An instance without a ProjectileScript is destroyed again,
// and the stored references stay as they were.
void VezeBossScript::SpawnProjectile(bool SpawnUsingPosRotation) {
  if (!PositionToSpawnProjectile) return;
  GameObject* bolt = Resources::Instantiate(ProjectileToSpawn, PositionToSpawnProjectile.Get());
  auto* script = bolt ? bolt->GetComponent<ProjectileScript>() : nullptr;
  if (!script) {
    if (bolt) Destroy(*bolt);
    return;
  }
  if (SpawnUsingPosRotation && CameraTransform) {
    const Vec3 from = PositionToSpawnProjectile->GetTransform().Position();
    const Vec3 to = CameraTransform->GetTransform().Position();
    // Flat pictures face the player whichever way the bolt flies, so only its turn in the screen's plane shows.
    const Vec2 way(to - from);
    // With no distance in the plane there is no angle to take, and the bolt keeps its own turn.
    // The added 90 makes straight down the unturned pose: a way of (0, -1) gives -90 + 90 = 0, and
    // (1, 0) gives 90.
    if (glm::length(way) > 1e-5f)
      bolt->GetTransform().SetEulerAngles(Vec3(0, 0, glm::degrees(std::atan2(way.y, way.x)) + 90));
  }
  VEZEProjInstance = *bolt;
  VEzeProjScriptInstance = *script;
  script->BossInstance = *this;
  if (script->MoveTowardsHelperInstance) {
    script->MoveTowardsHelperInstance->TransformToMoveTowards = CameraTransform;
    script->MoveTowardsHelperInstance->SetEnabled(false);
  }
  // Each such collision counts towards HitsRequiredToMakeVulnerable on the guard.
  script->OnCollisionEnterCallback += {this, [this] {
                                         if (BossVulnerableInstance) BossVulnerableInstance->RegisterHit();
                                       }};
}

// Ends the charge. The bolt may have been destroyed since it was spawned, in which case nothing
// happens. It leaves its parent first, so that Veze's floating no longer moves it.
void VezeBossScript::ActivateProjectile() {
  ProjectileScript* script = VEzeProjScriptInstance.Get();
  if (!script) return;
  script->Object().SetParent(nullptr, true);
  if (script->thisCollider) script->thisCollider->SetEnabled(true);
  if (script->MoveTowardsHelperInstance) script->MoveTowardsHelperInstance->SetEnabled(true);
}

void VezeBossScript::CleanUpProjectile() {
  if (VEZEProjInstance) Destroy(*VEZEProjInstance);
}

// True only in flight towards the player: a charging bolt fails because its movement is disabled,
// a returned one because it is marked as hit.
bool VezeBossScript::ProjectileIncoming() const {
  const ProjectileScript* bolt = VEzeProjScriptInstance.Get();
  return bolt && !bolt->HasBeenHitByPlayer && bolt->MoveTowardsHelperInstance &&
         bolt->MoveTowardsHelperInstance->Enabled() && bolt->Target() == CameraTransform.Get();
}

void VezeBossScript::ReturnProjectile() {
  ProjectileScript* bolt = VEzeProjScriptInstance.Get();
  // ProjectileIncoming also proves that the movement helper exists, which the lines below use
  // unchecked.
  if (!ProjectileIncoming() || !bolt) return;
  // From here ProjectileIncoming is false, so a second tap on the same bolt does nothing.
  bolt->MarkAsHitByPlayer();
  bolt->MoveTowardsHelperInstance->TransformToMoveTowards = VezeTarget;
  bolt->MoveTowardsHelperInstance->speed = RETURN_SPEED;
}

namespace {

void BuildBolt(GameObject& root) {
  auto& bolt = root.AddComponent<ProjectileScript>();
  DressShot(bolt,
            {"boss_veze/bolt", BOLT_SIZE, BOLT_RADIUS, BOLT_SPEED, CHARGE, VezeBossScript::BURST_TEMPLATE,
             Color::Hex(0xffc83d), Color::Hex(0xfff4c0)},
            [&bolt] {
              // The bolt knows its boss only by a general type, hence the cast. Testing
              // ProjectileIncoming here too keeps the sound from playing for a tap that returns
              // nothing.
              if (auto* fight = dynamic_cast<VezeBossScript*>(bolt.BossInstance.Get());
                  fight && fight->ProjectileIncoming()) {
                Sounds::Play("veze_zap");
                fight->ReturnProjectile();
              }
            });
  auto& deflect = root.AddComponent<MoveTowardsPosHelper>();
  deflect.SetEnabled(false);
  bolt.posHelper = deflect;
}

void BuildBurst(GameObject& root) { BuildShotBurst(root, "boss_veze/burst", 0.3); }

}  // namespace

void VezeBossScript::RegisterTemplates() {
  Resources::RegisterTemplate(TEMPLATE, &Build);
  Resources::RegisterTemplate(PROJECTILE_TEMPLATE, &BuildBolt);
  Resources::RegisterTemplate(BURST_TEMPLATE, &BuildBurst);
}

void VezeBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<VezeBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  auto& guard = root.AddComponent<BossInvulnerableHelper>();
  auto& match = root.AddComponent<VezeMatchMakerHelper>();
  health.BossScriptInstance = fight;
  health.IsInvulnerable = true;
  guard.BossHealthInstance = health;
  guard.HitsRequiredToMakeVulnerable = HITS_TO_OPEN;
  fight.BossVulnerableInstance = guard;
  fight.MatchMaker = match;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_veze";
  match.healthHelper = health;
  for (const char* id : CREEPS) {
    // An id with no data is left out, and the game goes on with the remaining kinds.
    if (MobData* creep = FEntityManager::Get<MobData>(id)) match.mobsToSpawn.push_back(creep);
  }

  AddStage(root, "VezeStage", "boss_veze/storm");
  GameObject& veze = AddProp(root, "Veze", "boss_veze/veze", VEZE_AT, Vec2(VEZE_SIZE), 17);
  veze.AddComponent<Floating>().Length = 0.15f;
  // Veze's picture draws through a material of its own, which the colour game recolours.
  SpriteRenderer& picture = *veze.GetComponent<SpriteRenderer>();
  picture.SetMaterial(std::make_shared<Material>("Sprite"));
  auto& colour = veze.AddComponent<MaterialColorHelper>();
  colour.StandardMaterial = picture.GetMaterial();
  match.colorHelper = colour;
  auto& catcher = veze.AddComponent<Collider>();
  catcher.shape = Collider::Shape::Sphere;
  catcher.radius = 0.5f;
  catcher.isTrigger = true;
  fight.VezeTarget = veze;
  // As a child of Veze the hands float along, and a charging bolt with them; the negative z puts
  // it on the player's side.
  GameObject& hands = GameObject::Create("VezeHands", &veze);
  hands.GetTransform().SetLocalPosition(Vec3(0, -0.9f, -0.15f));
  fight.PositionToSpawnProjectile = hands;
  fight.CameraTransform = AddPlayerMark(root, "VezePlayer", "boss_veze/target", PLAYER_AT);

  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  health.OnHitCallback += {fight, [&veze] {
                             Sounds::Play("veze_hurt");
                             Flinch(veze);
                           }};
  fight.onBossActivate += {fight, [] { ChatBoxController::PlayChat("VezeGreeting"); }};
  StartWithIntro(fight, INTRO_PAUSE, {fight, [&fight] { fight.StartMainGamePlayLoop(); }});
  fight.OnTickEvent += {fight, [&fight] {
                          // One bolt at a time: a tick that finds one still there, or the colour
                          // game running, is dropped and not made up later.
                          if (fight.VEZEProjInstance || (fight.MatchMaker && fight.MatchMaker->Spawning())) return;
                          fight.SpawnProjectile(true);
                          Sounds::Play("veze_charge");
                          fight.Invoke({fight, [&fight] { fight.ActivateProjectile(); }}, CHARGE);
                        }};
  fight.onPlayerHurt += {fight, [] { Sounds::Play("veze_shock"); }};
  // Three bolts sent back open the colour game; at its end the bolts begin again.
  guard.OnVulnerableCallback += {fight, [&fight, &guard] {
                                   // The hits go back to zero so that the next round of bolts
                                   // needs the full HITS_TO_OPEN again. The timer and the current
                                   // bolt go before the game starts, leaving no bolt to tap among
                                   // the mobs.
                                   guard.ResetCurrentHits();
                                   fight.StopMainGamePlayLoop();
                                   fight.CleanUpProjectile();
                                   Sounds::Play("veze_open");
                                   ChatBoxController::PlayChat("VezeColours");
                                   if (fight.MatchMaker) fight.MatchMaker->StartMiniGame();
                                 }};
  match.OnGameDone += {fight, [&fight] {
                         if (!fight.Success) fight.StartMainGamePlayLoop();
                       }};
  EndWith(
      fight,
      [&fight] {
        fight.StopMainGamePlayLoop();
        fight.CleanUpProjectile();
        // Passing false keeps OnGameDone silent, so ending the game here cannot start the timer
        // just stopped.
        if (fight.MatchMaker) fight.MatchMaker->EndGame(false);
      },
      "veze_defeat");
}
