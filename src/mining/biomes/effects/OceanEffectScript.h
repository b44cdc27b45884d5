#pragma once

#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class GameObject;

/// The water over the ocean: a blue veil in front of the wall, and the muffled sound that listens to `IsEnabled`. Only
/// one lives at a time; a second one hides itself and does nothing. Outside the ocean it stays only while a trident's
/// power runs, and goes shortly after.
class OceanEffectScript : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Ocean/Effect";

  /// Raised with true once the water is in, and with false when it goes.
  static inline Event<bool> OceanEffectStatus;
  /// The last status raised.
  static inline bool IsEnabled = false;
  static inline Ref<OceanEffectScript> instance;

  /// The water's picture; its opacity rises as the water comes in.
  Ref<Image> OceanBiomeEffect;
  std::string WaterFallSfx = "amb_water";
  std::string WaterFallSfxIntro = "amb_bubble";
  float TimeOfOceanFadingIn = 2;
  /// The veil's opacity once the water is in.
  float WaterOpacity = 0.22f;

  /// Keeps the status and tells the listeners.
  static void SignalOceanEffectChange(bool status);
  /// Keeps the water in the ocean, or while a trident's power runs; otherwise lets it go 0.3 s later.
  void CheckBiomeStatus();
  void CheckBiomeStatusEndFire(PowerState state);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine FadeIn();
  Routine Leave();
  void Finish();
  void SetOpacity(float opacity);

  bool hasInit = false;
  bool leaving = false;
};

/// Builds the water object: the behaviour and its veil, under the wall's menus.
void BuildOceanEffect(GameObject& root);
