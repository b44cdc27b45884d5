#pragma once

#include <string>

#include "ui/UIScreenManager.h"

class Label;

/// Tells the player that a newer version is out, with what it brings, and offers to fetch it. When the update is
/// required the popup cannot be put aside.
class UIVersionPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIVersionPopup";

  /// Queues the popup in the main scene, unless it is already up or queued.
  static void ShowVersionPopup(bool required, const std::string& version, const std::string& description);

  void Setup(bool required, const std::string& version, const std::string& description);
  void UpdateClicked();
  void LaterClicked();
  /// A required update keeps the popup up.
  void OnBack() override;

  static void RegisterTemplate();

  Ref<Label> versionText;
  Ref<Label> descriptionText;
  Ref<GameObject> laterButton;

 private:
  bool required = false;
};
