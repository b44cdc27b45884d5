/*
 * Creates emitters and materials for particle looks and copies a look's numbers into an emitter's
 * settings.
 */
#include "presentation/particles/Emitters.h"

#include <memory>
#include <utility>

#include "presentation/particles/ParticleTextures.h"

MaterialPtr Emitters::SoftDot(const char* shader) {
  // Each call makes a new material, so a look can change its own without touching another's.
  auto material = std::make_shared<Material>(shader);
  material->SetTexture("mainTexture", ParticleTextures::SoftDot());
  return material;
}

ParticleEmitter& Emitters::AddQuiet(GameObject& parent, const char* name, Vec3 place, MaterialPtr material) {
  GameObject& object = GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(place);
  auto& emitter = object.AddComponent<ParticleEmitter>();
  emitter.SetPlayOnStart(false);
  emitter.SetSharedMaterial(std::move(material));
  return emitter;
}

void Emitters::SetSpray(ParticleSettings& settings, const Spray& spray) {
  // A burst of zero means a looping spray at the given rate; a burst of 12 means no loop, a rate
  // of zero and 12 particles at time zero. Old bursts are cleared first, so settings can be used
  // again.
  settings.looping = spray.burst == 0;
  settings.rateOverTime = spray.burst == 0 ? spray.rate : 0;
  settings.bursts.clear();
  if (spray.burst > 0) {
    settings.duration = spray.duration;
    settings.bursts = {{.time = 0, .count = spray.burst}};
  }
  settings.lifetime = spray.lifetime;
  settings.startSpeed = spray.speed;
  settings.startSize = spray.size;
  settings.radius = spray.radius;
  settings.spread = spray.spread;
  settings.startColorMin = spray.colorMin;
  settings.startColorMax = spray.colorMax;
  settings.gravityModifier = spray.gravity;
  settings.space = spray.world ? ParticleSettings::Space::World : ParticleSettings::Space::Local;
  // Without the fade the colour keys stay as they were; a fade set earlier is not taken away.
  if (spray.fades) settings.colorOverLifetime.keys = {{0, Color::White}, {1, Color::Clear}};
}
