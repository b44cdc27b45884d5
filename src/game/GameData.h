#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"
#include "game/PPSBreakdown.h"

class BiomeData;
class BlockData;
class ChestEntity;
class GearStoreItem;
class ItemCost;
class PickaxeData;
class PPSItem;
struct ChestDrops;
struct PieSliceAward;
enum class StorePowerups : int32_t;

/// The game state of the main scene: the picks balance, picks per second and what they are made of, and the events
/// that screens and pickaxe effects follow. `StartGame` builds every controller of the main scene in one fixed order.
///
/// Picks are earned only through `EarnPicks` and spent through `SpendPicks`, after the caller has compared the
/// balance with the cost. A tap goes through `touchPick`, which drops taps closer than 50 ms to the last one.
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

  /// One tap on the wall; `blockDamagePercentIncrease` is a fraction (0.5 for +50 % block damage). Picks are not
  /// raised by it.
  void touchPick(float blockDamagePercentIncrease = 0);
  /// One full swing of the device; never dropped.
  void truePick();
  /// The picks of one laser hit, with no block damage.
  void laserPick();
  void DamageBlock(double damage, bool isCritical);

  // Picks.

  /// Adds to the balance, to this ascension's picks and to the lifetime record. Ignores amounts that are not positive.
  void EarnPicks(double newPicks);
  /// Takes `cost` from the balance without a test: the caller has compared them.
  void SpendPicks(double cost);
  /// The balance, kept in the save.
  double currentPicks() const;
  void SetCurrentPicks(double picks);

  // Blocks.

  /// A negative amount adds nothing, yet the event is raised with 0. A refund raises the current amount only.
  void AddBlockToInventory(const BlockData& block, int64_t numOfBlocks, bool broken, int64_t rawAmountOfBlocksBroken,
                           bool beingRefunded);
  void RemoveBlockFromInventory(const BlockData& block, int64_t numOfBlocks);
  /// Pays a block currency, or runic dust for the runic block. False, with nothing spent, when the player is short.
  bool AttemptToSpendCurrency(const ItemCost& cost, const std::string& sink);
  bool AttemptToSpendCurrency(const BlockData& block, int32_t cost, const std::string& sink);

  // Pickaxes.

  bool purchasePickaxeWithBlock(const PickaxeData& newPick, const ItemCost& cost);
  void PickaxeSpinInAnimation(const PickaxeData& newPick);
  /// Refused as a whole when the balance does not cover every level.
  bool upgradePickaxeWithPicks(const PickaxeData& pick, int32_t numOfLevels);
  bool upgradePickaxeWithBlock(const PickaxeData& pick, int32_t numOfLevels);

  // Store power-ups and items.

  bool StorePowerup_available(StorePowerups item) const;
  bool attemptStorePowerupPurchase(StorePowerups item, const ItemCost& cost);
  /// Applies a power-up without payment.
  void StorePowerup_Purchase(StorePowerups item);
  /// An item can be levelled while its level is at most the prestige level.
  bool UpgradePPSItem(GearStoreItem& item, const ItemCost& cost, bool withAudio);
  void AwardUnlockablePPSItem(const PPSItem& item);
  void AwardUnlockableSeasonalItem(const PPSItem& item);

  // Picks per second.

  /// Recomputes PPS from everything owned and refreshes what follows from it. Safe to re-enter: a nested call made
  /// while a computation runs (a badge boosting a PPS stat) is skipped.
  void updatePPS();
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

  /// Puts the world back to its start after the prestige level was raised.
  void ExecutePrestigeDataReset();
  int32_t EnderPearlsForPrestige(int32_t prestigeLevelAmount) const;
  void AwardEnderPearlsForPrestige(int32_t prestigeLevelAmount);
  /// Ends the pickaxe power and clears every equipped ability's cooldown.
  void ResetCooldowns();

  // Chests.

  void QueueChest(const ChestEntity& chest);
  int32_t PendingChestCount() const;
  /// Opens the queued chests one after another, in a later frame; `callback` runs when the opening in progress ends.
  void ProcessChestPendingQueue(Callback<> callback);
  /// Starts opening `chest`, or queues it behind the one being opened.
  bool AwardIAPChest(const ChestEntity& chest);
  /// Pays out one chest's rolled contents.
  void handleChestDrops(const ChestDrops& drops);
  static void CheckChestAchievements();
  /// Chooses the popup, if any, that follows a chest opening.
  void ReturningFromChestAnimation();
  bool CheckForPendingEggBundlesToShow();
  /// Pays one slice of the discovery wheel.
  void handleReward(const PieSliceAward& award);
  /// Festive egg bundles won and not yet shown; lost with the scene.
  int32_t eggBundlesPending = 0;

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

  /// The backend player id; empty while logged out. Never logged.
  static inline std::string playfabID;
  /// The featured-pickaxe offer and the boss-rush list, as the version check found them.
  static inline std::string pickaxeFeaturePayload;
  static inline std::string bossRushPayload;

 protected:
  void Awake() override;

 private:
  void OnTimerTick();

  bool computingPPS = false;
};
