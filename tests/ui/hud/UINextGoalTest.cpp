#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "abilities/ui/UIStatusEffectController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UINextGoal.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {

class NextGoalTest : public testing::Test {
 protected:
  static const BiomeData& Desert() { return *BiomeManagerData::Instance()->desertBiome.Get(); }
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    GameObject* goal = GameObject::FindAnywhere("NextGoal");
    if (!goal) return texts;
    for (const Label* label : goal->GetComponentsInChildren<Label>()) texts.push_back(label->Text());
    return texts;
  }

  MainGame game;
};

TEST_F(NextGoalTest, TheMainViewNamesTheNextBiomeWithTheBlocksItAsksForAndATapOpensTheMap) {
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(Desert());
  ASSERT_NE(price.block, nullptr);
  ASSERT_GT(price.amount, 1);
  const int64_t have = BiomeCosts::Have(*price.block);
  Frames::RunFor(0.5);
  const std::string name = BiomeController::Instance()->GetBiome(&Desert())->GetBiomeNameTranslated();
  const std::string count = std::to_string(have) + " / " + std::to_string(price.amount);
  const std::vector<std::string> shown = Shown();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], Terms::Get("GOAL/Biome", {{"NAME", name}}));
  EXPECT_EQ(shown[1], Terms::Get("GOAL/Held", {{"BLOCK", price.block->NameLocalized()}}));
  EXPECT_EQ(shown[2], count);
  const UINextGoal::Goal goal = UINextGoal::Current();
  EXPECT_EQ(goal.picture, price.block->Icon.Name());
  // The card shows that picture beside the count, not only names it.
  const Image* picture = nullptr;
  for (const Image* image : GameObject::FindAnywhere("NextGoal")->GetComponentsInChildren<Image>()) {
    if (image->Object().Name() == "Picture") picture = image;
  }
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->GetSprite(), nullptr);
  EXPECT_EQ(picture->GetColor(), Color::White) << "the picture is drawn";
  EXPECT_FLOAT_EQ(goal.done, static_cast<float>(have) / static_cast<float>(price.amount));

  GameObject& ready = *GameObject::FindAnywhere("NextGoal")->Find("Goal/Ready");
  EXPECT_FALSE(ready.ActiveSelf()) << "a goal out of reach neither glows nor points";

  GameData::AddBlockToInventory(*price.block, price.amount, false);
  Frames::RunFor(0.5);
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().front(), Terms::Get("GOAL/BiomeReady", {{"NAME", name}}));
  EXPECT_EQ(UINextGoal::Current().done, 1);
  // Met, it glows in a pulse and an arrow swings in the place of its picture, asking for the tap.
  ASSERT_TRUE(ready.ActiveInHierarchy());
  const CanvasGroup& glow = *ready.GetComponent<CanvasGroup>();
  const Image* arrowImage = nullptr;
  for (const Image* image : GameObject::FindAnywhere("NextGoal")->GetComponentsInChildren<Image>()) {
    if (image->Object().Name() == "Arrow") arrowImage = image;
  }
  ASSERT_NE(arrowImage, nullptr);
  const RectTransform& arrow = *arrowImage->Object().GetComponent<RectTransform>();
  std::set<float> alphas, xs;
  for (int step = 0; step < 8; ++step) {
    Frames::RunFor(0.1);
    alphas.insert(glow.Alpha());
    xs.insert(arrow.AnchoredPosition().x);
  }
  EXPECT_GE(alphas.size(), 4u);
  EXPECT_GE(*alphas.begin(), 0.3f - 1e-4f);
  EXPECT_GE(xs.size(), 4u);
  EXPECT_EQ(arrowImage->Object().Parent()->GetComponent<Image>()->GetColor().a, 0)
      << "the arrow stands for the picture";

  GameObject::FindAnywhere("NextGoal")->GetComponentInChildren<Button>()->OnClick();
  Frames::Run(3);
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen("BiomeScreen"), nullptr);
  EXPECT_TRUE(Shown().empty() || !GameObject::FindAnywhere("NextGoal")->Child(0).ActiveSelf())
      << "a menu over the wall hides it";
}

TEST_F(NextGoalTest, OnceTheNextBiomeIsOpenTheGoalMovesOnToTheOneAfter) {
  BiomeController& biomes = *BiomeController::Instance();
  biomes.UnlockBiome(Desert());
  const BiomeData* next = biomes.GetNextBiomeToUnlock();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, &Desert());
  const std::string name = biomes.GetBiome(next)->GetBiomeNameTranslated();
  EXPECT_EQ(UINextGoal::Current().title, Terms::Get("GOAL/Biome", {{"NAME", name}}));
}

// A prestige opens one more level to every pickaxe, and the one in hand hardly digs until it has it: once the player
// can pay for that upgrade it comes before the next biome, and the goal's tap opens the pickaxes where it is made.
// Out of reach (its blocks may come from a biome still shut) the biome stays the goal.
TEST_F(NextGoalTest, AnUpgradeThePickaxeInHandWaitsForIsTheGoalOnceItIsPaidForAndATapOpensIt) {
  PickaxeData& wood = *PickaxeController::WoodPickaxe();
  ASSERT_EQ(PickaxeController::ActivePickaxe(), &wood);
  const std::string biomeGoal = UINextGoal::Current().title;
  const BlockData& block = *PickaxeController::GetPurchaseBlock(wood);
  const int32_t cost = PickaxeController::GetBlockCost(wood);
  GameData::AddBlockToInventory(block, cost, false);
  EXPECT_EQ(UINextGoal::Current().title, biomeGoal) << "a first run's pickaxe is at its top";

  SaveData::Instance().prestigeLevel = 1;
  Frames::RunFor(0.5);
  const UINextGoal::Goal goal = UINextGoal::Current();
  EXPECT_EQ(goal.title, Terms::Get("GOAL/PickaxeReady"));
  EXPECT_EQ(goal.picture, block.Icon.Name());
  EXPECT_EQ(goal.done, 1);
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().front(), goal.title);
  GameObject::FindAnywhere("NextGoal")->GetComponentInChildren<Button>()->OnClick();
  Frames::Run(3);
  auto* items = UIScreenManager::Instance()->GetActiveScreen<UITabbedWindow>();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Object().Name(), "InventoryMenu");
  EXPECT_EQ(items->LastIndex(), 1) << "the pickaxes";
  // Opened from the bar instead, left last on the blocks, the items still open where the upgrade is.
  items->ShowTabIndex(0);
  items->Remove();
  Frames::Run(2);
  UIScreenManager::Instance()->Show("InventoryMenu");
  Frames::Run(2);
  EXPECT_EQ(items->LastIndex(), 1) << "the bar's button opens the pickaxes while their upgrade waits";

  GameData::RemoveBlockFromInventory(block, GameData::GetInventoryCount(block));
  EXPECT_EQ(UINextGoal::Current().title, biomeGoal) << "an upgrade out of reach leaves the biome the goal";
  GameData::AddBlockToInventory(block, cost, false);
  wood.GetPickaxeSaveData(true)->level = PickaxeData::maxLevel();
  EXPECT_EQ(UINextGoal::Current().title, biomeGoal) << "at its top again";
}

TEST_F(NextGoalTest, TheStatusBubbleHangsUnderTheGoalInItsColumnClearOfTheWallsMiddle) {
  // Upright, sideways and on 16:10 screens both ways: the bubble takes the goal's column at the wall's right edge,
  // starting under the goal, so that it covers neither the middle of the wall, where the taps go, nor the pickaxe.
  for (const Vec2& screen : {Vec2(720, 1280), Vec2(1280, 720), Vec2(1280, 800), Vec2(800, 1280)}) {
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    Frames::RunFor(2);
    ASSERT_EQ(Input::IsLandscape(), screen.x > screen.y);
    GameObject* goal = GameObject::FindAnywhere("NextGoal");
    ASSERT_TRUE(goal && UIStatusEffectController::Instance);
    GameObject* bubble = UIStatusEffectController::Instance->RootRect.Get();
    ASSERT_TRUE(bubble);
    const auto column = RectOf(*goal).WorldCorners();
    const auto corners = RectOf(*bubble).WorldCorners();
    const auto whole = RectOf(*goal->Parent()).WorldCorners();
    const bool landscape = screen.x > screen.y;
    const float wallLeft = whole[0].x + (landscape ? Theme::LandscapeMenuShare : 0) * (whole[3].x - whole[0].x);
    // How far down a point lies from the foot of the goal, whichever way the world's y runs.
    const float down = column[0].y < column[1].y ? 1.0f : -1.0f;
    const std::string size =
        std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    EXPECT_NEAR(corners[0].x, column[0].x, 0.5f) << size;
    EXPECT_NEAR(corners[3].x, column[3].x, 0.5f) << size;
    EXPECT_GT(down * (column[0].y - corners[1].y), 0) << size << ": below the goal";
    // And below all that the goal's card draws, its bar included.
    ASSERT_NE(UINextGoal::ShownCard(), nullptr);
    float lowest = kit::ScreenRectOf(RectOf(*UINextGoal::ShownCard())).y;
    for (const Graphic* drawn : UINextGoal::ShownCard()->GetComponentsInChildren<Graphic>()) {
      lowest = std::min(lowest, kit::ScreenRectOf(RectOf(drawn->Object())).y);
    }
    EXPECT_LT(kit::ScreenRectOf(RectOf(*bubble)).Max().y, lowest) << size << ": below the goal's bar";
    EXPECT_GT(corners[0].x, (wallLeft + whole[3].x) / 2) << size << ": right of the wall's middle";
  }
}

// The name of what is counted stands on its own line over the bar whatever the count's length, so the caption keeps
// one form as the count grows; a count that carries its own word (picks) stays on the bar alone.
TEST_F(NextGoalTest, TheNameOfWhatIsCountedHasItsOwnLineOverTheBarHoweverLongTheCount) {
  const Vec2 sideways(1280, 800);
  Canvases::SetScreenSize(sideways);
  Input::Resize(sideways);
  Input::NextFrame();
  Frames::RunFor(2);
  ASSERT_NE(UINextGoal::ShownCard(), nullptr);
  UINextGoal& card = *GameObject::FindAnywhere("NextGoal")->GetComponent<UINextGoal>();
  const auto lines = [] {
    std::vector<std::string> shown;
    for (const Label* label : UINextGoal::ShownCard()->GetComponentsInChildren<Label>()) {
      if (label->Object().ActiveInHierarchy() && !label->Text().empty()) shown.push_back(label->Text());
    }
    return shown;
  };
  const UINextGoal::Goal first = UINextGoal::Current();
  ASSERT_FALSE(first.name.empty());
  EXPECT_EQ(lines(), (std::vector<std::string>{first.title, first.name, first.number})) << "a short count";

  UINextGoal::Goal far = first;
  far.number = "2.4 K / 30.3 K";
  far.name = "Martian Soil held";
  far.count = far.number + " " + far.name;
  card.ShowCount(far);
  EXPECT_EQ(lines(), (std::vector<std::string>{first.title, far.name, far.number})) << "a long one";

  // A late count of picks is as long, and keeps the bar's own size either way: no shrinking to fit a unit beside it.
  UINextGoal::Goal picks = first;
  picks.number = "359.9 K / 7 M";
  picks.name = Terms::Get("GOAL/PicksHeld");
  picks.count = picks.number + " picks";
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    Frames::RunFor(1);
    card.ShowCount(picks);
    EXPECT_EQ(lines(), (std::vector<std::string>{first.title, picks.name, picks.number})) << "a count of picks";
    Frames::Run(2);
    for (Label* label : UINextGoal::ShownCard()->GetComponentsInChildren<Label>()) {
      if (label->Text() == picks.number) EXPECT_GE(label->Laid().size, label->Style().maxSize - 0.01f);
    }
  }

  UINextGoal::Goal bare = first;
  bare.name.clear();
  bare.count = "1.7 B / 2.3 B picks";
  card.ShowCount(bare);
  EXPECT_EQ(lines(), (std::vector<std::string>{first.title, bare.count})) << "a count that names its own unit";
}

}  // namespace

// The card's words keep its inset from its edges, upright and sideways, however the title wraps.
TEST_F(NextGoalTest, TheCardsWordsStandInsideItsEdges) {
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    Frames::RunFor(1);
    Canvases::UpdateLayout();
    ASSERT_NE(UINextGoal::ShownCard(), nullptr);
    const Rect card = kit::ScreenRectOf(RectOf(*UINextGoal::ShownCard()));
    const float inset = Theme::Inset / 2 - 0.5f;
    for (Label* label : UINextGoal::ShownCard()->GetComponentsInChildren<Label>()) {
      if (!label->Object().ActiveInHierarchy() || label->Text().empty()) continue;
      const Rect line = kit::ScreenRectOf(RectOf(label->Object()));
      const float widest =
          std::max_element(label->Laid().lines.begin(), label->Laid().lines.end(), [](const auto& a, const auto& b) {
            return a.width < b.width;
          })->width;
      EXPECT_GE(line.x, card.x + inset) << label->Text();
      EXPECT_LE(line.x + line.width, card.x + card.width - inset) << label->Text();
      EXPECT_LE(widest, line.width + 0.5f) << label->Text() << ": its words fit its line";
      EXPECT_GE(line.y, card.y + inset) << label->Text();
      EXPECT_LE(line.y + line.height, card.y + card.height - inset) << label->Text();
    }
  }
}

TEST_F(NextGoalTest, ATapOnAGoalStillShortOfItsBlocksSaysWhereTheyComeFromOnTheMapAndGoesWithIt) {
  Frames::RunFor(0.5);
  ASSERT_LT(UINextGoal::Current().done, 1);
  GameObject::FindAnywhere("NextGoal")->GetComponentInChildren<Button>()->OnClick();
  Frames::Run(3);
  UIScreen* map = UIScreenManager::Instance()->GetActiveScreen("BiomeScreen");
  ASSERT_NE(map, nullptr);
  const auto toasts = [map] { return map->Object().Root().GetComponentsInChildren<kit::Toast>(); };
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_EQ(toasts().front()->Object().GetComponentInChildren<Label>()->Term(), "GOAL/WhereFrom");
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(30);
  EXPECT_TRUE(toasts().empty()) << "it goes with the map";
}
