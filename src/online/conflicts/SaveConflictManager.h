#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/SingletonBehaviour.h"

class SaveData;
struct PFSaveMeta;

/// Settles a disagreement between this phone's save and another one (the cloud save known by its summary, or a
/// whole save from elsewhere): the player picks one on the conflict screen, confirms once more when the pick is
/// behind the other, and the pick becomes the local save and the cloud save, the loser kept in the cloud as a backup.
///
/// One resolution runs at a time. Each has a token, so that the replies of one that has ended do nothing, and a
/// 60 s watchdog ends one whose network step never answers. While one runs, uploads and slot writes hold off.
class SaveConflictManager : public SingletonBehaviour<SaveConflictManager> {
 public:
  static constexpr double NETWORK_TIMEOUT_SEC = 60;

  /// A prompt or its resolution is running.
  static inline bool ResolutionInFlight = false;

  /// Prompts between this phone's save and the cloud save that `cloudMeta` sums up. Waits for the main scene.
  static void ShowConflictFromMeta(const PFSaveMeta& cloudMeta);
  /// Prompts between two whole saves; `onResolved` runs before the reload that follows a choice.
  static void ShowConflict(std::shared_ptr<SaveData> currentSaveData, std::shared_ptr<SaveData> incomingSaveData,
                           std::optional<std::string> incomingCompressedBlob = std::nullopt,
                           std::function<void()> onResolved = nullptr);
  static bool ConflictPromptAlreadyOpen();

  /// The conflict screen's answer: the other save (the cloud's, or the incoming one) was picked, or this phone's.
  static void OnSaveDataChose(bool pickedOther);
  /// The conflict screen went without a choice.
  static void OnScreenClosed();
  /// The answer to "overwrite a save that got further?".
  static void OnOverwriteAnswered(bool confirmed);

  /// Writes `saveDataToLoad` as the local and the cloud save, then reloads the game on it.
  /// Nothing in the game calls it yet.
  static void AutoLoad(std::shared_ptr<SaveData> saveDataToLoad);

  static int32_t BeginResolution();
  /// Ends the resolution of `token`; false, changing nothing, when that one has already ended.
  static bool EndResolution(int32_t token);

 protected:
  void Awake() override;

 private:
  struct Prompt {
    int32_t token = 0;
    bool choiceMade = false;
    std::function<void(bool pickedOther)> choose;
    /// The two saves the screen shows; it reads them until it goes.
    std::shared_ptr<const SaveData> device, other;
  };
  struct Confirmation {
    std::function<void()> confirm, cancel;
  };

  static bool DeferUntilMainScene(std::function<void()> raise);
  static void OpenPrompt(std::shared_ptr<const SaveData> device, std::shared_ptr<const SaveData> other,
                         std::function<void(bool)> choose);
  static void AdoptCloudSave(std::shared_ptr<PFSaveMeta> cloudMeta, int32_t token);
  static void KeepDeviceSave(std::shared_ptr<PFSaveMeta> cloudMeta, int32_t token);
  static void ConfirmIfLoserIsFurther(bool loserIsFurther, std::function<void()> onConfirm,
                                      std::function<void()> onCancel);
  static void ArmWatchdog(int32_t token);
  static void DisarmWatchdog() { ++watchdogArming; }
  static void OnWatchdog(int32_t token, int32_t arming);
  static void Reload();

  static inline int32_t resolutionToken = 0;
  /// Each arming has a number; a watchdog fires only while its arming is the latest.
  static inline int32_t watchdogArming = 0;
  static inline bool deferredRaisePending = false;
  static inline std::optional<Prompt> prompt;
  static inline std::optional<Confirmation> confirmation;
};
