#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIScreenManager.h"

class GameObject;
class Image;
class Label;

/// Asks the player, the first time something starts that ends while they may be away (a chest's unlock, the free
/// chest's wait, the boss's wait, a furnace's work), whether the game may remind them of it. Yes turns that kind of
/// reminder on, as its switch in the settings does; either answer closes it, and each kind is asked about once.
class UIPushNotifPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "PushNotifPopup";

  enum class PushLoc : int32_t { FreeChest = 0, ChestUnlock = 1, Boss = 2, Furnace = 3 };

  /// What the prompt says and shows for one kind of wait.
  struct PushLocConfig {
    PushLoc location = PushLoc::FreeChest;
    std::string bodyLoc;
    std::string icon;
  };

  Ref<Image> bodyIcon;
  Ref<Label> titleLoc, bodyLoc;
  PushLoc pushLoc = PushLoc::FreeChest;
  std::vector<PushLocConfig> pushConfigs;

  /// Shows the prompt and sets it up for `location`, once no popup stands in front (it waits behind one).
  static void ShowPrompt(PushLoc location);
  /// Shows the prompt for `location` when it is worth asking: that kind of reminder is off, the device lets the
  /// game notify, it was never asked about on this device, and the tutorials are behind the player. True when
  /// it was shown.
  static bool OfferFor(PushLoc location);
  /// Whether the player's switch for that kind of reminder is on.
  static bool RemindersOn(PushLoc location);

  void SetupPrompt(PushLoc location);
  /// Turns the reminders on, then closes.
  void WhenConfirm();
  void WhenCancel() { Remove(); }
};

void BuildPushNotifPopup(GameObject& root);
