/*
 * Reuses copies of object templates by moving them between two lists in each factory, one for
 * waiting copies and one for active ones. The static map leads from a group name to its pool, and
 * the pool searches its factories by type. A marker component on each copy records both keys,
 * which is how ReleaseAuto finds the way home from the object alone. Spawn takes a waiting copy
 * through Allocate, growing the factory when none is left; Release and ReleaseAllByType return
 * copies through PutBack. A pool must have registered before the static calls can find it, which
 * CreatePool ensures at once and Awake does otherwise.
 */
#include "foundation/PoolController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace M8 {

namespace {

// Takes the callback as a member pointer, so one loop serves both spawning and despawning; the
// call still dispatches to the listener's override.
void Tell(GameObject& copy, void (IPoolSpawned::*message)()) {
  for (IPoolSpawned* listener : copy.GetComponents<IPoolSpawned>()) (listener->*message)();
}

}  // namespace

// Keeps what follows the last slash: "UI/InventoryPopLabel" has it at index 2, so the key starts
// at index 3 and is "InventoryPopLabel". A path with no slash is its own key.
std::string PoolController::FactoryData::TypeKey() const {
  const size_t slash = templatePath.rfind('/');
  return slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
}

PoolController& PoolController::CreatePool(const std::string& group) {
  if (PoolController* found = GetPool(group)) return *found;
  // The new object bears the group's name, and Register falls back on that name because the
  // component's own group is still empty.
  auto& pool = GameObject::Create(group).AddComponent<PoolController>();
  // Inside a template that is still being built, Awake comes later; the pool is needed now.
  pool.Register();
  return pool;
}

PoolController* PoolController::GetPool(const std::string& group) {
  const auto found = mControllers.find(group);
  return found == mControllers.end() ? nullptr : found->second.Get();
}

GameObject* PoolController::Spawn(const std::string& group, const std::string& type, const std::string& name,
                                  GameObject* toParent, std::optional<Vec3> position, std::optional<Quat> rotation) {
  PoolController* pool = GetPool(group);
  return pool ? pool->Spawn(type, name, toParent, position, rotation) : nullptr;
}

GameObject* PoolController::Spawn(const std::string& group, const std::string& type, const std::string& name,
                                  GameObject* toParent, Vec2 position, std::optional<Quat> rotation) {
  // The explicit optional selects the Vec3 overload. That call places the copy and tells its
  // listeners before it returns, so the local z is flattened after OnSpawned has run.
  GameObject* copy = Spawn(group, type, name, toParent, std::optional<Vec3>(Vec3(position, 0)), rotation);
  if (copy) {
    Transform& transform = copy->GetTransform();
    transform.SetLocalPosition(Vec3(Vec2(transform.LocalPosition()), 0));
  }
  return copy;
}

void PoolController::ReleaseAuto(GameObject& entity) {
  const auto* marker = entity.GetComponent<PoolDataController>();
  // A marker whose pool is gone is treated like a missing marker: the object is switched off and
  // not destroyed.
  PoolController* pool = marker ? GetPool(marker->group) : nullptr;
  if (pool) {
    pool->Release(entity);
  } else {
    entity.SetActive(false);
  }
}

void PoolController::ReleaseByGroup(const std::string& group, GameObject& entity) {
  if (PoolController* pool = GetPool(group)) pool->Release(entity);
}

void PoolController::Expand(const std::string& group, const std::string& type, int32_t amount) {
  if (PoolController* pool = GetPool(group)) pool->Expand(type, amount);
}

void PoolController::ReleaseAllGroup() {
  for (const auto& [group, pool] : mControllers) {
    if (pool) pool->ReleaseAll();
  }
}

void PoolController::DestroyAllGroup() {
  // The map is emptied before the loop, so a pool's OnDestroy finds no entry to erase and cannot
  // disturb the iteration.
  for (const auto& [group, pool] : std::exchange(mControllers, {})) {
    if (pool) Destroy(pool->Object());
  }
}

void PoolController::Awake() { Register(); }

void PoolController::Register() {
  // CreatePool calls this directly and Awake calls it too, in either order; the flag turns the
  // second call into a no-op, which would otherwise find the pool's own entry and destroy it as a
  // duplicate.
  if (std::exchange(registered, true)) return;
  if (group.empty()) group = Object().Name();
  if (GetPool(group)) {
    Log::Warning("PoolController for: {} already exists!", group);
    DestroyImmediate(Object());
    return;
  }
  mControllers.emplace(group, *this);
  if (_persistent) Object().KeepAcrossScenes();
  if (!poolHolder) poolHolder = GameObject::Create("holder", &Object());
  poolHolder->SetActive(false);
  for (FactoryData& authored : factory) {
    // Works on a heap copy, so the authored list keeps its settings and pointers from Find survive
    // later growth of mFactory.
    auto& data = *mFactory.emplace_back(std::make_unique<FactoryData>(authored));
    StartFactory(data);
  }
}

void PoolController::OnDestroy() {
  // Active copies may hang under parents outside the pool, so they would outlive its object if
  // they were not destroyed here.
  for (const auto& data : mFactory) DestroyCopies(*data);
  // A duplicate rejected by Register also ends up here; comparing the pointer keeps it from
  // erasing the entry of the pool that holds the name.
  if (const auto found = mControllers.find(group); found != mControllers.end() && found->second.Get() == this) {
    mControllers.erase(found);
  }
}

bool PoolController::AddType(const std::string& templatePath, int32_t startCapacity, int32_t maxCapacity,
                             GameObject* defaultParent) {
  FactoryData made;
  made.templatePath = templatePath;
  made.startCapacity = startCapacity;
  made.maxCapacity = maxCapacity;
  made.defaultParent = defaultParent;
  // The key is compared, not the path: with "UI/Label" present, "Shop/Label" is refused because
  // both give "Label".
  if (Find(made.TypeKey())) return false;
  StartFactory(*mFactory.emplace_back(std::make_unique<FactoryData>(std::move(made))));
  return true;
}

void PoolController::RemoveType(const std::string& type) {
  const auto found = std::ranges::find_if(mFactory, [&](const auto& data) { return data->TypeKey() == type; });
  if (found == mFactory.end()) return;
  // Must come before the erase, which frees the factory and the lists that lead to its copies.
  DestroyCopies(**found);
  mFactory.erase(found);
}

PoolController::FactoryData* PoolController::Find(const std::string& type) const {
  for (const auto& data : mFactory) {
    if (data->TypeKey() == type) return data.get();
  }
  return nullptr;
}

void PoolController::StartFactory(FactoryData& data) {
  data.mInactiveHolder = poolHolder;
  data.mNameHolder = 0;
  // A negative maximum would turn into an enormous unsigned size in reserve, so it is clamped to
  // 0.
  data.mActives.reserve(std::max(data.maxCapacity, 0));
  data.mAvailable.reserve(std::max(data.maxCapacity, 0));
  Grow(data, data.startCapacity);
}

void PoolController::Grow(FactoryData& data, int32_t amount) {
  // Capacity is a running total of the copies asked for. It can pull the maximum up with it: at
  // capacity 10 and maximum 20, growing by 15 makes both 25.
  data.mCapacity += amount;
  data.maxCapacity = std::max(data.maxCapacity, data.mCapacity);
  const std::string type = data.TypeKey();
  for (int32_t made = 0; made < amount; ++made) {
    GameObject* copy = Resources::Instantiate(data.templatePath, data.mInactiveHolder.Get());
    if (!copy) continue;  // the store has logged the missing template
    copy->GetTransform().SetLocalPosition(Vec3(0));
    auto& marker = copy->GetOrAddComponent<PoolDataController>();
    marker.group = group;
    marker.factoryKey = type;
    // New copies start as waiting, so a Release before they are first handed out does nothing.
    marker.claimed = true;
    data.mAvailable.emplace_back(marker);
  }
}

GameObject* PoolController::Spawn(const std::string& type, const std::string& name, GameObject* toParent,
                                  std::optional<Vec3> position, std::optional<Quat> rotation) {
  FactoryData* data = Find(type);
  if (!data) {
    Log::Warning("No such type: {} attempt to allocate: {}", type, name);
    return nullptr;
  }
  // The last resort is the pool's own object, not the holder, under which the copy would stay
  // inactive.
  GameObject& parent = toParent ? *toParent : data->defaultParent ? *data->defaultParent : Object();
  GameObject* copy = Allocate(*data, name, parent);
  if (!copy) {
    Log::Warning("Failed to allocate type: {} for: {}", type, name);
    return nullptr;
  }
  if (position) copy->GetTransform().SetPosition(*position);
  if (rotation) copy->GetTransform().SetRotation(*rotation);
  // Comes last, so listeners see the final name, parent, position and rotation.
  Tell(*copy, &IPoolSpawned::OnSpawned);
  return copy;
}

GameObject* PoolController::Allocate(FactoryData& data, const std::string& name, GameObject& parent) {
  // Copies destroyed with what held them are gone from both lists.
  std::erase_if(data.mAvailable, [](const Ref<PoolDataController>& copy) { return !copy; });
  std::erase_if(data.mActives, [](const Ref<PoolDataController>& copy) { return !copy; });
  if (data.mAvailable.empty()) {
    // With a start of 10 and a maximum of 20, the 11th simultaneous copy adds just one. The 21st
    // exceeds the maximum, so 20 are added at once and both capacity and maximum become 40.
    int32_t amount = 1;
    if (data.activeCount() + 1 > data.maxCapacity) {
      Log::Warning("{} is expanding beyond max capacity: {}", data.TypeKey(), data.maxCapacity);
      // At least one, so that a maximum of 0 still yields a copy.
      amount = std::max(data.maxCapacity, 1);
    }
    Grow(data, amount);
    // Still empty when the template could not be instantiated; Spawn then warns and returns null.
    if (data.mAvailable.empty()) return nullptr;
  }
  // The reference is to the component itself, not to the list's entry, so it stays valid after the
  // pop.
  PoolDataController& marker = *data.mAvailable.back();
  data.mAvailable.pop_back();
  marker.claimed = false;
  GameObject& copy = marker.Object();
  // The counter rises with each unnamed spawn, not with each copy, so a reused copy gets a fresh
  // name: "InventoryPopLabel0", then "InventoryPopLabel1".
  copy.SetName(name.empty() ? data.TypeKey() + std::to_string(data.mNameHolder++) : name);
  copy.SetParent(&parent, false);
  Transform& transform = copy.GetTransform();
  // A reused copy still carries the transform of its last use, so it is reset before Spawn applies
  // the caller's placement.
  transform.SetLocalPosition(Vec3(0));
  transform.SetLocalRotation(Quat(1, 0, 0, 0));
  transform.SetLocalScale(Vec3(1));
  copy.SetActive(true);
  data.mActives.emplace_back(marker);
  return &copy;
}

void PoolController::Release(GameObject& entity) {
  auto* marker = entity.GetComponent<PoolDataController>();
  // Taking a waiting copy back twice would hand it out twice later.
  if (marker && marker->claimed) return;
  // Listeners hear of it while the copy still sits under its spawn parent, before PutBack moves
  // it.
  Tell(entity, &IPoolSpawned::OnDespawned);
  if (!marker) {
    Destroy(entity);
    return;
  }
  FactoryData* data = Find(marker->factoryKey);
  if (!data) {
    Log::Warning("Unable to find type: {} in {}, failed to release.", marker->factoryKey, group);
    return;
  }
  PutBack(*data, *marker);
  std::erase(data->mActives, Ref<PoolDataController>(marker));
}

void PoolController::PutBack(FactoryData& data, PoolDataController& copy) {
  copy.claimed = true;
  // Moving under the inactive holder is what hides the copy; its own active flag is not touched.
  copy.Object().SetParent(data.mInactiveHolder.Get(), false);
  copy.Object().GetTransform().SetLocalPosition(Vec3(0));
  data.mAvailable.emplace_back(copy);
}

void PoolController::ReleaseAll() {
  for (const auto& data : mFactory) ReleaseAllByType(data->TypeKey());
}

void PoolController::ReleaseAllByType(const std::string& type) {
  FactoryData* data = Find(type);
  if (!data) {
    Log::Warning("Unable to find type: {}", type);
    return;
  }
  // The list is detached first, so a listener that spawns or releases during the loop changes the
  // fresh list and not the one being walked. A copy that such a listener has already returned is
  // claimed and skipped.
  for (const Ref<PoolDataController>& copy : std::exchange(data->mActives, {})) {
    if (!copy || copy->claimed) continue;
    Tell(copy->Object(), &IPoolSpawned::OnDespawned);
    PutBack(*data, *copy);
  }
}

void PoolController::Expand(const std::string& type, int32_t amount) {
  if (FactoryData* data = Find(type)) Grow(*data, amount);
}

std::string PoolController::GetFactoryType(const GameObject& go) const {
  const auto* marker = go.GetComponent<PoolDataController>();
  // The group must match as well, since another pool may have a type of the same name.
  return marker && marker->group == group && Find(marker->factoryKey) ? marker->factoryKey : std::string();
}

GameObject* PoolController::GetDefaultParent(const std::string& type) const {
  const FactoryData* data = Find(type);
  return data ? data->defaultParent.Get() : nullptr;
}

int32_t PoolController::GetActiveCount(const std::string& type) const {
  const FactoryData* data = Find(type);
  return data ? data->activeCount() : 0;
}

int32_t PoolController::AvailableCount(const std::string& type) const {
  const FactoryData* data = Find(type);
  return data ? data->availableCount() : 0;
}

int32_t PoolController::CapacityCount(const std::string& type) const {
  const FactoryData* data = Find(type);
  return data ? data->capacityCount() : 0;
}

void PoolController::DeinitFactories() {
  for (const auto& data : mFactory) DestroyCopies(*data);
}

void PoolController::DestroyCopies(FactoryData& data) {
  for (auto* list : {&data.mActives, &data.mAvailable}) {
    for (const Ref<PoolDataController>& copy : *list) {
      if (copy) Destroy(copy->Object());
    }
  }
  data.mInactiveHolder = nullptr;
}

void PoolDespawnDelay::OnSpawned() {
  // The timer remembers the number of its spawn. Spawned as 1, released early (2) and spawned
  // again (3), the copy ignores the first timer, because 1 is no longer current.
  const int spawn = ++spawns;
  Invoke({this, [this, spawn] { Despawn(spawn); }}, delay);
}

void PoolDespawnDelay::OnDespawned() { ++spawns; }

void PoolDespawnDelay::Despawn(int spawn) {
  if (spawn != spawns) return;
  // Runs while the copy is still out. If a handler releases it to its pool, the call below finds
  // it claimed and does nothing.
  despawnCallback(Object());
  PoolController::ReleaseAuto(Object());
}

}  // namespace M8
