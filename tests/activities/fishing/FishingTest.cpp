/*
 * Checks fishing from its formulas up to its screens, with levels, currencies and fish all kept in
 * the save. The helpers read and write that save directly, so a test can set up a state without
 * playing to it. The first two tests call AquaticController alone, for prices, waits, picture
 * stages and random catches. The last goes through the season screen and the fishing area, where
 * an upgrade, a cast and a catch must show up in the same save entries.
 */
#include <gtest/gtest.h>

#include <set>

#include "activities/fishing/AquaticController.h"
#include "activities/fishing/FishingArea.h"
#include "engine/canvas/Image.h"
#include "engine/scene/World.h"
#include "foundation/FEntityManager.h"
#include "game/GameBalance.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/PriceButton.h"

namespace {

// Looks up without inserting, so an item never held counts as 0 and the save stays unchanged.
int64_t Held(const std::string& id) {
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(id);
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

// Adds to the amount already held; the first gift of an item creates its entry, whose id is then
// set to match its key.
void Give(const std::string& id, int64_t amount) {
  auto& entry = SaveData::Instance().blockSaveDatas[id];
  entry.id = id;
  entry.amount = entry.amount + amount;
}

void SetLevel(FishRodPart part, int32_t level) {
  SaveData::Instance().fishRodLevels[static_cast<int32_t>(part)] = level;
}

class FishingTest : public testing::Test {
 protected:
  MainGame game;
};

TEST_F(FishingTest, PricesWaitsAndPictureStagesFollowTheLevels) {
  struct Price {
    FishRodPart part;
    int32_t level, price;
  };
  // In single precision 20 x 1.15 is 23; widened to double it would truncate to 22.
  const Price prices[] = {{FishRodPart::Rod, 0, 20}, {FishRodPart::Rod, 1, 23}, {FishRodPart::Rod, 2, 26},
                          {FishRodPart::Hook, 0, 5}, {FishRodPart::Hook, 1, 5}, {FishRodPart::Hook, 2, 6},
                          {FishRodPart::Rod, 10, 80}};
  // Fractions are dropped: a rod at level 2 is 20 x 1.15 x 1.15 = 26.45, so 26, and a hook at
  // level 1 is 5.75, so 5.
  for (const Price& row : prices) {
    EXPECT_EQ(AquaticController::GetCostForPartAndLevel(row.part, row.level), row.price) << row.level;
  }
  // Level 150 is charged as level 100. Left to grow, its price would be about 25 billion, more
  // than an int32_t holds.
  EXPECT_EQ(AquaticController::GetCostForPartAndLevel(FishRodPart::Rod, 150),
            AquaticController::GetCostForPartAndLevel(FishRodPart::Rod, 100));

  // Each listed wait is 30 seconds less one per speed level, so level 29 gives 1 second.
  const std::pair<int32_t, int32_t> waits[] = {{0, 30}, {28, 2}, {29, 1}};
  for (const auto& [speed, seconds] : waits) {
    SetLevel(FishRodPart::Speed, speed);
    EXPECT_EQ(AquaticController::GetSecondsToWait(), seconds) << speed;
  }
  const std::pair<int32_t, int32_t> stages[] = {{0, 0}, {5, 0}, {9, 0}, {10, 1}, {49, 2}, {150, 4}, {500, 8}};
  for (const auto& [level, stage] : stages) {
    EXPECT_EQ(AquaticController::GetGraphicIndexLevelForPart(FishRodPart::Hook, level), stage) << level;
  }
  EXPECT_EQ(AquaticController::GetGraphicIndexLevelForPart(FishRodPart::Speed, 500), 0) << "Speed has no pictures";
}

TEST_F(FishingTest, ANewRodCatchesOnlyFishThatNeedNothing) {
  SaveData::Instance().fishRodLevels.clear();
  for (AquaticData* table :
       {static_cast<AquaticData*>(AquaticData::Instance()), static_cast<AquaticData*>(NetherAquaticData::Instance())}) {
    ASSERT_TRUE(table);
    EXPECT_TRUE(std::ranges::any_of(table->FishDropRequirements,
                                    [](const FishDropRequirement& entry) { return entry.listFishDropPairs.empty(); }));
  }
  std::set<const BlockData*> caught;
  std::set<int32_t> experience;
  for (int cast = 0; cast < 400; ++cast) {
    const FishReward reward = AquaticController::GetRandomFishReward(Record::AquaticFishCaught);
    ASSERT_TRUE(reward.fishBlockData);
    caught.insert(reward.fishBlockData);
    experience.insert(reward.FishExpEarned);
  }
  for (const FishDropRequirement& entry : AquaticData::Instance()->FishDropRequirements) {
    // Checks both directions: a fish without requirements must have turned up within the 400
    // casts, and a fish with any must not have.
    EXPECT_EQ(caught.contains(entry.fishBlockData.Get()), entry.listFishDropPairs.empty()) << entry.fishBlockData->id;
  }
  // The set is ordered, so its ends are the lowest and highest rewards seen; the casts must be
  // numerous enough for both to come up.
  EXPECT_EQ(*experience.begin(), 47);
  EXPECT_EQ(*experience.rbegin(), 51) << "50 experience, give or take five percent, the top excluded";

  const BlockData* clown = FEntityManager::Get<BlockData>("fishclown");
  SetLevel(FishRodPart::Hook, 2);
  bool clownBites = false;
  for (int cast = 0; cast < 400 && !clownBites; ++cast) {
    clownBites = AquaticController::GetRandomFishReward(Record::AquaticFishCaught).fishBlockData == clown;
  }
  EXPECT_TRUE(clownBites) << "the hook it needs makes it droppable";
}

TEST_F(FishingTest, TheSeasonScreenUpgradesCastsAndFillsTheDex) {
  Give("fishexp", 1000);
  Give("fishcoin", 25);
  auto* screen = UIScreenManager::Instance()->Show<UIAquaticEventScreen>(UIAquaticEventScreen::ScreenName);
  ASSERT_TRUE(screen);
  Frames::Run(3);
  FishRodUpgradeHelper* hook = nullptr;
  FishRodUpgradeHelper* speed = nullptr;
  for (const auto& row : screen->itemCostHelpers) {
    if (row->fishRodPart == FishRodPart::Hook) hook = row.Get();
    if (row->fishRodPart == FishRodPart::Speed) speed = row.Get();
  }
  ASSERT_TRUE(hook && speed);
  // A row's price display takes the price, then the part goes up.
  hook->itemCostHelper->OnButtonAttemptPurchase();
  EXPECT_EQ(AquaticController::GetLevelOfPart(FishRodPart::Hook), 1);
  EXPECT_EQ(Held("fishexp"), 995);
  // Written straight to the save, so the rows are refreshed before the tap. The level also
  // shortens the wait for the cast further down to one second.
  SetLevel(FishRodPart::Speed, 29);
  screen->RefreshRows();
  speed->itemCostHelper->OnButtonAttemptPurchase();
  EXPECT_EQ(AquaticController::GetLevelOfPart(FishRodPart::Speed), 29) << "Speed stops at 29";
  EXPECT_EQ(Held("fishexp"), 995) << "a maxed row takes nothing";

  screen->WhenFishingAreaClicked();
  Frames::Run(3);
  auto* view = UIScreenManager::Instance()->GetActiveScreen<UIFishingAreaScreen>();
  ASSERT_TRUE(view);
  view->Cast();
  EXPECT_EQ(Held("fishcoin"), 25 - GameBalance::gameBalance().fishCoinCost);
  view->Cast();
  EXPECT_EQ(Held("fishcoin"), 25 - GameBalance::gameBalance().fishCoinCost) << "one line in the water at a time";
  // Taken while the line is still in the water, so the difference after two seconds is the catch's
  // own experience, 47 at the least.
  const int64_t experience = Held("fishexp");
  Frames::RunFor(2);
  EXPECT_GE(Held("fishexp"), experience + 47) << "a one-second wait, then the catch";

  // The dex lists the fish caught first.
  view->Remove();
  Frames::Run(30);
  screen->SetScrollData();
  const auto& dex = screen->scrollController->data;
  ASSERT_FALSE(dex.empty());
  // The fish just caught is enough to put a held one in front, while the last entry must still be
  // one never caught.
  EXPECT_GT(Held(dex.front()->id), 0);
  EXPECT_EQ(Held(dex.back()->id), 0);
}

}  // namespace
