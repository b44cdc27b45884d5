#pragma once

#include "engine/gfx/LightComponent.h"
#include "engine/scene/Component.h"

/// The scene's main light: the light on the object named `LightComponent::mainName`; none when there is none.
LightComponent* MainLight();

/// The one owner of the scene light's dimming. Features dim the light to a share of its starting brightness and
/// bring it back through here, so that two effects never fight over it: every fade or reset first ends the last.
class MasterLightScript : public Component {
 public:
  /// The latest made; never cleared, so callers check that it is alive.
  static inline Ref<MasterLightScript> Instance;

  /// The light whose starting brightness is the 100 % of every fade, and which a reset restores.
  Ref<LightComponent> NonShadowLightObject;
  float defaultNonShadowIntensity = 1;

  /// Ends any fade or pending reset and puts the light back to its starting brightness.
  void ResetLightIntensity();
  /// Fades the main light over about a second between two shares of the starting brightness (1 is the start, up
  /// to 4); with `shouldReset` the starting brightness comes back exactly a second later.
  void FadeLightIntensity(float startPercent, float endPercent, bool shouldReset);

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine fadeLightIntensity(float start, float end);
  Routine resetLight();
};

/// The master light's fades as operations without arguments, for controls and animation events; and, when
/// `ShouldUpdateLighting` is set, an animated brightness copied into the main light every frame.
class LightHelper : public Component {
 public:
  /// An absolute brightness, meant to be driven by a clip.
  float PercentLightIntensity = 1;
  bool ShouldUpdateLighting = false;
  float OnPercent = 1;
  float OffPercent = 0.3f;

  void FadeInLightIntensity() { Fade(0.3f, 1); }
  void FadeOutLightIntensity() { Fade(1, 0.3f); }
  void FadeInLightIntensityToValue() { Fade(OffPercent, OnPercent); }
  void FadeOutLightIntensityToValue() { Fade(OnPercent, OffPercent); }
  /// Resets the master light; the argument is not read.
  void SetLightIntensity(float intensity);

 protected:
  void Update() override;

 private:
  static void Fade(float from, float to);
};
