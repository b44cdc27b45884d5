/*
 * Runs a potato that hangs before the wall, grows as the player taps it, and breaks more blocks
 * the further it was tapped. The ability closes the screens to clicks and makes the potato, whose
 * clips run from intro to main to end. Tapping to the last level bakes it and brings the end
 * forward. The potato then hands its look and block count to a PotatoPrepped object, which swells,
 * bangs, breaks the blocks and completes the ability. The click block must be released once on
 * every path, by CompleteAbility or by the potato's OnDestroy.
 */
#include "abilities/kinds/HotPotato.h"

#include <algorithm>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockManagerData.h"
#include "mining/WallFraming.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/particles/Emitters.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "ui/UIScreenManager.h"

namespace {

/// Where the potato hangs: over the wall, in front of the pickaxe that the player taps past. Sideways the camera comes
/// closer, and the potato hangs lower, so that the quest tracker over the top of the wall does not hide it; upright it
/// hangs as much lower as the camera stands, in the middle of the open wall.
constexpr Vec3 HANGS_AT(0, 0.3f, -2.6f), HANGS_AT_SIDEWAYS(0, -1.0f, -2.6f);
constexpr float POTATO_SIZE = 1.6f;
/// How far the potato's picture strays as it shakes, and as it bakes, each step.
constexpr float SHAKE = 0.007f, BAKE_WALK = 0.001f;
constexpr double INTRO_SECONDS = 0.5, END_SECONDS = 0.5, GROW_SECONDS = 0.5;
/// Seconds the prepped potato swells before it goes off, and how long it and its bang stay after.
constexpr double SWELL_SECONDS = 0.4, BANG_STAYS = 2, PREPPED_STAYS = 3, STEAM_STAYS = 2;
/// The harvest season's mash from one potato, fewest and most.
constexpr int MASH_FEWEST = 5, MASH_MOST = 9;

// The potato objects keep no pointer to the ability and look it up at each use, so callers must
// handle null.
ExpandingExplosionAbility* PotatoAbility() {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  if (!config || !AbilityController::IsAlive()) return nullptr;
  return dynamic_cast<ExpandingExplosionAbility*>(
      AbilityController::Instance()->GetAbilityForEntity(config->potatoAbility.Get()));
}

// Without the ability the time left is 0, which AnimationEnteredEvent takes as a reason to go off
// at once.
float PotatoTimeLeft() {
  const ExpandingExplosionAbility* potato = PotatoAbility();
  return potato ? potato->Duration : 0;
}

/// Takes `object` away after `seconds`, unless it went before.
void DestroyLater(GameObject& object, double seconds) {
  // The raw pointer is held only by a tween and a callback that are both tied to the object
  // itself.
  GameObject* gone = &object;
  Tweens::Call(object, seconds, Callback<>(object, [gone] { Destroy(*gone); }));
}

// Draws from the cosmetic generator, which here serves shakes and hit sounds; the harvest reward
// is drawn through Chance::Range instead.
Vec2 InUnitCircle() { return Chance::Cosmetic().InsideUnitCircle(); }

// The member pointer names which achievement field to read, so one null-checked path serves the
// bed and the baked potato alike.
void UnlockNamed(AchievementManagerData::Achievement AchievementManagerData::* which) {
  const AchievementManagerData* named = AchievementManagerData::Instance();
  if (const AchievementEntity* achievement = named ? (named->*which).Get() : nullptr) achievement->Unlock();
}

bool InNetherOrEnd() {
  const Biome* biome = BiomeController::CurrentBiome();
  const BiomeData* data = biome ? biome->biomeLocation : nullptr;
  return data && (data->IsOfType(Biomes::Nether) || data->IsOfType(Biomes::TheEnd));
}

}  // namespace

// The ability.

bool ExpandingExplosionAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  // Registered only after the base activation has agreed, so a refused use leaves the screens open
  // to clicks.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->RegisterClickBlockSource(CLICK_BLOCK);
  GameObject* made = Resources::Instantiate(TEMPLATE);
  // The component sits on a child of the template, not on its root, so the search has to go into
  // the children.
  if (ExpandingObject* spud = made ? made->GetComponentInChildren<ExpandingObject>() : nullptr) {
    potato = *spud;
    // A level without a tap power reads as 0, which would make taps count for nothing; it becomes
    // 1.
    const float power = GetAbilityStatTypeValue(AbilityStatType::PotatoTapPower);
    spud->TapPower = power == 0 ? 1 : power;
  }
  return true;
}

// Called when the potato has gone off. The harvest mash is an extra that needs the season and the
// block data, while the release at the end happens whether or not mash was paid.
void ExpandingExplosionAbility::CompleteAbility() {
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* mash = blocks ? blocks->MashedPotatoes.Get() : nullptr;
  if (events && mash && events->ACTIVE_SEASON && events->ACTIVE_SEASON == SeasonEntity::HarvestSeasonEntity()) {
    // The upper bound is exclusive, hence the + 1: the range 5 to 10 gives 5 to 9.
    const int count = Chance::Range(MASH_FEWEST, MASH_MOST + 1);
    GameData::AddBlockToInventory(*mash, count, false, 1, false);
    MobControllerNew::BlockDropAnimation(mash, count, Vec3(0));
  }
  ReleaseClickBlock();
}

void ExpandingExplosionAbility::ReleaseClickBlock() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource(CLICK_BLOCK);
}

// The potato.

void ExpandingObject::Build(GameObject& root) {
  root.GetTransform().SetPosition(HANGS_AT);
  // The nesting is root, Parent, Potato, Picture, and different motions work on different levels.
  // LateUpdate places the root, the intro scales Parent, taps and the end clip scale Potato, and
  // the shaking moves Picture. Putting two of these on one transform would make them overwrite
  // each other.
  GameObject& parent = GameObject::Create("Parent", &root);
  GameObject& background = GameObject::Create("Background", &root);
  auto& glow = Emitters::AddQuiet(background, "Heat", Vec3(0, 0, 0.1f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(glow, {.rate = 14,
                            .lifetime = {0.6f, 1.2f},
                            .speed = {0.2f, 0.6f},
                            .size = {0.2f, 0.5f},
                            .radius = 0.7f,
                            .spread = 180,
                            .colorMin = Color::Hex(0xff9a3d),
                            .colorMax = Color::Hex(0xffd98a),
                            .gravity = -0.2f});
  glow.SetPlayOnStart(true);
  GameObject& body = GameObject::Create("Potato", &parent);
  GameObject& picture = GameObject::Create("Picture", &body);
  auto& sprite = picture.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get("ability/potato"));
  sprite.SetSize(Vec2(POTATO_SIZE));
  sprite.SetSortingOrder(32);
  auto& collider = body.AddComponent<Collider>();
  collider.size = Vec3(POTATO_SIZE, POTATO_SIZE, 0.3f);
  auto& potato = body.AddComponent<ExpandingObject>();
  potato.parentGameObject = parent;
  potato.parentGameObjectBackground = background;
  potato.PotatoSpriteRenderer = sprite;
  potato.PotatoTransform = picture;
  // The potato keeps the root so that it can move the whole set and, at the end, destroy all of it
  // and not just its own child object.
  potato.MainParentTransform = root;
  potato.DefaultScale = Vec3(1);
  collider.OnPointerDown += {potato, &ExpandingObject::Tapped};
}

void ExpandingObject::Start() {
  for (const Ref<GameObject>& moved : {parentGameObject, parentGameObjectBackground}) {
    if (!moved) continue;
    const Vec3 at = moved->GetTransform().LocalPosition();
    moved->GetTransform().SetLocalPosition(Vec3(parentXPosition, at.y, at.z));
  }
  // The flag is kept as well as the picture, because ChangeToBaked would otherwise replace the bed
  // with a baked potato.
  if (InNetherOrEnd()) {
    shouldBeABed = true;
    if (PotatoSpriteRenderer) PotatoSpriteRenderer->SetSprite(Art::Get(Bed));
    UnlockNamed(&AchievementManagerData::explodeABedAchievement);
  }
  if (PotatoTransform) {
    const Vec3 rest = PotatoTransform->GetTransform().LocalPosition();
    const Ref<GameObject> shaken = PotatoTransform;
    // Each step offsets the picture from the same resting place, so the shake stays within 0.007
    // on either axis and does not drift. The floor of 0.1 seconds keeps the tween from having no
    // length when no time is left.
    TweenIds[0] = Tweens::Number(Object(), 0, 1, std::max(PotatoTimeLeft(), 0.1f), [shaken, rest](float) {
      if (!shaken) return;
      const Vec2 u = InUnitCircle(), v = InUnitCircle();
      shaken->GetTransform().SetLocalPosition(rest + Vec3(u.x * SHAKE, v.y * SHAKE, 0));
    });
  }
  // This sound is stopped by name in AnimationCompleteEvent.
  Sounds::Play(TransitionChargeUp);
  PlayClip(Intro());
}

void ExpandingObject::LateUpdate() {
  // The player may turn the phone while it hangs there.
  if (MainParentTransform)
    MainParentTransform->GetTransform().SetPosition(
        Input::IsLandscape() ? HANGS_AT_SIDEWAYS : HANGS_AT - Vec3(0, WallFraming::UprightDrop(), 0));
}

// Once SpawnExplosion has set wentOff, releasing the clicks is the job of CompleteAbility; doing
// it here too would open the screens before the bang.
void ExpandingObject::OnDestroy() {
  // Taken away before it went off (the scene went): the screens must not stay closed to taps.
  if (!wentOff) {
    if (ExpandingExplosionAbility* ability = PotatoAbility()) ability->ReleaseClickBlock();
  }
}

// One clip runs at a time, and a new one stops the last. The intro and the main clip reach this
// from inside themselves, so that call has to stay their final step.
void ExpandingObject::PlayClip(Routine next) {
  if (clip) StopRoutine(clip);
  clip = StartRoutine(std::move(next));
}

Routine ExpandingObject::Intro() {
  GameObject* parent = parentGameObject.Get();
  if (parent) {
    parent->GetTransform().SetLocalScale(Vec3(0.01f));
    Tweens::Value<Vec3>(
        *parent, [parent] { return parent->GetTransform().LocalScale(); },
        [parent](Vec3 scale) { parent->GetTransform().SetLocalScale(scale); }, Vec3(1), INTRO_SECONDS)
        .Ease(Ease::OutElastic);
  }
  // The wait does not depend on the parent, so the clips go on even when there is nothing to
  // scale.
  co_await Wait::Seconds(INTRO_SECONDS);
  AnimationEnteredEvent();
}

void ExpandingObject::AnimationEnteredEvent() {
  const float left = PotatoTimeLeft();
  // Ended during the intro (or about to): a main clip would have no length, so the potato goes off now.
  if (left <= 1) {
    PlayEndAnimation();
    return;
  }
  // The last second is kept for the ending. With 10 seconds left the speed is 1/9, so the main
  // clip lasts 9; the end clip adds 0.5 and the prepped swell 0.4, which puts the bang at 9.9.
  mainSpeed = 1 / (left - 1);
  PlayClip(MainClip());
}

Routine ExpandingObject::MainClip() {
  // One second of clip at its speed, then on into the end clip.
  co_await Wait::Seconds(1.0 / mainSpeed);
  PlayEndAnimation();
}

// Taps are dropped while the potato is growing, so they count at most once per growth step in that
// time. The mouseClicked flag is set and cleared within the call and only bars a tap from inside
// another.
void ExpandingObject::Tapped(const PointerPress&) {
  if (!ClickingEnabled || mouseClicked || IsCurrentlyScaling) return;
  mouseClicked = true;
  StartRoutine(FlashRed());
  if (!PotatoHitEffect.empty()) Sounds::Play(Chance::Cosmetic().Pick(PotatoHitEffect));
  CurrentTapCount += TapPower;
  // The loop does not stop at the first match, so one strong tap can pass several levels. With
  // needs of 0, 10 and 20, going from 9 to 21 sets level 1 and then 2, and the potato grows once.
  // The test is strict: a count of exactly 10 has not reached level 1.
  for (int level = 0; level < static_cast<int>(PotatoLevelToTapsRequired.size()); ++level) {
    if (CurrentTapCount > PotatoLevelToTapsRequired[level] && CurrentTapLevel < level) {
      requiresScaleUp = true;
      CurrentTapLevel = level;
    }
  }
  if (requiresScaleUp) {
    // The clamp keeps the index inside the scale table if that has fewer entries than the tap
    // table.
    currentScaleLevel = std::clamp(CurrentTapLevel, 0, static_cast<int>(PotatoScaleLevels.size()) - 1);
    ScaleTo(PotatoScaleLevels[currentScaleLevel]);
    requiresScaleUp = false;
  }
  // Closing the potato to taps at the last level means the baking is started once.
  if (CurrentTapLevel >= static_cast<int>(PotatoLevelToTapsRequired.size()) - 1) {
    ClickingEnabled = false;
    StartRoutine(ChangeToBaked());
  }
  mouseClicked = false;
}

// The damage color lasts until the end of the frame. The resting color then loses 0.002 of green
// and blue, so 50 taps take away 0.1 of each.
Routine ExpandingObject::FlashRed() {
  if (PotatoSpriteRenderer) PotatoSpriteRenderer->SetTint(DamageColor);
  co_await Wait::EndOfFrame();
  // It reddens a little with every tap, and keeps it.
  DefaultColor.g -= 0.002f;
  DefaultColor.b -= 0.002f;
  if (PotatoSpriteRenderer) PotatoSpriteRenderer->SetTint(DefaultColor);
}

void ExpandingObject::ScaleTo(float percent) {
  if (IsCurrentlyScaling) return;
  Sounds::Play(BloopLevelUp);
  IsCurrentlyScaling = true;
  Transform& transform = GetTransform();
  // The size is worked out from DefaultScale, not from the present scale, so levels do not
  // compound: a percent of 0.25 gives 1.25 whatever came before. Depth is left alone.
  const Vec3 to(DefaultScale.x * (1 + percent), DefaultScale.y * (1 + percent), DefaultScale.z);
  const TweenId grow = Tweens::Value<Vec3>(
                           Object(), [&transform] { return transform.LocalScale(); },
                           [&transform](Vec3 scale) { transform.SetLocalScale(scale); }, to, GROW_SECONDS)
                           .Ease(Ease::OutElastic)
                           .RealTime()
                           .OnComplete({this, [this] { IsCurrentlyScaling = false; }});
  LweenTweenAnimations.push_back(grow);
}

void ExpandingObject::CancelCurrentAnimationTweens() {
  const float s = PotatoScaleLevels[currentScaleLevel];
  for (const TweenId id : LweenTweenAnimations) {
    Tweens::Cancel(id);
    if (PotatoTransform) {
      PotatoTransform->GetTransform().SetLocalScale(
          Vec3(DefaultScale.x * (1 + s), DefaultScale.y * (1 + s), DefaultScale.z));
    }
  }
}

// Takes two seconds in all: one before the baked picture and the steam, one more before the end
// clip.
Routine ExpandingObject::ChangeToBaked() {
  if (PotatoTransform) {
    const Ref<GameObject> walked = PotatoTransform;
    // Here the steps add up, so the picture wanders instead of trembling about one point. The
    // position is shared because it must last from step to step, and a value captured by the
    // lambda could not be changed in it.
    auto at = std::make_shared<Vec3>(PotatoTransform->GetTransform().LocalPosition());
    TweenIds[1] = Tweens::Number(Object(), 0, 1, 1.2, [walked, at](float) {
      if (!walked) return;
      const Vec2 u = InUnitCircle(), v = InUnitCircle();
      *at += Vec3(u.x * BAKE_WALK, v.y * BAKE_WALK, 0);
      walked->GetTransform().SetLocalPosition(*at);
    });
  }
  co_await Wait::Seconds(1);
  Sounds::Play(PopSuccessBaked);
  Sounds::Play(SizzleSteamBakedEffect);
  UnlockNamed(&AchievementManagerData::bakedPotatoAchievement);
  // With no picture to change, baking stops here and the main clip brings the end in its own time.
  if (!PotatoSpriteRenderer) co_return;
  if (!shouldBeABed) PotatoSpriteRenderer->SetSprite(Art::Get(BakedPotato));
  if (GameObject* steam = Resources::Instantiate(STEAM_TEMPLATE)) {
    steam->GetTransform().SetPosition(PotatoSpriteRenderer->GetTransform().Position());
    DestroyLater(*steam, STEAM_STAYS);
  }
  co_await Wait::Seconds(1);
  // Baked early, the running time is cut to the next tick of the bar's timer.
  if (ExpandingExplosionAbility* ability = PotatoAbility(); ability && ability->Duration > 2) ability->Duration = 1;
  // The main clip may have run out while the potato baked; PlayEndAnimation then does nothing.
  PlayEndAnimation();
}

// The end can be reached by time running out or by baking, and the first to arrive wins. Without
// the guard a second call would restart the end clip.
void ExpandingObject::PlayEndAnimation() {
  if (ended) return;
  ended = true;
  mainSpeed = 1;
  PlayClip(EndClip());
}

Routine ExpandingObject::EndClip() {
  Transform& transform = GetTransform();
  // Swells by 15 percent from whatever size the taps reached, so a larger potato also ends larger.
  const Vec3 swollen = transform.LocalScale() * 1.15f;
  Tweens::Value<Vec3>(
      Object(), [&transform] { return transform.LocalScale(); },
      [&transform](Vec3 scale) { transform.SetLocalScale(scale); }, swollen, END_SECONDS)
      .Ease(Ease::InQuad);
  co_await Wait::Seconds(END_SECONDS);
  AnimationCompleteEvent();
}

void ExpandingObject::AnimationCompleteEvent() {
  // The explosion must be spawned first, since it reads this object's position, scale, picture and
  // tint, and the last line destroys the root with everything under it.
  SpawnExplosion();
  for (const TweenId id : TweenIds) {
    // The second tween is set only when baking begins, so ids below zero are passed over.
    if (id >= 0) Tweens::Cancel(id);
  }
  Sounds::Stop(TransitionChargeUp);
  if (MainParentTransform) Destroy(*MainParentTransform);
}

void ExpandingObject::SpawnExplosion() {
  // Set before anything can fail, because from here on the ability is completed either by the
  // prepped potato or by the fallback below.
  wentOff = true;
  if (PotatoSpriteRenderer) PotatoSpriteRenderer->SetEnabled(false);
  GameObject* made = Resources::Instantiate(PREPPED_TEMPLATE);
  auto* prepped = made ? made->GetComponent<PotatoPrepped>() : nullptr;
  if (!prepped) {
    // Nothing to go off: the ability still ends as if it had.
    if (ExpandingExplosionAbility* ability = PotatoAbility()) ability->CompleteAbility();
    return;
  }
  made->GetTransform().SetPosition(GetTransform().Position());
  if (prepped->PotatoRenderer && PotatoSpriteRenderer) {
    // The picture and tint are copied as they stand, so a bed, a baked potato or a reddened one
    // goes off looking as it did.
    prepped->PotatoRenderer->SetSprite(PotatoSpriteRenderer->GetSprite());
    prepped->PotatoRenderer->SetTint(PotatoSpriteRenderer->Tint());
  }
  if (prepped->PotatoTransform) prepped->PotatoTransform->GetTransform().SetLocalScale(GetTransform().LocalScale());
  // The count comes from the level's requirement, not from the taps made: a requirement of 100
  // gives 33, the fraction being dropped.
  prepped->AmountOfBlocksToBreak = static_cast<int>(PotatoLevelToTapsRequired[CurrentTapLevel] / 3);
}

void ExpandingObject::BuildSteam(GameObject& root) {
  auto& steam = Emitters::AddQuiet(root, "Steam", Vec3(0), Emitters::SoftDot("Particles/Alpha"));
  Emitters::SetSpray(steam, {.burst = 30,
                             .duration = 1,
                             .lifetime = {0.8f, 1.6f},
                             .speed = {0.4f, 1.2f},
                             .size = {0.3f, 0.7f},
                             .radius = 0.5f,
                             .spread = 40,
                             .colorMin = Color(1, 1, 1, 0.5f),
                             .colorMax = Color::White,
                             .gravity = -0.3f});
  steam.SetPlayOnStart(true);
}

// The potato as it goes off.

void ExpandingObject::BuildPrepped(GameObject& root) {
  auto& prepped = root.AddComponent<PotatoPrepped>();
  GameObject& picture = GameObject::Create("Picture", &root);
  auto& sprite = picture.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get("ability/potato"));
  sprite.SetSize(Vec2(POTATO_SIZE));
  sprite.SetSortingOrder(32);
  prepped.PotatoRenderer = sprite;
  prepped.PotatoTransform = picture;
}

void PotatoPrepped::Start() { StartRoutine(Swell()); }

// The scale read here is the one SpawnExplosion handed over, and the swell adds 30 percent to it.
// A potato grown to 1.25 was brought to 1.4375 by the end clip and reaches about 1.87 here.
Routine PotatoPrepped::Swell() {
  if (PotatoTransform) {
    Transform& transform = PotatoTransform->GetTransform();
    Tweens::Value<Vec3>(
        *PotatoTransform, [&transform] { return transform.LocalScale(); },
        [&transform](Vec3 scale) { transform.SetLocalScale(scale); }, transform.LocalScale() * 1.3f, SWELL_SECONDS)
        .Ease(Ease::InQuad);
  }
  co_await Wait::Seconds(SWELL_SECONDS);
  EndAnimation();
}

// Does the actual damage. The bang is an object of its own with its own lifetime, while this one
// only hides its picture and stays until the delayed Destroy.
void PotatoPrepped::EndAnimation() {
  if (CameraShaker* shaker = CameraShaker::Default()) {
    shaker->ShakeOnce({.magnitude = 3,
                       .roughness = 16.29f,
                       .fadeIn = 0.5f,
                       .fadeOut = 0.5f,
                       .positionInfluence = Vec3(0.37f, 0.15f, 0),
                       .rotationInfluence = Vec3(0)});
  }
  Sounds::Play("potato_bang");
  BlockLevelManager::BreakBlocks(AmountOfBlocksToBreak, 0, true, "potato", true);
  if (GameObject* bang = Resources::Instantiate(EXPLOSION_TEMPLATE)) {
    bang->GetTransform().SetPosition(GetTransform().Position());
    DestroyLater(*bang, BANG_STAYS);
  }
  if (PotatoRenderer) PotatoRenderer->SetEnabled(false);
  // Completion follows the block breaking, so clicks stay closed until the blocks have been dealt
  // with.
  if (ExpandingExplosionAbility* ability = PotatoAbility()) ability->CompleteAbility();
  Invoke({this, [this] { Destroy(Object()); }}, PREPPED_STAYS);
}

void PotatoPrepped::BuildExplosion(GameObject& root) {
  auto& bang = Emitters::AddQuiet(root, "Bang", Vec3(0), Emitters::SoftDot("Particles/Additive"));
  // The burst's 0.5 seconds and the longest particle life of 0.8 come to 1.3, within the 2 seconds
  // the bang object stays. Longer values here need a longer BANG_STAYS, or the particles would be
  // cut off.
  Emitters::SetSpray(bang, {.burst = 60,
                            .duration = 0.5f,
                            .lifetime = {0.3f, 0.8f},
                            .speed = {2, 7},
                            .size = {0.25f, 0.6f},
                            .radius = 0.3f,
                            .spread = 180,
                            .colorMin = Color::Hex(0xfff1b0),
                            .colorMax = Color::Hex(0xff7a2e)});
  bang.SetPlayOnStart(true);
}
