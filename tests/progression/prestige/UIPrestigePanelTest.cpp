#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "activities/ActivitySaveData.h"
#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "engine/data/Terms.h"
#include "mining/BiomeData.h"
#include "mining/biomes/BiomeController.h"
#include "progression/ProgressionFeature.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/ui/UIPrestigePanel.h"
#include "progression/prestige/ui/UIPrestigeResultScreen.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/GUIUtil.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UINextGoal.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

/// The map's prestige tab, built by the real menu template.
class PrestigePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareProgressionMenus();
    // The biome the first prestige asks for is reached: only the picks are in question here.
    BiomeController::Instance()->UnlockBiome(*BiomeController::GetPrestigeRequirement(0));
    UIScreenManager::Instance()->Show("BiomeScreen");
    Frames::Step();
    GameObject& map = UIScreenManager::Instance()->GetActiveScreen("BiomeScreen")->Object();
    map.GetComponentInChildren<kit::TabStrip>(true)->Show(PRESTIGE_TAB);
    Frames::Step();
    panel = map.GetComponentInChildren<UIPrestigePanel>();
  }

  static constexpr int PRESTIGE_TAB = 2;

  static UISimplePopup* Popup() { return UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(); }
  static void RunFurnace() {
    FurnaceSaveData furnace;
    furnace.furnaceOperationSaveData = std::make_unique<FurnaceOperationSaveData>();
    furnace.furnaceOperationSaveData->IsActive = true;
    SaveData::Instance().furnaceSaveDatas["furnace0"] = std::move(furnace);
  }

  TemporaryDataDirectory folder;
  UIPrestigePanel* panel = nullptr;
};

TEST_F(PrestigePanelTest, SaysWhatIsMissingAndPrestigesNothingWithoutThePicks) {
  ASSERT_NE(panel, nullptr);
  SaveData::Instance().currentPicks = 0;
  panel->PrestigeClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "PRESTIGE/NeedsPicks");
  Popup()->OnOkayButton();
  EXPECT_EQ(PrestigeController::Level(), 0);
}

TEST_F(PrestigePanelTest, ItsButtonIsGreenOnlyWhileThePicksPayForThePrestige) {
  ASSERT_NE(panel, nullptr);
  const Image* face = nullptr;
  for (Button* button : panel->Object().GetComponentsInChildren<Button>(true)) {
    if (button->Object().Name() == "PrestigeButton") face = button->Object().GetComponent<Image>();
  }
  ASSERT_NE(face, nullptr);
  ASSERT_GT(PrestigeController::GetPrestigeCost(0), 2131);
  SaveData::Instance().currentPicks = 2130.6;
  Frames::Run(2);
  EXPECT_NE(face->GetColor(), Theme::Of(Tone::Go));
  const Label* cost = nullptr;
  for (Label* label : panel->Object().GetComponentsInChildren<Label>(true)) {
    if (label->Term().starts_with("PRESTIGE/Cost")) cost = label;
  }
  ASSERT_NE(cost, nullptr);
  // Short of the price, the cost says how many picks the player has, in red.
  EXPECT_EQ(cost->Term(), "PRESTIGE/CostShort");
  // As drawn: the text's colour under the label's tint, readable on the card.
  const auto drawn = [cost] { return cost->Style().color * cost->GetColor(); };
  EXPECT_EQ(drawn(), Theme::Of(Tone::Warning));
  EXPECT_GE(Theme::Contrast(drawn(), Theme::Of(Tone::Card)), Theme::LeastTextContrast);
  // Price and balance take one form, the price's: here the suffix form, with no digit grouping beside it.
  const double price = PrestigeController::GetPrestigeCost(0);
  ASSERT_GE(price, 1e5);
  EXPECT_EQ(cost->Text(), "Costs " + GUIUtil::Price(price) + " picks; you have 2.1 K");
  SaveData::Instance().currentPicks = price * 0.9;
  Frames::Run(2);
  EXPECT_EQ(cost->Text(), "Costs " + GUIUtil::Price(price) + " picks; you have " + GUIUtil::Amount(price * 0.9));
  EXPECT_EQ(cost->Text().find(','), std::string::npos) << cost->Text();
  SaveData::Instance().currentPicks = 1e30;
  Frames::Run(2);
  EXPECT_EQ(face->GetColor(), Theme::Of(Tone::Go));
  EXPECT_EQ(cost->Term(), "PRESTIGE/Cost");
  EXPECT_EQ(drawn(), Theme::Of(Tone::Go));
}

// The goal card beside the wall counts the prestige in the map's own figures: the price as the map asks it, and the
// picks held as they are, never capped at the price nor rounded below it once it is met.
TEST_F(PrestigePanelTest, TheGoalCardCountsThePicksHeldAgainstThePriceTheMapAsks) {
  ASSERT_NE(panel, nullptr);
  const double price = PrestigeController::GetPrestigeCost(0);
  ASSERT_GE(price, 1e5);
  const std::string asked = GUIUtil::Price(price);
  const struct {
    double held;
    std::string count;
  } cases[] = {
      {price * 0.9, GUIUtil::AmountBeside(price * 0.9, price) + " / " + asked},
      {std::ceil(price), asked + " / " + asked},
      {price * 4, GUIUtil::AmountBeside(price * 4, price) + " / " + asked},
  };
  for (const auto& [held, count] : cases) {
    SaveData::Instance().currentPicks = held;
    Frames::Run(2);
    const UINextGoal::Goal goal = UINextGoal::Current();
    ASSERT_EQ(goal.screen, "BiomeScreen") << held;
    ASSERT_EQ(goal.tab, PRESTIGE_TAB) << held;
    EXPECT_EQ(goal.number, count) << held;
  }
}

TEST_F(PrestigePanelTest, TheConfirmationWarnsOfRunningFurnacesAndOnlyItsYesPrestiges) {
  ASSERT_NE(panel, nullptr);
  struct Case {
    bool furnaceRunning;
    const char* message;
  };
  for (const Case c : {Case{false, "PRESTIGE/ConfirmBody"}, Case{true, "PRESTIGE/ConfirmFurnaces"}}) {
    SCOPED_TRACE(c.message);
    if (c.furnaceRunning) RunFurnace();
    SaveData::Instance().currentPicks = PrestigeController::GetPrestigeCost(0) + 1;
    panel->PrestigeClicked();
    Frames::Step();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->messageText().Term(), c.message);
    Popup()->OnCancelButton();
    Frames::Run(30);
    EXPECT_EQ(PrestigeController::Level(), 0);
  }
  panel->PrestigeClicked();
  Frames::Step();
  Popup()->OnOkayButton();
  Frames::Step();
  EXPECT_EQ(PrestigeController::Level(), 0) << "a yes is carried out once its question has gone";
  Frames::Run(30);
  EXPECT_EQ(PrestigeController::Level(), 1);
}

// The yes presses the tab's button again, which checks the price once more: picks spent while the question closed
// leave the prestige undone and say why.
TEST_F(PrestigePanelTest, AYesWhosePicksWereSpentMeanwhilePrestigesNothing) {
  ASSERT_NE(panel, nullptr);
  SaveData::Instance().currentPicks = PrestigeController::GetPrestigeCost(0) + 1;
  panel->PrestigeClicked();
  Frames::Step();
  Popup()->OnOkayButton();
  SaveData::Instance().currentPicks = 0;
  Frames::Run(30);
  EXPECT_EQ(PrestigeController::Level(), 0);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "PRESTIGE/NeedsPicks");
  Popup()->OnOkayButton();
  Frames::Run(30);

  SaveData::Instance().currentPicks = PrestigeController::GetPrestigeCost(0) + 1;
  panel->PrestigeClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "PRESTIGE/ConfirmBody") << "the next tap asks again";
}

// The question stands over the whole map: another of its tabs may come up under it before the answer, which still
// counts, and counts once.
TEST_F(PrestigePanelTest, AYesGivenWhileAnotherTabOfTheMapIsUpStillPrestigesAndTheNextTapAsksAgain) {
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> warnings;
  Log::SetListener([&warnings](Log::Level level, std::string_view line) {
    if (level != Log::Level::Info) warnings.emplace_back(line);
  });
  const ScopeGuard quiet([] { Log::SetListener(nullptr); });
  kit::TabStrip& tabs = *panel->Object().Root().GetComponentInChildren<kit::TabStrip>(true);
  SaveData::Instance().currentPicks = PrestigeController::GetPrestigeCost(0) + 1;
  panel->PrestigeClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  tabs.Show(PRESTIGE_TAB - 1);
  Frames::Step();
  ASSERT_FALSE(panel->Object().ActiveInHierarchy());
  Popup()->OnOkayButton();
  Frames::RunFor(0.5);
  EXPECT_EQ(PrestigeController::Level(), 1);
  EXPECT_EQ(warnings, std::vector<std::string>{});

  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(30);
  UIScreenManager::Instance()->Show("BiomeScreen");
  Frames::Step();
  UIScreenManager::Instance()
      ->GetActiveScreen("BiomeScreen")
      ->Object()
      .GetComponentInChildren<kit::TabStrip>(true)
      ->Show(PRESTIGE_TAB);
  Frames::Step();
  BiomeController::Instance()->UnlockBiome(*BiomeController::GetPrestigeRequirement(1));
  SaveData::Instance().currentPicks = PrestigeController::GetPrestigeCost(1) + 1;
  panel->PrestigeClicked();
  Frames::Step();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->messageText().Term(), "PRESTIGE/ConfirmBody") << "the next tap asks again";
  EXPECT_EQ(PrestigeController::Level(), 1);
}

TEST_F(PrestigePanelTest, APrestigeEndsOnItsResultWithThePearlsItPaidCountedIntoTheBalance) {
  ASSERT_NE(panel, nullptr);
  EnderPearls::Instance()->Award(7);
  const int64_t before = EnderPearls::Instance()->GetCount();
  SaveData::Instance().currentPicks = PrestigeController::GetPrestigeCost(0) + 1;
  panel->PrestigeClicked();
  Frames::Step();
  Popup()->OnOkayButton();
  Frames::RunFor(0.4);
  auto* result = UIScreenManager::Instance()->GetActiveScreen<UIPrestigeResultScreen>();
  ASSERT_NE(result, nullptr);
  const int64_t after = EnderPearls::Instance()->GetCount();
  ASSERT_GT(after, before);
  const auto texts = [result] {
    std::vector<std::string> all;
    for (const Label* label : result->Object().GetComponentsInChildren<Label>()) all.push_back(label->Text());
    return all;
  };
  const auto shows = [&texts](const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  EXPECT_TRUE(shows(Terms::Get("PRESTIGE/ResultLevel", {{"NUM", "1"}})));
  EXPECT_TRUE(shows(Terms::Get("PRESTIGE/ResultPaid", {{"NUM", std::to_string(after - before)}})));
  EXPECT_TRUE(shows(Terms::Get("PRESTIGE/ResultHeld", {{"NUM", std::to_string(before)}})))
      << "the balance starts where it stood";
  // The level reached stamps itself onto the card: larger at first, then at rest.
  const Label* levelLabel = nullptr;
  for (const Label* label : result->Object().GetComponentsInChildren<Label>()) {
    if (label->Term() == "PRESTIGE/ResultLevel") levelLabel = label;
  }
  ASSERT_NE(levelLabel, nullptr);
  const Transform& level = levelLabel->GetTransform();
  float largest = 0;
  for (int step = 0; step < 30; ++step) {
    Frames::Step();
    largest = std::max(largest, level.LocalScale().x);
  }
  EXPECT_GT(largest, 1.3f);
  Frames::RunFor(3);
  EXPECT_FLOAT_EQ(level.LocalScale().x, 1);
  EXPECT_TRUE(shows(Terms::Get("PRESTIGE/ResultHeld", {{"NUM", std::to_string(after)}})));
  result->Remove();
  Frames::Run(60);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIPrestigeResultScreen>(), nullptr);
}

}  // namespace

namespace {

/// The bar's canvas, which stands for everything over the wall.
const CanvasGroup* BarFade() {
  for (Canvas* canvas : Canvases::All()) {
    if (canvas->IsRoot() && canvas->SortingOrder() == UIHUDController::CanvasOrder)
      return canvas->Object().GetComponent<CanvasGroup>();
  }
  return nullptr;
}

// A game that can pay its first prestige, taken through the Map's prestige and its question to the yes.
void SayYesToTheFirstPrestige(MainGame& game) {
  BiomeController::Instance()->UnlockBiome(*BiomeController::GetPrestigeRequirement(0));
  SaveData::Instance().currentPicks = PrestigeController::GetPrestigeCost(0) + 1;
  GameObject& map = game.OpenMenu("BiomeScreen", 2);
  auto* panel = map.GetComponentInChildren<UIPrestigePanel>();
  ASSERT_NE(panel, nullptr);
  panel->PrestigeClicked();
  Frames::RunFor(0.5);
  UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()->OnOkayButton();
}

// The seconds of the pickaxe's spin and the portal are a moment of their own: what stands over the wall clears at
// the yes, and comes back with the result.
TEST(PrestigeShowTest, TheViewClearsForThePortalAndComesBackWithTheResult) {
  MainGame game;
  SayYesToTheFirstPrestige(game);
  if (HasFatalFailure()) return;
  Frames::RunFor(1.5);
  ASSERT_NE(BarFade(), nullptr);
  EXPECT_LT(BarFade()->Alpha(), 0.05f);
  EXPECT_EQ(PrestigeController::Level(), 0) << "the prestige comes as the player passes through the portal";
  Frames::RunFor(5);
  EXPECT_EQ(PrestigeController::Level(), 1);
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen<UIPrestigeResultScreen>(), nullptr);
  EXPECT_EQ(BarFade()->Alpha(), 1);
}

// Passing through the portal whitens the wall before the result comes: the words that the prestige is under way stay
// over the white until the result covers them, so that no frame of the show is white and nothing else.
TEST(PrestigeShowTest, TheWordsStayOverThePortalsWhiteUntilTheResult) {
  MainGame game;
  SayYesToTheFirstPrestige(game);
  if (HasFatalFailure()) return;
  const FadeGUI& flash = *UIMainCanvas::instance()->backgroundFadeGUI;
  const auto wordsShown = [] {
    for (const UITextInfoModal* words : World::Get().FindAll<UITextInfoModal>()) {
      if (const auto* group = words->Object().GetComponentInChildren<CanvasGroup>(); group && group->Alpha() > 0.5f)
        return true;
    }
    return false;
  };
  int whiteFrames = 0;
  for (double waited = 0; waited < 12; waited += 1.0 / 60) {
    Frames::Step();
    if (UIScreenManager::Instance()->GetActiveScreen<UIPrestigeResultScreen>()) break;
    if (flash.Alpha() < 0.9f) continue;
    ++whiteFrames;
    ASSERT_TRUE(wordsShown()) << "white and nothing else, " << waited << " s after the yes";
  }
  EXPECT_GT(whiteFrames, 0) << "the portal's white comes before the result";
  EXPECT_EQ(PrestigeController::Level(), 1);
}

}  // namespace
