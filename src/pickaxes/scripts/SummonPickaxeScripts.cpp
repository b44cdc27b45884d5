/*
 * Turns pickaxe power events into summoned mobs, falling bones, candy and changes to the pickaxe
 * itself. Each component subscribes in Start and unsubscribes in OnDestroy; its CheckPowerState
 * acts at once or starts a routine or an animation, and the routines space their work out with
 * waits. Ends differ: some components undo their effects on End, the heart watches IsActive in its
 * own loop, and the tumbleweed zeroes the power's duration once its mobs are out.
 * ShouldTrackSwinging is static and outlives a script, so whoever turns it off must turn it on
 * again, even when destroyed mid-power.
 */
#include "pickaxes/scripts/SummonPickaxeScripts.h"

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeGenerator.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

using namespace PowerScriptHelpers;

namespace {

// False for a missing season or when no event controller is alive; IsAlive is asked before
// Instance is used. Seasons are compared by address, so the caller has to pass the same entity
// object the controller holds.
bool SeasonRuns(const SeasonEntity* season) {
  return season && EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON == season;
}

// Takes a pointer to a member, so the caller names the mob and the manager is looked up only at
// the call. Gives null when there is no manager.
MobData* MobOf(ContentRef<MobData> MobManagerData::* mob) {
  const MobManagerData* mobs = MobManagerData::Instance();
  return mobs ? (mobs->*mob).Get() : nullptr;
}

}  // namespace

void AsteroidPickaxeScript::Start() {
  // Copied once; Summon waits by this copy.
  delay = DelayBetweenAsteroidInSeconds;
  PickaxePowerController::PickaxePowerEvent += {this, &AsteroidPickaxeScript::CheckPowerState};
}

void AsteroidPickaxeScript::CheckPowerState(PowerState state) {
  // End is not handled: a run once started brings its full number of asteroids, even if the power
  // is over sooner.
  if (state == PowerState::Active) StartRoutine(Summon());
}

// The sound leads by a second, then one mob comes per delay. With 5 to spawn and a delay of 0.4 s,
// the last would appear 1 + 4 * 0.4 = 2.6 s after the power starts.
Routine AsteroidPickaxeScript::Summon() {
  Play(asteroidSummon);
  co_await Wait::Seconds(1);
  for (int32_t i = 0; i < AsteroidToSpawn; ++i) {
    MobControllerNew::SummonMob(MobOf(&MobManagerData::asteroidMobData), 1, true);
    co_await Wait::Seconds(delay);
  }
}

void AsteroidPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &AsteroidPickaxeScript::CheckPowerState};
}

void CoralPickaxeScript::Start() {
  delay = DelayBetweenStarfishInSeconds;
  PickaxePowerController::PickaxePowerEvent += {this, &CoralPickaxeScript::CheckPowerState};
}

void CoralPickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) StartRoutine(Summon());
}

// Keeps the same timing as the asteroids: a second of lead, then one starfish per delay, not cut
// short by End.
Routine CoralPickaxeScript::Summon() {
  Play(starfishSummon);
  co_await Wait::Seconds(1);
  for (int32_t i = 0; i < StarfishToSpawn; ++i) {
    MobControllerNew::SummonMob(MobOf(&MobManagerData::starfishMobData), 1, true);
    co_await Wait::Seconds(delay);
  }
}

void CoralPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &CoralPickaxeScript::CheckPowerState};
}

void LeafPickaxeScript::Start() {
  if (!LeafParticleEffect) LeafParticleEffect = Object().Find("Leaves");
  if (LeafParticleEffect) {
    // Hidden until Turn shows it, two seconds into a power.
    LeafParticleEffect->SetActive(false);
    if (!LeafParticleMaterial) {
      if (auto* leaves = LeafParticleEffect->GetComponentInChildren<ParticleEmitter>(true)) {
        LeafParticleMaterial = leaves->SharedMaterial();
      }
    }
  }
  if (!ThisRenderer) {
    // The renderer belongs to the pickaxe above this object. If the generator has none at this
    // moment the field stays empty, and Turn leaves the pickaxe's look alone.
    if (auto* script = Object().GetComponentInParent<PickaxeScript>(); script && script->pickaxeGenerator) {
      ThisRenderer = script->pickaxeGenerator->combinedMeshRenderer;
    }
  }
  if (!BranchMaterial && ThisRenderer && ThisRenderer->SharedMaterial()) {
    // A copy, because tinting the shared material itself would recolour everything that uses it
    // and leave no original to go back to.
    BranchMaterial = std::make_shared<Material>(*ThisRenderer->SharedMaterial());
    BranchMaterial->SetColor("color", Color::Hex(0xc9793a));
  }
  PickaxePowerController::PickaxePowerEvent += {this, &LeafPickaxeScript::CheckPowerState};
}

void LeafPickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    const PickaxeData* active = PickaxeController::ActivePickaxe();
    // Only the last digit of the level picks the colour: level 23 gives entry 3, level 30 entry 0.
    // No active pickaxe also gives entry 0.
    const int32_t level = active ? PickaxeController::GetLevel(*active, true) % 10 : 0;
    // A level beyond the end of the colour list leaves the leaves in the colour they had.
    if (level >= 0 && static_cast<size_t>(level) < LeafColorLevels.size() && LeafParticleMaterial) {
      LeafParticleMaterial->SetColor("color", LeafColorLevels[static_cast<size_t>(level)]);
    }
    StartRoutine(Turn());
  } else if (state == PowerState::End && powerRunning) {
    // An end without its start (the pickaxe equipped mid-power) has no branch to turn back.
    powerRunning = false;
    StartRoutine(TurnBack());
  }
}

Routine LeafPickaxeScript::Turn() {
  Play(EarthquakeRumble);
  ShakeOnce({.magnitude = 1, .roughness = 5, .fadeIn = 4, .fadeOut = 0.5f, .position = Vec3(0.4f, 0.15f, 0)});
  co_await Wait::Seconds(2);
  Play(LeafExplosionSoundEffect);
  if (LeafParticleEffect) {
    LeafParticleEffect->SetActive(true);
    for (ParticleEmitter* leaves : LeafParticleEffect->GetComponentsInChildren<ParticleEmitter>()) leaves->Play();
  }
  if (ThisRenderer) {
    // Saved only when nothing is held. If a second power began before TurnBack had restored the
    // pickaxe, the renderer would be showing the branch, and saving that would lose the original.
    if (!OldMaterial) OldMaterial = ThisRenderer->SharedMaterial();
    if (BranchMaterial) ThisRenderer->SetSharedMaterial(BranchMaterial);
  }
  // The leaves and the branch show in any season; the leaf mobs come only in the harvest season.
  if (!SeasonRuns(SeasonEntity::HarvestSeasonEntity())) co_return;
  for (int32_t i = 0; i < LeafMobCountToSpawn; ++i) {
    MobControllerNew::SummonMob(MobOf(&MobManagerData::leafMobData), 1, false);
    co_await Wait::Seconds(0.5);
  }
}

Routine LeafPickaxeScript::TurnBack() {
  // The leaves and the branch stay for five seconds after the power's end.
  co_await Wait::Seconds(5);
  if (!LeafParticleEffect) co_return;
  LeafParticleEffect->SetActive(false);
  // The exchange empties OldMaterial as it restores it, so the next Turn saves the pickaxe's
  // material afresh.
  if (ThisRenderer && OldMaterial) ThisRenderer->SetSharedMaterial(std::exchange(OldMaterial, nullptr));
}

void LeafPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &LeafPickaxeScript::CheckPowerState};
}

void HeartPickaxeScript::Start() {
  // The object moved and scaled below is the pickaxe, not the one this script sits on. Without it
  // CheckPowerState does nothing.
  if (GameObject* found = PickaxeObjectOf(Object())) pickaxe = *found;
  if (pickaxe) {
    const Transform& transform = pickaxe->GetTransform();
    initialPosition = transform.LocalPosition();
    // The resting rotation is taken as zero degrees, while position and scale are read from the
    // pickaxe.
    initialRotation = Vec3(0);
    initialScale = transform.LocalScale();
  }
  PickaxePowerController::PickaxePowerEvent += {this, &HeartPickaxeScript::CheckPowerState};
}

void HeartPickaxeScript::CheckPowerState(PowerState state) {
  // There is no branch for End: Summoning notices it through IsActive and calls ResetRotation,
  // which clears powerRunning. Until then a further Active is ignored.
  if (state != PowerState::Active || powerRunning || !pickaxe) return;
  powerRunning = true;
  PickaxeScript::ShouldTrackSwinging = false;
  MovePickaxe(positionToPulse, rotationToPulse, 1, true);
}

// Moves and turns the pickaxe with two tweens of equal length. The follow-up hangs on the turn
// alone, which ends when the move does, so the pulses start once and with the pickaxe in place.
void HeartPickaxeScript::MovePickaxe(Vec3 position, Vec3 degrees, double seconds, bool thenPulse) {
  if (!pickaxe) return;
  Transform& transform = pickaxe->GetTransform();
  Tweens::Value<Vec3>(
      *this, [&transform] { return transform.LocalPosition(); },
      [&transform](Vec3 at) { transform.SetLocalPosition(at); }, position, seconds);
  const Quat to = FromEuler(degrees);
  auto turn = Tweens::Value<Quat>(
      *this, [&transform] { return transform.LocalRotation(); },
      [&transform](Quat at) { transform.SetLocalRotation(at); }, to, seconds);
  if (thenPulse) {
    turn.OnComplete({this, [this] {
                       Play(heartExplosionSound);
                       StartRoutine(Pulses());
                     }});
  }
}

void HeartPickaxeScript::ScalePickaxe(float factor, double seconds, Ease ease, bool thenSummon) {
  if (!pickaxe) return;
  Transform& transform = pickaxe->GetTransform();
  auto grow = Tweens::Value<Vec3>(
      *this, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      initialScale * factor, seconds);
  grow.Ease(ease);
  if (thenSummon) {
    grow.OnComplete({this, [this] {
                       ScalePickaxe(1, 2, Ease::InCirc, false);
                       // Every pulse ends its growth here, but only one summoning loop may run at
                       // a time.
                       if (!hasStarted) {
                         hasStarted = true;
                         StartRoutine(Summoning());
                       }
                     }});
  }
}

// Beats at 0, 2, 4 and 6 s. A burst lives 2 s, so it goes about when the next one comes.
Routine HeartPickaxeScript::Pulses() {
  for (int pulse = 0; pulse < 4; ++pulse) {
    if (GameObject* burst = Resources::Instantiate(heartExplosion, &Object())) DestroyAfter(*burst, 2);
    ScalePickaxe(scaleToBounce, 0.5, Ease::OutBack, true);
    co_await Wait::Seconds(2);
  }
}

// The first mob comes about 2 s after the power starts: 1 s of moving, 0.5 s of growing and this
// 0.5 s. IsActive is asked before each mob, so the pickaxe goes back up to one rateMobToSpawn
// after the end.
Routine HeartPickaxeScript::Summoning() {
  co_await Wait::Seconds(0.5);
  while (PickaxePowerController::IsActive()) {
    MobControllerNew::SummonRandomMobNoWeights(false);
    co_await Wait::Seconds(rateMobToSpawn);
  }
  ScalePickaxe(1, 1, Ease::OutQuad, false);
  // Cleared so that the next power can start its own loop.
  hasStarted = false;
  ResetRotation();
}

// Brings back the position as well as the rotation. Swing tracking returns at once, while the move
// itself takes another second.
void HeartPickaxeScript::ResetRotation() {
  powerRunning = false;
  PickaxeScript::ShouldTrackSwinging = true;
  MovePickaxe(initialPosition, initialRotation, 1, false);
}

void HeartPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &HeartPickaxeScript::CheckPowerState};
  // Gone in the middle of its beat: the next pickaxe must swing again.
  if (powerRunning) PickaxeScript::ShouldTrackSwinging = true;
}

void HarvestDinnerPickaxeScript::Start() {
  if (!AnimationInstance) AnimationInstance = Object().GetComponentInChildren<Animator>(true);
  // Mobs and weights pair up by index, so the defaults are set together: the turkey holds 4 shares
  // of 7, the creepturkey 2 and the leaf 1. Whoever fills the mob list beforehand must fill the
  // weights too.
  if (MobDatasToSpawn.empty()) {
    MobDatasToSpawn = {ContentRef<MobData>("mobdata_turkey"), ContentRef<MobData>("mobdata_creepturkey"),
                       ContentRef<MobData>("mobdata_leaf")};
    MobWeights = {4, 2, 1};
  }
  PickaxePowerController::PickaxePowerEvent += {this, &HarvestDinnerPickaxeScript::CheckPowerState};
}

void HarvestDinnerPickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    ShouldStopPickaxePower = false;
    // Only the intro starts here; the shaking and the mobs wait for HarvestStartCallback.
    if (AnimationInstance) AnimationInstance->Play("MoveIntro");
  } else if (state == PowerState::End) {
    // This only raises a flag. The outro is played by the next HarvestShakeCallback, so the shake
    // is not broken off midway.
    CleanUp();
  }
}

void HarvestDinnerPickaxeScript::HarvestStartCallback() {
  if (AnimationInstance) AnimationInstance->Play("Shake");
  StartRoutine(Summons());
}

Routine HarvestDinnerPickaxeScript::Summons() {
  const int32_t count = static_cast<int32_t>(GameBalance::gameBalance().harvestPickaxesMobsToSummon);
  // Count and season are read once, so a season that ends during the run doesn't change its mobs.
  const bool harvest = SeasonRuns(SeasonEntity::HarvestSeasonEntity());
  for (int32_t i = 0; i < count; ++i) {
    const int32_t drawn = DrawByWeight(MobWeights);
    if (drawn >= 0) {
      // Outside the harvest season any valid draw becomes a creep. Within it, an index past the
      // end of the mob list, possible when there are more weights than mobs, gives none; the
      // half-second wait passes all the same.
      MobData* mob = !harvest                                              ? MobOf(&MobManagerData::creepMobData)
                     : static_cast<size_t>(drawn) < MobDatasToSpawn.size() ? MobDatasToSpawn[drawn].Get()
                                                                           : nullptr;
      if (mob) MobControllerNew::SummonMob(mob, 1, false);
    }
    co_await Wait::Seconds(0.5);
  }
}

void HarvestDinnerPickaxeScript::HarvestShakeCallback() {
  if (ShouldStopPickaxePower && AnimationInstance) AnimationInstance->Play("MoveOutro");
}

void HarvestDinnerPickaxeScript::CleanUp() { ShouldStopPickaxePower = true; }

void HarvestDinnerPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &HarvestDinnerPickaxeScript::CheckPowerState};
}

void LarkspinPickaxeScript::Start() {
  if (RandomSpawnPositions.empty()) {
    // Five places in a row 1.1 apart, used only when none were given.
    for (float x : {-2.2f, -1.1f, 0.0f, 1.1f, 2.2f}) RandomSpawnPositions.push_back(Vec3(x, 4.2f, -0.8f));
  }
  PickaxePowerController::PickaxePowerEvent += {this, &LarkspinPickaxeScript::CheckPowerState};
}

void LarkspinPickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) StartRoutine(Scatter());
}

// Drops a bone every 0.25 s, each lasting 5 s, so at most about 5 / 0.25 = 20 are there at once.
// Places are drawn independently and may repeat.
Routine LarkspinPickaxeScript::Scatter() {
  for (int32_t i = 0; i < AmountOfBonesToSpawn; ++i) {
    if (!RandomSpawnPositions.empty()) {
      const Vec3 at = Chance::Pick(RandomSpawnPositions);
      if (GameObject* bone = Resources::Instantiate(BoneItemToSpawn)) {
        bone->GetTransform().SetPosition(at);
        DestroyAfter(*bone, 5);
      }
    }
    co_await Wait::Seconds(0.25);
  }
}

void LarkspinPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &LarkspinPickaxeScript::CheckPowerState};
}

void ScarecrowPickaxeScript::Start() {
  if (PickaxeHangingObjects.empty()) {
    static constexpr const char* hanging[] = {"Crow", "Candy", "Leaf"};
    static constexpr int32_t levels[] = {0, 3, 6};
    for (int i = 0; i < 3; ++i) {
      // A level is added only along with its object, which keeps the two lists in step: without
      // "Candy" they hold Crow with 0 and Leaf with 6.
      if (GameObject* found = Object().Find(hanging[i])) {
        PickaxeHangingObjects.push_back(*found);
        HangingObjectsActivationLevels.push_back(levels[i]);
      }
    }
  }
  // Sets the right parts at once; later changes come through PickaxeUpgraded.
  UpdateHangingObjects();
  PickaxePowerController::PickaxePowerEvent += {this, &ScarecrowPickaxeScript::CheckPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &ScarecrowPickaxeScript::UpdateHangingObjects};
  }
}

void ScarecrowPickaxeScript::UpdateHangingObjects() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  // Only the last digit counts: level 25 gives 5, which shows the parts for 0 and 3 but not 6. At
  // level 30 it is 0 again and just the first remains.
  const int32_t level = active ? PickaxeController::GetLevel(*active, true) % 10 : 0;
  for (size_t i = 0; i < PickaxeHangingObjects.size() && i < HangingObjectsActivationLevels.size(); ++i) {
    if (PickaxeHangingObjects[i]) PickaxeHangingObjects[i]->SetActive(level >= HangingObjectsActivationLevels[i]);
  }
}

void ScarecrowPickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    // A draw of 1 or 2 brings a tumbleweed in any season; the candy has its own draw below.
    if (ResourceManager::rand().Next(1, 11) <= 2) {
      MobControllerNew::SummonMob(MobOf(&MobManagerData::tumbleweedMobData), 1, false);
    }
    FadeLight(1, 0.3f, false);
    const BlockManagerData* blocks = BlockManagerData::Instance();
    // powerRunning is already set, so after an early return End still brings the light back.
    if (!blocks) return;
    const double draw = ResourceManager::rand().NextDouble();
    const BlockData* candy = blocks->SpookyCandy.Get();
    // In the spooky season the draw splits into 4% for the final candy and 32% for each of the
    // other three: 0.5 lies between 0.36 and 0.68 and gives SpookyCandyC. In other seasons it is
    // plain SpookyCandy.
    if (SeasonRuns(SeasonEntity::SpookySeasonEntity())) {
      candy = draw <= 0.04   ? blocks->SpookyCandyFinal.Get()
              : draw <= 0.36 ? blocks->SpookyCandyB.Get()
              : draw <= 0.68 ? blocks->SpookyCandyC.Get()
                             : blocks->SpookyCandy.Get();
    }
    if (!candy) return;
    GameData::AddBlockToInventory(*candy, 1, false, 1, false);
    // The candy is in the inventory by now; without an imagePulse only the picture is left out.
    if (ResourceManager::imagePulse)
      ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(candy->Icon.Name()), 0, {});
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    FadeLight(0.3f, 1, true);
  }
}

void ScarecrowPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &ScarecrowPickaxeScript::CheckPowerState};
  // The controller may be gone before this script, so it is asked for again rather than assumed
  // from Start.
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &ScarecrowPickaxeScript::UpdateHangingObjects};
  }
  if (!GameLogic::IsQuitting) ResetLight();
}

void TumbleweedPickaxeScript::Start() {
  if (!animationComponent) animationComponent = Object().GetComponentInChildren<Animator>(true);
  PickaxePowerController::PickaxePowerEvent += {this, &TumbleweedPickaxeScript::CheckPowerState};
}

void TumbleweedPickaxeScript::CheckPowerState(PowerState state) {
  // The flag makes the intro play once per power and lets End act only after a start seen by this
  // script.
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    PickaxeScript::ShouldTrackSwinging = false;
    if (animationComponent) animationComponent->Play(animationIntro);
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (animationComponent) animationComponent->Play(animationOutro);
    PickaxeScript::ShouldTrackSwinging = true;
  }
}

// CheckPowerState only plays the intro; the mobs start when this is called.
void TumbleweedPickaxeScript::StartTumbleweedEffect() { StartRoutine(Tumbleweeds()); }

Routine TumbleweedPickaxeScript::Tumbleweeds() {
  for (int32_t i = 0; i < TumbleweedToSpawn; ++i) {
    MobControllerNew::SummonMob(MobOf(&MobManagerData::tumbleweedMobData), 1, true);
    co_await Wait::Seconds(DelayBetweenSpawns);
  }
  // The number of tumbleweeds thus decides when the power's duration is zeroed. Swing tracking and
  // the outro still wait for the End event.
  PickaxePowerController::CurrentDuration = 0;
}

void TumbleweedPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &TumbleweedPickaxeScript::CheckPowerState};
  // Set without asking powerRunning: if the script goes mid-power no End reaches it, and the next
  // pickaxe would be left without swing tracking.
  PickaxeScript::ShouldTrackSwinging = true;
}
