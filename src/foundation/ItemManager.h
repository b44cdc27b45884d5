#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/ItemDefinition.h"

/// Every item definition, loaded once and found by id, by tag category or by class. Redeeming an item goes through
/// `ProcessItem`, which hands it to the item handlers listening to `OnItemProcessed`. Main thread only.
namespace ItemManager {

/// Where the definitions lie in the resources store.
inline constexpr const char* FILE_PATH = "ScriptableObjects/ItemDefinitions";

/// Every definition of the store, in the order authored.
struct ItemDefinitionSet {
  std::vector<std::shared_ptr<ItemDefinition>> definitions;
};

/// Raised for each redeemed item with its definition, quantity and source.
inline Event<ItemDefinition&, int32_t, const std::string&> OnItemProcessed;

/// Builds the lookups from the store; a second call does nothing unless `force`. Every lookup below runs it first.
/// A duplicate id is logged as an error, and the first definition keeps the id; both stay in the category and class
/// lists.
void Init(bool force = false);

/// None for an unknown id.
ItemDefinition* GetItem(const std::string& id);
/// None for an unknown id; throws `std::bad_cast` when the definition is no `T`.
template <class T>
T* GetItem(const std::string& id);

/// Every id, in the order loaded.
std::vector<std::string> GetAllItems();
/// The category's own list, a definition once for each tag it has there; none when no tag uses the category.
const std::vector<ItemDefinition*>* GetAllItems(const std::string& category);
/// The category's definitions whose class is exactly `T`.
template <class T>
std::vector<T*> GetAllItems(const std::string& category);
/// The definitions of exactly the class `T`, or none.
template <class T>
const std::vector<ItemDefinition*>* GetAllItemsOfType();

/// A new item of the definition of `itemId`. Throws `std::invalid_argument` for an unknown id.
ItemBase CreateItemFromDefinition(const std::string& itemId);
inline ItemBase CreateItemFromDefinition(const ItemDefinition& itemDef) {
  return itemDef.CreateItemBaseFromDefinition();
}

/// Announces a redeemed item to the handlers; nothing happens without one.
void ProcessItem(ItemDefinition& itemDefinition, int32_t quantity, const std::string& source);

/// Lets the definitions file hold entries of class `T`, derived from `ItemDefinition`, under its class name. Plain
/// definitions are always known and come first.
template <class T>
void RegisterItemClass();

/// The definitions of a file's text: under each registered class's name, its entries by id. Throws `DataError`
/// naming the file and the entry for any unknown class or field.
std::shared_ptr<ItemDefinitionSet> ReadDefinitions(std::string_view json, std::string_view sourceName);

/// Makes the definitions file known to the resources store. Start-up calls it once.
void RegisterDefinitions();

namespace internal {
const std::vector<ItemDefinition*>* OfClass(std::type_index type);
using ClassReader = std::function<void(Archive&, std::vector<std::shared_ptr<ItemDefinition>>&)>;
void AddClass(std::string name, ClassReader read);

template <class T>
struct EntryReader {
  std::shared_ptr<T> entry = std::make_shared<T>();
  void Describe(Archive& archive) { entry->Describe(archive); }
};
template <class T>
void ReadClass(Archive& archive, std::vector<std::shared_ptr<ItemDefinition>>& into);
}  // namespace internal

}  // namespace ItemManager

template <class T>
T* ItemManager::GetItem(const std::string& id) {
  ItemDefinition* found = GetItem(id);
  if (!found) return nullptr;
  return &dynamic_cast<T&>(*found);
}

template <class T>
std::vector<T*> ItemManager::GetAllItems(const std::string& category) {
  std::vector<T*> matching;
  if (const auto* listed = GetAllItems(category)) {
    for (ItemDefinition* definition : *listed) {
      if (typeid(*definition) == typeid(T)) matching.push_back(static_cast<T*>(definition));
    }
  }
  return matching;
}

template <class T>
const std::vector<ItemDefinition*>* ItemManager::GetAllItemsOfType() {
  return internal::OfClass(typeid(T));
}

template <class T>
void ItemManager::internal::ReadClass(Archive& archive, std::vector<std::shared_ptr<ItemDefinition>>& into) {
  OrderedMap<std::string, EntryReader<T>> entries;
  archive(TypeName<T>(), entries);
  for (auto& [id, reader] : entries) {
    reader.entry->Id = id;
    reader.entry->SetName(id);
    into.push_back(reader.entry);
  }
}

template <class T>
void ItemManager::RegisterItemClass() {
  static_assert(std::is_base_of_v<ItemDefinition, T> && !std::is_same_v<ItemDefinition, T>);
  internal::AddClass(TypeName<T>(), &internal::ReadClass<T>);
}
