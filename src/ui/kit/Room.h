#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class RectTransform;
struct PlacedGraphic;

namespace kit {

/// The screen rectangle, y up from the bottom left, of a part of a screen canvas.
Rect ScreenRectOf(const RectTransform& rect);
/// The screen rectangle, y up, round what a drawn graphic covers, turned or not.
Rect DrawnRect(const PlacedGraphic& placed);

/// A card that stands on the wall for the player to read as they play (the goal, the quest tracker, the status
/// cards): toasts and bubbles never stand over one while it shows.
class KeptInSight : public Component {
 public:
  /// The screen rectangles, y up, of every such card in sight now.
  static std::vector<Rect> Shown();
  /// The same, of the cards that overlap `within` only: whether a card is covered is the costly question, and a
  /// card that stands elsewhere need not be asked it.
  static std::vector<Rect> Shown(const Rect& within);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Rect> ShownWithin(const std::optional<Rect>& within);
  static inline std::vector<const KeptInSight*> all;
};

/// On a line that stands by itself over every screen while it shows (a lesson's words beside its hand): a note that
/// comes while it stands keeps off it, as off the wall's cards, though no screen's hit test finds it under the menus.
class StandsOverScreens : public Component {
 public:
  /// The screen rectangles, y up, of every such line drawn now.
  static std::vector<Rect> Shown();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<const StandsOverScreens*> all;
};

/// On a part of the main view that stays the player's while a lesson points elsewhere (block sync, open to the player
/// once the first lessons are done): a lesson's blocker over it leaves it the taps on it, as it leaves the wall its
/// digging.
class OpenDuringLessons : public Component {};

/// On a control outside the menu bar that opens one of the bar's menus (`screen`, as the bar names it): a lesson's
/// blocker over it passes its taps on exactly as it does those of that menu's bar button, while the lesson leaves that
/// button on, and the menu it opens is the player's as one opened from the bar is.
class OpensBarMenu : public Component {
 public:
  std::string screen;
};

/// How far what is drawn of `rect`'s parts in sight reaches below its foot, in `rect`'s own units: none while they keep
/// within it. What hangs under a card hangs under that too, so that a card whose words have outgrown it for a moment
/// is still clear of the next one.
float OverhangBelow(const RectTransform& rect);

/// `box` moved as little as keeps it within the margins of `area` (`margin` from each edge; all in the same units):
/// the rule for every bubble, toast or hint, that stands beside something. A box too wide or too tall for the room
/// between the margins stands in the middle of it that way. It keeps `margin` off each of `apart` too (the cards
/// kept in sight), where a shift within the margins clears it; where none does, it stays where the margins put it.
Rect KeepWithinMargins(Rect box, const Rect& area, float margin, const std::vector<Rect>& apart = {});

/// A box that stands over a screen as a popup does (a lesson's card, a hint) and never leaves its parent: it takes
/// the size it was given where the parent has room for it and `margin` on each side, else what the parent leaves, and
/// it moves as little as keeps it inside. A menu turned sideways is narrower than a phone, and a card sized for the
/// phone would hang off its edge, under the wall's panels.
class KeptInside : public Component {
 public:
  /// Places `object` at `anchor` of its parent (anchors and pivot on that point) at `size` when it fits, `position`
  /// from the anchor, and keeps it inside from then on.
  static KeptInside& Place(GameObject& object, Vec2 anchor, Vec2 size, Vec2 position = {}, float margin = 10);

  Vec2 Size() const { return size; }
  /// The size the box takes where its parent has room for it.
  void SetSize(Vec2 to) { size = to; }
  /// Moves the box's own place, from its anchor; it is still kept inside.
  void SetPosition(Vec2 at) { position = at; }
  /// Sizes and moves the box for its parent's rectangle now; it does so by itself once a frame.
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }

 private:
  Vec2 size{0};
  Vec2 position{0};
  float margin = 0;
};

/// Where a label that floats up the wall starts and how far it rises.
struct Rising {
  Rect start;
  float rise = 0;
};

/// The way of a label that floats up from `box` by `rise` (y up, like `area`) without meeting a panel: it keeps
/// `margin` off each of `panels` all the way. A clear way is kept as it is; else the label starts as near as it can,
/// within `area`, where the whole rise is clear (lower, under the panel in its way, or higher, over the one it would
/// start on); where none is, it starts where it has the most room and rises only that far, so that it fades before it
/// gets to the panel. None when no start within `area` is off every panel.
std::optional<Rising> RiseClear(const Rect& box, float rise, const Rect& area, float margin,
                                const std::vector<Rect>& panels);
/// Panels that many labels' ways are weighed against in turn: kept as found and, once, from the lowest up.
class PanelsToKeepOff {
 public:
  PanelsToKeepOff() = default;
  explicit PanelsToKeepOff(std::vector<Rect> panels);
  const std::vector<Rect>& AsFound() const { return asFound; }
  /// The same panels by their bottom edges, lowest first.
  const std::vector<Rect>& LowestFirst() const { return lowestFirst; }
  /// Where each panel as found stands among them lowest first.
  const std::vector<uint32_t>& Ranks() const { return ranks; }

 private:
  std::vector<Rect> asFound;
  std::vector<Rect> lowestFirst;
  std::vector<uint32_t> ranks;
};
/// As above, the panels sorted once for all the labels weighed against them.
std::optional<Rising> RiseClear(const Rect& box, float rise, const Rect& area, float margin,
                                const PanelsToKeepOff& panels);
/// What the canvases draw now over the wall, in window pixels from the bottom left: the panels, cards, bars, buttons
/// and texts a label rising on the wall must keep off. A backdrop that dims the whole screen is none of them.
std::vector<Rect> PanelsInSight();

}  // namespace kit
