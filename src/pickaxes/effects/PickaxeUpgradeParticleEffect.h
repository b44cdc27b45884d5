#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class HologramControlScript;
class HoloRotator;

/// The burst of light an upgrade spin sets off: sparks gather into the shape of the equipped pickaxe where it hangs,
/// shrink, then fly apart while the new level shows. Made by the spin; it removes itself once the sparks are gone.
class PickaxeUpgradeParticleEffect : public Component {
 public:
  /// The template's resource path.
  static constexpr std::string_view TEMPLATE = "Prefabs/PickaxeUpgradeEffect";
  /// At most this many sparks make the shape, however detailed the pickaxe.
  static constexpr size_t MaxSparks = 360;

  /// The gathering sparks and what turns them; found below the effect when it starts.
  Ref<HologramControlScript> hControlScript;
  Ref<HoloRotator> hRotatorScript;
  /// Sound names: as the sparks start to gather, a shimmer that fades over the show, and the rush as they scatter.
  std::string upgradeInitAudioEffect = "pickaxe_upgrade_gather";
  std::string fadeOutAudioEffect = "pickaxe_upgrade_shimmer";
  std::string upgradeWoosh = "pickaxe_upgrade_woosh";

  static void RegisterTemplate();

 protected:
  void Start() override;

 private:
  /// Puts the sparks' shape over the equipped pickaxe's slab; they gather at the effect's own place without one.
  void FollowPickaxe();
  Routine Show();
  /// Grows the shape from `from` to `to` over `seconds` of game time.
  Routine Ramp(float from, float to, double seconds);
};
