/*
 * Puts a question with one or two answers on screen and runs the callback of the answer given. The
 * static creators either show the popup at once or give the modal queue a set-up function to run
 * when it comes up; both ways go through SetupPopup, which readies a popup for a new question. The
 * texts live in titleLoc and messageLoc and reach their labels through ShowTexts. Buttons,
 * background cancel and removal meet in Close, where hasInteracted lets only the first answer
 * through. BuildSimplePopupWith must have wired the widgets before any of this runs.
 */
#include "ui/UISimplePopup.h"

#include <utility>

#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

constexpr std::string_view ERROR_SOUND = "error";
constexpr std::string_view DETAIL_SOUND = "popup_open";

// Null means there is no manager, no screen came up, or the screen shown carries no UISimplePopup.
UISimplePopup* ShowPopup(const std::string& screenName) {
  auto manager = UIScreenManager::Instance();
  if (!manager) return nullptr;
  UIScreen* shown = manager->Show(screenName);
  return shown ? shown->Object().GetComponent<UISimplePopup>() : nullptr;
}

/// Runs `setUp` on the popup now, or queues it to run once the popup comes up.
UISimplePopup* ShowOrQueue(const std::string& screenName, bool showInstantly, bool force,
                           std::function<void(UISimplePopup&)> setUp) {
  // `force` matters only to the queue, so it is ignored on this path.
  if (showInstantly) {
    UISimplePopup* popup = ShowPopup(screenName);
    if (popup) setUp(*popup);
    return popup;
  }
  auto manager = UIScreenManager::Instance();
  if (!manager) return nullptr;
  // The set-up may run long after the caller has returned, so it is captured by value. A screen
  // without a UISimplePopup still shows, but is not set up.
  manager->QueueModal(UIPopupQueueData(screenName, Callback<UIScreen&>::Unowned([setUp](UIScreen& shown) {
                                         if (auto* popup = shown.Object().GetComponent<UISimplePopup>()) setUp(*popup);
                                       })),
                      force);
  // Null is also the normal result of queueing, so callers can't read it as a failure or configure
  // the popup through it.
  return nullptr;
}

// Literal words come back unchanged. Otherwise an earlier value of the same name is dropped first,
// so each name set here appears once: ("N", "3") followed by ("N", "5") leaves just ("N", "5").
kit::Words WithParameter(kit::Words words, const std::string& name, const std::string& value) {
  if (words.literal) return words;
  std::erase_if(words.parameters, [&](const auto& parameter) { return parameter.first == name; });
  words.parameters.emplace_back(name, value);
  return words;
}

}  // namespace

UISimplePopup* UISimplePopup::CreatePopup(const std::string& titleTerm, const std::string& messageTerm, bool ErrorSound,
                                          Callback<> CallbackFn) {
  UISimplePopup* popup = ShowPopup(DefaultScreen);
  if (!popup) return nullptr;
  // Showing a name that is already up returns the same popup, whose cancel button an earlier
  // question may have switched on.
  popup->cancelButton().SetActive(false);
  popup->SetupPopup(titleTerm, messageTerm, ErrorSound, std::move(CallbackFn), nullptr);
  return popup;
}

UISimplePopup* UISimplePopup::CreatePopupWithParam(const std::string& titleTerm, const std::string& messageTerm,
                                                   const std::string& paramTerm, const std::string& paramValue,
                                                   bool ErrorSound, Callback<> CallbackFn) {
  UISimplePopup* popup = CreatePopup(titleTerm, messageTerm, ErrorSound, std::move(CallbackFn));
  // Comes after the set-up because SetupPopup replaces both texts, and any parameters on them with
  // it.
  if (popup) popup->SetParameter(paramTerm, paramValue);
  return popup;
}

UISimplePopup* UISimplePopup::CreatePopup_TwoButton(TwoButton options) {
  const std::string screen = options.alternativeScreenToShow;
  const bool now = options.showInstantly;
  return ShowOrQueue(screen, now, false, [options](UISimplePopup& popup) { SetUpTwoButton(options, popup); });
}

// SetupPopup has to run first: it clears the cancel action and rebuilds the texts, so a parameter
// or cancel callback set before it would be lost. Empty yes and no terms leave the button labels
// as they are.
void UISimplePopup::SetUpTwoButton(const TwoButton& options, UISimplePopup& popup) {
  popup.SetupPopup(options.titleTerm, options.messageTerm, options.ErrorSound, options.CallbackFn, nullptr);
  popup.SetParameter(options.paramTerm, options.paramValue);
  popup.SetupCancelButton(options.cancelCallbackFn);
  popup.SetupIcon(options.p_icon);
  popup.allowBackgroundCancel = options.p_allowBGCancel;
  if (!options.yesTerm.empty()) popup.SetOkayText(options.yesTerm);
  if (!options.noTerm.empty()) popup.SetCancelText(options.noTerm);
  if (options.aboveTutorials) RaiseToAlertLayer(popup);
}

// The layer fields and the parent change together so that the popup's stated layer matches the
// canvas it hangs from. Without a canvas for that layer, the popup stays where it is.
void UISimplePopup::RaiseToAlertLayer(UISimplePopup& popup) {
  const auto manager = UIScreenManager::Instance();
  Canvas* layer = manager ? manager->GetCanvasLayer(ALERT_LAYER) : nullptr;
  if (!layer) return;
  popup.canvasLayer = UIScreenManager::ScreenLayer::Custom;
  popup.customCanvasLayer = ALERT_LAYER;
  popup.Object().SetParent(&layer->Object(), false);
}

UISimplePopup* UISimplePopup::CreatePopup_directText(const std::string& pTitle, const std::string& pMessage,
                                                     bool ErrorSound, Callback<> CallbackFn, bool p_force,
                                                     bool showInstantly) {
  return ShowOrQueue(DefaultScreen, showInstantly, p_force, [=](UISimplePopup& popup) {
    popup.cancelButton().SetActive(false);
    // Empty terms reset the popup's state and actions; the ready-made texts then replace the blank
    // ones and need a second ShowTexts to appear.
    popup.SetupPopup("", "", ErrorSound, CallbackFn, nullptr);
    popup.titleLoc = kit::Literal(pTitle);
    popup.messageLoc = kit::Literal(pMessage);
    popup.ShowTexts();
  });
}

UISimplePopup* UISimplePopup::CreatePopup_TwoButton_directText(const std::string& title, const std::string& message,
                                                               bool ErrorSound, Callback<> CallbackFn,
                                                               Callback<> cancelCallbackFn, const std::string& yesTxt,
                                                               const std::string& noTxt, bool showInstantly,
                                                               bool p_allowBGCancel) {
  return ShowOrQueue(DefaultScreen, showInstantly, false, [=](UISimplePopup& popup) {
    popup.SetupPopup("", "", ErrorSound, CallbackFn, nullptr);
    popup.titleLoc = kit::Literal(title);
    popup.messageLoc = kit::Literal(message);
    popup.ShowTexts();
    // Set after SetupPopup, which has just cleared the cancel action.
    popup.SetupCancelButton(cancelCallbackFn);
    popup.allowBackgroundCancel = p_allowBGCancel;
    if (!yesTxt.empty()) popup.SetOkayText(kit::Literal(yesTxt));
    if (!noTxt.empty()) popup.SetCancelText(kit::Literal(noTxt));
  });
}

void UISimplePopup::SetupPopup(const std::string& titleTerm, const std::string& messageTerm, bool ErrorSound,
                               Callback<> CallbackFn, Callback<> cancelCallbackFn) {
  // A popup shown again over itself is a fresh question.
  hasInteracted = false;
  // An empty term becomes an empty literal, so it is not treated as a term to translate.
  titleLoc = titleTerm.empty() ? kit::Literal("") : kit::Words(titleTerm);
  messageLoc = messageTerm.empty() ? kit::Literal("") : kit::Words(messageTerm);
  ShowTexts();
  // The sound belongs to the set-up, so a queued popup sounds when it comes up, not when it is
  // queued.
  Sounds::Play(ErrorSound ? ERROR_SOUND : DETAIL_SOUND);
  onFinishAction = std::move(CallbackFn);
  onCancelAction = std::move(cancelCallbackFn);
  // The last question's yes may have been a price the player could not pay.
  if (okayMuted) SetOkayPayable(true);
}

// Call this after SetupPopup, which turns a muted OK button back to payable.
void UISimplePopup::SetOkayPayable(bool payable) {
  okayMuted = !payable;
  kit::ShowPayable(*okay, payable);
}

void UISimplePopup::SetParameter(const std::string& name, const std::string& value) {
  titleLoc = WithParameter(titleLoc, name, value);
  messageLoc = WithParameter(messageLoc, name, value);
  ShowTexts();
}

// Has to follow each change to titleLoc or messageLoc. An empty message switches its label's
// object off, while the title's object stays as it is.
void UISimplePopup::ShowTexts() {
  titleLoc.ShowOn(*title);
  messageLoc.ShowOn(*message);
  message->Object().SetActive(!messageLoc.IsEmpty());
}

void UISimplePopup::SetupIcon(std::string_view picture) {
  icon->Object().SetActive(!picture.empty());
  if (picture.empty()) return;
  icon->SetSprite(kit::PictureOf(picture));
  // The slot is built clear while it has no picture; a picture shows in its own colours.
  icon->SetColor(Color::White);
}

// Also switches the button on, since the one-button creators hide it.
void UISimplePopup::SetupCancelButton(Callback<> CallbackFn) {
  onCancelAction = std::move(CallbackFn);
  cancelButton().SetActive(true);
}

void UISimplePopup::SetOkayText(const kit::Words& words) {
  words.ShowOn(*okay->Object().GetComponentInChildren<Label>(true));
}

void UISimplePopup::SetCancelText(const kit::Words& words) {
  words.ShowOn(*cancel->Object().GetComponentInChildren<Label>(true));
}

GameObject& UISimplePopup::cancelButton() const { return cancel->Object(); }

void UISimplePopup::OnOkayButton() { Close(onFinishAction); }

void UISimplePopup::OnCancelButton() { Close(onCancelAction); }

// Closes without running either answer's action, and does nothing unless the popup allows it.
void UISimplePopup::OnClickBlockCancel() {
  if (allowBackgroundCancel) Close(nullptr);
}

// Being taken away before an answer counts as one. Without background cancel it is a cancel, so
// the cancel action runs; with it, the popup closes and neither action runs. After an answer, only
// the base removal is left to do.
void UISimplePopup::Remove() {
  if (hasInteracted) {
    UIScreen::Remove();
  } else if (!allowBackgroundCancel) {
    OnCancelButton();
  } else {
    Close(nullptr);
  }
}

// Takes the action by value, so it does not depend on the popup's own members once the popup has
// been removed.
void UISimplePopup::Close(Callback<> action) {
  if (hasInteracted) return;
  // Set before the removal and the action, so a second press, or a Remove call reached from
  // either, cannot answer again.
  hasInteracted = true;
  // An answer given to a popup asked from a menu takes the player back there, as its close button does.
  const std::string opener = std::exchange(returnsTo, {});
  // The popup leaves before its action runs, so that a popup the action shows is a new one, which this one's
  // destruction leaves alone.
  RemoveSelf();
  action();
  // Comes after the action; if the action has already brought the opener up, it is not shown
  // again.
  BringBackOpener(opener);
}

// SetupPopup and the other setters use these references without checking them, so the template
// must be wired before the popup is set up.
void UISimplePopup::Wire(Label& titleLabel, Label& messageLabel, Button& okayButton, Button& cancelButton,
                         Image& iconImage) {
  title = titleLabel;
  message = messageLabel;
  okay = okayButton;
  cancel = cancelButton;
  icon = iconImage;
}

void UISimplePopupHelper::ShowPopup() { UISimplePopup::CreatePopup(TitleTerm, BodyTerm, false, nullptr); }

void BuildSimplePopup(GameObject& root) {
  BuildSimplePopupWith(root, [](kit::Stack&) {});
}

// `belowMessage` runs after the message is added and before the button row, so whatever it adds to
// the column lands between them.
void BuildSimplePopupWith(GameObject& root, const std::function<void(kit::Stack& body)>& belowMessage) {
  auto& popup = kit::Popup<UISimplePopup>(root, kit::Literal(""));
  // Makes the modal queue wait while this popup is the first entry.
  popup.isModal = true;
  auto& frame = popup.Frame();
  auto body = kit::Column(frame.Body());
  Image& icon = body.Picture("");
  // Stays off until SetupIcon is given a picture.
  icon.Object().SetActive(false);
  Label& message = body.Body(kit::Literal(""), Tone::Text);
  belowMessage(body);
  auto buttons = body.Row();
  Button& cancel = buttons.Button("UI_POPUP/CANCEL", {popup, &UISimplePopup::OnCancelButton}, Tone::Card);
  Button& okay = buttons.Button("UI_POPUP/OK", {popup, &UISimplePopup::OnOkayButton}, Tone::Go);
  popup.Wire(frame.Title(), message, okay, cancel, icon);
}
