#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "activities/ActivitySaveData.h"
#include "chests_bosses/ChestEntity.h"
#include "engine/core/Color.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BlockData;

/// The least score that makes a VorOre of a tier.
struct VorOreTierData {
  VorOreRarity rarityTier = VorOreRarity::Cute;
  float minReqPoints = 0;

  void Describe(Archive& archive);
};

/// The winter builder's balance: the score tiers, the head's bonus and what each kind of VorOre's chest holds. From
/// data/config/VororeData.json.
class VororeData : public ScriptableSingleton<VororeData> {
 public:
  static constexpr int32_t BADGE_PRICE = 10;

  std::vector<VorOreTierData> tierData;
  float biomeHeadMultiplier = 1;
  /// Built by `Init`: the first entry of each tier counts.
  std::map<VorOreRarity, VorOreTierData> TierDataDict;
  ChestDropData VororeCute, VororeRare, VororeEpic, VororeLegendary, VororePearlscent, VororeCheddaringCheesemonger,
      VororeAccursedBookkeeper, VorOreEnderDrop, VorOrePPSDrop, VorOreToyDrop;

  void Describe(Archive& archive);
  void Init();
  /// The score tier of a score: the highest of Rare, Epic and Legendary whose threshold it reaches, else Cute.
  VorOreRarity GetRarityForScore(float score);
  /// The threshold of a tier; 0 when the tier has none.
  float Threshold(VorOreRarity rarity);
  /// The drop table of a VorOre's chest; some kinds borrow the gold or the free chest's.
  const ChestDropData* GetDropDataForSnowmonRarity(VorOreRarity rarity) const;

  /// What one block adds to a build whose base is `base`. `isBonusBlock` marks the base itself, which its biome
  /// counts twice.
  static int32_t GetScoreForBlock(const BlockData& block, const BlockData& base, bool isBonusBlock);
  /// The toys and the winter candy, which score a flat amount.
  static bool IsToyOrCandy(const BlockData& block);
  /// The colour a score tier is shown in.
  static Color TierColor(VorOreRarity rarity);
};

/// The outcome of one build.
struct VorOreBuildResult {
  /// The badges were paid and the chest granted; otherwise nothing changed.
  bool paid = false;
  /// The scores of base, middle and head, and the whole score (the candy head's bonus included).
  int32_t baseScore = 0, middleScore = 0, headScore = 0;
  int32_t score = 0;
  VorOreRarity scoreTier = VorOreRarity::Cute;
  /// The score tier, or the special VorOre that the blocks made.
  VorOreRarity rarity = VorOreRarity::Cute;
};

/// One build from three blocks the player holds: the badges are taken first, and only a paid build counts its
/// records, uses up a special VorOre, rolls and grants its chest (into the shared chest result) and starts the wait.
VorOreBuildResult BuildVorOre(const BlockData& top, const BlockData& middle, const BlockData& base);
/// The special VorOre the three blocks make, that was not made before; none when no combination applies.
std::optional<VorOreRarity> SpecialCombination(const BlockData& top, const BlockData& middle, const BlockData& base,
                                               const std::vector<VorOreRarity>& made);
