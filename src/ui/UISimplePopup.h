#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Words.h"

class Button;
class GameObject;
class Image;
class Label;

/// The message popup that the whole game uses to tell the player something or to ask a yes-or-no question, with
/// texts given as terms or as literal text. The first press decides: its action runs once, the popup leaves, and a
/// popup the action shows is a new one that stays.
///
///     UISimplePopup::CreatePopup("SHOP/NoRoomTitle", "SHOP/NoRoomBody");
///     UISimplePopup::CreatePopup_TwoButton({.titleTerm = "SAVE/ResetTitle", .messageTerm = "SAVE/ResetBody",
///                                           .CallbackFn = {this, &Menu::Reset}});
class UISimplePopup : public UIScreen {
 public:
  /// The canvas layer of what the player must answer before anything else, over the tutorials' tap areas: the save
  /// conflict and the failed syncs that a reinstall can meet during the first tutorial.
  static constexpr int ALERT_LAYER = 100;
  /// Moves a shown popup onto `ALERT_LAYER`.
  static void RaiseToAlertLayer(UISimplePopup& popup);

  /// The template most callers show.
  static inline const std::string DefaultScreen = "SimplePopup";

  /// What `CreatePopup_TwoButton` asks.
  struct TwoButton {
    std::string titleTerm;
    std::string messageTerm;
    bool ErrorSound = false;
    /// Run by OK, then by cancel.
    Callback<> CallbackFn;
    Callback<> cancelCallbackFn;
    /// Terms of the two buttons; empty keeps the template's.
    std::string yesTerm;
    std::string noTerm;
    /// Shown now instead of waiting in the modal queue.
    bool showInstantly = false;
    /// A tap beside the popup, or the back key, closes it without either action.
    bool p_allowBGCancel = false;
    /// One parameter, filled into the title and the message.
    std::string paramTerm;
    std::string paramValue;
    /// A picture id shown above the message; none hides the picture.
    std::string p_icon;
    std::string alternativeScreenToShow = DefaultScreen;
    /// Shown on `ALERT_LAYER`, so that it takes taps even over a tutorial's full-screen tap area.
    bool aboveTutorials = false;
  };

  /// A one-button popup shown now. None when there is no such template.
  static UISimplePopup* CreatePopup(const std::string& titleTerm, const std::string& messageTerm,
                                    bool ErrorSound = false, Callback<> CallbackFn = nullptr);
  /// The same with one parameter filled into the title and the message.
  static UISimplePopup* CreatePopupWithParam(const std::string& titleTerm, const std::string& messageTerm,
                                             const std::string& paramTerm, const std::string& paramValue,
                                             bool ErrorSound = false, Callback<> CallbackFn = nullptr);
  /// A two-button popup: the popup when shown now, none when queued.
  static UISimplePopup* CreatePopup_TwoButton(TwoButton options);
  /// A one-button popup of literal texts, shown now or queued (`p_force` first takes the view back to the root).
  static UISimplePopup* CreatePopup_directText(const std::string& pTitle, const std::string& pMessage,
                                               bool ErrorSound = false, Callback<> CallbackFn = nullptr,
                                               bool p_force = false, bool showInstantly = true);
  /// A two-button popup of literal texts; empty button texts keep the template's.
  /// Nothing in the game calls it yet.
  static UISimplePopup* CreatePopup_TwoButton_directText(const std::string& title, const std::string& message,
                                                         bool ErrorSound, Callback<> CallbackFn,
                                                         Callback<> cancelCallbackFn, const std::string& yesTxt = "",
                                                         const std::string& noTxt = "", bool showInstantly = false,
                                                         bool p_allowBGCancel = false);

  /// Sets the two terms, plays the popup's sound and keeps the two actions.
  void SetupPopup(const std::string& titleTerm, const std::string& messageTerm, bool ErrorSound, Callback<> CallbackFn,
                  Callback<> cancelCallbackFn);
  /// Shows the picture above the message; an empty id hides it.
  void SetupIcon(std::string_view picture);
  /// Shows the cancel button with its action.
  void SetupCancelButton(Callback<> CallbackFn);
  /// Fills a parameter into the title and the message.
  void SetParameter(const std::string& name, const std::string& value);
  void SetOkayText(const kit::Words& words);
  void SetCancelText(const kit::Words& words);
  /// Shows the yes as a price that can be paid, lit, or one that cannot, muted; the next question lights it again.
  void SetOkayPayable(bool payable);

  void OnOkayButton();
  void OnCancelButton();
  /// A tap beside the popup: closes it without either action, when allowed.
  /// Nothing in the game calls it yet.
  void OnClickBlockCancel();
  /// The back key, `Back` and the close button: cancels, unless a tap beside may close it quietly.
  void Remove() override;

  bool allowBackgroundCancel = false;

  Label& titleText() const { return *title; }
  /// Nothing in the game calls it yet.
  Label& messageText() const { return *message; }
  Button& OkButton() const { return *okay; }
  GameObject& cancelButton() const;

  /// Wires a popup built by its template.
  void Wire(Label& title, Label& message, Button& okay, Button& cancel, Image& icon);

 private:
  static void SetUpTwoButton(const TwoButton& options, UISimplePopup& popup);
  void Close(Callback<> action);
  void ShowTexts();

  bool hasInteracted = false;
  bool okayMuted = false;
  kit::Words titleLoc;
  kit::Words messageLoc;
  Callback<> onFinishAction;
  Callback<> onCancelAction;
  Ref<Label> title;
  Ref<Label> message;
  Ref<Button> okay;
  Ref<Button> cancel;
  Ref<Image> icon;
};

/// Lets a button open a fixed message popup.
class UISimplePopupHelper : public Component {
 public:
  std::string TitleTerm, BodyTerm;

  void ShowPopup();
};

namespace kit {
class Stack;
}

/// Builds the "SimplePopup" template.
void BuildSimplePopup(GameObject& root);
/// The same popup with more between its message and its buttons, which `belowMessage` adds to the popup's column.
void BuildSimplePopupWith(GameObject& root, const std::function<void(kit::Stack& body)>& belowMessage);
