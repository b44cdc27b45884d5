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

}  // namespace
