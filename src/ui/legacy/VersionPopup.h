#pragma once

#include <string>

#include "ui/legacy/PopupView.h"

/// Tells the player that a newer version is out, with what it brings, and offers to fetch it. Its buttons answer once
/// the message has faded in. A required update has no way to put it aside: fetching leaves it up.
class VersionPopup : public PopupView {
 public:
  VersionPopup(std::string newVersion, const std::string& newMessage, bool required);

  /// The message broken into lines for the popup: a word ending a heading ("New:") ends its line, and no line holds
  /// more than four words.
  static std::string Rewrap(const std::string& message);

  const std::string& Title() const { return title; }
  const std::string& Message() const { return message; }
  bool Required() const { return required; }

  void DrawView() override;

  TweenRect backgroundRect, titleRect, messageRect, topButton, bottomButton;

 private:
  std::string title, message, dismissText, updateText;
  bool required;
  TextStyle titleStyle, messageStyle, buttonStyle;
};
