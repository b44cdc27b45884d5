#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

class RoutineScheduler;

/// A set of objects loaded together. The world holds the active scene and the kept scene, whose objects survive loads.
class Scene {
 public:
  explicit Scene(std::string name) : name(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// "LoadingScene" for the scene at "__Scenes/LoadingScene".
  const std::string& Name() const { return name; }
  const std::vector<GameObject*>& Roots() const { return roots; }

 private:
  friend class GameObject;
  friend class World;

  std::string name;
  std::vector<GameObject*> roots;
};

/// How a scene is built: creates its objects. Called with the scene already active.
using SceneBuilder = std::function<void(Scene&)>;

/// A scene that is being loaded in the background.
class SceneLoading {
 public:
  /// 0 to 1; 1 once the new scene is in place.
  float Progress() const { return progress; }
  bool IsDone() const { return done; }

 private:
  friend class World;
  std::string path;
  float progress = 0;
  bool done = false;
};

/// The engine's runtime: the objects of every scene and the frame that runs them. Main thread only.
///
/// A frame runs, in order: every pending `Start`, until none is left; the input systems; the main-thread queue and
/// service replies; `Update`; timed calls and due routines, then the animation systems (tweens, clips, bodies);
/// `LateUpdate`; the layout systems; `OnGUI`; the draw systems; end-of-frame waits, first in first out; destruction;
/// and a pending scene swap. So a replaced object's `OnDestroy` comes before its successor's `Start`, and the old
/// scene's objects are all destroyed before the new scene's first `Awake`.
class World {
 public:
  /// Where other parts of the engine hook into every frame.
  enum class Phase { Input, Dispatch, Animate, Layout, Draw };

  static World& Get();

  /// Runs one frame, measuring its time on the clock.
  void Frame();
  /// Every frame's systems of a phase, in the order added. They run for the rest of the process.
  void AddSystem(Phase phase, std::function<void()> system);

  /// Goes to the background: components hear of it and no frames should run until `Resume`.
  void Pause();
  /// Comes back; the first frame back does not carry the time away.
  void Resume();
  bool IsPaused() const { return paused; }
  void SetFocus(bool focused);
  /// What the host calls while paused: service replies still arrive, then `OnIdle` is raised.
  void Idle();
  /// Raised at every `Idle`, for what must go on while no frames run.
  Event<> OnIdle;
  /// Tells every component, raises `OnQuit`, then drains the main-thread queue. Call once.
  void Quit();
  /// Raised at quit once every component has heard of it, before the last replies are drained: services finish
  /// their work here.
  Event<> OnQuit;
  bool IsQuitting() const { return quitting; }

  /// Names a scene's path, such as "__Scenes/LoadingScene", and how to build it.
  void RegisterScene(std::string path, SceneBuilder builder);
  bool HasScene(std::string_view path) const;
  /// Replaces every scene object that is not kept with the new scene, at the end of this frame.
  void LoadScene(std::string_view path);
  /// The same, with its progress to show: a scene is built by code, so nothing keeps it from its place at the end of
  /// this frame, and a frame spent waiting would only hold the player back.
  std::shared_ptr<const SceneLoading> LoadSceneAsync(std::string_view path);
  Scene& ActiveScene() { return *active; }
  Scene& KeptScene() { return kept; }

  /// Holds back `Awake` and `OnEnable` of new components until the outermost scope ends, so that a template's whole
  /// tree is built and wired first.
  class BuildScope {
   public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };

  /// Calls `callback` after `seconds` of scaled (or real) time, unless its owner is gone by then.
  void After(double seconds, Callback<> callback, bool realTime = false);

  RoutineScheduler& Routines() { return *routines; }

  /// Objects in hierarchy order, the kept scene last; all of them or only the active ones.
  void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = false);
  /// Every component of type `T` in hierarchy order.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false);
  template <class T>
  T* FindFirst(bool includeInactive = false) {
    auto all = FindAll<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  /// Frames run so far.
  long FrameCount() const { return frameCount; }
  /// How many components have a frame hook in each list; for tests and the bench.
  size_t UpdateListSize() const;

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject&);
  friend void Destroy(Component&);
  friend void DestroyImmediate(GameObject&);
  friend void DestroyImmediate(Component&);

  enum List { UpdateList, LateUpdateList, GuiList, ListCount };

  World();
  ~World();

  GameObject& CreateObject(std::string name, GameObject* parent);
  void Adopt(std::unique_ptr<Component>& component, GameObject& object);
  void Awaken(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void AddToLists(Component& component);
  void RemoveFromLists(Component& component);
  void RunStarts();
  void RunList(List list);
  void RunTimedCalls();
  void DestroyDoomed();
  void MarkDoomed(GameObject& object);
  void Doom(GameObject& object);
  void Doom(Component& component);
  void Retire(GameObject& object);
  void DestroySubtree(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Free(GameObject& object);
  void SwapScene();
  void Broadcast(const std::function<void(Component&)>& hook, std::string_view step);
  void RunSystems(Phase phase);

  struct TimedCall {
    double due;
    bool realTime;
    Callback<> callback;
    uint64_t sequence;
  };
  uint64_t timedSequence = 0;

  const SceneBuilder* FindScene(std::string_view path) const;
  void Unused(Component& component, uint8_t hook);

  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<std::unique_ptr<Component>> graveyard;
  std::vector<std::unique_ptr<GameObject>> objectGraveyard;
  std::vector<Component*> lists[ListCount];
  bool listHasHoles[ListCount] = {};
  std::vector<Ref<Component>> pendingStarts;
  std::vector<Ref<Component>> pendingAwakes;
  int buildDepth = 0;
  std::vector<Ref<GameObject>> doomedObjects;
  std::vector<Ref<Component>> doomedComponents;
  std::vector<TimedCall> timedCalls;
  std::vector<std::function<void()>> systems[5];
  std::unique_ptr<RoutineScheduler> routines;

  std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders;
  std::unique_ptr<Scene> active;
  Scene kept{"Kept"};
  std::shared_ptr<SceneLoading> loading;
  std::string pendingScene;

  long frameCount = 0;
  bool paused = false;
  bool quitting = false;
};

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) {
  std::vector<T*> found;
  ForEachObject(
      [&](GameObject& object) {
        for (const auto& component : object.Components()) {
          if (auto* match = ComponentCast<T>(component.get()); match && !object.IsDoomed()) found.push_back(match);
        }
      },
      includeInactive);
  return found;
}
