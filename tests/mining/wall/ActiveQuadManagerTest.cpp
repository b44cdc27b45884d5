/*
 * Checks that an offset-animated wall scrolls its shared material with time, and that the next
 * look sets the offset back to zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "mining/wall/ActiveQuadManager.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockWall.h"
#include "tests/support/Frames.h"

namespace {

TEST(ActiveQuadManager, AnOffsetAnimatedWallScrollsItsMaterialAndTheNextLookPutsItBack) {
  Frames::UseVirtualClock();
  GameObject& wall = GameObject::Create("BlockWall");
  auto& quads = wall.AddComponent<ActiveQuadManager>();
  quads.topQuads.push_back(GameObject::Create("Quad", &wall).AddComponent<MeshRenderer>());

  const auto lava = std::make_shared<Material>("Lit");
  BlockWallConfig flowing{.blockBreakType = BlockBreakType::OffsetAnimated, .singleBlockWallMaterials = {lava}};
  // The rate is in texture widths and heights per second, so one second should move the offset by
  // about (0.5, -0.25). The tolerance of 0.02 allows for 0.04 seconds of drift on the faster axis.
  flowing.materialOffsetRate = {0.5f, -0.25f};
  BlockWallConfig still{.blockBreakType = BlockBreakType::Single,
                        .singleBlockWallMaterials = {std::make_shared<Material>("Lit")}};
  Block block(nullptr, 1);
  block.blockWallConfig = &flowing;

  quads.ChangeBlockWallMaterial(block);
  EXPECT_EQ(quads.topQuads[0]->SharedMaterial(), lava);
  Frames::RunFor(1);
  const Vec4 moved = lava->GetVector("textureTransform");
  EXPECT_NEAR(moved.x, 0.5f, 0.02f);
  EXPECT_NEAR(moved.y, -0.25f, 0.02f);

  block.blockWallConfig = &still;
  quads.ChangeBlockWallMaterial(block);
  Frames::RunFor(0.5);
  // Reads the lava material again, not the new one: it is shared, so an offset left on it would
  // still be there the next time it is used.
  const Vec4 back = lava->GetVector("textureTransform");
  EXPECT_EQ(back.x, 0);
  EXPECT_EQ(back.y, 0);
  EXPECT_EQ(back.z, moved.z) << "only the offset is undone, not the scale";
}

}  // namespace
