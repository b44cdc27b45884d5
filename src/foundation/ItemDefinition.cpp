/*
 * Ties item definitions and their tags to named archive fields, and makes new items that carry
 * only the definition's id and a quantity of one.
 */
#include "foundation/ItemDefinition.h"

#include "chests_bosses/ChestEntity.h"
#include "engine/data/Archive.h"
#include "engine/data/Terms.h"

void ItemTag::Describe(Archive& archive) {
  archive("Category", Category);
  archive("ContentName", ContentName);
}

ItemBase ItemDefinition::CreateItemBaseFromDefinition() const {
  ItemBase item;
  item.itemDefinitionId = Id;
  item.quantity = 1;
  return item;
}

std::string ItemDefinition::GetLocalizedTitle() const { return Terms::Get(NameKey); }

const ItemTag* ItemDefinition::GetItemTagFromCategory(std::string_view category) const {
  for (const ItemTag& tag : ItemTags) {
    // The pointer leads into `ItemTags`, so it holds only while that list is unchanged.
    if (tag.Category == category) return &tag;
  }
  return nullptr;
}

// `Id` is absent because `ItemManager` sets it from the entry's key in the file.
void ItemDefinition::Describe(Archive& archive) {
  archive("NameKey", NameKey);
  archive("DescriptionKey", DescriptionKey);
  archive("IsConsumable", IsConsumable);
  archive("ShouldAwardAllAtOnce", ShouldAwardAllAtOnce);
  archive("Icon", Icon);
  archive("ItemTags", ItemTags);
  archive("IsChest", IsChest);
  archive("chestEntity", chestEntity);
}
