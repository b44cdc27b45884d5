/*
 * Runs a tap-defence fight in which a repeating timer makes Gorg hop to a drop point and leave a
 * creep that walks to the wall. Build assembles the stage, the wall and Gorg, and ties their
 * events to the fight; the timer starts only after the intro and any greeting. A creep ends in one
 * of two ways: a tap sets off an explosion that can hurt Gorg and spread to its neighbours, or
 * contact with the wall costs clock time. GorgState steers each tick, and delayed hops and drops
 * check it again when they run, so that nothing new falls once it is Complete.
 */
#include "chests_bosses/bosses/GorgBossScript.h"

#include "chests_bosses/bosses/BossProps.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/TimerController.h"
#include "game/RecordsController.h"
#include "presentation/helpers/MotionHelpers.h"
#include "ui/legacy/ChatBoxController.h"

namespace {

using namespace BossProps;

/// Normal drop points across the middle of the wall; the hard ones lie nearer the wall, so their creeps arrive
/// sooner. Creeps walk down to the wall at the bottom. Gorg hovers over the drop points, so they keep in from the
/// narrow upright wall's edges and low enough that Gorg stays under the bars.
constexpr float DROP_Y = -0.9f, HARD_DROP_Y = -1.4f, WALL_Y = -3.6f;
const Vec2 GORG_SIZE(2.1f, 2.1f), CREEP_SIZE(0.95f, 0.95f);
constexpr float INTRO_PAUSE = 0.8f, WIN_SECONDS = 2.5f, LOSS_SECONDS = 1.5f;
/// Creeps stand a little before Gorg, so that taps find them where the two meet.
constexpr float CREEP_Z = PROP_Z - 0.1f;
/// How far above a creep its explosion is centred.
constexpr float BLAST_RISE = 1;
const Color HURT_TINT(1, 0.35f, 0.3f, 1);

}  // namespace

void GorgBossScript::Build(GameObject& root) {
  auto& fight = root.AddComponent<GorgBossScript>();
  auto& health = root.AddComponent<BossHealthHelper>();
  health.BossScriptInstance = fight;
  fight.gorgHealthHelper = health;
  fight.timerPrefab = UIBossTimer::TEMPLATE;
  fight.BossBackgroundMusic = "music_boss_gorg";
  // These points are in the fight's own space. With Gorg 2.2 above his drop point he hovers at y
  // 1.3 over the normal ones (-0.9 + 2.2) and at 0.8 over the hard ones (-1.4 + 2.2).
  for (const float x : {-1.9f, 0.0f, 1.9f}) fight.CreepSpawnPoints.emplace_back(x, DROP_Y, CREEP_Z);
  for (const float x : {-0.95f, 0.95f}) fight.CreepHardSpawnPoints.emplace_back(x, HARD_DROP_Y, CREEP_Z);
  for (const float x : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f}) fight.CreepWalkTargets.emplace_back(x, WALL_Y, CREEP_Z);
  fight.GorgDeathPosition = Vec3(0, 7, PROP_Z);

  AddStage(root, "GorgStage", "boss_gorg/stage");
  // The name must match KillWallName in the creep script, or creeps would not end at the wall. The
  // centre lies 0.35 below WALL_Y, half the collider's height of 0.7, which puts the top edge at
  // the height the creeps walk to.
  GameObject& wall = AddProp(root, "GorgWall", "boss_gorg/wall", Vec3(0, WALL_Y - 0.35f, PROP_Z), Vec2(8, 1), 16);
  auto& wallCollider = wall.AddComponent<Collider>();
  wallCollider.isTrigger = true;
  wallCollider.size = Vec3(9, 0.7f, 2);
  // The wall only charges the time for a contact. The creep's own trigger handler, added in
  // SpawnCreepAtPosition, removes the creep.
  wallCollider.OnTriggerEnter +=
      {fight, [&fight](Collider& other) { fight.CreepWallCollidedWithTag(other.Object().Tag()); }};
  fight.CreepRoot = GameObject::Create("GorgCreeps", &root);

  GameObject& gorg = AddProp(root, "Gorg", "boss_gorg/gorg",
                             fight.GetGorgOffsetPositionFromCreepSpawn(Vec3(0, DROP_Y, PROP_Z)), GORG_SIZE, 18);
  // Explosions search by this layer and then pick Gorg out by this tag, so he needs both to be
  // hurt.
  gorg.SetTag("Boss");
  gorg.SetLayer(CREEP_LAYER);
  gorg.AddComponent<Collider>().size = Vec3(GORG_SIZE * 0.8f, 0.4f);
  fight.gorg = gorg;
  fight.gorgMovementHelper = gorg.AddComponent<TweenMovementHelper>();

  health.HealthEvents.push_back({.percent = 0.5f});
  // The drop timer keeps running through this change; the next GameplayTick reads the new state
  // and switches to the quick drops.
  health.HealthEvents.back().event += {fight, [&fight] {
                                         fight.StartFinalFastPhase();
                                         Sounds::Play("gorg_roar");
                                       }};
  health.OnHitCallback += {fight, [&fight] {
                             Sounds::Play("gorg_hurt");
                             if (fight.gorg) FlashTint(*fight.gorg, HURT_TINT, 0.2);
                           }};
  health.DeathCallback += {fight, [&fight] { fight.EndBossSuccess(); }};
  fight.onBossActivate += {fight, [&fight] {
                             if (RecordsController::GetIntRecord(Record::BossGorgWins) == 0)
                               fight.greeting = ChatBoxController::PlayChat("GorgGreeting");
                           }};
  // No creep walks for the wall while the greeting says what they are: each that reaches it takes time off the clock.
  StartWithIntro(fight, INTRO_PAUSE, {fight, [&fight] {
                                        PlayAfterWords(fight, fight.greeting,
                                                       {fight, [&fight] { fight.StartMainGameplayLoop(); }});
                                      }});
  fight.onPlayerHurt += {fight, [&wall] {
                           Sounds::Play("gorg_wall");
                           FlashTint(wall, HURT_TINT, 0.3);
                         }};
  fight.onBossSuccess += {fight, [&fight] {
                            // A fight that is already complete ignores a success, so the farewell
                            // and the delayed clean-up do not start again.
                            if (fight.GorgState == GorgGameplay::Complete) return;
                            fight.MoveToComplete(true);
                            Sounds::Play("gorg_defeat");
                            fight.CleanUpBossWithDelay(WIN_SECONDS);
                          }};
  fight.onBossFailure += {fight, [&fight] {
                            fight.MoveToComplete(false);
                            fight.CleanUpBossWithDelay(LOSS_SECONDS);
                          }};
}

// Joins the normal and hard points as they stand at this moment; a point added to either list
// later is not drawn when hard points are allowed.
void GorgBossScript::Awake() {
  AllCreepSpawnPoints = CreepSpawnPoints;
  AllCreepSpawnPoints.insert(AllCreepSpawnPoints.end(), CreepHardSpawnPoints.begin(), CreepHardSpawnPoints.end());
}

void GorgBossScript::StartMainGameplayLoop() {
  GorgState = GorgGameplay::MainLoop;
  TimerController::AddStartTimer(GorgTimer, 0.2f, 2, true, {this, &GorgBossScript::GameplayTick});
}

// The upper bound of Range is exclusive, so three points give the indexes 0 to 2. With no points
// it falls back to the last drop position.
Vec3 GorgBossScript::GetRandomCreepSpawnPoint(bool withHard) const {
  const std::vector<Vec3>& points = withHard ? AllCreepSpawnPoints : CreepSpawnPoints;
  if (points.empty()) return lastCreepSpawnPos;
  return points[static_cast<size_t>(Chance::Range(0, static_cast<int>(points.size())))];
}

// The target is drawn without regard to the drop point, so a creep may cross the wall at a slant.
// Without targets it walks to 4 units below the last drop.
Vec3 GorgBossScript::GetCreepWalkTarget() const {
  if (CreepWalkTargets.empty()) return lastCreepSpawnPos - Vec3(0, 4, 0);
  return CreepWalkTargets[static_cast<size_t>(Chance::Range(0, static_cast<int>(CreepWalkTargets.size())))];
}

// Draws a point other than the last one. The first draw and the redraws may use different lists:
// in the main loop a repeat is redrawn from the normal points only, which favours them over the
// hard ones.
Vec3 GorgBossScript::DrawAvoidingLast(bool withHard, bool redrawWithHard) const {
  Vec3 point = GetRandomCreepSpawnPoint(withHard);
  // The cap lets the loop end even when the list is empty or holds just the last point; after 101
  // redraws the repeat is accepted.
  for (int redraw = 0; redraw <= 100 && point == lastCreepSpawnPos; ++redraw)
    point = GetRandomCreepSpawnPoint(redrawWithHard);
  return point;
}

void GorgBossScript::GameplayTick() {
  if (GorgState == GorgGameplay::MainLoop) {
    // Hard points join in at three quarters of full health: with 20 in all, from 15 downwards.
    const bool hard = static_cast<float>(CurrentBossHealth) <= 0.75f * static_cast<float>(TotalBossHealth);
    lastCreepSpawnPos = DrawAvoidingLast(hard, false);
    HopAndDrop(lastCreepSpawnPos, 1, false);
  } else if (GorgState == GorgGameplay::FastPhase) {
    const int drops = Chance::Range(2, 4);
    for (int drop = 0; drop < drops; ++drop) {
      // Hops start at 0, 0.5 and, with three drops, 1 second, and each drop follows 0.25 s later,
      // so the last comes at 1.25 s, before the next tick. The point is drawn inside the delayed
      // call, so that each hop avoids the one just before it.
      Invoke({this,
              [this] {
                if (GorgState == GorgGameplay::Complete) return;
                lastCreepSpawnPos = DrawAvoidingLast(true, true);
                HopAndDrop(lastCreepSpawnPos, 0.25f, true);
              }},
             drop * 0.5);
    }
  }
}

void GorgBossScript::HopAndDrop(Vec3 point, float seconds, bool fast) {
  // Drop points lie at creep depth, 0.1 in front of Gorg; taking that difference off again keeps
  // him at PROP_Z.
  MoveGorg(GetGorgOffsetPositionFromCreepSpawn(point) - Vec3(0, 0, CREEP_Z - PROP_Z), seconds, Ease::OutBack);
  Invoke({this,
          [this, point, fast] {
            // The fight can end while Gorg is in the air, and then no creep may follow.
            if (GorgState == GorgGameplay::Complete) return;
            if (gorg) Flinch(*gorg);
            Sounds::Play(fast ? "gorg_drop_fast" : "gorg_drop");
            SpawnCreepAtPosition(point);
          }},
         seconds);
}

GorgBossCreepScript* GorgBossScript::SpawnCreepAtPosition(Vec3 point) {
  GameObject& creep = GameObject::Create("GorgCreep", CreepRoot.Get());
  // Points are kept in the fight's space, so they are turned into world positions here and again
  // for the walk target, because the creep moves in world space.
  creep.GetTransform().SetPosition(Object().GetTransform().TransformPoint(point));
  creep.SetTag("Mob");
  creep.SetLayer(CREEP_LAYER);
  AddSprite(creep, "boss_gorg/creep", CREEP_SIZE, 19);
  creep.AddComponent<Body>().kinematic = true;
  auto& script = creep.AddComponent<GorgBossCreepScript>();
  MakeTappable(creep, CREEP_SIZE * 1.1f, {script, [&script](const PointerPress&) { script.KilledByClicks(); }});
  script.OnCreepDie_Success += {script, [&creep] {
                                  Sounds::Play("gorg_pop");
                                  Destroy(creep);
                                }};
  script.OnCreepDie_Fail += {script, [&creep] { Destroy(creep); }};
  // The collider is used without a null check, so this must stay after the calls that make the
  // creep tappable.
  creep.GetComponent<Collider>()->OnTriggerEnter +=
      {script, [&script](Collider& other) {
         if (script.onDestroyCalled || other.Object().Name() != script.KillWallName) return;
         // Raised before the event, so a tap or a second contact in the meantime cannot end the
         // same creep twice.
         script.onDestroyCalled = true;
         script.OnCreepDie_Fail();
       }};
  script.StartCreep(Object().GetTransform().TransformPoint(GetCreepWalkTarget()));
  return &script;
}

// Only creeps cost time; anything with another tag is ignored. With the default of 6 a clock at 20
// s drops to 14, and it is lowered before OnPlayerTakeDamage so that whatever this sets off sees
// the new time.
void GorgBossScript::CreepWallCollidedWithTag(const std::string& tag) {
  if (tag != "Mob" || GorgState == GorgGameplay::Complete) return;
  CurrentBossTimer -= WallDamageSeconds;
  OnPlayerTakeDamage();
}

// The state changes first, which silences hops and drops still waiting. The 2.5 s exit lasts as
// long as WIN_SECONDS, so a beaten Gorg is gone when the clean-up comes; after a loss he is not
// sent away.
void GorgBossScript::MoveToComplete(bool success) {
  GorgState = GorgGameplay::Complete;
  StopTicking();
  if (success) MoveGorg(GorgDeathPosition, 2.5, Ease::InBack);
}

void GorgBossScript::MoveGorg(Vec3 local, float seconds, Ease ease) {
  if (!gorgMovementHelper) return;
  // A new move replaces the one still running, so that quick hops never pull him two ways at once.
  gorgMovementHelper->TweenEasing = ease;
  gorgMovementHelper->MoveToPosition(Object().GetTransform().TransformPoint(local), seconds);
}

// Name and callback must be the same pair that StartMainGameplayLoop registered. Several ending
// paths call this, so it can run more than once in a fight.
void GorgBossScript::StopTicking() {
  TimerController::StopAndUnsubscribe(GorgTimer, {this, &GorgBossScript::GameplayTick});
}

void GorgBossScript::CleanUpBoss() {
  StopTicking();
  BossScript::CleanUpBoss();
}

void GorgBossScript::OnDestroy() {
  BossScript::OnDestroy();
  // The drop timer outlives the fight; it must never reach a fight that is gone.
  StopTicking();
}

// Replaces the default speed of 2. Straight down from a normal point is 2.7 units, about 2.1 s at
// speed 1.3 and 3.4 s at 0.8.
void GorgBossCreepScript::Start() { speed = Chance::Range(MoveSpeedRange.x, MoveSpeedRange.y); }

void GorgBossCreepScript::StartCreep(Vec3 target) {
  walkTarget = target;
  // Faces the way it walks.
  if (auto* sprite = Object().GetComponent<SpriteRenderer>()) sprite->SetFlipX(target.x < GetTransform().Position().x);
  creepStarted = true;
}

void GorgBossCreepScript::Update() {
  if (!creepStarted || onDestroyCalled) return;
  const Vec3 at = GetTransform().Position();
  const Vec3 toTarget = walkTarget - at;
  const float left = glm::length(toTarget);
  const float step = speed * static_cast<float>(Time::DeltaTime());
  // Landing exactly on the target when the step would reach it prevents overshoot, and also avoids
  // dividing by zero once the creep is there.
  GetTransform().SetPosition(left <= step ? walkTarget : at + toTarget * (step / left));
}

void GorgBossCreepScript::KilledByClicks() {
  if (onDestroyCalled) return;
  // Must be set before the search: neighbours explode within this same call and may find this
  // creep again, and the flag is what ends that recursion.
  onDestroyCalled = true;
  // A fresh creep is 2.2 below Gorg, so the raised centre is 1.2 from him, inside the radius of
  // 1.8. As the creep walks off, the blast moves out of his reach, which rewards early taps.
  const Vec3 blast = GetTransform().Position() + Vec3(0, BLAST_RISE, 0);
  for (Collider* other : Physics::OverlapSphere(blast, ExplosionRadius, 1u << GorgBossScript::CREEP_LAYER)) {
    if (other->isTrigger) continue;
    GameObject& hit = other->Object();
    if (hit.Tag() == "Boss") {
      if (auto* fight = hit.GetComponentInParent<GorgBossScript>(); fight && fight->gorgHealthHelper)
        fight->gorgHealthHelper->HitBossThruInvuln(1);
    } else if (hit.Tag() == "Mob" && creepNeighborHits <= 2) {
      // Counts 0, 1 and 2 pass, so at most three creeps found are set off. One that is already
      // exploding does nothing more, yet still uses up a count.
      if (auto* neighbour = hit.GetComponent<GorgBossCreepScript>()) neighbour->HitByNeighborExplode();
      creepNeighborHits += 1;
    }
  }
  // Comes last because the handler destroys the creep.
  OnCreepDie_Success();
}

void GorgBossCreepScript::HitByNeighborExplode() {
  // Goes through the tap handler with an empty press, which that handler ignores, so a chained
  // creep explodes just like a tapped one.
  if (auto* collider = Object().GetComponent<Collider>()) collider->OnPointerDown({});
}
