#pragma once

#include <string_view>

#include "engine/core/Tracked.h"
#include "foundation/FEntityManager.h"

/// What every named accessor of a content class does, such as `BiomeData::Plain()`.
namespace ContentAccessor {

/// The cached entry while it lives; otherwise a new lookup of `id`, whose result, none included, is cached. So a
/// missing entry is looked up again on every call.
template <class T>
T* Find(Ref<T>& cache, std::string_view id) {
  if (T* cached = cache.Get()) return cached;
  cache = FEntityManager::Get<T>(id);
  return cache.Get();
}

}  // namespace ContentAccessor
