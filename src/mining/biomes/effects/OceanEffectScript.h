#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class CameraComponent;
class GameObject;

/// The water over the ocean. Above the lowest graphics quality the world is seen through an ocean camera that sinks
/// it under water, while the main camera draws only the water layer on top: the light of the sky on the surface,
/// shafts of daylight and caustics. At the lowest quality a flat blue veil stands in. The muffled sound listens to
/// `IsEnabled`.
///
/// Only one lives at a time; a second one hides itself and does nothing. Outside the ocean it stays only while a
/// trident's power runs, and goes shortly after.
class OceanEffectScript : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Ocean/Effect";
  /// The layer of everything that floats on the water; the main camera draws it alone while the water is in.
  static constexpr int WATER_LAYER = 4;
  static constexpr uint32_t WATER_MASK = 1u << WATER_LAYER;

  /// Raised with true once the water is in, and with false when it goes.
  static inline Event<bool> OceanEffectStatus;
  /// The last status raised.
  static inline bool IsEnabled = false;
  static inline Ref<OceanEffectScript> instance;

  /// The water scene (light shafts and caustics), shown once the water is in.
  Ref<GameObject> OceanBiomeEffect;
  /// The camera that draws the world under water, all layers but the water's.
  Ref<CameraComponent> OceanCameras;
  Ref<GameObject> WaterLayer, CausticEffect, SkyReflection;
  /// The flat veil of the lowest quality, and its picture.
  Ref<GameObject> LowQualityWaterGameObject;
  Ref<Image> lowQualityWater;
  std::string WaterFallSfx = "amb_water";
  std::string WaterFallSfxIntro = "amb_bubble";
  float TimeOfOceanFadingIn = 2;
  /// The veil's opacity once the water is in.
  float waterOpacity = 0.22f;
  /// The sky's light slides up from below the wall to stand over its top as the water comes in.
  Vec3 InitialSkyReflectionPosition{0, -12, -1.6f};
  Vec3 EndSkyReflectionPosition{0, 2.8f, -1.6f};

  /// Keeps the status and tells the listeners.
  static void SignalOceanEffectChange(bool status);
  /// Keeps the water in the ocean, or while a trident's power runs; otherwise lets it go 0.3 s later.
  void CheckBiomeStatus();
  void CheckBiomeStatusEndFire(PowerState state);
  /// Shows the camera water above the lowest quality and the veil at it, with the main camera's layers to match.
  void EnableWaterReflectionEffect();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine FadeIn();
  Routine Leave();
  void Finish();
  void SetRise(float t);
  /// Hands the main camera back what it had before the water came.
  void RestoreMainCamera();

  bool hasInit = false;
  bool leaving = false;
  bool keptMainCamera = false;
  uint32_t originalCullingMask = ~0u;
  Camera::Clear originalClear = Camera::Clear::ColorAndDepth;
};

/// Builds the water object: the behaviour, the ocean camera and the water layer, and the veil under the menus.
void BuildOceanEffect(GameObject& root);
