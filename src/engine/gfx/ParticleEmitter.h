#pragma once

#include "engine/gfx/Material.h"
#include "engine/gfx/Particles.h"
#include "engine/gfx/RendererComponent.h"

/// A particle system on an object: it follows the object's transform, is stepped by the game's time after the
/// frame's updates, and draws its particles with a material. Local particles move with the object; world ones stay
/// where they were let out (`ParticleSettings::space`).
///
///     auto& sparks = object.AddComponent<ParticleEmitter>();
///     sparks.SetPlayOnStart(false);
///     sparks.SetSharedMaterial(additive);
///     sparks.Emit(30);
class ParticleEmitter : public RendererComponent {
 public:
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
  ParticleSystem system;
  MaterialSlot material;
  bool playOnStart = true;
  bool destroyWhenDone = false;
  bool played = false;
};
