/*
 * Finds the first component of an object that casts to the wanted type, passing over those that
 * are doomed.
 */
#pragma once

#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"

/// `GameObject::GetComponent<T>`, answered through the table.
template <class T>
T* FindComponent(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (T* found = ComponentCast<T>(component.get()); found && !component->IsDoomed()) return found;
  }
  return nullptr;
}
