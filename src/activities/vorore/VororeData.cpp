/*
 * Scores a build of three blocks, charges for it and pays out its reward. BuildVorOre drives the
 * rest: GetScoreForBlock rates each block against the base, GetRarityForScore turns the sum into a
 * tier, and SpecialCombination may replace that tier with a special rarity not yet in the save.
 * The final rarity selects the drop table, while the records follow the score's tier. Scores are
 * filled in before the inventory checks, so an unpaid result can still carry them; the save
 * changes only after payment.
 */
#include "activities/vorore/VororeData.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/data/Archive.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/items/ItemCost.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "save/SaveData.h"

namespace {

/// Rounds to the nearest whole number, halves to the even one, in single precision; a score past the integer
/// range stays at its end.
int32_t RoundHalfEven(float value) {
  // The bounds are tested before the cast, since converting a float outside the integer range is
  // undefined. Written as negations, they also catch NaN, which ends at the minimum here.
  if (!(value > -2147483648.0f)) return std::numeric_limits<int32_t>::min();
  if (!(value < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  const float whole = std::floor(value);
  const float rest = value - whole;
  float rounded = whole;
  // Halves go to the even neighbour: 2.5 has the even floor 2 and stays 2, 3.5 has the odd floor 3
  // and becomes 4, and -2.5 has the floor -3 and becomes -2.
  if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0)) rounded = whole + 1;
  if (!(rounded < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

// Drops the fraction and holds values at the ends of the range. The upper bound is tested first,
// so NaN gives the maximum, unlike in RoundHalfEven.
int32_t TruncToInt(float value) {
  if (!(value < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  if (!(value > -2147483648.0f)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

/// The biome's kind plus one: what a block of that biome multiplies every score of the build by.
float BiomeFactor(const BiomeData* biome) {
  // A block without a biome gets the neutral factor 1.
  return biome ? static_cast<float>(static_cast<int32_t>(biome->biomeType) + 1) : 1.0f;
}

// Compares addresses, so both sides must be the same BlockData object; a reference that does not
// resolve matches nothing.
bool Is(const BlockData& block, const ContentRef<BlockData>& named) {
  const BlockData* other = named.Get();
  return other && other == &block;
}

}  // namespace

void VorOreTierData::Describe(Archive& archive) {
  // The strings are the keys the data is stored under, so renaming one cuts it off from existing
  // data.
  archive("rarityTier", rarityTier);
  archive("minReqPoints", minReqPoints);
}

void VororeData::Describe(Archive& archive) {
  archive("tierData", tierData);
  archive("biomeHeadMultiplier", biomeHeadMultiplier);
  archive("VororeCute", VororeCute);
  archive("VororeRare", VororeRare);
  archive("VororeEpic", VororeEpic);
  archive("VororeLegendary", VororeLegendary);
  archive("VororePearlscent", VororePearlscent);
  archive("VororeCheddaringCheesemonger", VororeCheddaringCheesemonger);
  archive("VororeAccursedBookkeeper", VororeAccursedBookkeeper);
  archive("VorOreEnderDrop", VorOreEnderDrop);
  archive("VorOrePPSDrop", VorOrePPSDrop);
  archive("VorOreToyDrop", VorOreToyDrop);
}

void VororeData::Init() {
  // An entry already in the dictionary is kept, so repeated calls are harmless, and of two entries
  // for the same tier the first wins.
  for (const VorOreTierData& entry : tierData) TierDataDict.try_emplace(entry.rarityTier, entry);
}

// Fills the dictionary on demand, so callers need not run Init first. A tier without an entry has
// the threshold 0, which any score of 0 or more reaches.
float VororeData::Threshold(VorOreRarity rarity) {
  Init();
  const auto found = TierDataDict.find(rarity);
  return found == TierDataDict.end() ? 0.0f : found->second.minReqPoints;
}

// Tests from the highest tier down, because a score that reaches Legendary also passes lower
// thresholds. Cute is the fallback and needs no threshold. Only these four tiers are returned,
// which BuildVorOre relies on when it indexes its records.
VorOreRarity VororeData::GetRarityForScore(float score) {
  if (score >= Threshold(VorOreRarity::Legendary)) return VorOreRarity::Legendary;
  if (score >= Threshold(VorOreRarity::Epic)) return VorOreRarity::Epic;
  if (score >= Threshold(VorOreRarity::Rare)) return VorOreRarity::Rare;
  return VorOreRarity::Cute;
}

// The result points into this object or into a chest's data and is not owned by the caller. It can
// be null when the chest manager or the chest is missing.
const ChestDropData* VororeData::GetDropDataForSnowmonRarity(VorOreRarity rarity) const {
  const ChestManagerData* chests = ChestManagerData::Instance();
  const auto chestTable = [](const ContentRef<ChestEntity>& chest) -> const ChestDropData* {
    const ChestEntity* entity = chest.Get();
    return entity ? &entity->chestDropData : nullptr;
  };
  switch (rarity) {
    case VorOreRarity::Cute:
      return &VororeCute;
    case VorOreRarity::Rare:
      return &VororeRare;
    case VorOreRarity::Epic:
      return &VororeEpic;
    case VorOreRarity::Legendary:
      return &VororeLegendary;
    case VorOreRarity::Pearlscent:
      return &VororePearlscent;
    // These two rarities share one table.
    case VorOreRarity::CheddaringCheesemonger:
    case VorOreRarity::Shiny:
      return &VororeCheddaringCheesemonger;
    case VorOreRarity::AccursedBookkeeper:
      return &VororeAccursedBookkeeper;
    case VorOreRarity::GOOD:
      return chests ? chestTable(chests->goldChestEntity) : nullptr;
    case VorOreRarity::Strong:
      return &VorOreToyDrop;
    case VorOreRarity::Ultra:
      return &VorOrePPSDrop;
    case VorOreRarity::Ender:
      return &VorOreEnderDrop;
    // Gatekeeper and Void have no table of their own and end up here, with the free chest's.
    default:
      return chests ? chestTable(chests->freeChestEntity) : nullptr;
  }
}

// True for the fixed set of blocks that score a flat amount; without the block manager nothing
// belongs to it.
bool VororeData::IsToyOrCandy(const BlockData& block) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return false;
  for (const ContentRef<BlockData>* named :
       {&blocks->WinterCandy, &blocks->CaveToy, &blocks->ShinyToy, &blocks->ForestToy, &blocks->VorOreToy,
        &blocks->TundraToy, &blocks->DurableToy, &blocks->VolcanoToy, &blocks->LegendaryToy, &blocks->RizoreToy}) {
    if (Is(block, *named)) return true;
  }
  return false;
}

int32_t VororeData::GetScoreForBlock(const BlockData& block, const BlockData& base, bool isBonusBlock) {
  // The factor comes from the base's biome, not from the scored block's own, so the choice of base
  // scales all three scores.
  const float m = BiomeFactor(base.biomeDataAffinity.Get());
  // Returns before the rarity and bonus steps, so a toy or candy scores the same in any position:
  // with a factor of 3 that is 450, even as the base.
  if (IsToyOrCandy(block)) return TruncToInt(m * 150.0f);
  const BiomeData* home = block.biomeDataAffinity.Get();
  float rarity = 0;
  if (home && BiomeController::IsAlive()) {
    if (Biome* biome = BiomeController::Instance()->GetBiome(home)) rarity = biome->GetBlockBaseRarityForBiome(block);
  }
  // The rarer the block, the higher the score: a rarity of 0.25 gives 4. A rarity of 0, or a biome
  // that cannot be found, gives 10, which also avoids dividing by zero.
  const float inverse = rarity > 0 ? 1.0f / rarity : 10.0f;
  // With a factor of 3 and an inverse of 4 the score is 12, or 60 for a rare block.
  float score = m * inverse * (block.isRareBlock ? 5.0f : 1.0f);
  if (isBonusBlock) {
    const VororeData* data = Instance();
    // The biome factor counts a second time here. With a multiplier of 2 and a factor of 3, a
    // score of 12 becomes 12 * 2 * 3 = 72. BuildVorOre asks for this on the base block alone.
    score *= (data ? data->biomeHeadMultiplier : 1.0f) * BiomeFactor(base.biomeDataAffinity.Get());
  }
  return RoundHalfEven(score);
}

Color VororeData::TierColor(VorOreRarity rarity) {
  switch (rarity) {
    case VorOreRarity::Rare:
      return ResourceManager::qualityRare;
    case VorOreRarity::Epic:
      return ResourceManager::qualityEpic;
    case VorOreRarity::Legendary:
      return ResourceManager::qualityLegendary;
    // Cute and all the special rarities are white.
    default:
      return Color::White;
  }
}

// Finds the special rarity a build earns, or nothing when it should keep its score's tier. The
// rarities in made are passed over, so each special can be earned once as long as the caller
// records it.
std::optional<VorOreRarity> SpecialCombination(const BlockData& top, const BlockData& middle, const BlockData& base,
                                               const std::vector<VorOreRarity>& made) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return std::nullopt;
  const BlockData* three[] = {&top, &middle, &base};
  const auto any = [&three](std::initializer_list<const ContentRef<BlockData>*> kinds) {
    return std::ranges::any_of(three, [&kinds](const BlockData* block) {
      return std::ranges::any_of(kinds, [block](const ContentRef<BlockData>* kind) { return Is(*block, *kind); });
    });
  };
  // Each block must be one of the kinds, but kinds may repeat: three blocks of glass pass.
  const auto each = [&three](std::initializer_list<const ContentRef<BlockData>*> kinds) {
    return std::ranges::all_of(three, [&kinds](const BlockData* block) {
      return std::ranges::any_of(kinds, [block](const ContentRef<BlockData>* kind) { return Is(*block, *kind); });
    });
  };
  const auto fresh = [&made](VorOreRarity rarity) { return std::ranges::find(made, rarity) == made.end(); };
  // The order is the priority, since the first match that is still fresh wins. Pearlscent alone
  // depends on position. A build with both Cheese and ShinyToy gives CheddaringCheesemonger first,
  // and Shiny once that has been made.
  const std::pair<VorOreRarity, bool> checks[] = {
      {VorOreRarity::Pearlscent,
       Is(top, blocks->DuskStone) && Is(middle, blocks->DawnStone) && Is(base, blocks->Pearl)},
      {VorOreRarity::CheddaringCheesemonger, any({&blocks->Cheese})},
      {VorOreRarity::AccursedBookkeeper, any({&blocks->CursedBook})},
      {VorOreRarity::GOOD,
       each({&blocks->glass, &blocks->Glowstone, &blocks->Gold, &blocks->Granite, &blocks->Gravel})},
      {VorOreRarity::Shiny, any({&blocks->ShinyToy})},
      {VorOreRarity::Ultra, any({&blocks->RizoreToy})},
      {VorOreRarity::Ender, any({&blocks->LegendaryToy})},
      {VorOreRarity::Strong, any({&blocks->DurableToy})},
  };
  for (const auto& [rarity, matches] : checks) {
    if (matches && fresh(rarity)) return rarity;
  }
  // A build of time blocks is the gatekeeper's; the void is not looked for then, even when the gatekeeper was made.
  if (any({&blocks->TimeStone, &blocks->SandClock, &blocks->ClockGear, &blocks->ChronosBook, &blocks->ChronosBookRare,
           &blocks->ClockSpring})) {
    if (fresh(VorOreRarity::Gatekeeper)) return VorOreRarity::Gatekeeper;
    return std::nullopt;
  }
  if (any({&blocks->staticBlock, &blocks->nullBlock, &blocks->structBlock}) && fresh(VorOreRarity::Void)) {
    return VorOreRarity::Void;
  }
  return std::nullopt;
}

// Returns with paid unset whenever a check or the payment fails, before anything in the save is
// touched. Callers must look at paid before treating the build as made.
VorOreBuildResult BuildVorOre(const BlockData& top, const BlockData& middle, const BlockData& base) {
  VorOreBuildResult result;
  VororeData* data = VororeData::Instance();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* badge = blocks ? blocks->PapaDovuzBadge.Get() : nullptr;
  if (!data || !badge) return result;
  // The base is scored against itself and is the one block that gets the bonus.
  result.baseScore = VororeData::GetScoreForBlock(base, base, true);
  result.middleScore = VororeData::GetScoreForBlock(middle, base, false);
  result.headScore = VororeData::GetScoreForBlock(top, base, false);
  // Summed in 64 bits: three scores near the integer limit, times 20 below, would overflow 32
  // bits. The clamp then brings the total back into range.
  int64_t score = static_cast<int64_t>(result.baseScore) + result.middleScore + result.headScore;
  // The candy on top multiplies the whole sum, not just its own part: 72 + 12 + 450 = 534 becomes
  // 10680.
  if (Is(top, blocks->WinterCandy)) score *= 20;
  result.score = static_cast<int32_t>(
      std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  result.scoreTier = data->GetRarityForScore(static_cast<float>(result.score));
  result.rarity = result.scoreTier;

  // The three blocks stay the player's, but must be at hand beside the price: a badge picked as a block is one more.
  const BlockData* three[] = {&top, &middle, &base};
  const int64_t badgesPicked = std::ranges::count(three, badge);
  for (const BlockData* block : three) {
    if (GameData::GetInventoryCount(*block) < 1) return result;
  }
  // With one badge among the three blocks, the player needs the price plus one, so that a badge is
  // left over after paying.
  if (GameData::GetInventoryCount(*badge) < VororeData::BADGE_PRICE + badgesPicked) return result;
  if (!GameData::AttemptToSpendCurrency(ItemCost(badge, VororeData::BADGE_PRICE, false, true),
                                        std::string(PlexaAnalyticsParams::Sink_VorOreBuild))) {
    return result;
  }
  result.paid = true;

  static constexpr Record TIER_RECORDS[] = {Record::VorOreBuildCute, Record::VorOreBuildRare, Record::VorOreBuildEpic,
                                            Record::VorOreBuildLegendary};
  // Indexed by the score's tier, not by the final rarity, which may lie outside the four entries.
  // The enum values from Cute to Legendary must stay 0 to 3, in this order.
  RecordsController::IncrementRecord(TIER_RECORDS[static_cast<int32_t>(result.scoreTier)]);
  const AchievementManagerData* achievements = AchievementManagerData::Instance();
  if (result.scoreTier == VorOreRarity::Legendary && achievements) {
    if (const AchievementEntity* builder = achievements->vorOreBuilderAchievement.Get()) builder->Unlock();
  }
  RecordsController::IncrementRecord(Record::VorOreBuildTotal);

  SaveData& save = SaveData::Instance();
  const std::optional<VorOreRarity> special = SpecialCombination(top, middle, base, save.vororeUnlocked);
  if (special) {
    // Recording the special here is what keeps SpecialCombination from returning it for a later
    // build.
    save.vororeUnlocked.push_back(*special);
    result.rarity = *special;
    if (*special == VorOreRarity::Pearlscent && achievements) {
      if (const AchievementEntity* pearl = achievements->rememberPearlAchievement.Get()) pearl->Unlock();
    }
    if (*special == VorOreRarity::Gatekeeper && ChestController::IsAlive()) {
      for (const auto& chest : ChestController::Instance()->chestDatas()) {
        // Cutting each timer by all the time it has left brings every chest's wait to its end.
        if (chest) chest->TimerReduction(chest->TimeLeft());
      }
    }
    if (*special == VorOreRarity::Void) save.snowmonVisitTimer = 0;
  }

  ChestDrops& drops = GameBalance::ChestDef();
  // The table is chosen by the final rarity and must be set before the rolls are calculated. The
  // free chest is only the entity rolled for.
  drops.overrideDropData = data->GetDropDataForSnowmonRarity(result.rarity);
  if (const ChestManagerData* chests = ChestManagerData::Instance()) {
    if (const ChestEntity* free = chests->freeChestEntity.Get()) drops.CalculateRolls(*free);
  }
  GameData::Instance()->handleChestDrops(drops);
  // Starts the wait for the next visit. Void skips it and keeps the 0 set above, so another build
  // can follow at once.
  if (result.rarity != VorOreRarity::Void) save.snowmonVisitTimer = GameBalance::gameBalance().papaVuduvVisitCooldown;
  return result;
}
