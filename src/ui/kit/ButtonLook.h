#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/canvas/Layout.h"
#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"

class Button;
class Image;
class Label;

namespace kit {

/// Keeps a kit button quiet while it takes no taps, so that a button that cannot be pressed never reads as one to
/// press. Once it takes taps again it gets back the colours it had, unless its screen painted it meanwhile.
///
/// A button held back only for a moment (its popup has just come up by itself and is settling, or a canvas group over
/// it waits before it lets taps through) keeps its colours but shows faint until it takes taps, so that the player
/// sees it is not live yet rather than wonder why a tap did nothing.
class ButtonLook : public Component {
 public:
  /// How strongly a button held back for a moment shows.
  static constexpr float WaitingAlpha = 0.5f;
  /// Wires a button built by the kit: its face and its caption.
  void Wire(Button& button, Image& face, Label& caption);

 protected:
  void LateUpdate() override;

 private:
  Ref<Button> button;
  Ref<Image> face;
  Ref<Label> caption;
  bool quiet = false;
  bool waiting = false;
  Color faceColor, captionColor;
};

/// Keeps a kit button at least as wide as its caption needs in two lines at most at the smallest text size, with its
/// words whole: a row short of room narrows its other parts instead, where the button would otherwise shrink to a
/// thumb's width and cut its caption ("Watc") or stack it in a column of tiny letters. Given room, it asks for its
/// caption on one line at the caption's own size, so that a button alone at a row's end ("Place") reads as large as
/// the captions beside it rather than at the floor. Kit buttons side by side are
/// left to share their row evenly, as the row gives it; where a share is too narrow for a caption's longest word at
/// the smallest size ("Max" among four counts in the menus' column sideways), the face's side insets give way to it
/// before the word would break. A figure, such as a price, keeps its own size: its least width holds it whole at that
/// size, the insets giving way to it first.
/// On a price's figure: the face it stands in never squeezes it below its width at its own size, so that a row short
/// of room takes from the price's words beside it, which shrink, before the figure would.
class WholeFigure : public Component, public LayoutSource {
 public:
  float MinWidth() const override;
  int LayoutPriority() const override { return 1; }
};

class CaptionRoom : public Component, public LayoutSource {
 public:
  void Wire(Label& caption);
  /// For a caption that is a figure, such as a price's amount: it keeps to one line, and its button keeps the room
  /// for it beside other buttons too, since a figure broken over two lines ("130" over "0") reads as two.
  void KeepOnOneLine() {
    oneLine = true;
    measured.reset();
    settledAt.reset();
  }
  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return room; }
  float PreferredWidth() const override { return shared; }
  int LayoutPriority() const override { return 2; }

 protected:
  void LateUpdate() override;

 private:
  /// What this button needs: its parts at their least and its caption at the floor, on one line or in two; or, not
  /// `atFloor`, its caption on one line at its own size, which is what it asks for given room. With `thinInsets`
  /// the face's side insets count at the sliver they give way to; with `wordsWhole` the face's other words (a price's
  /// name beside its figure) count on one line rather than by their longest word.
  float Least(bool oneLine, bool atFloor = true, bool thinInsets = false, bool wordsWhole = false) const;
  /// The side insets that leave the caption its longest word at the floor in the button's present width.
  Padding InsetsForWidth(const HorizontalLayoutGroup& face) const;
  /// The room the caption's longest word takes at the floor, or all of it on one line for a figure.
  float WordRoom(float scale) const;

  Ref<Label> caption;
  bool oneLine = false;
  float room = -1;
  float shared = -1;
  /// What `LateUpdate` does when something may have changed.
  void LookAtFace();
  /// `Layout::Changes` and the fonts' registrations when the button was last looked at and left as it stood.
  std::optional<std::pair<uint64_t, uint64_t>> settledAt;
  /// The face's insets as the kit built them, before any gave way.
  std::optional<Padding> built;
  /// The insets it gave the face last.
  std::optional<Padding> applied;
  /// The last word room measured and what it was measured from: a caption keeps its text and look for many frames.
  struct Measured {
    std::string text;
    TextStyle style;
    float scale = 0;
    uint64_t fonts = 0;
    float room = 0;
  };
  mutable std::optional<Measured> measured;
  /// The same for the caption's whole width at the floor, on one line and in two at most: a layout asks for the least
  /// width many times over while nothing in the caption changes.
  /// The third is the one line at the caption's own size.
  mutable std::array<std::optional<Measured>, 3> leastCaption;
  float CaptionLeast(bool oneLine, bool atFloor, float scale) const;
  /// `known`'s room while the caption's text, look, scale and fonts are those it was measured from; else `measure` of
  /// the caption at its floor (or at its own size, not `atFloor`), kept in `known`.
  float Remembered(std::optional<Measured>& known, float scale, const std::function<float(const TextStyle&)>& measure,
                   bool atFloor = true) const;
};

}  // namespace kit
