#pragma once

#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/data/OrderedMap.h"

/// A kind of equipment piece: a gear slot or a tool.
struct EquipmentSlot {
  /// The picture rule, with "{material}" standing for the material's name.
  std::string picture;
  /// Price and PPS against the material's curve value.
  float cost = 1;
  float pps = 1;
  bool isArmor = false;
  bool isWeapon = false;
  /// The skill that opens the chain; empty for a chain open from the start.
  std::string gatedBy;

  void Describe(Archive& archive);
};

/// One material of the equipment table.
struct EquipmentMaterial {
  /// Named groups of slots that the material is made into.
  std::vector<std::string> sets;
  std::string biome;
  /// The price block; by default the block named like the material.
  std::string block;
  /// Its step on the growth curve, which follows biome order.
  int32_t tier = 0;

  void Describe(Archive& archive);
};

/// The growth of prices and PPS from one tier to the next.
struct EquipmentCurve {
  float cost = 10;
  float costGrowth = 2;
  float pps = 1;
  float ppsGrowth = 1.8f;

  void Describe(Archive& archive);
};

/// Gear and tools as material x slot. Each slot becomes an equipment chain whose pieces go by tier, and each piece's
/// id is material, underscore, slot, unless `renames` says otherwise.
struct EquipmentFamily : ContentLoader::Family {
  OrderedMap<std::string, EquipmentSlot> slots;
  OrderedMap<std::string, std::vector<std::string>> sets;
  OrderedMap<std::string, EquipmentMaterial> materials;
  OrderedMap<std::string, std::string> renames;
  EquipmentCurve curve;
  /// The piece the store lists first while the player learns to buy; empty for none.
  std::string tutorialItem;

  void Describe(Archive& archive) override;
  void Expand(ContentLoader::Builder& builder, const std::string& file) override;
};

/// Makes the family sections known to the loader.
void RegisterFamilies();
