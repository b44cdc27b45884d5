#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class SceneLoading;
class GameObject;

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
  /// A full restart of the game state through the loading scene, behind a black overlay: every controller of the
  /// main scene goes, and the start-up reads the save anew.
  void ReloadWithLoadingScene();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine WatchLoad(std::string sceneName, std::shared_ptr<const SceneLoading> loading);
  Routine RemoveOverlay();
  void onSceneLoadComplete(const std::string& sceneLoaded);
  void ShowReloadOverlay();

  Ref<GameObject> reloadOverlay;
};
