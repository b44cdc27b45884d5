/*
 * Rolls what a chest holds into one shared set of results, for others to show and pay out.
 * `CalculateRolls` remembers the chest, clears the old results, rebuilds the block lists and runs
 * the roll methods in a shuffled order, stopping early if the table limits its drops. The roll
 * methods read their odds through `GetDropData`, so an override table replaces the chest's own in
 * one place. Blocks take the longest path: places are filled with specific, future, rare and
 * common blocks in turn, doubles are merged, and then amounts are drawn. Blocks and abilities are
 * kept as parallel lists with their amounts, which must be changed together.
 */
#include "chests_bosses/chests/ChestDrops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ChestMemory.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "engine/core/Chance.h"
#include "engine/core/Math.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/Common.h"
#include "foundation/FEntityManager.h"
#include "foundation/ItemManager.h"
#include "foundation/RandomExtensions.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "game/items/PPSItemManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/hud/UIHUDController.h"

// One object serves the whole game, so a new `CalculateRolls` wipes the results of the chest
// before it; read them before the next roll.
ChestDrops& ChestDrops::Shared() {
  static ChestDrops drops;
  return drops;
}

ChestDrops& GameBalance::ChestDef() { return ChestDrops::Shared(); }

namespace {

/// Both ends included.
int32_t Inclusive(int32_t min, int32_t max) { return max < min ? min : Chance::Range(min, max + 1); }

}  // namespace

// Needs `chestEntity` unless an override is set. `Clear` leaves the override alone, so it holds
// from chest to chest until its owner takes it away.
const ChestDropData& ChestDrops::GetDropData() const {
  return overrideDropData ? *overrideDropData : chestEntity->chestDropData;
}

bool ChestDrops::IsIAP() const { return chestEntity->isIAPChest; }

// Decides whether the free-chest stats (pickaxe, treasure, block places and block amounts) apply.
// An override table switches them off even for a free chest.
bool ChestDrops::IsFree() const {
  const ChestManagerData* config = ChestManagerData::Instance();
  return !overrideDropData && (chestEntity->isFreeChest || chestEntity == config->zellcodeChestEntity.Get());
}

// Counts separate drops, not amounts: a stack of 50 blocks is 1, three different abilities are 3.
// Both the drop limit and the empty-chest fallback rest on it, so a new kind of drop must be added
// here and in `Clear`.
int32_t ChestDrops::numGenereatedItems() const {
  return static_cast<int32_t>(generatedBlocks.size() + generatedAbilityEntities.size()) + (companionPPSItem ? 1 : 0) +
         (genChestTreasure ? 1 : 0) + (genPickaxe ? 1 : 0) + (runicDrop ? 1 : 0) + (skillPointsDrop ? 1 : 0) +
         (enderPearlDrop ? 1 : 0) + static_cast<int32_t>(generatedArtifacts.size()) + (genSeasonalItem ? 1 : 0) +
         (genSeasonalTreasure ? 1 : 0) + (genEggBundleCount > 0 ? 1 : 0) + (resetPapaDovuzTimer ? 1 : 0) +
         static_cast<int32_t>(specificSeasonalGearDrops.size() + itemDefinitions.size());
}

// Resets the results alone; the chest, the override and the block lists stay. A result missed here
// would turn up again in the next chest.
void ChestDrops::Clear() {
  generatedBlocks.clear();
  blockQuantity.clear();
  companionPPSItem = nullptr;
  companionAmount = 0;
  genChestTreasure = nullptr;
  genSeasonalItem = nullptr;
  genSeasonalTreasure = nullptr;
  genEggBundleCount = 0;
  resetPapaDovuzTimer = false;
  genPickaxe = nullptr;
  generatedAbilityEntities.clear();
  abilityQuantity.clear();
  runicDrop.reset();
  skillPointsDrop.reset();
  enderPearlDrop.reset();
  generatedArtifacts.clear();
  specificSeasonalGearDrops.clear();
  itemDefinitions.clear();
}

void ChestDrops::CalculateRolls(const ChestEntity& chest) {
  // The chest must be set before any roll, since the table, the free and bought tests and the
  // pickaxe pity are read from it.
  chestEntity = &chest;
  Clear();
  UpdateBlockLists();
  const ChestManagerData* config = ChestManagerData::Instance();
  const bool tutorialChest = &chest == config->tutorialChestEntity.Get();
  const bool bought = chest.isIAPChest || chest.runicCostAmount > 0;
  // There are three paths. A chest bought before normal chests are open goes on to the full roll
  // below; the tutorial chest, and other chests opened that early, get blocks and stop; the rest
  // get the full roll.
  if (!TutorialController::ShouldOpenNormalChests() && bought) {
    // A chest bought this early rolls as usual, and lets the player see the artifacts it may hold.
    if (const TutorialManagerData* tutorials = TutorialManagerData::Instance())
      TutorialController::MarkTutorialComplete(tutorials->ArtifactMenuSeen.Get());
    if (UIHUDController::Instance) UIHUDController::Instance->SetButtonBit(UIHUDController::Player, false);
  } else if (tutorialChest || !TutorialController::ShouldOpenNormalChests()) {
    rollBlocks();
    if (!tutorialChest) return;
    const AbilityManagerData* abilities = AbilityManagerData::Instance();
    if (abilities && AbilityController::IsAlive()) {
      Ability* drill = AbilityController::Instance()->GetAbilityForEntity(abilities->drillAbility.Get());
      // The tutorial chest adds one card of the drill, or of the strength potion when the drill is
      // already unlocked. When the ability is not found it holds blocks alone.
      if (drill && drill->IsUnlocked())
        drill = AbilityController::Instance()->GetAbilityForEntity(abilities->potionOfStrengthAbility.Get());
      if (drill) AddAbilityCards(drill, 1);
    }
    return;
  }
  std::vector<DropType> order;
  for (int32_t type = 0; type < 16; ++type) order.push_back(static_cast<DropType>(type));
  // Shuffles from the back: a random place among the first n is swapped with place n - 1. The
  // order matters because a limited table stops partway, and a fixed order would starve the same
  // kinds of drop each time.
  for (int32_t n = 16; n >= 2; --n)
    std::swap(order[static_cast<size_t>(Chance::Range(0, n))], order[static_cast<size_t>(n - 1)]);
  // The very first ender chest tries its pickaxe before anything can fill it up.
  if (IsFirstEnderChest()) {
    std::erase(order, DropType::Pickaxe);
    order.insert(order.begin(), DropType::Pickaxe);
  }
  const ChestDropData& table = GetDropData();
  for (DropType type : order) {
    // The limit is tested between kinds, not inside one, so a chest can end above it: with a limit
    // of 3 and 2 drops so far, a block roll that adds 4 stacks leaves 6.
    if (table.RESTRICT_DROPS && numGenereatedItems() >= table.MAX_DROPS) break;
    RollType(type);
  }
  // Nobody leaves a chest empty-handed: a chest whose every roll failed gives the day's gift of picks.
  if (numGenereatedItems() == 0) {
    if (GiftPicksItem* gift = ItemManager::GetItem<GiftPicksItem>(config->giftOfPicksTwentyFour))
      itemDefinitions.push_back(gift);
  }
}

void ChestDrops::RollType(DropType type) {
  switch (type) {
    case DropType::Block:
      // Mythical blocks must come second. `rollBlocks` redraws the amount of each block in the
      // list, so a mythical stack added earlier would lose its fixed count, and could also be
      // taken for one of the specific blocks by its position.
      rollBlocks();
      rollMythicalBlocks();
      break;
    case DropType::PPSItem:
      rollPPSItem();
      break;
    case DropType::Pickaxe:
      rollPickAxe();
      break;
    case DropType::Ability:
      rollAbility();
      break;
    case DropType::Runic:
      rollRunic();
      break;
    case DropType::SkillPoints:
      rollSkillPoints();
      break;
    case DropType::EnderPearls:
      rollEnder();
      break;
    case DropType::Treasure:
      rollTreasure();
      break;
    case DropType::SeasonalItem:
      rollSeasonalItems();
      break;
    case DropType::SeasonalSpecial:
      rollEggBundles();
      break;
    case DropType::SeasonalTimer:
      rollSeasonalTimer();
      break;
    case DropType::ItemDefinition:
      rollGiftOfPicks();
      break;
    case DropType::Artifact:
      RollArtifacts();
      break;
    default:
      break;
  }
}

// Just raises a flag, and just while the winter season is the active one; the timer itself is not
// touched here.
void ChestDrops::rollSeasonalTimer() {
  if (!EventController::IsAlive() || EventController::Instance()->ACTIVE_SEASON != SeasonEntity::WinterSeasonEntity()) {
    return;
  }
  const double chance = GetDropData().SEASONAL_TIMER_RESET_CHANGE;
  if (chance > 0 && ResourceManager::RollForChance(chance)) resetPapaDovuzTimer = true;
}

void ChestDrops::rollPPSItem() {
  const ChestDropData& table = GetDropData();
  double chance = table.PPS_CHANCE;
  // The stat adds a hundredth per point, but not to a table that gives no companions at all.
  if (chance > 0) chance += StatController::Get(Stat::ChestCompanionFind) / 100.0;
  if (!ResourceManager::RollForChance(chance)) return;
  const PPSItemManagerData* items = PPSItemManagerData::Instance();
  if (!items || items->companionPPSItems.empty()) return;
  companionPPSItem = Chance::Pick(items->companionPPSItems).Get();
  companionAmount = 1;
  // A chance above 1 also sets the amount: 2.3 gives 2, and a third three times in ten.
  if (chance > 1) {
    companionAmount = static_cast<int32_t>(std::floor(chance));
    if (ResourceManager::RollForChance(chance - std::floor(chance))) ++companionAmount;
  }
}

void ChestDrops::rollPickAxe() {
  const ChestDropData& table = GetDropData();
  double chance = table.PICKAXE_CHANCE;
  // Here a stat point is worth a thousandth: 50 points add 0.05 to a free chest.
  if (IsFree()) chance += StatController::Get(Stat::ChestPickaxeFind) / 1000.0;
  // The first ender chest is certain whatever its table says, while the pity needs a table that
  // can drop a pickaxe. Even a certain chance gives nothing when no candidate is left below.
  if (IsFirstEnderChest() || (chance > 0 && ChestMemory::PickaxePityHitForChest(*chestEntity))) chance = 1;
  const BiomeData* top = TopBiome();
  std::vector<PickaxeData*> candidates;
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (!pickaxe->canDropInChests || pickaxe->isHidden || PickaxeController::IsUnlocked(*pickaxe)) continue;
    // Both ends of the tier range count as inside. An override of the tiers lifts this test alone;
    // the biome and season tests still hold.
    if (!table.dropTierOverride && (pickaxe->dropTier < table.DROP_TIER_MIN || pickaxe->dropTier > table.DROP_TIER_MAX))
      continue;
    // No pickaxe of a biome the player has not reached, and no seasonal one out of the chest's own season.
    const BiomeData* home = PickaxeController::GetBiomeAffinity(*pickaxe);
    if (home && top && home->biomeOrder > top->biomeOrder) continue;
    if (pickaxe->isSeasonal && !table.seasonOverride && pickaxe->seasonEntity.Get() != table.seasonEntity.Get())
      continue;
    candidates.push_back(pickaxe);
  }
  // While its offer runs, the pickaxe chest holds the featured pickaxe, whatever the pruning above left.
  PickaxeData* featured = PickaxeFeatureController::FeaturedPickaxe();
  const ChestManagerData* chests = ChestManagerData::Instance();
  // This branch returns whether or not the roll succeeds, so a failed roll does not fall back to
  // the ordinary candidates. Once the featured pickaxe is unlocked, the chest uses the ordinary
  // candidates again.
  if (featured && featured->IsLocked() && chests && chestEntity == chests->pickaxeChestEntity.Get()) {
    if (ResourceManager::RollForChance(chance)) genPickaxe = featured;
    return;
  }
  if (candidates.empty() || !ResourceManager::RollForChance(chance)) return;
  genPickaxe = Chance::Pick(candidates);
}

// Keeps one entry per ability: a second draw adds its cards to the first entry, so the ability
// counts once toward the drop limit and keeps its place in the order that `KeepNewAbilities` goes
// by.
void ChestDrops::AddAbilityCards(Ability* ability, int32_t cards) {
  const auto found = std::ranges::find(generatedAbilityEntities, ability);
  if (found == generatedAbilityEntities.end()) {
    generatedAbilityEntities.push_back(ability);
    abilityQuantity.push_back(cards);
  } else {
    abilityQuantity[static_cast<size_t>(found - generatedAbilityEntities.begin())] += cards;
  }
}

void ChestDrops::rollAbility() {
  if (!AbilityController::IsAlive()) return;
  const ChestDropData& table = GetDropData();
  const auto weightOf = [&](const Ability& ability) {
    switch (ability.Entity().Rarity) {
      case Rarity::Common:
        return table.T1_ABILITY_WEIGHT;
      case Rarity::Rare:
        return table.T2_ABILITY_WEIGHT;
      case Rarity::Epic:
        return table.T3_ABILITY_WEIGHT;
      case Rarity::Legendary:
        return table.T4_ABILITY_WEIGHT;
      default:
        return 0;
    }
  };
  // Picks by rarity weight. With weights 70, 25 and 5 the draw runs from 0 to 99; 69 takes the
  // first ability, 70 the second and 95 the third. Negative weights count as 0, and a pool whose
  // weights add up to 0 gives none, a guaranteed pool included.
  const auto draw = [&](const std::vector<Ability*>& pool) -> Ability* {
    int32_t total = 0;
    for (const Ability* ability : pool) total += std::max(0, weightOf(*ability));
    if (total <= 0) return nullptr;
    const int32_t r = Chance::Range(0, total);
    int32_t sum = 0;
    for (Ability* ability : pool) {
      sum += std::max(0, weightOf(*ability));
      if (sum > r) return ability;
    }
    return nullptr;
  };
  std::vector<Ability*> candidates;
  for (Ability* ability : AbilityController::Instance()->allAbilities) {
    const int32_t tier = ability->Entity().dropTier;
    // Maxed abilities are left out, as are those outside the chest's tiers. If nothing passes, the
    // method ends before the guarantees below.
    if (!ability->IsMaxLevel() && tier >= table.DROP_TIER_MIN && tier <= table.DROP_TIER_MAX &&
        ability->IsDroppableInChests())
      candidates.push_back(ability);
  }
  if (candidates.empty()) return;
  // The minimum is certain and each further roll up to the maximum has its own chance: 2 to 5 at
  // 0.5 means two rolls and three coin flips.
  int32_t rolls = table.ABILITY_NUM_MIN;
  for (int32_t extra = table.ABILITY_NUM_MIN; extra < table.ABILITY_NUM_MAX; ++extra)
    rolls += ResourceManager::RollForChance(table.ABILITY_CHANCE) ? 1 : 0;
  const double find = StatController::Get(Stat::ChestAbilityFind) / 100.0;
  for (int32_t roll = 0; roll < rolls; ++roll) {
    const int32_t bonus = ResourceManager::RollForChance(find - std::floor(find)) ? 1 : 0;
    // A find stat of 150 is 1.5: the multiplier is 2, or 3 half of the time. A table range of 2 to
    // 4 cards then becomes 4 to 8, or 6 to 12. The extra is rolled anew for each draw.
    const int32_t multiplier = static_cast<int32_t>(std::floor(find)) + 1 + bonus;
    if (Ability* ability = draw(candidates))
      AddAbilityCards(ability, Inclusive(table.ABILITY_MIN * multiplier, table.ABILITY_MAX * multiplier));
  }
  // The order of this list has an effect: when several locked abilities are drawn,
  // `KeepNewAbilities` keeps the earliest, so a rare one goes before an epic one, and both before
  // a legendary one. Guaranteed draws use the plain card range, without the stat's multiplier.
  const std::pair<Rarity, int32_t> guaranteed[] = {{Rarity::Rare, table.T2_ABILITY_DROP_GUARENTEE},
                                                   {Rarity::Epic, table.T3_ABILITY_DROP_GUARENTEE},
                                                   {Rarity::Common, table.T1_ABILITY_DROP_GUARANTEE},
                                                   {Rarity::Legendary, table.T4_ABILITY_DROP_GUARENTEE}};
  // A guarantee reaches past the chest's tiers, but not past an ability's own word that it never drops from chests
  // (the beast before it was put together, the bucket before the ocean).
  for (const auto& [rarity, times] : guaranteed) {
    std::vector<Ability*> pool;
    for (Ability* ability : AbilityController::Instance()->allAbilities) {
      if (ability->Entity().Rarity == rarity && !ability->IsMaxLevel() && ability->IsDroppableInChests())
        pool.push_back(ability);
    }
    for (int32_t roll = 0; roll < times; ++roll) {
      if (Ability* ability = draw(pool)) AddAbilityCards(ability, Inclusive(table.ABILITY_MIN, table.ABILITY_MAX));
    }
  }
  // Runs after the guarantees as well, so a guaranteed ability that is still locked can be taken
  // out again when an earlier new one has used up the allowance.
  KeepNewAbilities();
}

// Builds both lists anew, side by side, so that cards stay with their ability. Say the rolls gave
// a locked ability 5 cards, an unlocked one 3 and another locked one 2: the first is cut to 1
// card, the second keeps its 3, and the third is dropped, or kept with 1 card in a bought chest.
void ChestDrops::KeepNewAbilities() {
  // A locked ability comes as one card; only the first (two for a bought chest) stays, in first-rolled order.
  size_t newKept = 0;
  const size_t newAllowed = IsIAP() ? 2 : 1;
  std::vector<Ability*> abilities;
  std::vector<int32_t> cards;
  for (size_t index = 0; index < generatedAbilityEntities.size(); ++index) {
    Ability* ability = generatedAbilityEntities[index];
    if (ability->IsUnlocked()) {
      abilities.push_back(ability);
      cards.push_back(abilityQuantity[index]);
    } else if (newKept++ < newAllowed) {
      abilities.push_back(ability);
      cards.push_back(1);
    }
  }
  generatedAbilityEntities = std::move(abilities);
  abilityQuantity = std::move(cards);
}

// Follows a fixed cycle kept in the save instead of rolling. With a cycle of 0, 0, 5 every third
// chest that gets this far gives 5; a place holding 0 gives nothing but still moves the cycle on.
// Chests that may not drop runic, or that reach their limit first, leave the place as it is.
void ChestDrops::rollRunic() {
  if (!IsFree() && !chestEntity->canDropRunic) return;
  const auto& cycle = GameBalance::gameBalance().FreeRunicCycle;
  if (cycle.empty()) return;
  SaveData& save = SaveData::Instance();
  int32_t place = save.chestFcycle;
  // A saved place outside the present cycle, as after the table got shorter, starts again from the
  // front rather than reading past its end.
  if (place < 0 || place >= static_cast<int32_t>(cycle.size())) place = 0;
  if (cycle[static_cast<size_t>(place)] > 0) runicDrop = cycle[static_cast<size_t>(place)];
  save.chestFcycle = place + 1 >= static_cast<int32_t>(cycle.size()) ? 0 : place + 1;
}

void ChestDrops::rollSkillPoints() {
  const ChestDropData& table = GetDropData();
  if (table.SKILL_POINTS_MIN >= 0 && table.SKILL_POINTS_MAX >= 1) {
    // The upper end is not drawn: 1 to 5 gives 1 to 4 points. A draw of 0 is not stored, so that
    // it does not count as a drop.
    const int32_t points = Chance::Range(table.SKILL_POINTS_MIN, table.SKILL_POINTS_MAX);
    if (points > 0) skillPointsDrop = points;
  }
}

void ChestDrops::rollEnder() {
  const ChestDropData& table = GetDropData();
  if (table.ENDER_PEARLS_CHANCE > 0) enderPearlDrop = Chance::Range(table.ENDER_PEARLS_MIN, table.ENDER_PEARLS_MAX);
}

void ChestDrops::RollArtifacts() {
  const ChestDropData& table = GetDropData();
  // The table must allow artifacts before the player's stat can help, so the stat does not bring
  // them to other chests.
  if (table.ARTIFACT_CHANCE <= 0) return;
  const double chance = table.ARTIFACT_CHANCE + StatController::Get(Stat::ChestArtifactFind) / 100.0;
  // Room is checked again before each roll, not once for the whole chest.
  for (int32_t roll = 0; roll < table.ARTIFACT_ROLLS && !ArtifactController::IsFull(); ++roll) {
    if (!ResourceManager::RollForChance(chance)) continue;
    // Both ends of the power range can come, and a maximum below the minimum is raised to it: 10
    // to 20 draws from 10 to 20, and 10 to 0 gives 10.
    generatedArtifacts.push_back(ArtifactController::GenerateNewArtifact(
        Chance::Range(table.ARTIFACT_POWER_MIN, std::max(table.ARTIFACT_POWER_MIN, table.ARTIFACT_POWER_MAX) + 1)));
  }
}

void ChestDrops::rollTreasure() {
  const ChestDropData& table = GetDropData();
  double chance = table.UPGRADE_CHANCE;
  if (IsFree()) chance += StatController::Get(Stat::ChestUpgradeFind) / 100.0;
  if (!ResourceManager::RollForChance(chance) || !PPSItemManager::IsAlive()) return;
  // A second roll at the same chance decides whether rare treasures may join the draw. At 0.2 one
  // chest in five gives a treasure, and one in five of those may give a rare one.
  const bool mayBeRare = ResourceManager::RollForChance(chance);
  const int32_t cap = static_cast<int32_t>(std::floor(StatController::Get(Stat::ChestTreasureLevelCapIncrease))) + 1;
  // A treasure the player holds fewer levels of comes more often; one at the cap no longer comes.
  std::vector<std::pair<const PPSItem*, float>> weighted;
  const PPSItemManager& items = *PPSItemManager::Instance();
  for (const PPSItemModel* model : items.chestTreasures) {
    const int32_t level = model->ppsItem->GetLevel();
    if ((model->ppsItem->isRareChestTreasure && !mayBeRare) || level >= cap) continue;
    // With a stat of 2 the cap is 3: a treasure at level 0 weighs 3, one at level 2 weighs 1, and
    // one at level 3 is out.
    weighted.emplace_back(model->ppsItem, static_cast<float>(cap - level));
  }
  for (const PPSItemModel* model : items.allSeasonalItems) {
    // A seasonal item weighs as much as a treasure the player has no levels of, whatever its own
    // level.
    if (model->ppsItem->shouldDropInChests && model->IsAvailableToPurchase())
      weighted.emplace_back(model->ppsItem, static_cast<float>(cap));
  }
  if (weighted.empty()) return;
  genChestTreasure = IEnumerableExtensions::RandomElementByWeight<std::pair<const PPSItem*, float>>(
                         weighted, [](const auto& entry) { return entry.second; }, ResourceManager::rand())
                         .first;
}

// Draws up to `rolls` different entries. The results are pointers into the table's own list, so
// that list must not change or go away while they are in use.
void ChestDrops::rollSeasonalItems() {
  const ChestDropData& table = GetDropData();
  const int32_t rolls = Chance::Range(table.SEASONAL_GEAR_MIN, table.SEASONAL_GEAR_MAX);
  if (rolls < 1 || table.SEASONAL_GEAR_DATA.empty()) return;
  int32_t total = 0;
  for (const auto& entry : table.SEASONAL_GEAR_DATA) total += entry.weight;
  for (int32_t roll = 0; roll < rolls; ++roll) {
    const int32_t a = Chance::Range(0, total + 1);
    int32_t sum = 0;
    bool reached = false;
    for (const auto& entry : table.SEASONAL_GEAR_DATA) {
      sum += entry.weight;
      reached = reached || sum >= a;
      // From the drawn entry on, the first one that is new and available is taken. With weights 5,
      // 3 and 2 a draw of 6 lands on the second; if that is already in the chest, the third is
      // tried. The search does not wrap round, so a roll may end with nothing.
      if (!reached || std::ranges::find(specificSeasonalGearDrops, &entry) != specificSeasonalGearDrops.end()) continue;
      const PPSItem* item = entry.itemEnum.Get();
      if (!item || !item->IsAvailableToPurchase()) continue;
      specificSeasonalGearDrops.push_back(&entry);
      break;
    }
  }
}

void ChestDrops::rollEggBundles() {
  const ChestDropData& table = GetDropData();
  // The amount runs up to one below the maximum, and `numGenereatedItems` counts the bundles as
  // one drop.
  if (table.SEASONAL_EGG_CHANCE > 0 && ResourceManager::RollForChance(table.SEASONAL_EGG_CHANCE))
    genEggBundleCount = Chance::Range(table.SEASONAL_EGG_MIN, table.SEASONAL_EGG_MAX);
}

void ChestDrops::rollGiftOfPicks() {
  const ChestDropData& table = GetDropData();
  const float stat = StatController::Get(Stat::ChestGiftOfPicks);
  const ChestManagerData* config = ChestManagerData::Instance();
  // Both are needed: a table that allows the gift and a player with the stat. The stat sets the
  // size of the gift, not its chance.
  if (table.giftOfPicksChance <= 0 || stat <= 0 || !config || config->giftPicksItems.empty()) return;
  if (Chance::Value() >= table.giftOfPicksChance) return;
  // The stat counts sizes from 1; a fraction below 1 still means the smallest gift rather than none before it.
  const auto last = static_cast<int32_t>(config->giftPicksItems.size()) - 1;
  // A stat of 2.7 takes the second gift, at index 1; with four gifts in the list, a stat of 9 is
  // held at index 3.
  const int32_t index = std::clamp(static_cast<int32_t>(std::floor(stat)) - 1, 0, last);
  if (GiftPicksItem* gift = ItemManager::GetItem<GiftPicksItem>(config->giftPicksItems[static_cast<size_t>(index)]))
    itemDefinitions.push_back(gift);
}

// Block stacks.

void ChestDrops::UpdateBlockLists() {
  // The lists are built anew for each chest; without the clearing, each call would add the blocks
  // once more. A listed biome gets an entry in both maps, even when it has no blocks of that kind.
  BiomeCommonBlockDict.clear();
  BiomeRareBlockDict.clear();
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!biomes) return;
  for (const auto& ref : biomes->biomeDataCollection) {
    const BiomeData* biome = ref.Get();
    if (!biome) continue;
    auto& common = BiomeCommonBlockDict[biome];
    auto& rare = BiomeRareBlockDict[biome];
    for (const BlockData* block : biome->ChestBlocks()) (block->isRareBlock ? rare : common).push_back(block);
  }
}

// Can be called outside an opening, so it refreshes the lists itself. It leaves the rolled drops
// alone.
std::vector<const BlockData*> ChestDrops::RareBlocks_UpToBiome(const BiomeData* biome) {
  ChestDrops& shared = Shared();
  shared.UpdateBlockLists();
  return shared.RareBlocks_UpTo(biome);
}

// Compares with 1, not 0, because an opening counts the chest before it rolls the contents.
bool ChestDrops::IsFirstEnderChest() const {
  const ChestManagerData* config = ChestManagerData::Instance();
  return config && chestEntity == config->enderChestEntity.Get() &&
         RecordsController::GetIntRecord(Record::EnderChestsOpened) == 1;
}

const BiomeData* ChestDrops::TopBiome() const { return BiomeController::TopBiomeUnlocked(); }

// Takes out one copy for each placed block, not every copy. A block that stands twice in the list,
// as the plains' rare ones do, can therefore still be drawn after it was placed once. The list is
// a copy, so the caller's stays whole.
std::vector<const BlockData*> ChestDrops::Less(std::vector<const BlockData*> blocks,
                                               const std::vector<const BlockData*>& placed) const {
  for (const BlockData* block : placed) {
    if (auto found = std::ranges::find(blocks, block); found != blocks.end()) blocks.erase(found);
  }
  return blocks;
}

const BlockData* ChestDrops::GenCommonBlock(const std::vector<const BlockData*>& placed) const {
  const BiomeData* top = TopBiome();
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const auto& table = biomes->biomeDataCollection;
  int32_t order = top ? top->biomeOrder : 0;
  // Four times in five the top biome is used, otherwise an earlier one at random: with a top order
  // of 5, one of 0 to 4. An order below 2 leaves just the first biome.
  if (!ResourceManager::RollForChance(0.8)) order = order < 2 ? 0 : Chance::Range(0, order);
  for (int32_t attempt = 0; attempt < 3; ++attempt) {
    // The order is used as an index, so the biome table must be sorted by `biomeOrder`. The range
    // test also lets a step past the end fail quietly.
    const BiomeData* biome =
        order >= 0 && order < static_cast<int32_t>(table.size()) ? table[static_cast<size_t>(order)].Get() : nullptr;
    if (biome) {
      const auto found = BiomeCommonBlockDict.find(biome);
      if (found != BiomeCommonBlockDict.end()) {
        auto left = Less(found->second, placed);
        if (!left.empty()) return Chance::Pick(left);
      }
    }
    // When a biome has nothing left the search steps back, 5 to 4 to 3, and from the first biome
    // it steps up to the second instead. After three tries the result is dirt, which may be placed
    // more than once.
    order = order == 0 ? 1 : order - 1;
  }
  const BlockManagerData* blocks = BlockManagerData::Instance();
  return blocks ? blocks->dirt.Get() : nullptr;
}

// Collects the rare blocks of the table's biomes up to and including `biome`. The loop stops at
// that biome, so one that is not in the table lets in the blocks of the whole table.
std::vector<const BlockData*> ChestDrops::RareBlocks_UpTo(const BiomeData* biome) const {
  std::vector<const BlockData*> rare;
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  // The plains come first and again in the table, which doubles their odds.
  if (auto found = BiomeRareBlockDict.find(biomes->plainsBiome.Get()); found != BiomeRareBlockDict.end())
    rare.insert(rare.end(), found->second.begin(), found->second.end());
  for (const auto& ref : biomes->biomeDataCollection) {
    if (auto found = BiomeRareBlockDict.find(ref.Get()); found != BiomeRareBlockDict.end())
      rare.insert(rare.end(), found->second.begin(), found->second.end());
    if (ref.Get() == biome) break;
  }
  return rare;
}

// When the rare blocks have run out a common one fills the place, so the loops that call this
// still move forward.
const BlockData* ChestDrops::GenRareBlock(const std::vector<const BlockData*>& placed) const {
  auto left = Less(RareBlocks_UpTo(TopBiome()), placed);
  return left.empty() ? GenCommonBlock(placed) : Chance::Pick(left);
}

// Fills the first places with blocks the table names. It can return fewer than `count`: nothing
// when the table names none, and no more than the entries there are when it gives them all.
std::vector<const BlockData*> ChestDrops::PlaceSpecificBlocks(const ChestDropData& table, int32_t count) const {
  std::vector<const BlockData*> placed;
  const std::vector<ChestBlockDrops>& entries = table.SPECIFIC_BLOCK_DATA;
  if (entries.empty()) return placed;
  if (table.SPECIFIC_BLOCKS_GIVE_ALL) {
    // Here weights do not matter: the first `count` entries in table order come once each, and the
    // shuffle changes just their order.
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(std::max(count, 0)); ++i)
      placed.push_back(entries[i].blockData.Get());
    Quorvel::Common::Shuffle(placed);
    return placed;
  }
  int32_t total = 0;
  for (const ChestBlockDrops& entry : entries) total += entry.weight;
  for (int32_t pick = 0; pick < count; ++pick) {
    // With weights 5 and 3 a draw of 4 stops at the first entry and 6 at the second. Draws are
    // independent, so a block may come twice; `rollBlocks` merges such doubles later.
    const int32_t a = Chance::Range(0, total + 1);
    int32_t sum = 0;
    for (const ChestBlockDrops& entry : entries) {
      sum += entry.weight;
      if (sum >= a) {
        placed.push_back(AlternateSpookyCandy(entry.blockData.Get()));
        break;
      }
    }
  }
  return placed;
}

// Swaps a candy for the other kind when the same one came last. The last kind is kept in the save,
// so the alternation carries over between chests: three draws of `SpookyCandyB` in a row, with
// none before, give B, C, B. Other blocks pass through and leave the saved kind as it is.
const BlockData* ChestDrops::AlternateSpookyCandy(const BlockData* drawn) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks || !drawn) return drawn;
  const BlockData* b = blocks->SpookyCandyB.Get();
  const BlockData* c = blocks->SpookyCandyC.Get();
  if (drawn != b && drawn != c) return drawn;
  // Candy of one kind never comes twice running from chests, so the two halves of the season's treat even out.
  std::string& last = SaveData::Instance().lastSpookyCandyInChest;
  const BlockData* given = drawn;
  if (b && c && drawn == b && last == b->id)
    given = c;
  else if (b && c && drawn == c && last == c->id)
    given = b;
  last = given->id;
  return given;
}

int32_t ChestDrops::SpecificQuantity(const ChestBlockDrops& entry) {
  // A range of 3 to 6 draws 3, 4 or 5. For a boss soul, a stat of 2.8 then adds 2.
  int32_t quantity = Chance::Range(entry.dropNumberMin, entry.dropNumberMax);
  // The boss-drop stat adds its whole part to every boss soul a chest names.
  const BlockData* block = entry.blockData.Get();
  if (block && block->isBossSoul) quantity += Saturate<int32_t>(std::floor(StatController::Get(Stat::ChestBossDrop)));
  return quantity;
}

// Works on a list of places first and on amounts later. The specific blocks come first, then the
// future ones, the guaranteed rare ones, the chance rare ones, and common blocks fill the rest; no
// step goes past `places`.
void ChestDrops::rollBlocks() {
  const ChestDropData& table = GetDropData();
  int32_t places = Inclusive(table.BLOCK_DROP_MIN, table.BLOCK_DROP_MAX);
  // The free-chest stat adds places just where the table gives ordinary ones, so a chest of
  // specific blocks alone stays as it was set up.
  if (IsFree() && places > 0)
    places += std::max(0, static_cast<int32_t>(StatController::Get(Stat::ChestNumOfBlockDrops)));
  const int32_t specific = Inclusive(table.SPECIFIC_BLOCK_MIN, table.SPECIFIC_BLOCK_MAX);
  places += specific;
  std::vector<const BlockData*> placed = PlaceSpecificBlocks(table, specific);
  AddFutureBlocks(placed, places);
  // The guarantee counts on from what is already placed, but gives way to the number of places:
  // with 3 placed, 2 guaranteed and 4 places, one rare block is added.
  const int32_t guaranteedRare = std::min(static_cast<int32_t>(placed.size()) + table.BLOCK_RARE_NUM, places);
  while (static_cast<int32_t>(placed.size()) < guaranteedRare) placed.push_back(GenRareBlock(placed));
  const double rareChance = table.REMAINING_RARE + StatController::Get(Stat::ChestRareBlockFind) / 100.0;
  for (int32_t roll = 0; roll < table.BLOCK_RARE_ROLL_NUM && static_cast<int32_t>(placed.size()) < places; ++roll) {
    if (ResourceManager::RollForChance(rareChance)) placed.push_back(GenRareBlock(placed));
  }
  while (static_cast<int32_t>(placed.size()) < places) placed.push_back(GenCommonBlock(placed));
  // Doubles and missing blocks are dropped here, so a chest can show fewer stacks than it had
  // places. The order is kept, which leaves the specific blocks at the front for the step below.
  for (const BlockData* block : placed) {
    if (block && std::ranges::find(generatedBlocks, block) == generatedBlocks.end()) generatedBlocks.push_back(block);
  }
  GenBlockQuantities();
  // Replaces the general amounts of the named blocks with those from their own entries. It goes by
  // position, so it must run after the amounts are drawn and before the shuffle. When doubles were
  // merged, a later block may fall into this range; it keeps its amount unless the table names it
  // too.
  for (size_t index = 0; index < generatedBlocks.size() && index < static_cast<size_t>(specific); ++index) {
    const auto entry = std::ranges::find_if(table.SPECIFIC_BLOCK_DATA, [&](const ChestBlockDrops& each) {
      return each.blockData.Get() == generatedBlocks[index];
    });
    if (entry != table.SPECIFIC_BLOCK_DATA.end()) blockQuantity[index] = SpecificQuantity(*entry);
  }
  // Mixes the stacks so that the order does not show how they were chosen. Both lists are swapped
  // together, or the amounts would go to the wrong blocks. With four stacks, at index 1 a random
  // 0.5 picks index 2.
  for (size_t i = 0; i < generatedBlocks.size(); ++i) {
    const size_t j =
        i + static_cast<size_t>(ResourceManager::rand().NextDouble() * static_cast<double>(generatedBlocks.size() - i));
    if (j != i && j < generatedBlocks.size()) {
      std::swap(generatedBlocks[i], generatedBlocks[j]);
      std::swap(blockQuantity[i], blockQuantity[j]);
    }
  }
}

const BiomeData* ChestDrops::GenFutureBiome() const {
  const BiomeData* top = TopBiome();
  if (!BiomeController::IsAlive()) return top;
  const BiomeController& biomes = *BiomeController::Instance();
  const size_t locked = biomes.GetAvailableLockedBiomes().size();
  // With fewer than two locked biomes available there is no draw, and the top biome stands in.
  if (locked < 2) return top;
  const ChestManagerData* chests = ChestManagerData::Instance();
  const bool silver = chests && chestEntity == chests->silverChestEntity.Get();
  std::vector<double> weights = silver ? std::vector<double>{0.5, 0.5} : std::vector<double>{0.9, 0.1};
  const double factor = silver ? 0.6 : 0.9;
  for (size_t extra = 2; extra < locked; ++extra) {
    // Scaling the old weights and adding the remainder keeps the sum at 1. With three locked
    // biomes silver gets 0.3, 0.3 and 0.4, the other chests 0.81, 0.09 and 0.1.
    for (double& weight : weights) weight *= factor;
    weights.push_back(1 - factor);
  }
  // Equal weights are alike, so the order among them does not matter.
  std::ranges::sort(weights, std::greater<>());
  const double r = ResourceManager::rand().NextDouble();
  const BiomeData* chosen = top;
  double sum = 0;
  // The last and smallest weight is not tested and stands for staying with the top biome: with
  // three locked biomes that is 0.3 for silver and 0.09 for the others.
  for (size_t index = 0; index + 1 < weights.size(); ++index) {
    sum += weights[index];
    if (sum > r) {
      chosen = biomes.GetNextBiomeToUnlock();
      if (!chosen) return nullptr;
      break;
    }
  }
  // A next biome that does not give its blocks yet is replaced by the top one, so its blocks are
  // not handed out too soon.
  return chosen && chosen->CanGetBlocksFromIt() ? chosen : top;
}

// Without a biome, or when its common blocks are all placed, this falls back to `GenRareBlock`,
// which in turn falls back to common blocks and dirt.
const BlockData* ChestDrops::GenFutureCommonBlock(const std::vector<const BlockData*>& placed) const {
  const BiomeData* biome = GenFutureBiome();
  const auto found = biome ? BiomeCommonBlockDict.find(biome) : BiomeCommonBlockDict.end();
  if (found != BiomeCommonBlockDict.end()) {
    auto left = Less(found->second, placed);
    if (!left.empty()) return Chance::Pick(left);
  }
  return GenRareBlock(placed);
}

const BlockData* ChestDrops::GenFutureRareBlock(const std::vector<const BlockData*>& placed) const {
  const BiomeData* biome = GenFutureBiome();
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BiomeData* tundra = biomes ? biomes->tundraBiome.Get() : nullptr;
  // The drawn biome just chooses the branch; its own block list is not used here. Past the tundra
  // the ordinary rare draw takes over.
  if (biome && tundra && biome->biomeOrder <= tundra->biomeOrder) {
    // Early on the rare blocks ahead are those up to the cave, and iron.
    std::vector<const BlockData*> rare = RareBlocks_UpTo(biomes->caveBiome.Get());
    const BlockManagerData* blocks = BlockManagerData::Instance();
    if (blocks && blocks->Iron.Get()) rare.push_back(blocks->Iron.Get());
    auto left = Less(rare, placed);
    return left.empty() ? GenFutureCommonBlock(placed) : Chance::Pick(left);
  }
  const BlockData* rare = GenRareBlock(placed);
  const BlockManagerData* blocks = BlockManagerData::Instance();
  // Dirt means that the rare and the common draws both ran out, so a future common block is tried
  // instead.
  return blocks && rare == blocks->dirt.Get() ? GenFutureCommonBlock(placed) : rare;
}

void ChestDrops::AddFutureBlocks(std::vector<const BlockData*>& placed, int32_t places) const {
  const ChestDropData& table = GetDropData();
  // The numbers of certain future blocks switch this step on; extra rolls without either number do
  // nothing.
  if (table.BLOCK_FUTURE_COMMON_NUM < 1 && table.BLOCK_FUTURE_RARE_NUM <= 0) return;
  const auto count = [&placed] { return static_cast<int32_t>(placed.size()); };
  while (count() < std::min(places, table.BLOCK_FUTURE_RARE_NUM)) placed.push_back(GenFutureRareBlock(placed));
  // A failed roll leaves its place open for the steps that follow in `rollBlocks`.
  for (int32_t roll = 0; roll < table.BLOCK_FUTURE_RARE_ROLL_NUM && count() < places; ++roll) {
    if (ResourceManager::RollForChance(table.FUTURE_RARE_CHANCE)) placed.push_back(GenFutureRareBlock(placed));
  }
  const int32_t commons = std::min(count() + table.BLOCK_FUTURE_COMMON_NUM, places);
  while (count() < commons) placed.push_back(GenFutureCommonBlock(placed));
  for (int32_t roll = 0; roll < table.BLOCK_FUTURE_COMMON_ROLL_NUM && count() < places; ++roll) {
    if (ResourceManager::RollForChance(table.FUTURE_COMMON_CHANCE)) placed.push_back(GenFutureCommonBlock(placed));
  }
}

// Draws an amount for each stack, index by index with `generatedBlocks`, and starts by clearing
// the old amounts. Blocks from biomes beyond the top one have ranges of their own; a block without
// a home biome counts as a present one.
void ChestDrops::GenBlockQuantities() {
  const ChestDropData& table = GetDropData();
  const float multiplier = IsFree() ? StatController::Get(Stat::ChestBlockQuantities) + 1.0f : 1.0f;
  const double find = StatController::Get(Stat::ChestRareBlockFind) / 100.0;
  blockQuantity.clear();
  const BiomeData* top = TopBiome();
  for (const BlockData* block : generatedBlocks) {
    const bool rare = block->isRareBlock;
    const BiomeData* home = block->biomeDataAffinity.Get();
    const bool future = home && top && home->biomeOrder > top->biomeOrder;
    const int32_t drawn = future ? (rare ? Chance::Range(table.BLOCK_FUTURE_RARE_MIN, table.BLOCK_FUTURE_RARE_MAX)
                                         : Chance::Range(table.BLOCK_FUTURE_COMMON_MIN, table.BLOCK_FUTURE_COMMON_MAX))
                                 : (rare ? Chance::Range(table.BLOCK_RARE_MIN, table.BLOCK_RARE_MAX)
                                         : Chance::Range(table.BLOCK_COMMON_MIN, table.BLOCK_COMMON_MAX));
    // The product is rounded down: a stat of 0.5 makes the multiplier 1.5, and a draw of 5 becomes
    // 7.
    int32_t quantity = static_cast<int32_t>(std::floor(multiplier * static_cast<float>(drawn)));
    if (rare && find > 0) {
      // A find stat of 150 adds 1 to a rare stack and, half of the time, 1 more. This comes after
      // the multiplier and is not scaled by it.
      quantity += static_cast<int32_t>(std::floor(find));
      if (ResourceManager::RollForChance(find - std::floor(find))) ++quantity;
    }
    blockQuantity.push_back(quantity);
  }
}

void ChestDrops::rollMythicalBlocks() {
  const ChestDropData& table = GetDropData();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  // Besides the table's chance, the player needs at least one prestige or one ascension.
  if (!blocks || table.MTH_BLOCK_CHANCE <= 0 || !ResourceManager::RollForChance(table.MTH_BLOCK_CHANCE) ||
      table.MTH_BLOCK_COUNT <= 0 || (PrestigeController::Level() < 1 && AscensionController::Level() <= 0))
    return;
  // Bought chests hold the finer kind of each mythical block.
  const std::array<const BlockData*, 5> set =
      IsIAP() ? std::array<const BlockData*, 5>{blocks->TearsOfFrost.Get(), blocks->BlowsOfFire.Get(),
                                                blocks->StrengthOfIron.Get(), blocks->FableOfPearls.Get(),
                                                blocks->EmeraldsOfChaos.Get()}
              : std::array<const BlockData*, 5>{blocks->FragmentsOfChaos.Get(), blocks->FragmentsOfFire.Get(),
                                                blocks->FragmentsOfFrost.Get(), blocks->FragmentsOfIron.Get(),
                                                blocks->FragmentsOfPearls.Get()};
  // The five kinds are equally likely.
  const BlockData* block = set[static_cast<size_t>(Chance::Range(0, static_cast<int32_t>(set.size())))];
  if (!block) return;
  // Added after the shuffle in `rollBlocks`, so the mythical stack stands last. Its amount is the
  // table's fixed count, which no stat changes.
  generatedBlocks.push_back(block);
  blockQuantity.push_back(table.MTH_BLOCK_COUNT);
}
