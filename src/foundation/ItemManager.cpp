/*
 * Reads item definitions through the resources store and indexes them by id, tag category and
 * exact class. Classes are registered first, since their readers decide which sections the file
 * may hold; `RegisterDefinitions` then gives the store a loader, and the first lookup triggers
 * `Init`, which loads the set and fills the indexes. All lookups share one state object that lives
 * for the whole run.
 */
#include "foundation/ItemManager.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"
#include "engine/scene/Resources.h"

namespace {

struct Lookups {
  // Shares ownership of the definitions that the raw pointers in the three maps below lead to, so
  // it must be kept as long as they are.
  std::shared_ptr<ItemManager::ItemDefinitionSet> loaded;
  OrderedMap<std::string, ItemDefinition*> s_itemDict;
  OrderedMap<std::string, std::vector<ItemDefinition*>> category_itemDict;
  std::unordered_map<std::type_index, std::vector<ItemDefinition*>> type_itemDict;
  bool s_init = false;
};

Lookups& State() {
  static Lookups lookups;
  return lookups;
}

OrderedMap<std::string, ItemManager::internal::ClassReader>& Classes() {
  static OrderedMap<std::string, ItemManager::internal::ClassReader> classes;
  return classes;
}

/// The whole file: a section of entries by id for each registered class.
struct DefinitionsFile {
  std::vector<std::shared_ptr<ItemDefinition>> definitions;

  void Describe(Archive& archive) {
    ItemManager::internal::ReadClass<ItemDefinition>(archive, definitions);
    // Readers append to the same list, so definitions of registered classes follow the plain ones.
    for (auto& [name, read] : Classes()) read(archive, definitions);
  }
};

void Index(Lookups& state, ItemDefinition& definition) {
  for (const ItemTag& tag : definition.ItemTags) {
    if (!tag.Category.empty()) state.category_itemDict[tag.Category].push_back(&definition);
  }
  // `typeid` on the reference gives the object's actual class, so a derived definition is not
  // listed under `ItemDefinition`.
  state.type_itemDict[typeid(definition)].push_back(&definition);
  // Ids are keys within one class's section, so in a set from `ReadDefinitions` a clash comes from
  // two classes. A plain definition is read first and therefore wins over a derived one.
  if (state.s_itemDict.contains(definition.Id)) {
    Log::Error("Duplicate item definition: {} in {}", definition.Id, definition.name());
  } else {
    state.s_itemDict.emplace(definition.Id, &definition);
  }
}

}  // namespace

void ItemManager::Init(bool force) {
  Lookups& state = State();
  if (state.s_init && !force) return;
  // The maps are emptied before `loaded` is replaced, so they never hold pointers into a released
  // set. After a forced run, callers must fetch their definitions and lists again.
  state.s_itemDict.clear();
  state.category_itemDict.clear();
  state.type_itemDict.clear();
  state.loaded = Resources::Load<ItemDefinitionSet>(FILE_PATH);
  if (state.loaded) {
    for (const auto& definition : state.loaded->definitions) Index(state, *definition);
  }
  // Set even when the store gave no set: lookups then find nothing, and only a forced call loads
  // again.
  state.s_init = true;
}

ItemDefinition* ItemManager::GetItem(const std::string& id) {
  Init();
  const auto found = State().s_itemDict.find(id);
  return found == State().s_itemDict.end() ? nullptr : found->second;
}

std::vector<std::string> ItemManager::GetAllItems() {
  Init();
  std::vector<std::string> ids;
  for (const auto& [id, definition] : State().s_itemDict) ids.push_back(id);
  return ids;
}

const std::vector<ItemDefinition*>* ItemManager::GetAllItems(const std::string& category) {
  Init();
  const auto found = State().category_itemDict.find(category);
  return found == State().category_itemDict.end() ? nullptr : &found->second;
}

const std::vector<ItemDefinition*>* ItemManager::internal::OfClass(std::type_index type) {
  Init();
  const auto found = State().type_itemDict.find(type);
  return found == State().type_itemDict.end() ? nullptr : &found->second;
}

ItemBase ItemManager::CreateItemFromDefinition(const std::string& itemId) {
  const ItemDefinition* definition = GetItem(itemId);
  if (!definition) throw std::invalid_argument("no item definition has the id \"" + itemId + "\"");
  return definition->CreateItemBaseFromDefinition();
}

void ItemManager::ProcessItem(ItemDefinition& itemDefinition, int32_t quantity, const std::string& source) {
  if (OnItemProcessed.HasHandlers()) OnItemProcessed(itemDefinition, quantity, source);
}

void ItemManager::internal::AddClass(std::string name, ClassReader read) {
  // Registering a name again replaces its reader. It must happen before the file is read, or that
  // class's section is unknown.
  Classes().insert_or_assign(name, std::move(read));
}

std::shared_ptr<ItemManager::ItemDefinitionSet> ItemManager::ReadDefinitions(std::string_view json,
                                                                             std::string_view sourceName) {
  DefinitionsFile read;
  FromJson(json, read, JsonOptions::Content(), sourceName);
  auto set = std::make_shared<ItemDefinitionSet>();
  set->definitions = std::move(read.definitions);
  return set;
}

void ItemManager::RegisterDefinitions() {
  // The key must be the one `Init` loads by; the file is read inside the loader, not by this
  // function itself.
  Resources::RegisterAsset<ItemDefinitionSet>(FILE_PATH, [] {
    const std::filesystem::path file = Paths::Asset("data/config/ItemDefinitions.json");
    return ReadDefinitions(ReadFile(file), file.filename().string());
  });
}
