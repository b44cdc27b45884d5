#pragma once

#include <memory>

#include "engine/core/Bitmap.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Sprite.h"

namespace Voxelizer {

/// Turns a small picture into a solid slab: every pixel that is not fully transparent becomes a box, so a pickaxe's
/// picture becomes a pickaxe that can turn in the light. Nothing is shared between boxes and no touching face is left
/// out; the pictures are small and are built once.
///
/// Pixels are read from the picture's bottom row up, so the slab stands the way the picture does. The box of column j
/// and row i spans x from j * scale - width * scale / 2, y likewise, and z from -scale to +scale: the slab is centred
/// on the origin and twice as deep as a pixel is wide. Each box has 24 vertices (six faces of four: bottom, left,
/// front (+z), back (-z), right, top) and 36 indices.
///
/// Colours travel either as a palette texture (`GenerateTextureMap`, one row a distinct colour, sampled at the rows'
/// centres by the mesh's uvs), or as vertex colours.
struct VoxelUtil {
  /// The whole build. `scale` is the size of one box; 32 / height makes every picture the same height.
  static Mesh VoxelizeTexture2D(const Bitmap& picture, bool applyColorPerVertex, float scale);

  /// The boxes' corners; nothing for a picture without pixels.
  static void GenerateVertices(Mesh& mesh, const Bitmap& picture, float scale);
  /// The faces' normals, four a face; nothing for a mesh without vertices.
  static void GenerateNormals(Mesh& mesh);
  /// Two triangles a face, as one sub-mesh. Switches to 32-bit indices beyond 32,766 vertices.
  static void GenerateTriangles(Mesh& mesh, const Bitmap& picture);
  /// Each box takes its pixel's colour on all of its vertices.
  static void GenerateVertexColors(Mesh& mesh, const Bitmap& picture);
  /// The palette, 1 pixel wide and a row for each distinct colour in order of first appearance from the bottom row
  /// up (colours that differ only in alpha are distinct), point-filtered; and the mesh's uvs that pick from it. A
  /// picture without opaque pixels gives a palette of height 0.
  static TexturePtr GenerateTextureMap(Mesh& mesh, const Bitmap& picture);
};

}  // namespace Voxelizer
