#pragma once

#include <string>
#include <vector>

#include "content/ContentRef.h"

class Archive;

/// One line a character of the game speaks in the chat box, authored in data/config/ChatBoxData.json.
struct ChatBoxData {
  /// The line's id, which callers play it by.
  std::string name;
  /// The speaker's picture.
  Picture icon;
  /// The short sound of every typed character.
  SoundName voice;
  /// The line's term.
  TermKey localizedText;
  /// When not empty, one of these terms is picked at random on each play instead.
  std::vector<TermKey> localizedTextList;
  /// The box keeps taps off what lies under it while it shows.
  bool shouldClickBlock = false;
  /// Seconds a character.
  float speed = 0.08f;
  /// A boss's secret code: the first play records it in the save, and later plays say `alternativeText`.
  bool isSpecialBossCode = false;
  std::string bossCode;
  TermKey alternativeText;

  void Describe(Archive& archive);
};
