#pragma once

#include <vector>

#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class GameObject;

/// A visitor on arrival at the moon: a saucer drops in over the wall with a little overshoot, blinks away in a
/// flash, and its object goes. Left out at the lowest graphics quality.
class MoonBiomeEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Moon/Visitor";
  /// Where the saucer comes to rest, above its object.
  static constexpr float REST_HEIGHT = 1.6f;
  static constexpr double ARRIVAL_SECONDS = 2;

  /// The saucer, which carries its lights.
  Ref<ParticleEmitter> childParticleSystem;
  /// The flash it leaves in.
  Ref<ParticleEmitter> transitionParticleSystem;

 protected:
  void Start() override;

 private:
  Routine Leave();

  /// Every particle system below the object, found at start.
  std::vector<Ref<ParticleEmitter>> ufoParticleSystems;
};

void BuildMoonBiomeEffect(GameObject& root);
