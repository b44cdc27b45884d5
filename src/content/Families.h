#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/data/OrderedMap.h"
#include "game/Struts.h"
#include "pickaxes/scripts/PickaxeEffectScripts.h"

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
  /// The chain's number in old saves, when it had one.
  std::optional<PPSEquipment> oldNumber;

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

/// What one row, item or rung of a rule may change of what the rule gives it.
struct RuleException {
  std::optional<int32_t> weight;
  std::optional<int32_t> luckWeight;
  std::optional<int32_t> health;
  std::optional<std::string> block;
  std::optional<double> cost;
  std::optional<double> pps;
  std::optional<double> upgrade;
  std::optional<std::string> upgradeBlock;
  /// A wall block that chests never give, or whose rarity in chests differs from its row's.
  std::optional<bool> chestDrop;
  std::optional<bool> rare;
  /// The achievement earned when the pickaxe or the biome item is first owned.
  std::optional<std::string> achievement;

  void Describe(Archive& archive);
};

/// A biome's wall and its store items as one growth curve. Row i of the wall has the i-th weight of `weights` (the
/// last one repeats) and `health * (1 + healthStep * i)`; item i costs `itemCost * itemCostStep^i` of block i (going
/// round the wall again when the items outnumber it), and earns `itemPps * itemPpsStep^i`. The items are made here,
/// with their pictures named after their ids. Every block of the wall belongs to the biome (unless it names another)
/// and drops in chests; the last `rareBlocks` rows are the biome's rare chest blocks.
struct BiomeTableFamily : ContentLoader::Family {
  std::string biome;
  double health = 1;
  double healthStep = 0.35;
  std::vector<int32_t> weights{40, 25, 15, 10, 6, 4, 2};
  std::vector<int32_t> luckWeights{24, 50, 30, 20, 12, 8, 4};
  std::vector<std::string> blocks;
  int32_t rareBlocks = 1;
  /// The wall once the biome's upgrade skill is bought: every block of the wall and `blocks` after them, on the same
  /// health curve. Its rows weigh as the wall's do, except that the rarer half of them weighs `boost` times as much,
  /// so the upgrade brings up the good blocks more often; or they weigh by `weights` and `luckWeights` written out.
  /// With neither there is no upgraded wall by rule.
  struct Upgrade {
    int32_t boost = 0;
    std::vector<int32_t> weights;
    std::vector<int32_t> luckWeights;
    std::vector<std::string> blocks;

    void Describe(Archive& archive);
  } upgrade;
  double itemCost = 10;
  double itemCostStep = 1.45;
  double itemPps = 1;
  double itemPpsStep = 1.3;
  /// No item's price goes above this, so that discounts and levels stay within whole numbers.
  int32_t maxItemCost = 100000000;
  std::vector<std::string> items;
  /// By block or item id.
  OrderedMap<std::string, RuleException> except;

  void Describe(Archive& archive) override;
  void Expand(ContentLoader::Builder& builder, const std::string& file) override;

 private:
  void MarkChestBlocks(ContentLoader::Builder& builder) const;
  /// The weights and luck weights of the upgraded wall's rows.
  std::pair<std::vector<int32_t>, std::vector<int32_t>> UpgradedWeights(size_t rows, const std::string& file) const;
};

/// The pickaxes the store sells, in rank order and grouped by biome. A rung's damage grows by `damageGrowth` per
/// rank; its price starts at `cost` and grows by `biomeCostGrowth` per biome and by `costGrowth` per rung within its
/// biome, and the price of its upgrades grows by `upgradeGrowth` per biome. Pictures are named after the ids.
struct PickaxeLadderFamily : ContentLoader::Family {
  struct Group {
    std::string biome;
    int32_t dropTier = 0;
    /// Pickaxe id to the block it is bought with.
    OrderedMap<std::string, std::string> rungs;

    void Describe(Archive& archive);
  };
  double damage = 1;
  double damageGrowth = 1.55;
  double cost = 25;
  double costGrowth = 1.25;
  double biomeCostGrowth = 1.85;
  double upgrade = 5;
  double upgradeGrowth = 1.6;
  float critChance = 5;
  float critChanceScalar = 1;
  std::vector<Group> biomes;
  /// By pickaxe id.
  OrderedMap<std::string, RuleException> except;

  void Describe(Archive& archive) override;
  void Expand(ContentLoader::Builder& builder, const std::string& file) override;
};

/// The pickaxe wiring: by pickaxe id, the templates and effect scripts of each themed pickaxe. The pickaxe and every
/// script it names must exist.
struct PickaxeWiringFamily : ContentLoader::Family {
  OrderedMap<std::string, PickaxeWiringRow> pickaxes;

  void Describe(Archive& archive) override;
  void Expand(ContentLoader::Builder& builder, const std::string& file) override;
};

/// Makes the family sections known to the loader.
void RegisterFamilies();
