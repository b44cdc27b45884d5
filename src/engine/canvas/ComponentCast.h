#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/GameObject.h"

// The canvas walks ask every component of every object of every frame what it is. The answer depends on the
// component's class alone, so it is worked out once for each class and remembered.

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

/// `GameObject::GetComponent<T>`, answered through the table.
template <class T>
T* FindComponent(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (T* found = ComponentCast<T>(component.get()); found && !component->IsDoomed()) return found;
  }
  return nullptr;
}
