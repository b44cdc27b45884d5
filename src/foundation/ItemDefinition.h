#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "foundation/ItemBase.h"

class Archive;
class ChestEntity;

/// A label that groups item definitions: the category is what lookups go by.
struct ItemTag {
  std::string Category;
  std::string ContentName;

  void Describe(Archive& archive);
};

/// Something the player can be granted into the reward inbox and redeem later: a chest, a gift of picks. Authored in
/// data/config/ItemDefinitions.json and found through `ItemManager`. Kinds that grant more than a plain item derive
/// from it and register with `ItemManager::RegisterItemClass`.
class ItemDefinition {
 public:
  virtual ~ItemDefinition() = default;

  /// Unique among definitions; compared exactly, letter case included.
  std::string Id;
  std::string NameKey;
  std::string DescriptionKey;
  bool IsConsumable = false;
  bool ShouldAwardAllAtOnce = false;
  Picture Icon;
  std::vector<ItemTag> ItemTags;
  /// The item stands for `chestEntity`.
  bool IsChest = false;
  ContentRef<ChestEntity> chestEntity;

  /// The asset's name, for messages.
  const std::string& name() const { return assetName; }
  void SetName(std::string name) { assetName = std::move(name); }

  /// A new item of this definition, one of it.
  virtual ItemBase CreateItemBaseFromDefinition() const;
  /// Grants `amount` of it. Nothing in the base: the item handlers grant what a plain item stands for.
  virtual void Award(int32_t /*amount*/) {}

  /// The title in the player's language.
  /// Nothing in the game calls it yet.
  std::string GetLocalizedTitle() const;
  /// The first tag of exactly that category, or none.
  const ItemTag* GetItemTagFromCategory(std::string_view category) const;

  virtual void Describe(Archive& archive);

 private:
  std::string assetName;
};
