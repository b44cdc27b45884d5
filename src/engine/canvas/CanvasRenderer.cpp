#include "engine/canvas/CanvasRenderer.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace {

Vec3 PositionOf(const CanvasQuad& quad, int corner) { return Vec3(quad.corners[corner], 0); }

/// The renderer's uvs go up from the texture's bottom; ours go down from its top.
Vec2 UvOf(const CanvasQuad& quad, int corner) { return {quad.uvs[corner].x, 1 - quad.uvs[corner].y}; }

/// Whether the mesh already holds the batch's quads, as the last frame built it.
bool Holds(const Mesh& mesh, const CanvasDrawList& quads, const CanvasBatch& batch) {
  const size_t count = batch.count * 4;
  if (mesh.Positions().size() != count || mesh.Uvs().size() != count || mesh.Colors().size() != count) return false;
  size_t at = 0;
  for (size_t q = batch.first; q < batch.first + batch.count; ++q) {
    const CanvasQuad& quad = quads.quads[q];
    for (int c = 0; c < 4; ++c, ++at) {
      if (mesh.Positions()[at] != PositionOf(quad, c) || mesh.Uvs()[at] != UvOf(quad, c) ||
          mesh.Colors()[at] != quad.color) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void CanvasRenderer::Begin() { used = 0; }

void CanvasRenderer::Fill(const CanvasDrawList& quads, DrawList& list, int firstOrder) {
  int order = firstOrder;
  for (size_t at = 0; at < quads.batches.size(); ++at) {
    const CanvasBatch& batch = quads.batches[at];
    if (used == meshes.size()) {
      meshes.push_back(std::make_shared<Mesh>());
      materials.push_back(std::make_shared<Material>("Unlit/Transparent"));
      sources.emplace_back();
    }
    Mesh& mesh = *meshes[used];
    Material& material = *materials[used];
    const Source source{&quads, quads.version, at};
    // The same batch of a list that has not been made again since fills its mesh as it did, as does one that lies
    // apart from the quads changed in their places since the version it was filled from.
    const Source& filled = sources[used];
    const bool apart = quads.changedFrom != 0 && filled == Source{&quads, quads.changedFrom, at} &&
                       (batch.first + batch.count <= quads.changedFirst || batch.first >= quads.changedUntil);
    const bool same = quads.version != 0 && (filled == source || apart);
    sources[used] = quads.version != 0 ? source : Source{};
    ++used;
    // A batch that is what it was last frame keeps its mesh as it stands, so that nothing reaches the graphics card
    // again and the frame can be seen to show what the last one did. It is compared where it stands, so that a
    // frame of still batches builds nothing.
    if (!same && !Holds(mesh, quads, batch)) {
      std::vector<Vec3> positions;
      std::vector<Vec2> uvs;
      std::vector<Color> colors;
      positions.reserve(batch.count * 4);
      uvs.reserve(batch.count * 4);
      colors.reserve(batch.count * 4);
      for (size_t q = batch.first; q < batch.first + batch.count; ++q) {
        const CanvasQuad& quad = quads.quads[q];
        for (int c = 0; c < 4; ++c) {
          positions.push_back(PositionOf(quad, c));
          uvs.push_back(UvOf(quad, c));
          colors.push_back(quad.color);
        }
      }
      mesh.Clear();
      mesh.SetIndexFormat(positions.size() > 65535 ? Mesh::IndexFormat::UInt32 : Mesh::IndexFormat::UInt16);
      mesh.SetUvs(std::move(uvs));
      mesh.SetColors(std::move(colors));
      std::vector<uint32_t> indices;
      indices.reserve(batch.count * 6);
      for (uint32_t base = 0; base < positions.size(); base += 4) {
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
      }
      mesh.SetPositions(std::move(positions));
      mesh.SetIndices(std::move(indices));
    }
    const TextureSource texture = batch.target    ? TextureSource(batch.target)
                                  : batch.texture ? TextureSource(batch.texture)
                                                  : TextureSource();
    if (material.GetTexture("mainTexture") != texture) material.SetTexture("mainTexture", texture);
    list.meshes.push_back({meshes[used - 1], materials[used - 1], Mat4(1), Layer, order++, -1});
  }
}

Camera CanvasRenderer::ScreenCamera(Vec2 screen) {
  Camera camera;
  camera.projection = Camera::Projection::Orthographic;
  camera.orthographicSize = screen.y / 2;
  camera.position = Vec3(screen.x / 2, screen.y / 2, -10);
  camera.nearClip = 0.1f;
  camera.farClip = 100;
  camera.clear = Camera::Clear::Nothing;
  camera.depth = 100;
  camera.layerMask = 1u << Layer;
  return camera;
}
