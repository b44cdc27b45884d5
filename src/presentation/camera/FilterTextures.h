#pragma once

#include "engine/gfx/Sprite.h"

/// The pictures that the frost and the rain draw with, made from a fixed seed on first use, so that every run shows
/// the same ice and the same drops. The frost's are let go while no one holds them and made again when next asked for.
namespace FilterTextures {

/// Ice crystals: ferns that grow in from the rim over a crust of facets. Colour is the ice's; alpha how thick it lies.
TexturePtr Frost();
/// The slopes of that ice, as normals (x right, y up, z towards the viewer, each mapped to 0..255).
TexturePtr FrostNormals();
/// Drops of water that tile in both directions, as normals in colour and wetness in alpha.
TexturePtr RainNormals();

}  // namespace FilterTextures
