#pragma once

#include <string>

#include "ui/legacy/PopupView.h"

/// Short explanations drawn on the legacy layer: a title and a few lines on a dark panel.

/// What the store's offers are and how long they last; closed by its button once it has faded in.
class OfferwallInfoPopup : public PopupView {
 public:
  OfferwallInfoPopup();

  void DrawView() override;

  TweenRect backgroundRect, titleRect, bodyRect, buttonRect;

 private:
  std::string title, body, okay;
  TextStyle titleStyle, bodyStyle, buttonStyle, buttonShadowStyle;
};

/// What runic dust is for and where it comes from; a tap anywhere closes it once it has mostly faded in.
class RunicInfoPopup : public PopupView {
 public:
  /// The share of its fade-in after which a tap closes it.
  static constexpr float CLOSABLE_ALPHA = 0.7f;

  RunicInfoPopup();

  void DrawView() override;

  TweenRect backgroundRect, titleRect, infoRect;

 private:
  std::string title, info;
  TextStyle titleStyle, infoStyle;
};
