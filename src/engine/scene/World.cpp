/*
 * Keeps the engine's objects and drives them through a fixed sequence of steps once per frame. New
 * components are awoken and enabled as they are adopted, queued for Start, and then put in
 * per-hook lists that the frame walks. Destroying normally only marks and queues; the real
 * teardown waits until the frame's hooks and systems have run, just before a requested scene is
 * swapped in. Game code may run in the middle of nearly every step, so queues are swapped out
 * before they are walked, list entries become holes instead of being erased, and dead objects rest
 * in graveyards. Only the main-thread queue is locked; everything else belongs to one thread.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"

namespace {

// Written by World::Frame and read through the Time functions, so scaled time stands still within
// a frame.
struct FrameTime {
  double delta = 0;
  double unscaledDelta = 0;
  double now = 0;
  double scale = 1;
  // Negative until the first frame, which then covers zero seconds instead of everything since the
  // clock began.
  double lastFrameReal = -1;
} frameTime;

/// The hooks that each class of component leaves out, learnt as the base hooks are called. Asked for every component
/// made, so a screen's build asks it hundreds of times: found by the type's address, and by its name only the first
/// time an address is seen (one class may have more than one address across libraries).
uint8_t& UnusedHooksOf(const std::type_info& type) {
  // A std::map never moves its values, so the pointers kept in the second table and in each
  // component stay good as more classes are added.
  static std::map<std::type_index, uint8_t> unused;
  static std::unordered_map<const std::type_info*, uint8_t*> byAddress;
  auto [found, added] = byAddress.try_emplace(&type, nullptr);
  if (added) found->second = &unused[type];
  return *found->second;
}

// Actions in the order they were posted; the mutex guards the vector, not the running of the
// actions.
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
};

Queue& TheQueue() {
  static auto& queue = *new Queue;  // Never freed: workers may post while the process ends.
  return queue;
}

// A path without a slash is taken whole as the name.
std::string SceneName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Time

double Time::DeltaTime() { return frameTime.delta; }
double Time::UnscaledDeltaTime() { return frameTime.unscaledDelta; }
double Time::Now() { return frameTime.now; }
// Reads the clock at each call, so unlike Now it moves on within a frame.
double Time::RealTime() { return Clock::RealTime(); }
double Time::TimeScale() { return frameTime.scale; }
// A negative scale becomes 0, so scaled time never runs backwards. A change made during a frame
// first shows in the next frame's delta, because Frame has already worked out this one's.
void Time::SetTimeScale(double scale) { frameTime.scale = std::max(0.0, scale); }
long Time::FrameCount() { return World::Get().FrameCount(); }

// The main-thread queue

void MainThread::Post(std::function<void()> action) {
  Queue& queue = TheQueue();
  const std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(action));
}

void MainThread::Drain() {
  // The actions are taken out under the lock and run after it is released. An action may therefore
  // post another without a deadlock, and that one waits for the next drain.
  std::vector<std::function<void()>> actions;
  {
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.mutex);
    actions.swap(queue.actions);
  }
  for (auto& action : actions) Guarded(typeid(MainThread::Post), "main-thread action", action);
}

size_t MainThread::Pending() {
  Queue& queue = TheQueue();
  const std::lock_guard lock(queue.mutex);
  return queue.actions.size();
}

// Building

World::BuildScope::BuildScope() { ++World::Get().buildDepth; }

// An inner scope only lowers the depth; the outermost one wakes what was gathered. The depth is
// already 0 while the loop runs, so a component that an Awake adds outside any new scope wakes at
// once.
World::BuildScope::~BuildScope() {
  World& world = World::Get();
  if (--world.buildDepth > 0) return;
  // Awaking may build further templates, whose components join the end of the list.
  for (size_t index = 0; index < world.pendingAwakes.size(); ++index) {
    Component* component = world.pendingAwakes[index].Get();
    // If an Awake opens and closes a scope of its own, that scope walks this same list from the
    // start and clears it, and the outer loop then ends. The awoken flag keeps components from
    // waking twice. Components of inactive objects are passed over here.
    if (!component || component->doomed || component->awoken || !component->object->ActiveInHierarchy()) continue;
    world.Awaken(*component);
    world.Enable(*component);
  }
  world.pendingAwakes.clear();
}

// The world

World& World::Get() {
  static auto& world = *new World;  // Never freed: objects may outlive every other static.
  return world;
}

// Starts with a nameless active scene, so objects can be created before any scene is loaded.
World::World() : routines(std::make_unique<RoutineScheduler>()), active(std::make_unique<Scene>("")) {
  for (auto& list : lists) list.reserve(1024);
}

World::~World() = default;

// A child joins its parent's scene, whichever is active; only an object without a parent goes to
// the roots of the active scene.
GameObject& World::CreateObject(std::string name, GameObject* parent) {
  Scene& scene = parent ? parent->GetScene() : *active;
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject& object = *owned;
  // Each object knows its own place in the list, which lets Free take it out without a search.
  object.index = objects.size();
  objects.push_back(std::move(owned));
  // A new child is a new shape to whatever lays out its parent's children, even before it has any component.
  GameObject::ShapeChanged();
  if (parent) {
    object.parent = parent;
    parent->children.push_back(&object);
    object.activeInHierarchy = parent->activeInHierarchy;
  } else {
    scene.roots.push_back(&object);
  }
  return object;
}

// Takes over the component. The reference stays good after the move, because only the owning
// pointer changes hands.
void World::Adopt(std::unique_ptr<Component>& owned, GameObject& object) {
  Component& component = *owned;
  component.object = &object;
  component.unusedHooks = &UnusedHooksOf(typeid(component));
  object.components.push_back(std::move(owned));
  GameObject::ShapeChanged();
  // Inside a build scope the component is queued even if its object is inactive now; activity is
  // judged when the scope ends.
  if (buildDepth > 0) {
    pendingAwakes.emplace_back(component);
  } else if (object.activeInHierarchy) {
    Awaken(component);
    Enable(component);
  }
}

void World::Awaken(Component& component) {
  // Set before the hook runs, so a build scope that closes inside Awake does not wake this
  // component again.
  component.awoken = true;
  Guarded(typeid(component), "Awake", [&] { component.Awake(); });
}

// Does nothing unless the component is enabled, not doomed, on an active object and not already
// live, so callers need not check first.
void World::Enable(Component& component) {
  if (component.live || !component.enabled || component.doomed || !component.object->activeInHierarchy) return;
  component.live = true;
  Guarded(typeid(component), "OnEnable", [&] { component.OnEnable(); });
  // OnEnable may have disabled the component again; it must then join neither the lists nor the
  // queue.
  if (!component.live) return;
  // The first time it waits for Start; later it returns straight to the lists. Going off and on
  // again before Start queues it twice, and RunStarts skips the second entry by its started flag.
  if (component.started) {
    AddToLists(component);
  } else {
    pendingStarts.emplace_back(component);
  }
}

void World::Disable(Component& component) {
  if (!component.live) return;
  // Cleared before OnDisable runs, so a nested call returns at once and the hook is heard once for
  // each time the component went live.
  component.live = false;
  RemoveFromLists(component);
  Guarded(typeid(component), "OnDisable", [&] { component.OnDisable(); });
}

void World::AddToLists(Component& component) {
  for (int list = 0; list < ListCount; ++list) {
    // Each list has one bit: 1 for Update, 2 for LateUpdate, 4 for OnGUI. With unused hooks of 5 a
    // component joins only the LateUpdate list. A slot of 0 or more means it is already listed, so
    // adding twice is harmless.
    if (*component.unusedHooks & (1 << list) || component.listSlots[list] >= 0) continue;
    component.listSlots[list] = static_cast<int32_t>(lists[list].size());
    lists[list].push_back(&component);
  }
}

void World::RemoveFromLists(Component& component) {
  for (int list = 0; list < ListCount; ++list) {
    if (int32_t& slot = component.listSlots[list]; slot >= 0) {
      // Leaves a hole because RunList may be walking this list; erasing would shift later entries
      // and make their stored slots wrong.
      lists[list][slot] = nullptr;
      listHasHoles[list] = true;
      slot = -1;
    }
  }
}

// The bits are shared by the whole class, so components listed later skip these hooks from the
// start. This one leaves its lists now; others already listed stay until they are reported
// themselves.
void World::Unused(Component& component, uint8_t hook) {
  *component.unusedHooks |= hook;
  for (int list = 0; list < ListCount; ++list) {
    if (hook & (1 << list) && component.listSlots[list] >= 0) {
      lists[list][component.listSlots[list]] = nullptr;
      listHasHoles[list] = true;
      component.listSlots[list] = -1;
    }
  }
}

size_t World::UpdateListSize() const { return lists[UpdateList].size(); }

void World::RunStarts() {
  // Goes round until the queue is empty, so components that a Start creates or enables get their
  // own Start before this frame's Update.
  while (!pendingStarts.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts);
    for (const Ref<Component>& ref : batch) {
      Component* component = ref.Get();
      // One that was disabled meanwhile is dropped without being marked started, so enabling it
      // again queues it anew.
      if (!component || component->doomed || !component->live || component->started) continue;
      component->started = true;
      Guarded(typeid(*component), "Start", [&] { component->Start(); });
      // Start itself may have disabled or doomed the component.
      if (component->live && !component->doomed) AddToLists(*component);
    }
  }
}

void World::RunList(List list) {
  static constexpr const char* steps[ListCount] = {"Update", "LateUpdate", "OnGUI"};
  auto& entries = lists[list];
  // Entries added while walking are walked too; removed ones become holes.
  for (size_t index = 0; index < entries.size(); ++index) {
    Component* component = entries[index];
    if (!component || component->doomed) continue;
    // Caught for each component, so one that throws loses only its own step and the rest of the
    // list still runs.
    try {
      switch (list) {
        case UpdateList:
          component->Update();
          break;
        case LateUpdateList:
          component->LateUpdate();
          break;
        default:
          component->OnGUI();
          break;
      }
    } catch (...) {
      Log::CurrentException(typeid(*component), steps[list]);
    }
  }
  if (!listHasHoles[list]) return;
  listHasHoles[list] = false;
  // Closes the holes once the walk is over, keeping the order. From A, hole, C, the entry C moves
  // from slot 2 to 1, and its stored slot must follow or a later removal would clear another
  // component's entry.
  size_t kept = 0;
  for (Component* component : entries) {
    if (!component) continue;
    component->listSlots[list] = static_cast<int32_t>(kept);
    entries[kept++] = component;
  }
  entries.resize(kept);
}

void World::AddSystem(Phase phase, std::function<void()> system) {
  systems[static_cast<int>(phase)].push_back(std::move(system));
}

void World::RunSystems(Phase phase) {
  for (const auto& system : systems[static_cast<int>(phase)]) Guarded(typeid(World), "frame system", system);
}

void World::After(double seconds, Callback<> callback, bool realTime) {
  // The due time is absolute on the chosen clock: 2.5 seconds asked for at 10 falls due at 12.5.
  // For scaled calls, a time scale of 0 holds them back.
  timedCalls.push_back(
      {(realTime ? Time::RealTime() : Time::Now()) + seconds, realTime, std::move(callback), ++timedSequence});
}

void World::RunTimedCalls() {
  if (timedCalls.empty()) return;
  const double now = Time::Now(), realNow = Time::RealTime();
  // Due calls leave the waiting list before any of them runs, so a callback may call After freely;
  // what it adds waits for a later frame, even with zero seconds.
  std::vector<TimedCall> due;
  std::erase_if(timedCalls, [&](TimedCall& call) {
    if (call.due > (call.realTime ? realNow : now)) return false;
    due.push_back(std::move(call));
    return true;
  });
  // Earliest first; calls due at the same moment keep the order in which they were made.
  std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (const TimedCall& call : due) Guarded(call.callback.OwnerType(), "timed call", call.callback);
}

void World::Frame() {
  const double real = Clock::RealTime();
  // With the last frame at 10.00 and this one at 10.02, the real delta is 0.02; at a scale of 0.5
  // the scaled delta is 0.01. A clock that stepped back counts as 0.
  frameTime.unscaledDelta = frameTime.lastFrameReal < 0 ? 0 : std::max(0.0, real - frameTime.lastFrameReal);
  frameTime.lastFrameReal = real;
  frameTime.delta = frameTime.unscaledDelta * frameTime.scale;
  frameTime.now += frameTime.delta;
  ++frameCount;

  // Runs before the Update walk; a component first enabled later in the frame gets its Start in
  // the next one.
  RunStarts();
  RunSystems(Phase::Input);
  MainThread::Drain();
  RunSystems(Phase::Dispatch);
  RunList(UpdateList);
  RunTimedCalls();
  routines->RunDue(Time::Now(), Time::RealTime());
  RunSystems(Phase::Animate);
  RunList(LateUpdateList);
  RunSystems(Phase::Layout);
  RunList(GuiList);
  RunSystems(Phase::Draw);
  routines->RunEndOfFrame();
  DestroyDoomed();
  SwapScene();
}

// Pause, focus and quit

void World::Broadcast(const std::function<void(Component&)>& hook, std::string_view step) {
  // The awake components of the active objects, in the order a walk of the tree meets them, gathered before any hook
  // runs. Walked by hand, with room for as many as last time: a game back from the background asks each of its
  // thousands of components once, in the frame that greets the player.
  static size_t lastCount = 0;
  // Held by reference objects, not plain pointers, since one hook may destroy components whose
  // turn is still to come.
  std::vector<Ref<Component>> all;
  all.reserve(lastCount);
  std::vector<GameObject*> pending;
  // The pending objects form a stack, so what is pushed last is visited first: the active scene
  // comes before the kept one, and pushing roots and children in reverse visits them in their
  // natural order.
  for (Scene* scene : {&kept, active.get()}) {
    for (auto root = scene->roots.rbegin(); root != scene->roots.rend(); ++root) pending.push_back(*root);
  }
  while (!pending.empty()) {
    GameObject& object = *pending.back();
    pending.pop_back();
    // The children are not pushed either, so a doomed or inactive object hides everything below
    // it.
    if (object.IsDoomed() || !object.ActiveInHierarchy()) continue;
    for (const auto& component : object.components) {
      if (component->awoken && !component->doomed) all.emplace_back(component.get());
    }
    const std::vector<GameObject*>& children = object.Children();
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  lastCount = all.size();
  for (const Ref<Component>& ref : all) {
    if (Component* component = ref.Get()) Guarded(typeid(*component), step, [&] { hook(*component); });
  }
}

void World::Pause() {
  if (paused) return;
  paused = true;
  Broadcast([](Component& component) { component.OnApplicationPause(true); }, "OnApplicationPause");
}

void World::Resume() {
  if (!paused) return;
  paused = false;
  // The first frame back covers no more than the time since now.
  frameTime.lastFrameReal = Clock::RealTime();
  Broadcast([](Component& component) { component.OnApplicationPause(false); }, "OnApplicationPause");
}

void World::SetFocus(bool focused) {
  Broadcast([focused](Component& component) { component.OnApplicationFocus(focused); }, "OnApplicationFocus");
}

void World::Idle() {
  MainThread::Drain();
  OnIdle();
}

void World::Quit() {
  if (quitting) return;
  quitting = true;
  Broadcast([](Component& component) { component.OnApplicationQuit(); }, "OnApplicationQuit");
  OnQuit();
  MainThread::Drain();
}

// Finding

namespace {

/// The object and those below it, in hierarchy order. The visits only look, so the lists are walked as they stand.
void Walk(GameObject& object, const std::function<void(GameObject&)>& visit, bool includeInactive) {
  if (object.IsDoomed() || (!includeInactive && !object.ActiveInHierarchy())) return;
  visit(object);
  for (GameObject* child : object.Children()) Walk(*child, visit, includeInactive);
}

}  // namespace

void World::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
  for (Scene* scene : {active.get(), &kept}) {
    for (GameObject* root : scene->roots) Walk(*root, visit, includeInactive);
  }
}

// Destruction

void Destroy(GameObject& object) { World::Get().Doom(object); }

void Destroy(Component& component) { World::Get().Doom(component); }

// The whole subtree is marked at once, so walks pass over it from now on, but only its top is
// queued: DestroyDoomed takes the descendants with it.
void World::Doom(GameObject& object) {
  if (object.doomed) return;
  MarkDoomed(object);
  doomedObjects.emplace_back(object);
}

void World::Doom(Component& component) {
  if (component.doomed) return;
  component.doomed = true;
  GameObject::ShapeChanged();
  doomedComponents.emplace_back(component);
}

void DestroyImmediate(GameObject& object) {
  // Tests the lifetime, not the doomed flag, so an object that Destroy has already queued can
  // still be destroyed at once.
  if (!object.GetLifetime().IsLive()) return;
  World& world = World::Get();
  world.MarkDoomed(object);
  world.DestroySubtree(object);
  world.Free(object);
}

void DestroyImmediate(Component& component) {
  if (!component.GetLifetime().IsLive()) return;
  World::Get().DestroyComponentNow(component);
}

void World::MarkDoomed(GameObject& object) {
  GameObject::ShapeChanged();
  object.doomed = true;
  for (const auto& component : object.components) component->doomed = true;
  for (GameObject* child : object.children) MarkDoomed(*child);
}

void World::DestroySubtree(GameObject& object) {
  // First every component stops, then every one hears that it is destroyed; they still count as live meanwhile.
  const std::function<void(GameObject&)> disable = [&](GameObject& at) {
    for (const auto& component : at.components) {
      Disable(*component);
      routines->StopAll(*component);
    }
    for (GameObject* child : at.children) disable(*child);
  };
  const std::function<void(GameObject&)> destroy = [&](GameObject& at) {
    // Walked by index because an OnDestroy may add a component to this object and move the vector.
    for (size_t index = 0; index < at.components.size(); ++index) {
      Component& component = *at.components[index];
      // A component that never awoke is not told of its end.
      if (component.awoken) Guarded(typeid(component), "OnDestroy", [&] { component.OnDestroy(); });
    }
    // A copy, since the hooks below may change the real list of children.
    const std::vector<GameObject*> children = at.children;
    for (GameObject* child : children) destroy(*child);
  };
  disable(object);
  destroy(object);
}

void World::Retire(GameObject& object) {
  for (const auto& component : object.components) component->Retire();
  for (GameObject* child : object.children) Retire(*child);
  object.Retire();
}

void World::Free(GameObject& object) {
  GameObject::ShapeChanged();
  Retire(object);
  if (object.parent) {
    std::erase(object.parent->children, &object);
    object.parent = nullptr;
    object.transform.Moved();
  } else {
    std::erase(object.scene->roots, &object);
  }
  // The object and its descendants move to the graveyard, which is emptied at the end of the frame.
  const std::function<void(GameObject&)> bury = [&](GameObject& at) {
    for (GameObject* child : at.children) bury(*child);
    // The last object fills the gap, so removal takes constant time. Taking index 1 out of five
    // moves the object at 4 to 1, and its stored index must change with it. When the object is
    // itself the last, there is nothing to move.
    const size_t index = at.index;
    objectGraveyard.push_back(std::move(objects[index]));
    if (index + 1 < objects.size()) {
      objects[index] = std::move(objects.back());
      objects[index]->index = index;
    }
    objects.pop_back();
  };
  bury(object);
}

// Also runs for components that were never queued, so it sets the doomed flag itself.
void World::DestroyComponentNow(Component& component) {
  component.doomed = true;
  GameObject::ShapeChanged();
  Disable(component);
  routines->StopAll(component);
  if (component.awoken) Guarded(typeid(component), "OnDestroy", [&] { component.OnDestroy(); });
  component.Retire();
  auto& owned = component.object->components;
  const auto at = std::find_if(owned.begin(), owned.end(), [&](const auto& held) { return held.get() == &component; });
  if (at == owned.end()) return;
  // Kept in memory until the graveyard is cleared, as the component may be destroyed from within
  // one of its own methods.
  graveyard.push_back(std::move(*at));
  owned.erase(at);
}

void World::DestroyDoomed() {
  // Hooks run here may doom more, so it repeats until both queues are empty; the graveyards are
  // cleared only after that.
  while (!doomedComponents.empty() || !doomedObjects.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(doomedComponents);
    for (const Ref<Component>& ref : components) {
      if (Component* component = ref.Get()) DestroyComponentNow(*component);
    }
    std::vector<Ref<GameObject>> doomed;
    doomed.swap(doomedObjects);
    for (const Ref<GameObject>& ref : doomed) {
      if (GameObject* object = ref.Get()) {
        DestroySubtree(*object);
        Free(*object);
      }
    }
  }
  graveyard.clear();
  objectGraveyard.clear();
}

// Scenes

void World::RegisterScene(std::string path, SceneBuilder builder) {
  sceneBuilders.emplace_back(std::move(path), std::move(builder));
}

const SceneBuilder* World::FindScene(std::string_view path) const {
  // The first match wins, so registering a path a second time does not replace its builder.
  for (const auto& [known, builder] : sceneBuilders) {
    if (known == path) return &builder;
  }
  return nullptr;
}

bool World::HasScene(std::string_view path) const { return FindScene(path) != nullptr; }

// Only notes the request; SwapScene carries it out at the end of the frame. A later request of
// either kind replaces an earlier one, while an unknown path leaves it as it was.
void World::LoadScene(std::string_view path) {
  if (!HasScene(path)) {
    Log::Error("there is no scene \"{}\"", path);
    return;
  }
  pendingScene = path;
  loading.reset();
}

std::shared_ptr<const SceneLoading> World::LoadSceneAsync(std::string_view path) {
  if (!HasScene(path)) {
    Log::Error("there is no scene \"{}\"", path);
    return nullptr;
  }
  // Shared with the caller, who sees progress and completion through the same object that
  // SwapScene updates.
  loading = std::make_shared<SceneLoading>();
  loading->path = path;
  pendingScene.clear();
  return loading;
}

void World::SwapScene() {
  std::string path;
  std::shared_ptr<SceneLoading> finishing;
  if (!pendingScene.empty()) {
    // The request is cleared before any game code runs, so a load asked for by an OnDestroy or by
    // the new scene is kept for the next swap.
    path = std::exchange(pendingScene, {});
  } else if (loading) {
    finishing = std::exchange(loading, nullptr);
    path = finishing->path;
  } else {
    return;
  }

  // An `OnDestroy` may create objects in the scene that is going; they go with it.
  while (!active->roots.empty()) {
    const std::vector<GameObject*> roots = active->roots;
    for (GameObject* root : roots) Destroy(*root);
    // Destroys at once instead of next frame, so the loop can see which roots the hooks have
    // added.
    DestroyDoomed();
  }

  active = std::make_unique<Scene>(SceneName(path));
  // Marked done before building, so an Awake in the new scene already finds the load finished.
  if (finishing) {
    finishing->progress = 1;
    finishing->done = true;
  }
  // A copy, because the builder may register scenes and so move the vector that FindScene points
  // into.
  const SceneBuilder builder = *FindScene(path);
  // Ends after the builder returns, so the new components awake only when the whole scene has been
  // built.
  const BuildScope scope;
  Guarded(typeid(World), "scene builder", [&] { builder(*active); });
}
