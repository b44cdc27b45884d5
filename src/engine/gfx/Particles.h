#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Mesh.h"

class Dice;

/// A range that a value is drawn from uniformly, once a particle.
struct FloatRange {
  float min = 0, max = 0;

  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}
  FloatRange(float min, float max) : min(min), max(max) {}
  float Pick(Dice& dice) const;
};

/// A value over 0..1 of a particle's life, along straight lines between keys (time, value) given in time order.
/// Without keys it is `T`'s neutral value: white, or 1.
template <class T>
struct LifeCurve {
  std::vector<std::pair<float, T>> keys;

  T Evaluate(float time) const;
};
using FloatCurve = LifeCurve<float>;
using Gradient = LifeCurve<Color>;

/// A number of particles let out at once, `time` seconds into each cycle of the emitter.
struct Burst {
  float time = 0;
  int count = 1;
  /// It repeats this many times, `interval` seconds apart.
  int cycles = 1;
  float interval = 0.01f;
};

/// What an emitter is like. Speeds and sizes are in world units, times in seconds, angles in degrees. Every field may
/// change while the emitter runs: the rate, the limit and the start values apply to the particles let out from then
/// on, the turning speed, the force and the curves to the particles already out as well.
struct ParticleSettings {
  enum class Space { Local, World };
  enum class Shape { Billboard, Mesh };

  /// Length of one cycle of emission. A looping emitter starts the next cycle at once; another stops emitting.
  float duration = 5;
  bool looping = true;
  /// Particles a second, spread evenly over the cycle.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  /// No particle comes out while this many are out; lowering it leaves those out alone.
  int maxParticles = 1000;

  FloatRange lifetime = 5;
  FloatRange startSpeed = 5;
  FloatRange startSize = 1;
  /// Each particle takes a colour between the two, by one draw.
  Color startColorMin, startColorMax;
  FloatRange startRotation = 0;
  /// Degrees a second that particles turn over their life. Each particle keeps its own point of the range, as a share
  /// of the way from its minimum to its maximum, so a new range turns those already out at once.
  FloatRange rotationSpeed = 0;
  /// Multiplies the start colour and the start size over the particle's life.
  Gradient colorOverLifetime;
  FloatCurve sizeOverLifetime;

  /// A multiple of `gravity`, which points down the world.
  float gravityModifier = 0;
  Vec3 gravity{0, -9.81f, 0};
  /// While `forceEnabled`, an acceleration on every particle besides gravity (units a second squared), along the axes
  /// of `forceSpace`: a local force turns with the emitter.
  bool forceEnabled = false;
  Vec3 force{0};
  Space forceSpace = Space::Local;

  /// Particles start inside a sphere of this radius around the emitter...
  float radius = 0;
  /// ...and fly within this angle of the emitter's local `direction`: 0 straight along it, 180 any way.
  Vec3 direction{0, 1, 0};
  float spread = 25;
  /// With a mesh here, particles start on its surface instead, spread evenly over its area, and fly within `spread` of
  /// the surface's outward normal there; a mesh with no area lets none out. `surfaceToWorld` places the mesh: an
  /// emitter that follows a mesh renderer keeps both up to date.
  MeshPtr surface;
  Mat4 surfaceToWorld{1};

  /// Local particles move with the emitter; world ones stay where they were let out.
  Space space = Space::Local;
  /// A billboard is a square that faces the camera; a mesh particle draws `mesh`, scaled by its size.
  Shape shape = Shape::Billboard;
  MeshPtr mesh;
};

/// One particle. Its position and velocity are in the emitter's space (see `ParticleSettings::space`).
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  Color startColor;
  /// About the view axis for a billboard, about `axis` for a mesh.
  float rotation = 0;
  /// Where its turning speed lies in `ParticleSettings::rotationSpeed`, 0 at the minimum and 1 at the maximum.
  float spin = 0;
  Vec3 axis{0, 0, 1};
};

/// An emitter and its particles, stepped by whoever owns it; nothing here needs a GL context. Random draws come from
/// the cosmetic dice, so that drawing effects never changes a gameplay roll.
class ParticleSystem {
 public:
  explicit ParticleSystem(ParticleSettings settings = {});

  ParticleSettings settings;

  /// Starts emitting from the beginning of a cycle. Particles already out stay.
  void Play();
  /// Stops emitting; the particles that are out live on.
  void Stop();
  /// Removes every particle.
  void Clear();
  bool IsEmitting() const { return emitting; }
  /// Emitting, or particles still out.
  bool IsAlive() const { return emitting || !particles.empty(); }

  /// Looks at a particle that has just moved from `from` (both in the particles' space) and may change it: turn it
  /// back from a wall, or age it to its end. This is how particles meet colliders.
  using Moved = std::function<void(Particle& particle, Vec3 from)>;

  /// Lets out `count` particles now, as far as `maxParticles` allows.
  void Emit(int count);
  /// Moves time on: ages, moves and removes particles, then lets out those due. A particle due partway through the
  /// step comes out already aged by the rest of it. `moved`, if given, sees every particle after its move, the new
  /// ones from where they came out.
  void Step(float seconds, const Moved& moved = {});

  /// Where the emitter is in the world. Set it before stepping when the emitter moves.
  const Mat4& Transform() const { return transform; }
  void SetTransform(const Mat4& value) { transform = value; }

  std::span<const Particle> Particles() const { return particles; }
  /// For effects that steer the particles themselves between steps.
  std::span<Particle> EditParticles() { return particles; }
  int Count() const { return static_cast<int>(particles.size()); }
  /// Seconds into the current cycle.
  float CycleTime() const { return cycleTime; }

  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;
  Vec3 WorldPosition(const Particle& particle) const;

 private:
  /// Where the surface's triangles are, with their areas added up in order, for picking one by its share of the area.
  struct SurfaceTable {
    const Mesh* mesh = nullptr;
    int revision = -1;
    std::vector<uint32_t> corners;
    std::vector<float> areaUpTo;
  };

  /// Gravity and the force, in the particles' space.
  Vec3 Acceleration() const;
  void Advance(Particle& particle, float seconds, Vec3 acceleration) const;
  /// Every particle by `Advance`, for a step that nothing watches.
  void AdvanceAll(float seconds, Vec3 acceleration);
  /// Emission due in [from, to) of the current cycle; `stepEnd` is how far the whole step reaches.
  void EmitDue(float from, float to, float stepEnd, const Moved& moved);
  void EmitAged(int count, float age, const Moved& moved);
  Particle Spawn(Dice& dice);
  /// The table of the current surface, made again when the mesh is another or has changed.
  const SurfaceTable& Surface();
  /// A point on the surface and its outward normal, in world space; none for a surface without area.
  std::optional<std::pair<Vec3, Vec3>> SurfacePoint(Dice& dice);

  std::vector<Particle> particles;
  SurfaceTable surfaceTable;
  Mat4 transform{1};
  float cycleTime = 0;
  /// Particles owed by the rate, with their fraction.
  float owed = 0;
  bool emitting = false;
};
