#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

/// Triangles built at run time. It lives in memory and reaches the graphics card when first drawn after a change, so
/// meshes can be built and tested without a GL context.
///
/// Normals, uvs and colours are optional; when given, there is one per position. Indices come in sub-meshes, each
/// drawn with a material of its own.
class Mesh {
 public:
  enum class IndexFormat { UInt16, UInt32 };

  const std::vector<Vec3>& Positions() const { return positions; }
  void SetPositions(std::vector<Vec3> values);
  const std::vector<Vec3>& Normals() const { return normals; }
  void SetNormals(std::vector<Vec3> values);
  const std::vector<Vec2>& Uvs() const { return uvs; }
  void SetUvs(std::vector<Vec2> values);
  const std::vector<Color>& Colors() const { return colors; }
  void SetColors(std::vector<Color> values);

  int SubmeshCount() const { return static_cast<int>(submeshes.size()); }
  /// Empty when the sub-mesh does not exist.
  const std::vector<uint32_t>& Indices(int submesh = 0) const;
  /// Three a triangle. Adds sub-meshes up to `submesh` as needed.
  void SetIndices(std::vector<uint32_t> values, int submesh = 0);
  int IndexCount() const;

  /// 16-bit indices reach 65,535 vertices; the format must be switched before drawing more.
  IndexFormat GetIndexFormat() const { return indexFormat; }
  void SetIndexFormat(IndexFormat format);

  /// Adds `other`, moved by `transform`, as further vertices; its sub-meshes join the ones of the same number.
  void Append(const Mesh& other, const Mat4& transform = Mat4(1));
  void Clear();

  /// What makes the mesh undrawable, if anything: lists of the wrong length or indices beyond the vertices.
  std::optional<std::string> Problem() const;

  /// A closed solid, only ever seen from outside, whose triangles wind counter-clockwise seen from outside: the faces
  /// turned away from the camera are hidden behind the others, and are left out of the drawing.
  bool IsClosed() const { return closed; }
  void SetClosed(bool on) { closed = on; }

  /// Goes up with every change.
  int Revision() const { return revision; }

  /// The smallest box round the positions, its lowest corner then its highest; none for a mesh without positions.
  /// Worked out again only after a change, so that a mesh drawn every frame is not walked every frame.
  std::optional<std::pair<Vec3, Vec3>> Bounds() const;

  /// A square of the given size in the xy plane, centred on the origin, facing -z (towards a camera at the origin's
  /// -z side), with uvs from 0 at its bottom left to 1 at its top right.
  static Mesh Quad(Vec2 size = Vec2(1));
  /// A cube of the given side centred on the origin, each of its six faces a `Quad` turned outwards, so that every
  /// face shows the whole of a texture, as a block does.
  static Mesh Cube(float side = 1);

 private:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::vector<uint32_t>> submeshes;
  IndexFormat indexFormat = IndexFormat::UInt16;
  int revision = 0;
  bool closed = false;
  mutable std::optional<std::pair<Vec3, Vec3>> bounds;
  mutable int boundsRevision = -1;
  mutable std::optional<std::string> problem;
  mutable int problemRevision = -1;

  std::optional<std::string> FindProblem() const;
};

using MeshPtr = std::shared_ptr<Mesh>;
