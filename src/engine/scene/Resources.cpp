/*
 * Keeps two maps keyed by path: builders of object trees, and loaders of assets with their
 * results. `Instantiate` runs a builder on a fresh root at each call, whereas both ways of loading
 * go through `Made`, which runs the loader only while no result is kept. Registering a path again
 * replaces its entry, kept result included.
 */
#include "engine/scene/Resources.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/World.h"

namespace {

struct Asset {
  std::type_index type;
  Resources::internal::Loader load;
  std::shared_ptr<void> loaded;
};

struct Store {
  // `std::less<>` allows lookup by `string_view` without making a string; the sorted keys give
  // `TemplatePaths` its order.
  std::map<std::string, TemplateBuilder, std::less<>> templates;
  std::map<std::string, Asset, std::less<>> assets;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void Resources::RegisterTemplate(std::string path, TemplateBuilder build) {
  TheStore().templates.insert_or_assign(std::move(path), std::move(build));
}

bool Resources::HasTemplate(std::string_view path) { return TheStore().templates.contains(path); }

std::vector<std::string> Resources::TemplatePaths(std::string_view folder) {
  std::vector<std::string> paths;
  for (const auto& [path, build] : TheStore().templates) {
    // A plain prefix test: "UI" matches both "UI/Title" and "UIKit/Box", and an empty folder
    // matches every path.
    if (path.starts_with(folder)) paths.push_back(path);
  }
  return paths;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
  const auto found = TheStore().templates.find(path);
  if (found == TheStore().templates.end()) {
    Log::Error("there is no template \"{}\"", path);
    return nullptr;
  }
  const TemplateBuilder build = found->second;  // a copy: building may register further templates
  // Must stand before the root is made and until `build` is done, so that no component awakes in a
  // half-built tree.
  const World::BuildScope building;
  GameObject& root = GameObject::Create(LastPart(path), parent);
  Guarded(typeid(Store), fmt::format("building \"{}\"", path), [&] { build(root); });
  return &root;
}

void Resources::internal::RegisterAsset(std::string path, std::type_index type, Loader load) {
  TheStore().assets.insert_or_assign(std::move(path), Asset{type, std::move(load), nullptr});
}

namespace {

// A loader that throws or gives null leaves `loaded` null, so the next load runs it again.
const std::shared_ptr<void>& Made(std::string_view path, Asset& asset) {
  if (!asset.loaded) {
    try {
      asset.loaded = asset.load();
    } catch (...) {
      Log::CurrentException(typeid(Store), fmt::format("loading \"{}\"", path));
    }
  }
  return asset.loaded;
}

}  // namespace

std::shared_ptr<void> Resources::internal::Load(std::string_view path, std::type_index type) {
  const auto found = TheStore().assets.find(path);
  // A mismatched type returns before `Made`, so asking for it never runs the loader.
  if (found == TheStore().assets.end() || found->second.type != type) return nullptr;
  return Made(path, found->second);
}

std::optional<Resources::AnyAsset> Resources::LoadAny(std::string_view path) {
  const auto found = TheStore().assets.find(path);
  if (found == TheStore().assets.end()) return std::nullopt;
  const std::shared_ptr<void>& made = Made(path, found->second);
  if (!made) return std::nullopt;
  return AnyAsset{found->second.type, made};
}

void Resources::internal::LoadLater(std::function<void()> finish) { MainThread::Post(std::move(finish)); }
