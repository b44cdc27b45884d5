#pragma once

#include <vector>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "ui/UISubcanvas.h"

class SaveData;
struct PurchaseReceipt;

namespace kit {
class Switch;
}

/// The settings tab of the "More" menu: switches and choices bound to fields of the save, the volume, the
/// notification page, saving by hand and the privacy choices. Every change lands in the save at once and is written
/// with the next save, so it holds after a restart.
///
/// The switches light themselves when tapped; each activation sets them all again from the save.
class UISettingsScreen : public UISubcanvas {
 public:
  /// The yes-or-no settings of the save, each shown by one switch.
  using Setting = bool SaveData::*;

  Ref<kit::Switch> audioHighlight, audioBlockBreakHighlight, vibrateBlockBreakHighlight, vibrateOnCreepHighlight,
      batterySaverHighlight, blockBreakHighlight, pickSwingHighlight, pickUpFXHighlight, vsyncHighlight,
      fullscreenHighlight, landscapeHighlight, chestNotifHighlight, hopperNotifHighlight, bossNotifHighlight,
      abilityNotifHighlight, furnaceNotifHighlight, flybyHighlight;
  Ref<Label> lowGraphicText, medGraphicText, highGraphicText;
  Ref<Label> lowResolutionText, medResolutionText, highResolutionText;
  /// The slider's row, shown only while the sound is on.
  Ref<GameObject> volumeSliderGameObject;
  Ref<Slider> volumeSlider;
  /// Shown only where the platform asks for privacy choices.
  Ref<GameObject> privacyChoicesRow;
  Ref<Button> manualSaveBtn;
  /// The notification page, opened from its row and hidden on every activation.
  Ref<GameObject> notifRoot;

  /// Seconds the manual save stays disabled after a press.
  static constexpr double ManualSaveCooldown = 10;
  /// How long the window may take to turn, or to leave the full screen, after its switch was tapped.
  static constexpr double WindowChangeSeconds = 1;

  void ToggleAudio();
  /// The slider moved.
  void VolumeChanged(float value);
  void ToggleAudioBlockBreak();
  void ToggleVibrate();
  void ToggleCreepVibrate();
  void ToggleBatterySaver();
  void ToggleVSync();
  void ToggleBreakAnimation();
  void TogglePickaxeSwingAnimation();
  void TogglePickaxeUpgradeFXAnimation();
  void ToggleFlybyDisabled();
  void ToggleChestNotify();
  void ToggleHopperNotify();
  void ToggleBossNotify();
  void ToggleAbilityNotif();
  void ToggleFurnaceNotify();
  void SetGraphicsLow();
  void SetGraphicsMed();
  void SetGraphicsHigh();
  /// The render resolution; kept on the device, not in the save.
  void SetResolutionLow();
  void SetResolutionMedium();
  void SetResolutionHigh();
  /// Fills the screen with the window, or gives it back; kept on the device.
  void ToggleFullscreen();
  /// Turns the phone on its side or back up; kept on the device.
  void ToggleHorizontalMode();
  /// Asks the store for the purchases made earlier and says what it found.
  void RestorePurchases();
  void NotifConfigMenu();
  void CloseNotifConfigMenu();
  /// Writes the save now and says whether it was written.
  void ManualSave();
  void PrivacyChoices();
  /// The redeem-code row: opens the code entry once the player has reached the desert, prestiged or ascended, and
  /// otherwise says where it opens.
  void ZellCodesAction();

  /// Writes `newValue` and plays the tab click.
  static void ToggleSettingWithClick(bool& setting, bool newValue);
  /// Each switch with the setting it shows, in the order of the save's table.
  std::vector<std::pair<Ref<kit::Switch>, Setting>> SwitchTable() const;

 protected:
  void Activate() override;
  void Deactivate() override;

 private:
  void InitHighlightStates();
  void SetGraphicHighlight();
  void SetResolutionHighlight();
  void SetResolution(int size);
  void Restored(const std::vector<PurchaseReceipt>& receipts);
  void UpdateVolumeSlider();
  void SetGraphics(int level);
  static void Flip(Setting setting);

 protected:
  void Update() override;

 private:
  /// Real time at which the manual save may be pressed again; kept as a time so that a tab switch during the wait
  /// cannot leave the button disabled.
  double manualSaveReadyAt = 0;
  /// Until then the window switches keep what the tap made of them, while the window follows.
  double windowSettlesAt = 0;
};

/// Builds the settings tab into `panel`.
void BuildSettingsPanel(GameObject& panel);
