#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"

/// Grows and shrinks authored lists by one element, as the editing tools do.
namespace ArrayHelper {

/// Appends `elToAdd` and gives it back.
template <class T>
T AddArrayElement(std::vector<T>& array, T elToAdd) {
  array.push_back(elToAdd);
  return elToAdd;
}

/// Appends a default element and gives it.
template <class T>
T& AddArrayElement(std::vector<T>& array) {
  return array.emplace_back();
}

/// Removes the element at `index`, the others keeping their order. An index outside the list changes nothing and is
/// logged as a warning.
template <class T>
void DeleteArrayElement(std::vector<T>& array, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= array.size()) {
    Log::Warning("invalid index in DeleteArrayElement: {}", index);
    return;
  }
  array.erase(array.begin() + index);
}

}  // namespace ArrayHelper
