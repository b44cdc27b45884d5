/*
 * Turns compact tables from content files into full entries: wall rows and items for a biome, a
 * ladder of pickaxes, their templates and effects, and gear as slot times material. Describe only
 * reads a section's fields. Expand checks and builds, since it looks up biomes, blocks and
 * pickaxes through the builder and needs them added by then. Figures grow by row, rung or tier,
 * and in the biome table and the ladder a RuleException can replace single ones. Names taken from
 * the tables, such as blocks and pictures, are handed to the builder so that they can be checked.
 */
#include "content/Families.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "game/PPSItem.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeData.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"

namespace {

// The search resumes after the inserted value, so a value that contains the key is not replaced
// again. The key must not be empty, since an empty one matches at every position.
std::string Replace(std::string text, std::string_view key, std::string_view value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

// Building a ContentRef from an id does not note it; only reading one from an archive does. This
// notes the id by hand, with a test that accepts T and classes derived from it, so that an entry
// of another class can be told apart.
template <class T>
void NameEntry(ContentLoader::Builder& builder, const std::string& id, const std::string& place) {
  builder.Name(
      ContentNotes::Kind::Entry, id, place, [](const FEntity& e) { return dynamic_cast<const T*>(&e) != nullptr; },
      TypeName<T>());
}

// Only A to Z change, whatever the locale; other bytes, such as those of accented UTF-8 letters,
// stay as they are.
std::string LowerCase(std::string text) {
  for (char& letter : text) {
    if (letter >= 'A' && letter <= 'Z') letter = char(letter - 'A' + 'a');
  }
  return text;
}

// Ids compare without regard to case, and the first match wins. The result points into the table
// passed in, so it lives no longer than that table; null means the rule applies unchanged.
const RuleException* ExceptionFor(const OrderedMap<std::string, RuleException>& except, const std::string& id) {
  for (const auto& [name, exception] : except) {
    if (LowerCase(name) == LowerCase(id)) return &exception;
  }
  return nullptr;
}

/// Money-like figures keep two decimals, so that the tables read as a person would write them.
double Cents(double value) { return std::round(value * 100) / 100; }

/// Every exception must name something the rule makes, or a typo would go unnoticed.
void CheckExceptions(const OrderedMap<std::string, RuleException>& except, const std::vector<std::string>& made,
                     const std::string& file) {
  for (const auto& [name, exception] : except) {
    // Compares the same way as ExceptionFor, so an exception that passes here is one that the
    // lookup can find.
    const bool known =
        std::any_of(made.begin(), made.end(), [&](const std::string& id) { return LowerCase(id) == LowerCase(name); });
    if (!known) throw DataError(file + ": " + name + ": the exception is for nothing the rule makes");
  }
}

}  // namespace

// A field left out keeps the rule's figure, while a given one replaces it even when it is zero or
// false. Which fields count depends on what is named: wall rows use the weights and health, chest
// marking uses chestDrop and rare, items use block, cost, pps and achievement, and pickaxes use
// cost, upgrade, upgradeBlock and achievement.
void RuleException::Describe(Archive& archive) {
  archive("weight", weight);
  archive("luckWeight", luckWeight);
  archive("health", health);
  archive("block", block);
  archive("cost", cost);
  archive("pps", pps);
  archive("upgrade", upgrade);
  archive("upgradeBlock", upgradeBlock);
  archive("chestDrop", chestDrop);
  archive("rare", rare);
  archive("achievement", achievement);
}

// The boost and the weights exclude each other, which UpgradedWeights enforces. The luck weights
// here count only together with the weights; with a boost, the luck weights of the normal wall are
// multiplied instead.
void BiomeTableFamily::Upgrade::Describe(Archive& archive) {
  archive("boost", boost);
  archive("weights", weights);
  archive("luckWeights", luckWeights);
  archive("blocks", blocks);
}

void BiomeTableFamily::Describe(Archive& archive) {
  archive("biome", biome);
  archive("health", health);
  archive("healthStep", healthStep);
  archive("weights", weights);
  archive("luckWeights", luckWeights);
  archive("blocks", blocks);
  archive("rareBlocks", rareBlocks);
  archive("upgrade", upgrade);
  archive("itemCost", itemCost);
  archive("itemCostStep", itemCostStep);
  archive("itemPps", itemPps);
  archive("itemPpsStep", itemPpsStep);
  archive("maxItemCost", maxItemCost);
  archive("items", items);
  archive("except", except);
}

// Gives the weights and the luck weights of the upgraded wall, either as written or worked out
// from the normal wall. The second way reads the last element of both normal lists, so neither may
// be empty; Expand checks that before it calls.
std::pair<std::vector<int32_t>, std::vector<int32_t>> BiomeTableFamily::UpgradedWeights(size_t rows,
                                                                                        const std::string& file) const {
  const std::string where = file + ": " + biome + ": the upgraded wall ";
  if (!upgrade.weights.empty()) {
    if (upgrade.boost > 0) throw DataError(where + "has weights and a boost; keep one");
    if (upgrade.luckWeights.empty()) throw DataError(where + "needs luck weights");
    return {upgrade.weights, upgrade.luckWeights};
  }
  if (upgrade.boost <= 0) throw DataError(where + "needs a boost or weights");
  // Counting from the middle row, so a wall of five boosts its last two.
  std::pair<std::vector<int32_t>, std::vector<int32_t>> weighed;
  for (size_t row = 0; row < rows; ++row) {
    // With five rows the limit is 3, so rows 3 and 4, counted from 0, are boosted; a single row is
    // not. Weights 50, 30, 20 and a boost of 3 give 50, 30, 20, 60, 60, the last weight serving
    // the rows beyond the list.
    const int32_t factor = row >= (rows + 1) / 2 ? upgrade.boost : 1;
    weighed.first.push_back(weights[std::min(row, weights.size() - 1)] * factor);
    weighed.second.push_back(luckWeights[std::min(row, luckWeights.size() - 1)] * factor);
  }
  return weighed;
}

void BiomeTableFamily::Expand(ContentLoader::Builder& builder, const std::string& file) {
  // A table without a biome makes nothing, and its other fields are not checked.
  if (biome.empty()) return;
  auto* data = dynamic_cast<BiomeData*>(builder.Find(biome));
  if (!data) throw DataError(file + ": there is no biome \"" + biome + "\" to give this table to");
  if (blocks.empty()) throw DataError(file + ": " + biome + ": the wall has no blocks");
  if (weights.empty() || luckWeights.empty()) throw DataError(file + ": " + biome + ": the wall needs weights");
  // Wall blocks and items share one exception table, so all their ids are gathered before the
  // check.
  std::vector<std::string> made = blocks;
  made.insert(made.end(), upgrade.blocks.begin(), upgrade.blocks.end());
  made.insert(made.end(), items.begin(), items.end());
  CheckExceptions(except, made, file);

  // A short list repeats its last value: row 4 of 50, 30, 20 takes 20. An empty list would make
  // size() - 1 wrap around.
  const auto pick = [](const std::vector<int32_t>& list, size_t row) { return list[std::min(row, list.size() - 1)]; };
  // Fills one wall, row by row. Exceptions are applied after the weights are worked out, so an
  // excepted weight replaces a boosted one and is the same in both walls.
  const auto wall = [&](const std::vector<std::string>& ids, const std::vector<int32_t>& weightsOfRows,
                        const std::vector<int32_t>& luckOfRows, std::vector<BlockConfig>& rows, const char* which) {
    // This also stops a second table for the same biome, whose wall the first has already filled.
    if (!rows.empty()) {
      throw DataError(file + ": " + biome + ": the " + which + " is written out as well as by rule; keep one");
    }
    for (size_t i = 0; i < ids.size(); ++i) {
      const RuleException* exception = ExceptionFor(except, ids[i]);
      BlockConfig row;
      row.blockData = ContentRef<BlockData>(ids[i]);
      NameEntry<BlockData>(builder, ids[i], file + ": " + biome);
      row.blockWeight = exception && exception->weight ? *exception->weight : pick(weightsOfRows, i);
      row.blockLuckWeight = exception && exception->luckWeight ? *exception->luckWeight : pick(luckOfRows, i);
      // Health grows in a straight line: 10 with a step of 0.5 gives 10, 15, 20. Rows added by the
      // upgrade count on from the normal ones. The floor of 1 holds for the rule's figure, not for
      // an exception's.
      row.blockHealth = exception && exception->health
                            ? *exception->health
                            : std::max(1, Saturate<int32_t>(std::round(health * (1 + healthStep * double(i)))));
      rows.push_back(row);
    }
  };
  wall(blocks, weights, luckWeights, data->biomeBlockDropConfig.defaultBlocks, "wall");
  MarkChestBlocks(builder);
  // Extra blocks alone are enough to get in here, but UpgradedWeights then throws unless there is
  // a boost or weights too.
  if (upgrade.boost > 0 || !upgrade.weights.empty() || !upgrade.blocks.empty()) {
    data->hasBiomeUpgrade = true;
    // The upgraded biome's map button is its own picture marked as upgraded, unless the biome names one.
    if (!data->buttonPrefabForUpgrade.IsSet() && data->biomeIcon.IsSet()) {
      data->buttonPrefabForUpgrade = Picture(data->biomeIcon.Name() + "_upgraded");
      builder.Name(ContentNotes::Kind::Picture, data->buttonPrefabForUpgrade.Name(), file + ": " + biome);
    }
    // Added blocks go last, where the boost applies: three normal blocks and two added ones make
    // five rows, and the added two are boosted.
    std::vector<std::string> upgraded = blocks;
    upgraded.insert(upgraded.end(), upgrade.blocks.begin(), upgrade.blocks.end());
    const auto [weightsOfRows, luckOfRows] = UpgradedWeights(upgraded.size(), file);
    wall(upgraded, weightsOfRows, luckOfRows, data->biomeBlockDropConfigForUpgrade.defaultBlocks, "upgraded wall");
  }

  for (size_t i = 0; i < items.size(); ++i) {
    const std::string place = file + ": " + items[i];
    const RuleException* exception = ExceptionFor(except, items[i]);
    auto item = std::make_shared<PPSItem>();
    item->id = items[i];
    item->hasBiomeAssociation = true;
    item->biomeData = ContentRef<BiomeData>(biome);
    item->isBiomeItem = true;
    item->hasItemCost = true;
    item->shouldUseStoreDiscount = true;
    // Items go round the wall's blocks: with three blocks, the fourth item is priced in the first
    // block again.
    const std::string block = exception && exception->block ? *exception->block : blocks[i % blocks.size()];
    item->blockDataCost = ContentRef<BlockData>(block);
    NameEntry<BlockData>(builder, block, place);
    const double price = exception && exception->cost ? *exception->cost : itemCost * std::pow(itemCostStep, double(i));
    // The cap holds for an exception's cost too. A cost of 100 with a step of 1.5 gives 100, 150,
    // 225, and a cap of 200 turns the last into 200.
    item->blockCost = std::min(maxItemCost, Saturate<int32_t>(std::round(price)));
    // Rounded to cents after the growth, so 0.5 with a step of 1.5 gives 0.5, 0.75, 1.13. An
    // exception's figure is rounded as well.
    item->itemDamage = static_cast<float>(
        Cents(exception && exception->pps ? *exception->pps : itemPps * std::pow(itemPpsStep, double(i))));
    if (exception && exception->achievement) {
      item->hasAchievementForPurchasingItem = true;
      item->achievementEntity = ContentRef<AchievementEntity>(*exception->achievement);
      NameEntry<AchievementEntity>(builder, *exception->achievement, place);
    }
    // The picture name is in lower case while the id keeps its own spelling.
    item->itemSprite = Picture("items/" + LowerCase(items[i]));
    builder.Name(ContentNotes::Kind::Picture, item->itemSprite.Name(), place);
    builder.Add(std::move(item), place);
  }
}

// Changes block entries that are already in the builder, so it must run after they were added.
// Chest drop and rarity overwrite what the block's own entry said; the biome is filled in only
// where the block names none, and the upgraded mark is never taken back.
void BiomeTableFamily::MarkChestBlocks(ContentLoader::Builder& builder) const {
  const auto mark = [&](const std::string& id, bool rareByRow, bool upgraded) {
    auto* block = dynamic_cast<BlockData*>(builder.Find(id));
    // A missing block is reported by the reference check with the file and the entry.
    if (!block) return;
    const RuleException* exception = ExceptionFor(except, id);
    if (block->biomeDataAffinity.Id().empty()) block->biomeDataAffinity = ContentRef<BiomeData>(biome);
    block->isUpgradedBiomeBlock = block->isUpgradedBiomeBlock || upgraded;
    block->DropsInChest = exception && exception->chestDrop ? *exception->chestDrop : true;
    block->isRareBlock = exception && exception->rare ? *exception->rare : rareByRow;
  };
  // Counts the rare blocks from the end of the wall: five blocks with two rare give 3, so rows 3
  // and 4 are rare. A count above the wall's size makes all of them rare, and a negative one none.
  const size_t firstRare = blocks.size() - std::min(blocks.size(), static_cast<size_t>(std::max(0, rareBlocks)));
  for (size_t i = 0; i < blocks.size(); ++i) mark(blocks[i], i >= firstRare, false);
  // Added blocks are rare only by exception. As this pass comes second, that also settles an id
  // that stands in both lists.
  for (const std::string& id : upgrade.blocks) mark(id, false, true);
}

void PickaxeLadderFamily::Group::Describe(Archive& archive) {
  archive("biome", biome);
  archive("dropTier", dropTier);
  archive("rungs", rungs);
}

void PickaxeLadderFamily::Describe(Archive& archive) {
  archive("damage", damage);
  archive("damageGrowth", damageGrowth);
  archive("cost", cost);
  archive("costGrowth", costGrowth);
  archive("biomeCostGrowth", biomeCostGrowth);
  archive("upgrade", upgrade);
  archive("upgradeGrowth", upgradeGrowth);
  archive("critChance", critChance);
  archive("critChanceScalar", critChanceScalar);
  archive("biomes", biomes);
  archive("except", except);
}

// Three counters drive the figures: step is the biome's place, rung starts again in each biome,
// and rank runs on through the whole ladder. Inserting a rung therefore raises the damage of every
// later pickaxe if damage grows, but the prices of later biomes stay.
void PickaxeLadderFamily::Expand(ContentLoader::Builder& builder, const std::string& file) {
  std::vector<std::string> made;
  for (const Group& group : biomes) {
    for (const auto& [id, block] : group.rungs) made.push_back(id);
  }
  CheckExceptions(except, made, file);
  int32_t rank = 0;
  for (size_t step = 0; step < biomes.size(); ++step) {
    const Group& group = biomes[step];
    int32_t rung = 0;
    for (const auto& [id, block] : group.rungs) {
      const std::string place = file + ": " + id;
      const RuleException* exception = ExceptionFor(except, id);
      auto pickaxe = std::make_shared<PickaxeData>();
      pickaxe->id = id;
      pickaxe->isPurchasable = true;
      pickaxe->biomeAffinity = ContentRef<BiomeData>(group.biome);
      NameEntry<BiomeData>(builder, group.biome, place);
      pickaxe->currencyBlockData = ContentRef<BlockData>(block);
      NameEntry<BlockData>(builder, block, place);
      // With a cost of 100, a biome growth of 10 and a rung growth of 2, the third rung of the
      // second biome costs 100 * 10 * 4 = 4000.
      const double price = exception && exception->cost
                               ? *exception->cost
                               : cost * std::pow(biomeCostGrowth, double(step)) * std::pow(costGrowth, double(rung));
      pickaxe->blockCostBase = Saturate<int32_t>(std::round(price));
      pickaxe->baseDamage = Cents(damage * std::pow(damageGrowth, double(rank)));
      // The shown rank counts from 1, the sort order from 0.
      pickaxe->strRank = rank + 1;
      pickaxe->sortOrderIndex = rank;
      pickaxe->dropTier = group.dropTier;
      pickaxe->critChance = critChance;
      pickaxe->critChanceScalar = critChanceScalar;
      // Depends on the biome's step alone, so the rungs of one biome share it unless an exception
      // sets another: 20 with a growth of 3 gives 180 in the third biome.
      pickaxe->blockUpgradeCostBase = Saturate<int32_t>(std::round(
          exception && exception->upgrade ? *exception->upgrade : upgrade * std::pow(upgradeGrowth, double(step))));
      if (exception && exception->upgradeBlock) {
        pickaxe->hasDifferentUpgradeCurrency = true;
        pickaxe->upgradeBlockData = ContentRef<BlockData>(*exception->upgradeBlock);
        NameEntry<BlockData>(builder, *exception->upgradeBlock, place);
      }
      if (exception && exception->achievement) {
        pickaxe->hasAchievementForUnlockingPickaxe = true;
        pickaxe->pickaxeUnlockAchievement = ContentRef<AchievementEntity>(*exception->achievement);
        NameEntry<AchievementEntity>(builder, *exception->achievement, place);
      }
      pickaxe->pickaxeLevelSprites.emplace_back("pickaxes/" + LowerCase(id));
      builder.Name(ContentNotes::Kind::Picture, pickaxe->pickaxeLevelSprites.back().Name(), place);
      builder.Add(std::move(pickaxe), place);
      ++rank;
      ++rung;
    }
  }
}

void PickaxeWiringFamily::Describe(Archive& archive) { archive("pickaxes", pickaxes); }

// Adds templates and scripts to pickaxes that exist by now, so the ladder must have been expanded
// before this.
void PickaxeWiringFamily::Expand(ContentLoader::Builder& builder, const std::string& file) {
  for (const auto& [id, row] : pickaxes) {
    const std::string place = file + ": " + id;
    auto* pickaxe = dynamic_cast<PickaxeData*>(builder.Find(id));
    if (!pickaxe) throw DataError(place + ": no pickaxe has this id");
    // Both lists are checked before the pickaxe is touched, so an unknown script leaves this one
    // unchanged.
    for (const auto* scripts : {&row.scripts, &row.powerScripts}) {
      for (const std::string& script : *scripts) {
        if (!PickaxeEffectScripts::Has(script)) throw DataError(place + ": no effect script is named " + script);
      }
    }
    if (!row.template_.empty()) pickaxe->pickaxePrefab = row.template_;
    // The power's id and spawnUnderRenderer count only with a power template. Without one the
    // pickaxe keeps the power data it had; with one the whole record is replaced, and its id falls
    // back to the pickaxe's.
    if (!row.powerTemplate.empty()) {
      pickaxe->pickaxePowerData = {.id = row.power.empty() ? id : row.power,
                                   .hasPickaxePowerPrefab = true,
                                   .pickaxePowerPrefab = row.powerTemplate,
                                   .spawnUnderRenderer = row.spawnUnderRenderer};
    }
    // Unlike the templates, the script lists are replaced even by empty ones.
    pickaxe->effectScripts = row.scripts;
    pickaxe->powerScripts = row.powerScripts;
  }
}

void EquipmentSlot::Describe(Archive& archive) {
  archive("picture", picture);
  archive("cost", cost);
  archive("pps", pps);
  archive("isArmor", isArmor);
  archive("isWeapon", isWeapon);
  archive("gatedBy", gatedBy);
  archive("oldNumber", oldNumber);
}

void EquipmentMaterial::Describe(Archive& archive) {
  archive("sets", sets);
  archive("biome", biome);
  archive("block", block);
  archive("tier", tier);
}

void EquipmentCurve::Describe(Archive& archive) {
  archive("cost", cost);
  archive("costGrowth", costGrowth);
  archive("pps", pps);
  archive("ppsGrowth", ppsGrowth);
}

void EquipmentFamily::Describe(Archive& archive) {
  archive("slots", slots);
  archive("sets", sets);
  archive("materials", materials);
  archive("renames", renames);
  archive("curve", curve);
  archive("tutorialItem", tutorialItem);
}

namespace {

/// A piece's price: the curve's value at its material's tier, times its slot's share.
int32_t PieceCost(const EquipmentCurve& curve, const EquipmentSlot& slot, int32_t tier) {
  // A curve cost of 10, a slot share of 0.5 and a growth of 2 give 10 * 0.5 * 8 = 40 at tier 3;
  // tier 0 has no growth.
  return Saturate<int32_t>(std::round(curve.cost * slot.cost * std::pow(curve.costGrowth, double(tier))));
}

/// A piece's PPS, on the same rule.
float PiecePps(const EquipmentCurve& curve, const EquipmentSlot& slot, int32_t tier) {
  return static_cast<float>(curve.pps * slot.pps * std::pow(curve.ppsGrowth, double(tier)));
}

}  // namespace

// Makes one chain for each slot, and in it a piece for each material with a set that holds the
// slot. A slot that no material uses still gets its chain, with no pieces.
void EquipmentFamily::Expand(ContentLoader::Builder& builder, const std::string& file) {
  // With no tutorial item asked for, there is nothing to miss at the end.
  bool tutorialFound = tutorialItem.empty();
  // A set that names a slot the family lacks would quietly make nothing of it.
  for (const auto& [setName, setSlots] : sets) {
    for (const std::string& slotName : setSlots) {
      if (!slots.contains(slotName)) throw DataError(file + ": " + setName + ": there is no slot \"" + slotName + "\"");
    }
  }
  for (const auto& [slotName, slot] : slots) {
    auto chain = std::make_shared<PPSEquipmentData>();
    chain->id = "equipment_" + slotName;
    // The chain is named after its slot, which the store puts after the tier and the material.
    chain->HasNameTermOverride = true;
    chain->nameTermOverride = "ITEMS/SLOT_" + slotName;
    builder.Name(ContentNotes::Kind::Term, chain->nameTermOverride, file + ": " + slotName);
    // Asks whether a number was given, not whether it differs from zero.
    if (slot.oldNumber) {
      chain->hasOldEnumForCompatibility = true;
      chain->ppsEquipment = *slot.oldNumber;
    }
    if (!slot.gatedBy.empty()) {
      chain->isGatedBySkillEntity = true;
      chain->skillEntityToUnlockFirst = ContentRef<SkillEntity>(slot.gatedBy);
      NameEntry<SkillEntity>(builder, slot.gatedBy, file + ": " + slotName);
    }
    // Pieces of a chain are bought in tier order, and in the table's order within a tier.
    std::vector<std::pair<const std::string*, const EquipmentMaterial*>> pieces;
    std::vector<size_t> order;
    for (const auto& [materialName, material] : materials) {
      for (const std::string& set : material.sets) {
        const auto group = sets.find(set);
        if (group == sets.end()) throw DataError(file + ": " + materialName + ": there is no set \"" + set + "\"");
        // Works per set: two sets of one material that both hold this slot yield two pieces of the
        // same id.
        if (std::find(group->second.begin(), group->second.end(), slotName) != group->second.end()) {
          pieces.emplace_back(&materialName, &material);
        }
      }
    }
    for (size_t i = 0; i < pieces.size(); ++i) order.push_back(i);
    // The index breaks ties, since std::sort does not keep equal elements in order. Tiers 2, 1, 1
    // give the order 1, 2, 0.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return std::pair(pieces[a].second->tier, a) < std::pair(pieces[b].second->tier, b);
    });
    for (const size_t index : order) {
      const auto& [materialName, material] = pieces[index];
      std::string id = *materialName + "_" + slotName;
      // Renames are looked up by the composed id, such as "iron_helmet". From here on the new id
      // is used, also for the tutorial item, while the picture and the tier term still go by the
      // material's name.
      if (const auto renamed = renames.find(id); renamed != renames.end()) id = renamed->second;
      const std::string place = file + ": " + id;
      const std::string block = material->block.empty() ? *materialName : material->block;
      // Without a block of its own, a material is priced in the block that bears its name. That
      // guess is checked at once, to give a message that says how to mend it.
      if (!builder.Find(block)) {
        throw DataError(place + ": no block \"" + block + "\" to price it in; give the material a \"block\"");
      }
      auto item = std::make_shared<PPSItem>();
      item->id = id;
      item->hasBiomeAssociation = true;
      item->biomeData = ContentRef<BiomeData>(material->biome);
      NameEntry<BiomeData>(builder, material->biome, place);
      item->hasItemCost = true;
      item->blockDataCost = ContentRef<BlockData>(block);
      NameEntry<BlockData>(builder, block, place);
      item->blockCost = PieceCost(curve, slot, material->tier);
      item->itemDamage = PiecePps(curve, slot, material->tier);
      item->shouldUseStoreDiscount = true;
      item->isArmor = slot.isArmor;
      item->isWeapon = slot.isWeapon;
      if (id == tutorialItem) {
        item->isTutorialItem = true;
        tutorialFound = true;
      }
      // The chain is not in the builder yet, which does no harm: a ContentRef holds only the id
      // and looks it up when used.
      item->parentPPSEquipment = ContentRef<PPSEquipmentData>(chain->id);
      item->itemSprite = Picture(Replace(slot.picture, "{material}", *materialName));
      builder.Name(ContentNotes::Kind::Picture, item->itemSprite.Name(), place);
      item->gearTierTerm = TermKey("ITEMS/MATERIAL_" + *materialName);
      builder.Name(ContentNotes::Kind::Term, item->gearTierTerm.Name(), place);
      // Appended in sorted order, which makes this list the order of purchase.
      chain->ppsEquipments.emplace_back(id);
      builder.Add(std::move(item), place);
    }
    // The chain is handed over last, because the loop above still reads its id and fills its list.
    builder.Add(std::move(chain), file + ": " + slotName);
  }
  if (!tutorialFound) throw DataError(file + ": the tutorial item \"" + tutorialItem + "\" is no piece of the table");
}

void RegisterFamilies() {
  ContentLoader::RegisterFamily<EquipmentFamily>("equipment");
  ContentLoader::RegisterFamily<BiomeTableFamily>("biomeTable");
  ContentLoader::RegisterFamily<PickaxeLadderFamily>("pickaxeLadder");
  ContentLoader::RegisterFamily<PickaxeWiringFamily>("pickaxeWiring");
}
