#pragma once

#include "engine/scene/Component.h"

class GameObject;

/// The twilight forest's glow: golden motes drift by day and violet fireflies by night, turning with the clock, and
/// the scene's light dims to half at night through the master light.
class TwilightForestEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/TwilightForest/Rays";

  Ref<GameObject> DawnRay;
  Ref<GameObject> DuskRay;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDayNightChange();
};

/// Builds the glow object: the behaviour and both glows, one of them shown.
void BuildTwilightForestEffect(GameObject& root);
