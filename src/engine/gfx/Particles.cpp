#include "engine/gfx/Particles.h"

#include "engine/core/Chance.h"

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

void ParticleSystem::Emit(int count) { EmitAged(count, 0); }

void ParticleSystem::Step(float seconds) {
  if (!(seconds > 0)) return;
  const Vec3 gravity = Gravity();
  for (Particle& particle : particles) Advance(particle, seconds, gravity);
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

  float done = 0;
  // A step may cross the end of a cycle, or several; each piece is emitted in its own cycle.
  while (emitting && done < seconds) {
    const float duration = std::max(settings.duration, 1e-3f);
    const float piece = std::min(seconds - done, duration - cycleTime);
    EmitDue(cycleTime, cycleTime + piece, cycleTime + (seconds - done));
    cycleTime += piece;
    done += piece;
    if (cycleTime >= duration) {
      cycleTime = 0;
      emitting = settings.looping;
    }
  }
}

void ParticleSystem::EmitDue(float from, float to, float stepEnd) {
  for (const Burst& burst : settings.bursts) {
    for (int cycle = 0; cycle < burst.cycles; ++cycle) {
      const float time = burst.time + cycle * burst.interval;
      if (time >= from && time < to) EmitAged(burst.count, stepEnd - time);
    }
  }
  if (settings.rateOverTime <= 0) return;
  const float gap = 1 / settings.rateOverTime;
  // `owed` is how far into the next gap the last emission got; the next particle comes when it reaches 1.
  float time = from + (1 - owed) * gap;
  while (time < to) {
    EmitAged(1, stepEnd - time);
    time += gap;
  }
  owed = 1 - (time - to) / gap;
}

void ParticleSystem::EmitAged(int count, float age) {
  Dice& dice = Chance::Cosmetic();
  const Vec3 gravity = Gravity();
  for (int n = 0; n < count && Count() < settings.maxParticles; ++n) {
    Particle particle = Spawn(dice);
    // Draws come first, so that a particle that is born dead uses up the same numbers as any other.
    if (age >= particle.lifetime) continue;
    Advance(particle, age, gravity);
    particles.push_back(particle);
  }
}

Particle ParticleSystem::Spawn(Dice& dice) const {
  Particle particle;
  particle.lifetime = std::max(settings.lifetime.Pick(dice), 1e-4f);
  particle.startSize = settings.startSize.Pick(dice);
  particle.startColor = Lerp(settings.startColorMin, settings.startColorMax, dice.Value());
  particle.rotation = settings.startRotation.Pick(dice);
  particle.rotationSpeed = settings.rotationSpeed.Pick(dice);
  if (settings.shape == ParticleSettings::Shape::Mesh) particle.axis = dice.OnUnitSphere();

  // Within the cone: a height on the unit sphere's cap, then a turn about its axis.
  const float capCosine = std::cos(glm::radians(std::clamp(settings.spread, 0.0f, 180.0f)));
  const float z = dice.Range(capCosine, 1.0f);
  const float angle = dice.Range(0.0f, glm::two_pi<float>());
  const Vec3 inCone(Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(std::max(0.0f, 1 - z * z)), z);
  const Vec3 axis = glm::length(settings.direction) > 0 ? glm::normalize(settings.direction) : Vec3(0, 1, 0);
  const Vec3 heading = TurnFromZ(axis) * inCone;
  const Vec3 offset = settings.radius > 0 ? dice.InsideUnitSphere() * settings.radius : Vec3(0);
  const float speed = settings.startSpeed.Pick(dice);

  particle.position = offset;
  particle.velocity = heading * speed;
  if (settings.space == ParticleSettings::Space::World) {
    particle.position = Vec3(transform * Vec4(offset, 1));
    particle.velocity = glm::mat3(transform) * particle.velocity;
  }
  return particle;
}

Vec3 ParticleSystem::Gravity() const {
  const Vec3 gravity = settings.gravity * settings.gravityModifier;
  // Gravity points down the world, whichever way a local emitter is turned.
  if (settings.space == ParticleSettings::Space::Local && gravity != Vec3(0)) {
    return glm::inverse(glm::mat3(transform)) * gravity;
  }
  return gravity;
}

void ParticleSystem::Advance(Particle& particle, float seconds, Vec3 gravity) {
  particle.position += particle.velocity * seconds + gravity * (seconds * seconds / 2);
  particle.velocity += gravity * seconds;
  particle.rotation += particle.rotationSpeed * seconds;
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
