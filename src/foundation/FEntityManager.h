#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/FEntity.h"

/// The entries of one kind of content, in the order they were added.
struct FEntityList {
  std::vector<FEntity*> fEntities;
};

/// The registry of all content: the data asset at "ScriptableObjects/FEntityManagerData". It owns the entries and
/// lists each one under its own class and under every base class, so that asking for `BlockData` also gives the
/// entries of the kinds derived from it.
class FEntityManagerData : public FEntity {
 public:
  static constexpr const char* PATH = "ScriptableObjects/FEntityManagerData";

  /// A new registry becomes the one in use.
  FEntityManagerData();
  ~FEntityManagerData() override;
  FEntityManagerData(const FEntityManagerData&) = delete;
  FEntityManagerData& operator=(const FEntityManagerData&) = delete;

  /// The registry in use, loaded now when there is none. It is a required asset: without it this throws.
  static FEntityManagerData& Instance();

  /// Takes `entry` in. Its class and each base must have been made known with `RegisterContentKind`. Throws for an
  /// empty id, an id already taken by any entry of any class, or an unknown class.
  void Add(std::shared_ptr<FEntity> entry);

  /// Nothing in the game calls it yet.
  const std::vector<std::shared_ptr<FEntity>>& fEntityList() const { return entries; }
  /// The entry of a lower-case id, or none.
  FEntity* FindById(const std::string& lowerCaseId) const;
  /// The entries listed under a full class name, or none when no entry of that kind was added.
  const FEntityList* FindByType(const std::string& typeName) const;

 private:
  static inline Ref<FEntityManagerData> _instance;

  std::vector<std::shared_ptr<FEntity>> entries;
  std::unordered_map<std::string, FEntity*> s_fEntityDict;
  std::unordered_map<int32_t, FEntity*> int_fEntityDict;
  std::unordered_map<std::string, FEntityList> type_fEntityDict;
};

namespace internal {
void RegisterContentKind(const std::type_info& kind, const std::type_info& base);
}

/// Makes a content class known to the registry together with its direct base, which must be `FEntity` or known itself.
/// Each subsystem registers its kinds when it registers its features.
template <class Kind, class Base>
void RegisterContentKind() {
  static_assert(std::is_base_of_v<FEntity, Base> && std::is_base_of_v<Base, Kind> && !std::is_same_v<Kind, Base>);
  internal::RegisterContentKind(typeid(Kind), typeid(Base));
}

namespace internal {
/// Counts the changes to the registry in use (a new one, an entry added, one gone), so that a reference that keeps
/// the entry it found can tell when to look again. Never 0.
uint64_t Generation();
}  // namespace internal

/// Finds content entries by id or by kind. Lookups never fail: an empty or unknown id, or an entry of another kind,
/// gives none.
namespace FEntityManager {

/// The entry of `id`, in any letter case.
FEntity* Get(std::string_view id);
inline FEntity* GetItem(std::string_view id) { return Get(id); }

/// The entry of `id` when it is a `T`.
template <class T>
T* Get(std::string_view id) {
  return dynamic_cast<T*>(Get(id));
}
template <class T>
T* GetItem(std::string_view id) {
  return Get<T>(id);
}

/// Every entry of kind `T` and the kinds derived from it: the registry's own list, not to be changed. None when the
/// registry holds no such kind.
template <class T>
const std::vector<FEntity*>* GetAllItemsOfType();

inline const std::vector<FEntity*>* GetAllFEntities() { return GetAllItemsOfType<FEntity>(); }

}  // namespace FEntityManager

namespace internal {
const std::vector<FEntity*>* AllItemsOfType(const std::type_info& type);
}

template <class T>
const std::vector<FEntity*>* FEntityManager::GetAllItemsOfType() {
  return internal::AllItemsOfType(typeid(T));
}
