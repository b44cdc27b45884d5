#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"

/// The set-up the game's particle looks share, so that each look only says how its particles behave.
namespace Emitters {

/// A fresh material of `shader` drawing the soft round dot, for glows, puffs and smoke.
MaterialPtr SoftDot(const char* shader);

/// An emitter on a new child `name` of `parent` at `place`, drawing with `material`, that stays quiet until played.
ParticleEmitter& AddQuiet(GameObject& parent, const char* name, Vec3 place, MaterialPtr material);

}  // namespace Emitters
