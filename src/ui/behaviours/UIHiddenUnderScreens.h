#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class RectTransform;

/// Hides a pointer drawn over the screens (the tutorials' finger) while a menu or popup lies over the point it marks,
/// so that it never shows through a screen the player opened on top of what it points at. What it points at may
/// stand in a screen itself: the pointer stays while that is the topmost thing under its point.
class UIHiddenUnderScreens : public Component {
 public:
  /// Faded out while covered; the object's other fades are left alone.
  Ref<CanvasGroup> group;
  /// What the pointer points at; none for a point of the world or the screen.
  Ref<GameObject> target;
  /// The drawn part of the pointer beside its point (the hand beside its tip), if any: it is covered as well while a
  /// menu or popup opened since it was pointed (`PointedAnew`), that does not hold `target`, lies under its middle,
  /// so that it never stands over a screen opened on top of it (a list opened over the bar while it points into the
  /// bar). The screens that were open when it was pointed are what it was pointed over, but for those open already
  /// when it was first pointed: the player opened them, not the steps that point, and it never stands over them.
  Ref<RectTransform> body;
  /// A menu the player opened while the pointer waited on its step (from the bar, past what it points at): the
  /// pointer gives way, hand and all, while that menu is open and does not hold `target`, whichever way the screen
  /// stands; pointed anew while it is open, it points over it. Sideways a menu stands beside the wall, where it lies
  /// under no pointer by itself.
  Ref<GameObject> givesWayTo;
  /// Takes the screens open now as what the pointer stands over, but for those open at its first pointing.
  void PointedAnew();

  /// An active menu or popup, neither the bar nor the pointer's own layer, or a scene drawn above the click blocker, is
  /// the first thing under the object's origin that is not `target`.
  bool IsCovered() const;
  /// The same test for any object drawn over the screens: a toast or a tutorial's messages.
  static bool IsCovered(const GameObject& marker, const GameObject* target = nullptr);
  /// The same at a world point `at` of the object, rather than its origin (the middle of a card).
  static bool IsCoveredAt(const GameObject& marker, Vec3 at, const GameObject* target = nullptr);

 protected:
  void LateUpdate() override;

 private:
  std::vector<Ref<GameObject>> openWhenPointed;
  /// Every screen open when it was last pointed.
  std::vector<Ref<GameObject>> openAtPointing;
  /// The screens open when it was first pointed that are open still, and whether it has been.
  std::vector<Ref<GameObject>> openAtFirst;
  bool pointedOnce = false;
};
