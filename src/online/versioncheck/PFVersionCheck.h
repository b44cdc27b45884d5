#pragma once

#include <memory>
#include <optional>
#include <string>

class JsonDocument;
struct PFSaveMeta;

/// The start-up check, run once logged in, after an account link and on request. One answer of the backend brings
/// the title data (rating switch, server time, boss seasons, featured pickaxes, boss-rush orders) and the cloud save's
/// summary, which settles the phone's save with the cloud: adopted, prompted for, or marked as synced. On the loading
/// scene every outcome, a malformed answer included, ends in the main scene.
class PFVersionCheck {
 public:
  static constexpr float AUTO_ADOPT_TIMEOUT_SEC = 20;

  /// The answer names a different current event than the one stored.
  static inline bool isNewEvent = false;

  static void ExecuteCheck(bool retryCall);
  /// The next answer prompts rather than deciding by itself; the login screen asks for it after a link.
  static void PromptConflictOnNextReconcile() { promptConflictAfterLink = true; }
  /// Linked by e-mail, or holding a custom id.
  static bool CloudSyncEnabled();
  static void OnVersionCheckResult(bool scriptError, const std::string& functionResult);
  static void ApplyTitleData(const std::string& result);
  /// Puts the update notice up in the main scene, unless one is up already.
  static void ShowVersionPopup(bool required, const std::string& version, const std::string& description);
  static void LoadMainSceneIfNeeded();

 private:
  /// False while a step that ends in the main scene by itself is still under way.
  static bool Handle(const std::string& result);
  static void ApplyTitleData(const JsonDocument& answer);
  /// False while an adoption of the cloud save is under way, which ends in the main scene by itself.
  static bool Reconcile(const JsonDocument& answer, bool prompt, bool& stop);
  static void ShowUpdateNotice(const JsonDocument& answer, bool& stop);
  static bool CanAutoAdopt();
  static bool HasDivergedFromCloud(const PFSaveMeta& cloudMeta);
  static void AutoAdoptCloudSave(std::shared_ptr<PFSaveMeta> cloudMeta);
  static void RaiseConflictPrompt(std::shared_ptr<PFSaveMeta> cloudMeta);
  static void MarkReconciledAndEnsureCustomID(const std::optional<std::string>& cloudSha);
  static void HandleV7PortFailure(const std::string& result);
  static void CheckAgainSoon();

  static inline bool promptConflictAfterLink = false;
  /// This run logged in again with a custom id the backend sent; it never adopts by itself after that.
  static inline bool reauthedViaLinkedId = false;
  static inline bool autoAdoptAttempted = false;
};
