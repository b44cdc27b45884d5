#include "content/Families.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "game/PPSItem.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "progression/SkillEntity.h"

namespace {

std::string Replace(std::string text, std::string_view key, std::string_view value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

template <class T>
void NameEntry(ContentLoader::Builder& builder, const std::string& id, const std::string& place) {
  builder.Name(
      ContentNotes::Kind::Entry, id, place, [](const FEntity& e) { return dynamic_cast<const T*>(&e) != nullptr; },
      TypeName<T>());
}

}  // namespace

void EquipmentSlot::Describe(Archive& archive) {
  archive("picture", picture);
  archive("cost", cost);
  archive("pps", pps);
  archive("isArmor", isArmor);
  archive("isWeapon", isWeapon);
  archive("gatedBy", gatedBy);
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

void EquipmentFamily::Expand(ContentLoader::Builder& builder, const std::string& file) {
  bool tutorialFound = tutorialItem.empty();
  for (const auto& [slotName, slot] : slots) {
    auto chain = std::make_shared<PPSEquipmentData>();
    chain->id = "equipment_" + slotName;
    // The chain is named after its slot, which the store puts after the tier and the material.
    chain->HasNameTermOverride = true;
    chain->nameTermOverride = "ITEMS/SLOT_" + slotName;
    builder.Name(ContentNotes::Kind::Term, chain->nameTermOverride, file + ": " + slotName);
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
        if (std::find(group->second.begin(), group->second.end(), slotName) != group->second.end()) {
          pieces.emplace_back(&materialName, &material);
        }
      }
    }
    for (size_t i = 0; i < pieces.size(); ++i) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return std::pair(pieces[a].second->tier, a) < std::pair(pieces[b].second->tier, b);
    });
    for (const size_t index : order) {
      const auto& [materialName, material] = pieces[index];
      std::string id = *materialName + "_" + slotName;
      if (const auto renamed = renames.find(id); renamed != renames.end()) id = renamed->second;
      const std::string place = file + ": " + id;
      const std::string block = material->block.empty() ? *materialName : material->block;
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
      const double step = material->tier;
      item->blockCost = Saturate<int32_t>(std::round(curve.cost * slot.cost * std::pow(curve.costGrowth, step)));
      item->itemDamage = static_cast<float>(curve.pps * slot.pps * std::pow(curve.ppsGrowth, step));
      item->shouldUseStoreDiscount = true;
      item->isArmor = slot.isArmor;
      item->isWeapon = slot.isWeapon;
      if (id == tutorialItem) {
        item->isTutorialItem = true;
        tutorialFound = true;
      }
      item->parentPPSEquipment = ContentRef<PPSEquipmentData>(chain->id);
      item->itemSprite = Picture(Replace(slot.picture, "{material}", *materialName));
      builder.Name(ContentNotes::Kind::Picture, item->itemSprite.Name(), place);
      item->gearTierTerm = TermKey("ITEMS/MATERIAL_" + *materialName);
      builder.Name(ContentNotes::Kind::Term, item->gearTierTerm.Name(), place);
      chain->ppsEquipments.emplace_back(id);
      builder.Add(std::move(item), place);
    }
    builder.Add(std::move(chain), file + ": " + slotName);
  }
  if (!tutorialFound) throw DataError(file + ": the tutorial item \"" + tutorialItem + "\" is no piece of the table");
}

void RegisterFamilies() { ContentLoader::RegisterFamily<EquipmentFamily>("equipment"); }
