#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"
#include "game/PPSBreakdown.h"

class BiomeData;
class BlockData;
class ChestAnimationNew;
class ChestDrops;
class ChestEntity;
class GearStoreItem;
enum class EasterEggUILocations : int32_t;
enum class StorePowerups : int32_t;
enum class ItemType : int32_t;
class PPSItem;
class PickaxeData;
struct ItemCost;

/// The game state of the main scene: the picks balance, picks per second and what they are made of, and the events
/// that screens and pickaxe effects follow. `StartGame` builds every controller of the main scene in one fixed order.
///
/// Picks are earned only through `EarnPicks` and spent through `SpendPicks`, after the caller has compared the
/// balance with the cost. A tap goes through `touchPick`, which drops taps closer than 50 ms to the last one.
///
/// Its definitions are kept in files by concern: GameData.cpp (the start and the second timer), GameDataHits.cpp,
/// GameDataBalances.cpp (picks, blocks and paying a price), GameDataPurchases.cpp (gear, pickaxes and the store's
/// power-ups), GameDataPPS.cpp, GameDataTimeAway.cpp, GameDataPrestige.cpp, GameDataChests.cpp and GameDataLook.cpp.
class GameData : public SingletonBehaviour<GameData> {
 public:
  /// Milliseconds that must separate two taps; a closer one is dropped.
  static constexpr double touchSpeedLimit_ms = 50;
  /// The normal gravity, which biomes and pickaxes may bend.
  static constexpr float GRAVITY_CONSTANT = 9.8f;

  // The game's events. Each is raised after the change it names.

  /// A tap hit: picks earned, their label, critical, block damage.
  Event<double, std::string, bool, double> TouchPickEvent;
  /// A device swing hit, with the same arguments.
  Event<double, std::string, bool, double> SwingPickEvent;
  /// Blocks entered the inventory: which and how many (0 for a refused negative amount).
  Event<const BlockData&, int64_t> BlockAddedEvent;
  Event<> OnBlockSpentEvent;
  /// Every second of real time while the main scene runs.
  Event<> OnTimerEvent;
  Event<> OnPickaxeUpgradeEvent;
  /// The graphics quality level changed.
  Event<> QualityChange;
  Event<> GravityChanged;
  /// The PPS values changed; nothing needs it yet.
  Event<> PPSChangeEvent;

  /// Builds the main scene: every controller in order, the timers, the saved biome and pickaxe, the HUD and the
  /// offline earnings since the last save. Runs at each main-scene start.
  void StartGame();

  // Hits.

  /// What one hit does, as the hit table rolls it.
  struct HitStats {
    bool critical = false;
    double blockDamage = 0;
    double picks = 0;
    /// The floating label, such as "+1.2K".
    std::string text;
  };

  /// Drops a tap that comes too soon after the last one that counted; otherwise counts it as the last.
  static bool AcceptTap();
  /// One tap on the wall; `blockDamagePercentIncrease` is a fraction (0.5 for +50 % block damage) that leaves the
  /// picks as they are. Dropped when it comes less than 50 ms after the last tap that counted.
  void touchPick(float blockDamagePercentIncrease = 0);
  /// The part of a tap after the debounce: damages the block, earns the picks, raises `TouchPickEvent` and counts.
  void ApplyTap(const HitStats& hit, float blockDamagePercentIncrease);
  /// One full swing of the device; never dropped.
  void truePick();
  /// One hit of the laser pickaxe's beam while its power runs: the special picks and their label, no block damage, no
  /// event and no record.
  void laserPick();
  /// The same as `ApplyTap` for a swing, raising `SwingPickEvent`.
  void ApplySwing(const HitStats& hit);
  void DamageBlock(double damage, bool isCritical);

  // Picks.

  /// Adds to the balance, to this ascension's picks and to the lifetime record. Ignores amounts that are not positive.
  void EarnPicks(double newPicks);
  /// Takes `cost` from the balance without a test: the caller has compared them.
  void SpendPicks(double cost);
  /// The balance, kept in the save.
  double currentPicks() const;
  void SetCurrentPicks(double picks);

  // Blocks and prices.

  /// How many of the block the inventory holds now.
  static int64_t GetInventoryCount(const BlockData& block);
  /// Adds max(0, `numOfBlocks`) to the inventory and, unless refunded, to the block's total and the lifetime record;
  /// `broken` also counts `rawAmountOfBlocksBroken` as broken on the wall. Raises `BlockAddedEvent`.
  static void AddBlockToInventory(const BlockData& block, int64_t numOfBlocks, bool broken = false,
                                  int64_t rawAmountOfBlocksBroken = 0, bool beingRefunded = false);
  /// Takes up to `numOfBlocks` from the inventory: never more than it holds, so a count never goes below 0, and a
  /// block that has no record gets none. The total and the broken count stay. Raises `OnBlockSpentEvent`.
  static void RemoveBlockFromInventory(const BlockData& block, int64_t numOfBlocks);
  /// Pays a price in blocks, or from the balance of runic dust, ender pearls or artifact dust, reported under
  /// `sink`. False, with nothing spent, when it is short.
  static bool AttemptToSpendCurrency(const ItemCost& iCost, const std::string& sink);
  /// Buys one level of the row's item when its level is at most the prestige level. False when refused or short.
  bool UpgradePPSItem(GearStoreItem& itemToUpgrade, const ItemCost& iCost, bool withAudio);
  /// Buys a locked pickaxe at `iCost` and owns it. Refused, with the power-active popup, while the pickaxe power runs;
  /// short of the price, the insufficient-funds sound. False when refused or short.
  bool purchasePickaxeWithBlock(PickaxeData& pickaxe, const ItemCost& iCost);
  /// Shows a newly owned pickaxe coming in: back to the wall, the unlock sounds and spin, and the power meter emptied.
  /// Used for every way a pickaxe is won.
  void PickaxeSpinInAnimation(PickaxeData& newPick);
  /// Raises the pickaxe `levels` levels for that many times its block price (runic dust for the runic block).
  bool upgradePickaxeWithBlock(PickaxeData& pickaxe, int32_t levels);
  /// The same for the summed picks price of those levels; only pickaxes priced in runic dust take picks.
  bool upgradePickaxeWithPicks(PickaxeData& pickaxe, int32_t levels);
  /// Sends the player back to the wall with the popup that says the pickaxe power is running. False when it is not.
  static bool RefuseWhilePowerActive();

  // The store's power-ups.

  /// Whether the power-up can be used now: a mob is summoned only while none is about, the leaves fall only in the
  /// harvest season.
  static bool StorePowerup_available(StorePowerups item);
  /// Pays `iCost` and uses the power-up. False when it cannot be used now (a refreshed cooldown needs one to refresh,
  /// and no power or ability running: a popup says which) or cannot be paid.
  bool attemptStorePowerupPurchase(StorePowerups item, const ItemCost& iCost);
  /// What the power-up does, once paid.
  void StorePowerup_Purchase(StorePowerups item);

  // Picks per second.

  /// Recomputes PPS from everything owned and refreshes what follows from it. Safe to re-enter: a nested call made
  /// while a computation runs (a badge boosting a PPS stat) is skipped.
  void updatePPS();
  /// One more level of `item`, without the purchase sound, and PPS again.
  void AwardUnlockablePPSItem(const PPSItem& item);
  /// Feeds the two pickaxe-counting ascension skills into the overall PPS percentage.
  void UpdateStatsFromPickaxe(bool shouldUpdatePPS);
  /// The PPS in force, temporary boost included; the frame income pays this.
  double picksPS = 0;
  /// The base PPS before any percentage.
  double nakedPPS = 0;
  /// The summed item percentage as a fraction.
  double rawPPSBoost = 0;
  /// `picksPS` as the HUD shows it, such as "12.50 pps".
  std::string picksPStext;
  PPSBreakdown ppsBreakdown;
  /// Grows with every computation, so that screens redraw the breakdown only when it changed.
  int32_t PPSBreakdownRevision = 0;
  /// "12.50 pps" for 12.5, "12 pps" for 12.
  static std::string PPSText(double pps);
  /// PPS before the temporary boost, kept in the save: the offline payout uses it.
  double rawPPS() const;
  void SetRawPPS(double value);

  // Time away.

  /// Advances every feature timer from `lastSave` (unix seconds on the unbiased clock) and pays the time away.
  void HandleIdleTime(double lastSave, const BiomeData* rewardBiome);
  /// Picks earned in `seconds` away, temporary boosts included.
  double CalculatePicksGainFromOfflineSeconds(int32_t seconds) const;
  /// `HandleIdleTime` from a saved unix time.
  void updateTimersInScene(int64_t lastSaveTimeFromSave, const BiomeData* fromBiome);

  // Prestige.

  /// Puts the run back to its start after the prestige level was raised: the furnaces, the dusted blocks, the biomes,
  /// the pickaxe power and the cooldowns, and pays the pearls of one prestige. Leaves the picks, the pickaxes, the
  /// items, the records and the stats alone.
  void ExecutePrestigeDataReset();
  /// Pearls for `prestigeLevelAmount` prestige levels with the pearl stats of the moment.
  int32_t EnderPearlsForPrestige(int32_t prestigeLevelAmount) const;
  /// Awards those pearls; the reset pays one level's, an ascension one for each level it gives up.
  void AwardEnderPearlsForPrestige(int32_t prestigeLevelAmount);
  /// Ends the pickaxe power and clears every equipped ability's cooldown.
  void ResetCooldowns();

  // Chests.

  /// Appends the chest to the pending queue in the save.
  static void QueueChest(const ChestEntity& chest);
  /// Nothing in the game calls it yet.
  static int32_t PendingChestCount();
  /// Opens the first queued chest; its id leaves the queue only when the opening is accepted. Unknown ids are dropped.
  ChestAnimationNew* OpenNextPendingChest(bool repeatChest);
  /// In a later frame, opens the next queued chest unless one is being opened; `callback` runs when the chain ends.
  static void ProcessChestPendingQueue(Callback<> callback);
  /// Queues a bought or won chest and opens it as soon as no other opening runs.
  static bool AwardIAPChest(const ChestEntity& chest);
  /// Pays out rolled contents, counts the opening and saves, so that a kill during the scene keeps both.
  void handleChestDrops(const ChestDrops& drops);
  static void CheckChestAchievements();
  /// Festive egg bundles won from chests and not shown yet; they live only as long as the scene.
  int32_t eggBundlesPending = 0;
  /// The blocks picked for the winter VorOre so far: base, middle, head.
  std::vector<const BlockData*> snowmonBlockList;
  /// Opens one pending egg bundle, when any waits; the popup asks again when it closes. Answers whether it opened one.
  bool CheckForPendingEggBundlesToShow();
  /// During the egg hunt, once normal chests may open: whether the egg of `loc` is still to be found.
  static bool IsEasterEggLocationEnabled(EasterEggUILocations loc);
  /// After the last opening scene of a chain.
  void ReturningFromChestAnimation();

  // Look and feel.

  /// 0 to 2; other levels change nothing. A weak graphics device always gets 0.
  void SetGFXQualityLevel(int32_t newLevel, bool playSFX);
  /// A biome's own gravity wins over the pickaxe's.
  void UpdateGravity();
  float CurrentGravity = GRAVITY_CONSTANT;
  float CurrentBiomeGravity = GRAVITY_CONSTANT;
  float CurrentPickaxeGravity = GRAVITY_CONSTANT;

  /// The current chance per hit to find a bone while the wolf is owned, and its base.
  double BONE_CHANCE_WOLFPPS = 0.005;
  double BASE_BONE_CHANCE_WOLFPPS = 0.005;
  double SNOWFLAKE_CHANCE_SNOWFLAKEPPS = 0.005;
  double BASE_SNOWFLAKE_CHANCE_SNOWFLAKEPPS = 0.005;
  /// One more level of a seasonal item found in play, without the purchase sound; PPS is recomputed and the season's
  /// all-items achievement checked.
  static void AwardUnlockableSeasonalItem(const PPSItem& ppsItem);
  /// Sets `chance` from the level of a companion or seasonal item that the player finds: lower with each level, never
  /// above `base`. An item of another type, or not found yet, leaves it as it is.
  static void recalculateDropChance(ItemType type, const PPSItem* item, double& chance, double base);

  /// The backend player id; empty while logged out. Never logged.
  static inline std::string playfabID;
  /// The featured-pickaxe offer and the boss-rush list, as the version check found them.
  static inline std::string pickaxeFeaturePayload;
  static inline std::string bossRushPayload;

 protected:
  void Awake() override;

 private:
  void OnTimerTick();
  /// The checks both pickaxe upgrades share: levels to gain, the power off, and room for them.
  static bool CanRaisePickaxe(const PickaxeData& pickaxe, int32_t levels);
  void FinishPickaxeUpgrade(PickaxeData& pickaxe, int32_t levels);

  bool computingPPS = false;
};
