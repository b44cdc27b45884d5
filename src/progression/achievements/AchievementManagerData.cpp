/*
 * Ties each setting of the achievement configuration to the name it has in the data. The strings
 * are the contract with the configuration file, so a C++ member can be renamed freely as long as
 * its string stays. Most entries are references to achievements that AchievementManager reaches
 * through pointers to members; the rest are block goals, thresholds and a leaderboard id.
 */
#include "progression/achievements/AchievementManagerData.h"

#include "engine/data/Archive.h"
#include "mining/BlockData.h"
#include "progression/AchievementEntity.h"

// Describes one entry of `blockAchievements`. `above` is an exclusive bound: 99 grants at the
// hundredth block gained, and the default 0 at the first.
void AchievementManagerData::BlockAchievement::Describe(Archive& archive) {
  archive("block", block);
  archive("above", above);
  archive("achievement", achievement);
}

void AchievementManagerData::Describe(Archive& archive) {
  // Only the achievement is configured here. The number it is granted at, such as 100 picks,
  // stands in the tables of AchievementManager.cpp, so pointing this name at another achievement
  // does not move the goal.
  archive("hundredPicksAchievement", hundredPicksAchievement);
  archive("oneThousandPicksAchievement", oneThousandPicksAchievement);
  archive("tenThousandPicksAchievement", tenThousandPicksAchievement);
  archive("hundredThousandPicksAchievement", hundredThousandPicksAchievement);
  archive("oneMillionPicksAchievement", oneMillionPicksAchievement);
  archive("tenMillionPicksAchievement", tenMillionPicksAchievement);
  archive("hundredMillionPicksAchievement", hundredMillionPicksAchievement);
  archive("oneBillionPicksAchievement", oneBillionPicksAchievement);
  archive("tenBillionPicksAchievement", tenBillionPicksAchievement);
  archive("picks100BillionAchievement", picks100BillionAchievement);
  archive("truePicks500Achievement", truePicks500Achievement);
  archive("truePicks1000Achievement", truePicks1000Achievement);
  archive("truePicks10000Achievement", truePicks10000Achievement);
  archive("findCheeseAchievement", findCheeseAchievement);
  archive("mineBedrock", mineBedrock);
  archive("oneHundredLapis", oneHundredLapis);
  archive("oneHundredEndStone", oneHundredEndStone);
  archive("twentyFiveBlocks", twentyFiveBlocks);
  archive("oneHundredBlocks", oneHundredBlocks);
  archive("oneThousandBlocks", oneThousandBlocks);
  archive("tenThousandBlocks", tenThousandBlocks);
  archive("hundredThousandBlocks", hundredThousandBlocks);
  archive("oneMillionBlocks", oneMillionBlocks);
  archive("haveAllTheBooksAchievement", haveAllTheBooksAchievement);
  // The armour names also exist in PPSItemManagerData, which holds the pieces; ARMOUR_SETS pairs
  // the two, so a new set needs a member in both and a row there.
  archive("allClothArmor", allClothArmor);
  archive("allLeatherArmor", allLeatherArmor);
  archive("allChainArmor", allChainArmor);
  archive("allIronArmor", allIronArmor);
  archive("allGoldArmor", allGoldArmor);
  archive("allDiamondArmor", allDiamondArmor);
  archive("allEmeraldArmor", allEmeraldArmor);
  archive("allRubyArmor", allRubyArmor);
  archive("pps100", pps100);
  archive("pps500", pps500);
  archive("pps1000", pps1000);
  archive("pps2500", pps2500);
  archive("pps20000", pps20000);
  archive("purchaseItemDiscounted", purchaseItemDiscounted);
  archive("craftPowerCell", craftPowerCell);
  archive("collectBothSpongeAndStarfish", collectBothSpongeAndStarfish);
  archive("firstChestAchievement", firstChestAchievement);
  archive("hundredChestAchievement", hundredChestAchievement);
  archive("findTNTInChestAchievement", findTNTInChestAchievement);
  archive("sonoOneShotAchievement", sonoOneShotAchievement);
  archive("tntAbilityOnBedrockAchievement", tntAbilityOnBedrockAchievement);
  archive("enchantRunicBlockAchievement", enchantRunicBlockAchievement);
  archive("findRareBlockWithAbilityAchievement", findRareBlockWithAbilityAchievement);
  archive("explodeABedAchievement", explodeABedAchievement);
  archive("bakedPotatoAchievement", bakedPotatoAchievement);
  archive("anvil1000BlocksAchievement", anvil1000BlocksAchievement);
  archive("snowBallCreepsAbilityAchievement", snowBallCreepsAbilityAchievement);
  archive("createObsidianBucketAchievement", createObsidianBucketAchievement);
  // A plain string among the references. AchievementManager::ReportLeaderboardScore sends nothing
  // when it is given an empty id.
  archive("bossRushLeaderboardId", bossRushLeaderboardId);
  archive("glassSwingAchievement", glassSwingAchievement);
  archive("listenToSonosMusicAchievement", listenToSonosMusicAchievement);
  archive("vorOreBuilderAchievement", vorOreBuilderAchievement);
  archive("rememberPearlAchievement", rememberPearlAchievement);
  // The open-ended part: CheckForBlockAchievement walks this list, so another block goal takes an
  // entry in the data and no new code.
  archive("blockAchievements", blockAchievements);
  // From here on each threshold is configured beside the achievement it belongs to, unlike the
  // picks and block goals, so the two can be changed together.
  archive("scrollsForAchievement", scrollsForAchievement);
  archive("scrollsAchievement", scrollsAchievement);
  archive("artifactPowerForAchievement", artifactPowerForAchievement);
  archive("artifactAchievement", artifactAchievement);
  // In seconds: the default 86400 is 24 * 60 * 60, one full day.
  archive("absenceSecondsForAchievement", absenceSecondsForAchievement);
  archive("absenceAchievement", absenceAchievement);
}
