#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Label;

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
  static GameObject& MakeTip(GameObject& canvas);

  int seenTouch = -1;
  int heldTouch = -1;
  double heldSince = 0;
  Vec2 pressedAt{0};
  bool showing = false;
};
