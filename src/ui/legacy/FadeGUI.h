#pragma once

#include <optional>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class Image;

/// A full-screen overlay of one colour that fades in, out, or in, holds and out again: flashes of white or of an
/// effect's colour, and fades to black. All fades ease in cubically. Between fades it is clear and black.
class FadeGUI : public Component {
 public:
  Ref<CanvasGroup> cGroup;
  Ref<Image> FadeImage;

  TweenId FadeIn(float duration, std::optional<Color> withColor = std::nullopt);
  /// Completes a fade still running at once, without what it would do at its end, and fades to clear.
  TweenId FadeOut(float duration);
  /// Rises over `duration`, stays for `durationToHold`, falls over `duration`, and ends clear and black.
  void FadeInWithHold(float duration, float durationToHold, std::optional<Color> withColor = std::nullopt);
  /// Completes the tracked fade, with its end, and clears the overlay back to black.
  void ResetFade();

  float Alpha() const;
  Color CurrentColor() const;
  bool IsFading() const { return m_Fading; }

 private:
  TweenId Track(float to, float duration);

  TweenId currentTweener = -1;
  /// Where the tracked fade ends.
  float trackedTarget = 0;
  bool m_Fading = false;
};
