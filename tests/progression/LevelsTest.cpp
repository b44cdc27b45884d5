/*
 * Checks the rules by which prestige, ascension, their currencies and skills change the save. The
 * controllers work on the shared save, so a test sets up a case by writing save fields and reads
 * the outcome through the controllers, or the other way round. Prestige and ascension also
 * announce themselves, and handlers inside the tests check what already holds while the event is
 * raised. The last test writes the save out as text, loads it again and reads the balances and
 * levels back.
 */
#include <gtest/gtest.h>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

class Levels : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }

  SaveData& save = SaveData::Instance();
};

TEST_F(Levels, ThePrestigeLevelIsSavedAndAnnouncedOnlyWhenItChanges) {
  int updates = 0;
  PrestigeController::PrestigeLevelUpdateEvent += Callback<>::Unowned([&] { ++updates; });
  PrestigeController::SetLevel(3);
  PrestigeController::SetLevel(3);
  // A negative level is stored as 0. The first 3 and the drop to 0 are changes and announce
  // themselves; the repeated 3 does not, hence two updates.
  PrestigeController::SetLevel(-2);
  EXPECT_EQ(save.prestigeLevel, 0);
  EXPECT_EQ(updates, 2);
}

TEST_F(Levels, PicksOfThisAscensionStartFromThePicksHeldWhenTheSaveNeverCountedThem) {
  save.currentPicks = 1234;
  EXPECT_EQ(AscensionController::PicksEarnedThisAscension(), 1234);
  // The first read fixed the count at 1234, so emptying the purse no longer moves it.
  save.currentPicks = 0;
  EXPECT_EQ(AscensionController::PicksEarnedThisAscension(), 1234);
}

TEST_F(Levels, PrestigePearlsAddTheRoundedUpPercentAndTheFlatStat) {
  auto& prestige = *PrestigeController::Instance();
  prestige.EnderPearlsPerPrestige = 10;
  // Ten pearls and a quarter more give 12.5, rounded up to 13, and the flat 3 makes 16. Three
  // prestiges at half more give 30 + 15 = 45, and one percent of ten still adds a whole pearl, 11.
  EXPECT_EQ(prestige.EnderPearlsForPrestige(1, 0.25f, 3), 16);
  EXPECT_EQ(prestige.EnderPearlsForPrestige(3, 0.5f, 0), 45);
  EXPECT_EQ(prestige.EnderPearlsForPrestige(1, 0.01f, 0), 11);
}

TEST_F(Levels, APrestigeSpendsItsAuthoredCostRaisesTheLevelAndCountsOnce) {
  auto& prestige = *PrestigeController::Instance();
  const double firstCost = PrestigeController::GetPrestigeCost(0);
  ASSERT_GT(firstCost, 0);
  save.currentPicks = firstCost - 1;
  EXPECT_FALSE(prestige.ExecutePrestige());
  EXPECT_EQ(PrestigeController::Level(), 0);

  // Five picks over the cost show that exactly the cost is taken.
  save.currentPicks = firstCost + 5;
  std::vector<Record> recordsHeard;
  RecordsController::OnRecordChange +=
      Callback<Record>::Unowned([&](Record record) { recordsHeard.push_back(record); });
  int raised = 0;
  // Starts as true so that a handler that never runs fails the test as well. The handler asks for
  // a second prestige while the first is under way, and that one must be refused or the cost and
  // the level would count twice.
  bool secondTapWorked = true;
  PrestigeController::PrestigeEvent += Callback<>::Unowned([&] {
    ++raised;
    EXPECT_TRUE(PrestigeController::IsPrestiging());
    secondTapWorked = PrestigeController::Instance()->ExecutePrestige();
  });
  EXPECT_TRUE(prestige.ExecutePrestige());
  EXPECT_FALSE(secondTapWorked);
  EXPECT_FALSE(PrestigeController::IsPrestiging());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(PrestigeController::Level(), 1);
  EXPECT_EQ(save.currentPicks, 5);
  EXPECT_EQ(save.GetIntRecord(Record::Prestiges), 1);
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), 10) << "one prestige's pearls, paid by the reset";
  // The pearls count as earned and, as every premium currency awarded, among the lifetime blocks.
  EXPECT_EQ(recordsHeard, (std::vector<Record>{Record::Prestiges, Record::EnderPearlsEarned, Record::LifetimeBlocks}));
  EXPECT_EQ(prestige.CurrentPrestigeCost(), PrestigeController::GetPrestigeCost(1));
}

TEST_F(Levels, APrestigeEmptiesTheBiomeBlocksButKeepsSeasonalMythicalAndSoulBlocks) {
  ContentLoader::RegisterContent();
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  ASSERT_TRUE(blocks.oak.Get() && !blocks.seasonalBlocks.empty() && !blocks.mythicalBlocks.empty() &&
              !blocks.soulBlocks.empty());
  const BlockData& oak = *blocks.oak.Get();
  // One block from each kept family, with a furnace credit for one of them, so that the reset is
  // seen to sort both the inventory and the credits.
  const std::vector<const BlockData*> kept{blocks.seasonalBlocks.front(), blocks.mythicalBlocks.front(),
                                           blocks.soulBlocks.front()};
  for (const BlockData* block : kept) GameData::AddBlockToInventory(*block, 7);
  GameData::AddBlockToInventory(oak, 50);
  auto& credits = save.furnaceSaveDatas["furnace"].partialIngredientDictionary;
  credits[oak.id] = 0.5;
  credits[kept.front()->id] = 0.25;

  PrestigeController::BlockArrayReset();
  EXPECT_EQ(GameData::GetInventoryCount(oak), 0);
  EXPECT_EQ(credits.find(oak.id), credits.end());
  for (const BlockData* block : kept) EXPECT_EQ(GameData::GetInventoryCount(*block), 7) << block->id;
  EXPECT_NE(credits.find(kept.front()->id), credits.end());
}

TEST_F(Levels, ALevelWithoutAKnownCostCannotBeBought) {
  save.prestigeLevel = 1000;
  // With this many picks the purse cannot be the reason for the refusal; only the missing cost
  // can.
  save.currentPicks = 1e300;
  EXPECT_FALSE(PrestigeController::Instance()->CanPrestigeWithPicksCost());
  EXPECT_FALSE(PrestigeController::Instance()->ExecutePrestige());
}

TEST_F(Levels, AnAscensionTradesThePrestigeLevelForALevelAndCrystals) {
  save.prestigeLevel = 9;
  EXPECT_FALSE(AscensionController::ExecuteAscension());
  EXPECT_EQ(AscensionController::CrystalsForAscension(), 0);
  // What the tab promises before the level is reached is what the level then pays.
  const int32_t required = PrestigeManagerData::Get().PrestigesToAscend;
  const int64_t promised = AscensionController::CrystalsForAscensionAt(required);
  EXPECT_GT(promised, 0);
  save.prestigeLevel = required;
  EXPECT_EQ(AscensionController::CrystalsForAscension(), promised);

  // Twelve prestige levels, where nine were refused above; at ten pearls a level they account for
  // the 120 checked at the end.
  save.prestigeLevel = 12;
  save.vororeUnlocked = {VorOreRarity{}};
  save.picksEarnedThisAscension = 5e9;
  int prestigeUpdates = 0;
  int ascended = 0;
  PrestigeController::PrestigeLevelUpdateEvent += Callback<>::Unowned([&] { ++prestigeUpdates; });
  AscensionController::OnAscend += Callback<>::Unowned([&] {
    ++ascended;
    // The event comes after the exchange: its listeners already see the new ascension level and a
    // prestige level of 0.
    EXPECT_EQ(AscensionController::Level(), 1);
    EXPECT_EQ(PrestigeController::Level(), 0);
  });
  const int64_t crystals = AscensionController::CrystalsForAscension();
  EXPECT_GT(crystals, 0);
  ContentLoader::RegisterContent();
  const StatusEffectEntity& luck = *StatusEffectEntity::StatusEffect_PotOfGoldLuck();
  StatusEffectController::Instance()->SetStatusEffect(luck, 600, false);
  ASSERT_TRUE(StatusEffectController::Instance()->IsStatusEffectActive(luck));
  // Gear starts again; a companion, and a record of an item the game no longer has, stay as they were.
  for (const char* id : {"clay_boots", "pps_companion_chicken", "retired_item"}) save.ppsItems[id] = {id, 5};
  EXPECT_TRUE(AscensionController::ExecuteAscension());
  EXPECT_FALSE(StatusEffectController::Instance()->IsStatusEffectActive(luck)) << "boosts end with the ascension";
  EXPECT_EQ(save.ppsItems.at("clay_boots").level, 0);
  EXPECT_EQ(save.ppsItems.at("pps_companion_chicken").level, 5);
  EXPECT_EQ(save.ppsItems.at("retired_item").level, 5);

  EXPECT_EQ(ascended, 1);
  EXPECT_EQ(prestigeUpdates, 1);
  EXPECT_EQ(AscensionController::GetAmountOfAscensionCrystals(), crystals);
  EXPECT_EQ(AscensionController::GetLifetimeAmountOfAscensionCrystals(), crystals);
  EXPECT_EQ(AscensionController::PicksEarnedThisAscension(), 0);
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), 120) << "the pearls of the twelve levels given up, and no more";
  EXPECT_TRUE(save.vororeUnlocked.empty());
  // The prestige level is back at 0, so a second ascension has nothing to trade.
  EXPECT_FALSE(AscensionController::ExecuteAscension());
}

TEST_F(Levels, CrystalsFollowTheBalanceHashRules) {
  AscensionController::AwardAscensionCrystals(4);
  EXPECT_FALSE(AscensionController::SpendAscensionCrystals(-1));
  EXPECT_FALSE(AscensionController::SpendAscensionCrystals(5));
  EXPECT_TRUE(AscensionController::SpendAscensionCrystals(3));
  EXPECT_EQ(AscensionController::GetAmountOfAscensionCrystals(), 1);
  // Spending 3 of 4 lowers the balance to 1 but leaves the highest balance at 4.
  EXPECT_EQ(save.ascensionHighestBalance, 4);

  // Written straight into the field, 900 is not accepted as a balance and reads as 0, while the
  // lifetime count keeps its 4.
  save.ascensionCrystals = 900;
  EXPECT_EQ(AscensionController::GetAmountOfAscensionCrystals(), 0);
  EXPECT_EQ(AscensionController::GetLifetimeAmountOfAscensionCrystals(), 4);
}

}  // namespace

namespace {

TEST(LevelsAcrossARestart, BalancesLevelsAndSkillsComeBackFromTheSavedText) {
  Frames::UseVirtualClock();
  RunicDust::Instance()->Award(40, RunicRewardOrigins::IAP);
  EnderPearls::Instance()->Award(12);
  AscensionController::AwardAscensionCrystals(3);
  PrestigeController::SetLevel(2);
  AscensionController::SetLevel(1);
  SkillController::Instance()->AwardPremiumSkillPoints(1);
  SkillEntity skill;
  skill.id = "TapAndHoldEnable";
  ASSERT_TRUE(SkillController::Instance()->BuySkill(skill));

  const std::string text = SaveData::Instance().ToJson(false);
  QuorvelSaveData::LoadData(text, true);
  ASSERT_TRUE(SaveData::HasInstance());

  // From here on the controllers are asked again, instead of using a save reference taken before
  // the load.
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 40);
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), 12);
  EXPECT_EQ(AscensionController::GetAmountOfAscensionCrystals(), 3);
  EXPECT_EQ(PrestigeController::Level(), 2);
  EXPECT_EQ(AscensionController::Level(), 1);
  // The entity built here was given only an id; the level it reports comes from the loaded save.
  EXPECT_EQ(skill.Level(), 1);
}

}  // namespace
