#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CanvasGroup;

namespace kit {

/// A message that floats over the wall in the outlined look of the tutorials (a word of praise, "Back to digging!").
/// It stands in front of everything on the wall: as it fades in and out, its letters follow its shade, fainter than it,
/// so that the wall's pictures (the pickaxe) are dimmed under the shade before any letter shows over them, and never
/// read as standing over faint words. Two passing words, those that go by themselves after a moment, never stand on
/// screen at once: one that comes while another passes waits until that one has gone, up to `LongestWait`. A standing
/// word (a step's instruction, there until the step is done) holds back nothing, since what comes beside it belongs
/// with it.
class FloatingWord : public Component {
 public:
  /// The group whose opacity says whether the word shows.
  Ref<CanvasGroup> group;
  /// It goes by itself: its fade out is already under way or set for a moment ahead.
  bool passing = false;

  static constexpr double LongestWait = 3;

  /// Marks the message that `group` fades as a floating word.
  static FloatingWord& On(CanvasGroup& group);
  /// The floating word whose fade `group` is, if it is one.
  static FloatingWord* Of(CanvasGroup& group);
  /// Whether a passing word other than the one on `except` is on screen now.
  static bool AnyPassingBut(const GameObject* except);
  /// The screen rectangles, y up, of every floating word on screen now, passing or standing: a toast that comes
  /// while one shows keeps off it.
  static std::vector<Rect> Shown();

 protected:
  void LateUpdate() override;

 private:
  /// A fade of its own over each line of the word's letters, following the word's.
  std::vector<Ref<CanvasGroup>> letters;
};

}  // namespace kit
