/*
 * Ties a particle system to a game object: it passes on the object's transform and the surface
 * mesh, steps the system, turns particles back at colliders and hands them over for drawing.
 * `Follow` runs before each play, emission and step, so that particles start from the current
 * place. During a step `Collide` queues contacts, and the event is raised for them once the system
 * has finished.
 */
#include "engine/gfx/ParticleEmitter.h"

#include "engine/gfx/internal/SceneParts.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace {

/// What an emitter without a material of its own draws with.
const MaterialPtr& DefaultMaterial() {
  static const MaterialPtr material = std::make_shared<Material>("Particles/Alpha");
  return material;
}

}  // namespace

void ParticleEmitter::Play() {
  Follow();
  system.Play();
  played = true;
}

void ParticleEmitter::Stop(bool clear) {
  system.Stop();
  if (clear) system.Clear();
}

void ParticleEmitter::Emit(int count) {
  Follow();
  system.Emit(count);
  played = true;
}

void ParticleEmitter::SetSurface(MeshRenderer& renderer) {
  surface = renderer;
  followsSurface = true;
  Follow();
}

void ParticleEmitter::Follow() {
  system.SetTransform(GetTransform().LocalToWorld());
  ParticleSettings& settings = system.settings;
  if (surface) {
    settings.surface = surface->GetMesh();
    settings.surfaceToWorld = surface->GetTransform().LocalToWorld();
  } else if (std::exchange(followsSurface, false)) {
    settings.surface = nullptr;
  }
}

void ParticleEmitter::Step(float seconds) {
  Follow();
  if (!collision.enabled) {
    system.Step(seconds);
  } else {
    system.Step(seconds, [this](Particle& particle, Vec3 from) { Collide(particle, from); });
    // Handlers run after the step, so that they may change the emitter and its particles freely.
    for (size_t index = 0; index < contacts.size(); ++index) {
      // A copy, reached by index, stays good even if a handler makes the list grow.
      const ParticleContact contact = contacts[index];
      if (contact.collider) OnParticleCollision(contact);
    }
    contacts.clear();
  }
  // `played` keeps an emitter that is still waiting for its first `Play` or `Emit` from being
  // destroyed as finished.
  if (destroyWhenDone && played && !system.IsAlive()) Destroy(Object());
}

void ParticleEmitter::Collide(Particle& particle, Vec3 from) {
  const bool local = system.settings.space == ParticleSettings::Space::Local;
  const Mat4& toWorld = system.Transform();
  const Vec3 start = local ? Vec3(toWorld * Vec4(from, 1)) : from;
  const Vec3 end = local ? Vec3(toWorld * Vec4(particle.position, 1)) : particle.position;
  const float length = glm::distance(start, end);
  // A particle that has not moved has no direction to cast along; written this way, the test also
  // turns away NaN.
  if (!(length > 0)) return;
  const auto hit = Physics::Raycast(Ray{start, (end - start) / length}, length, collision.layerMask);
  if (!hit) return;
  const glm::mat3 turn(toWorld);
  Vec3 velocity = local ? turn * particle.velocity : particle.velocity;
  // Recorded before the bounce changes it, since a contact reports the velocity on arrival.
  contacts.push_back({hit->collider, hit->point, hit->normal, velocity});
  const float into = glm::dot(velocity, hit->normal);
  // Removes the speed into the surface and gives back the bounced share: (3, -4, 0) on a floor
  // with bounce 0.5 becomes (3, 2, 0). A particle already heading away keeps its velocity.
  if (into < 0) velocity -= (1 + collision.bounce) * into * hit->normal;
  // Just outside the surface, so that the next move starts clear of it.
  const Vec3 at = hit->point + hit->normal * 1e-3f;
  particle.position = local ? Vec3(glm::inverse(toWorld) * Vec4(at, 1)) : at;
  particle.velocity = local ? glm::inverse(turn) * velocity : velocity;
  // A loss of 0.25 ages a particle with a lifetime of 2 by 0.5; a loss of 1 brings it to its end,
  // and the system then drops it.
  particle.age += collision.lifetimeLoss * particle.lifetime;
}

void ParticleEmitter::Collect(DrawList& list, const Camera&) const {
  if (system.Count() == 0) return;
  // The list holds a pointer to the system, so the emitter must outlive the list's use.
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
