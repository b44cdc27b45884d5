#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class AchievementEntity;
class Archive;
class BlockData;

/// The achievements that the game grants from its records, its picks per second, what the player owns and what a
/// chest holds, each under the name the granting rule uses. From data/config/AchievementManagerData.json.
class AchievementManagerData : public ScriptableSingleton<AchievementManagerData> {
 public:
  using Achievement = ContentRef<AchievementEntity>;

  /// Lifetime picks: 100 up to 100 billion, a power of ten each.
  Achievement hundredPicksAchievement, oneThousandPicksAchievement, tenThousandPicksAchievement,
      hundredThousandPicksAchievement, oneMillionPicksAchievement, tenMillionPicksAchievement,
      hundredMillionPicksAchievement, oneBillionPicksAchievement, tenBillionPicksAchievement,
      picks100BillionAchievement;
  /// Lifetime swings of the phone: 500, 1,000 and 10,000.
  Achievement truePicks500Achievement, truePicks1000Achievement, truePicks10000Achievement;
  /// Blocks ever gained: a cheese, a bedrock, a hundred lapis, a hundred end stone.
  Achievement findCheeseAchievement, mineBedrock, oneHundredLapis, oneHundredEndStone;
  /// Lifetime blocks: 25, 100, 1,000, 10,000, 100,000 and 1,000,000.
  Achievement twentyFiveBlocks, oneHundredBlocks, oneThousandBlocks, tenThousandBlocks, hundredThousandBlocks,
      oneMillionBlocks;
  /// All four books in the inventory at once.
  Achievement haveAllTheBooksAchievement;
  /// Every piece of an armour set owned; each goes with the set of the same name in the item configuration.
  Achievement allClothArmor, allLeatherArmor, allChainArmor, allIronArmor, allGoldArmor, allDiamondArmor,
      allEmeraldArmor, allRubyArmor;
  /// Raw picks per second.
  Achievement pps100, pps500, pps1000, pps2500, pps20000;
  /// The store discount skill learnt, the power cell owned, a sponge and a starfish shard both found.
  Achievement purchaseItemDiscounted, craftPowerCell, collectBothSpongeAndStarfish;
  /// Chests opened: the first and the hundredth; and a chest that held the TNT treasure.
  Achievement firstChestAchievement, hundredChestAchievement, findTNTInChestAchievement;
  /// Sono beaten without a single miss; a stick of TNT gone off on bedrock.
  Achievement sonoOneShotAchievement, tntAbilityOnBedrockAchievement;
  /// A rare block enchanted; a rare block put on the wall by a block-changing ability.
  Achievement enchantRunicBlockAchievement, findRareBlockWithAbilityAchievement;
  /// A hot potato turned to a bed by the Nether or the End; a hot potato tapped until it baked.
  Achievement explodeABedAchievement, bakedPotatoAchievement;
  /// A thousand blocks or more broken by one fall of the magic anvil.
  Achievement anvil1000BlocksAchievement;
  /// More than ten mobs hit by snowballs over all time.
  Achievement snowBallCreepsAbilityAchievement, createObsidianBucketAchievement;
  /// The glass pickaxe's power shattered its glass.
  Achievement glassSwingAchievement;
  /// All three of the sono pickaxe's soundtracks heard.
  Achievement listenToSonosMusicAchievement;
  /// A legendary VorOre built; the pearl VorOre built.
  Achievement vorOreBuilderAchievement, rememberPearlAchievement;

  /// A block of which more than `above` ever gained earns an achievement.
  struct BlockAchievement {
    ContentRef<BlockData> block;
    int64_t above = 0;
    Achievement achievement;

    void Describe(Archive& archive);
  };
  std::vector<BlockAchievement> blockAchievements;
  /// Scrolls found over all time, and the achievement they earn.
  int32_t scrollsForAchievement = 8;
  Achievement scrollsAchievement;
  /// An artifact of the highest rarity and at least this power, and the achievement it earns.
  int32_t artifactPowerForAchievement = 25;
  Achievement artifactAchievement;
  /// One absence of at least this many seconds paid on return, and the achievement it earns.
  int32_t absenceSecondsForAchievement = 86400;
  Achievement absenceAchievement;

  /// The platform's leaderboard of the boss rush's time, in milliseconds.
  std::string bossRushLeaderboardId;

  void Describe(Archive& archive);
};
