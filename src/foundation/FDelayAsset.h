#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"

namespace internal {
bool IsBlank(const std::string& text);
/// Starts `routine` on the runner that survives scene loads.
void RunDetached(Routine routine);
}  // namespace internal

/// A reference to an asset by its path in the resources store, loaded on first use and then kept, so that content
/// definitions stay light until a picture is shown. A load that finds nothing is tried again next time.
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
    if (!cached && !internal::IsBlank(assetRelativePath)) cached = Resources::Load<T>(assetRelativePath);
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
    internal::RunDetached(Load(anchor, this, Resources::LoadAsync<T>(assetRelativePath), std::move(callback)));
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
