#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Resources.h"

/// An authored configuration that exists once: the data asset at "ScriptableObjects/" followed by its class name,
/// loaded on first use.
///
///     class LanternManagerData : public ScriptableSingleton<LanternManagerData> { ... };
///     int oil = LanternManagerData::Instance()->maxOil;
///
/// A missing asset is logged and tried only once: every later read gives none.
template <class T>
class ScriptableSingleton {
 public:
  static constexpr const char* DEFAULT_PATH = "ScriptableObjects/";

  virtual ~ScriptableSingleton() = default;

  /// The asset, loaded now on first use; none when there is none.
  static T* Instance() {
    if (!_init && !s_instance) {
      const std::string path = Path();
      s_instance = Resources::Load<T>(path);
      if (s_instance) {
        Initialise(*s_instance);
      } else {
        Log::Error("Missing asset at path: {}", path);
      }
    }
    _init = true;
    return s_instance.get();
  }
  static T* GenerateInstance() { return Instance(); }

  /// Starts loading the asset in the background when none is held yet; then the request, else none. A read of
  /// `Instance` before it arrives loads it at once, and the arrival then sets it again, running `OnInit` once more.
  static std::shared_ptr<AssetRequest<T>> LoadAsync() {
    if (s_instance) return nullptr;
    auto request = Resources::LoadAsync<T>(Path());
    request->OnCompleted += &Arrived;
    return request;
  }

  /// Where the asset of `T` lies.
  static std::string Path() { return DEFAULT_PATH + TypeName<T>(); }

  /// Free for a caller that wants the instance at hand; never written here.
  static inline T* InstanceCached = nullptr;

 protected:
  /// Runs once the asset is loaded.
  virtual void OnInit() {}

 private:
  static void Initialise(ScriptableSingleton& asset) { asset.OnInit(); }
  static void Arrived(const std::shared_ptr<T>& asset) {
    s_instance = asset;
    if (asset) Initialise(*asset);
  }

  static inline bool _init = false;
  static inline std::shared_ptr<T> s_instance;
};
