/*
 * Builds a flat grid mesh and feeds its material a running time. Start fetches the renderer and
 * builds the first grid; after that Update compares resolution and scale with the values last
 * built and calls Rebuild only when one differs.
 */
#include "presentation/animation/PixelWater.h"

#include <algorithm>
#include <vector>

#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

MeshPtr PixelWaterController::CreateMesh(MeshPtr mesh, int size, float width, float length) {
  // Each side has one more vertex than cells: 20 cells make 21 x 21 = 441 vertices and 2400
  // indices.
  const int n = std::max(size, 2), a = n + 1;
  if (!mesh) mesh = std::make_shared<Mesh>();
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  positions.reserve(static_cast<size_t>(a) * a);
  for (int i = 0; i < a; ++i) {
    for (int j = 0; j < a; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(n), v = static_cast<float>(i) / static_cast<float>(n);
      positions.emplace_back((0.5f - u) * width, 0, (0.5f - v) * length);
      normals.emplace_back(0, 1, 0);
      uvs.emplace_back(u, v);
    }
  }
  std::vector<uint32_t> triangles;
  triangles.reserve(static_cast<size_t>(n) * n * 6);
  for (int cell = 0; cell < n * n; ++cell) {
    // A row holds n + 1 vertices but starts only n cells, so with 20 cells, cell 20 starts at
    // vertex 21, not 20.
    const auto c = static_cast<uint32_t>(cell % n + a * (cell / n)), row = static_cast<uint32_t>(a);
    triangles.insert(triangles.end(), {c + row + 1, c + 1, c, c + row, c + row + 1, c});
  }
  mesh->Clear();
  // 16-bit indices no longer suffice from 255 cells a side, which make 65536 vertices.
  if (positions.size() > 65535) mesh->SetIndexFormat(Mesh::IndexFormat::UInt32);
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUvs(std::move(uvs));
  mesh->SetIndices(std::move(triangles));
  return mesh;
}

void PixelWaterController::Start() {
  renderer = Object().GetComponent<MeshRenderer>();
  if (renderer && material) renderer->SetSharedMaterial(material);
  Rebuild();
}

void PixelWaterController::Rebuild() {
  _lastResolution = resolution;
  _lastScale = scale;
  mesh = CreateMesh(mesh, resolution, scale, scale);
  // A rebuild refills the same mesh, so the renderer needs it handed over only once.
  if (renderer && renderer->GetMesh() != mesh) renderer->SetMesh(mesh);
}

void PixelWaterController::Update() {
  if (resolution != _lastResolution || scale != _lastScale) Rebuild();
  seconds += static_cast<float>(Time::DeltaTime());
  if (material) material->SetFloat("time", seconds);
}
