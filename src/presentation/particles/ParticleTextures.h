#pragma once

#include "engine/gfx/Sprite.h"

namespace ParticleTextures {

/// A round dot, solid in the middle and gone at the rim, in chunky pixels like the rest of the art: for glows, puffs
/// and smoke, which would otherwise show as squares. Made once and shared.
TexturePtr SoftDot();

}  // namespace ParticleTextures
