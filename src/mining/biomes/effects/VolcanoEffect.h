#pragma once

#include "engine/scene/Component.h"

class GameObject;

/// The lava fields' heat: the air above the wall shimmers, at the highest graphics quality only.
class VolcanoEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/LavaFields/Heat";

  Ref<GameObject> HeatWaveEffect;

 protected:
  void Start() override;
};

/// Builds the heat object: the behaviour and its shimmer, hidden until the quality allows it.
void BuildVolcanoEffect(GameObject& root);
