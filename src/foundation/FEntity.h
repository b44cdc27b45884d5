#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Tracked.h"

/// The base of every piece of authored content: a block, a biome, a pickaxe, a chest and so on. Saves, the backend and
/// the code name an entry by its text id; equality and hashing use its integer id alone. Entries are found through
/// `FEntityManager` and are not changed while the game runs.
class FEntity : public Tracked {
 public:
  using Report = std::function<void(std::string_view message)>;

  /// The text id. The registry keys it lower-cased, and lookups lower-case what they are given.
  std::string id;
  /// What equality and hashing go by.
  int32_t intID = 0;
  /// Use `nameTermOverride` as the name's term, even when it is empty.
  bool HasNameTermOverride = false;
  std::string nameTermOverride;

  /// The asset's own name.
  const std::string& Name() const { return name; }
  void SetName(std::string name) { this->name = std::move(name); }

  /// The id.
  /// Nothing in the game calls it yet.
  std::string ToString() const { return id; }

  /// The folder of the entry's terms; each kind of content has its own.
  virtual std::string_view LOC_PREFIX() const { return "FENTITY/"; }
  /// The term of the entry's name: the override when set, else the folder followed by the id.
  virtual std::string NameKey() const;
  /// The name in the player's language; the id when there is no translation.
  virtual std::string NameLocalized() const;
  /// True for the kinds that code names entry by entry.
  virtual bool GenerateEnumShortcuts() const { return false; }

  /// Grants `amount` of this entry to the player. Only kinds that can be owned do something.
  virtual void Award(int64_t /*amount*/) {}
  /// Checks the authored data, reporting problems through either callback.
  virtual void OnBuildValidate(const Report& /*onWarning*/, const Report& /*onFailure*/) const {}
  /// True when the check reports at least one failure.
  /// Nothing in the game calls it yet.
  bool MockBuildValidate() const;

  /// None is unequal to everything; otherwise the integer ids decide.
  bool Equals(const FEntity* other) const { return other && (other == this || other->intID == intID); }
  /// As `Equals`, but an entry of another class is never equal.
  bool EqualsSameClass(const FEntity* other) const;
  int32_t GetHashCode() const { return intID; }
  /// Both none, or equal by `Equals`.
  static bool Same(const FEntity* a, const FEntity* b) { return a == b || (a && a->Equals(b)); }
  bool operator==(const FEntity& other) const { return Equals(&other); }

 private:
  std::string name;
};

/// Content with nothing of its own.
class DeviceEntity : public FEntity {};

template <>
struct std::hash<FEntity> {
  size_t operator()(const FEntity& entity) const { return std::hash<int32_t>()(entity.GetHashCode()); }
};
