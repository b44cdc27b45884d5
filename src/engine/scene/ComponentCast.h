#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"

// Looking a component up by its class asks every component of an object what it is, on every frame and on every walk
// of the tree. The answer depends on the component's class alone, so it is worked out once for each class and
// remembered. Main thread only, like the objects themselves.

/// `dynamic_cast<T*>(component)`, from a table kept per class.
template <class T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  // The offset from the component to its `T`, or `none`: the recent classes in a small table placed by address,
  // every class met in a map behind it.
  constexpr ptrdiff_t none = PTRDIFF_MIN;
  struct Entry {
    const std::type_info* type = nullptr;
    ptrdiff_t offset = none;
  };
  static Entry recent[64];
  static std::unordered_map<const std::type_info*, ptrdiff_t> offsets;
  const std::type_info* type = &typeid(*component);
  Entry& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % 64];
  if (slot.type != type) {
    auto found = offsets.find(type);
    if (found == offsets.end()) {
      T* cast = dynamic_cast<T*>(component);
      const ptrdiff_t offset =
          cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : none;
      found = offsets.emplace(type, offset).first;
    }
    slot = {type, found->second};
  }
  if (slot.offset == none) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset);
}
