#include "engine/gfx/Particles.h"

#include <cstddef>

#include "engine/core/Chance.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

float FloatRange::Pick(Dice& dice) const { return min == max ? min : dice.Range(min, max); }

namespace {

template <class T>
T Neutral() {
  if constexpr (std::is_same_v<T, Color>) {
    return Color::White;
  } else {
    return T(1);
  }
}

/// A rotation that turns +z to `to`.
Quat TurnFromZ(Vec3 to) {
  const Vec3 from(0, 0, 1);
  const float cosine = glm::dot(from, to);
  if (cosine < -0.9999f) return glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0));
  return Quat(from, to);
}

}  // namespace

template <class T>
T LifeCurve<T>::Evaluate(float time) const {
  if (keys.empty()) return Neutral<T>();
  if (time <= keys.front().first) return keys.front().second;
  for (size_t k = 1; k < keys.size(); ++k) {
    const auto& [endTime, endValue] = keys[k];
    if (time < endTime) {
      const auto& [startTime, startValue] = keys[k - 1];
      return Lerp(startValue, endValue, InverseLerp(startTime, endTime, time));
    }
  }
  return keys.back().second;
}

template struct LifeCurve<float>;
template struct LifeCurve<Color>;

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {}

void ParticleSystem::Play() {
  emitting = true;
  cycleTime = 0;
  owed = 0;
}

void ParticleSystem::Stop() { emitting = false; }

void ParticleSystem::Clear() { particles.clear(); }

void ParticleSystem::Emit(int count) { EmitAged(count, 0, {}); }

void ParticleSystem::Step(float seconds, const Moved& moved) {
  if (!(seconds > 0)) return;
  const Vec3 acceleration = Acceleration();
  if (moved) {
    for (Particle& particle : particles) {
      const Vec3 from = particle.position;
      Advance(particle, seconds, acceleration);
      moved(particle, from);
    }
  } else {
    // Most emitters hear of no move: a thousand snowflakes step in a loop of plain arithmetic.
    AdvanceAll(seconds, acceleration);
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

  float done = 0;
  // A step may cross the end of a cycle, or several; each piece is emitted in its own cycle.
  while (emitting && done < seconds) {
    const float duration = std::max(settings.duration, 1e-3f);
    const float piece = std::min(seconds - done, duration - cycleTime);
    EmitDue(cycleTime, cycleTime + piece, cycleTime + (seconds - done), moved);
    cycleTime += piece;
    done += piece;
    if (cycleTime >= duration) {
      cycleTime = 0;
      emitting = settings.looping;
    }
  }
}

void ParticleSystem::EmitDue(float from, float to, float stepEnd, const Moved& moved) {
  for (const Burst& burst : settings.bursts) {
    for (int cycle = 0; cycle < burst.cycles; ++cycle) {
      const float time = burst.time + cycle * burst.interval;
      if (time >= from && time < to) EmitAged(burst.count, stepEnd - time, moved);
    }
  }
  if (settings.rateOverTime <= 0) return;
  const float gap = 1 / settings.rateOverTime;
  // `owed` is how far into the next gap the last emission got; the next particle comes when it reaches 1.
  float time = from + (1 - owed) * gap;
  while (time < to) {
    EmitAged(1, stepEnd - time, moved);
    time += gap;
  }
  owed = 1 - (time - to) / gap;
}

void ParticleSystem::EmitAged(int count, float age, const Moved& moved) {
  Dice& dice = Chance::Cosmetic();
  const Vec3 acceleration = Acceleration();
  for (int n = 0; n < count && Count() < settings.maxParticles; ++n) {
    if (settings.surface && Surface().areaUpTo.empty()) return;
    Particle particle = Spawn(dice);
    // Draws come first, so that a particle that is born dead uses up the same numbers as any other.
    if (age >= particle.lifetime) continue;
    const Vec3 from = particle.position;
    Advance(particle, age, acceleration);
    if (moved) moved(particle, from);
    if (particle.age < particle.lifetime) particles.push_back(particle);
  }
}

Particle ParticleSystem::Spawn(Dice& dice) {
  Particle particle;
  particle.lifetime = std::max(settings.lifetime.Pick(dice), 1e-4f);
  particle.startSize = settings.startSize.Pick(dice);
  particle.startColor = Lerp(settings.startColorMin, settings.startColorMax, dice.Value());
  particle.rotation = settings.startRotation.Pick(dice);
  particle.spin = dice.Value();
  if (settings.shape == ParticleSettings::Shape::Mesh) particle.axis = dice.OnUnitSphere();

  // Within the cone: a height on the unit sphere's cap, then a turn about its axis.
  const float capCosine = std::cos(glm::radians(std::clamp(settings.spread, 0.0f, 180.0f)));
  const float z = dice.Range(capCosine, 1.0f);
  const float angle = dice.Range(0.0f, glm::two_pi<float>());
  const Vec3 inCone(Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(std::max(0.0f, 1 - z * z)), z);
  const float speed = settings.startSpeed.Pick(dice);

  if (settings.surface) {
    // On the surface everything is worked out in the world, and a local emitter's particles are taken back into it.
    const auto [point, normal] = SurfacePoint(dice).value();
    const Vec3 heading = TurnFromZ(normal) * inCone;
    particle.position = point;
    particle.velocity = heading * speed;
    if (settings.space == ParticleSettings::Space::Local) {
      particle.position = Vec3(glm::inverse(transform) * Vec4(point, 1));
      particle.velocity = glm::inverse(glm::mat3(transform)) * particle.velocity;
    }
    return particle;
  }
  const Vec3 axis = glm::length(settings.direction) > 0 ? glm::normalize(settings.direction) : Vec3(0, 1, 0);
  const Vec3 heading = TurnFromZ(axis) * inCone;
  const Vec3 offset = settings.radius > 0 ? dice.InsideUnitSphere() * settings.radius : Vec3(0);
  particle.position = offset;
  particle.velocity = heading * speed;
  if (settings.space == ParticleSettings::Space::World) {
    particle.position = Vec3(transform * Vec4(offset, 1));
    particle.velocity = glm::mat3(transform) * particle.velocity;
  }
  return particle;
}

const ParticleSystem::SurfaceTable& ParticleSystem::Surface() {
  const Mesh& mesh = *settings.surface;
  SurfaceTable& table = surfaceTable;
  if (table.mesh != &mesh || table.revision != mesh.Revision()) {
    table = {&mesh, mesh.Revision(), {}, {}};
    const std::vector<Vec3>& positions = mesh.Positions();
    float total = 0;
    for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
      const std::vector<uint32_t>& indices = mesh.Indices(submesh);
      for (size_t at = 0; at + 2 < indices.size(); at += 3) {
        const uint32_t a = indices[at], b = indices[at + 1], c = indices[at + 2];
        if (std::max({a, b, c}) >= positions.size()) continue;
        const float area = glm::length(glm::cross(positions[b] - positions[a], positions[c] - positions[a])) / 2;
        if (!(area > 0)) continue;
        total += area;
        table.corners.insert(table.corners.end(), {a, b, c});
        table.areaUpTo.push_back(total);
      }
    }
  }
  return table;
}

std::optional<std::pair<Vec3, Vec3>> ParticleSystem::SurfacePoint(Dice& dice) {
  const SurfaceTable& table = Surface();
  if (table.areaUpTo.empty()) return std::nullopt;
  const Mesh& mesh = *settings.surface;
  const float pick = dice.Range(0.0f, table.areaUpTo.back());
  const size_t triangle =
      std::min(static_cast<size_t>(std::ranges::upper_bound(table.areaUpTo, pick) - table.areaUpTo.begin()),
               table.areaUpTo.size() - 1);
  const uint32_t* corner = &table.corners[triangle * 3];
  const std::vector<Vec3>& positions = mesh.Positions();
  const Vec3 a = positions[corner[0]], b = positions[corner[1]], c = positions[corner[2]];
  // Evenly over the triangle: the square root keeps points from crowding its first corner.
  const float root = std::sqrt(dice.Value()), along = dice.Value();
  const Vec3 point = a * (1 - root) + b * (root * (1 - along)) + c * (root * along);
  Vec3 normal = glm::cross(b - a, c - a);
  if (mesh.Normals().size() == positions.size()) {
    const std::vector<Vec3>& normals = mesh.Normals();
    normal = normals[corner[0]] + normals[corner[1]] + normals[corner[2]];
  }
  const Mat4& place = settings.surfaceToWorld;
  Vec3 worldNormal = glm::transpose(glm::inverse(glm::mat3(place))) * normal;
  worldNormal = glm::length(worldNormal) > 0 ? glm::normalize(worldNormal) : Vec3(0, 1, 0);
  return std::pair(Vec3(place * Vec4(point, 1)), worldNormal);
}

Vec3 ParticleSystem::Acceleration() const {
  using Space = ParticleSettings::Space;
  const bool local = settings.space == Space::Local;
  Vec3 world = settings.gravity * settings.gravityModifier;
  Vec3 own(0);
  if (settings.forceEnabled) (settings.forceSpace == Space::World ? world : own) += settings.force;
  // Gravity and a world force point along the world's axes, whichever way a local emitter is turned; a local force
  // turns with the emitter.
  const glm::mat3 turn(transform);
  if (local) return (world != Vec3(0) ? glm::inverse(turn) * world : Vec3(0)) + own;
  return world + (own != Vec3(0) ? turn * own : Vec3(0));
}

void ParticleSystem::AdvanceAll(float seconds, Vec3 acceleration) {
#if defined(__SSE__)
  // As `Advance` does, four lanes at a time: the position and then the velocity and the age lie side by side, so the
  // velocity's lanes end in the age, which moves by the step as the velocity moves by the acceleration. Each lane
  // sees the same operations in the same order as one number of `Advance` does, and so comes out the same.
  static_assert(offsetof(Particle, velocity) == offsetof(Particle, position) + 3 * sizeof(float));
  static_assert(offsetof(Particle, age) == offsetof(Particle, velocity) + 3 * sizeof(float));
  const Vec3 half = acceleration * (seconds * seconds / 2);
  const Vec3 gain = acceleration * seconds;
  const __m128 step = _mm_set1_ps(seconds);
  const __m128 halfStep = _mm_setr_ps(half.x, half.y, half.z, 0);
  const __m128 gainStep = _mm_setr_ps(gain.x, gain.y, gain.z, seconds);
  const FloatRange spin = settings.rotationSpeed;
  const float spinRange = spin.max - spin.min;
  for (Particle& particle : particles) {
    float* position = &particle.position.x;
    float* velocity = &particle.velocity.x;
    const __m128 was = _mm_loadu_ps(position);
    const __m128 moving = _mm_loadu_ps(velocity);
    // The position's fourth lane is the velocity's first, written again just after.
    _mm_storeu_ps(position, _mm_add_ps(was, _mm_add_ps(_mm_mul_ps(moving, step), halfStep)));
    _mm_storeu_ps(velocity, _mm_add_ps(moving, gainStep));
    particle.rotation += (spin.min + spinRange * particle.spin) * seconds;
  }
#else
  for (Particle& particle : particles) Advance(particle, seconds, acceleration);
#endif
}

void ParticleSystem::Advance(Particle& particle, float seconds, Vec3 acceleration) const {
  particle.position += particle.velocity * seconds + acceleration * (seconds * seconds / 2);
  particle.velocity += acceleration * seconds;
  const FloatRange& spin = settings.rotationSpeed;
  particle.rotation += (spin.min + (spin.max - spin.min) * particle.spin) * seconds;
  particle.age += seconds;
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  return particle.startColor * settings.colorOverLifetime.Evaluate(particle.age / particle.lifetime);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  return particle.startSize * settings.sizeOverLifetime.Evaluate(particle.age / particle.lifetime);
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (settings.space == ParticleSettings::Space::World) return particle.position;
  return Vec3(transform * Vec4(particle.position, 1));
}
