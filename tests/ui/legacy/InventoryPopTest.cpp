/*
 * Checks the pictures and kill-feed lines shown when blocks are gained: where they start, which
 * root or canvas order they get, where they land and when they are gone. The fixture builds the
 * legacy interface for direct calls to the pop, while the last two tests start a whole game and
 * reach the pop through time away and a mob's drop. Pictures and lines are found by searching the
 * children of their parent, so an empty search means they have left it.
 */
#include <gtest/gtest.h>

#include "chests_bosses/mobs/MobControllerNew.h"
#include "content/ContentLoader.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/IdleDamageController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/legacy/LegacyGUI.h"
#include "ui/widgets/UIKillfeedWidget.h"

namespace {

class InventoryPopTest : public testing::Test {
 protected:
  // Content is registered before the block is looked up, and templates before the interface is
  // built. A missing block fails fatally, which in gtest skips the test body, so the tests can
  // dereference it.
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

TEST_F(InventoryPopTest, AKillFeedLineShowsTheCountAsEveryCountReadsFadesInAndIsGoneAfterItsTime) {
  Pop().TweenKillFeedPopCanvas(*block, 1500);
  Frames::Step();
  const auto lines = Lines(*Pop().killfeedRoot);
  ASSERT_EQ(lines.size(), 1u);
  UIKillfeedWidget& line = *lines.front();
  EXPECT_EQ(line.textComponent.front()->Text(), "+1,500");
  // Samples come at about 0.32, 3.32 and 4.52 s, just after the ends of the fade in (0.31 s), the
  // steady part (3.13 s) and the fade out (4.4 s).
  Frames::RunFor(0.32);
  EXPECT_FLOAT_EQ(line.Alpha(), 1) << "shown after a tenth of its time";
  Frames::RunFor(3.0);
  EXPECT_LT(line.Alpha(), 1) << "fading from 3.13 s";
  Frames::RunFor(1.2);
  EXPECT_TRUE(Lines(*Pop().killfeedRoot).empty()) << "back in its pool after about 4.4 s";
}

TEST_F(InventoryPopTest, ALineMovesToTheNewOrientationsRootWhenTheScreenTurnsBeforeItShows) {
  Pop().TweenKillFeedPopCanvas(*block, 3);
  // The line was requested in portrait and no frame has run since, so a root settled for good at
  // the request would leave it in the wrong place.
  Canvases::SetScreenSize({1280, 720});
  Frames::Step();
  EXPECT_TRUE(Lines(*Pop().killfeedRoot).empty());
  EXPECT_EQ(Lines(*Pop().landscapeKillfeedRoot).size(), 1u);
}

TEST_F(InventoryPopTest, APictureUnderAPopupFliesToItsButtonInASecondAndShrinksAwayThere) {
  GameObject& popup = kit::MakeCanvas("Popup", 40);
  GameObject& button = kit::MakePart(kit::MakeCanvas("Bar", 20), "HeroButton");
  RectOf(button).Place({0.5f, 0}, {100, 80}, {0, 40});
  // Points the slot at a button of this test's own, so that the landing place is known.
  Pop().tweenPopLocations[InventoryPop::BUTTONINDEX_EQUIP] = RectOf(button);
  Frames::Step();
  const auto buttonCentre = [&button] {
    const auto corners = RectOf(button).WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  };
  Pop().TweenIntoPopCanvasWithTransform(nullptr, Rect{100, 200, 60, 60}, popup, 5, 0, Ease::InSine, 2);
  const auto pictures = popup.GetComponentsInChildren<Image>();
  ASSERT_EQ(pictures.size(), 1u) << "it flies under the popup";
  Transform& flying = pictures.front()->Object().GetTransform();
  // The rectangle counts y down from the top, while world positions count it up from the bottom.
  // Its centre is 200 + 30 = 230 down, which is 960 - 230 = 730 up; x is 100 + 30 = 130.
  EXPECT_NEAR(flying.Position().x, 130, 0.5f);
  EXPECT_NEAR(flying.Position().y, 960 - 230, 0.5f);
  Frames::RunFor(1.0);
  EXPECT_NEAR(flying.Position().x, buttonCentre().x, 1) << "a second, whatever the speed handed in";
  EXPECT_NEAR(flying.Position().y, buttonCentre().y, 1);
  EXPECT_LT(flying.LocalScale().x, 0.8f) << "shrinking from 0.85 s";
  Frames::RunFor(0.4);
  EXPECT_TRUE(popup.GetComponentsInChildren<Image>().empty()) << "back in its pool";
}

// A picture sent from a popup is seen over it the whole way; one sent from the wall (a mole's drop landing) while a
// popup is up stays under it rather than cross it, and after the popup has gone the pictures rise again.
TEST_F(InventoryPopTest, APictureRisesOverThePopupItLeavesButNotOverOneOpenedOverTheWall) {
  GameObject& popup = kit::MakeCanvas("Popup", 20);
  GameObject& face = kit::MakePart(popup, "Face");
  Frames::Step();
  const auto order = [] { return Pop().Object().GetComponent<Canvas>()->SortingOrder(); };
  // Lowers the pop's canvas below the popup's order of 20; the calls that follow show whether
  // sending a picture raises it again.
  kit::RewardLayer::SinkUnder(20, popup);
  ASSERT_LT(order(), 20);
  const Rect from{100, 200, 60, 60};
  Pop().TweenIntoPopCanvas(nullptr, from, 0.5f, 0, Ease::InSine, InventoryPop::BUTTONINDEX_INVENTORY, nullptr);
  EXPECT_LT(order(), 20) << "a drop from the wall stays under the popup";
  // The last argument tells where the picture comes from. The face is a child of the popup, and
  // that lets the canvas rise, where null left it sunk.
  Pop().TweenIntoPopCanvas(nullptr, from, 0.5f, 0, Ease::InSine, InventoryPop::BUTTONINDEX_INVENTORY, &face);
  EXPECT_EQ(order(), InventoryPop::CanvasOrder) << "one leaving the popup is seen over it";
  // The previous call raised the canvas, so it has to be sunk again before the popup goes, or the
  // final check would prove nothing.
  kit::RewardLayer::SinkUnder(20, popup);
  Destroy(popup);
  Frames::Step();
  Pop().TweenIntoPopCanvas(nullptr, from, 0.5f, 0, Ease::InSine, InventoryPop::BUTTONINDEX_INVENTORY, nullptr);
  EXPECT_EQ(order(), InventoryPop::CanvasOrder) << "with the popup gone the wall's drops show again";
  Frames::RunFor(1.5);
}

TEST(InventoryPopTimeAway, EachKindOfBlockGainedWhileBrieflyAwayPopsIntoTheItemsButtonHalfASecondApart) {
  MainGame game;
  const auto flying = [] {
    int count = 0;
    for (const Image* image : ResourceManager::inventoryPop->Object().GetComponentsInChildren<Image>()) {
      if (image->Object().Name().starts_with("InventoryPopPicture")) ++count;
    }
    return count;
  };
  // Two pickaxes owned and a hopper, so that ten minutes away bring blocks of several kinds.
  ASSERT_TRUE(IdleDamageController::IsAlive());
  int owned = 2;
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    // The post-decrement lets two pickaxes through: owned reads 2, then 1, and the loop stops when
    // it reads 0.
    if (owned-- <= 0) break;
    pickaxe->GetPickaxeSaveData(true)->level = 1;
  }
  IdleDamageController::Instance()->RecalcIdleDamage();
  StatController::UpdatePlayerStat(Stat::HopperEfficiency, "test", 100, false);
  GameData::Instance()->SetRawPPS(10);
  Biome* biome = BiomeController::CurrentBiome();
  ASSERT_NE(biome, nullptr);
  int kinds = 0;
  for (const auto& [block, count] : biome->BackgroundBlocks(600)) kinds += count > 0 ? 1 : 0;
  ASSERT_GE(kinds, 2) << "the fixture needs two kinds to show the spacing";
  GameData::Instance()->HandleIdleTime(Clock::UnbiasedUtc() - 600, nullptr);
  EXPECT_EQ(flying(), 0) << "the first waits half a second";
  // The checks fall at 0.6 s and 1.1 s, just past the starts due at 0.5 s and 1.0 s. A third kind
  // would start at 1.5 s, too late to disturb the count of two.
  Frames::RunFor(0.6);
  EXPECT_EQ(flying(), 1);
  Frames::RunFor(0.5);
  EXPECT_EQ(flying(), 2);
}

TEST(InventoryPopMobDrops, ADropFliesOutFromTheMobThenOnIntoTheItemsButtonWhereItPops) {
  MainGame game;
  const BlockData* dirt = FEntityManager::Get<BlockData>("dirt");
  ASSERT_NE(dirt, nullptr);
  const auto pictures = [] {
    std::vector<RectTransform*> found;
    for (Image* image : ResourceManager::inventoryPop->Object().GetComponentsInChildren<Image>()) {
      if (image->Object().Name().starts_with("InventoryPopPicture")) found.push_back(&RectOf(image->Object()));
    }
    return found;
  };
  const auto centreX = [](const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    return (corners[0].x + corners[2].x) / 2;
  };
  MobControllerNew::BlockDropAnimation(dirt, 3, Vec3(0));
  EXPECT_EQ(pictures().size(), 3u) << "three icons fly out through the pop";
  Frames::RunFor(0.9);
  EXPECT_EQ(pictures().size(), 3u) << "and on, one for one";
  // This brings the total to 2.9 s, when the pictures are at the button but not yet gone; one
  // second more clears them.
  Frames::RunFor(0.7 + 1.2 + 0.1);
  const auto popping = pictures();
  ASSERT_EQ(popping.size(), 3u);
  const RectTransform& items = RectOf(UIHUDController::Instance->buttonImages.front()->Object());
  for (const RectTransform* each : popping) {
    // Just x is compared, with a button's width to spare either way.
    EXPECT_NEAR(centreX(*each), centreX(items), items.Size().x) << "they drop into the items button";
  }
  Frames::RunFor(1.0);
  EXPECT_TRUE(pictures().empty());
}

}  // namespace
