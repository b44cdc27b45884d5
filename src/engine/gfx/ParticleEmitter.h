#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Particles.h"
#include "engine/gfx/RendererComponent.h"

class Collider;

/// How an emitter's particles meet colliders. Each particle is a point that travels in a straight line each step.
struct ParticleCollision {
  bool enabled = false;
  /// The layers whose colliders the particles hit; triggers never stop them.
  uint32_t layerMask = ~0u;
  /// The share of its speed into the surface that a particle takes back out: 0 slides along it, 1 bounces whole.
  float bounce = 0.5f;
  /// The share of its lifetime that a particle loses at each contact: 1 ends it there.
  float lifetimeLoss = 0;
};

/// One particle meeting one collider, in world space.
struct ParticleContact {
  Ref<Collider> collider;
  Vec3 point;
  /// The surface's outward direction where it was met.
  Vec3 normal;
  /// The particle's velocity as it arrived.
  Vec3 velocity;
};

/// A particle system on an object: it follows the object's transform, is stepped by the game's time after the
/// frame's updates, and draws its particles with a material. Local particles move with the object; world ones stay
/// where they were let out (`ParticleSettings::space`). Its settings and its material may change while it runs.
///
///     auto& sparks = object.AddComponent<ParticleEmitter>();
///     sparks.SetPlayOnStart(false);
///     sparks.SetSharedMaterial(additive);
///     sparks.collision.enabled = true;
///     sparks.OnParticleCollision += {this, &Carrots::Landed};
///     sparks.Emit(30);
class ParticleEmitter : public RendererComponent {
 public:
  ParticleCollision collision;
  /// Raised once a contact, after the step that made it, in the order the particles met their colliders. A
  /// particle may meet one collider a step; one that rests on a surface meets it again every step.
  Event<const ParticleContact&> OnParticleCollision;

  ParticleSystem& System() { return system; }
  const ParticleSystem& System() const { return system; }

  /// The material as shared with others, or this emitter's own copy of it once asked for.
  const MaterialPtr& SharedMaterial() const { return material.Current(); }
  void SetSharedMaterial(MaterialPtr value) { material.SetShared(std::move(value)); }
  Material& OwnMaterial() { return material.Instance(); }

  /// Starts emitting at `Start`, once the creator has set it up; on unless set otherwise.
  bool PlayOnStart() const { return playOnStart; }
  void SetPlayOnStart(bool value) { playOnStart = value; }
  /// Destroys the object once it has played and nothing is left: not emitting, and no particle out.
  bool DestroyWhenDone() const { return destroyWhenDone; }
  void SetDestroyWhenDone(bool value) { destroyWhenDone = value; }

  void Play();
  /// Stops emitting; with `clear`, removes every particle at once, else they live out their lives.
  void Stop(bool clear = false);
  /// Lets out `count` particles now, where the object is now.
  void Emit(int count);
  /// Particles start on the surface of this renderer's mesh, wherever the renderer is and even while it is hidden,
  /// until the renderer goes (`ParticleSettings::surface`).
  void SetSurface(MeshRenderer& renderer);
  bool IsEmitting() const { return system.IsEmitting(); }
  bool IsAlive() const { return system.IsAlive(); }

  /// One step of `seconds`; the frame calls it with the game's time.
  void Step(float seconds);

  void Collect(DrawList& list, const Camera& camera) const override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  /// Brings the system up to where the object and the surface are now.
  void Follow();
  /// Meets the collider a particle's last move ran into, if any, and turns it back.
  void Collide(Particle& particle, Vec3 from);

  ParticleSystem system;
  Ref<MeshRenderer> surface;
  bool followsSurface = false;
  std::vector<ParticleContact> contacts;
  MaterialSlot material;
  bool playOnStart = true;
  bool destroyWhenDone = false;
  bool played = false;
};
