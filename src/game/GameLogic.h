#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "foundation/SingletonBehaviour.h"
#include "game/GameLogicFlags.h"

/// The life of the game: created by the start-up in the loading scene and kept across scenes until a destructive reset.
/// It pays picks per second every frame, runs the idle auto-hit, the save routine and the game-wide timers, logs in
/// after the local load, and handles going to the background, coming back and quitting.
///
/// Frame gaps of 2 s or more earn nothing, and are never made up: the time away is paid only at a main-scene start
/// and after a pause. Quitting saves and starts the closing upload, and waits for nothing.
class GameLogic : public SingletonBehaviour<GameLogic>, public GameLogicFlags {
 public:
  static constexpr int TWEEN_SLOTS = 3000;
  static constexpr double SAVEINTERVAL = 31;
  static constexpr double ACHIEVEMENTBLOCKPICKINTERVAL = 30;
  static constexpr double PLAYFAB_CHECKS_DELAY = 3;
  /// A frame that ends this long after the previous one earns nothing.
  static constexpr double MAX_PAID_FRAME_MS = 2000;

  /// True from the main scene's start until a full reload. Income, saves and the backend checks need it.
  bool hasAppStarted = false;
  /// Cleared while in the background; the save routine does nothing then.
  bool saveRoutineEnabled = true;
  /// When the application last went to the background, in unbiased unix seconds.
  double lastResumeTime = 0;

  /// The main-scene start: the seconds-played timer, `GameData.StartGame` and the saved-game restore check. Also runs
  /// when a load completes while the main scene is active.
  void OnLoadedSceneSave();
  void InitLogic();
  /// After the local load: logs in, then opens the main scene, whatever the login's outcome.
  void OnLoadComplete();
  void PlayFabInit(bool forceLogin, bool doVersionCheck);
  /// The delayed backend checks, then the pending chest queue.
  void PlayFabChecks();
  /// "SaveRoutine", "EventCheck" and "AchievementPickBlock".
  void SetupTimers();
  /// The save of every `SAVEINTERVAL` seconds, written beside the game so that no frame waits for the disk; then the
  /// cloud copies.
  void SaveRoutine();
  /// Routine saves keep failing: the player is told that progress is not being kept.
  void TellSavesFailing();
  void SecondsPlayedTick();
  /// A local save once the game has started. A closing save made while an absence is still unpaid keeps the save's
  /// stamp, so that the absence is paid at the next start.
  void Save(bool isClosing);
  /// Reads the save again, through the loading scene, so that every controller is built on it afresh.
  void Load();
  /// The resume step, 1 s after coming back: measures the time away and acts on it.
  void DelayedIdleDelayLogic();
  void Idle_blockhit();
  /// Calls `actionCall` once after `delay` seconds of scaled time, unless this object is destroyed first.
  RoutineHandle StartCoroutineWithDelay(Callback<> actionCall, double delay);
  /// Shows this version's news once, to a player who first played an older version, once chests are open to them.
  void VersionCheckPopupCheck();
  /// Turns the screen back to the way up the player chose in the settings, when something else turned it; a screen
  /// whose way up the player never chose is the device's own, and stays as it is.
  static void ScreenOrientationCheck();
  /// The check now and again after 1, 5 and 10 s, for a closing advert that turns the screen late.
  static void MultiPassScreenOrientationCheck();
  /// Clears the content definitions' cached run-time data and the stats before a full reload.
  static void ResetCache();
  void OnDestructiveGameReset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void GoToBackground();
  void ComeBack();
  void SaveKeepingStamp(bool isClosing);
  /// The forced closing upload, with its answers taken at once.
  void SaveToCloudBeforeQuitting();
  Routine DelayedCall(Callback<> actionCall, double delay);

  /// The real-time clock at the previous frame's update, in seconds.
  std::optional<double> lastFrameTime;
  float _timeUntilNextIdleBlockHit = 1;
  bool resumePending = false;
  /// The unbiased UTC of the last frame, when one has run.
  std::optional<double> lastFrameUtc;
  bool paused = false;
};
