/*
 * Queues and runs the canvas popup that announces a new version. ShowVersionPopup moves to the
 * main scene and queues the popup by name; when it is shown, the queued callback passes the
 * version, text and required flag to Setup. That flag then governs each way of closing it here.
 */
#include "ui/popups/UIVersionPopup.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/scene/Resources.h"
#include "game/SceneController.h"
#include "ui/about/LinkSettings.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"

namespace {

// The labels start empty and are kept on the popup, as is the Later button's object, for Setup to
// fill in or hide.
void BuildVersionPopup(GameObject& root) {
  auto& popup = kit::Popup<UIVersionPopup>(root, "VERSION/Title");
  popup.isModal = true;
  auto body = kit::Column(popup.Body());
  popup.versionText = body.Heading(kit::Literal(""), Tone::Picks);
  popup.descriptionText = body.Body(kit::Literal(""));
  auto buttons = body.Row();
  popup.laterButton = buttons.Button("VERSION/Later", {&popup, &UIVersionPopup::LaterClicked}, Tone::Edge).Object();
  buttons.Button("VERSION/Update", {&popup, &UIVersionPopup::UpdateClicked}, Tone::Go);
}

}  // namespace

void UIVersionPopup::ShowVersionPopup(bool required, const std::string& version, const std::string& description) {
  // The values are captured by copy because both callbacks may run after the caller's strings are
  // gone.
  SceneController::RunOnMainScene(Callback<>::Unowned([required, version, description] {
    auto manager = UIScreenManager::Instance();
    // Checks the popup on screen as well as the one still queued. A repeated call is dropped along
    // with its version and description.
    if (manager->GetActiveScreen<UIVersionPopup>() || manager->GetExistingUIPopupQueueData(ScreenName)) return;
    // It waits its turn behind any other popup.
    manager->QueueModal(
        UIPopupQueueData(ScreenName, Callback<UIScreen&>::Unowned([required, version, description](UIScreen& shown) {
                           dynamic_cast<UIVersionPopup&>(shown).Setup(required, version, description);
                         })),
        false);
  }));
}

void UIVersionPopup::Setup(bool isRequired, const std::string& version, const std::string& description) {
  required = isRequired;
  versionText->SetTerm("VERSION/Version", {{"VERSION", version}});
  descriptionText->SetText(description);
  // A required update loses both the Later button and the frame's close button.
  laterButton->SetActive(!required);
  Frame().CloseButton().Object().SetActive(!required);
}

void UIVersionPopup::UpdateClicked() {
  LinkSettings::OpenURL(LinkSettings::Get().UpdateURL);
  // A required notice stays up after the link opens.
  if (!required) Remove();
}

void UIVersionPopup::LaterClicked() {
  if (!required) Remove();
}

// Without this, the back key would still close a required notice whose buttons for that are
// hidden.
void UIVersionPopup::OnBack() {
  if (!required) UIScreen::OnBack();
}

void UIVersionPopup::RegisterTemplate() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, BuildVersionPopup);
}
