#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"

class GameObject;

/// Builds an object template's tree under `root` and wires it. The root already has its final name.
using TemplateBuilder = std::function<void(GameObject& root)>;

/// An asset that is being loaded in the background.
template <class T>
class AssetRequest {
 public:
  bool IsDone() const { return done; }
  /// None until done, or when there is no such asset.
  const std::shared_ptr<T>& Asset() const { return asset; }
  /// Raised once, when done.
  Event<const std::shared_ptr<T>&> OnCompleted;

  void Complete(std::shared_ptr<T> loaded) {
    asset = std::move(loaded);
    done = true;
    OnCompleted(asset);
  }

 private:
  std::shared_ptr<T> asset;
  bool done = false;
};

/// The store of everything authored that the game finds by path: object templates, built by functions that each
/// subsystem registers, and data assets such as configurations, made by registered loaders on first use.
namespace Resources {

void RegisterTemplate(std::string path, TemplateBuilder build);
bool HasTemplate(std::string_view path);
/// The paths of every registered template that start with `folder`, in order.
std::vector<std::string> TemplatePaths(std::string_view folder = {});
/// A new copy of the template at `path`, under `parent` or at the root of the active scene, named after the path's
/// last part ("UI/Screens/ChestScreen" makes "ChestScreen"). Its components awake once the whole tree is built. None,
/// with an error, when there is no such template.
GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

/// An asset of whatever kind was registered at its path.
struct AnyAsset {
  std::type_index type = typeid(void);
  std::shared_ptr<void> asset;

  /// The asset as a `T`; none when it is of another kind.
  template <class T>
  std::shared_ptr<T> As() const {
    return type == typeid(T) ? std::static_pointer_cast<T>(asset) : nullptr;
  }
};

/// The asset at `path`, of whatever kind lies there, made now if it was not yet. None when there is none, or when
/// making it failed (which is logged as an error).
std::optional<AnyAsset> LoadAny(std::string_view path);

namespace internal {
using Loader = std::function<std::shared_ptr<void>()>;
void RegisterAsset(std::string path, std::type_index type, Loader load);
std::shared_ptr<void> Load(std::string_view path, std::type_index type);
void LoadLater(std::function<void()> finish);
}  // namespace internal

/// Says how to make the asset at `path`. It is made once, on the first load, and then shared.
template <class T>
void RegisterAsset(std::string path, std::function<std::shared_ptr<T>()> load) {
  internal::RegisterAsset(std::move(path), typeid(T),
                          [load = std::move(load)] { return std::shared_ptr<void>(load()); });
}

/// The asset at `path`, made now if it was not yet. None when there is none of that type, or when making it failed
/// (which is logged as an error).
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
  return std::static_pointer_cast<T>(internal::Load(path, typeid(T)));
}

/// The same, finishing in a later frame.
template <class T>
std::shared_ptr<AssetRequest<T>> LoadAsync(std::string_view path) {
  auto request = std::make_shared<AssetRequest<T>>();
  internal::LoadLater([request, path = std::string(path)] { request->Complete(Load<T>(path)); });
  return request;
}

}  // namespace Resources
