/*
 * Shows a long list with views only for the cells in or near the viewport. Reload turns the
 * source's cell heights into running tops and sizes the content; Refresh finds the range of cells
 * in view, pools the views that left it and asks the source for the missing ones. A source can
 * reuse pooled views through Dequeue, by the kind given in SetKind.
 */
#include "engine/canvas/RecyclingList.h"

#include <algorithm>

void RecyclingList::SetSource(RecyclingListSource* newSource) {
  source = newSource;
  Reload();
}

void RecyclingList::Reload() {
  RectTransform* content = Content();
  if (!content) return;
  const int count = source ? std::max(0, source->CellCount()) : 0;
  tops.assign(1, 0);
  tops.reserve(count + 1);
  // One entry more than there are cells: heights 40, 60, 50 give tops 0, 40, 100, 150, the last
  // being the content's height.
  for (int index = 0; index < count; ++index) tops.push_back(tops.back() + std::max(0.0f, source->CellHeight(index)));
  content->SetAnchors(Vec2(0, 1), Vec2(1, 1));
  content->SetPivot(Vec2(0.5f, 1));
  content->SetSizeDelta(Vec2(0, tops.back()));
  Refresh(true);
}

float RecyclingList::CellTop(int index) const { return tops.at(index); }

GameObject* RecyclingList::VisibleCell(int index) const {
  const auto at = cells.find(index);
  return at == cells.end() ? nullptr : at->second.Get();
}

void RecyclingList::ScrollTo(int index) {
  RectTransform* content = Content();
  if (!content || tops.size() < 2) return;
  const float spare = std::max(0.0f, tops.back() - Viewport().Size().y);
  // Capped at the furthest scroll. With 1000 of content in a viewport of 400, spare is 600: a top
  // of 150 gives position 0.75, a top of 800 gives 0.
  const float top = std::min(CellTop(std::clamp(index, 0, CellCount() - 1)), spare);
  SetNormalizedPosition(Vec2(0, spare > 0 ? 1 - top / spare : 0));
  Refresh(false);
}

GameObject* RecyclingList::Dequeue(const std::string& kind) {
  auto& free = pool[kind];
  while (!free.empty()) {
    Ref<GameObject> view = free.back();
    free.pop_back();
    // A view may have been destroyed while pooled; such entries are dropped.
    if (!view || view->IsDoomed()) continue;
    view->SetActive(true);
    return view.Get();
  }
  return nullptr;
}

void RecyclingList::SetKind(GameObject& view, std::string kind) { kinds[&view] = std::move(kind); }

void RecyclingList::Recycle(int index) {
  const auto at = cells.find(index);
  if (at == cells.end()) return;
  if (GameObject* view = at->second.Get()) {
    view->SetActive(false);
    pool[kinds[view]].emplace_back(view);
  }
  cells.erase(at);
}

void RecyclingList::PlaceCell(GameObject& view, int index) {
  RectTransform& content = *Content();
  if (view.Parent() != &content.Object()) view.SetParent(&content.Object(), false);
  RectTransform& rect = RectOf(view);
  rect.SetAnchors(Vec2(0, 1), Vec2(1, 1));
  rect.SetPivot(Vec2(0.5f, 1));
  rect.SetSizeDelta(Vec2(0, tops[index + 1] - tops[index]));
  rect.SetAnchoredPosition(Vec2(0, -tops[index]));
}

void RecyclingList::Refresh(bool rebind) {
  if (!Content() || !source) return;
  const int count = CellCount();
  // The content's top edge is its y of 0, and cells go down from it.
  const ::Rect visible = VisibleContentRect();
  const float top = -visible.y - visible.height - overscan, bottom = -visible.y + overscan;
  // The last cell starting at or above the upper edge. With those tops and 50 to 110 in view, this
  // gives 1 and the end is 3.
  int newFirst = static_cast<int>(std::upper_bound(tops.begin(), tops.end(), top) - tops.begin()) - 1;
  int newEnd = static_cast<int>(std::lower_bound(tops.begin(), tops.end(), bottom) - tops.begin());
  newFirst = std::clamp(newFirst, 0, count);
  newEnd = std::clamp(newEnd, newFirst, count);
  if (!rebind && newFirst == first && newEnd == end) return;
  std::vector<int> leaving;
  for (const auto& [index, view] : cells) {
    // Gathered first, because Recycle erases from the map being walked.
    if (rebind || index < newFirst || index >= newEnd || !view) leaving.push_back(index);
  }
  std::sort(leaving.begin(), leaving.end());
  // Recycling comes before CellView, so that Dequeue can hand these views out again.
  for (int index : leaving) Recycle(index);
  first = newFirst;
  end = newEnd;
  for (int index = first; index < end; ++index) {
    if (cells.contains(index)) continue;
    GameObject& view = source->CellView(*this, index);
    cells[index] = &view;
    PlaceCell(view, index);
  }
}

void RecyclingList::LateUpdate() {
  ScrollView::LateUpdate();
  Refresh(false);
}
