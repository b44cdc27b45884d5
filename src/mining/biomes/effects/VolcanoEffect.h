#pragma once

#include <string>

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

/// The way into the lava fields: as the transition starts the camera shakes once, hard and rough, fading in over 1.5 s
/// and out over 1 s and moving sideways and a little up and down without turning; the rumble sounds at once and the
/// rush of the transition 1.3 s later. At the lowest graphics quality the camera keeps still.
class VolcanoTransitionEffect : public Component {
 public:
  /// Seconds from the start to the transition's sound.
  static constexpr double TransitionSoundDelay = 1.3;

  std::string VolcanoRumble;
  std::string VolcanoTransition;

 protected:
  void Start() override;
};
