#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"

class GameObject;

/// An object template found by its path in the resources store: what a delayed template reference holds.
class ObjectTemplate {
 public:
  explicit ObjectTemplate(std::string path) : path(std::move(path)) {}
  const std::string& Path() const { return path; }
  /// A new copy under `parent`, as `Resources::Instantiate` makes it.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 private:
  std::string path;
};

namespace internal {
bool IsBlank(const std::string& text);
/// Starts `routine` on the runner that survives scene loads.
void RunDetached(Routine routine);

/// The asset of that kind at `path` now, or none.
template <class T>
std::shared_ptr<T> LoadNow(const std::string& path) {
  return Resources::Load<T>(path);
}
template <>
std::shared_ptr<ObjectTemplate> LoadNow<ObjectTemplate>(const std::string& path);
template <>
std::shared_ptr<Resources::AnyAsset> LoadNow<Resources::AnyAsset>(const std::string& path);

/// The same, finishing in a later frame.
template <class T>
std::shared_ptr<AssetRequest<T>> LoadLater(const std::string& path) {
  auto request = std::make_shared<AssetRequest<T>>();
  Resources::internal::LoadLater([request, path] { request->Complete(LoadNow<T>(path)); });
  return request;
}
}  // namespace internal

/// A reference to an asset by its path in the resources store, loaded on first use and then kept, so that content
/// definitions stay light until a picture is shown or a template built. A load that finds nothing is tried again next
/// time. In a content file it is written as the path.
template <class T>
class FDelayAsset {
 public:
  std::string assetGUID;
  std::string assetRelativePath;

  /// Nothing in the game calls it yet.
  std::string ToString() const { return assetGUID; }
  /// Nothing in the game calls it yet.
  const std::string& GetAssetGUID() const { return assetGUID; }
  /// Nothing in the game calls it yet.
  const std::string& GetAssetRelativePathPath() const { return assetRelativePath; }

  /// The asset, loaded now when not yet held; none for a blank path or a missing asset.
  std::shared_ptr<T> Get() {
    if (!cached && !internal::IsBlank(assetRelativePath)) cached = internal::LoadNow<T>(assetRelativePath);
    return cached;
  }

  /// Calls back within the call when the asset is held or the path is blank, else in a later frame once the store
  /// has loaded it. The callback is skipped when its owner is gone by then.
  void LoadAsync(Callback<const std::shared_ptr<T>&> callback) {
    if (cached || internal::IsBlank(assetRelativePath)) {
      callback(cached);
      return;
    }
    // The detached runner outlives every scene, as the game's own loop does, so a load survives a scene change.
    internal::RunDetached(Load(anchor, this, internal::LoadLater<T>(assetRelativePath), std::move(callback)));
  }

  /// The content project knows its assets by their paths, so the path is also the identifier.
  std::string ToArchive() const { return assetRelativePath; }
  void FromArchive(std::string path) {
    assetRelativePath = std::move(path);
    assetGUID = assetRelativePath;
    cached = nullptr;
  }

 private:
  /// Tells whether the reference itself still exists when the load ends; a copy gets an anchor of its own.
  struct Anchor : Tracked {};

  static Routine Load(Ref<Anchor> alive, FDelayAsset* self, std::shared_ptr<AssetRequest<T>> request,
                      Callback<const std::shared_ptr<T>&> callback) {
    while (!request->IsDone()) co_await Wait::NextFrame();
    std::shared_ptr<T> loaded = request->Asset();
    if (alive) self->cached = loaded;
    callback(loaded);
  }

  std::shared_ptr<T> cached;
  Anchor anchor;
};

using FDelayAssetSprite = FDelayAsset<Sprite>;
/// A template reference; `Get` gives none when no template is registered at the path.
using FDelayAssetGameObject = FDelayAsset<ObjectTemplate>;
/// A reference to an asset of any kind: whatever the store holds at the path.
using FDelayAssetObject = FDelayAsset<Resources::AnyAsset>;
