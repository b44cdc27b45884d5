/*
 * Decides whether to ask about one kind of reminder, queues the question and carries a yes into
 * the save. OfferFor is the gated way in and hands over to ShowPrompt, whose queued callback runs
 * SetupPrompt to pick the words and picture from pushConfigs. SetupPrompt also leaves the kind in
 * pushLoc, from which WhenConfirm learns which switch to set, so it has to run before the player
 * answers.
 */
#include "platform/notifications/UIPushNotifPopup.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Preferences.h"
#include "engine/scene/GameObject.h"
#include "platform/notifications/NotificationController.h"
#include "save/SaveData.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

/// The device remembers each kind it has asked about, apart from the save: the answer is the device's.
std::string AskedKey(UIPushNotifPopup::PushLoc location) {
  // The enum's number is part of the stored key, Boss giving "PushPromptAsked_2", so renumbering
  // PushLoc would attach old answers to other kinds.
  return "PushPromptAsked_" + std::to_string(static_cast<int32_t>(location));
}

/// The player's switch for the reminders of `location`: both chest waits share the chest switch.
bool SaveData::* SwitchOf(UIPushNotifPopup::PushLoc location) {
  // Returns a pointer to the member, not its value, so that RemindersOn reads and WhenConfirm
  // writes the same field.
  switch (location) {
    case UIPushNotifPopup::PushLoc::Boss:
      return &SaveData::bossNotifEnabled;
    case UIPushNotifPopup::PushLoc::Furnace:
      return &SaveData::furnaceNotifEnabled;
    case UIPushNotifPopup::PushLoc::FreeChest:
    case UIPushNotifPopup::PushLoc::ChestUnlock:
      break;
  }
  return &SaveData::chestNotifEnabled;
}

}  // namespace

bool UIPushNotifPopup::RemindersOn(PushLoc location) {
  return SaveData::HasInstance() && SaveData::Instance().*SwitchOf(location);
}

void UIPushNotifPopup::ShowPrompt(PushLoc location) {
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  if (!screens) return;
  // The offer comes unasked, often from a popup's own button: it waits its turn behind that popup.
  screens->QueueModal(UIPopupQueueData(ScreenName, Callback<UIScreen&>::Unowned([location](UIScreen& shown) {
                                         if (auto* popup = dynamic_cast<UIPushNotifPopup*>(&shown))
                                           popup->SetupPrompt(location);
                                       })),
                      false);
}

bool UIPushNotifPopup::OfferFor(PushLoc location) {
  // The screen manager is tested here although ShowPrompt tests it too: without one, the kind
  // would be marked as asked with nothing shown.
  if (!SaveData::HasInstance() || RemindersOn(location) || !NotificationController::MayOfferReminders() ||
      !UIScreenManager::Instance()) {
    return false;
  }
  Preferences& preferences = Preferences::Shared();
  if (preferences.GetInt(AskedKey(location), 0) != 0) return false;
  // Marked before the prompt is queued, so while it waits behind another popup a second offer of
  // the same kind is refused.
  preferences.SetInt(AskedKey(location), 1);
  preferences.Save();
  ShowPrompt(location);
  return true;
}

void UIPushNotifPopup::SetupPrompt(PushLoc location) {
  for (const PushLocConfig& config : pushConfigs) {
    // A kind without an entry keeps the template's blank text and default picture, yet still lands
    // in pushLoc.
    if (config.location != location) continue;
    if (bodyLoc) kit::Words(config.bodyLoc).ShowOn(*bodyLoc);
    if (bodyIcon) bodyIcon->SetSprite(kit::PictureOf(config.icon));
  }
  pushLoc = location;
}

void UIPushNotifPopup::WhenConfirm() {
  if (SaveData::HasInstance()) SaveData::Instance().*SwitchOf(pushLoc) = true;
  Remove();
}

void BuildPushNotifPopup(GameObject& root) {
  auto& popup = kit::Popup<UIPushNotifPopup>(root, "UI_POPUP/PUSH_TITLE");
  popup.titleLoc = popup.Title();
  auto body = kit::Column(popup.Body());
  popup.bodyIcon = body.Picture("ui/push_chestunlock", Theme::IconSize * 2);
  popup.bodyLoc = body.Body(kit::Literal(""), Tone::Text);
  body.Caption("UI_POPUP/PUSH_SETTINGS_HINT");
  auto buttons = body.Row();
  buttons.Button("UI_POPUP/RESPONSE_NOTNOW", {popup, &UIPushNotifPopup::WhenCancel}, Tone::Edge)
      .Object()
      .SetName("NotNow");
  buttons.Button("UI_POPUP/PUSH_YES", {popup, &UIPushNotifPopup::WhenConfirm}).Object().SetName("RemindMe");
  using Loc = UIPushNotifPopup::PushLoc;
  popup.pushConfigs = {
      {Loc::FreeChest, "UI_POPUP/PUSH_FREECHEST", "ui/push_freechest"},
      {Loc::ChestUnlock, "UI_POPUP/PUSH_CHESTUNLOCK", "ui/push_chestunlock"},
      {Loc::Boss, "UI_POPUP/PUSH_BOSS", "ui/push_boss"},
      {Loc::Furnace, "UI_POPUP/PUSH_FURNACE", "ui/push_furnace"},
  };
}
