/*
 * Covers chests from configuration to saved result: which chests may be sold, how ChestController
 * opens one at a time and queues the rest, what ChestDrops rolls, and what a kill leaves on disk.
 * A roll runs through CalculateRolls, which fills parallel lists of blocks and quantities, a
 * pickaxe or gift items in the one shared ChestDrops. Many tests steer it with an override table
 * of their own, and have to detach that table before it goes away. Content entities and stats are
 * shared as well, so changes to them are made in place and mostly taken back by hand. The last
 * fixture works on a save folder and reloads it to see only what was written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "chests_bosses/BossData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ChestMemory.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"
#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "engine/data/DataError.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "foundation/ItemManager.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "save/SaveData.h"
#include "tests/save/SaveTestFolder.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

// Offers the chest controller over a temporary data directory. The directory is a member, so it
// exists before SetUp runs and is still there when TearDown does.
class ChestControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The virtual clock comes first, so that the timers created below start on the time that the
    // tests step by hand.
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    TimerController::CreateSingleton();
    ChestController::CreateSingleton();
  }
  static const ChestManagerData& Config() { return *ChestManagerData::Instance(); }
  static ChestController& Chests() { return *ChestController::Instance(); }
  TemporaryDataDirectory folder;
};

// The menu sells the chests its configuration lists; one that is missing, or is not a chest for sale, or a default
// price below 1, stops the load.
TEST_F(ChestControllerTest, TheChestsOnSaleAreChestsForSale) {
  const ChestManagerData& shipped = *ChestManagerData::Instance();
  ASSERT_EQ(shipped.chestsOnSale.size(), 3u);
  for (const auto& chest : shipped.chestsOnSale) EXPECT_TRUE(chest.Get()->isIAPChest) << chest.Id();
  EXPECT_EQ(ChestController::GetRunicCostForIAPChestSize(nullptr), 400) << "a kind without a price of its own";
  const std::pair<std::string, std::string> cases[] = {
      {"ironchest", "ChestManagerData.json: chestsOnSale: ironchest is no chest for sale"},
      {"nochest", "ChestManagerData.json: chestsOnSale: there is no chest \"nochest\""},
  };
  for (const auto& [id, says] : cases) {
    // The faults go into a copy, so the shipped configuration stays as loaded for the next case.
    ChestManagerData config = shipped;
    config.chestsOnSale = {ContentRef<ChestEntity>(id)};
    try {
      config.CheckChestsOnSale();
      // Reached only when the check let the bad list through; otherwise control has already gone
      // to the handler.
      ADD_FAILURE() << id;
    } catch (const DataError& error) {
      EXPECT_EQ(error.what(), says);
    }
  }
  ChestManagerData config = shipped;
  // The list is the shipped, valid one, so only the price can cause the throw; 0 is the nearest
  // value below the permitted 1.
  config.defaultRunicCost = 0;
  EXPECT_THROW(config.CheckChestsOnSale(), DataError);
}

TEST_F(ChestControllerTest, TheFirstTwoFindsAreIronAndTheOrderRepeatsFromTheSavedSeed) {
  const auto& order = Chests().DiscoveryOrder();
  ASSERT_EQ(order.size(), 143u);
  EXPECT_EQ(order[0], Config().ironChestEntity.Get());
  EXPECT_EQ(order[1], Config().ironChestEntity.Get());
  // A copy is needed because order refers to the controller's own list, which the reshuffle
  // rewrites; comparing through the reference would set the list against itself.
  const auto first = order;
  Chests().ShuffleChestDropOrder(SaveData::Instance().chestShuffleSeed);
  EXPECT_EQ(Chests().DiscoveryOrder(), first);
}

TEST_F(ChestControllerTest, AChestOpenedWhileAnotherSceneRunsIsQueuedNotLost) {
  ChestEntity* iron = Config().ironChestEntity.Get();
  ASSERT_TRUE(Chests().StartChestOpen(iron, false, false, {}));
  const int32_t opened = SaveData::Instance().chestsOpened;
  // The null return means queued rather than opened: the count of opened chests stays put and the
  // chest's id goes to the save's pending list.
  EXPECT_EQ(Chests().StartChestOpen(Config().goldChestEntity.Get(), false, false, {}), nullptr);
  EXPECT_EQ(SaveData::Instance().chestsOpened, opened);
  ASSERT_EQ(SaveData::Instance().pendingChestIds.size(), 1u);
  EXPECT_EQ(SaveData::Instance().pendingChestIds[0], Config().goldChestEntity.Get()->id);
  // Ending the running scene opens the queued chest at once.
  Chests().CurrentChestAnimation()->EndChestAnimation();
  EXPECT_EQ(SaveData::Instance().chestsOpened, opened + 1);
  EXPECT_TRUE(SaveData::Instance().pendingChestIds.empty());
}

TEST_F(ChestControllerTest, ASeasonalChestCountsInItsOwnSeasonAtEveryOpening) {
  ChestEntity& gold = *Config().goldChestEntity.Get();
  const SeasonEntity& winter = *SeasonEntity::WinterSeasonEntity();
  // The entity is the shared one and not a copy, so the marks set here are taken off again further
  // down.
  gold.isSeasonal = true;
  gold.seasonEntity = {winter.id};
  // Asked with false, the lookup reports a missing record as null; the first seasonal opening is
  // what creates one.
  ASSERT_EQ(winter.GetSeasonSaveData(false), nullptr);
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(Chests().StartChestOpen(&gold, false, false, {})) << opening;
    // The scene has to be ended before the next opening, or the second chest would be queued and
    // not opened by this call.
    Chests().CurrentChestAnimation()->EndChestAnimation();
    Frames::Step();
  }
  // An ordinary chest opened last must neither raise the winter count above 2 nor add a second
  // season record.
  ASSERT_TRUE(Chests().StartChestOpen(Config().ironChestEntity.Get(), false, false, {}));
  gold.isSeasonal = false;
  gold.seasonEntity = {};
  const SeasonSaveData* record = winter.GetSeasonSaveData(false);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->seasonID, winter.id);
  EXPECT_EQ(record->seasonChestsOpened, 2);
  EXPECT_EQ(SaveData::Instance().eventSaveDatas.size(), 1u) << "a chest of no season counts nowhere";
}

TEST_F(ChestControllerTest, ASeasonalChestStopsCountingTowardsAPickaxeOnceTheSeasonHasNoneLeftToGive) {
  ChestEntity& gold = *Config().goldChestEntity.Get();
  const SeasonEntity& winter = *SeasonEntity::WinterSeasonEntity();
  gold.isSeasonal = true;
  gold.seasonEntity = {winter.id};
  // The last pickaxe is dressed up as winter's only one, so that owning it leaves the season with
  // nothing to give.
  PickaxeData& seasonal = *PickaxeController::GetAllPickaxeDatas().back();
  seasonal.isSeasonal = seasonal.canDropInChests = true;
  seasonal.isComingSoon = false;
  seasonal.seasonEntity = {winter.id};
  // As if authored so: the season's pickaxes are listed when the pickaxes load.
  PickaxeControllerData::Instance()->pickaxeSeasonDataDictionary[&winter].push_back(&seasonal);
  EventController::CreateSingleton();
  EventController::Instance()->ACTIVE_SEASON = &winter;
  // Looks the record up afresh at every call, so each check sees the stored count and not an
  // earlier copy.
  const auto count = [&gold] { return ChestMemory::CounterFor(gold)->GetChestMemorySaveData(true)->count; };
  ChestMemory::IncrementPickaxeMemForChest(gold);
  EXPECT_EQ(count(), 1) << "the season's pickaxe is still to be found";
  // Level 1 makes the pickaxe owned. The increment that follows therefore finds nothing left to
  // work towards, and the count stays at 1.
  seasonal.GetPickaxeSaveData(true)->level = 1;
  ChestMemory::IncrementPickaxeMemForChest(gold);
  EXPECT_EQ(count(), 1);
}

TEST_F(ChestControllerTest, ABoughtChestWaitsForTheRunningOpening) {
  ASSERT_TRUE(Chests().StartChestOpen(Config().ironChestEntity.Get(), false, false, {}));
  GameData::AwardIAPChest(*Config().goldPremiumChestEntity.Get());
  // The short step gives the bought chest a chance to open; it must still be pending, because the
  // iron chest's scene has not ended.
  Frames::Step(0.1);
  EXPECT_EQ(GameData::PendingChestCount(), 1);
}

TEST_F(ChestControllerTest, AReadySlotOpensOnceAndTheFreeSlotStartsAgain) {
  ChestData& free = *Chests().freeChests().at(0);
  EXPECT_EQ(free.State(), ChestState::Timer);
  free.ForceToOpen();
  ASSERT_EQ(free.State(), ChestState::Ready);
  free.OpenChest();
  EXPECT_EQ(SaveData::Instance().chestsOpened, 1);
  // The free slot goes straight back to a full wait, whereas an ordinary slot is left Empty after
  // its chest is opened.
  EXPECT_EQ(free.State(), ChestState::Timer);
  EXPECT_EQ(free.TimeLeft(), free.GetTotalUnlockDuration());
}

TEST_F(ChestControllerTest, AWallsBlocksBelongToItsBiomeAndItsLastRowsAreTheRareChestBlocks) {
  const BiomeData& cave = *BiomeManagerData::Instance()->caveBiome.Get();
  struct Row {
    const BlockData* block;
    bool rare;
  };
  for (const Row& row : {Row{BlockData::Stone(), false}, Row{BlockData::Iron(), false}, Row{BlockData::Diamond(), true},
                         Row{BlockData::Gold(), true}}) {
    EXPECT_EQ(row.block->biomeDataAffinity.Get(), &cave) << row.block->id;
    EXPECT_TRUE(row.block->DropsInChest) << row.block->id;
    EXPECT_EQ(row.block->isRareBlock, row.rare) << row.block->id;
  }
  const auto chestBlocks = cave.ChestBlocks();
  // Besides its wall, a biome's chests give what its mobs drop.
  for (const BlockConfig& row : cave.biomeBlockDropConfig.defaultBlocks) {
    // Each block of the wall's default rows must be among the chest blocks; the mob drop checked
    // after the loop comes on top of them.
    EXPECT_NE(std::ranges::find(chestBlocks, row.blockData.Get()), chestBlocks.end()) << row.blockData.Id();
  }
  EXPECT_NE(std::ranges::find(chestBlocks, FEntityManager::Get<BlockData>("stonelingpebble")), chestBlocks.end());
  // Dirt stays out of chests, so the desert's price in dirt is dug, not drawn; the plains still give the rest.
  const auto plainBlocks = BiomeManagerData::Instance()->plainsBiome->ChestBlocks();
  EXPECT_EQ(std::ranges::find(plainBlocks, BlockData::Dirt()), plainBlocks.end());
  EXPECT_NE(std::ranges::find(plainBlocks, BlockData::OakWood()), plainBlocks.end());
}

TEST_F(ChestControllerTest, ShippedChestsFillTheirPlacesWithBlocksOfTheBiomesReached) {
  // The results are discarded on purpose: these calls only make sure that the game data and block
  // levels exist before the biomes are set up and the rolls draw on them.
  GameData::Instance();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  ChestDrops& drops = GameBalance::ChestDef();
  std::set<const BlockData*> seen;
  // One roll may hold few kinds, so the kinds of thirty rolls are pooled before asking for more
  // than two.
  for (int roll = 0; roll < 30; ++roll) {
    drops.CalculateRolls(*Config().ironChestEntity.Get());
    for (const BlockData* block : drops.generatedBlocks) {
      ASSERT_NE(block->biomeDataAffinity.Get(), nullptr) << block->id;
      EXPECT_TRUE(block->DropsInChest) << block->id;
      seen.insert(block);
    }
  }
  // Before the walls marked their blocks, every place fell back on dirt.
  EXPECT_GT(seen.size(), 2u);
}

/// The soul stack of a roll, with its quantity; none when the chest gave no soul.
std::pair<const BlockData*, int32_t> SoulOf(const ChestDrops& drops) {
  // Index i means the same stack in both lists, so block and quantity must be read together; the
  // first soul found is the one returned.
  for (size_t i = 0; i < drops.generatedBlocks.size(); ++i) {
    if (drops.generatedBlocks[i]->isBossSoul) return {drops.generatedBlocks[i], drops.blockQuantity[i]};
  }
  return {nullptr, 0};
}

// What a boss leaves behind is the currency of its items and pickaxe: every boss's chest holds a stack of souls,
// three to five, and the boss-drop stat adds its whole part to the stack.
TEST_F(ChestControllerTest, EveryBossChestHoldsItsBossesSoulsAndTheBossDropStatAddsToThem) {
  GameData::Instance();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  ChestDrops& drops = GameBalance::ChestDef();
  std::set<const BlockData*> souls;
  for (const FEntity* entity : *FEntityManager::GetAllItemsOfType<BossData>()) {
    const auto& boss = static_cast<const BossData&>(*entity);
    // Checked first, because the roll on the next line dereferences the boss's chest.
    ASSERT_NE(boss.chestEntityToAward.Get(), nullptr) << boss.id;
    drops.CalculateRolls(*boss.chestEntityToAward.Get());
    const auto [soul, quantity] = SoulOf(drops);
    ASSERT_NE(soul, nullptr) << boss.id;
    EXPECT_GE(quantity, 3) << boss.id;
    EXPECT_LE(quantity, 5) << boss.id;
    // The soul shown for the chest in advance must be the soul that the roll really gives.
    EXPECT_EQ(boss.chestEntityToAward->chestDropData.SPECIFIC_BLOCKDATA_DISPLAY.Get(), soul) << boss.id;
    souls.insert(soul);
  }
  // The set drops duplicates, so a soul block that no boss's chest gives would leave it smaller
  // than the list.
  EXPECT_EQ(souls.size(), BlockManagerData::Instance()->soulBlocks.size()) << "each boss has a soul of its own";

  const ChestEntity& witchChest = *FEntityManager::Get<ChestEntity>("witchbosschest");
  // Only the whole part of 2.5 counts, so a stack of 3 to 5 becomes 5 to 7, the bounds checked
  // below.
  StatController::UpdatePlayerStat(Stat::ChestBossDrop, "test", 2.5f, false);
  for (int roll = 0; roll < 10; ++roll) {
    drops.CalculateRolls(witchChest);
    const int32_t quantity = SoulOf(drops).second;
    EXPECT_GE(quantity, 5);
    EXPECT_LE(quantity, 7);
  }
  // Stats are held outside the fixture, so the bonus would otherwise swell the boss chests of
  // later tests.
  StatController::RemoveAllOriginsForStat(Stat::ChestBossDrop);
}

// A table that gives all its named blocks takes the first entries, as many as it has places for, each once; spooky
// candy drawn by weight never comes twice running in the same kind.
TEST_F(ChestControllerTest, NamedBlocksAreGivenAllOrDrawnAndSpookyCandyTakesTurns) {
  GameData::Instance();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  ChestDropData table;
  // Two places for the three entries below: Gunpowder and Tumbleweed are given, and Starfishshard,
  // listed last, is left out.
  table.SPECIFIC_BLOCK_MIN = table.SPECIFIC_BLOCK_MAX = 2;
  table.SPECIFIC_BLOCKS_GIVE_ALL = true;
  for (const BlockData* block : {blocks.Gunpowder.Get(), blocks.Tumbleweed.Get(), blocks.Starfishshard.Get()}) {
    ChestBlockDrops entry;
    entry.blockData = ContentRef<BlockData>(block->id);
    entry.dropNumberMin = 4;
    // The upper bound is not reached: 4 to 5 can only come out as 4, which makes the quantity
    // check below exact.
    entry.dropNumberMax = 5;
    table.SPECIFIC_BLOCK_DATA.push_back(entry);
  }
  ChestDrops& drops = GameBalance::ChestDef();
  drops.overrideDropData = &table;
  drops.CalculateRolls(*Config().ironChestEntity.Get());
  std::set<const BlockData*> given(drops.generatedBlocks.begin(), drops.generatedBlocks.end());
  EXPECT_EQ(given, (std::set<const BlockData*>{blocks.Gunpowder.Get(), blocks.Tumbleweed.Get()}));
  for (const int32_t quantity : drops.blockQuantity) EXPECT_EQ(quantity, 4);

  table.SPECIFIC_BLOCKS_GIVE_ALL = false;
  table.SPECIFIC_BLOCK_MIN = table.SPECIFIC_BLOCK_MAX = 1;
  table.SPECIFIC_BLOCK_DATA.resize(1);
  // Only candy B is on offer, yet the kinds must alternate. The first roll gives B and saves it;
  // the second would repeat B and turns to C; the third may give B again because C was last; the
  // fourth turns to C.
  table.SPECIFIC_BLOCK_DATA.front().blockData = ContentRef<BlockData>(blocks.SpookyCandyB.Id());
  std::vector<std::string> kinds;
  for (int roll = 0; roll < 4; ++roll) {
    drops.overrideDropData = &table;
    drops.CalculateRolls(*Config().ironChestEntity.Get());
    ASSERT_EQ(drops.generatedBlocks.size(), 1u);
    kinds.push_back(drops.generatedBlocks.front()->id);
  }
  const std::string b = blocks.SpookyCandyB.Id(), c = blocks.SpookyCandyC.Id();
  EXPECT_EQ(kinds, (std::vector<std::string>{b, c, b, c}));
  EXPECT_EQ(SaveData::Instance().lastSpookyCandyInChest, c);
  // The table is a local of this test, so the shared ChestDrops must let go of its address before
  // the body ends.
  drops.overrideDropData = nullptr;
}

/// A chest whose every roll fails, once normal chests open.
class GiftOfPicksTest : public ChestControllerTest {
 protected:
  void SetUp() override {
    ChestControllerTest::SetUp();
    TunnelmancerInventoryHandler::RegisterItemClasses();
    ItemManager::RegisterDefinitions();
    ItemManager::Init(true);
    SaveData::Instance().biomeSaveDatas[BiomeManagerData::Instance()->desertBiome->id].unlockedAmount = 1;
    // The table belongs to the fixture, and TearDown detaches it before the fixture is destroyed,
    // even when a test stops at a failed ASSERT.
    GameBalance::ChestDef().overrideDropData = &empty;
  }
  void TearDown() override {
    GameBalance::ChestDef().overrideDropData = nullptr;
    StatController::RemoveAllOriginsForStat(Stat::ChestGiftOfPicks);
  }
  static std::vector<std::string> GiftsOf(const ChestDrops& drops) {
    std::vector<std::string> ids;
    for (const GiftPicksItem* gift : drops.itemDefinitions) ids.push_back(gift->Id);
    return ids;
  }
  ChestDropData empty;
};

TEST_F(GiftOfPicksTest, AChestThatWouldBeEmptyGivesADayOfPicks) {
  ChestDrops& drops = GameBalance::ChestDef();
  drops.CalculateRolls(*Config().ironChestEntity.Get());
  EXPECT_EQ(GiftsOf(drops), std::vector<std::string>{"GiftPicks24h"});
  // 24 hours of 3600 seconds make 86400.
  EXPECT_EQ(drops.itemDefinitions.front()->GiftSeconds(), 86400);
  EXPECT_EQ(drops.numGenereatedItems(), 1);
}

TEST_F(GiftOfPicksTest, TheGiftStatPicksItsSizeAndAFractionStillGivesTheSmallest) {
  // A chance of 1 makes the gift certain, which leaves the stat to decide nothing but its size.
  empty.giftOfPicksChance = 1;
  struct Case {
    float stat;
    const char* gift;
  };
  // The stat is not read as hours: 3 gives the four-hour gift and 40 the day-long one, while 0.5
  // is lifted to the one-hour gift and does not come to nothing.
  for (const Case& c :
       {Case{0.5f, "GiftPicks1h"}, Case{1, "GiftPicks1h"}, Case{3, "GiftPicks4h"}, Case{40, "GiftPicks24h"}}) {
    StatController::UpdatePlayerStat(Stat::ChestGiftOfPicks, "test", c.stat, false);
    GameBalance::ChestDef().CalculateRolls(*Config().ironChestEntity.Get());
    EXPECT_EQ(GiftsOf(GameBalance::ChestDef()), std::vector<std::string>{c.gift}) << c.stat;
  }
}

TEST_F(GiftOfPicksTest, TheFirstEnderChestAlwaysBringsAPickaxeAndTheSecondOnlyByChance) {
  empty.dropTierOverride = true;
  ChestDrops& drops = GameBalance::ChestDef();
  ChestEntity& ender = *Config().enderChestEntity.Get();
  // The record already counts the chest being opened, so 1 stands for the first ender chest and 2
  // for the second.
  RecordsController::SetRecord(Record::EnderChestsOpened, 1);
  drops.CalculateRolls(ender);
  EXPECT_NE(drops.genPickaxe, nullptr);
  // With a pickaxe inside, the chest is not empty, so the day of picks stays away.
  EXPECT_TRUE(drops.itemDefinitions.empty());
  RecordsController::SetRecord(Record::EnderChestsOpened, 2);
  drops.CalculateRolls(ender);
  EXPECT_EQ(drops.genPickaxe, nullptr) << "a table without a pickaxe chance gives none to the second";
}

}  // namespace

namespace {

/// The chest controller over real save files, where a restart reads back only what was last written.
TEST_F(ChestControllerTest, BlocksFromAheadMostlyComeFromTheNextBiomeWithTheirOwnQuantities) {
  GameData::Instance();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  ChestDropData table;
  // One place in all, and the future entry below lays claim to it, so each roll yields a single
  // block that is either from ahead or not.
  table.BLOCK_DROP_MIN = table.BLOCK_DROP_MAX = 1;
  table.BLOCK_FUTURE_COMMON_NUM = 1;
  // A range of 7 to 8 always yields 7, a mark by which a block from ahead shows that it took the
  // future range.
  table.BLOCK_FUTURE_COMMON_MIN = 7;
  table.BLOCK_FUTURE_COMMON_MAX = 8;
  ChestDrops& drops = GameBalance::ChestDef();
  const BiomeData* desert = BiomeManagerData::Instance()->desertBiome.Get();
  // One chest block of the desert's own, so that a pick from it can be told apart.
  BlockData& sand = *desert->biomeBlockDropConfig.defaultBlocks.front().blockData.Get();
  sand.DropsInChest = true;
  sand.biomeDataAffinity = ContentRef<BiomeData>(desert->id);
  int fromTheDesert = 0;
  constexpr int ROLLS = 60;
  for (int roll = 0; roll < ROLLS; ++roll) {
    drops.overrideDropData = &table;
    drops.CalculateRolls(*Config().ironChestEntity.Get());
    ASSERT_EQ(drops.generatedBlocks.size(), 1u);
    if (drops.generatedBlocks.front()->biomeDataAffinity.Get() != desert) continue;
    ++fromTheDesert;
    EXPECT_EQ(drops.blockQuantity.front(), 7) << "a block from ahead takes the future range";
  }
  // With many biomes still locked, nine chests in ten reach into the next one.
  EXPECT_GT(fromTheDesert, ROLLS * 3 / 4);
  drops.overrideDropData = nullptr;
}

// Works on a save folder that can be reloaded in mid-test, to compare what the game holds in
// memory with what it has written.
class ChestKillTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    // The save is loaded before the controllers are created, so that the dust balance and the
    // chest slots belong to it.
    SaveTestFolder::Load();
    TimerController::CreateSingleton();
    RunicDust::CreateSingleton();
    RunicDust::SetBalance(50);
    ChestController::CreateSingleton();
    ChestController::Instance()->Init();
  }
  static ChestData& Slot(size_t index) { return *ChestController::Instance()->chestDatas().at(index); }
  static ChestEntity* Iron() { return ChestManagerData::Instance()->ironChestEntity.Get(); }
  /// The save as a restart after a kill would find it: the last one written.
  static SaveData& KillAndRestart() {
    // Only the save is read again and the controllers keep their state, so after this call a test
    // should compare values that come from the save.
    SaveTestFolder::Load();
    return SaveData::Instance();
  }
  static ChestState SavedState(const SaveData& save, size_t index) {
    // Slots are found by their position in the container, so the index must be smaller than the
    // number of slots; nothing here checks it.
    return std::next(save.chestSlotSaveDatas.begin(), static_cast<std::ptrdiff_t>(index))->second.chestState;
  }

  SaveTestFolder folder;
};

TEST_F(ChestKillTest, AKillDuringAPaidOpeningKeepsThePriceAndTheContentsTogether) {
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(Iron()));
  // The timer must be running, because the early opening is priced by the time that remains.
  Slot(0).StartChestTimer();
  auto& popup = GameObject::Create("ChestOpenPopup").AddComponent<UIChestInfoPopup>();
  popup.SetChestData(Slot(0));
  // Read before the opening, which ends the wait that the price is worked out from.
  const int32_t price = popup.GetRunicCostForTimeRemaining();
  ASSERT_TRUE(popup.OpenEarly());
  ASSERT_FALSE(GameBalance::ChestDef().generatedBlocks.empty());
  const BlockData& block = *GameBalance::ChestDef().generatedBlocks.front();
  // The blocks are in the inventory as soon as OpenEarly returns, before the scene has shown them,
  // so this count is what the reloaded save has to match.
  const int64_t blocks = GameData::GetInventoryCount(block);
  ASSERT_GT(blocks, 0);
  Frames::Step(0.5);  // the scene has begun to show the rewards

  SaveData& restarted = KillAndRestart();
  // 50 is the balance given in SetUp. Together with the checks below, this shows that payment,
  // emptied slot and contents reached the disk as one.
  EXPECT_EQ(restarted.runic, 50 - price);
  EXPECT_EQ(restarted.chestsOpened, 1);
  EXPECT_EQ(SavedState(restarted, 0), ChestState::Empty) << "the chest is not there to open a second time";
  EXPECT_TRUE(restarted.chestSlotSaveDatas.begin()->second.chestID.empty());
  EXPECT_EQ(GameData::GetInventoryCount(block), blocks);
  EXPECT_TRUE(restarted.pendingChestIds.empty());
}

/// Opens two ready slots one after the other, so that the second waits behind the first one's scene; with
/// `savedMeanwhile` the game saves once more before the kill, as its periodic save would.
void OpenTwoAndKill(bool savedMeanwhile, int32_t& opened, ChestState& second, size_t& pending) {
  // A failed ASSERT returns without a value, which only a void function allows, so the results
  // leave through the reference parameters.
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(ChestManagerData::Instance()->ironChestEntity.Get()));
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(ChestManagerData::Instance()->ironChestEntity.Get()));
  // Both slots are made ready before either is opened, so that the second OpenChest falls into the
  // first one's scene.
  for (const auto& slot : {0, 1}) ChestController::Instance()->chestDatas().at(slot)->ForceToOpen();
  for (const auto& slot : {0, 1}) ChestController::Instance()->chestDatas().at(slot)->OpenChest();
  if (savedMeanwhile) SaveSystem::Save(false);
  // Anything changed since the last write is lost here, which is how the kill is played out.
  SaveTestFolder::Load();
  const SaveData& save = SaveData::Instance();
  opened = save.chestsOpened;
  second = std::next(save.chestSlotSaveDatas.begin())->second.chestState;
  pending = save.pendingChestIds.size();
}

TEST_F(ChestKillTest, AChestQueuedBehindAnOpeningIsStillInItsSlotAfterAKillBeforeTheNextSave) {
  int32_t opened = 0;
  // Starts as the opposite of the expected state, so a helper that returned early could not pass
  // for a success.
  ChestState second = ChestState::Empty;
  size_t pending = 0;
  OpenTwoAndKill(false, opened, second, pending);
  EXPECT_EQ(opened, 1);
  // The file dates from the first opening, before the second slot was touched: the chest is still
  // in its slot and not in the queue, so it is neither lost nor doubled.
  EXPECT_EQ(second, ChestState::Ready);
  EXPECT_EQ(pending, 0u);
}

TEST_F(ChestKillTest, AChestQueuedBehindAnOpeningIsInTheQueueAfterAKillOnceSaved) {
  int32_t opened = 0;
  ChestState second = ChestState::Ready;
  size_t pending = 0;
  OpenTwoAndKill(true, opened, second, pending);
  EXPECT_EQ(opened, 1);
  // The extra save caught the chest after it had moved, so the slot is empty and the queue holds
  // it; again it is in exactly one place.
  EXPECT_EQ(second, ChestState::Empty);
  EXPECT_EQ(pending, 1u);
}

}  // namespace
