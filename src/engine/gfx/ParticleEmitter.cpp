#include "engine/gfx/ParticleEmitter.h"

#include "engine/gfx/internal/SceneParts.h"
#include "engine/scene/GameObject.h"

namespace {

/// What an emitter without a material of its own draws with.
const MaterialPtr& DefaultMaterial() {
  static const MaterialPtr material = std::make_shared<Material>("Particles/Alpha");
  return material;
}

}  // namespace

void ParticleEmitter::Play() {
  system.SetTransform(GetTransform().LocalToWorld());
  system.Play();
  played = true;
}

void ParticleEmitter::Stop(bool clear) {
  system.Stop();
  if (clear) system.Clear();
}

void ParticleEmitter::Emit(int count) {
  system.SetTransform(GetTransform().LocalToWorld());
  system.Emit(count);
  played = true;
}

void ParticleEmitter::Step(float seconds) {
  system.SetTransform(GetTransform().LocalToWorld());
  system.Step(seconds);
  if (destroyWhenDone && played && !system.IsAlive()) Destroy(Object());
}

void ParticleEmitter::Collect(DrawList& list, const Camera&) const {
  if (system.Count() == 0) return;
  list.particles.push_back({.system = &system,
                            .material = material.Current() ? material.Current() : DefaultMaterial(),
                            .layer = Object().Layer(),
                            .order = SortingOrder()});
}

void ParticleEmitter::OnEnable() {
  RendererComponent::OnEnable();
  Enlist(TheSceneParts().emitters, *this);
}

void ParticleEmitter::Start() {
  if (playOnStart) Play();
}

void ParticleEmitter::OnDisable() {
  RendererComponent::OnDisable();
  Dismiss(TheSceneParts().emitters, *this);
}
