#pragma once

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "mining/wall/Block.h"
#include "pickaxes/power/PickaxePowerController.h"

class Animator;
class AudioSource;
class GameObject;
class Label;
class ParticleEmitter;
class SpriteRenderer;
class TransformShakeHelper;

/// Pickaxes whose power hands the player something: luck, a season's block, a gift, glass or a pile of picks.

/// Its power brings a rainbow and ten minutes of luck; while the lucky season runs every block it breaks pays a
/// clover instead.
class PotOfGoldPickaxeScript : public Component {
 public:
  std::string rainbowSoundEffect = "potofgold_rainbow";
  /// The rainbow shown while the power runs, a child of the power object.
  Ref<GameObject> rainbowObjectToSpawnInToRotate;
  Ref<GameObject> rainbowCurrentInstance;
  BlockPtr CloverBlock;

  void OnPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PushClover();
  bool powerRunning = false, pushing = false;
};

/// Its power turns the day to night: the scene light dims, a moon rises and fog rolls in; while the spooky season runs
/// every block it breaks pays a spooky candy.
class PumpkinPickaxeScript : public Component {
 public:
  /// The two glows standing for the moon's light and the pickaxe's; their alpha is the light's share of its maximum.
  Ref<SpriteRenderer> moonLight, pickaxeLight;
  Ref<GameObject> moonObject, fogObject;
  /// The moon itself, unseen until the night comes and gone with it.
  Ref<SpriteRenderer> moonPicture;
  /// The fog bank, as unseen by day as the moon: at rest it lies low enough to show at the foot of a tall screen.
  Ref<SpriteRenderer> fogPicture;
  /// How solid the fog stands at the height of the night: its bands are a haze the wall shows through, not slabs
  /// over it.
  float fogAlpha = 0.25f;
  float fogStartPosition = -3.4f, fogEndPosition = -0.31f;
  float moonStartPosition = 0, moonEndPosition = 3.34f;
  float moonLightMaxIntensity = 1.5f, moonLightMinIntensity = 0;
  float pickaxeLightMaxIntensity = 2, pickaxeLightMinIntensity = 0;
  Vec3 moonPosition{0, 0, -0.6f};
  BlockPtr SpookCandyBlock;

  void OnPowerState(PowerState state);
  void ResetLook();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PushCandy();
  Routine FadeLight(Ref<SpriteRenderer> light, float maximum, float from, float to, float rate);
  Routine FadePicture(Ref<SpriteRenderer> picture, float from, float to, float rate);
  Routine MoveY(Ref<GameObject> object, float from, float to, float rate);
  void StopMoves();
  std::vector<RoutineHandle> moves;
  bool powerRunning = false, pushing = false, subscribed = false;
};

/// A present for the player: one of two status effects, a gift or a lump of coal, at even odds.
class PapaDovuzPickaxeScript : public Component {
 public:
  void ApplyPapaDovuzStatusEffect();
};

/// Its power shakes the view, shatters the pickaxe's glass and pays the blocks of ten glass breaks.
class glassPickaxe : public Component {
 public:
  /// The pane over the pickaxe, whole and shattered.
  Ref<SpriteRenderer> defaultGlassMaterial;
  std::string glassBreakTexture = "powers_world/glass_cracked", defaultGlassTexture = "powers_world/glass_pane";
  std::string rumbleAudio = "glass_rumble";
  Ref<ParticleEmitter> GlassParticleSystem;

  void OnPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Shatter();
  Routine Mend();
  RoutineHandle mend;
  bool powerRunning = false;
};

/// Its power drops Papa Dovuz down the tree; taps on the tree keep him falling. When he lands the player earns five
/// minutes of picks and, for the rest of the power, every hit breaks its block.
class XmasTreePickaxeScript : public Component {
 public:
  static constexpr float FallStep = 0.01f;
  /// How far the tree trembles each way while Papa Dovuz comes down.
  static constexpr float TREE_SHAKE = 0.007f;

  Ref<GameObject> lights, XmasLightsAntlers, rewardText, XmasTreeMainObject;
  Ref<ParticleEmitter> SnowFallParticleSystem;
  Ref<Animator> XmasAnimationComponent;
  std::string XmasJingle = "xmas_jingle", XmasTreeHit = "xmas_hit", XmasDovuzTone = "xmas_tone",
              AngelicSuccess = "xmas_success";
  std::vector<Color> XmasHitColorsToUse;
  Ref<Label> textToUse;
  Ref<SpriteRenderer> PapaDovuzRenderer;
  std::string TimerString = "XmasTreeTimer";

  void OnPowerState(PowerState state);
  void SetLights();
  void AnimationIntroCompleteCallback();
  void OnHit(SpriteRenderer& renderer);
  void OnCompleteOfDovuzAnimation();
  void AnimationOutroCompleteCallback();
  void UpdatePapaDovuzSprite(SpritePtr sprite);
  float FallSpeed() const;
  /// The reward's label as the roll shows it: the first digit position rolled, given the reward's digit count.
  static int FirstRolledDigit(int digits) { return digits < 7 ? 1 : digits - 6; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SlowDown();
  void SetFallSpeed(float speed);
  void ReturnAudio();
  Routine Reward();
  Routine Flash(Ref<SpriteRenderer> renderer, Color color);
  AudioSource* tone = nullptr;
  /// Trembles the tree while Papa Dovuz comes down; found on the tree, or added to it.
  Ref<TransformShakeHelper> treeShake;
  Vec3 shakeFrom{0};
  bool powerRunning = false, timerRunning = false, damageGiven = false;
};
