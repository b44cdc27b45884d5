#pragma once

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class CustomPickaxeScript;
class ParticleEmitter;

/// Particles that leave a drawn pickaxe from its cells.
class PickaxeParticleRenderer : public Component {
 public:
  Ref<ParticleEmitter> particleSystemToManage;

  /// The particles start on the pickaxe's combined mesh.
  void Setup(CustomPickaxeScript& pickaxe);
  void Play();
};
