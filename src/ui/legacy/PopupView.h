#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/text/TextLayout.h"
#include "foundation/ResourceManager.h"
#include "ui/legacy/TweenRect.h"

/// A popup of the immediate-mode layer. Its caller builds it and hands it to the `PopupViewController`, which draws
/// one view at a time. A view lays itself out in screen proportions when built, slides and fades in on its first
/// pass, draws itself every pass, and ends by setting `popUpComplete`.
class PopupView : public Tracked {
 public:
  virtual ~PopupView() = default;

  /// The four areas around the popup (left, right, above, below), once worked out.
  std::optional<std::array<Rect, 4>> OutsideRects;
  /// Set by the view or the controller; the controller cleans the view up on its next pass.
  bool popUpComplete = false;
  bool introAnimationsFired = false;
  /// The view runs its own entrance instead of the standard intro.
  bool customAnimations = false;
  std::optional<AudioLabel> popupJingle;
  /// What the standard intro slides into place and fades in.
  std::vector<TweenRect*> animationRects;
  float animationSpeed = 0.2f;
  /// Pixels the intro slides; below 0 for a tenth of the screen's height.
  float animationDistance = -1;
  /// The rectangles rise into place; false, they drop.
  bool animationDirectionUP = true;
  Ease animationTween = Ease::OutCubic;
  /// Keeps taps off the canvas screens below from its first pass until it is cleaned up, for a view whose own buttons
  /// would otherwise also press what lies under them.
  bool blocksCanvasTaps = false;
  static inline const std::string ClickBlockKey = "PopupView";

  virtual void DrawView() {}
  virtual void Cleanup() {}
  virtual void CustomAnimations() {}

  /// One pass: marks the layer busy, runs the entrance the first time, then draws.
  void baseDrawView();
  void baseCleanup();
  /// Nothing in the game calls it yet.
  void CalcOutsideRects(const Rect& popUpSize);
  /// Invisible buttons over the outside areas: true when one was tapped, so the view can close on a tap outside.
  /// Nothing in the game calls it yet.
  bool ButtonOutsideRects();

 protected:
  void IntroAnimations();

  /// The dark box with a light edge that the message views stand on, faded with the rectangle.
  static void DrawPanel(const TweenRect& area);
  /// A button face in the go tone with its caption; true in the pass in which it was tapped.
  static bool DrawButton(const TweenRect& area, std::string_view caption, const TextStyle& style);
};
