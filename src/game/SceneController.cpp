#include "game/SceneController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameLogic.h"
#include "game/StartupScreen.h"
#include "mining/MainSceneObjects.h"

namespace {

/// A handler that runs its action once, at the next main-scene start, and then unsubscribes itself.
class MainSceneAction : public Tracked {
 public:
  explicit MainSceneAction(Callback<> action) : action(std::move(action)) {}

  static void Queue(Callback<> action) {
    auto& queued = Pending().emplace_back(std::make_unique<MainSceneAction>(std::move(action)));
    SceneController::OnMainSceneStart += {*queued, &MainSceneAction::Run};
  }

 private:
  void Run() {
    SceneController::OnMainSceneStart -= {this, &MainSceneAction::Run};
    const Callback<> held = action;
    // Freeing this handler ends its lifetime, so nothing of it is touched after the erase.
    std::erase_if(Pending(), [this](const auto& entry) { return entry.get() == this; });
    held();
  }

  static std::vector<std::unique_ptr<MainSceneAction>>& Pending() {
    static std::vector<std::unique_ptr<MainSceneAction>> pending;
    return pending;
  }

  Callback<> action;
};

void BuildLoadingScene(Scene&) {
  GameObject& root = GameObject::Create("SceneController");
  root.AddComponent<SceneController>();
  GameObject::Create("StartupScreen").AddComponent<StartupScreen>();
}

void BuildMainScene(Scene&) { MainSceneObjects::Build(); }

}  // namespace

void SceneController::RegisterScenes() {
  World::Get().RegisterScene(ScenePrefixPath + DefaultLoadingSceneName, BuildLoadingScene);
  World::Get().RegisterScene(ScenePrefixPath + DefaultMainSceneName, BuildMainScene);
}

bool SceneController::IsMainScene() { return World::Get().ActiveScene().Name() == DefaultMainSceneName; }

void SceneController::RunOnMainScene(Callback<> action) {
  if (!action) return;
  if (IsMainScene()) {
    action();
  } else {
    MainSceneAction::Queue(std::move(action));
  }
}

void SceneController::Awake() {
  // TODO(ui): the cloud icon, the player id and the app version on the loading screen
  if (Instance && Instance.Get() != this) {
    Destroy(Object());
    return;
  }
  Instance = *this;
  Object().KeepAcrossScenes();
  // TODO(online): subscribe UpdatePlayerId to PFAuthController::OnLoginEvent
}

void SceneController::OnDestroy() {
  // TODO(online): unsubscribe UpdatePlayerId from PFAuthController::OnLoginEvent
}

void SceneController::LoadScene(const std::string& sceneName) {
  if (sceneName.empty() || !CurrentSceneLoading.empty() || sceneName == CurrentSceneActive || IsMainScene()) return;
  GameLogic::IsLoadingScene = true;
  CurrentSceneLoading = CurrentSceneActive = sceneName;
  StartRoutine(WatchLoad(sceneName, World::Get().LoadSceneAsync(ScenePrefixPath + sceneName)));
}

Routine SceneController::WatchLoad(std::string sceneName, std::shared_ptr<const SceneLoading> loading) {
  while (!loading->IsDone()) {
    // TODO(ui): show loading->Progress() on the loading screen's progress bar
    co_await Wait::NextFrame();
  }
  onSceneLoadComplete(sceneName);
  GameLogic::IsLoadingScene = false;
}

void SceneController::onSceneLoadComplete(const std::string& sceneLoaded) {
  CurrentSceneLoading.clear();
  OnSceneStart(sceneLoaded);
  if (sceneLoaded == DefaultMainSceneName) OnMainSceneStart();
}

void SceneController::ReloadWithLoadingScene() {
  ShowReloadOverlay();
  StartRoutine(RemoveOverlay());
  GameLogic::ResetCache();
  if (GameLogic::IsAlive()) GameLogic::Instance()->hasAppStarted = false;
  GameLogic::IsLoadingScene = true;
  CurrentSceneLoading.clear();
  CurrentSceneActive = DefaultLoadingSceneName;
  World::Get().LoadScene(ScenePrefixPath + DefaultLoadingSceneName);
}

void SceneController::ShowReloadOverlay() {
  if (reloadOverlay) return;
  GameObject& overlay = GameObject::Create("ReloadOverlay");
  overlay.KeepAcrossScenes();
  // TODO(ui): an opaque black full-screen canvas image drawn above everything (sorting order 32767)
  reloadOverlay = overlay;
}

Routine SceneController::RemoveOverlay() {
  co_await Wait::NextFrame();
  // The swap happens at the end of the frame of the reload, so the loading scene is in place by now.
  co_await Wait::NextFrame();
  if (CurrentSceneLoading.empty()) GameLogic::IsLoadingScene = false;
  if (reloadOverlay) Destroy(*reloadOverlay);
}
