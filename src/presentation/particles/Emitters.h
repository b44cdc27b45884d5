#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"

/// The set-up the game's particle looks share, so that each look only says how its particles behave.
namespace Emitters {

/// The numbers that tell one look's particles from another's. Written as a table at the look:
///
///     Emitters::SetSpray(sparks, {.rate = 40, .lifetime = {0.25f, 0.5f}, .speed = {3, 6}, .size = {0.04f, 0.1f}});
struct Spray {
  /// Particles a second, for ever; or, when `burst` is set, that many at once, and `duration` later the emitter is
  /// done.
  float rate = 0;
  int burst = 0;
  float duration = 0.3f;
  FloatRange lifetime = 1, speed = 1, size = 0.1f;
  /// Where they start, in a sphere of that radius, and within how many degrees of straight up they set off.
  float radius = 0;
  float spread = 25;
  Color colorMin = Color::White, colorMax = Color::White;
  /// A share of the world's gravity: positive falls, negative rises.
  float gravity = 0;
  /// Left where they were let out as the emitter moves on, rather than carried along with it.
  bool world = true;
  /// Each particle fades out over its life.
  bool fades = true;
};

/// Sets these numbers of `settings`; the others keep their values.
void SetSpray(ParticleSettings& settings, const Spray& spray);
inline void SetSpray(ParticleEmitter& emitter, const Spray& spray) { SetSpray(emitter.System().settings, spray); }

/// A fresh material of `shader` drawing the soft round dot, for glows, puffs and smoke.
MaterialPtr SoftDot(const char* shader);

/// An emitter on a new child `name` of `parent` at `place`, drawing with `material`, that stays quiet until played.
ParticleEmitter& AddQuiet(GameObject& parent, const char* name, Vec3 place, MaterialPtr material);

}  // namespace Emitters
