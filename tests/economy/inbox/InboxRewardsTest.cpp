/*
 * Checks what redeemed items and rewards pay out: picks, runic, queued chests and ability cards.
 * Item definitions come from short JSON texts or the registered set and go through
 * ItemManager::ProcessItem, while a RewardData is collected directly; both end up in SaveData and
 * the currency balances, which the tests read back. The fixture registers the item classes and
 * starts the inventory handler before anything is redeemed. The last test claims a gift through
 * the inbox screen of a running game.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/ChestSaveData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "content/ContentLoader.h"
#include "economy/RewardData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "economy/inbox/ui/UIInboxScreen.h"
#include "engine/canvas/Controls.h"
#include "engine/scene/GameObject.h"
#include "foundation/InventoryController.h"
#include "foundation/ItemManager.h"
#include "foundation/Localizer.h"
#include "game/RecordsController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "ui/kit/Reward.h"

namespace {

// The tests compare whole totals and whole chest queues, not differences, so each one relies on
// starting from an empty save.
class InboxRewards : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    TunnelmancerInventoryHandler::RegisterItemClasses();
    TunnelmancerInventoryHandler::Init();
  }
};

TEST_F(InboxRewards, ARedeemedGiftPaysItsHoursOfTheCurrentIncomeAndAnUnknownTagPaysNothing) {
  const auto set = ItemManager::ReadDefinitions(R"({"GiftPicksItem": {
      "Gift4h": {"ItemTags": [{"Category": "giftpicks", "ContentName": "4h"}]},
      "GiftOdd": {"ItemTags": [{"Category": "giftpicks", "ContentName": "3h"}]}}})",
                                                "gifts");
  // Guards the indexing below, which also relies on the definitions keeping the order of the text:
  // Gift4h first, GiftOdd second.
  ASSERT_EQ(set->definitions.size(), 2u);
  SaveData::Instance().rawPPS = 2;
  ItemManager::ProcessItem(*set->definitions[0], 3, "");
  // Income 2 a second times 14400 seconds (4 hours) times a quantity of 3 gives 86400 picks.
  EXPECT_EQ(SaveData::Instance().currentPicks, 2.0 * 14400 * 3);
  ItemManager::ProcessItem(*set->definitions[1], 1, "");
  EXPECT_EQ(SaveData::Instance().currentPicks, 2.0 * 14400 * 3);
}

TEST_F(InboxRewards, ARewardKeepsItsFieldsThroughJsonAndItsRunicCountsAsGranted) {
  RewardData reward;
  reward.rewardType = RewardType::runic;
  reward.amount = 25;
  reward.abilityList = {"Drill", "TNT"};
  const RewardData back = RewardData::FromJson(reward.ToJson(), "reward");
  EXPECT_EQ(back.rewardType, RewardType::runic);
  EXPECT_EQ(back.amount, 25);
  EXPECT_EQ(back.abilityList, reward.abilityList);

  back.Collect();
  // Collecting raises both the balance and the record of runic from other sources, each from zero
  // to 25.
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 25);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RunicFromOther), 25);
}

TEST_F(InboxRewards, TheHashTextJoinsEachRewardsFieldsInOrder) {
  EXPECT_EQ(RewardData::GenerateHashString({}), "");
  RewardData chest;
  chest.rewardType = RewardType::chest;
  chest.amount = 1.5;
  chest.itemId = "IronChestPrize";
  RewardData runic;
  runic.amount = 3;
  // Fields are joined without separators and those left at their defaults are written too, which
  // is where "ironDirt0Drill" comes from. The second reward never sets its type, yet reads
  // "runic", the default. Its empty item id adds nothing, and an amount of 3 is written without
  // decimals.
  EXPECT_EQ(RewardData::GenerateHashString({chest, runic}),
            "chestironDirt0Drill1.5IronChestPrize"
            "runicironDirt0Drill3");
}

TEST_F(InboxRewards, AChestRewardQueuesTheKindItNamesElseTheKindOfItsOldNumber) {
  ContentLoader::RegisterContent();
  const auto collect = [](std::string id, ChestSize size, double amount) {
    RewardData reward{.rewardType = RewardType::chest, .amount = amount, .chestSizeToAward = size};
    reward.chestEntityId = std::move(id);
    reward.Collect();
  };
  // The id wins over the size, so iron is ignored, and the amount of 2 queues goldchest twice.
  collect("goldchest", ChestSize::iron, 2);
  collect("", ChestSize::diamond, 0);
  collect("", ChestSize::heartsmall, 1);
  EXPECT_EQ(SaveData::Instance().pendingChestIds, (std::vector<std::string>{"goldchest", "goldchest", "diamondchest"}))
      << "a reward of no amount still gives one chest, and an old number no kind answers to gives none";
}

TEST_F(InboxRewards, AnInboxChestIsQueuedAndAPickaxeChestTurnsSuperMagicalOnceNoPickaxeIsLeftToGive) {
  ContentLoader::RegisterContent();
  const auto set = ItemManager::ReadDefinitions(R"({"ItemDefinition": {
      "PickaxePrize": {"IsChest": true, "chestEntity": "pickaxechest"}}})",
                                                "prizes");
  // A quantity of 0 still queues one chest, the first entry expected below.
  ItemManager::ProcessItem(*set->definitions[0], 0, "");
  // Raising every pickaxe that chests can drop to level 1 leaves the pickaxe chest nothing new to
  // give.
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (pickaxe->canDropInChests) pickaxe->GetPickaxeSaveData(true)->level = 1;
  }
  // The swap is decided when the item is processed: these two become super magical, while the
  // pickaxe chest already queued keeps its kind.
  ItemManager::ProcessItem(*set->definitions[0], 2, "");
  EXPECT_EQ(SaveData::Instance().pendingChestIds,
            (std::vector<std::string>{"pickaxechest", "supermagicalpremiumchest", "supermagicalpremiumchest"}));
}

TEST_F(InboxRewards, AnItemRewardIsHandedToTheItemHandlerAsThoughRedeemed) {
  ItemManager::RegisterDefinitions();
  SaveData::Instance().rawPPS = 3;
  RewardData gift{.rewardType = RewardType::other, .amount = 2};
  gift.itemId = "GiftPicks1h";
  gift.Collect();
  // 3 a second times 3600 seconds times an amount of 2 gives 21600. The unknown item below must
  // leave that total alone.
  EXPECT_EQ(SaveData::Instance().currentPicks, 3.0 * 3600 * 2);
  gift.itemId = "NoSuchItem";
  gift.Collect();
  EXPECT_EQ(SaveData::Instance().currentPicks, 3.0 * 3600 * 2);
}

TEST_F(InboxRewards, ARewardTurnedIntoAChestOrCardsGivesNamesAndPicturesWhatItNowHolds) {
  ContentLoader::RegisterContent();
  const ChestManagerData& chests = *ChestManagerData::Instance();
  // Starts with a pickaxe id, a chest id and an amount of 3, so each conversion below has old
  // values it must override. Every conversion works on its own copy.
  RewardData pickaxe{.rewardType = RewardType::pickaxe, .amount = 3};
  pickaxe.pickaxeDataId = PickaxeController::GetAllPickaxeDatas().front()->id;
  pickaxe.chestEntityId = "goldchest";

  RewardData small = pickaxe;
  small.SetRewardToSmallMythicalChest();
  // The plain super magical chest of old saves is gone; its premium kind pays in its place.
  const ChestEntity* supermagical = chests.superMagicalPremiumChestEntity.Get();
  ASSERT_NE(supermagical, nullptr);
  EXPECT_EQ(small.chestEntityToAward(), supermagical) << "the old id gives way to the new kind";
  EXPECT_EQ(small.GetTerm(), supermagical->NameKey());
  EXPECT_EQ(small.GetIcon(), supermagical->chestSprite.Name());
  small.Collect();
  // One chest only: the amount of 3 does not carry over here, whereas SetRewardToChest below keeps
  // it.
  EXPECT_EQ(SaveData::Instance().pendingChestIds, std::vector<std::string>{supermagical->id});

  RewardData diamonds = pickaxe;
  diamonds.SetRewardToChest(ChestSize::diamond);
  EXPECT_EQ(diamonds.amount, 3);
  EXPECT_EQ(diamonds.chestEntityToAward(), chests.GetChestEntityForOldEnum(ChestSize::diamond));

  const AbilityEntity& drill = *AbilityManagerData::Instance()->GetAbilityEntityForEnum(AbilityType::Drill);
  RewardData cards = pickaxe;
  // An old entry that SetRewardToAbility must replace, not add to.
  cards.abilityList = {"tnt"};
  cards.SetRewardToAbility(drill);
  // The const_cast only matches the element type of the returned list; the pointer is compared and
  // never written through.
  EXPECT_EQ(cards.GetAbilityEntities(), std::vector<AbilityEntity*>{const_cast<AbilityEntity*>(&drill)});
  EXPECT_EQ(cards.GetTerm(), drill.NameKey());
  EXPECT_EQ(cards.GetIcon(), drill.abilityIcon.Name());

  // An id that matches no block must fall back to the empty term and no picture.
  RewardData unknown{.rewardType = RewardType::block};
  unknown.blockDataId = "nosuchblock";
  EXPECT_EQ(unknown.GetTerm(), Localizer::EMPTY_TERM);
  EXPECT_EQ(unknown.GetIcon(), "");
}

}  // namespace

namespace {

// Claimed in the inbox, a gift of picks flies from its line to the picks counter.
TEST(InboxScreen, AClaimedGiftOfPicksFliesToThePicksCounter) {
  MainGame game;
  SaveData::Instance().rawPPS = 2;
  // Added before the screen is shown, so its line is there once the screen has been built over the
  // next frames.
  InventoryController::Instance()->AddUnclaimedItem("GiftPicks1h", 1, "test");
  UIScreenManager::Instance()->Show(UIInboxScreen::ScreenName);
  Frames::Run(3);
  GameObject* claim = GameObject::FindAnywhere("Claim-GiftPicks1h");
  ASSERT_NE(claim, nullptr);
  ASSERT_NE(kit::Counter::Find(kit::Counter::Picks), nullptr);
  // Read just before the click, so the check measures the gift alone, 2 x 3600 = 7200, whatever
  // the game already held.
  const double before = SaveData::Instance().currentPicks;
  claim->GetComponent<Button>()->OnClick();
  Frames::Step();
  EXPECT_EQ(SaveData::Instance().currentPicks, before + 2.0 * 3600);
  // After a single frame the balance is already raised while the flight still has children: the
  // picks are paid on the claim, not when the flight lands.
  GameObject* flights = GameObject::FindAnywhere("RewardFlights");
  ASSERT_NE(flights, nullptr);
  EXPECT_GT(flights->ChildCount(), 0);
}

}  // namespace
