#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "engine/data/Enum.h"
#include "engine/data/OrderedMap.h"

class Archive;
class TutorialEntity;

/// What ends a step that waits on the screens: a screen coming on top, a screen leaving the stack, or every menu and
/// popup over the main view closing.
ENUM(StepEnd, int32_t, ScreenOnTop, ScreenGone, MenusClosed)

/// How an overlay takes taps over the whole screen: not at all, from the start, or only while a step raises it as a
/// blocker (`screenBlocker`).
ENUM(TutorialClickArea, int32_t, None, Open, Blocker)

/// A line of text or a picture that an overlay shows in its column over the wall, known to the steps by its name.
struct TutorialMessage {
  std::string name;
  TermKey term;
  /// Shown instead of a text.
  Picture picture;
  bool large = false;
  /// Shown from the start, where other messages wait, faded out, for a step to show them.
  bool shown = false;

  void Describe(Archive& archive);
};

struct TutorialStepEnd {
  StepEnd when = StepEnd::ScreenOnTop;
  /// The screen of `ScreenOnTop` and `ScreenGone`.
  std::string screen;

  void Describe(Archive& archive);
};

/// The authored half of a tutorial's overlay, kept in its definition: the template it is made from and how it is
/// shown, what it says, what ends its waiting steps, and which tutorial follows it. The steps themselves are the
/// template's class (`FTETutorial_2`, ...), which reads this.
struct TutorialScript {
  /// The overlay's template under "UI/Tutorials/", the name of its class.
  std::string templateName;
  /// Shown by its definition (the start-up check, an earlier tutorial still to do), it replaces the one on screen.
  bool forced = true;
  /// Over everything, popups included; otherwise over the bar and under the popups.
  bool topmost = false;
  TutorialClickArea clickArea = TutorialClickArea::None;
  /// In the order they stand in the column.
  std::vector<TutorialMessage> messages;
  /// The texts that steps show elsewhere (a popup, a card), by the name the steps know them by.
  OrderedMap<std::string, TermKey> terms;
  /// The steps that end on the screens, by the step's name.
  OrderedMap<std::string, TutorialStepEnd> steps;

  /// What completion does besides marking the tutorial complete: the bar's buttons all back on, a step for the
  /// analytics, and the tutorial that follows `nextDelay` seconds later, replacing any on screen when `nextForced`.
  bool clearsMenuBar = false;
  std::string completedStep;
  ContentRef<TutorialEntity> next;
  double nextDelay = 0;
  bool nextForced = true;

  /// The definition has an overlay.
  bool IsSet() const { return !templateName.empty(); }
  const TutorialMessage* FindMessage(const std::string& name) const;

  void Describe(Archive& archive);

 private:
  void Check(const Archive& archive) const;
};
