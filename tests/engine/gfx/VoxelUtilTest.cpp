#include <gtest/gtest.h>

#include "engine/gfx/VoxelUtil.h"

using Voxelizer::VoxelUtil;

namespace {

constexpr Pixel red{255, 0, 0, 255}, faintRed{255, 0, 0, 1}, blue{0, 0, 255, 255};

/// A picture of `width` x `height` with `count` opaque pixels, filled from the top left.
Bitmap Opaque(int width, int height, int count) {
  Bitmap picture(width, height);
  for (int i = 0; i < count; ++i) picture.At(i % width, i / width) = red;
  return picture;
}

std::pair<Vec3, Vec3> Bounds(const Mesh& mesh) {
  Vec3 low(1e9f), high(-1e9f);
  for (const Vec3& p : mesh.Positions()) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return {low, high};
}

TEST(VoxelUtil, OnePixelIsOneClosedBoxWithAPaletteOfOneRow) {
  Bitmap picture(3, 2);
  picture.At(1, 0) = red;  // top row, middle column
  Mesh mesh = VoxelUtil::VoxelizeTexture2D(picture, false, 1);
  ASSERT_EQ(mesh.Positions().size(), 24u);
  ASSERT_EQ(mesh.Indices().size(), 36u);
  EXPECT_FALSE(mesh.Problem());

  // Rows count from the bottom, so the top row of the picture lies at the top of the slab.
  const auto [low, high] = Bounds(mesh);
  EXPECT_EQ(low, Vec3(-0.5f, 0, -1));
  EXPECT_EQ(high, Vec3(0.5f, 1, 1));

  // Every face's normal points away from the box's centre, and its four corners lie on that side.
  const Vec3 centre = (low + high) / 2.0f;
  for (size_t v = 0; v < 24; ++v) {
    EXPECT_GT(glm::dot(mesh.Positions()[v] - centre, mesh.Normals()[v]), 0) << "vertex " << v;
  }
  // Each face is two triangles over its own four vertices.
  EXPECT_EQ(std::vector<uint32_t>(mesh.Indices().begin(), mesh.Indices().begin() + 12),
            (std::vector<uint32_t>{3, 1, 0, 3, 2, 1, 7, 5, 4, 7, 6, 5}));

  const TexturePtr palette = VoxelUtil::GenerateTextureMap(mesh, picture);
  EXPECT_EQ(palette->Pixels(), Bitmap(1, 1, red));
  EXPECT_EQ(palette->filter, Texture::Filter::Nearest);
  EXPECT_EQ(mesh.Uvs(), std::vector<Vec2>(24, Vec2(0, 0.5f)));
}

TEST(VoxelUtil, ThePaletteKeepsFirstAppearanceFromTheBottomAndTellsAlphasApart) {
  // Bottom row: blue, red; top row: faint red (a box all the same), blue.
  Bitmap picture(2, 2);
  picture.At(0, 1) = blue;
  picture.At(1, 1) = red;
  picture.At(0, 0) = faintRed;
  picture.At(1, 0) = blue;
  Mesh mesh = VoxelUtil::VoxelizeTexture2D(picture, true, 1);
  EXPECT_EQ(mesh.Positions().size(), 4u * 24);

  const TexturePtr palette = VoxelUtil::GenerateTextureMap(mesh, picture);
  // Palette row k counts from the bottom of the texture, whose bitmap rows go down from the top.
  const Bitmap& rows = palette->Pixels();
  ASSERT_EQ(rows.Height(), 3);
  EXPECT_EQ(rows.At(0, 2), blue);
  EXPECT_EQ(rows.At(0, 1), red);
  EXPECT_EQ(rows.At(0, 0), faintRed);
  // The boxes in pixel order take rows 0, 1, 2, 0, at the rows' centres.
  const float centres[] = {1 / 6.0f, 3 / 6.0f, 5 / 6.0f, 1 / 6.0f};
  for (int box = 0; box < 4; ++box) EXPECT_FLOAT_EQ(mesh.Uvs()[box * 24 + 7].y, centres[box]) << "box " << box;
  EXPECT_EQ(mesh.Colors()[3 * 24], Color::FromPixel(blue));
  EXPECT_EQ(mesh.Colors()[2 * 24 + 23], Color::FromPixel(faintRed));
}

TEST(VoxelUtil, IndicesWidenOnlyPastSixteenBitsWorthOfBoxes) {
  struct Case {
    int opaque;
    Mesh::IndexFormat format;
  };
  for (const Case c : {Case{1365, Mesh::IndexFormat::UInt16}, Case{1366, Mesh::IndexFormat::UInt32}}) {
    const Mesh mesh = VoxelUtil::VoxelizeTexture2D(Opaque(40, 40, c.opaque), false, 1);
    EXPECT_EQ(mesh.GetIndexFormat(), c.format) << c.opaque << " pixels";
    EXPECT_EQ(mesh.Indices().back(), static_cast<uint32_t>(c.opaque * 24 - 3));
    EXPECT_FALSE(mesh.Problem());
  }
}

TEST(VoxelUtil, AFullPictureIsCentredOnTheOriginAtItsScale) {
  const auto [low, high] = Bounds(VoxelUtil::VoxelizeTexture2D(Opaque(32, 32, 32 * 32), false, 1));
  EXPECT_EQ(low, Vec3(-16, -16, -1));
  EXPECT_EQ(high, Vec3(16, 16, 1));
  const auto [halfLow, halfHigh] = Bounds(VoxelUtil::VoxelizeTexture2D(Opaque(64, 64, 64 * 64), false, 0.5f));
  EXPECT_EQ(halfLow, Vec3(-16, -16, -0.5f));
  EXPECT_EQ(halfHigh, Vec3(16, 16, 0.5f));
}

TEST(VoxelUtil, AClearPictureGivesAnEmptyMeshAndAnEmptyPalette) {
  Mesh mesh = VoxelUtil::VoxelizeTexture2D(Bitmap(4, 4), true, 1);
  EXPECT_TRUE(mesh.Positions().empty());
  EXPECT_EQ(mesh.IndexCount(), 0);
  EXPECT_FALSE(mesh.Problem());
  EXPECT_EQ(VoxelUtil::GenerateTextureMap(mesh, Bitmap(4, 4))->Pixels().Height(), 0);
}

}  // namespace
