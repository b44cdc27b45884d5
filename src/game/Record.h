#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The lifetime records. The numbers stand in saves and never change.

/// A lifetime record; records 0 to 5 hold doubles, the rest whole numbers.
ENUM(Record, int32_t, LifetimePicks, LifetimeTouches, LifetimeTrueSwings, LifetimeCriticals, LifetimeBlocks,
     LifetimeBlocksBroken, PickaxePowerUses, Prestiges, ChestsOpened, EnderChestsOpened, AdViews, OfferwallCompletions,
     LastShareDay, ArtifactDustEarned, EnderPearlsEarned, LifetimeRunic, RunicFromChests, RunicFromDaily, RunicFromIAP,
     RunicFromOfferwall, RunicFromOther, IAPsAwarded, IAPsPurchasedValid, BunnyBossWins, FestiveEggs, GoldFestiveEggs,
     MobCreepWins, MobCreepChestWins, MobCreepAstroWins, MobTumbleweedWins, MobGuardianWins, MobStarfishWins,
     MobOcelotWins, MobAsteroidWins, MobCreepBunnyWins, MobCreepGingerWins, MobCreepWitchWins, FurnaceCrafts,
     FurnaceDupes, GlassPicksBroken, SnowballMobHit, BossBunnyWins, BossRududozeWins, BossRiptideWins, BossWitchWins,
     BossVEZEWins, BossMoleWins, BossGorgWins, BossesSummoned, GiftOfConquerorCollects, RunicOfferwallLastTotal,
     BossLarkspinWins, BossPaperWins, RunicFromRunicMachine, BossChronosWins, BossSonoWins, BossFrankPieWins,
     LifetimeSecondsPlayed, BossRushElapsedTime, BossRushElapsedTimeBest, MissionsCompleted, AbilitiesActivated,
     BossWins, ArtifactTrashDupes, MenuOpenedSettings, LuckyEventMissionsCompleted, HiddenEggsCollected,
     EggBundlesOpened, CritPotionCrits, BossRushCompleted, MobsDefeated, AquaticMissionsCompleted,
     AquaticRodPartsUpgraded, AquaticFishCaught, MobCreepTurkeyWins, TurkeyMobWins, MobCreepWinterWins, VorOreBuildCute,
     VorOreBuildRare, VorOreBuildEpic, VorOreBuildLegendary, VorOreBuildTotal, HeartMissionsCompleted, GrowPlants,
     WaterPlants, SoilPrep, CollectPlants, GardenMissionsCompleted, NetherAquaticMissionsCompleted,
     ScrollMissionsCompleted, BuffMissionsCompleted, NetherAquaticFishCaught, ScrollsFound, RududozeSpared,
     RududozeKilled, VoidBugs, MobHydraWins)
