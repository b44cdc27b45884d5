#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreItem.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/BlockSaveData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeData.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

// The ways the game grants the achievements of records, picks per second, collections and chests. Each case readies a
// save in a running game, checks that the achievement is not yet earned, then plays the step that earns it.

const BlockManagerData& Blocks() { return *BlockManagerData::Instance(); }
const PPSItemManagerData& Items() { return *PPSItemManagerData::Instance(); }

/// Blocks broken on the wall.
void Break(const ContentRef<BlockData>& block, int64_t count) {
  GameData::AddBlockToInventory(*block.Get(), count, true, count, false);
}

/// Long enough for the game's check of the records, every 30 seconds once the first minute is over.
void LetTheRecordsBeChecked() { Frames::Run(150, 0.5); }

void Own(const PPSItem& item) { item.GetPPSItemSaveData(true)->level = 1; }

/// Every piece of a set but the last; the last is returned.
const PPSItem& OwnAllButTheLast(const std::vector<ContentRef<PPSItem>>& set) {
  for (size_t piece = 0; piece + 1 < set.size(); ++piece) Own(*set[piece].Get());
  return *set.back().Get();
}

/// A chest opening that pays `drops`.
void OpenChest(ChestDrops drops) {
  drops.chestEntity = FEntityManager::Get<ChestEntity>("ironchest");
  GameData::Instance()->handleChestDrops(drops);
}

/// Buys one level through the gear store's row for the item.
void BuyFromTheStore(ItemType kind, const PPSItem& item) {
  PPSItemModel* model = PPSItemManager::Instance()->ModelFor(item);
  GameData::AddBlockToInventory(*item.blockDataCost.Get(), 1'000'000, false, 0, false);
  GearStoreItem row(kind, model);
  ASSERT_FALSE(row.skipped) << item.id << " is on sale";
  ASSERT_EQ(row.ppsItemModel->ppsItem, &item) << row.ppsItemModel->ppsItem->id << " is on sale instead";
  ASSERT_TRUE(row.AttemptPurchase(false));
}

struct GrantCase {
  std::string name;
  std::function<void()> prepare;
  std::function<void()> play;
  std::string achievement;
};

void PrintTo(const GrantCase& grant, std::ostream* out) { *out << grant.name; }

std::function<void()> Nothing() {
  return [] {};
}

/// An armour set completed by an award of its last piece, as a chest or a reward gives it.
GrantCase ArmourSet(std::string name, std::vector<ContentRef<PPSItem>> PPSItemManagerData::* set,
                    std::string achievement) {
  return {name, Nothing(), [set] { PPSItemManager::IncrementItem(OwnAllButTheLast(Items().*set), 1, false); },
          achievement};
}

/// A pickaxe won from a chest.
GrantCase ChestPickaxe(std::string pickaxe, std::string achievement) {
  return {pickaxe, Nothing(),
          [pickaxe] {
            ChestDrops drops;
            drops.genPickaxe = FEntityManager::Get<PickaxeData>(pickaxe);
            ASSERT_NE(drops.genPickaxe, nullptr) << pickaxe;
            OpenChest(drops);
          },
          achievement};
}

class AchievementGrants : public testing::TestWithParam<GrantCase> {
 protected:
  MainGame game;
};

TEST_P(AchievementGrants, ThePlayThatReachesTheGoalEarnsTheAchievement) {
  const GrantCase& grant = GetParam();
  const AchievementEntity* achievement = FEntityManager::Get<AchievementEntity>(grant.achievement);
  ASSERT_NE(achievement, nullptr) << grant.achievement;
  grant.prepare();
  ASSERT_FALSE(achievement->IsUnlocked()) << "earned before its goal was reached";
  grant.play();
  EXPECT_TRUE(achievement->IsUnlocked());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AchievementGrants,
    testing::Values(GrantCase{"Picks", Nothing(),
                              [] {
                                GameData::Instance()->EarnPicks(100);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_picksonehundred"},
                    GrantCase{"Swings", Nothing(),
                              [] {
                                RecordsController::AddToRecord(Record::LifetimeTrueSwings, 500.0);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_truepicks500"},
                    GrantCase{"Cheese", Nothing(),
                              [] {
                                Break(Blocks().Cheese, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_findcheese"},
                    GrantCase{"Bedrock", Nothing(),
                              [] {
                                Break(Blocks().Bedrock, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_minebedrock"},
                    // The hundredth block counts, and so do blocks spent since: it is what was ever found.
                    GrantCase{"Lapis",
                              [] {
                                Break(Blocks().Lapis, 99);
                                GameData::RemoveBlockFromInventory(*Blocks().Lapis.Get(), 99);
                                LetTheRecordsBeChecked();
                              },
                              [] {
                                Break(Blocks().Lapis, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_collectlapis100"},
                    GrantCase{"EndStone", [] { Break(Blocks().endStone, 99); },
                              [] {
                                Break(Blocks().endStone, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_collectendstone100"},
                    // The books must all be held at once.
                    GrantCase{"Books",
                              [] {
                                Break(Blocks().Book, 1);
                                Break(Blocks().CursedBook, 1);
                                Break(Blocks().MagicalBook, 1);
                                LetTheRecordsBeChecked();
                              },
                              [] {
                                Break(Blocks().EnchantedBook, 1);
                                LetTheRecordsBeChecked();
                              },
                              "achievement_allbooks"},
                    // With the clay boots before them in their chain owned, the store offers the cloth boots.
                    GrantCase{"ClothFromTheStore",
                              [] {
                                Own(*FEntityManager::Get<PPSItem>("clay_boots"));
                                for (const auto& piece : Items().allClothArmor) {
                                  if (piece.Get() != Items().clothBoots.Get()) Own(*piece.Get());
                                }
                              },
                              [] { BuyFromTheStore(ItemType::Equipment, *Items().clothBoots.Get()); },
                              "achievement_allarmorcloth"},
                    ArmourSet("Leather", &PPSItemManagerData::allLeatherArmor, "achievement_allarmorleather"),
                    ArmourSet("Chain", &PPSItemManagerData::allChainArmor, "achievement_allarmorchain"),
                    ArmourSet("Iron", &PPSItemManagerData::allIronArmor, "achievement_allarmoriron"),
                    ArmourSet("Gold", &PPSItemManagerData::allGoldArmor, "achievement_allarmorgold"),
                    ArmourSet("Diamond", &PPSItemManagerData::allDiamondArmor, "achievement_allarmordiamond"),
                    ArmourSet("Emerald", &PPSItemManagerData::allEmeraldArmor, "achievement_allarmoremerald"),
                    ArmourSet("Ruby", &PPSItemManagerData::allRubyArmor, "achievement_allarmorruby"),
                    GrantCase{"StoreDiscount",
                              [] {
                                const SkillEntity& discount = *SkillControllerManagerData::Instance()->StoreDiscount();
                                for (const auto& before : discount.prerequisites) {
                                  before.Get()->GetSkillTreeSkillSaveData(true)->level = 1;
                                }
                                SaveData::Instance().skillPointsPending = 10;
                              },
                              [] {
                                ASSERT_TRUE(SkillController::Instance()->BuySkill(
                                    *SkillControllerManagerData::Instance()->StoreDiscount()));
                              },
                              "achievement_purchaseitemdiscount"},
                    GrantCase{"PowerCell",
                              [] {
                                SaveData::Instance().prestigeLevel = 4;
                                BiomeController::Instance()->UnlockBiome(*Items().powerCell.Get()->biomeData.Get());
                              },
                              [] { BuyFromTheStore(ItemType::BiomeSpecific, *Items().powerCell.Get()); },
                              "achievement_interstellar"},
                    // Found on the wall, counted at the next reckoning of the income, here a chest's.
                    GrantCase{"SpongeAndStarfish",
                              [] {
                                Break(Blocks().Sponge, 1);
                                Break(Blocks().Starfishshard, 1);
                              },
                              [] { OpenChest({}); }, "achievement_collectspongeandstarfish"},
                    GrantCase{"FirstChest", Nothing(), [] { OpenChest({}); }, "achievement_chest1"},
                    GrantCase{"TNTInAChest", Nothing(),
                              [] {
                                ChestDrops drops;
                                drops.genChestTreasure = Items().tnt.Get();
                                OpenChest(drops);
                              },
                              "achievement_nearmiss"},
                    ChestPickaxe("stonepickaxe", "achievement_pickaxestone"),
                    ChestPickaxe("ironpickaxe", "achievement_pickaxeiron"),
                    ChestPickaxe("goldpickaxe", "achievement_pickaxegold"),
                    ChestPickaxe("diamondpickaxe", "achievement_pickaxediamond"),
                    ChestPickaxe("emeraldpickaxe", "achievement_pickaxeemerald"),
                    ChestPickaxe("rubypickaxe", "achievement_pickaxeruby"),
                    ChestPickaxe("pumpkinpickaxe", "achievement_pickaxepumpkin"),
                    ChestPickaxe("firepickaxe", "achievement_pickaxefire")),
    [](const testing::TestParamInfo<GrantCase>& info) { return info.param.name; });

}  // namespace
