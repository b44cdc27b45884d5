#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/OrderedMap.h"

class Archive;

/// The game's fixed tuning numbers: costs, timers, chances, weights and rewards that no content definition holds.
/// The values live in data/config/GameBalance.json; every feature reads them from the one instance and none changes
/// them.
///
///     const int32_t cap = GameBalance::gameBalance().MaxBackgroundProductionSeconds;
///
/// Maps keyed by an enumeration of another feature are keyed by the member's name; the reader converts it.
class ChestDrops;

class GameBalance {
 public:
  /// The one instance, read on first use. Throws `DataError` when the file is missing or damaged.
  static const GameBalance& gameBalance();
  /// The one chest-drops record that every opening rolls into.
  static ChestDrops& ChestDef();

  void Describe(Archive& archive);

  // Store, ads and premium currencies.
  int32_t AdBoostRewardSeconds{};
  int32_t AdBoostMaxLevel{};
  int32_t RunicMachineReward{};
  int32_t RunicMachineRewardElite{};
  int32_t RunicMachineWatchLimit{};
  int32_t PickaxeFeatureRunicCost{};
  int32_t discBlockProgressReq{};
  double discPassiveReset{};
  int32_t RunicCount_Small{};
  int32_t RunicCount_Med{};
  int32_t RunicCount_Large{};
  int32_t RunicCount_XLarge{};
  int32_t RunicCount_XXLarge{};
  int32_t RunicCount_Free{};
  int32_t abilitySlotEnderCost{};
  int32_t enderAmuletEnderCost{};
  int32_t artifactSlotEnderCost{};
  int32_t eyeEnderPickaxeEnderCost{};
  int32_t SubscriptionRunicDrip{};
  int32_t SubscriptionRunicCap{};

  // Chests, bosses and mobs.
  int32_t AdBoostChestTimerSeconds{};
  int32_t BossRunicResetCost{};
  int32_t BossBlockRequirement{};
  int32_t BossTimerBase{};
  float BossItemLevelInceraseScaling{};
  int32_t bossCarrotResetCost{};
  std::vector<std::string> BossRotationDefault;
  int32_t tutBlocksRequiredForBoss{};
  int32_t ChestMemoryOrganicPickaxe{};
  int32_t ChestMemoryIAPPickaxe{};
  int32_t ChestMemoryOrganicEventPickaxe{};
  int32_t ChestMemoryIAPEventPickaxe{};
  int32_t chestDiscoveryBlockCounter{};
  int32_t ironChestWeight{};
  int32_t silverChestWeight{};
  int32_t goldChestWeight{};
  int32_t diamondChestWeight{};
  int32_t bossRushCooldown{};
  int32_t bossRushCooldownLoss{};
  int32_t bossRushCooldownIncrease{};
  int32_t bossRushRunicCost{};
  int32_t bossRushTimeIncrease{};
  std::vector<int32_t> FreeRunicCycle{};
  float mobRollInterval{};
  double mobRollChance{};
  double chestMobChance{};
  int32_t enderChestCost{};
  float frankPieWaveTime{};

  // Calls to action and invites.
  int32_t FriendPickaxeInviteReq{};
  std::vector<int32_t> CTASuspendMap{};
  OrderedMap<std::string, int32_t> CTARunicRewards;

  // Kept for older saves and screens; nothing reads them.
  std::string FriendInvitePickaxeString{};
  int32_t ChestMultValue{};
  int32_t GoldPremiumChestCost{};
  int32_t DiamondPremiumChestCost{};
  int32_t SuperMagicalPremiumChestCost{};
  int32_t PumpkinPremiumChestCost{};
  int32_t HarvestPremiumChestCost{};
  int32_t WinterPremiumChestCost{};
  int32_t EasterPremiumChestCost{};
  int32_t BossRushPremiumChestCost{};
  int32_t MLPartyPremiumChestCost{};
  int32_t HeartLargePremiumChestCost{};
  int32_t supmagChestWeight{};
  bool offerwallOverride{};
  int32_t RunicCount_XSmall{};
  int32_t skillTreeTranscendEnderCost{};
  int32_t buffSelectRunicCostForNonMobile{};

  // Prestige, skills and artifacts.
  double PrestigePicksCostSeconds{};
  float SkillTranscendScalar{};
  int32_t SkillTranscendCostCap{};
  double EarlyScalar{};
  double EarlyExp{};
  int32_t EarlyOffset{};
  double MidExp{};
  int32_t MidOffset{};
  double LateExp{};
  int32_t LateOffset{};
  int32_t EarlyGameCrossover{};
  int32_t LateGameCrossover{};
  int32_t skillTreeResetCost{};
  int32_t ArtifactSlotRunicCost{};
  int32_t DefaultArtifactSkillWeight{};
  OrderedMap<std::string, int32_t> ArtifactSkillWeight;
  double ArtifactUpgradeScalar{};
  double ArtifactUpgradeExp{};
  int32_t ArtifactUpgradeOffset{};
  int32_t ArtifactUpgradeCap{};
  double ArtifactRerollScalar{};
  double ArtifactRerollExp{};
  int32_t ArtifactRerollOffset{};
  int32_t ArtifactRerollCap{};
  double ArtifactTrashScalar{};
  double ArtifactTrashExp{};
  int32_t ArtifactTrashOffset{};
  int32_t ArtifactTrashCap{};

  // Pickaxes.
  double PickaxePicksUpgradeCostScalar{};

  // Blocks and biomes.
  float BiomeCostCurveNumerator{};
  float BiomeCostCurveScalar{};
  float BiomeCostCurveExponent{};
  float FurnaceTimerScalar{};
  float ClicksPerSecond{};
  OrderedMap<std::string, int32_t> blocksRequiredForVoidPhase;

  // Game state and item prices.
  float ItemCostCurveNumerator{};
  float ItemCostCurveScalar{};
  float ItemCostCurveExponent{};
  int32_t MaxBackgroundProductionSeconds{};
  int32_t mobSummonCost{};

  // Furnaces, the block-sync store, fishing and visitors.
  std::vector<int32_t> FurnaceAdBoostWeights{};
  int32_t pickSyncBlocksPerChest{};
  double pickSinkBlocksLeft{};
  int32_t pickSinkFreeRefills{};
  int64_t pickSinkRefillTime{};
  double tutPickCountBuyBlock{};
  int32_t tutBlocksRequiredForChest{};
  int32_t papaVuduvVisitCooldown{};
  float baseMultiplierPartUpgradeCost{};
  int32_t fishCoinCost{};
  int32_t fishRodMultiplierExp{};
  int32_t baseWaitTimeFishRod{};
  int32_t maxRodLevelCalculation{};

  // Events and teams.
  int32_t SeasonalBossKillQuest{};
  int32_t SeasonalBossQuestReward{};
  int32_t teamSelectRunicCost{};
  int32_t teamResetRunicCost{};
  int32_t teamResetAdCost{};
  int32_t rerollGoalsCost{};
  int32_t goldCoinsPotCost{};
  int32_t potTotalCoinsRequirement{};
  int32_t luckyBiomeSeconds{};
  int32_t buffSelectRunicCost{};
  int32_t buffResetAdCost{};
  float eventQuestsEliteBonusPercent{};

  // Tutorials.
  double tutPickCountOpenStore{};

  // Pickaxe effects.
  float harvestPickaxesMobsToSummon{};
  int32_t maxEnderPearlsEarnedFromPickaxe{};
  int32_t maxEnderChestsEarnedFromPickaxe{};
};
