#include "game/SceneController.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "events/teams/TeamManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/StartupScreen.h"
#include "mining/MainSceneObjects.h"
#include "online/account/PFAuthController.h"
#include "platform/QuorvelCoreData.h"
#include "platform/RUVDataSO.h"
#include "presentation/helpers/GameHelpers.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

/// In canvas units; the canvas is 540 wide in portrait.
constexpr float LOADING_BAR_WIDTH = 420;
constexpr float LOADING_BLOCK_HEIGHT = 140;
constexpr float LOADING_BLOCK_ICON = 64;
/// Above every other canvas.
constexpr int RELOAD_OVERLAY_ORDER = 32767;
// Over every canvas of the main scene, under the reload overlay.
constexpr int LOADING_COVER_ORDER = RELOAD_OVERLAY_ORDER - 1;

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

/// The loading screen: the game's name over the progress bar, the player id and the version at the foot, and the
/// cloud icon in the top corner. Its parts are handed to the controller before it awakes.
void BuildLoadingScreen(SceneController& controller) {
  GameObject& canvas = kit::MakeCanvas("LoadingScreen");
  controller.loadingCanvas = canvas;
  GameObject& backdrop = kit::MakePart(canvas, "Backdrop");
  RectOf(backdrop).Fill();
  backdrop.AddComponent<Image>().SetColor(Theme::Of(Tone::Panel));
  // The name and the bar keep one width in the middle, however wide the screen.
  GameObject& middle = kit::MakePart(canvas, "Middle");
  RectOf(middle).Place(Vec2(0.5f), Vec2(LOADING_BAR_WIDTH, LOADING_BLOCK_HEIGHT));
  auto column = kit::Column(middle);
  // A few of the blocks the player is about to dig, so that the wait already looks like the game.
  GameObject& blocksPart = kit::MakePart(canvas, "Blocks");
  RectOf(blocksPart)
      .Place(Vec2(0.5f), Vec2(LOADING_BAR_WIDTH, LOADING_BLOCK_ICON),
             Vec2(0, LOADING_BLOCK_HEIGHT / 2 + LOADING_BLOCK_ICON));
  auto blocks = kit::Row(blocksPart);
  blocks.Space();
  for (const char* block : {"blocks/dirt", "blocks/stone", "blocks/iron", "blocks/gold", "blocks/diamond"}) {
    blocks.Picture(block, LOADING_BLOCK_ICON);
  }
  blocks.Space();
  GameObject& corner = kit::MakePart(canvas, "CloudIcon");
  RectOf(corner).Place(Vec2(1, 1), Vec2(Theme::IconSize * 0.75f), Vec2(-Theme::Margin - 24, -Theme::Margin - 24));
  controller.cloudIcon = kit::MakePicture(corner, "ui/cloud");
  controller.cloudIconCG = corner.AddComponent<CanvasGroup>();
  column.Title("LOADING/Title");
  column.Caption("LOADING/Digging");
  kit::Bar& bar = column.Bar(Tone::Picks);
  controller.ProgressBarContent = bar;
  GameObject& footPart = kit::MakePart(canvas, "Foot");
  RectOf(footPart).SetAnchors(Vec2(0, 0), Vec2(1, 0));
  RectOf(footPart).SetPivot(Vec2(0.5f, 0));
  RectOf(footPart).SetSizeDelta(Vec2(-2 * Theme::Margin, Theme::ButtonHeight));
  RectOf(footPart).SetAnchoredPosition(Vec2(0, Theme::Margin));
  auto foot = kit::Row(footPart);
  controller.playerIdText = foot.Caption(kit::Literal(""), Tone::Muted);
  foot.Space();
  // The version over the build's number, flush with the corner, as such a block reads.
  Label& version = foot.Caption(kit::Literal(""), Tone::Muted);
  TextStyle flush = version.Style();
  flush.align = TextAlign::Right;
  version.SetStyle(flush);
  controller.appVersionText = version;
}

void BuildLoadingScene(Scene&) {
  GameObject& root = GameObject::Create("SceneController");
  {
    const World::BuildScope scope;
    BuildLoadingScreen(root.AddComponent<SceneController>());
  }
  GameObject::Create("StartupScreen").AddComponent<StartupScreen>();
}

void BuildMainScene(Scene&) {
  MainSceneObjects::Build();
  GameObject::Create("TeamManager").AddComponent<TeamManager>();
}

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
  cloudIconLive = cloudIcon;
  cloudIconCGLive = cloudIconCG;
  ApplyCloudIcon();
  if (Instance && Instance.Get() != this) {
    // The surviving controller shows the version and the id on this newer loading screen.
    Instance->AdoptLoadingScreen(*this);
    Destroy(Object());
    return;
  }
  Instance = *this;
  Object().KeepAcrossScenes();
  PFAuthController::OnLoginEvent -= {this, &SceneController::UpdatePlayerId};
  PFAuthController::OnLoginEvent += {this, &SceneController::UpdatePlayerId};
}

void SceneController::Start() { ShowVersionAndId(); }

void SceneController::OnDestroy() { PFAuthController::OnLoginEvent -= {this, &SceneController::UpdatePlayerId}; }

void SceneController::AdoptLoadingScreen(const SceneController& newer) {
  ProgressBarContent = newer.ProgressBarContent;
  playerIdText = newer.playerIdText;
  appVersionText = newer.appVersionText;
  cloudIcon = newer.cloudIcon;
  cloudIconCG = newer.cloudIconCG;
  loadingCanvas = newer.loadingCanvas;
  ShowVersionAndId();
}

void SceneController::ShowVersionAndId() {
  if (appVersionText) {
    appVersionText->SetText("V" + QuorvelCoreData::Get().AppVersion + "\n" + RUVDataSO::BuildNumberOrPlatform());
  }
  UpdatePlayerId();
}

void SceneController::UpdatePlayerId() {
  if (playerIdText && !GameData::playfabID.empty()) playerIdText->SetText("ID: " + GameData::playfabID);
}

void SceneController::ShowCloudSyncing() { SetCloudIcon(CLOUD_SYNCING_ALPHA, cloudSaveAdopted); }

void SceneController::ShowCloudSynced() { SetCloudIcon(1, cloudSaveAdopted); }

void SceneController::ShowCloudAdopted() { SetCloudIcon(cloudIconAlpha, true); }

void SceneController::SetCloudIcon(float alpha, bool adopted) {
  cloudIconAlpha = alpha;
  cloudSaveAdopted = adopted;
  ApplyCloudIcon();
}

void SceneController::ApplyCloudIcon() {
  if (cloudIconCGLive) cloudIconCGLive->SetAlpha(cloudIconAlpha);
  if (cloudIconLive) cloudIconLive->SetColor(cloudSaveAdopted ? Color(0, 1, 0, 1) : Color(1, 1, 1, 1));
}

void SceneController::LoadScene(const std::string& sceneName) {
  if (sceneName.empty() || !CurrentSceneLoading.empty() || sceneName == CurrentSceneActive || IsMainScene()) return;
  GameLogic::IsLoadingScene = true;
  CurrentSceneLoading = CurrentSceneActive = sceneName;
  if (sceneName == DefaultMainSceneName && loadingCanvas) {
    loadingCanvas->KeepAcrossScenes();
    if (auto* canvas = loadingCanvas->GetComponent<Canvas>()) canvas->SetSortingOrder(LOADING_COVER_ORDER);
  }
  StartRoutine(WatchLoad(sceneName, World::Get().LoadSceneAsync(ScenePrefixPath + sceneName)));
}

Routine SceneController::WatchLoad(std::string sceneName, std::shared_ptr<const SceneLoading> loading) {
  while (!loading->IsDone()) {
    if (ProgressBarContent) ProgressBarContent->SetValue(loading->Progress());
    co_await Wait::NextFrame();
  }
  if (sceneName == DefaultMainSceneName) StartRoutine(RevealMainScene());
  onSceneLoadComplete(sceneName);
  GameLogic::IsLoadingScene = false;
}

Routine SceneController::RevealMainScene() {
  // The controllers that the main scene's start made get their own start at the beginning of the next frame; only
  // that frame's layout shows every part where it belongs.
  co_await Wait::NextFrame();
  // This frame is the first to show the main view rather than the loading cover.
  Application::LogOnceShown("main view shown");
  if (!loadingCanvas) co_return;
  loadingCanvas->SetActive(false);
  Destroy(*loadingCanvas);
}

void SceneController::onSceneLoadComplete(const std::string& sceneLoaded) {
  CurrentSceneLoading.clear();
  OnSceneStart(sceneLoaded);
  if (sceneLoaded == DefaultMainSceneName) {
    OnMainSceneStart();
    Log::Info("main view ready");
  }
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
  // One black cover for the whole reload: it outlives the scene it was made in, and a second one would go at once.
  auto& single = overlay.AddComponent<SingletonGameobjectHelper>();
  single.id = "ReloadOverlay";
  single.Claim();
  overlay.AddComponent<Canvas>().SetSortingOrder(RELOAD_OVERLAY_ORDER);
  GameObject& cover = GameObject::Create("Cover", &overlay);
  RectOf(cover).Fill();
  cover.AddComponent<Image>().SetColor(Color(0, 0, 0, 1));
  reloadOverlay = overlay;
}

Routine SceneController::RemoveOverlay() {
  co_await Wait::NextFrame();
  // The swap happens at the end of the frame of the reload, so the loading scene is in place by now.
  co_await Wait::NextFrame();
  if (CurrentSceneLoading.empty()) GameLogic::IsLoadingScene = false;
  if (reloadOverlay) Destroy(*reloadOverlay);
}
