#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class GameObject;
class ScrollView;
class UIChestWidget;

/// The chest bar on the chest tab: a widget for each normal slot and one for the free slot, four across, and arrows
/// once more than four open slots do not fit.
class UIChestController : public Component {
 public:
  std::vector<Ref<UIChestWidget>> chestWidgets, freeChestWidgets;
  Ref<GameObject> rectForChestDiscovery, chestViewport, leftArrow, rightArrow, arrowHolder;
  Ref<ScrollView> chestScrollRect;
  float spacing = 12;
  /// Slots that always fit across without arrows.
  static constexpr int ShownAcross = 4;

  void Activate();
  void UpdateView();
  void Deactivate();
  /// Shows the arrow that leads where there is more to see.
  void onScrollChange(Vec2 value);
  /// Nothing in the game calls it yet.
  void WhenLeftArrow();
  /// Nothing in the game calls it yet.
  void WhenRightArrow();

  /// The side of each square slot widget in a viewport of `viewport`.
  static float SlotSide(Vec2 viewport, float spacing);

  /// Builds the row under `parent`.
  static UIChestController& Build(GameObject& parent);

 private:
  /// Gives each widget its record; returns how many bound slots are unlocked.
  int Bind(bool activate);
};
