#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class GameObject;
class Image;
class Label;
class SceneLoading;
namespace kit {
class Bar;
}

/// Switches between the two scenes: the loading scene, where the start-up runs, and the main scene, where the game is
/// played. It sits in the loading scene and survives scene changes; a second one, made when the loading scene opens
/// again, removes itself.
class SceneController : public Component {
 public:
  static inline const std::string DefaultLoadingSceneName = "LoadingScene";
  static inline const std::string DefaultMainSceneName = "DefaultScene";
  static inline const std::string ScenePrefixPath = "__Scenes/";

  /// The registered controller; none before the loading scene has made one.
  static inline Ref<SceneController> Instance;
  /// Raised with the scene's name when a background load completes.
  static inline Event<std::string> OnSceneStart;
  /// Raised when the main scene has finished loading.
  static inline Event<> OnMainSceneStart;
  /// The scene being loaded in the background; empty when none.
  static inline std::string CurrentSceneLoading;
  /// The scene last asked for.
  static inline std::string CurrentSceneActive;

  /// Registers both scenes with the world, each built by its own function.
  static void RegisterScenes();

  static bool IsMainScene();
  /// Runs `action` now in the main scene, or once, in the order queued, when the main scene next starts.
  static void RunOnMainScene(Callback<> action);

  /// Loads a scene in the background. Refused while a load runs, for the scene last asked for, and once the main
  /// scene is active.
  void LoadScene(const std::string& sceneName);
  void LoadMainScene() { LoadScene(DefaultMainSceneName); }

  /// The cloud icon of the loading screen: half strength while the cloud save is being reconciled, full once it is,
  /// and green when the cloud's save was taken over the device's. Its state is kept across scenes.
  static constexpr float CLOUD_SYNCING_ALPHA = 0.5f;
  static void ShowCloudSyncing();
  static void ShowCloudSynced();
  static void ShowCloudAdopted();
  static void SetCloudIcon(float alpha, bool adopted);
  static void ApplyCloudIcon();
  /// Shows the backend's player id on the loading screen.
  void UpdatePlayerId();

  // The loading screen's parts, set by the scene.
  Ref<kit::Bar> ProgressBarContent;
  Ref<Label> playerIdText;
  Ref<Label> appVersionText;
  Ref<Image> cloudIcon;
  Ref<CanvasGroup> cloudIconCG;
  /// The loading screen's canvas. It stays over the main scene until the game has started there and laid itself out
  /// once, so that no part of the main view is seen before it has taken its place.
  Ref<GameObject> loadingCanvas;
  /// A full restart of the game state through the loading scene, behind a black overlay: every controller of the
  /// main scene goes, and the start-up reads the save anew.
  void ReloadWithLoadingScene();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine WatchLoad(std::string sceneName, std::shared_ptr<const SceneLoading> loading);
  Routine RemoveOverlay();
  /// Takes the loading screen away one frame after the main scene started, whatever that start did.
  Routine RevealMainScene();
  void onSceneLoadComplete(const std::string& sceneLoaded);
  void ShowReloadOverlay();

  /// Fills the version and player id of the loading screen in view.
  void ShowVersionAndId();
  /// Takes over the parts of a newer loading screen, whose own controller is about to go.
  void AdoptLoadingScreen(const SceneController& newer);

  Ref<GameObject> reloadOverlay;

  static inline Ref<Image> cloudIconLive;
  static inline Ref<CanvasGroup> cloudIconCGLive;
  static inline float cloudIconAlpha = 0;
  static inline bool cloudSaveAdopted = false;
};
