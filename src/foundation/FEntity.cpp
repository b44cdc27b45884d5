#include "foundation/FEntity.h"

#include <typeinfo>

std::string FEntity::NameKey() const {
  if (HasNameTermOverride) return nameTermOverride;
  return std::string(LOC_PREFIX()) + id;
}

std::string FEntity::NameLocalized() const {
  // TODO(localisation): translate NameKey with right-to-left fixing; until terms load, none has a translation
  return id;
}

bool FEntity::MockBuildValidate() const {
  bool failed = false;
  OnBuildValidate([](std::string_view) {}, [&](std::string_view) { failed = true; });
  return failed;
}

bool FEntity::EqualsSameClass(const FEntity* other) const {
  return other && (other == this || (typeid(*other) == typeid(*this) && other->intID == intID));
}
