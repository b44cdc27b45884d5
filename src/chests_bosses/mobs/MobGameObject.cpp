/*
 * Runs a mob from its entrance to its removal, with variants for grouped mobs and a mob that
 * carries a block. SetMobData must come before Start, which copies the health counters and begins
 * the first wave; from then on taps, timers and clip events push the mob toward EndMobAndAward or
 * FailMob. The flags mobActive, mobFailed and mobAwarded are shared by these paths and decide
 * which late callbacks still count. Both endings meet in CleanUp, which destroys the object after
 * a delay. Group members report their endings to a leader, which pays or fails for the whole
 * group.
 */
#include "chests_bosses/mobs/MobGameObject.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/VezeBossScript.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "economy/discovery/DiscoveryController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "game/RecordsController.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockHelpers.h"
#include "pickaxes/PickaxeController.h"
#include "presentation/helpers/RelayHelpers.h"
#include "save/SaveData.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

constexpr float MOB_SIZE = 1.3f;
/// How much nearer the camera the pictures are drawn than the mob: enough to clear the pickaxe at every swing.
constexpr float PICTURE_LIFT = 4.5f;
/// Seconds a wave takes to come in or to leave.
constexpr double ENTER_SECONDS = 0.5;

// Plays one sound drawn at random, or nothing when the list is empty or the drawn entry is unset.
// The draw uses the cosmetic generator, so sounds do not use up gameplay draws.
void PlayOne(const std::vector<SoundName>& sounds) {
  if (sounds.empty()) return;
  const SoundName& sound = sounds[Chance::Cosmetic().Range(0, static_cast<int>(sounds.size()))];
  if (sound.IsSet()) Sounds::Play(sound.Name());
}

void PlayIf(const SoundName& sound) {
  if (sound.IsSet()) Sounds::Play(sound.Name());
}

/// The path from `root` down to `part`, as an animator's tracks name it.
std::string PathBelow(const GameObject& root, const GameObject& part) {
  // Built from the leaf upward, each parent's name going in front. The root's own name is left
  // out: for the tree made by BuildAs the answer is "Picture/Sprite".
  std::string path;
  for (const GameObject* at = &part; at && at != &root; at = at->Parent()) {
    path = path.empty() ? at->Name() : at->Name() + "/" + path;
  }
  return path;
}

/// The animator's upper layer: the picture at `path` at rest, and squashing and bouncing while the hit flag is up.
void AddHitLayer(Animator& animator, const std::string& path) {
  // A constant scale of 1 brings the picture back to its own size when the hit state is left
  // partway through its bounce.
  const ClipPtr rest =
      std::make_shared<Clip>(Clip{.name = "Rest", .loop = true, .tracks = {{path, "scale", Curve::Constant(1)}}});
  const ClipPtr squash = std::make_shared<Clip>(Clip{.name = "Hit",
                                                     .length = 1,
                                                     .tracks = {{path, "scale",
                                                                 Curve{{0, 1, Ease::OutQuad},
                                                                       {0.08f, 0.78f, Ease::OutBack},
                                                                       {0.3f, 1.18f, Ease::InOutSine},
                                                                       {0.6f, 0.94f, Ease::InOutSine},
                                                                       {1, 1}}}}});
  // Both states sit on their own layer, so the squash plays over the movement clip without
  // interrupting it.
  animator.AddState({"Rest", rest, 1, "", MobGameObject::HIT_LAYER});
  animator.AddState({"Hit", squash, 1, "", MobGameObject::HIT_LAYER});
  animator.AddFlagTransition("Rest", MobGameObject::HIT_FLAG, true, "Hit");
  animator.AddFlagTransition("Hit", MobGameObject::HIT_FLAG, false, "Rest");
}

}  // namespace

// Makes the common tree: the root holds the collider and the mob script, "Picture" below it is
// shifted by LateUpdate, and "Sprite" below that is scaled by the hit layer. Keeping the three
// apart lets the picture move toward the camera while the tap area stays where the mob is, and
// lets the squash multiply with the lift's scale instead of overwriting it.
template <class T>
T& MobGameObject::BuildAs(GameObject& root) {
  GameObject& lift = GameObject::Create("Picture", &root);
  GameObject& sprite = GameObject::Create("Sprite", &lift);
  auto& renderer = sprite.AddComponent<SpriteRenderer>();
  renderer.SetSize(Vec2(MOB_SIZE));
  renderer.SetSortingOrder(20);
  auto& collider = root.AddComponent<Collider>();
  collider.size = Vec3(MOB_SIZE, MOB_SIZE, 0.2f);
  auto& mob = root.AddComponent<T>();
  mob.picture = lift;
  mob.mobSpriteRenderers.emplace_back(renderer);
  mob.thisCollider = collider;
  // One hit a press, however long it is held, and none for a press hard on the last one's heels.
  root.AddComponent<OnMouseDownRaycastHelper>().CallbackHit += {mob, &MobGameObject::Pressed};
  return mob;
}

void MobGameObject::Build(GameObject& root) { BuildAs<MobGameObject>(root); }

// Takes the mob's data and dresses the object for it. A mob moved by clips gets its animator here,
// made once even if this is called again, and the clip's events become the mob's endings. Start
// relies on that animator when it adds the clips.
void MobGameObject::SetMobData(MobData& mData) {
  MobDataToUse = &mData;
  if (mData.MobAnimation == MobAnimationType::DefinedAnimation && !mData.AnimationClips.empty() && !AnimationInstance) {
    Animator& animator = Object().AddComponent<Animator>();
    animator.OnEvent(std::string(EnumName(MobClipEnd::FailMob)), {this, [this] { FailMob(); }});
    animator.OnEvent(std::string(EnumName(MobClipEnd::EndMobAndAward)),
                     {this, [this] { EndMobAndAward(Object().GetTransform().Position(), 0); }});
    AnimationInstance = animator;
    // The hit layer animates the first renderer, so the mob's own sprite has to stay at the front
    // of the list.
    if (!mobSpriteRenderers.empty() && mobSpriteRenderers.front())
      AddHitLayer(animator, PathBelow(Object(), mobSpriteRenderers.front()->Object()));
  }
  if (!mData.MobIcon.IsSet()) return;
  for (const Ref<SpriteRenderer>& renderer : mobSpriteRenderers) {
    if (renderer) renderer->SetSprite(Art::Get(mData.MobIcon.Name()));
  }
}

// Without data or spawn bands the mob stays inactive and no wave begins. mobActive has to be set
// before SummonWave, which does nothing for an inactive mob, and the clips have to be added before
// it too, since it plays one of them.
void MobGameObject::Start() {
  if (!MobDataToUse || !startPositionRanges) return;
  animationCurveTimePosition = 0;
  // The first entries of the two bands give the length of the path, the two entries of one band
  // its height. Only the curve movement uses these distances.
  xDistance = glm::distance((*startPositionRanges)[0], (*endPositionRanges)[0]);
  yDistance = glm::distance((*startPositionRanges)[0], (*startPositionRanges)[1]);
  CurrentTapHealth = MobDataToUse->TotalTapHealth;
  CurrentWaveHealth = MobDataToUse->TapHealthPerWave;
  mobActive = true;
  if (AnimationInstance) {
    // The paths are laid over the bands as they stand now; states go by index, so authored names need not differ.
    const std::vector<MobClip>& clips = MobDataToUse->AnimationClips;
    // State names are "0", "1" and so on, the same numbers that SummonWave draws to choose a clip.
    for (size_t index = 0; index < clips.size(); ++index) {
      AnimationInstance->AddState(
          {std::to_string(index), clips[index].Build(*startPositionRanges, *endPositionRanges)});
    }
  }
  SummonWave();
  if (SaveData::Instance().vibrateCreepEnabled && !MobDataToUse->IsABossMob) Input::Vibrate();
}

// Begins the first wave and, through NextWave, the later ones. A wave that was due after the mob
// had already ended stops at the first check.
void MobGameObject::SummonWave() {
  if (!mobActive) return;
  const MobData& data = *MobDataToUse;
  // Read afresh from the data for each wave, so the longer time given to beginners below does not
  // multiply from wave to wave.
  startingDuration = data.Duration;
  const MobManagerData* config = MobManagerData::Instance();
  // Up to four recorded creep wins, the player still gets a hint with each wave and three times
  // the time: a Duration of 5 becomes 15 seconds.
  if (config && config->creepMobData.Get() == &data && RecordsController::GetIntRecord(Record::MobCreepWins) <= 4) {
    const int wave = CurrentWaveNumber;
    const char* hint = wave == 2 || wave == 3 ? "HINTS/KeepTapping"
                       : wave == 4            ? "HINTS/AlmostThere"
                                              : "HINTS/TapTheCreep";
    // About the wall, so it keeps out of sight while a menu or popup is over it.
    if (auto* toast = UITextInfoModal::CreateModal(Terms::Get(hint), false)) toast->HideUnderScreens();
    startingDuration *= 3;
  }
  if (data.PlayAllIntroEffects) {
    for (const SoundName& sound : data.IntroEffect) PlayIf(sound);
  } else {
    PlayOne(data.IntroEffect);
  }
  // A wave that was tapped away left the sprites faded out and the collider off, so both are
  // restored before the next one comes in.
  SetColorForRenderers(DefaultColor);
  if (thisCollider) thisCollider->SetEnabled(true);
  if (data.MobAnimation == MobAnimationType::AnimationCurve && !data.animationCurves.empty()) {
    selectedAnimationCurve = &Chance::Gameplay().Pick(data.animationCurves);
  }
  if (data.MobAnimation == MobAnimationType::DefinedAnimation) {
    Transform& transform = Object().GetTransform();
    // Only the depth is set here, to that of the spawn band; x and y are left as they are for the
    // clip to drive.
    transform.SetPosition(Vec3(transform.Position().x, transform.Position().y, (*startPositionRanges)[0].z));
    if (AnimationInstance) {
      // The clip moves the mob and ends it; nothing else does.
      AnimationInstance->Play(
          std::to_string(Chance::Gameplay().Range(0, static_cast<int>(data.AnimationClips.size()))));
    } else {
      // Without a clip nothing would ever end it, and it would hold back every later mob.
      StartTimeout(startingDuration);
    }
    return;
  }
  const std::array<Vec3, 2>& start = *startPositionRanges;
  const std::array<Vec3, 2>& end = *endPositionRanges;
  // The heights are drawn around y = 0. With the band's first entry at y = -4 and a percentage of
  // 50, band is 2 and the start and end heights are drawn separately between -2 and 2.
  const float band = std::abs(start[0].y) * data.ScreenYRangePercent / 100;
  StartPositionCalculated = Vec3(start[0].x, Chance::Gameplay().Range(-band, band), start[0].z);
  EndPositionCalculated = Vec3(end[0].x, Chance::Gameplay().Range(-band, band), end[0].z);
  // Side 0 starts at the start band, side 1 at the end band. In landscape the mob comes from side
  // 1 unless a boss is active, whatever was drawn.
  int side = Chance::Gameplay().Range(0, 2);
  if (Input::IsLandscape() && !(BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive())) side = 1;
  Transform& transform = Object().GetTransform();
  // The sign is cleared first because an earlier wave may have left the mob mirrored, and this one
  // may come from the other side.
  Vec3 scale = transform.LocalScale();
  scale.x = std::abs(scale.x);
  isReverseAnimationCurve = side == 1;
  if (side == 1) {
    std::swap(StartPositionCalculated, EndPositionCalculated);
  } else if (data.ShouldFlipBasedOnXOrigination) {
    scale.x = -scale.x;
  }
  transform.SetLocalScale(scale);
  if (data.SpinSpeed > 0 || data.MobAnimation == MobAnimationType::FromSides) {
    StartRotationCalculated = (*StartRotationAngles)[side];
  }
  transform.SetEulerAngles(StartRotationCalculated);
  // The mob begins at twice the band's distance from the centre: with the band at x = -4 it starts
  // at -8. A fly-by goes on to twice the other side's x, while a mob from the sides stops at -4
  // and later retreats to -8 if it fails.
  startPosition = Vec3(2 * StartPositionCalculated.x, StartPositionCalculated.y, StartPositionCalculated.z);
  transform.SetPosition(startPosition);
  if (data.MobAnimation == MobAnimationType::FlyBy) {
    EndPositionCalculated.x *= 2;
    // Reaching the far end counts as running out of time, so a timeout of zero seconds follows the
    // flight.
    MoveTo(EndPositionCalculated, startingDuration, {this, [this] { StartTimeout(0); }});
    return;
  }
  if (data.MobAnimation == MobAnimationType::AnimationCurve) {
    // The curve itself carries the mob across, frame by frame, until the wave's time is up.
    StartTimeout(startingDuration);
    return;
  }
  // The previous wave's timer must not run on into this one. The new timer starts once the mob has
  // come in, so the entrance does not use up tapping time.
  if (hasTimeout) StopRoutine(timeout);
  hasTimeout = false;
  MoveTo(StartPositionCalculated, ENTER_SECONDS, {this, [this] { StartTimeout(startingDuration); }});
}

void MobGameObject::Update() { CheckForMobMovement(); }

// Draws the picture nearer the camera without a visible change of place or size. At a depth of 18,
// kept is 13.5 / 18 = 0.75, so the picture sits at three quarters of the distance and at three
// quarters of the scale. At a depth of 9 or less it stays on the mob itself. Running after Update,
// it follows the position set in this frame.
void MobGameObject::LateUpdate() {
  const CameraComponent* camera = CameraComponent::Main();
  if (!picture || !camera) return;
  // The point on the line from the camera through the mob, PICTURE_LIFT nearer: it shows on the same pixel.
  const Vec3 eye = camera->Object().GetTransform().Position();
  const Vec3 at = Object().GetTransform().Position();
  const float depth = at.z - eye.z;
  const float kept = depth > PICTURE_LIFT * 2 ? (depth - PICTURE_LIFT) / depth : 1.0f;
  picture->GetTransform().SetPosition(eye + (at - eye) * kept);
  picture->GetTransform().SetLocalScale(Vec3(kept));
}

void MobGameObject::CheckForMobMovement() {
  if (!MobDataToUse) return;
  Transform& transform = Object().GetTransform();
  if (MobDataToUse->MobAnimation == MobAnimationType::AnimationCurve && mobActive && startPositionRanges &&
      startingDuration > 0) {
    // x runs evenly along the path while the curve sways y around the band's middle. With a path
    // of 12 from x = -6, a duration of 10 and 2.5 seconds gone, along is 0.25 and x is -3; in
    // reverse from 6 it is 3. With a band height of 4, a percentage of 50 and a curve value of 1,
    // the mob is 0.5 above the middle.
    const float t = animationCurveTimePosition += static_cast<float>(Time::DeltaTime());
    const float along = t / startingDuration;
    const float v = selectedAnimationCurve ? selectedAnimationCurve->Evaluate(along) : 0;
    const Vec3 base = isReverseAnimationCurve ? (*endPositionRanges)[0] : (*startPositionRanges)[0];
    const float x = base.x + (isReverseAnimationCurve ? -1.f : 1.f) * xDistance * along;
    const float y = (*startPositionRanges)[0].y + yDistance * 0.5f +
                    v * (MobDataToUse->ScreenYRangePercent / 100 * yDistance * 0.25f);
    transform.SetPosition(Vec3(x, y, transform.Position().z));
  }
  if (MobDataToUse->MobAnimation == MobAnimationType::FlyBy && MobDataToUse->SpinSpeed > 0) {
    transform.Rotate(Vec3(0, 0, MobDataToUse->SpinSpeed * static_cast<float>(Time::DeltaTime())));
  }
}

void MobGameObject::Pressed(Vec3 point) { RegisterHit(point); }

// Handles one tap: feedback first, then the health counters, then the ending of the mob or of its
// wave. Wave health counts for mobs from the sides, total health for all kinds.
void MobGameObject::RegisterHit(Vec3 locationOfHit) {
  markedAsDelete = false;
  OnMobHit();
  StartRoutine(HitFlash());
  if (AnimationInstance) StartRoutine(RaiseHitFlag());
  if (!MobDataToUse) return;
  if (MobDataToUse->MobAnimation == MobAnimationType::FromSides)
    StartRoutine(Shake(Object().GetTransform().Position()));
  PlayOne(MobDataToUse->HitEffects);
  if (MobDataToUse->MobAnimation == MobAnimationType::FromSides) CurrentWaveHealth -= 1;
  CurrentTapHealth -= 1;
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  // A pickaxe that this mob is weak against fells it with one hit, whatever health is left.
  if (active && std::ranges::find(PickaxeDatasWeakAgainst, active) != PickaxeDatasWeakAgainst.end()) {
    CurrentTapHealth = 0;
    EndMobAndAward(locationOfHit, 0);
  } else if (CurrentTapHealth < 1) {
    EndMobAndAward(locationOfHit, 0);
  }
  // With a total health of 9 and 3 per wave, taps 3 and 6 end a wave and tap 9 ends both wave and
  // mob. On that last tap the mob still rises and fades, but EndMob has cleared mobActive, so the
  // NextWave that follows brings nothing.
  if (MobDataToUse->MobAnimation == MobAnimationType::FromSides && CurrentWaveHealth <= 0) {
    CurrentWaveHealth = MobDataToUse->TapHealthPerWave;
    WaveFadeAway(&MobGameObject::NextWave, true, locationOfHit, false);
    CurrentWaveNumber += 1;
  }
}

Routine MobGameObject::HitFlash() {
  SetColorForRenderers(HitColor);
  co_await Wait::Seconds(0.05);
  OnMobHitStop();
  SetColorForRenderers(DefaultColor);
}

Routine MobGameObject::RaiseHitFlag() {
  AnimationInstance->SetFlag(HIT_FLAG, true);
  co_await Wait::Seconds(1);
  // The animator is checked again because it may have gone during the second of waiting.
  if (AnimationInstance) AnimationInstance->SetFlag(HIT_FLAG, false);
}

// Each offset is taken from the position at the moment of the hit, not from the last shaken one,
// so the mob does not drift away.
Routine MobGameObject::Shake(Vec3 from) {
  Transform& transform = Object().GetTransform();
  const double until = Time::Now() + 0.2;
  while (Time::Now() < until) {
    const float x = Chance::Cosmetic().Range(-0.03f, 0.03f), y = Chance::Cosmetic().Range(-0.03f, 0.03f);
    transform.SetPosition(from + Vec3(x, y, 0));
    co_await Wait::NextFrame();
  }
}

// Replaces the timer that is set, so a mob has one running at a time and EndMobAndAward can stop
// it through the one handle.
void MobGameObject::StartTimeout(double seconds) {
  if (hasTimeout) StopRoutine(timeout);
  timeout = StartRoutine(Timeout(seconds));
  hasTimeout = true;
}

Routine MobGameObject::Timeout(double seconds) {
  co_await Wait::Seconds(seconds);
  // A mob already tapped away stays defeated while it waits to be destroyed.
  if (CurrentWaveHealth >= 0 && !mobAwarded) FailMob();
  OnDurationEnd();
}

// Lets the mob leave unbeaten. It does nothing if the mob has already failed or been awarded, or
// if its data forbids dying at the end of its time.
void MobGameObject::FailMob() {
  if (!MobDataToUse || MobDataToUse->disableDeathAtEndOfDuration || mobFailed || mobAwarded) return;
  PlayIf(MobDataToUse->FailFadeOutEffect);
  // This has to come before mobFailed is set, because WaveFadeAway refuses to start for a failed
  // mob, and then Fail would not run and the mob would not be cleaned up.
  WaveFadeAway(&MobGameObject::Fail, false, Vec3(0), false);
  mobFailed = true;
  mobActive = false;
  OnMobFailed(*this);
}

// Runs when the leaving is over, so the failure is reported and the clean-up begun after the mob
// is out of sight. The parameters are there to fit FadeDone.
void MobGameObject::Fail(Vec3 /*lastHit*/, bool /*dummy*/) {
  if (!MobDataToUse) return;
  PlayIf(MobDataToUse->FailEffect);
  MobControllerNew::MobFailed(*MobDataToUse);
  CleanUp(false);
}

// Plays the way out and then calls `done`. A defeated wave rises and fades; otherwise the kind of
// movement decides.
void MobGameObject::WaveFadeAway(FadeDone done, bool defeatedTheWave, Vec3 lastHit, bool shouldSpawnEndEffect) {
  if (mobFailed) return;
  // No taps are taken during the way out; SummonWave turns the collider on again if another wave
  // follows.
  if (thisCollider) thisCollider->SetEnabled(false);
  // The second argument is false so that EndMob, when it is the one called, does not make the end
  // effect again: the fly-by and curve branch below has made it already.
  const auto callBack = Callback<>(this, [this, done, lastHit] { (this->*done)(lastHit, false); });
  Transform& transform = Object().GetTransform();
  if (defeatedTheWave) {
    PlayIf(MobDataToUse->DeathEffect);
    const Vec3 at = transform.Position();
    MoveTo(Vec3(at.x, at.y + positionToFadeYPosition, 0 + at.z), ENTER_SECONDS, callBack);
    FadeSprites(ENTER_SECONDS);
    return;
  }
  switch (MobDataToUse->MobAnimation) {
    case MobAnimationType::FromSides:
      MoveTo(startPosition, ENTER_SECONDS, callBack);
      break;
    case MobAnimationType::FlyBy:
    case MobAnimationType::AnimationCurve:
      if (shouldSpawnEndEffect) {
        SpawnEffect(lastHit);
        SetColorForRenderers(Color(1, 1, 1, 0));
        callBack();
      } else {
        FadeSprites(ENTER_SECONDS);
        Tweens::Call(*this, ENTER_SECONDS, callBack);
      }
      break;
    case MobAnimationType::DefinedAnimation:
      // Its clip has already played its leaving; go straight on, so that a failed mob is still cleaned up and no
      // longer holds back every later mob.
      callBack();
      break;
  }
}

void MobGameObject::NextWave(Vec3 /*lastHit*/, bool /*dummy*/) { SummonWave(); }

// Pays and ends a defeated mob. mobAwarded is set before anything else, so a further tap or clip
// event cannot pay twice, and the timer is stopped so that it cannot fail a beaten mob. The drop
// is paid before the trackers run.
void MobGameObject::EndMobAndAward(Vec3 locationOfHit, int additionalDrop) {
  if (mobAwarded || !MobDataToUse) return;
  mobAwarded = true;
  if (hasTimeout) StopRoutine(timeout);
  hasTimeout = false;
  if (MobDataToUse->ShouldAwardCurrency) PayAwardRows(locationOfHit, additionalDrop);
  switch (MobDataToUse->MobAnimation) {
    case MobAnimationType::FromSides:
    case MobAnimationType::DefinedAnimation:
      EndMob(locationOfHit, true);
      break;
    case MobAnimationType::FlyBy:
      // For a mob that has already failed, WaveFadeAway would return without calling EndMob, so it
      // is called directly.
      if (mobFailed) {
        EndMob(locationOfHit, true);
      } else {
        WaveFadeAway(&MobGameObject::EndMob, false, locationOfHit, true);
      }
      PlayIf(MobDataToUse->EndExplosionEffect);
      break;
    case MobAnimationType::AnimationCurve:
      PlayIf(MobDataToUse->EndExplosionEffect);
      EndMob(locationOfHit, true);
      break;
  }
  if (MobControllerNew::IsAlive()) MobControllerNew::Instance()->UpdateMobTrackers(*MobDataToUse);
}

// Pays the rows marked to drop every time and at most one of the others, drawn by weight. With
// weights 5, 3 and 2 the total is 10; a draw of 6 passes the first row, leaving 1, which is below
// 3, so the second row pays. When the weights add up to zero, none of the weighted rows is chosen.
void MobGameObject::PayAwardRows(Vec3 locationOfHit, int additionalDrop) {
  const std::vector<BlockIndexQuantityMap>& rows = MobDataToUse->GetBlockRewards();
  int total = 0;
  for (const auto& row : rows) {
    if (!row.ShouldAlwaysDrop) total += row.Weight;
  }
  int draw = total > 0 ? ResourceManager::rand().Next(0, total) : 0;
  bool chosen = false;
  for (const auto& row : rows) {
    bool award = row.ShouldAlwaysDrop;
    if (!row.ShouldAlwaysDrop && !chosen) {
      if (draw < row.Weight) {
        award = chosen = true;
      } else {
        draw -= row.Weight;
      }
    }
    // A drawn row without a block pays nothing, and no other row is drawn in its place.
    if (!award || !row.blockData.Get()) continue;
    const int count = row.NumberRange.GetRandomWithinRange();
    if (row.SkipSnowballDropAdder) additionalDrop = 0;
    // The answer includes what the drop stat added, so the icons and the words tell what was
    // really given, not what the row rolled.
    const int given =
        MobControllerNew::AwardBlocksFromMob(row.blockData.Get(), count + additionalDrop, row.SkipMobDropAdder);
    MobControllerNew::BlockDropAnimation(row.blockData.Get(), given, locationOfHit);
    MobControllerNew::TellPaid(*MobDataToUse, *row.blockData.Get(), given);
  }
}

void MobGameObject::EndMob(Vec3 locationOfHit, bool shouldSpawnEffect) {
  mobActive = false;
  // A boss mob of another colour than Veze's goes without its end effect.
  const bool wrongColour =
      MobDataToUse && MobDataToUse->IsABossMob && MobDataToUse != VezeMatchMakerHelper::CurrentRolledMob;
  if (shouldSpawnEffect && !wrongColour) SpawnEffect(locationOfHit);
  const MobManagerData* config = MobManagerData::Instance();
  if (config && config->discoveryMobData.Get() == MobDataToUse) {
    DiscoveryController::OnPlayerDiscovery();
  }
  // A failed mob has already left, and this fade starts from full opacity, so it would bring the
  // picture back for a moment.
  if (!mobFailed) FadeSprites(ENTER_SECONDS);
  // Forced, so that a defeated mob is removed even if it is marked as deleted.
  CleanUp(true);
  OnMobKilledSuccess(*this);
}

void MobGameObject::SpawnEffect(Vec3 locationOfHit) {
  if (!MobDataToUse || MobDataToUse->EndEffect.empty()) return;
  GameObject* effect = Resources::Instantiate(MobDataToUse->EndEffect);
  // In front of the wall, so that whatever it shows is not hidden behind the blocks.
  if (effect && MobDataToUse->SpawnEndEffectAtHit) effect->GetTransform().SetPosition(locationOfHit - Vec3(0, 0, 2.5f));
}

// Runs once per mob, however many endings reach it. The object stays for delayToDestroy seconds
// more, which leaves time for what still runs on it.
void MobGameObject::CleanUp(bool force) {
  if (!MobDataToUse || isCleanedUp || (!force && markedAsDelete)) return;
  isCleanedUp = true;
  MobDataToUse->CleanUpMob(*this);
  Tweens::Call(*this, delayToDestroy, {this, [this] { Destroy(Object()); }});
}

void MobGameObject::SetToDestroy() { OnMobDestroyed(); }

void MobGameObject::SetColorForRenderers(Color color) {
  for (const Ref<SpriteRenderer>& renderer : mobSpriteRenderers) {
    if (renderer) renderer->SetTint(color);
  }
}

void MobGameObject::MoveTo(Vec3 to, double seconds, Callback<> done) {
  Transform& transform = Object().GetTransform();
  Tweens::Value<Vec3>(
      *this, [&transform] { return transform.Position(); }, [&transform](Vec3 at) { transform.SetPosition(at); }, to,
      seconds)
      .OnComplete(std::move(done));
}

// Only the alpha is written and the tint is read anew at each step, so a hit colour set during the
// fade is kept.
void MobGameObject::FadeSprites(double seconds) {
  Tweens::Number(*this, 1, 0, seconds, [this](float alpha) {
    for (const Ref<SpriteRenderer>& renderer : mobSpriteRenderers) {
      if (!renderer) continue;
      Color tint = renderer->Tint();
      tint.a = alpha;
      renderer->SetTint(tint);
    }
  });
}

// A mob destroyed without CleanUp takes itself off its data's list here, so that no entry for a
// gone mob remains.
void MobGameObject::OnDestroy() {
  if (MobDataToUse && !isCleanedUp) {
    std::erase_if(MobDataToUse->GameObjectMobs, [this](const Ref<MobGameObject>& held) { return held.Get() == this; });
  }
}

// Groups of three.

void MobChildGameObject::Build(GameObject& root) { BuildAs<MobChildGameObject>(root); }

void MobChildGameObject::FailMob() {
  // Read before the base call, which may set mobFailed. It keeps a member that has already ended
  // from reporting to the leader again.
  const bool first = !mobFailed && !mobAwarded;
  MobGameObject::FailMob();
  // Even a member that outlasts its time tells the leader, so one escape ends the whole group.
  if (first && parentMobGameObject) parentMobGameObject->MobFailure(*this);
}

// The member's own reward is paid first; then the leader learns of it and, if this was the last
// member, pays for the group.
void MobChildGameObject::EndMobAndAward(Vec3 locationOfHit, int additionalDrop) {
  if (mobAwarded) return;
  MobGameObject::EndMobAndAward(locationOfHit, additionalDrop);
  if (parentMobGameObject) parentMobGameObject->MobChildKilledSuccess(*this, additionalDrop);
}

void MainMobGameObject::Build(GameObject& root) { root.AddComponent<MainMobGameObject>(); }

// The base Start is not called: the leader has no picture, wave or timer of its own and ends
// through its members. They are summoned by force, so a closed gate does not leave it without a
// group.
void MainMobGameObject::Start() {
  if (!MobDataToUse || MobDataToUse->mobChildrenData.empty()) return;
  mobActive = true;
  MobData* kind = Chance::Gameplay().Pick(MobDataToUse->mobChildrenData).Get();
  const auto children = MobControllerNew::SummonMob(kind, GROUP_SIZE, true);
  if (!children) return;
  for (MobGameObject* child : *children) {
    if (auto* member = dynamic_cast<MobChildGameObject*>(child)) member->parentMobGameObject = *this;
    spawnedChildren.emplace_back(*child);
  }
}

void MainMobGameObject::MobChildKilledSuccess(MobChildGameObject& child, int blockAdder) {
  // References to members that are already gone are dropped as well, so the group does not wait
  // for them. With three members the first two defeats return below, and the third empties the
  // list and brings the reward.
  std::erase_if(spawnedChildren, [&child](const Ref<MobGameObject>& held) { return !held || held.Get() == &child; });
  if (!spawnedChildren.empty()) return;
  // The group's reward flies from where its last member fell.
  EndMobAndAward(child.Object().GetTransform().Position(), blockAdder);
}

void MainMobGameObject::MobFailure(MobChildGameObject& child) {
  // The list is emptied before the others are failed, because their FailMob calls back into this
  // method. Those inner calls find no members and go straight to the clean-up, which runs once.
  std::vector<Ref<MobGameObject>> others = std::move(spawnedChildren);
  spawnedChildren.clear();
  for (const Ref<MobGameObject>& other : others) {
    if (other && other.Get() != &child) other->FailMob();
  }
  mobActive = false;
  mobFailed = true;
  CleanUp(false);
}

// Members still on the list go with their leader, so none stays on screen without one.
void MainMobGameObject::OnDestroy() {
  for (const Ref<MobGameObject>& child : spawnedChildren) {
    if (!child) continue;
    if (child->MobDataToUse) child->MobDataToUse->CleanUpMob(*child);
    Destroy(child->Object());
  }
  spawnedChildren.clear();
  MobGameObject::OnDestroy();
}

// The block carrier.

void MobStoneLing::Build(GameObject& root) {
  // The block hangs beside the sprite under "Picture", so it follows the lift but not the hit
  // squash. Its order of 21 puts it over the mob's 20, and as the second renderer in the list it
  // is tinted and faded with the mob.
  auto& mob = BuildAs<MobStoneLing>(root);
  GameObject& carried = GameObject::Create("Block", mob.picture.Get());
  carried.GetTransform().SetLocalPosition(Vec3(0.3f, 0.45f, -0.05f));
  auto& renderer = carried.AddComponent<SpriteRenderer>();
  renderer.SetSize(Vec2(MOB_SIZE * 0.45f));
  renderer.SetSortingOrder(21);
  auto& display = carried.AddComponent<BlockDisplay>();
  display.blockSpriteRenderer = renderer;
  mob.blockDisplay = display;
  mob.mobSpriteRenderers.emplace_back(renderer);
}

// Chooses the carried block as soon as the data is known, so that it can be seen while the mob is
// on its way. The block comes from the given biome's luck table, or the current biome's if none is
// given.
void MobStoneLing::SetMobData(MobData& mData) {
  MobGameObject::SetMobData(mData);
  Biome* biome = biomeDataToRollBlock && BiomeController::IsAlive()
                     ? BiomeController::Instance()->GetBiome(biomeDataToRollBlock)
                     : BiomeController::CurrentBiome();
  if (!biome) return;
  const auto& rows = biome->biomeBlockDrop.luckBlocksDropTable;
  int total = 0;
  for (const BlockPtr& row : rows) total += std::max(0, row->BlockCurrentWeight);
  if (total <= 0) return;
  // The draw walks down the weights until it falls below zero: with 5, 3 and 2, a draw of 6
  // becomes 1 and then -2, so the second row is carried. Negative weights count as zero, and a row
  // of zero cannot be chosen. If no row has weight, the mob carries nothing.
  int draw = Chance::Gameplay().Range(0, total);
  for (const BlockPtr& row : rows) {
    draw -= std::max(0, row->BlockCurrentWeight);
    if (draw >= 0) continue;
    blockToAward = row->blockData;
    break;
  }
  if (blockDisplay) blockDisplay->Setup(blockToAward);
}

void MobStoneLing::EndMobAndAward(Vec3 locationOfHit, int additionalDrop) {
  // A flag of its own is needed because the base call gives no sign of whether it paid or returned
  // early, and the carried block must be paid once.
  if (carriedAwarded) return;
  carriedAwarded = true;
  MobGameObject::EndMobAndAward(locationOfHit, additionalDrop);
  if (!blockToAward) return;
  // One block plus whatever the drop stat adds; additionalDrop goes to the mob's ordinary reward
  // and not to this block.
  const int given = MobControllerNew::AwardBlocksFromMob(blockToAward, 1, false);
  MobControllerNew::BlockDropAnimation(blockToAward, given, locationOfHit);
  if (MobDataToUse) MobControllerNew::TellPaid(*MobDataToUse, *blockToAward, given);
}
