/*
 * Works out an entry's displayed name from its term, and holds the validation and class-aware
 * comparison.
 */
#include "foundation/FEntity.h"

#include <typeinfo>

#include "engine/data/Terms.h"

std::string FEntity::NameKey() const {
  if (HasNameTermOverride) return nameTermOverride;
  return std::string(LOC_PREFIX()) + id;
}

std::string FEntity::NameLocalized() const {
  const std::string key = NameKey();
  // Asking first reports a missing term, as every displayed text does.
  std::string text = Terms::Get(key);
  return Terms::Has(key) ? text : id;
}

bool FEntity::MockBuildValidate() const {
  bool failed = false;
  // Warnings are dropped; only a failure report sets the flag.
  OnBuildValidate([](std::string_view) {}, [&](std::string_view) { failed = true; });
  return failed;
}

bool FEntity::EqualsSameClass(const FEntity* other) const {
  // The exact dynamic classes must match, so a derived class differs from its base.
  return other && (other == this || (typeid(*other) == typeid(*this) && other->intID == intID));
}
