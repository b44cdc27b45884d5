#pragma once

#include <map>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class BiomeData;
class CanvasGroup;
class AnimationHelper;
class RawImage;
class RectTransform;
class ScreenFilter;

/// Raises an authored event for the current biome whenever the biome changes, and once as it starts.
class BiomeSwitchHelper : public Component {
 public:
  struct BiomeEvent {
    const BiomeData* biomeDataLocation = nullptr;
    Event<> OnBiomeSwitched;
  };
  std::vector<BiomeEvent> BiomeEvents;
  /// For biomes without an event of their own.
  Event<> DefaultBiomeEvent;

  /// Nothing in the game calls it yet.
  void SetDefaultBiomeEvent() { DefaultBiomeEvent(); }
  void CheckBiome();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::map<const BiomeData*, Event<>*> BiomeEventDict;
};

/// Dims a piece of a screen to half until a biome is unlocked; with the flag, any prestige or ascension lifts it.
class BiomeUnlockGateHelper : public Component {
 public:
  ContentRef<BiomeData> biomeDataToUnlockAt;
  Ref<CanvasGroup> CanvasGroupToEnable;
  bool ShouldAlwaysBeenUnlockedAfterPrestige = false;

  void CheckBiomeUnlockStatus();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine Init();
  bool hasInit = false;
};

/// Scrolls the picture of a biome's map button: the window onto its repeating picture moves by `OffsetRate` (picture
/// widths a second, in game time) and is as many pictures wide as the measuring rectangle's width times
/// `widthAspectRatio`; its height is left as set.
class BiomeButtonRawImageOffsetHelper : public Component {
 public:
  Ref<RawImage> rawImage;
  Vec2 OffsetRate{0};
  float widthAspectRatio = 0.1f;
  Ref<RectTransform> rectTransformToUseForAspectRatio;

 protected:
  void Update() override;
};

/// A black hole over the main camera for a power: a suction and a black-hole distortion, driven by two values that
/// the power's animation moves, both taken off again when it goes. Left alone it shows the filters' own pull and size,
/// and it sits on the middle of the wall wherever the wall stands on the screen (to the right, turned sideways).
class BlackholeEffect : public Component {
 public:
  /// The template of an object that carries nothing but the effect.
  static constexpr const char* TEMPLATE = "Effects/BlackHole";

  /// Plays the intro, stretched over the whole power.
  Ref<AnimationHelper> animationHelper;
  float blackholeEffectValue = 0.7f;
  float blackHoleSizeValue = 0.12f;

  /// Registers `TEMPLATE`.
  static void RegisterTemplate();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Ref<ScreenFilter> aspirationCameraEffect, blackHoleCameraEffect;
  Ref<GameObject> camera;
};
