#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "foundation/SingletonBehaviour.h"

class BiomeData;
class BlockData;
class PPSItem;
struct PickSyncSaveData;

/// How many blocks one purchase of the block-sync store buys.
ENUM(PickSpendRate, int32_t, Single, Five, TwentyFive, Max)

/// The block-sync store: picks buy blocks of the current biome, priced by the income a player could have by then. Its
/// stock of 50 runs out and comes back 12 hours later, or sooner for picks or runic dust, and in the top unlocked
/// biome each block bought fills the meter of a chest. The state lives in `SaveData.pickSyncSaveData`; the income
/// sums also price prestige and the boss reset.
class PickSyncController : public SingletonBehaviour<PickSyncController> {
 public:
  static constexpr double PRESTIGE_SCALING_FACTOR = 1;
  static constexpr double COST_MULT_A = 86000;
  static constexpr double COST_DIVISOR = 2880;
  static constexpr double RESET_COST_DIVISOR = 2;
  static constexpr int32_t MAX_RUNIC_COST = 30;

  Event<> OnBlockBuyEvent;
  Event<> OnPickStoreClosed;
  /// Raised with whether a refill button did it.
  Event<bool> OnPickStoreReset;

  /// How many blocks one purchase buys; not saved.
  PickSpendRate s_spendRate = PickSpendRate::Single;

  PickSyncSaveData& pickSyncSaveData() const;

  /// 1, 5 or 25 by the spend rate. Max buys as many as it can, up to 25: no more than the blocks left and the picks
  /// on hand pay for, and at least one.
  double BuyableBlocks();
  /// Picks a block costs here and now.
  double GetBlockCost();
  double GetBlockCost(const BiomeData& biome, int32_t prestigeLevel);
  double PicksSpent() { return GetBlockCost() * BuyableBlocks(); }
  /// Blocks the meter takes to pay its chest: fewer while the plains tutorial runs.
  int32_t GetPickSinkBlocksForChest() const;
  /// False, with nothing spent, when the picks or the stock fall short.
  bool BuyBlock(const BlockData& block);
  void ClosePickStore();
  /// Polled by the panel: closes an empty store, and refills it once 12 hours have passed.
  void UpdateController();
  void ResetPickStore(bool fromButton);
  bool IsPickStoreClosed() const { return m_pickStoreClosed; }

  /// Picks to refill now: falls over the 12 hours, never below an hour of the current income.
  double GetPickResetCost();
  double GetPickResetCost(const BiomeData& biome, int32_t prestigeLevel);
  bool ResetWithPicks();
  /// Runic dust to refill now: free for the first three refills, then one a 24 minutes left, 1 to 30.
  int32_t GetRunicResetCost() const;
  /// Runic refills still free: the first few of a player's whole game cost nothing, and then never again.
  int32_t FreeRefillsLeft() const;
  void ResetWithRunic();

  /// The income sum that prices a prestige level: that of the last biome reachable at it; 0 at prestige 0.
  double TotalPPSForPrestige(int32_t prestigeLevel);
  /// The level-1 income of every block-priced item up to `biome`, plus the gear owned of that biome.
  double TotalAccumulatedPPSForBiome(const BiomeData& biome);

 private:
  static int64_t Now();

  /// The items that count toward one biome's income sum, in the order they are summed: its gear, then the
  /// block-priced items of every biome up to it. Only what is owned and upgraded is read each time.
  struct BiomeItems {
    std::vector<const PPSItem*> gear;
    std::vector<const PPSItem*> blockPriced;
  };
  const BiomeItems& ItemsFor(const BiomeData& biome);

  std::map<int32_t, double> PrestigePPSDict;
  /// Kept while the content stays as it was when they were gathered.
  std::map<const BiomeData*, BiomeItems> biomeItems;
  uint64_t biomeItemsContent = 0;
  bool m_pickStoreClosed = false;
};
