/*
 * Spins an object at a steady rate, and shapes a particle system into a figure by pulling each
 * particle towards a point of its own. The points are the vertices of a mesh or the places of
 * tagged markers, read afresh each frame by ReadTargets. LateUpdate then sends every particle to
 * Steer while Enable is set, or to Fade when it is not and the particles are not static.
 */
#include "presentation/particles/Hologram.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

void HoloRotator::Start() {
  if (!useCenter) return;
  const auto* renderer = Object().GetComponent<MeshRenderer>();
  if (!renderer || !renderer->GetMesh() || renderer->GetMesh()->Positions().empty()) return;
  // The first point replaces both infinities. The return above for an empty mesh matters, as their
  // sum would not be a number. Corners at (0, 0, 0) and (2, 4, 2) give the middle (1, 2, 1).
  Vec3 low(INFINITY), high(-INFINITY);
  for (const Vec3& point : renderer->GetMesh()->Positions()) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + transform.TransformPoint((low + high) * 0.5f) - transform.Position());
}

void HoloRotator::Update() {
  GetTransform().Rotate(Vec3(speedX, speedY, speedZ) * static_cast<float>(Time::DeltaTime()));
}

namespace {

// Walks parents before children; this order decides which particle goes to which marker.
void CollectTagged(GameObject& object, const std::string& tag, std::vector<Ref<GameObject>>& found) {
  if (object.ActiveInHierarchy() && object.Tag() == tag) found.emplace_back(object);
  for (GameObject* child : object.Children()) CollectTagged(*child, tag, found);
}

}  // namespace

void HologramControlScript::Start() {
  if (auto* emitter = Object().GetComponent<ParticleEmitter>()) PartSystem = *emitter;
  if (!PartSystem) return;
  // Particles start at rest, so that the pull in Steer alone carries them.
  PartSystem->System().settings.startSpeed = 0;
  GetTransform().SetLocalScale(Vec3(3));
  if (UseWayPoints) {
    WayPoints.clear();
    for (GameObject* root : Object().GetScene().Roots()) CollectTagged(*root, WaypointTag, WayPoints);
  }
  ReadTargets();
  PartSystem->System().settings.maxParticles = static_cast<int>(newVertices.size());
}

void HologramControlScript::ReadTargets() {
  const Transform& gather = GatherPos ? GatherPos->GetTransform() : GetTransform();
  GatherT = gather.Position();
  GatherR = gather.Rotation();
  newVertices.clear();
  if (UseWayPoints) {
    // Markers are placed in the world already: no scale and no origin of their own.
    GatherScale = 1;
    GatherT = Vec3(0);
    for (const Ref<GameObject>& marker : WayPoints) {
      // A marker that is gone is skipped, which moves every later one down an index and so to
      // another particle.
      if (marker) newVertices.push_back(marker->GetTransform().Position());
    }
  } else if (SourceMeshObject) {
    newVertices = SourceMeshObject->Positions();
  }
}

void HologramControlScript::LateUpdate() {
  if (!PartSystem) return;
  ReadTargets();
  ParticleSettings& settings = PartSystem->System().settings;
  settings.rateOverTime = static_cast<float>(ParticleRate);
  settings.maxParticles = static_cast<int>(newVertices.size());
  std::span<Particle> particles = PartSystem->System().EditParticles();
  // The share of the remaining gap closed this frame: 0.02 seconds at speed 5 gives 0.1. The clamp
  // stops a long frame from carrying particles past their targets.
  const float k = std::clamp(static_cast<float>(Time::DeltaTime()) * ParticleSpeed, 0.0f, 1.0f);
  // The jitter swings with the frame's time, the same for every particle of the frame.
  const float swing = Enable && JitterAmount > 0 ? static_cast<float>(std::sin(Time::Now())) : 0.0f;
  for (size_t index = 0; index < particles.size(); ++index) {
    if (Enable) {
      Steer(particles[index], index, particles.size(), k, swing);
    } else if (!ParticleStatic) {
      Fade(particles[index]);
    }
  }
}

void HologramControlScript::Steer(Particle& particle, size_t index, size_t total, float k, float swing) {
  Dice& dice = Chance::Cosmetic();
  // The engine counts a particle's age up; its remaining life is what is left of its lifetime.
  const float spent = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
  // Set back every frame so the particle never runs out: a lifetime of 8 is held at age 3, and one
  // under 5 at age 0.
  if (ParticleStatic) particle.age = std::max(0.0f, particle.lifetime - 5);
  if (JitterAmount > 0) {
    const Vec3 shake(dice.Range(-JitterAmount, JitterAmount), dice.Range(-JitterAmount, JitterAmount),
                     dice.Range(-JitterAmount, JitterAmount));
    particle.position += shake * swing;
  }
  // Mesh vertices still need the gather rotation; markers are in world space already.
  const Vec3 target =
      index < newVertices.size() ? (UseWayPoints ? newVertices[index] : GatherR * newVertices[index]) : GatherT;
  // Each particle has one chance in the total, so about one a frame changes colour.
  if (UseRandomColor && dice.Range(0, static_cast<int>(total)) == static_cast<int>(index)) {
    particle.startColor = {dice.Value(), dice.Value(), dice.Value(), 1};
  }
  if (!ParticleStatic) {
    // Dissolving particles age faster by random steps but are still pulled. Otherwise the particle
    // leaves its target near its end: with a lifetime of 5 it drifts along EvapDir once its age
    // passes 3.75, where the 1.25 seconds left, less 0.5, equal the 0.75 spent.
    const float remaining = particle.lifetime - particle.age;
    if (ParticleEndType == ParticleEnd::Dissolve) {
      particle.age += dice.Range(0.01f, 0.1f);
    } else if (remaining - 0.5f < spent) {
      particle.position += EvapDir * k;
      return;
    }
  }
  particle.position += (GatherScale * target + GatherT - particle.position) * k;
}

void HologramControlScript::Fade(Particle& particle) const {
  const float remaining = particle.lifetime - particle.age;
  // Evap takes a tenth of what is left each frame, so 2 seconds become 1.8, then 1.62; the other
  // kinds lose half a second a frame and are gone within four.
  particle.age += ParticleEndType == ParticleEnd::Evap ? remaining * 0.1f : 0.5f;
}
