#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "mining/BlockData.h"
#include "tests/support/Frames.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/legacy/LegacyGUI.h"
#include "ui/widgets/UIKillfeedWidget.h"

namespace {

class InventoryPopTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    ContentLoader::RegisterContent();
    LegacyGUI::RegisterTemplates();
    LegacyGUI::Build();
    Frames::Step();
    block = FEntityManager::Get<BlockData>("dirt");
    ASSERT_NE(block, nullptr);
  }

  static InventoryPop& Pop() { return *ResourceManager::inventoryPop; }
  static std::vector<UIKillfeedWidget*> Lines(RectTransform& root) {
    return root.Object().GetComponentsInChildren<UIKillfeedWidget>();
  }

  const BlockData* block = nullptr;
};

TEST_F(InventoryPopTest, AKillFeedLineShowsTheSuffixedCountFadesInAndIsGoneAfterItsTime) {
  Pop().TweenKillFeedPopCanvas(*block, 1500);
  Frames::Step();
  const auto lines = Lines(*Pop().killfeedRoot);
  ASSERT_EQ(lines.size(), 1u);
  UIKillfeedWidget& line = *lines.front();
  EXPECT_EQ(line.textComponent.front()->Text(), "+1.5 K");
  Frames::RunFor(0.32);
  EXPECT_FLOAT_EQ(line.Alpha(), 1) << "shown after a tenth of its time";
  Frames::RunFor(3.0);
  EXPECT_LT(line.Alpha(), 1) << "fading from 3.13 s";
  Frames::RunFor(1.2);
  EXPECT_TRUE(Lines(*Pop().killfeedRoot).empty()) << "back in its pool after about 4.4 s";
}

TEST_F(InventoryPopTest, ALineMovesToTheNewOrientationsRootWhenTheScreenTurnsBeforeItShows) {
  Pop().TweenKillFeedPopCanvas(*block, 3);
  Canvases::SetScreenSize({1280, 720});
  Frames::Step();
  EXPECT_TRUE(Lines(*Pop().killfeedRoot).empty());
  EXPECT_EQ(Lines(*Pop().landscapeKillfeedRoot).size(), 1u);
}

}  // namespace
