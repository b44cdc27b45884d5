#pragma once

#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Event.h"

/// Moves a content rectangle around inside a viewport by drag and wheel, with inertia. The viewport should carry a
/// `RectClip` and a graphic that takes hits (it may be invisible), so that drags between rows land.
///
/// Released, the content coasts and slows by `DecelerationRate` a second. Pulled past its edges it stretches with
/// growing resistance (`Elastic`) and springs back over about `Elasticity` seconds, stops dead (`Clamped`), or is free
/// (`Unrestricted`). Real time drives it, so it moves while the game is slowed.
class ScrollView : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  /// Raised with `NormalizedPosition` whenever the content moved.
  Event<Vec2> OnValueChanged;

  void SetContent(RectTransform* content);
  RectTransform* Content() const { return content.Get(); }
  /// Its own rectangle when none is set.
  void SetViewport(RectTransform* viewport);
  RectTransform& Viewport() const;

  bool Horizontal() const { return horizontal; }
  bool Vertical() const { return vertical; }
  void SetDirections(bool horizontal, bool vertical);
  Movement GetMovement() const { return movement; }
  void SetMovement(Movement movement) { this->movement = movement; }
  float Elasticity() const { return elasticity; }
  void SetElasticity(float seconds) { elasticity = seconds; }
  bool Inertia() const { return inertia; }
  void SetInertia(bool on) { inertia = on; }
  /// The share of speed kept after a second of coasting.
  float DecelerationRate() const { return decelerationRate; }
  void SetDecelerationRate(float rate) { decelerationRate = rate; }
  /// Canvas units per wheel step.
  float ScrollSensitivity() const { return scrollSensitivity; }
  void SetScrollSensitivity(float units) { scrollSensitivity = units; }

  /// In canvas units a second.
  Vec2 Velocity() const { return velocity; }
  void SetVelocity(Vec2 velocity) { this->velocity = velocity; }
  void StopMovement() { velocity = Vec2(0); }
  bool IsDragging() const { return dragging; }

  /// 0..1 on each axis: (0, 0) shows the content's bottom left, (0, 1) its top left. 0 where it fits the viewport.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  /// The part of the content in view, in the content's own space.
  ::Rect VisibleContentRect() const;

  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(Vec2 delta) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min{0}, max{0};
    Vec2 Size() const { return max - min; }
  };

  Bounds ViewBounds() const;
  /// The content's rectangle in the viewport's space, grown to the viewport where it is smaller.
  Bounds ContentBounds() const;
  /// How far the content must move to sit inside its limits after moving by `delta`.
  Vec2 OffsetFor(Vec2 delta) const;
  void MoveContentTo(Vec2 position);
  Vec2 LocalCursor(const PointerEvent& event) const;
  void NotifyIfMoved();

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 40;

  Vec2 velocity{0};
  bool dragging = false;
  Vec2 pointerStart{0};
  Vec2 contentStart{0};
  Vec2 previousPosition{0};
  Vec2 lastNotified{-1};
};
