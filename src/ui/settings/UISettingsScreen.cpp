/*
 * Builds the settings tab and answers its controls. BuildSettingsPanel adds the screen component
 * first; the builders then bind controls to its handlers and store Refs to the widgets in its
 * fields. On activation those widgets are filled from SaveData, and from ResolutionController for
 * the window and the resolution. A tap goes the other way: its handler changes the stored value,
 * applies it where more than the save is concerned, and lights the new choice where a row has
 * several. Update ends the wait of the manual save and keeps the two window switches true to the
 * window.
 */
#include "ui/settings/UISettingsScreen.h"

#include <algorithm>
#include <cctype>

#include "economy/subscription/EliteSubController.h"
#include "engine/audio/Audio.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "foundation/SmallBehaviours.h"
#include "game/GameData.h"
#include "game/SettingsManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeHelpers.h"
#include "online/account/ui/UIAccountSettings.h"
#include "online/cloudsave/PFCloudSave.h"
#include "platform/ResolutionController.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/Backend.h"
#include "services/phone/Consent.h"
#include "services/store/PurchaseService.h"
#include "ui/UISimplePopup.h"
#include "ui/gates/UIFeatureGates.h"
#include "ui/kit/BesideWhenSideways.h"
#include "ui/kit/OneTextSize.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Switch.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/mainGUI.h"

namespace {

void PlayTabClick() { AudioManager::Play(AudioLabel::TabClick, 0); }

// Hands out a reference, so an assignment through it changes the save itself. The save must exist
// by then; InitHighlightStates checks that with HasInstance before it reads anything.
SaveData& Save() { return SaveData::Instance(); }

/// The chosen button of a row is lit as the kit lights a choice; each is known by its caption.
void MarkChoice(const Ref<Label>& label, bool chosen) {
  // The screen keeps only the caption of a choice, so the button is found as the caption's direct
  // parent. A caption moved deeper into the button would find no Button there, and the choice
  // would silently stay unlit.
  GameObject* button = label ? label->Object().Parent() : nullptr;
  if (auto* choice = button ? button->GetComponent<Button>() : nullptr) kit::MarkChosen(*choice, chosen);
}

}  // namespace

// Activation

std::vector<std::pair<Ref<kit::Switch>, UISettingsScreen::Setting>> UISettingsScreen::SwitchTable() const {
  // Pairs each switch with a pointer to a save field, which InitHighlightStates reads in one loop.
  // A switch shows the field as stored, also where the field says that something is disabled:
  // blockBreakDisabled set to true lights the switch captioned SETTINGS_NO_BREAK_ANIMATION. A new
  // yes-or-no setting needs a line here, or its switch will not follow the save on activation.
  return {
      {audioHighlight, &SaveData::audioEnabled},
      {audioBlockBreakHighlight, &SaveData::audioBlockBreakDisabled},
      {vibrateBlockBreakHighlight, &SaveData::vibrateEnabled},
      {vibrateOnCreepHighlight, &SaveData::vibrateCreepEnabled},
      {batterySaverHighlight, &SaveData::batterySaverEnabled},
      {vsyncHighlight, &SaveData::vSyncEnabled},
      {blockBreakHighlight, &SaveData::blockBreakDisabled},
      {pickSwingHighlight, &SaveData::isPickSwingDisabled},
      {pickUpFXHighlight, &SaveData::isPickUpgradeFXDisabled},
      {flybyHighlight, &SaveData::isFlybyErrorDisabled},
      {chestNotifHighlight, &SaveData::chestNotifEnabled},
      {hopperNotifHighlight, &SaveData::hopperNotifEnabled},
      {bossNotifHighlight, &SaveData::bossNotifEnabled},
      {abilityNotifHighlight, &SaveData::abilityNotifEnabled},
      {furnaceNotifHighlight, &SaveData::furnaceNotifEnabled},
  };
}

void UISettingsScreen::Activate() {
  UISubcanvas::Activate();
  if (notifRoot) notifRoot->SetActive(false);
  InitHighlightStates();
  // Asked anew on each activation, so the row comes or goes when the answer has changed since the
  // last visit.
  if (privacyChoicesRow) privacyChoicesRow->SetActive(Consent::IsPrivacyOptionsRequired());
  for (UISettingsItem* item : Object().GetComponentsInChildren<UISettingsItem>(true)) {
    // The item gets its way back to this screen before it is activated, so that its Activate can
    // already use it.
    item->uiSettingsScreen = *this;
    item->Activate();
  }
}

void UISettingsScreen::Deactivate() {
  UISubcanvas::Deactivate();
  if (notifRoot) notifRoot->SetActive(false);
}

void UISettingsScreen::InitHighlightStates() {
  // A screen built before the save exists (a check of the templates) has nothing to show yet.
  if (!SaveData::HasInstance()) return;
  for (const auto& [row, setting] : SwitchTable()) {
    // The field pointer is applied to the current save on each pass, so a save loaded since the
    // last activation is shown correctly. A template without one of the switches leaves its Ref
    // empty, and that row is skipped.
    if (row) row->SetOn(Save().*setting);
  }
  // Full screen and landscape have no field in SwitchTable; their state is asked of
  // ResolutionController.
  if (fullscreenHighlight) fullscreenHighlight->SetOn(ResolutionController::IsFullScreen());
  if (landscapeHighlight) landscapeHighlight->SetOn(ResolutionController::IsLandscape());
  SetGraphicHighlight();
  SetResolutionHighlight();
  UpdateVolumeSlider();
}

// Toggles

void UISettingsScreen::ToggleSettingWithClick(bool& setting, bool newValue) {
  setting = newValue;
  PlayTabClick();
}

// Takes the field as a member pointer, so one body serves all plain switches. With vibrateEnabled
// true, value refers to that field, and ToggleSettingWithClick writes false into it and plays the
// click. The switch widget is not touched here.
void UISettingsScreen::Flip(Setting setting) {
  bool& value = Save().*setting;
  ToggleSettingWithClick(value, !value);
}

void UISettingsScreen::ToggleVibrate() { Flip(&SaveData::vibrateEnabled); }
void UISettingsScreen::ToggleCreepVibrate() { Flip(&SaveData::vibrateCreepEnabled); }
void UISettingsScreen::ToggleBreakAnimation() { Flip(&SaveData::blockBreakDisabled); }
void UISettingsScreen::TogglePickaxeSwingAnimation() { Flip(&SaveData::isPickSwingDisabled); }
void UISettingsScreen::TogglePickaxeUpgradeFXAnimation() { Flip(&SaveData::isPickUpgradeFXDisabled); }
void UISettingsScreen::ToggleFlybyDisabled() { Flip(&SaveData::isFlybyErrorDisabled); }
void UISettingsScreen::ToggleChestNotify() { Flip(&SaveData::chestNotifEnabled); }
void UISettingsScreen::ToggleHopperNotify() { Flip(&SaveData::hopperNotifEnabled); }
void UISettingsScreen::ToggleBossNotify() { Flip(&SaveData::bossNotifEnabled); }
void UISettingsScreen::ToggleAbilityNotif() { Flip(&SaveData::abilityNotifEnabled); }
void UISettingsScreen::ToggleFurnaceNotify() { Flip(&SaveData::furnaceNotifEnabled); }

void UISettingsScreen::ToggleBatterySaver() {
  Flip(&SaveData::batterySaverEnabled);
  // Comes after the flip, so the frame rate is worked out with the new value already in the save.
  // ToggleVSync keeps the same order.
  SettingsManager::Instance()->UpdateFrameRate();
}

void UISettingsScreen::ToggleVSync() {
  Flip(&SaveData::vSyncEnabled);
  SettingsManager::Instance()->UpdateFrameRate();
}

void UISettingsScreen::ToggleAudioBlockBreak() {
  Save().audioBlockBreakDisabled = !Save().audioBlockBreakDisabled;
  PlayTabClick();
}

// Sound

void UISettingsScreen::ToggleAudio() {
  // Reads the flag before the next line flips it: sound that is on goes to volume 0, sound that is
  // off goes to 1. The volume is then copied into the save, so the slider's earlier place is not
  // kept: a volume of 0.4, switched off and on again, comes back as 1.
  Audio::SetMasterVolume(Save().audioEnabled ? 0.0f : 1.0f);
  Save().audioEnabled = !Save().audioEnabled;
  Save().audioVolume = Audio::MasterVolume();
  UpdateVolumeSlider();
  PlayTabClick();
}

void UISettingsScreen::UpdateVolumeSlider() {
  if (volumeSliderGameObject) volumeSliderGameObject->SetActive(Save().audioEnabled);
  // Set without notifying, since this only shows the saved volume; a notification would run
  // VolumeChanged and write the same value back.
  if (volumeSlider) volumeSlider->SetValueWithoutNotify(Save().audioVolume);
}

// Leaves audioEnabled alone. A slider drawn down to 0 is silent but the sound still counts as on,
// so the slider's row stays visible and can be drawn up again.
void UISettingsScreen::VolumeChanged(float value) {
  Audio::SetMasterVolume(value);
  Save().audioVolume = value;
}

// Graphics

void UISettingsScreen::SetGraphics(int level) {
  // With GameData alive the level goes through it; without it only the save is changed. The
  // highlight is then read from gfxQualitySetting and not from level, so it shows what was stored.
  if (GameData::IsAlive()) {
    GameData::Instance()->SetGFXQualityLevel(level, true);
  } else {
    Save().gfxQualitySetting = level;
  }
  SetGraphicHighlight();
  PlayTabClick();
}

// The levels 0, 1 and 2 are also the places of the captions in the array of SetGraphicHighlight;
// the two orders must change together.
void UISettingsScreen::SetGraphicsLow() { SetGraphics(0); }
void UISettingsScreen::SetGraphicsMed() { SetGraphics(1); }
void UISettingsScreen::SetGraphicsHigh() { SetGraphics(2); }

void UISettingsScreen::SetGraphicHighlight() {
  const Ref<Label> labels[] = {lowGraphicText, medGraphicText, highGraphicText};
  // Every button is set, not only the new one, so the former choice goes dark in the same pass. A
  // stored level outside 0 to 2 leaves all three unlit.
  for (int level = 0; level < 3; ++level) MarkChoice(labels[level], level == Save().gfxQualitySetting);
}

// Resolution, full screen and orientation

void UISettingsScreen::SetResolution(int size) {
  // The window's size may change with it, and that is no swipe.
  mainGUI::disableSwipeCheckThisFrame = true;
  // The size travels as an int because the header does not know the enum; the callers below pass
  // only its three named values, so the cast back is exact.
  ResolutionController::SetResolution(static_cast<ResolutionController::ResolutionSize>(size));
  SetResolutionHighlight();
  PlayTabClick();
}

void UISettingsScreen::SetResolutionLow() {
  SetResolution(static_cast<int>(ResolutionController::ResolutionSize::Low));
}
void UISettingsScreen::SetResolutionMedium() {
  SetResolution(static_cast<int>(ResolutionController::ResolutionSize::Medium));
}
void UISettingsScreen::SetResolutionHigh() {
  SetResolution(static_cast<int>(ResolutionController::ResolutionSize::High));
}

void UISettingsScreen::SetResolutionHighlight() {
  using Size = ResolutionController::ResolutionSize;
  // Asked of ResolutionController after the change, so the row lights the resolution now in force
  // and not merely the one tapped.
  const Size current = ResolutionController::CurrentResolution();
  MarkChoice(lowResolutionText, current == Size::Low);
  MarkChoice(medResolutionText, current == Size::Medium);
  MarkChoice(highResolutionText, current == Size::High);
}

void UISettingsScreen::ToggleFullscreen() {
  // Set before the toggle, so that Update already leaves the switches alone while the window
  // changes. A tap at real time 20 keeps them untouched until 21; the same deadline serves
  // ToggleHorizontalMode, and a later tap on either moves it on.
  windowSettlesAt = Time::RealTime() + WindowChangeSeconds;
  ResolutionController::ToggleFullScreen();
}

void UISettingsScreen::ToggleHorizontalMode() {
  windowSettlesAt = Time::RealTime() + WindowChangeSeconds;
  ResolutionController::ToggleOrientation();
  PlayTabClick();
}

// Purchases

void UISettingsScreen::RestorePurchases() {
  PlayTabClick();
  // The order of the tests matters: Get is reached only once a service is known to be installed.
  if (!PurchaseService::IsInstalled() || !PurchaseService::Get().IsReady()) {
    UISimplePopup::CreatePopup("UI_MENUS/SETTINGS_RESTORE_PURCHASES", "UI_MENUS/SETTINGS_RESTORE_PURCHASES_UNAVAILABLE",
                               true);
    return;
  }
  // The outcome is handled in Restored, which takes the receipts and tells the player; nothing is
  // reported here.
  PurchaseService::Get().Restore({this, &UISettingsScreen::Restored});
}

void UISettingsScreen::Restored(const std::vector<PurchaseReceipt>& receipts) {
  // A subscription found again counts from now, not only from the next start.
  if (std::ranges::any_of(
          receipts, [](const PurchaseReceipt& receipt) { return receipt.productId == EliteSubController::ProductId; }))
    EliteSubController::SetSubscribed(true);
  // Tested after the subscription, which an empty list cannot match. Finding nothing therefore
  // never takes a subscription away, it only brings the message. With three receipts the other
  // popup gets "3" for COUNT.
  if (receipts.empty()) {
    UISimplePopup::CreatePopup("UI_MENUS/SETTINGS_RESTORE_PURCHASES", "UI_MENUS/SETTINGS_RESTORE_PURCHASES_NONE");
    return;
  }
  UISimplePopup::CreatePopupWithParam("UI_MENUS/SETTINGS_RESTORE_PURCHASES", "UI_MENUS/SETTINGS_RESTORE_PURCHASES_DONE",
                                      "COUNT", std::to_string(receipts.size()));
}

// Notifications and the rest

void UISettingsScreen::NotifConfigMenu() {
  if (notifRoot) notifRoot->SetActive(true);
}

void UISettingsScreen::CloseNotifConfigMenu() {
  if (notifRoot) notifRoot->SetActive(false);
}

void UISettingsScreen::ManualSave() {
  // The button is shut and its time set before the save is tried, so a failed save has to wait out
  // the cooldown as well. Pressed at real time 100, it opens again at the first Update at 110 or
  // later.
  if (manualSaveBtn) manualSaveBtn->SetInteractable(false);
  manualSaveReadyAt = Time::RealTime() + ManualSaveCooldown;
  // A save that was refused (before the load ended, or while a conflict holds the saves) must not read as kept.
  if (!SaveSystem::Save(false)) {
    UISimplePopup::CreatePopup("UI_MENUS/SETTINGS_SAVE_GAME", "UI_MENUS/SETTINGS_SAVE_GAME_FAILED", true);
    return;
  }
  // The cloud is tried only after the local save has succeeded, and only with a backend installed.
  // The success message rests on the local save alone; the outcome of the cloud attempt is not
  // looked at.
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(true, false, nullptr);
  UISimplePopup::CreatePopup("UI_MENUS/SETTINGS_SAVE_GAME", "UI_MENUS/SETTINGS_SAVE_GAME_SUCCESS");
}

void UISettingsScreen::Update() {
  // Testing Interactable first means that the button is switched on once after the wait and not on
  // every frame.
  if (manualSaveBtn && !manualSaveBtn->Interactable() && Time::RealTime() >= manualSaveReadyAt) {
    manualSaveBtn->SetInteractable(true);
  }
  // The window turns, and leaves the full screen, after the tap that asked for it, and also by other ways than these
  // switches: they show the window as it is.
  if (Time::RealTime() < windowSettlesAt) return;
  // Compared before it is set, so the switch is touched only when it differs from the window. If
  // the window did not follow the tap, the switch falls back to the real state once the wait is
  // over.
  if (landscapeHighlight && landscapeHighlight->IsOn() != ResolutionController::IsLandscape())
    landscapeHighlight->SetOn(ResolutionController::IsLandscape());
  if (fullscreenHighlight && fullscreenHighlight->IsOn() != ResolutionController::IsFullScreen())
    fullscreenHighlight->SetOn(ResolutionController::IsFullScreen());
}

void UISettingsScreen::PrivacyChoices() { Consent::ShowPrivacyOptions(); }

void UISettingsScreen::ZellCodesAction() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  // Without the biome data or its desert entry this is null, and the prestige and ascension levels
  // alone decide. One of the three conditions is enough: an ascension level of 1 opens the codes
  // even with the desert locked.
  const BiomeData* desert = biomes ? biomes->desertBiome.Get() : nullptr;
  const bool open =
      (desert && BiomeController::IsBiomeUnlocked(*desert)) || Save().prestigeLevel > 0 || Save().ascensionLevel > 0;
  if (open) {
    PlayTabClick();
    UIScreenManager::Instance()->Show("RedeemCodePopup");
    return;
  }
  // A shut control says what opens it, on the game's message that stays until it is read.
  UISimplePopup::CreatePopupWithParam("REDEEM/Title", "UI_MENUS/MUST_REACH_TO_UNLOCK", "NAME",
                                      Terms::Get("BIOMES/desert"));
}

// Template

namespace {

using Handler = void (UISettingsScreen::*)();

// One switch row as data: its term, the handler for a tap, and the screen field that will hold the
// finished switch. Both pointers are to members, so they are applied to the screen passed to
// AddSwitch.
struct SwitchSpec {
  const char* caption;
  Handler handler;
  Ref<kit::Switch> UISettingsScreen::* field;
};

Ref<kit::Switch> AddSwitch(kit::Stack& stack, UISettingsScreen& screen, const SwitchSpec& switchSpec) {
  kit::Switch& row = stack.Switch(switchSpec.caption, {screen, switchSpec.handler});
  // The object is named by the part after the slash: "UI_MENUS/SETTINGS_AUDIO" gives
  // "SETTINGS_AUDIO". Without a slash find returns npos, which plus 1 wraps to 0, and the whole
  // caption is used.
  row.Object().SetName(std::string(switchSpec.caption).substr(std::string(switchSpec.caption).find('/') + 1));
  screen.*switchSpec.field = row;
  return row;
}

void AddSwitches(kit::Stack& stack, UISettingsScreen& screen, std::initializer_list<SwitchSpec> switches) {
  for (const SwitchSpec& switchSpec : switches) AddSwitch(stack, screen, switchSpec);
}

// The button must have an object named "Caption" with a Label on it, as neither step is checked
// for null.
Ref<Label> CaptionOf(Button& button) { return button.Object().Find("Caption")->GetComponent<Label>(); }

constexpr float CHOICE_CAPTION_WIDTH = 96;

struct ChoiceSpec {
  const char* caption;
  Handler handler;
  Ref<Label> UISettingsScreen::* label;
};

/// A captioned row of buttons of which one is the current choice. Each button is named after the row and its own
/// caption, as "GraphicsLow", since the captions repeat from row to row.
void BuildChoices(kit::Stack& list, UISettingsScreen& screen, const std::string& name, const char* caption,
                  std::initializer_list<ChoiceSpec> choices) {
  kit::Stack row = list.Row();
  row.Object().SetName(name);
  // One width for every row's caption, so that the choices of the rows line up. Sideways the menus' column is too
  // narrow for the caption and three choices whose words keep their size: the caption stands over them there.
  GameObject& named = row.Caption(caption).Object();
  kit::Fix(named, {CHOICE_CAPTION_WIDTH, -1}, {0, 0});
  kit::BesideWhenSideways::OwnLineSideways(named, row.Object());
  // The choices are one set: a longer word among them is not drawn smaller than the others.
  auto& oneSize = row.Object().AddComponent<kit::OneTextSize>();
  for (const ChoiceSpec& choice : choices) {
    Button& button = row.Choice(choice.caption, {screen, choice.handler});
    oneSize.Add(*CaptionOf(button));
    const std::string term(choice.caption);
    // Takes what follows the last underscore: "UI_MENUS/SETTINGS_LOW" gives "LOW", then "Low", and
    // in the Graphics row "GraphicsLow". A term ending in two words would keep only the second.
    std::string word = term.substr(term.rfind('_') + 1);
    // Starts at the second letter, so the word must not be empty. The characters pass as unsigned
    // char because tolower is undefined for negative values.
    std::transform(word.begin() + 1, word.end(), word.begin() + 1, [](unsigned char c) { return std::tolower(c); });
    button.Object().SetName(name + word);
    screen.*choice.label = CaptionOf(button);
  }
}

void BuildSound(kit::Stack& list, UISettingsScreen& screen) {
  list.Heading("UI_MENUS/SETTINGS_SOUND");
  AddSwitch(list, screen,
            {"UI_MENUS/SETTINGS_AUDIO", &UISettingsScreen::ToggleAudio, &UISettingsScreen::audioHighlight});
  // A line of the list as the switches round it are: on a card of its own, its caption inset as theirs, so that it
  // never stands bare at the list's edge.
  kit::Stack volume = list.Row();
  volume.Object().SetName("Volume");
  Theme::Paint(volume.Object().AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
  const int inset = static_cast<int>(Theme::Inset);
  volume.Object().GetComponent<HorizontalLayoutGroup>()->SetPadding(
      {.left = inset, .right = inset, .top = 4, .bottom = 4});
  TextStyle captionStyle = Theme::Text(TextRole::Heading);
  captionStyle.align = TextAlign::Left;
  kit::MakeLabel(volume.Object(), "Caption", "UI_MENUS/SETTINGS_VOLUME", captionStyle);
  screen.volumeSlider = volume.Slider({screen, &UISettingsScreen::VolumeChanged});
  // A drag up or down over the slider still scrolls the settings; the slider only follows the finger across.
  screen.volumeSlider->Object().AddComponent<PassDrag>();
  // The whole row is kept, not the slider alone, so that UpdateVolumeSlider hides the card and the
  // caption with it when the sound is off.
  screen.volumeSliderGameObject = volume.Object();
  AddSwitches(
      list, screen,
      {{"UI_MENUS/SETTINGS_MUTE_BLOCK_BREAK", &UISettingsScreen::ToggleAudioBlockBreak,
        &UISettingsScreen::audioBlockBreakHighlight},
       {"UI_MENUS/SETTINGS_VIBRATE", &UISettingsScreen::ToggleVibrate, &UISettingsScreen::vibrateBlockBreakHighlight},
       {"UI_MENUS/SETTINGS_VIBRATE_CREEP", &UISettingsScreen::ToggleCreepVibrate,
        &UISettingsScreen::vibrateOnCreepHighlight}});
}

/// The switch that hides the shield look of the hero button; it shows only once a shield is unlocked.
void BuildShieldLook(kit::Stack& list) {
  GameObject& holder = kit::MakePart(list.Object(), "ShieldLook");
  auto& gate = holder.AddComponent<DivergingPPSItemGate>();
  // The tap goes to the gate and not to the screen. The switch has no field on the screen and no
  // line in SwitchTable, so activation does not set it; the gate's two events do.
  kit::Switch& row =
      kit::Column(holder).Switch("UI_MENUS/SETTINGS_HIDE_SHIELD", {gate, &DivergingPPSItemGate::WhenToggle});
  // The callbacks run after this function has returned, so they capture this Ref by value and not
  // the local reference.
  Ref<kit::Switch> shown = row;
  gate.OnEvent += {row, [shown] { shown->SetOn(true); }};
  gate.OffEvent += {row, [shown] { shown->SetOn(false); }};
}

void BuildDisplay(kit::Stack& list, UISettingsScreen& screen) {
  list.Heading("UI_MENUS/SETTINGS_DISPLAY");
  BuildChoices(list, screen, "Graphics", "UI_MENUS/SETTINGS_GRAPHICS",
               {{"UI_MENUS/SETTINGS_LOW", &UISettingsScreen::SetGraphicsLow, &UISettingsScreen::lowGraphicText},
                {"UI_MENUS/SETTINGS_MEDIUM", &UISettingsScreen::SetGraphicsMed, &UISettingsScreen::medGraphicText},
                {"UI_MENUS/SETTINGS_HIGH", &UISettingsScreen::SetGraphicsHigh, &UISettingsScreen::highGraphicText}});
  BuildChoices(
      list, screen, "Resolution", "UI_MENUS/SETTINGS_RESOLUTION",
      {{"UI_MENUS/SETTINGS_LOW", &UISettingsScreen::SetResolutionLow, &UISettingsScreen::lowResolutionText},
       {"UI_MENUS/SETTINGS_MEDIUM", &UISettingsScreen::SetResolutionMedium, &UISettingsScreen::medResolutionText},
       {"UI_MENUS/SETTINGS_HIGH", &UISettingsScreen::SetResolutionHigh, &UISettingsScreen::highResolutionText}});
  // These two are lit from ResolutionController, on activation and in Update, unlike the switches
  // of the next group, which SwitchTable ties to the save.
  AddSwitches(
      list, screen,
      {{"UI_MENUS/SETTINGS_FULLSCREEN", &UISettingsScreen::ToggleFullscreen, &UISettingsScreen::fullscreenHighlight},
       {"UI_MENUS/SETTINGS_LANDSCAPE", &UISettingsScreen::ToggleHorizontalMode,
        &UISettingsScreen::landscapeHighlight}});
  AddSwitches(list, screen,
              {{"UI_MENUS/SETTINGS_BATTERY_SAVER", &UISettingsScreen::ToggleBatterySaver,
                &UISettingsScreen::batterySaverHighlight},
               {"UI_MENUS/SETTINGS_VSYNC", &UISettingsScreen::ToggleVSync, &UISettingsScreen::vsyncHighlight},
               {"UI_MENUS/SETTINGS_NO_BREAK_ANIMATION", &UISettingsScreen::ToggleBreakAnimation,
                &UISettingsScreen::blockBreakHighlight},
               {"UI_MENUS/SETTINGS_NO_PICK_SWING", &UISettingsScreen::TogglePickaxeSwingAnimation,
                &UISettingsScreen::pickSwingHighlight},
               {"UI_MENUS/SETTINGS_NO_PICK_UPGRADE_FX", &UISettingsScreen::TogglePickaxeUpgradeFXAnimation,
                &UISettingsScreen::pickUpFXHighlight},
               {"UI_MENUS/SETTINGS_NO_FLYBY_ERRORS", &UISettingsScreen::ToggleFlybyDisabled,
                &UISettingsScreen::flybyHighlight}});
  BuildShieldLook(list);
}

void BuildNotifications(kit::Stack& list, UISettingsScreen& screen) {
  list.Button("UI_MENUS/SETTINGS_NOTIFICATIONS", {screen, &UISettingsScreen::NotifConfigMenu}, Tone::Card)
      .Object()
      .SetName("NotificationsButton");
  // The page is a card in the same list, made right after its button, so it opens below the button
  // and pushes the later rows down.
  kit::Stack page = list.Card();
  page.Object().SetName("Notifications");
  screen.notifRoot = page.Object();
  AddSwitches(
      page, screen,
      {{"UI_MENUS/SETTINGS_NOTIFY_CHESTS", &UISettingsScreen::ToggleChestNotify,
        &UISettingsScreen::chestNotifHighlight},
       {"UI_MENUS/SETTINGS_NOTIFY_HOPPER", &UISettingsScreen::ToggleHopperNotify,
        &UISettingsScreen::hopperNotifHighlight},
       {"UI_MENUS/SETTINGS_NOTIFY_BOSS", &UISettingsScreen::ToggleBossNotify, &UISettingsScreen::bossNotifHighlight},
       {"UI_MENUS/SETTINGS_NOTIFY_ABILITIES", &UISettingsScreen::ToggleAbilityNotif,
        &UISettingsScreen::abilityNotifHighlight},
       {"UI_MENUS/SETTINGS_NOTIFY_FURNACE", &UISettingsScreen::ToggleFurnaceNotify,
        &UISettingsScreen::furnaceNotifHighlight}});
  page.Button("UI_POPUP/OK", {screen, &UISettingsScreen::CloseNotifConfigMenu}).Object().SetName("DoneButton");
  // Closed once its rows are in place; NotifConfigMenu opens it.
  page.Object().SetActive(false);
}

void BuildAccount(kit::Stack& list, UISettingsScreen& screen) {
  list.Heading("UI_MENUS/SETTINGS_GAME");
  Button& save = list.Button("UI_MENUS/SETTINGS_SAVE_GAME", {screen, &UISettingsScreen::ManualSave});
  save.Object().SetName("ManualSaveButton");
  screen.manualSaveBtn = save;
  Button& privacy = list.Button("UI_MENUS/SETTINGS_PRIVACY", {screen, &UISettingsScreen::PrivacyChoices}, Tone::Card);
  privacy.Object().SetName("PrivacyButton");
  // The button is itself the row that Activate shows or hides.
  screen.privacyChoicesRow = privacy.Object();
  BuildAccountSettings(list);
  list.Button("UI_MENUS/SETTINGS_RESTORE_PURCHASES", {screen, &UISettingsScreen::RestorePurchases}, Tone::Card)
      .Object()
      .SetName("RestorePurchasesButton");
  Button& codes = list.Button("REDEEM/Open", {screen, &UISettingsScreen::ZellCodesAction}, Tone::Card);
  codes.Object().SetName("RedeemCodeButton");
  // Codes open with the desert, or for good after a first prestige; until then the button is dimmed.
  auto& gate = codes.Object().AddComponent<BiomeUnlockGateHelper>();
  // The gate decides the look of the button, while ZellCodesAction decides for itself what a tap
  // does, from desertBiome. Both must mean the same biome, or the button would look open and still
  // refuse.
  gate.biomeDataToUnlockAt = ContentRef<BiomeData>("desert");
  gate.CanvasGroupToEnable = codes.Object().AddComponent<CanvasGroup>();
  gate.ShouldAlwaysBeenUnlockedAfterPrestige = true;
}

}  // namespace

void BuildSettingsPanel(GameObject& panel) {
  // The screen sits below the tab's panel, so that the menu switches the panel's object and the screen follows it
  // through its own enabling and disabling.
  GameObject& holder = kit::MakePart(panel, "Settings");
  kit::Fix(holder, {-1, -1}, {1, 1});
  // Made before the rows, since the builders need it to bind handlers and to store their widgets.
  // Until they have run its Refs are empty, which the null checks in its methods allow for.
  auto& screen = holder.AddComponent<UISettingsScreen>();
  screen.SetActivateOnEnable = true;
  kit::Stack list = kit::Column(holder).Scroll();
  // The sections stand on the page in the order of these calls.
  BuildSound(list, screen);
  BuildDisplay(list, screen);
  BuildNotifications(list, screen);
  BuildAccount(list, screen);
}
