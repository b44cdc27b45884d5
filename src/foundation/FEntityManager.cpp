/*
 * Keeps the content registry and answers lookups by id and by class. `Add` files an entry under
 * its lower-cased id and under each class name that `KindNames` finds by climbing the `Bases`
 * table, so a class must be registered before its first entry is added. `FEntityManager` and the
 * internal helpers go through `Instance`, which loads the registry on demand. Each change raises a
 * shared counter that tells holders of found entries to look again.
 */
#include "foundation/FEntityManager.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/TypeName.h"
#include "engine/scene/Resources.h"

namespace {

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  // Only ASCII letters change, whatever the locale; other bytes pass through as they are.
  for (char& letter : lower) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  }
  return lower;
}

/// Each known content class and its direct base.
std::unordered_map<std::type_index, const std::type_info*>& Bases() {
  static std::unordered_map<std::type_index, const std::type_info*> bases{
      {typeid(DeviceEntity), &typeid(FEntity)},
      {typeid(FEntityManagerData), &typeid(FEntity)},
  };
  return bases;
}

/// The full class names under which an entry of class `type` is listed, its own first.
std::vector<std::string> KindNames(const std::type_info& type) {
  std::vector<std::string> names;
  // The climb stops at `FEntity`, which has no row in the table and is appended afterwards. A
  // `DeviceEntity` gives its own name, then that of `FEntity`.
  for (const std::type_info* at = &type; *at != typeid(FEntity);) {
    const auto known = Bases().find(*at);
    if (known == Bases().end())
      throw std::invalid_argument("the content class " + TypeName(*at) + " is not registered");
    names.push_back(TypeName(*at));
    at = known->second;
  }
  names.push_back(TypeName<FEntity>());
  return names;
}

std::atomic<uint64_t>& Changes() {
  // Starting at 1 leaves 0 free to mean that nothing has been looked up yet.
  static std::atomic<uint64_t> changes{1};
  return changes;
}

}  // namespace

void internal::RegisterContentKind(const std::type_info& kind, const std::type_info& base) {
  // Registering a class again replaces its base.
  Bases().insert_or_assign(kind, &base);
}

// Relaxed order is enough for the count itself, but it does not publish the registry's contents to
// another thread.
uint64_t internal::Generation() { return Changes().load(std::memory_order_relaxed); }

FEntityManagerData::FEntityManagerData() {
  _instance = *this;
  Changes().fetch_add(1, std::memory_order_relaxed);
}

// Its entries go with it: no reference may keep one.
FEntityManagerData::~FEntityManagerData() { Changes().fetch_add(1, std::memory_order_relaxed); }

FEntityManagerData& FEntityManagerData::Instance() {
  if (!_instance) {
    // The content loader registers the asset at start-up, built from the content files.
    // The registry lives as long as the store keeps it, which is the whole run.
    const auto loaded = Resources::Load<FEntityManagerData>(PATH);
    if (!loaded) throw std::runtime_error(std::string("the content registry is missing at ") + PATH);
    _instance = *loaded;
  }
  return *_instance;
}

void FEntityManagerData::Add(std::shared_ptr<FEntity> entry) {
  if (entry->id.empty()) throw std::invalid_argument("a content entry without an id");
  std::string key = LowerCase(entry->id);
  if (s_fEntityDict.contains(key)) throw std::invalid_argument("two content entries have the id " + key);
  FEntity* added = entry.get();
  // This can throw for an unknown class, so it runs before anything is stored and a refused entry
  // leaves the registry unchanged.
  const std::vector<std::string> kinds = KindNames(typeid(*added));
  // `entries` holds the ownership; the maps below keep plain pointers, which stay valid when this
  // vector grows.
  entries.push_back(std::move(entry));
  s_fEntityDict.emplace(std::move(key), added);
  // A repeated integer id is not refused, unlike a repeated text id: the first entry keeps the
  // slot.
  int_fEntityDict.try_emplace(added->intID, added);
  for (const std::string& kind : kinds) type_fEntityDict[kind].fEntities.push_back(added);
  Changes().fetch_add(1, std::memory_order_relaxed);
}

FEntity* FEntityManagerData::FindById(const std::string& lowerCaseId) const {
  const auto found = s_fEntityDict.find(lowerCaseId);
  return found == s_fEntityDict.end() ? nullptr : found->second;
}

const FEntityList* FEntityManagerData::FindByType(const std::string& typeName) const {
  const auto found = type_fEntityDict.find(typeName);
  return found == type_fEntityDict.end() ? nullptr : &found->second;
}

FEntity* FEntityManager::Get(std::string_view id) {
  // An empty id returns before `Instance`, so it neither loads the registry nor throws when the
  // asset is missing.
  if (id.empty()) return nullptr;
  return FEntityManagerData::Instance().FindById(LowerCase(id));
}

const std::vector<FEntity*>* internal::AllItemsOfType(const std::type_info& type) {
  const FEntityList* list = FEntityManagerData::Instance().FindByType(TypeName(type));
  // This is the registry's own vector, so a later `Add` of that kind can invalidate iterators into
  // it.
  return list ? &list->fEntities : nullptr;
}
