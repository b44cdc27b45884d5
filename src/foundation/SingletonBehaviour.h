#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameLogicFlags.h"

namespace internal {
/// "TimerController" for `M8::TimerController`: the class name without its namespace.
std::string SimpleTypeName(const std::type_info& type);
}  // namespace internal

/// A controller that exists once per type, made on first use. It lives on an object of its own at the root of the
/// active scene, named after its class, and goes with that scene; the next use after that makes a fresh one.
///
///     class LanternController : public SingletonBehaviour<LanternController> { ... };
///     LanternController::Instance()->TryRefill();
///
/// A class that needs its own `Awake` calls this one's first.
template <class T>
class SingletonBehaviour : public Component {
 public:
  /// The live instance, made now when there is none. While the game quits nothing is made, so the result may be none.
  static Ref<T> Instance() {
    if (!instance && !GameLogicFlags::IsQuitting) {
      T& made = GameObject::Create(internal::SimpleTypeName(typeid(T))).template AddComponent<T>();
      // Inside a template that is still being built, Awake comes later; the instance is needed now.
      if (!instance) instance = made;
    }
    return instance;
  }

  /// A live instance exists. Never makes one.
  static bool IsAlive() { return static_cast<bool>(instance); }

  /// Makes sure the instance exists and keeps it in `InstanceCached`. Start-up calls it for the controllers that must
  /// stand before the game runs.
  static void CreateSingleton() {
    InstanceCached = Instance();
    instance = InstanceCached;
  }

  /// The instance as `CreateSingleton` last saw it, for hot paths. Never cleared or remade: it reads as none once that
  /// instance is gone.
  static inline Ref<T> InstanceCached;

 protected:
  /// Registers this component, unless another live one is registered; then this one's object goes at the frame's end.
  /// An instance whose scene was unloaded needs no check here: the world destroys a scene's objects with it.
  void Awake() override {
    if (!instance) {
      instance = static_cast<T&>(*this);
    } else if (instance.Get() != this) {
      Destroy(Object());
    }
  }

 private:
  static inline Ref<T> instance;
};

namespace M8 {

/// Where an `M8::SingletonBehaviour` is in its life.
enum class InstanceState : int32_t { Uninitialized = 0, Initialized = 1, Destroyed = 2 };

/// A controller that exists once per type and survives scene loads. Unlike the plain `SingletonBehaviour` it first
/// takes a component already in the scene, and once its instance is destroyed it stays gone until `Reinstantiate`.
///
/// Hooks: `OnInstanceInit` when the instance is set (the base starts the routine that runs `OnPostInstanceInit` at the
/// end of that frame, after everything else made in it), and `OnInstanceDeinit` when it is destroyed. A class that
/// needs its own `Awake` or `OnDestroy` calls this one's first.
template <class T>
class SingletonBehaviour : public Component {
 public:
  /// The instance; found or made on first use. None once it has been destroyed.
  static Ref<T> instance() {
    if (mInstanceState == InstanceState::Uninitialized) Instantiate();
    return mInstance;
  }

  static InstanceState State() { return mInstanceState; }

  /// Takes the first live component of the type in the loaded scenes, destroying any others at once, or makes one.
  static void Instantiate() {
    const std::vector<T*> found = World::Get().FindAll<T>();
    if (!found.empty()) {
      mInstance = *found.front();
      if (found.size() > 1) {
        Log::Warning(
            "There is more than one instance of Singleton of type \"{}\". Keeping the first. Destroying the "
            "others.",
            TypeName<T>());
        for (size_t other = 1; other < found.size(); ++other) DestroyImmediate(found[other]->Object());
      }
    } else {
      T& made = GameObject::Create(TypeName<T>()).template AddComponent<T>();
      // Inside a template that is still being built, Awake comes later; the instance is needed now.
      if (!mInstance) mInstance = made;
    }
    if (mInstanceState == InstanceState::Uninitialized) {
      mInstanceState = InstanceState::Initialized;
      static_cast<SingletonBehaviour&>(*mInstance).OnInstanceInit();
    }
  }

  /// Destroys the instance's object now and finds or makes a new instance.
  static void Reinstantiate() {
    if (mInstance) DestroyImmediate(mInstance->Object());
    mInstanceState = InstanceState::Uninitialized;
    Instantiate();
  }

 protected:
  virtual void OnInstanceInit() { StartRoutine(DelayPostInit()); }
  virtual void OnPostInstanceInit() {}
  virtual void OnInstanceDeinit() {}

  void Awake() override {
    // The one `Instantiate` already took, before its own Awake could run, is the instance itself and stays.
    if (mInstance.Get() == this) {
      Object().KeepAcrossScenes();
      return;
    }
    if (mInstanceState == InstanceState::Initialized) {
      DestroyImmediate(Object());
      return;
    }
    mInstanceState = InstanceState::Initialized;
    mInstance = static_cast<T&>(*this);
    OnInstanceInit();
    Object().KeepAcrossScenes();
  }

  void OnDestroy() override {
    if (mInstance.Get() != this) return;
    OnInstanceDeinit();
    mInstance = nullptr;
    mInstanceState = InstanceState::Destroyed;
  }

 private:
  Routine DelayPostInit() {
    co_await Wait::EndOfFrame();
    OnPostInstanceInit();
  }

  static inline Ref<T> mInstance;
  static inline InstanceState mInstanceState = InstanceState::Uninitialized;
};

}  // namespace M8
