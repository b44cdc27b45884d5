#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Label;

/// The card that names what a finger rests on: the name one word a line, just above the finger, growing to the right
/// and turned to grow to the left where that would leave the screen; a name still too wide for either side is shrunk
/// to fit.
class HoverOver : public Component {
 public:
  Ref<Label> textMesh;
  /// Canvas units from the finger to the card's corner, and the card's text size before any shrinking.
  Vec2 defaultOffset{0, 70};
  float defaultFontSize = 0;

  /// Shows the text of `term` and places the card by the finger at a point of the window (y down).
  void SetText(const std::string& term, Vec2 window);

 private:
  /// Where the card's corner goes, and whether the card then lies wholly on its canvas.
  bool PlaceAt(Vec2 point, bool growLeft);

  Vec2 calculatedOffset{0};
};

/// Press and hold on a part to read its name: a small card appears above the finger and goes when the finger lifts
/// or starts to drag, so that a list still scrolls under it. The parts of one canvas share one card.
class HoverOverHelper : public Component {
 public:
  /// How long a finger rests before the name shows, in real seconds.
  static constexpr double HOLD_SECONDS = 0.35;
  static inline const std::string TipName = "HoverTip";

  /// The term of the name.
  std::string TermID;

  /// The card of the canvas that `part` is on, if one was made.
  static GameObject* TipOf(GameObject& part);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool IsUnder(Vec2 window) const;
  void SetHover(bool shouldEnable, Vec2 window = {});
  static HoverOver& MakeTip(GameObject& canvas);

  int seenTouch = -1;
  int heldTouch = -1;
  double heldSince = 0;
  Vec2 pressedAt{0};
  bool showing = false;
};
