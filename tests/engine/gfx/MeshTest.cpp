#include <gtest/gtest.h>

#include "engine/gfx/Mesh.h"

namespace {

TEST(Mesh, SaysWhatMakesItUndrawable) {
  Mesh mesh = Mesh::Quad();
  EXPECT_EQ(mesh.Problem(), std::nullopt);

  Mesh shortNormals = mesh;
  shortNormals.SetNormals({Vec3(0, 0, -1)});
  EXPECT_NE(shortNormals.Problem(), std::nullopt);

  Mesh beyond = mesh;
  beyond.SetIndices({0, 1, 4}, 1);
  EXPECT_NE(beyond.Problem(), std::nullopt);

  Mesh big;
  big.SetPositions(std::vector<Vec3>(70000));
  big.SetIndices({0, 1, 69999});
  EXPECT_NE(big.Problem(), std::nullopt) << "16-bit indices cannot reach vertex 69999";
  big.SetIndexFormat(Mesh::IndexFormat::UInt32);
  EXPECT_EQ(big.Problem(), std::nullopt);
}

TEST(Mesh, AppendMovesTheOtherMeshAndShiftsItsIndices) {
  Mesh combined = Mesh::Quad();
  Mesh coloured = Mesh::Quad();
  coloured.SetColors(std::vector<Color>(4, Color::Hex(0x3fb96b)));
  combined.Append(coloured, glm::translate(Mat4(1), Vec3(5, 0, 0)));

  ASSERT_EQ(combined.Positions().size(), 8u);
  EXPECT_EQ(combined.Positions()[4], Vec3(4.5f, -0.5f, 0));
  EXPECT_EQ(combined.Indices()[6], 4u);
  ASSERT_EQ(combined.Colors().size(), 8u);
  EXPECT_EQ(combined.Colors()[0], Color::White) << "the side without colours is filled in";
  EXPECT_EQ(combined.Colors()[7], Color::Hex(0x3fb96b));
  EXPECT_EQ(combined.Problem(), std::nullopt);
}

// The box is kept between changes, and every change that moves the positions is seen: a box that stayed behind would
// let the renderer think a moved mesh still lies where it was.
TEST(Mesh, ItsBoundsFollowEveryChangeOfItsPositions) {
  Mesh mesh;
  EXPECT_EQ(mesh.Bounds(), std::nullopt);
  mesh.SetPositions({Vec3(1, 2, 3), Vec3(-1, 5, 0)});
  EXPECT_EQ(mesh.Bounds(), std::pair(Vec3(-1, 2, 0), Vec3(1, 5, 3)));
  mesh.Append(Mesh::Quad(), glm::translate(Mat4(1), Vec3(10, 0, 0)));
  EXPECT_EQ(mesh.Bounds(), std::pair(Vec3(-1, -0.5f, 0), Vec3(10.5f, 5, 3)));
  Mesh copy = mesh;
  copy.SetPositions({Vec3(7)});
  EXPECT_EQ(copy.Bounds(), std::pair(Vec3(7), Vec3(7)));
  EXPECT_EQ(mesh.Bounds(), std::pair(Vec3(-1, -0.5f, 0), Vec3(10.5f, 5, 3))) << "a copy's change is its own";
  mesh.Clear();
  EXPECT_EQ(mesh.Bounds(), std::nullopt);
}

// Each face of the cube lies on its own side, faces outwards both by its normals and by the winding of its
// triangles, and shows the whole texture.
TEST(Mesh, EveryFaceOfTheCubeFacesOutAndShowsTheWholeTexture) {
  const Mesh cube = Mesh::Cube(2);
  ASSERT_EQ(cube.Positions().size(), 24u);
  ASSERT_EQ(cube.IndexCount(), 36);
  EXPECT_EQ(cube.Problem(), std::nullopt);
  const auto& indices = cube.Indices();
  for (size_t face = 0; face < 6; ++face) {
    Vec3 centre(0);
    Vec2 low(1), high(0);
    for (size_t corner = 0; corner < 4; ++corner) {
      centre += cube.Positions()[face * 4 + corner] / 4.0f;
      low = glm::min(low, cube.Uvs()[face * 4 + corner]);
      high = glm::max(high, cube.Uvs()[face * 4 + corner]);
    }
    EXPECT_NEAR(glm::length(centre), 1, 1e-5f) << "face " << face << " lies half the side out";
    EXPECT_GT(glm::dot(cube.Normals()[face * 4], centre), 0.99f) << "face " << face;
    EXPECT_EQ(low, Vec2(0)) << "face " << face;
    EXPECT_EQ(high, Vec2(1)) << "face " << face;
    // Its triangles wind as the quad's do about its normal, so that the outside is the side drawn.
    const Vec3 a = cube.Positions()[indices[face * 6]], b = cube.Positions()[indices[face * 6 + 1]],
               c = cube.Positions()[indices[face * 6 + 2]];
    const Vec3 turn = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(turn, centre), 0) << "face " << face;
  }
}

}  // namespace
