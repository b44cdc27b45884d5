#pragma once

#include <array>
#include <string>
#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class ExpandingObject;
class ParticleEmitter;
class SpriteRenderer;
struct PointerPress;

/// The hot potato: a shaking potato over the wall for the running time, which taps grow through five sizes. When its
/// time is up, or right after it is baked at the last size, it goes off and breaks blocks by the size it reached. While
/// it is up, the screens take no taps, so that they reach the potato.
class ExpandingExplosionAbility : public Ability {
 public:
  static constexpr const char* TEMPLATE = "Abilities/HotPotato/PotatoEffect";
  static constexpr const char* CLICK_BLOCK = "PotatoAbility";

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// The potato went off: the harvest season's mash, and the screens take taps again.
  void CompleteAbility();
  /// The potato was taken away before it went off (a reload of the scene): the screens take taps again.
  void ReleaseClickBlock();

  /// The potato of the latest firing, or none.
  Ref<ExpandingObject> potato;
};

class ExpandingExplosionAbilityEntity : public AbilityKindEntity<ExpandingExplosionAbility> {};

/// The potato itself: it shakes, reddens and grows as it is tapped, is baked at the last size, and hands over to the
/// prepped potato that goes off. Its clips are an intro that pops it in, a main clip that spans the running time but
/// its last second, and an end clip that swells it before it goes off.
class ExpandingObject : public Component {
 public:
  static constexpr const char* PREPPED_TEMPLATE = "Abilities/HotPotato/PreppedPotato";
  static constexpr const char* STEAM_TEMPLATE = "Abilities/HotPotato/Steam";

  bool IsCurrentlyScaling = false;
  float TapPower = 1;
  float CurrentTapCount = 0;
  int CurrentTapLevel = 0;
  std::string TransitionChargeUp = "potato_charge", BloopLevelUp = "potato_bloop", PopSuccessBaked = "potato_pop",
              SizzleSteamBakedEffect = "potato_sizzle";
  std::vector<std::string> PotatoHitEffect{"potato_hit_1", "potato_hit_2", "potato_hit_3"};
  std::array<float, 6> PotatoLevelToTapsRequired{1, 7, 14, 28, 56, 112};
  float parentXPosition = 0;
  Ref<GameObject> parentGameObject, parentGameObjectBackground;
  Ref<SpriteRenderer> PotatoSpriteRenderer;
  std::string Bed = "ability/potato_bed", BakedPotato = "ability/baked_potato";
  Color DamageColor{1, 0.35f, 0.3f, 1};
  /// The object of the potato's picture, which shakes, and the root of the whole effect.
  Ref<GameObject> PotatoTransform, MainParentTransform;
  Vec3 DefaultScale{1};
  Color DefaultColor = Color::White;
  bool isAnimating = false, mouseClicked = false, ClickingEnabled = true;
  std::vector<TweenId> LweenTweenAnimations;
  std::array<float, 7> PotatoScaleLevels{0.25f, 0.35f, 0.5f, 1, 2, 4, 8};
  int currentScaleLevel = 0;
  /// The shake and the bake.
  std::array<TweenId, 2> TweenIds{-1, -1};
  bool requiresScaleUp = false, shouldBeABed = false;

  /// A press on the potato.
  void Tapped(const PointerPress& press);
  /// The intro ended: the main clip spans what is left of the running time but its last second.
  void AnimationEnteredEvent();
  void PlayEndAnimation();
  /// The end clip ended: it goes off, and the effect goes.
  void AnimationCompleteEvent();
  void SpawnExplosion();
  void ScaleTo(float percent);
  Routine FlashRed();
  Routine ChangeToBaked();
  void CancelCurrentAnimationTweens();

  /// The speed the main clip plays at, once the intro ended.
  float MainClipSpeed() const { return mainSpeed; }

  static void Build(GameObject& root);
  static void BuildPrepped(GameObject& root);
  static void BuildSteam(GameObject& root);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine Intro();
  Routine MainClip();
  Routine EndClip();
  void PlayClip(Routine clip);

  RoutineHandle clip;
  float mainSpeed = 1;
  bool ended = false, wentOff = false;
};

/// The potato as it goes off: a last swell, then the bang breaks its blocks.
class PotatoPrepped : public Component {
 public:
  static constexpr const char* EXPLOSION_TEMPLATE = "Abilities/HotPotato/PotatoExplosion";

  Ref<SpriteRenderer> PotatoRenderer;
  Ref<GameObject> PotatoTransform;
  int AmountOfBlocksToBreak = 0;

  /// The bang, at the end of the swell.
  void EndAnimation();

  static void BuildExplosion(GameObject& root);

 protected:
  void Start() override;

 private:
  Routine Swell();
};
