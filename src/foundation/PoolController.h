#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace M8 {

/// Implemented by components of a pooled copy that want to hear when the copy is handed out and taken back.
class IPoolSpawned {
 public:
  virtual ~IPoolSpawned() = default;
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};

/// Marks a pooled copy with the pool and the type it belongs to.
class PoolDataController : public Component {
 public:
  std::string group;
  std::string factoryKey;
  /// Set while the copy waits in its pool.
  bool claimed = false;
};

/// A named pool of ready copies of object templates, so that screens refilled often make their objects once. It holds
/// one factory per template, keyed by the template's name (the last part of its path). Waiting copies lie under an
/// inactive holder; spawning hands one out, active, and tells its `IPoolSpawned` components; releasing puts it back.
///
///     auto& pool = *M8::PoolController::CreatePool("InventoryPop");
///     pool.AddType("UI/InventoryPopLabel", 10, 20, nullptr);
///     GameObject* label = pool.Spawn("InventoryPopLabel", "", nullptr);
///     ...
///     M8::PoolController::ReleaseAuto(*label);
///
/// Growing past the maximum is allowed, with a warning.
class PoolController : public Component {
 public:
  static constexpr const char* OnSpawnMessage = "OnSpawned";
  static constexpr const char* OnDespawnMessage = "OnDespawned";

  /// The copies of one template.
  struct FactoryData {
    /// The template's resource path; its last part is the type.
    std::string templatePath;
    int32_t startCapacity = 0;
    /// Spawning past it warns, and grows it.
    int32_t maxCapacity = 0;
    /// Where spawned copies go when the caller names no parent.
    Ref<GameObject> defaultParent;

    int32_t activeCount() const { return static_cast<int32_t>(mActives.size()); }
    int32_t availableCount() const { return static_cast<int32_t>(mAvailable.size()); }
    int32_t capacityCount() const { return mCapacity; }
    /// Handed out, in the order they were spawned.
    /// Nothing in the game calls it yet.
    const std::vector<Ref<PoolDataController>>& actives() const { return mActives; }
    std::string TypeKey() const;

   private:
    friend class PoolController;
    std::vector<Ref<PoolDataController>> mActives;
    /// Taken from the end, so the copy released last is the next one out.
    std::vector<Ref<PoolDataController>> mAvailable;
    Ref<GameObject> mInactiveHolder;
    int32_t mNameHolder = 0;
    int32_t mCapacity = 0;
  };

  /// Empty for the object's name.
  std::string group;
  /// Keeps the pool's object across scene loads.
  bool _persistent = false;
  /// Factories authored with the pool; they start when it awakes.
  std::vector<FactoryData> factory;
  /// The parent of waiting copies; made when missing.
  Ref<GameObject> poolHolder;

  /// The pool of `group`, made on its own object of that name when there is none.
  static PoolController& CreatePool(const std::string& group);
  static PoolController* GetPool(const std::string& group);
  /// Spawns from the pool of `group`; none, without a word, when there is no such pool.
  static GameObject* Spawn(const std::string& group, const std::string& type, const std::string& name,
                           GameObject* toParent, std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
  /// The same at (x, y) with a local z of 0.
  static GameObject* Spawn(const std::string& group, const std::string& type, const std::string& name,
                           GameObject* toParent, Vec2 position, std::optional<Quat> rotation = {});
  /// Puts `entity` back into the pool that its marker names; without one it is only switched off.
  static void ReleaseAuto(GameObject& entity);
  /// Nothing in the game calls it yet.
  static void ReleaseByGroup(const std::string& group, GameObject& entity);
  static void Expand(const std::string& group, const std::string& type, int32_t amount);
  /// Nothing in the game calls it yet.
  static void ReleaseAllGroup();
  /// Destroys every pool at the end of the frame.
  /// Nothing in the game calls it yet.
  static void DestroyAllGroup();

  /// Adds a factory for the template at `templatePath` and makes its first copies. False, changing nothing, when the
  /// pool has that type already.
  bool AddType(const std::string& templatePath, int32_t startCapacity, int32_t maxCapacity, GameObject* defaultParent);
  /// Destroys the type's copies and forgets it.
  /// Nothing in the game calls it yet.
  void RemoveType(const std::string& type);

  /// A copy of `type`, named `name` (or the type followed by a counter when empty), under `toParent`, the default
  /// parent or the pool, placed at `position` and `rotation` when given. None, with a warning, for an unknown type.
  GameObject* Spawn(const std::string& type, const std::string& name, GameObject* toParent,
                    std::optional<Vec3> position = {}, std::optional<Quat> rotation = {});
  /// Takes `entity` back. An object that came from no pool is destroyed; a copy that is already back is left alone.
  void Release(GameObject& entity);
  void ReleaseAll();
  void ReleaseAllByType(const std::string& type);
  /// Makes `amount` more copies of `type`.
  void Expand(const std::string& type, int32_t amount);

  /// The type of `go` when it is a copy of this pool.
  /// Nothing in the game calls it yet.
  std::string GetFactoryType(const GameObject& go) const;
  /// Nothing in the game calls it yet.
  GameObject* GetDefaultParent(const std::string& type) const;
  /// Nothing in the game calls it yet.
  int32_t GetActiveCount(const std::string& type) const;
  /// Nothing in the game calls it yet.
  int32_t AvailableCount(const std::string& type) const;
  /// Nothing in the game calls it yet.
  int32_t CapacityCount(const std::string& type) const;
  /// Destroys the copies of every factory.
  /// Nothing in the game calls it yet.
  void DeinitFactories();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Register();
  FactoryData* Find(const std::string& type) const;
  void StartFactory(FactoryData& data);
  void Grow(FactoryData& data, int32_t amount);
  GameObject* Allocate(FactoryData& data, const std::string& name, GameObject& parent);
  void PutBack(FactoryData& data, PoolDataController& copy);
  static void DestroyCopies(FactoryData& data);

  static inline std::unordered_map<std::string, Ref<PoolController>> mControllers;

  /// In the order the types were added; the addresses stay put.
  std::vector<std::unique_ptr<FactoryData>> mFactory;
  bool registered = false;
};

/// Sends its pooled copy back `delay` scaled seconds after each spawn, raising `despawnCallback` first.
class PoolDespawnDelay : public Component, public IPoolSpawned {
 public:
  float delay = 1;
  Event<GameObject&> despawnCallback;

  void OnSpawned() override;
  void OnDespawned() override;

 private:
  void Despawn(int spawn);

  /// Counts spawns, so that a copy released early and spawned again is not sent back on the old schedule.
  int spawns = 0;
};

}  // namespace M8
