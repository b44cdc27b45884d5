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

RectTransform* RectTransform::ParentRect() const {
  GameObject* parent = Object().Parent();
  return parent ? FindComponent<RectTransform>(*parent) : nullptr;
}

Rect RectTransform::ReferenceRect() const {
  if (const RectTransform* parent = ParentRect()) return parent->LocalRect();
  return {0, 0, rootSize.x, rootSize.y};
}

Rect RectTransform::LocalRect() const {
  const Vec2 size = ReferenceRect().Size() * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorPoint() const {
  const Rect reference = ReferenceRect();
  return reference.Min() + reference.Size() * glm::mix(anchorMin, anchorMax, pivot);
}

void RectTransform::Apply(bool deep) {
  const Vec3 local = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition(Vec3(AnchorPoint() + anchoredPosition, local.z));
  if (!deep) return;
  for (GameObject* child : Object().Children()) {
    if (auto* rect = FindComponent<RectTransform>(*child)) rect->Apply(true);
  }
}

void RectTransform::SizeChanged() {
  Apply(true);
  Layout::MarkDirty(*this);
}

void RectTransform::Awake() { Apply(true); }

void RectTransform::OnEnable() {
  Apply(true);
  Layout::MarkDirty(*this);
}

void RectTransform::OnParentChanged(bool keptWorldPosition) {
  if (keptWorldPosition) anchoredPosition = Vec2(GetTransform().LocalPosition()) - AnchorPoint();
  SizeChanged();
}

void RectTransform::OnDisable() {
  if (RectTransform* parent = ParentRect()) Layout::MarkDirty(*parent);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  anchorMin = anchor;
  SizeChanged();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
  anchorMax = anchor;
  SizeChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
  SizeChanged();
}

void RectTransform::SetPivot(Vec2 value) {
  pivot = value;
  SizeChanged();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition = position;
  Apply(false);
}

void RectTransform::SetSizeDelta(Vec2 size) {
  if (size == sizeDelta) return;
  sizeDelta = size;
  SizeChanged();
}

void RectTransform::SetRootSize(Vec2 size) {
  if (size == rootSize) return;
  rootSize = size;
  SizeChanged();
}

Vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }

void RectTransform::SetOffsetMin(Vec2 offset) {
  const Vec2 change = offset - OffsetMin();
  sizeDelta -= change;
  anchoredPosition += change * (Vec2(1) - pivot);
  SizeChanged();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - OffsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
  SizeChanged();
}

void RectTransform::Fill(float inset) {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  sizeDelta = Vec2(-2 * inset);
  // The offset of the bottom-left corner is then inset on both axes, wherever the pivot is.
  anchoredPosition = Vec2(inset) + sizeDelta * pivot;
  SizeChanged();
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
  SizeChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const float span = ReferenceRect().Size()[axis] * (anchorMax[axis] - anchorMin[axis]);
  if (sizeDelta[axis] == size - span) return;
  sizeDelta[axis] = size - span;
  SizeChanged();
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
    SizeChanged();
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
