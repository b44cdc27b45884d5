/*
 * Drives the settings tab of the "More" menu through the screen manager and checks what its
 * controls do to the save, the audio, the graphics and the open screens. OpenSettings puts the tab
 * on show; the tests then press switches by object name, call the screen's handlers directly or
 * feed raw fingers and keys through Input. Results are read back from shared state such as
 * SaveData, Audio and Graphics, or from the popup on show. A test that needs a save to succeed
 * must call SaveTestFolder::Load first, since saving is refused until a load has ended. Tests that
 * turn the screen or go offline undo that at their end, as the fixture has no TearDown.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/audio/Audio.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Paths.h"
#include "engine/data/Preferences.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Graphics.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/biomes/BiomeHelpers.h"
#include "online/account/ui/UILoginScreen.h"
#include "platform/AgeGate.h"
#include "platform/ResolutionController.h"
#include "services/store/LocalPurchaseService.h"
#include "tests/save/SaveTestFolder.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/Room.h"
#include "ui/kit/Switch.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/LegacyGUI.h"
#include "ui/legacy/mainGUI.h"
#include "ui/settings/UISettingsScreen.h"

namespace {

/// The "More" menu opened on its settings tab, over a real save folder.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override { PrepareScreens(); }

  // Asks for the save before the menu is shown, then picks tab 2, the settings, and steps one
  // frame. The returned menu is for tests that go on to switch tabs.
  static UITabbedWindow& OpenSettings() {
    SaveData::Instance();
    auto* menu = UIScreenManager::Instance()->Show<UITabbedWindow>("SocialScreen");
    menu->ShowTabIndex(2);
    Frames::Step();
    return *menu;
  }

  // Searches anew on each call, so no pointer is kept from a menu that a test has closed and
  // opened again. The menu has to be open by then, and at(0) throws if it holds no settings
  // screen.
  static UISettingsScreen& Screen() {
    auto* menu = UIScreenManager::Instance()->GetActiveScreen<UITabbedWindow>();
    return *menu->Object().GetComponentsInChildren<UISettingsScreen>(true).at(0);
  }

  // The search takes in inactive objects too, so a notification row can be read while its page is
  // hidden.
  static kit::Switch& Row(std::string_view name) {
    for (kit::Switch* row : Screen().Object().GetComponentsInChildren<kit::Switch>(true)) {
      if (row->Object().Name() == name) return *row;
    }
    // There is no null to return through a reference, so a wrong name ends the test with that name
    // in the failure.
    throw std::runtime_error("no switch " + std::string(name));
  }

  // Presses the row's button itself, with no screen position involved, so the row need not be
  // scrolled into view.
  static void Tap(std::string_view name) {
    Row(name).GetButton().Press();
    Frames::Step();
  }

  /// Whether the choice whose caption this is stands lit as the chosen one of its row.
  static bool Chosen(const Ref<Label>& caption) {
    // The lit state is only a colour on the face behind the words, so the caption's direct parent
    // has to carry the Image.
    const auto* face = caption->Object().Parent()->GetComponent<Image>();
    return face->GetColor() == Theme::Of(Tone::Picks);
  }

  // Gives the term's key and not the translated words, so the checks do not depend on a language.
  // With no popup up it is empty, which makes the comparison fail instead of crashing.
  static std::string PopupMessage() {
    auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
    return popup ? popup->messageText().Term() : "";
  }

  // A member, so it is constructed before SetUp runs and destroyed only after the test body has
  // ended.
  SaveTestFolder folder;
};

TEST_F(SettingsTest, TappedSwitchesChangeTheGameAndSurviveARestart) {
  SaveTestFolder::Load();
  OpenSettings();
  Tap("SETTINGS_BATTERY_SAVER");
  Screen().NotifConfigMenu();
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  // Each of these begins switched off, so a single tap must leave it on. The boss row belongs to
  // the notification page opened above.
  for (const char* row : {"SETTINGS_MUTE_BLOCK_BREAK", "SETTINGS_VIBRATE", "SETTINGS_NO_PICK_SWING",
                          "SETTINGS_NO_FLYBY_ERRORS", "SETTINGS_NOTIFY_BOSS"}) {
    Tap(row);
    EXPECT_TRUE(Row(row).IsOn()) << row;
  }
  Screen().SetGraphicsLow();
  Screen().VolumeChanged(0.25f);
  EXPECT_FLOAT_EQ(Audio::MasterVolume(), 0.25f);

  // Dropping the instance and loading again plays the restart: the values checked below have to
  // come from what this save wrote, not from memory.
  ASSERT_TRUE(SaveSystem::Save(false));
  QuorvelSaveData::ResetSaveDataInstance();
  SaveSystem::Init();
  SaveTestFolder::Load();
  const SaveData& save = SaveData::Instance();
  EXPECT_TRUE(save.batterySaverEnabled);
  EXPECT_TRUE(save.audioBlockBreakDisabled);
  EXPECT_TRUE(save.vibrateEnabled);
  EXPECT_TRUE(save.isPickSwingDisabled);
  EXPECT_TRUE(save.isFlybyErrorDisabled);
  EXPECT_TRUE(save.bossNotifEnabled);
  // The control case: this row was never tapped, so tapping its neighbour for the boss must not
  // have set it.
  EXPECT_FALSE(save.chestNotifEnabled);
  EXPECT_EQ(save.gfxQualitySetting, 0);
  EXPECT_FLOAT_EQ(save.audioVolume, 0.25f);
}

// Off writes 0 into the saved volume and on writes 1, the full volume. The save, the listener and
// the slider have to agree afterwards, so a change to one must carry the others along.
TEST_F(SettingsTest, SoundOffSilencesTheListenerAndHidesTheVolumeUntilItIsBackOn) {
  SaveTestFolder::Load();
  OpenSettings();
  Tap("SETTINGS_AUDIO");
  EXPECT_FALSE(SaveData::Instance().audioEnabled);
  EXPECT_EQ(SaveData::Instance().audioVolume, 0);
  EXPECT_EQ(Audio::MasterVolume(), 0);
  EXPECT_FALSE(Screen().volumeSliderGameObject->ActiveSelf());
  Tap("SETTINGS_AUDIO");
  EXPECT_EQ(SaveData::Instance().audioVolume, 1);
  EXPECT_EQ(Audio::MasterVolume(), 1);
  EXPECT_TRUE(Screen().volumeSliderGameObject->ActiveSelf());
  EXPECT_EQ(Screen().volumeSlider->Value(), 1);
}

TEST_F(SettingsTest, EveryActivationShowsTheSaveAndClosesTheNotificationPage) {
  SaveTestFolder::Load();
  UITabbedWindow& menu = OpenSettings();
  Screen().NotifConfigMenu();
  // Written straight into the save with no control touched, so the rows can only show it if the
  // tab reads the save again when it is activated.
  SaveData::Instance().furnaceNotifEnabled = true;
  SaveData::Instance().gfxQualitySetting = 1;
  menu.ShowTabIndex(1);
  menu.ShowTabIndex(2);
  EXPECT_FALSE(Screen().notifRoot->ActiveSelf());
  EXPECT_TRUE(Row("SETTINGS_NOTIFY_FURNACE").IsOn());
  EXPECT_FALSE(Row("SETTINGS_NOTIFY_CHESTS").IsOn());
  // Quality 1 is the middle choice, as 0 is the low one; exactly the matching caption may be lit.
  EXPECT_TRUE(Chosen(Screen().medGraphicText));
  EXPECT_FALSE(Chosen(Screen().highGraphicText));
  // Without a platform that asks for them there are no privacy choices to offer.
  EXPECT_FALSE(Screen().privacyChoicesRow->ActiveSelf());
}

TEST_F(SettingsTest, AManualSaveThatWroteNothingSaysSoAndTheButtonWaitsTenSecondsEvenAcrossTabs) {
  UITabbedWindow& menu = OpenSettings();
  // No load has ended yet, so the save is refused.
  Screen().ManualSave();
  EXPECT_EQ(PopupMessage(), "UI_MENUS/SETTINGS_SAVE_GAME_FAILED");
  UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()->OnOkayButton();
  Frames::RunFor(1);

  SaveTestFolder::Load();
  // With the second above, 11 seconds have passed since the refused attempt, so a ten second wait
  // begun by it would be over.
  Frames::RunFor(10);
  ASSERT_TRUE(Screen().manualSaveBtn->Interactable());
  Screen().ManualSave();
  EXPECT_EQ(PopupMessage(), "UI_MENUS/SETTINGS_SAVE_GAME_SUCCESS");
  // One file in all: the refused attempt left nothing behind and this one wrote once.
  EXPECT_EQ(folder.Saves().size(), 1u);
  EXPECT_FALSE(Screen().manualSaveBtn->Interactable());
  // The settings are hidden for 11 seconds, longer than the wait, and the button must be live on
  // return. A countdown that ran only while the tab is shown would still hold it.
  menu.ShowTabIndex(0);
  Frames::RunFor(11);
  menu.ShowTabIndex(2);
  Frames::Step();
  EXPECT_TRUE(Screen().manualSaveBtn->Interactable());
}

// The account button is faded for a recorded age of 10 yet still answers a press, because the
// press is what brings up the explanation. At 30 the same button is whole and leads to the login
// screen.
TEST_F(SettingsTest, AChildIsToldThatTheEmailLinkIsNotForThemAndOthersGetTheLoginScreen) {
  RegisterAccountScreens();
  SaveTestFolder::Load();
  AgeGate::Record(10);
  UITabbedWindow& menu = OpenSettings();
  // Looked up by name at each use, and fails loudly if the button is gone.
  const auto login = [] {
    for (Button* button : Screen().Object().GetComponentsInChildren<Button>(true)) {
      if (button->Object().Name() == "AccountButton") return button;
    }
    throw std::runtime_error("no account button");
  };
  const auto faded = [&] { return login()->Object().GetComponent<CanvasGroup>()->Alpha() < 1; };
  EXPECT_TRUE(faded());
  login()->Press();
  Frames::Step();
  EXPECT_EQ(PopupMessage(), "UI_POPUP/EMAIL_SYNC_UNDER_13_BODY");
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen<UILoginScreen>());
  UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()->OnOkayButton();
  Frames::RunFor(1);

  AgeGate::Record(30);
  // Leaving the tab and coming back activates it again, which is when the newly recorded age has
  // to show on the button.
  menu.ShowTabIndex(0);
  menu.ShowTabIndex(2);
  Frames::Step();
  EXPECT_FALSE(faded());
  login()->Press();
  Frames::Step();
  EXPECT_TRUE(UIScreenManager::Instance()->GetActiveScreen<UILoginScreen>());
}

/// One frame with fresh input, as the window gives them.
void Frame() {
  Input::NextFrame();
  Frames::Step();
}

// The choices' words keep the size they have upright when the game turns: sideways the menus' column is too narrow for
// the row's caption and three choices at that size (they shrank to the floor), so the caption stands over them.
TEST_F(SettingsTest, TheChoicesWordsKeepTheirSizeSideways) {
  std::vector<float> sizes;
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(screen.x);
    // The canvases and the input are each told the size; with only one of them changed, touches
    // and layout would disagree.
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    OpenSettings();
    Frames::RunFor(0.5);
    for (const Ref<Label>& word : {Screen().lowGraphicText, Screen().medGraphicText, Screen().highResolutionText}) {
      ASSERT_TRUE(word);
      sizes.push_back(word->Laid().size);
      EXPECT_FALSE(word->Laid().overflowed) << word->Text();
    }
    // Closes the menu so that the next pass opens it afresh at the other size.
    UIScreenManager::Instance()->ClearToRoot();
    Frames::RunFor(0.5);
  }
  Canvases::SetScreenSize({540, 960});
  Input::Resize({540, 960});
  // Three sizes were added upright and then three sideways, so entry 3 is held against 0, 4
  // against 1 and 5 against 2.
  for (size_t at = 3; at < sizes.size(); ++at) EXPECT_EQ(sizes[at], sizes[at - 3]) << at;
}

// The volume is a line of the sound list as its switches are, upright and sideways: on a card, with its caption
// inside it rather than bare at the list's edge.
TEST_F(SettingsTest, TheVolumeLineStandsOnACardWithItsCaptionInside) {
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    SCOPED_TRACE(screen.x);
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    OpenSettings();
    Frames::RunFor(0.5);
    GameObject& line = *Screen().volumeSliderGameObject;
    const Image* card = line.GetComponent<Image>();
    ASSERT_NE(card, nullptr) << "a card";
    EXPECT_EQ(card->GetColor(), Theme::Of(Tone::Card));
    // Both rectangles are taken in screen space, so the edges of the caption and the card can be
    // compared directly.
    const Rect frame = kit::ScreenRectOf(RectOf(line));
    const Label* caption = line.GetComponentInChildren<Label>();
    ASSERT_NE(caption, nullptr);
    const Rect text = kit::ScreenRectOf(caption->Rect());
    EXPECT_GE(text.x, frame.x + Theme::Gap);
    EXPECT_LE(text.y + text.height, frame.y + frame.height);
    EXPECT_GE(text.y, frame.y);
    UIScreenManager::Instance()->ClearToRoot();
    Frames::RunFor(0.5);
  }
  Canvases::SetScreenSize({540, 960});
  Input::Resize({540, 960});
  Input::NextFrame();
}

TEST_F(SettingsTest, AQuickDragAlongTheVolumeMovesItAndTurnsNoTab) {
  // This test also reads mainGUI's count of swipe blocks, so the legacy GUI is built before the
  // menu opens.
  LegacyGUI::RegisterTemplates();
  LegacyGUI::Build();
  UITabbedWindow& menu = OpenSettings();
  Frames::RunFor(0.5);
  Slider* slider = Screen().volumeSlider.Get();
  ASSERT_NE(slider, nullptr);
  // Starting from 0 leaves room to the right, so a drag that way must raise the value.
  slider->SetValue(0);
  Vec2 start;
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    if (item.object == &slider->Object()) start = item.area.Center();
  }
  // Ends the test here if the slider was not among the visible items or something lies over it;
  // the drag would otherwise prove nothing.
  ASSERT_EQ(Pointers::PressTarget(start), &slider->Object()) << "the volume is in reach";
  // To the right: from the last tab, a swipe that way would turn the menu back to the one before.
  const Vec2 end = start + Vec2(150, 0);
  Input::PressFinger(1, start);
  Frame();
  Input::MoveFinger(1, end);
  Frame();
  Input::ReleaseFinger(1, end);
  Frame();
  Frame();
  EXPECT_GT(slider->Value(), 0) << "the drag moved the volume";
  EXPECT_EQ(menu.LastIndex(), 2) << "and was no swipe";
  // Whatever block on swiping was taken during the drag must be given back once the finger is up.
  EXPECT_EQ(mainGUI::MenuSwipeBlockCount(), 0);
}

TEST_F(SettingsTest, ADragUpOverTheVolumeScrollsTheSettingsAndLeavesTheVolumeWhereThePressPutIt) {
  OpenSettings();
  Frames::RunFor(0.5);
  Slider* slider = Screen().volumeSlider.Get();
  ASSERT_NE(slider, nullptr);
  auto* list = slider->Object().GetComponentInParent<ScrollView>();
  ASSERT_NE(list, nullptr);
  Vec2 start;
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    if (item.object == &slider->Object()) start = item.area.Center();
  }
  ASSERT_EQ(Pointers::PressTarget(start), &slider->Object());
  const float before = list->NormalizedPosition().y;
  Input::PressFinger(1, start);
  Frame();
  // Read after the press and not before it, because the press itself may move the slider to the
  // finger. Only the drag that follows has to leave it alone.
  const float volume = slider->Value();
  // Six moves of 30 each, from 30 up to 180 above the start, so the drag grows over several frames
  // and ends where the finger is released. Input's y runs downwards, hence the minus.
  for (int step = 1; step <= 6; ++step) {
    Input::MoveFinger(1, start - Vec2(0, 30.0f * step));
    Frame();
  }
  Input::ReleaseFinger(1, start - Vec2(0, 180));
  Frame();
  EXPECT_NE(list->NormalizedPosition().y, before) << "the list moved under the drag";
  EXPECT_FLOAT_EQ(slider->Value(), volume);
}

TEST_F(SettingsTest, TheTabKeyWalksTheSettingsRingingEachAndReturnFlipsTheOneChosen) {
  OpenSettings();
  const auto key = [](const char* name) {
    Input::PressKey(name);
    Frame();
    Input::ReleaseKey(name);
    Frame();
  };
  // A control that is selected without its selection being shown counts as none, since the player
  // could not see where they are.
  const auto chosen = [] {
    Selectable* control = Selectable::Selected();
    return control && Selectable::SelectionShown() ? control->Object().Name() : std::string("(none)");
  };
  std::vector<std::string> walked;
  // Stops at the first sound switch; the limit of 40 steps keeps a walk that never gets there from
  // looping forever.
  for (int step = 0; step < 40 && std::ranges::find(walked, "SETTINGS_AUDIO") == walked.end(); ++step) {
    key("tab");
    walked.push_back(chosen());
  }
  ASSERT_EQ(walked.back(), "SETTINGS_AUDIO") << "the walk reaches the first setting";
  // If the first control turned up twice, the walk would have gone round a full circle before
  // reaching the switch.
  EXPECT_EQ(std::ranges::count(walked, walked.front()), 1) << "each control once before the walk comes round";
  GameObject* ring = Row("SETTINGS_AUDIO").Object().Find("FocusRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->ActiveInHierarchy()) << "the chosen control is ringed";

  const bool before = SaveData::Instance().audioEnabled;
  key("return");
  EXPECT_NE(SaveData::Instance().audioEnabled, before) << "Return flips the chosen switch";
  key("tab");
  key("tab");
  // Shift stays down over both taps, so two steps forward and two back must end on the switch they
  // began from.
  Input::PressKey("left shift");
  key("tab");
  key("tab");
  Input::ReleaseKey("left shift");
  EXPECT_EQ(chosen(), "SETTINGS_AUDIO") << "Shift+Tab walks back";
}

TEST_F(SettingsTest, TheRedeemRowSaysWhereItOpensUntilThePlayerHasGotOnAndThenOpensTheCodeEntry) {
  ContentLoader::RegisterContent();
  LegacyGUI::RegisterTemplates();
  LegacyGUI::Build();
  // A bare screen under the code entry's name is enough, as the test checks only which screen is
  // opened.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + "RedeemCodePopup",
                              [](GameObject& root) { root.AddComponent<UIScreen>(); });
  OpenSettings();
  UIScreenManager& screens = *UIScreenManager::Instance();
  Frames::Step();
  GameObject& button = *GameObject::FindAnywhere("RedeemCodeButton");
  // Kept by reference to the end of the test, so the menu has to stay open beneath the popup.
  const CanvasGroup& dimmed = *button.GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(dimmed.Alpha(), 0.5f) << "dimmed until the codes open";

  Screen().ZellCodesAction();
  Frames::Step();
  // The reason stands on the game's message, which stays until the player closes it.
  auto* popup = screens.GetActiveScreen<UISimplePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->titleText().Text(), Terms::Get("REDEEM/Title"));
  EXPECT_NE(popup->messageText().Text().find(Terms::Get("BIOMES/desert")), std::string::npos)
      << popup->messageText().Text();
  Frames::RunFor(5);
  EXPECT_EQ(screens.GetActiveScreen<UISimplePopup>(), popup);
  popup->OnOkayButton();
  Frames::RunFor(1);
  EXPECT_EQ(screens.GetActiveScreenName(), "SocialScreen");

  // The save is changed directly, so the helper is told to look again before the button's strength
  // is checked.
  SaveData::Instance().prestigeLevel = 1;
  button.GetComponent<BiomeUnlockGateHelper>()->CheckBiomeUnlockStatus();
  EXPECT_FLOAT_EQ(dimmed.Alpha(), 1) << "for good after a prestige";
  Screen().ZellCodesAction();
  EXPECT_EQ(screens.GetActiveScreenName(), "RedeemCodePopup");
}

TEST_F(SettingsTest, RestoringPurchasesSaysWhatTheStoreFoundOrThatItIsAway) {
  SaveTestFolder::Load();
  auto store = std::make_unique<LocalPurchaseService>();
  std::vector<std::string> owned;
  // The store asks this function for the owned products, and it reads the local list by reference.
  // Each case can therefore change the answer without installing a new store.
  store->SetOwnedProducts([&owned] { return owned; });
  PurchaseService::Install(std::move(store));
  OpenSettings();
  // None, several and exactly one, since the message words each differently: "no earlier
  // purchases", "2 earlier purchases were" and "1 earlier purchase was".
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "There are no earlier purchases"},
      {{"offer.starter", "feature.glow"}, "2 earlier purchases were found"},
      {{EliteSubController::ProductId}, "1 earlier purchase was found"},
  };
  for (const auto& [products, answer] : cases) {
    owned = products;
    Screen().RestorePurchases();
    Frames::RunFor(0.5);
    auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
    ASSERT_TRUE(popup);
    EXPECT_NE(popup->messageText().Text().find(answer), std::string::npos) << popup->messageText().Text();
    popup->OnOkayButton();
    Frames::RunFor(1);
  }
  EXPECT_TRUE(EliteSubController::IsSubscribed()) << "a subscription restored holds from then on";
  // Taken back before the offline part, so that the restored subscription does not linger.
  EliteSubController::SetSubscribed(false);
  Application::SetOffline(true);
  Screen().RestorePurchases();
  EXPECT_EQ(PopupMessage(), "UI_MENUS/SETTINGS_RESTORE_PURCHASES_UNAVAILABLE");
  Application::SetOffline(false);
}

TEST_F(SettingsTest, TheResolutionChoiceDrawsTheWorldCoarserAndIsKeptOnTheDevice) {
  SaveTestFolder::Load();
  OpenSettings();
  Screen().SetResolutionLow();
  EXPECT_EQ(Graphics::RenderScale(), 0.25f);
  EXPECT_TRUE(Chosen(Screen().lowResolutionText));
  EXPECT_FALSE(Chosen(Screen().highResolutionText));
  Screen().SetResolutionMedium();
  EXPECT_EQ(Graphics::RenderScale(), 0.5f);
  // A second Preferences object reads the file itself, so the 2 stored for the medium choice must
  // already be on disk. The fallback of -1 would show a missing key.
  EXPECT_EQ(Preferences(Paths::DataDirectory() / "preferences.json").GetInt("ResolutionSetting", -1), 2)
      << "written through at once, as the platform's own store is";
  // Moves the scale away from the choice first, so that 0.5 can only return by way of the stored
  // preference.
  Graphics::SetRenderScale(1);
  ResolutionController::RefreshResolutionFromPlayerPrefs();
  EXPECT_EQ(Graphics::RenderScale(), 0.5f);
}

}  // namespace
