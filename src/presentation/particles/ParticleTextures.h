#pragma once

#include "engine/gfx/Sprite.h"

namespace ParticleTextures {

/// A round dot, solid in the middle and gone at the rim, in chunky pixels like the rest of the art: for glows, puffs
/// and smoke, which would otherwise show as squares. Made once and shared.
TexturePtr SoftDot();
/// A solid square: a particle drawn as one block of colour.
TexturePtr Square();
/// A tongue of flame, round at the foot and pointed at the top.
TexturePtr FlameTongue();
/// A four-pointed star with a bright heart, for sparks.
TexturePtr Star();

}  // namespace ParticleTextures
