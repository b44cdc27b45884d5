#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "ui/about/UITextPage.h"

/// The about page of the menus: an authored text with the app version, the build and the year filled in, links that
/// can be tapped, and a button to reach support. It is destroyed when hidden, so every show fills it anew.
class UIAboutScreen : public UITextPage {
 public:
  static inline const std::string ScreenName = "AboutScreen";
  static inline const std::string TextPath = "Text/about";

  /// Fills the placeholders of the text and shows it.
  void Init() override;
  void ContantUsAction();

  /// The text with "XversionstringX", "XbuildstringX" and "XyearX" filled in, for a given year.
  static std::string FillPlaceholders(std::string text, int year);
  /// "Build " and the number, then a line each for the commit, engine and Xcode versions that are not blank.
  static std::string BuildBlock();
  /// The backend's year when its time is known, else the device's; never before 2021.
  static int CurrentYear();

  static void RegisterTemplate();
};

/// The questions and answers of the menus, with a button to the players' chat server for feedback and one to
/// support. Destroyed when hidden.
class UIFAQScreen : public UITextPage {
 public:
  static inline const std::string ScreenName = "FAQScreen";
  static inline const std::string TextPath = "Text/faq";

  void Init() override;
  void FeedbackAction();
  void ContantUsAction();
  /// The answers with the page's buttons named by their captions in place of "XcontactX" and "XfeedbackX".
  static std::string FillButtonNames(std::string text);

  static void RegisterTemplate();
};
