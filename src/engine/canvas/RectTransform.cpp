#include "engine/canvas/RectTransform.h"

#include "engine/canvas/ComponentCast.h"
#include "engine/canvas/Layout.h"

RectTransform& RectOf(GameObject& object) {
  // A doomed rectangle still counts, so that hooks run during destruction never add a new one.
  for (const auto& component : object.Components()) {
    if (auto* rect = ComponentCast<RectTransform>(component.get())) return *rect;
  }
  return object.AddComponent<RectTransform>();
}

namespace {

/// Goes up whenever any rectangle's size may have changed, its own or through its anchors.
uint64_t sizesVersion = 1;

}  // namespace

RectTransform* RectTransform::ParentRect() const {
  const uint64_t shape = GameObject::ShapeVersion();
  if (knownParentShape != shape) {
    GameObject* parent = Object().Parent();
    knownParent = parent ? FindComponent<RectTransform>(*parent) : nullptr;
    knownParentShape = shape;
  }
  return knownParent;
}

Rect RectTransform::ReferenceRect() const {
  if (const RectTransform* parent = ParentRect()) return parent->LocalRect();
  return {0, 0, rootSize.x, rootSize.y};
}

Rect RectTransform::LocalRect() const {
  const uint64_t shape = GameObject::ShapeVersion();
  if (knownLocalShape == shape && knownLocalSizes == sizesVersion) return knownLocal;
  const Vec2 size = ReferenceRect().Size() * (anchorMax - anchorMin) + sizeDelta;
  const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // A doomed rectangle's parents may be doomed too and then no longer count, so its answer is never kept.
  if (!IsDoomed()) {
    knownLocal = local;
    knownLocalShape = shape;
    knownLocalSizes = sizesVersion;
  }
  return local;
}

Vec2 RectTransform::AnchorPoint() const {
  const Rect reference = ReferenceRect();
  return reference.Min() + reference.Size() * glm::mix(anchorMin, anchorMax, pivot);
}

void RectTransform::Apply(bool deep, bool hiddenToo) {
  // Puts a rectangle where its anchors say within `reference`, as `AnchorPoint` works it out.
  const auto place = [](RectTransform& rect, const Rect& reference) {
    Transform& transform = rect.GetTransform();
    const Vec3 local = transform.LocalPosition();
    const Vec2 anchor = reference.Min() + reference.Size() * glm::mix(rect.anchorMin, rect.anchorMax, rect.pivot);
    transform.SetLocalPosition(Vec3(anchor + rect.anchoredPosition, local.z));
  };
  place(*this, ReferenceRect());
  if (!deep) return;
  // A tree that comes on or changes size is walked whole, and each of its rectangles refers to its parent's: that one
  // is asked for once for all the children rather than by each of them. It is the parent object's first live
  // rectangle, which is the one walked unless that is doomed.
  const auto placeChildren = [&place, hiddenToo](const auto& self, RectTransform& parent) -> void {
    const std::vector<GameObject*>& children = parent.Object().Children();
    if (children.empty()) return;
    const bool theirs = FindComponent<RectTransform>(parent.Object()) == &parent;
    const Rect reference = theirs ? parent.LocalRect() : Rect{};
    for (GameObject* child : children) {
      if (auto* rect = FindComponent<RectTransform>(*child)) {
        place(*rect, theirs ? reference : rect->ReferenceRect());
        if (hiddenToo || child->ActiveSelf()) self(self, *rect);
      }
    }
  };
  placeChildren(placeChildren, *this);
}

void RectTransform::SizeChanged(bool resized) {
  if (resized) ++sizesVersion;
  Apply(true);
  Layout::MarkDirty(*this);
  if (resized) Layout::RoomChanged(*this);
}

void RectTransform::Awake() { Apply(true); }

void RectTransform::OnEnable() {
  // A whole tree that comes on is placed from its top: below that, each rectangle's children were placed by its
  // parent's enabling a moment ago, and it only puts itself back in case a hook moved it since. A rectangle that stays
  // off is put back too, but not what lies below it: each of those places itself as it comes on, and every change of
  // a size places the rectangles below it, on or off, meanwhile. Else the walk of a menu that opens would visit every
  // row of every hidden tab of it.
  const RectTransform* parent = ParentRect();
  const bool placedByParent = parent && &parent->Object() == GameObject::ActivatingChildrenOf() && parent->Enabled();
  Apply(!placedByParent, false);
  Layout::MarkDirty(*this);
}

void RectTransform::OnParentChanged(bool keptWorldPosition) {
  if (keptWorldPosition) anchoredPosition = Vec2(GetTransform().LocalPosition()) - AnchorPoint();
  SizeChanged(true);
}

void RectTransform::OnDisable() {
  if (RectTransform* parent = ParentRect()) Layout::MarkDirty(*parent);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  if (anchor == anchorMin) return;
  const Extent before = CurrentExtent();
  anchorMin = anchor;
  SizeChanged(CurrentExtent() != before);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  if (anchor == anchorMax) return;
  const Extent before = CurrentExtent();
  anchorMax = anchor;
  SizeChanged(CurrentExtent() != before);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin && max == anchorMax) return;
  const Extent before = CurrentExtent();
  anchorMin = min;
  anchorMax = max;
  SizeChanged(CurrentExtent() != before);
}

void RectTransform::SetPivot(Vec2 value) {
  if (value == pivot) return;
  const Extent before = CurrentExtent();
  pivot = value;
  SizeChanged(CurrentExtent() != before);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition = position;
  Apply(false);
}

void RectTransform::SetSizeDelta(Vec2 size) {
  if (size == sizeDelta) return;
  sizeDelta = size;
  SizeChanged(true);
}

void RectTransform::SetRootSize(Vec2 size) {
  if (size == rootSize) return;
  rootSize = size;
  SizeChanged(true);
}

Vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }

void RectTransform::SetOffsetMin(Vec2 offset) {
  const Extent before = CurrentExtent();
  const Vec2 change = offset - OffsetMin();
  sizeDelta -= change;
  anchoredPosition += change * (Vec2(1) - pivot);
  SizeChanged(CurrentExtent() != before);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Extent before = CurrentExtent();
  const Vec2 change = offset - OffsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
  SizeChanged(CurrentExtent() != before);
}

void RectTransform::Fill(float inset) {
  const Extent before = CurrentExtent();
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  sizeDelta = Vec2(-2 * inset);
  // The offset of the bottom-left corner is then inset on both axes, wherever the pivot is.
  anchoredPosition = Vec2(inset) + sizeDelta * pivot;
  SizeChanged(CurrentExtent() != before);
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
  const Extent before = CurrentExtent();
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
  SizeChanged(CurrentExtent() != before);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const float span = ReferenceRect().Size()[axis] * (anchorMax[axis] - anchorMin[axis]);
  if (sizeDelta[axis] == size - span) return;
  sizeDelta[axis] = size - span;
  SizeChanged(true);
}

void RectTransform::SetSize(Vec2 size) {
  const Vec2 span = ReferenceRect().Size() * (anchorMax - anchorMin);
  SetSizeDelta(size - span);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
  const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  const float anchor = fromEnd ? 1 : 0;
  const bool moved = anchorMin[axis] != anchor || anchorMax[axis] != anchor || sizeDelta[axis] != size;
  anchorMin[axis] = anchorMax[axis] = anchor;
  sizeDelta[axis] = size;
  anchoredPosition[axis] = fromEnd ? -inset - size * (1 - pivot[axis]) : inset + size * pivot[axis];
  if (moved) {
    SizeChanged(true);
  } else {
    Apply(false);
  }
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect rect = LocalRect();
  const Mat4 matrix = GetTransform().LocalToWorld();
  auto at = [&](float x, float y) { return Vec3(matrix * Vec4(x, y, 0, 1)); };
  const Vec2 min = rect.Min(), max = rect.Max();
  return {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)};
}
