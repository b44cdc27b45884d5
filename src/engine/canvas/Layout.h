#pragma once

#include <cstdint>
#include <vector>

#include "engine/canvas/RectTransform.h"

/// Automatic layout: components that say what size they want (`LayoutSource`) and components that size and place
/// rectangles from those wishes (`LayoutController`).
///
/// A change that matters (a size, a text, a setting, a child that comes, goes or moves) marks the group that places
/// the changed object, and the frame's layout pass, after `LateUpdate`, lays out each marked group in the room it has:
/// first every width, from the leaves up and then placed from the top down, then every height the same way, so heights
/// may depend on widths (text that wraps). Where what a group asks of its own parent comes out otherwise, the pass
/// goes on up to the parent's group, and so on to the layout root. `Layout::ForceRebuild` lays out the whole root at
/// once.

/// What a component wants of its rectangle's size. A negative answer is no opinion. Among the sources on one object the
/// highest priority with an opinion wins; within it, the largest answer.
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  /// Called before the answers are read, children first.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1; }
  virtual float PreferredWidth() const { return -1; }
  /// Its share of spare room, relative to its siblings'.
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  virtual int LayoutPriority() const { return 0; }
};

/// Sizes and places rectangles: its own (a fitter), or its children's (a group).
class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  /// Groups pass the layout on to their children's rectangles and are part of their layout root.
  virtual bool IsGroup() const { return false; }
};

/// The three sizes of one axis.
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

namespace Layout {

/// What the object's sources ask for on an axis (0 across, 1 up); the preferred size is at least the minimum.
LayoutSizes Sizes(const GameObject& object, int axis);
/// Has `rect`'s layout root laid out in this frame's pass. Marks made during a pass are ignored.
void MarkDirty(RectTransform& rect);
/// After `rect` was resized: marks the children that lay themselves out in the room it gives them, when no group of
/// its own places them. Within a pass they are laid out once it is done.
void RoomChanged(RectTransform& rect);
/// Marks every layout at or under `rect`, for a change that alters what all of them measure, such as a new scale.
void MarkAllDirty(RectTransform& rect);
/// Lays out the layout root of `rect` now.
void ForceRebuild(RectTransform& rect);
/// Lays out every dirty root. The frame's layout pass.
void RebuildDirty();
/// True while a pass is running.
bool IsRebuilding();
/// Goes up whenever something the layout measures may have changed: a mark (every change that matters makes one,
/// a rectangle's new size among them), or the tree's shape. While it stays, everything laid out stands as it was, and
/// a rule that looks at laid-out parts every frame may keep what it concluded.
uint64_t Changes();
/// For a rule whose conclusions other rules read without the layout measuring them: counts as a change.
void NoteChange();

}  // namespace Layout

/// Overrides what the other components of its object ask for, or takes the object out of its parent's layout.
class LayoutElement : public Component, public LayoutSource {
 public:
  /// On: the parent group leaves this object alone and gives it no room.
  bool IgnoreLayout() const { return ignoreLayout; }
  void SetIgnoreLayout(bool on);
  void SetMinSize(Vec2 size);
  void SetPreferredSize(Vec2 size);
  void SetFlexibleSize(Vec2 size);
  void SetMinWidth(float width);
  void SetMinHeight(float height);
  void SetPreferredWidth(float width);
  void SetPreferredHeight(float height);
  void SetFlexibleWidth(float width);
  void SetFlexibleHeight(float height);
  void SetLayoutPriority(int priority);

  float MinWidth() const override { return min.x; }
  float PreferredWidth() const override { return preferred.x; }
  float FlexibleWidth() const override { return flexible.x; }
  float MinHeight() const override { return min.y; }
  float PreferredHeight() const override { return preferred.y; }
  float FlexibleHeight() const override { return flexible.y; }
  int LayoutPriority() const override { return priority; }

 protected:
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }

 private:
  void Changed();

  bool ignoreLayout = false;
  Vec2 min{-1};
  Vec2 preferred{-1};
  Vec2 flexible{-1};
  int priority = 1;
};

/// Where a block of children sits in the room it has.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// Room kept free inside a group's edges, in canvas units.
struct Padding {
  int left = 0, right = 0, top = 0, bottom = 0;

  bool operator==(const Padding&) const = default;
};

/// A row or a column of the object's active children, in sibling order; `HorizontalLayoutGroup` and
/// `VerticalLayoutGroup` pick the direction.
///
/// Along the line, children get their minimum size, then grow towards their preferred size together as room allows,
/// then share what is left by their flexible sizes. Across it, each child fills the room between its minimum and its
/// preferred size (the whole room when it is flexible). With `ControlChildSize` off on an axis the child keeps its own
/// size there, and the group only places it. With `ChildForceExpand` on, every child counts as at least 1 flexible.
/// Children are anchored to the group's left and top edges. The group itself asks for the room its children need.
class LinearLayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  const Padding& GetPadding() const { return padding; }
  void SetPadding(Padding padding) { Set(this->padding, padding); }
  Alignment ChildAlignment() const { return alignment; }
  void SetChildAlignment(Alignment alignment) { Set(this->alignment, alignment); }
  float Spacing() const { return spacing; }
  void SetSpacing(float spacing) { Set(this->spacing, spacing); }
  /// x across, y up.
  bool ChildForceExpandWidth() const { return forceExpand[0]; }
  bool ChildForceExpandHeight() const { return forceExpand[1]; }
  void SetChildForceExpand(bool width, bool height);
  bool ChildControlWidth() const { return controlSize[0]; }
  bool ChildControlHeight() const { return controlSize[1]; }
  void SetChildControlSize(bool width, bool height);

  /// The children laid out in the last pass.
  const std::vector<RectTransform*>& LaidOutChildren() const { return children; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { PlaceAlongAxis(0); }
  void SetLayoutVertical() override { PlaceAlongAxis(1); }
  bool IsGroup() const override { return true; }

  float MinWidth() const override { return totals[0].min; }
  float PreferredWidth() const override { return totals[0].preferred; }
  float FlexibleWidth() const override { return totals[0].flexible; }
  float MinHeight() const override { return totals[1].min; }
  float PreferredHeight() const override { return totals[1].preferred; }
  float FlexibleHeight() const override { return totals[1].flexible; }

  /// True when the children no longer match those of the last pass; the layout pass checks every group with it.
  bool ChildrenChanged() const;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical(vertical) {}
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Layout::MarkDirty(RectOf(Object()));
  }
  void CollectChildren();
  void MeasureAlongAxis(int axis);
  void PlaceAlongAxis(int axis);
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
  float StartOffset(int axis, float requiredWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  float PaddingSum(int axis) const;
  void PlaceChild(RectTransform& child, int axis, float position, float size) const;

  Padding padding;
  Alignment alignment = Alignment::UpperLeft;
  float spacing = 0;
  bool forceExpand[2] = {true, true};
  bool controlSize[2] = {true, true};
  const bool vertical;
  LayoutSizes totals[2];
  std::vector<RectTransform*> children;
  std::vector<const GameObject*> seenChildren;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

/// Sizes its own rectangle to what its object's sources ask for: a label that grows with its text, a list's content
/// that grows with its rows.
class ContentSizeFitter : public Component, public LayoutController {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };

  Fit HorizontalFit() const { return fit[0]; }
  Fit VerticalFit() const { return fit[1]; }
  void SetFit(Fit horizontal, Fit vertical);

  void SetLayoutHorizontal() override { Apply(0); }
  void SetLayoutVertical() override { Apply(1); }

 protected:
  void OnEnable() override { Layout::MarkDirty(RectOf(Object())); }
  void OnDisable() override { Layout::MarkDirty(RectOf(Object())); }

 private:
  void Apply(int axis);

  Fit fit[2] = {Fit::Unconstrained, Fit::Unconstrained};
};
