#pragma once

#include "engine/core/Callback.h"
#include "presentation/audio/AudioManager.h"

/// The portal shown when the player prestiges. Its pearl clip calls `PearlAnimationComplete`, which opens the portal
/// (or, at low quality, flashes the screen), then hands back to the prestige screen through `callback` and removes
/// the effect. The clip's event fires without drawing too, so the prestige never hangs on the picture.
class PrestigeEffectScript : public Component {
 public:
  /// Where the prestige screen copies the effect from.
  static constexpr const char* TEMPLATE = "Prefabs/Biomes/PrestigeEffect";

  AudioClipPtr passThroughPortal, portalBuzz, portalJolt;
  /// Inactive until the portal opens.
  Ref<GameObject> portalEffect;
  /// The prestige screen's completion; may be empty.
  Callback<> callback;

  void PearlAnimationComplete();

 private:
  Routine Portal();
  void PassThrough();
};

/// Builds the effect's template: the pearl, its clip and the portal.
void RegisterPrestigeEffect();
