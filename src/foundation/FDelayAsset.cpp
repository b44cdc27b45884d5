/*
 * Supplies the parts of delayed loading that need no template parameter, together with the
 * `LoadNow` specialisations that wrap a store result in a shared pointer.
 */
#include "foundation/FDelayAsset.h"

#include <algorithm>
#include <cctype>

#include "foundation/CoroutineUtil.h"

bool internal::IsBlank(const std::string& text) {
  return std::ranges::all_of(text, [](unsigned char letter) { return std::isspace(letter) != 0; });
}

void internal::RunDetached(Routine routine) { CoroutineUtil::StartCoroutineOnly(std::move(routine)); }

GameObject* ObjectTemplate::Instantiate(GameObject* parent) const { return Resources::Instantiate(path, parent); }

template <>
std::shared_ptr<ObjectTemplate> internal::LoadNow<ObjectTemplate>(const std::string& path) {
  // Only the path's presence is checked here; the object itself is built later, by `Instantiate`.
  return Resources::HasTemplate(path) ? std::make_shared<ObjectTemplate>(path) : nullptr;
}

template <>
std::shared_ptr<Resources::AnyAsset> internal::LoadNow<Resources::AnyAsset>(const std::string& path) {
  auto found = Resources::LoadAny(path);
  // The found value is moved into shared ownership.
  return found ? std::make_shared<Resources::AnyAsset>(std::move(*found)) : nullptr;
}
