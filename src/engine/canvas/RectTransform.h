#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

/// The rectangle of a canvas object, placed inside its parent's rectangle. Canvas space is y-up, in canvas units.
///
/// Each of its corners hangs on an anchor: a point given in fractions of the parent's rectangle, from its bottom left.
/// With both anchors on one point the object keeps its own size (`SizeDelta`) and sits `AnchoredPosition` away from
/// that point; with anchors apart it stretches with its parent, `SizeDelta` being what it adds to the anchors' span.
/// The pivot, in fractions of its own rectangle, is the point that sits at the anchored position and that it scales and
/// turns about. The object's `Transform` follows: its local x and y are kept in step by every setter here.
class RectTransform : public Component {
 public:
  enum class Edge { Left, Right, Bottom, Top };

  Vec2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(Vec2 anchor);
  Vec2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot; }
  void SetPivot(Vec2 pivot);
  /// From the anchors' reference point (where the pivot falls between them) to the pivot.
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vec2 position);
  /// The size beyond the span of the anchors.
  Vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vec2 size);

  /// The bottom-left corner's distance from the lower anchor, and the top-right corner's from the upper one.
  Vec2 OffsetMin() const;
  void SetOffsetMin(Vec2 offset);
  Vec2 OffsetMax() const;
  void SetOffsetMax(Vec2 offset);

  /// Anchors at the parent's corners and no offsets: the object covers its parent, less `inset` on every side.
  void Fill(float inset = 0);
  /// Anchors and pivot on one point of the parent (such as (0.5, 1) for the top centre), at that size.
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {});

  /// Its rectangle in its own space, where the pivot is the origin.
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  /// Sets the size on one axis (0 across, 1 up) without moving the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetSize(Vec2 size);
  /// Anchors it to one edge of the parent, `inset` in from it, at that size along the edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Corners in world space: bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> WorldCorners() const;
  /// The nearest parent with a rectangle, or none.
  RectTransform* ParentRect() const;
  /// Gives its own rectangle's size to a rectangle without parent, such as a root canvas.
  void SetRootSize(Vec2 size);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The anchors now refer to the new parent's rectangle: the rectangle moves to them, or, when the move kept the
  /// world position, its anchored position is set to keep it there.
  void OnParentChanged(bool keptWorldPosition) override;

 private:
  friend class Canvases;

  /// The rectangle the anchors refer to: the parent's, or the root size.
  Rect ReferenceRect() const;
  /// Where, in the parent's space, the anchored position is measured from.
  Vec2 AnchorPoint() const;
  /// Puts the transform where the anchors say; with `deep`, its children too, whose reference has changed. Without
  /// `hiddenToo`, the walk goes no further down than a child that is switched off.
  void Apply(bool deep, bool hiddenToo = true);
  /// What its size depends on, besides its parent's.
  struct Extent {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, rootSize;
    bool operator==(const Extent&) const = default;
  };
  Extent CurrentExtent() const { return {anchorMin, anchorMax, pivot, sizeDelta, rootSize}; }
  /// Re-places it and its children and marks its layout dirty, after a setter; `resized` when its size, or what its
  /// children's sizes refer to, may now differ.
  void SizeChanged(bool resized);

  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};
  Vec2 rootSize{0};

  // Sizes are asked for far more often than they change, and each answer would look up every parent's rectangle to
  // the root. So answers are kept with the versions they were worked out at: the tree's shape for the parent, and
  // also every rectangle's sizes for the local rectangle.
  mutable RectTransform* knownParent = nullptr;
  mutable uint64_t knownParentShape = UINT64_MAX;
  mutable Rect knownLocal;
  mutable uint64_t knownLocalShape = UINT64_MAX;
  mutable uint64_t knownLocalSizes = 0;
};

/// The object's rectangle, added when missing.
RectTransform& RectOf(GameObject& object);
