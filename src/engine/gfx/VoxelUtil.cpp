/*
 * Builds a mesh of boxes by walking a picture's opaque pixels in one fixed order, once for each
 * kind of vertex data. Positions come first, because the normals and the index format are worked
 * out from the number of vertices already in the mesh. Indices, colours and uvs walk the picture
 * again and count on meeting the boxes in the same order, so the picture must not change between
 * the steps.
 */
#include "engine/gfx/VoxelUtil.h"

#include <array>
#include <map>
#include <tuple>

namespace Voxelizer {
namespace {

constexpr int facesPerBox = 6;
constexpr int verticesPerBox = 24;
/// Beyond this many vertices the mesh takes 32-bit indices.
constexpr size_t sixteenBitVertexLimit = 32766;

/// Each face's corners (as numbered in `Corners`) and its normal.
struct Face {
  std::array<int, 4> corners;
  Vec3 normal;
};
// Positions and normals both follow the order of this table, so a row's corners and normal move
// together. Each row goes round the face's edge, which makes its first and third entries opposite
// corners, as are its second and fourth.
constexpr std::array<Face, facesPerBox> faces{{
    {{0, 1, 2, 3}, {0, -1, 0}},
    {{7, 4, 0, 3}, {-1, 0, 0}},
    {{4, 5, 1, 0}, {0, 0, 1}},
    {{6, 7, 3, 2}, {0, 0, -1}},
    {{5, 6, 2, 1}, {1, 0, 0}},
    {{7, 6, 5, 4}, {0, 1, 0}},
}};

bool IsOpaque(Pixel pixel) { return pixel.a != 0; }

/// The pixel of column `column`, counting rows from the bottom of the picture.
Pixel FromBottom(const Bitmap& picture, int column, int row) { return picture.At(column, picture.Height() - 1 - row); }

/// Visits every opaque pixel, bottom row first, left to right.
template <class Visit>
void ForEachOpaque(const Bitmap& picture, Visit visit) {
  for (int row = 0; row < picture.Height(); ++row) {
    for (int column = 0; column < picture.Width(); ++column) {
      if (const Pixel pixel = FromBottom(picture, column, row); IsOpaque(pixel)) visit(column, row, pixel);
    }
  }
}

std::array<Vec3, 8> Corners(const Bitmap& picture, int column, int row, float scale) {
  // In a picture 16 wide at scale 2, column 9 starts at 9 * 2 - 16 = 2 and ends at 4.
  const float x0 = static_cast<float>(column) * scale - static_cast<float>(picture.Width()) * scale / 2;
  const float y0 = static_cast<float>(row) * scale - static_cast<float>(picture.Height()) * scale / 2;
  const float x1 = x0 + scale, y1 = y0 + scale;
  return {{{x0, y0, scale},
           {x1, y0, scale},
           {x1, y0, -scale},
           {x0, y0, -scale},
           {x0, y1, scale},
           {x1, y1, scale},
           {x1, y1, -scale},
           {x0, y1, -scale}}};
}

size_t PixelCount(const Bitmap& picture) {
  // Widened before multiplying, so that the product is not worked out in int.
  return static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height());
}

}  // namespace

Mesh VoxelUtil::VoxelizeTexture2D(const Bitmap& picture, bool applyColorPerVertex, float scale) {
  Mesh mesh;
  GenerateVertices(mesh, picture, scale);
  GenerateNormals(mesh);
  GenerateTriangles(mesh, picture);
  if (applyColorPerVertex) GenerateVertexColors(mesh, picture);
  // Tells the device that it may cull back faces and leave out the walls between touching boxes.
  mesh.SetClosed(true);
  return mesh;
}

void VoxelUtil::GenerateVertices(Mesh& mesh, const Bitmap& picture, float scale) {
  if (PixelCount(picture) == 0) return;
  std::vector<Vec3> positions;
  positions.reserve(PixelCount(picture) * verticesPerBox);
  ForEachOpaque(picture, [&](int column, int row, Pixel) {
    const auto corners = Corners(picture, column, row, scale);
    for (const Face& face : faces) {
      for (const int corner : face.corners) positions.push_back(corners[corner]);
    }
  });
  mesh.SetPositions(std::move(positions));
}

void VoxelUtil::GenerateNormals(Mesh& mesh) {
  const size_t count = mesh.Positions().size();
  if (count == 0) return;
  std::vector<Vec3> normals;
  normals.reserve(count);
  // 48 vertices make 2 boxes, each given 6 normals 4 times over.
  for (size_t box = 0; box < count / verticesPerBox; ++box) {
    for (const Face& face : faces) normals.insert(normals.end(), 4, face.normal);
  }
  mesh.SetNormals(std::move(normals));
}

void VoxelUtil::GenerateTriangles(Mesh& mesh, const Bitmap& picture) {
  if (PixelCount(picture) == 0) return;
  // 1,365 boxes have 32,760 vertices and keep the narrow format; one more makes 32,784 and
  // switches.
  if (mesh.Positions().size() > sixteenBitVertexLimit) mesh.SetIndexFormat(Mesh::IndexFormat::UInt32);
  std::vector<uint32_t> indices;
  indices.reserve(mesh.Positions().size());
  uint32_t base = 0;
  ForEachOpaque(picture, [&](int, int, Pixel) {
    for (int face = 0; face < facesPerBox; ++face, base += 4) {
      // Two triangles that share the diagonal from corner 3 to corner 1. The second face, with
      // base 4, gets 7, 5, 4, 7, 6, 5. The device finds quads by such runs of six.
      for (const uint32_t corner : {3u, 1u, 0u, 3u, 2u, 1u}) indices.push_back(base + corner);
    }
  });
  mesh.SetIndices(std::move(indices));
}

void VoxelUtil::GenerateVertexColors(Mesh& mesh, const Bitmap& picture) {
  std::vector<Color> colors;
  colors.reserve(mesh.Positions().size());
  ForEachOpaque(picture,
                [&](int, int, Pixel pixel) { colors.insert(colors.end(), verticesPerBox, Color::FromPixel(pixel)); });
  mesh.SetColors(std::move(colors));
}

TexturePtr VoxelUtil::GenerateTextureMap(Mesh& mesh, const Bitmap& picture) {
  auto key = [](Pixel p) { return std::tuple(p.r, p.g, p.b, p.a); };
  std::map<std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>, int> rows;
  std::vector<Pixel> palette;
  std::vector<int> rowOfBox;
  ForEachOpaque(picture, [&](int, int, Pixel pixel) {
    // The palette's size before the push is the row a new colour is about to get; a colour met
    // before keeps its first row.
    const auto [at, added] = rows.try_emplace(key(pixel), static_cast<int>(palette.size()));
    if (added) palette.push_back(pixel);
    rowOfBox.push_back(at->second);
  });

  const int count = static_cast<int>(palette.size());
  // Row k counts from the bottom, as the uvs do; the bitmap's rows go down from the top.
  Bitmap pixels(1, count);
  for (int k = 0; k < count; ++k) pixels.At(0, count - 1 - k) = palette[k];

  std::vector<Vec2> uvs;
  uvs.reserve(rowOfBox.size() * verticesPerBox);
  for (const int k : rowOfBox) {
    // With 4 colours the centres lie at 1/8, 3/8, 5/8 and 7/8, half a row away from any neighbour.
    const Vec2 centre(0, static_cast<float>(2 * k + 1) / static_cast<float>(2 * count));
    uvs.insert(uvs.end(), verticesPerBox, centre);
  }
  if (!uvs.empty()) mesh.SetUvs(std::move(uvs));
  return std::make_shared<Texture>(std::move(pixels), Texture::Filter::Nearest);
}

}  // namespace Voxelizer
