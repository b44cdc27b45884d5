#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/data/Enum.h"

/// A player stat: one number that skills, artifacts, abilities, effects, badges and pickaxes add to. The numbers stand
/// in content and never change. Each reader applies its stat in its own way: as a percentage, a rating v/(v + 100) or
/// a whole count.
ENUM(Stat, int32_t, Luck, ActiveDamage, PassiveDamage, CriticalChance, CriticalDamage, PickPowerCooldown,
     PickPowerDuration, BlockAdder, StoreDiscount, OverallPPSPercent, ArmorPPSPercent, WeaponPPSPercent,
     CompanionPPSPercent, TreasurePPSPercent, BiomeItemPPSPercent, HopperEfficiency, MobSpawn, ChestMobSpawn,
     ChestFindCount, ChestNumOfBlockDrops, ChestBlockQuantities, ChestRareBlockFind, ChestAbilityFind, ChestPickaxeFind,
     ChestArtifactFind, ChestCompanionFind, ChestUpgradeFind, ChestInstantUnlockChance, BlockMultiplier,
     FurnaceDupeChance, MobDropAdder, FurnaceTimers, TempPPSBoostPercent, FurnaceRecipeDiscount,
     ArtifactUpgradeDiscount, TempFurnaceTimers, ArtifactTrashDupeChance, TapAndHoldRate, TapAndHoldDamage,
     AutoclickingEnabled, TapAdder, SwingAdder, BlockRemoval, BlockOneTimeAdd, BlockWeightAdjustment, Cryo, Overheat,
     OverallPPSMultiplier, ChestBossDrop, ChestChanceToAscend, EnderPearlAdderFlat, AbilityAdditionalMaxLevel,
     PrestigesBonusAscend, PicksFromSwingingOrTappingPercent, EnderPearlAdderPercent, CritcalPicksPercentAdder,
     MobSpawnReductionPercent, ChestTreasureLevelCapIncrease, ChestTimerReduction, FurnaceAutoSlots,
     FurnaceSpecificAmount, AbilityAutoUseAmount, AbilityPrioritizedEnable, DailyRewardUpgradeAmount, ChestTierUpgrade,
     ChestGiftOfPicks, MythicalMachineEffectPercentAddder, Purity, CriticalBlockFortune, BlockOverflow,
     BlockAdderPercent, AscensionPPSPercent, EnderPearlAdderFlatOnAscend, BlockWallBlockAdder)

/// How many stats there are; their values run from 0 to one less.
inline constexpr size_t STAT_COUNT = EnumMembers<Stat>().size();
static_assert(STAT_COUNT == 74);
