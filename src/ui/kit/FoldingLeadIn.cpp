#include "ui/kit/FoldingLeadIn.h"

#include <algorithm>

#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"

namespace kit {

namespace {

/// Room to spare before folded parts go back: a part measured in the list, a little narrower than the column, may
/// wrap differently, and the page must not fold and unfold frame after frame at the edge.
constexpr float UNFOLD_SLACK = 24;

bool LaidOut(const GameObject& part) {
  const auto* element = part.GetComponent<LayoutElement>();
  return !(element && element->IgnoreLayout());
}

/// The height of `column` that can show: its own, less what the groups around it push out of their bounds when
/// their parts ask more than they have (a window whose body overflows cuts off the bottom of every page in it).
float Room(GameObject& column) {
  float room = RectOf(column).Size().y;
  for (GameObject* at = column.Parent(); at && at->GetComponent<RectTransform>(); at = at->Parent()) {
    if (!at->GetComponent<VerticalLayoutGroup>()) continue;
    room -= std::max(0.0f, Layout::Sizes(*at, 1).min - RectOf(*at).Size().y);
  }
  return room;
}

}  // namespace

float FoldingLeadIn::NeededUnfolded() const {
  const GameObject& column = *Object().Parent();
  float needed = Layout::Sizes(column, 1).min;
  if (!folded) return needed;
  const float spacing = column.GetComponent<LinearLayoutGroup>()->Spacing();
  for (const Ref<GameObject>& part : moved) {
    if (part && part->ActiveSelf()) needed += Layout::Sizes(*part, 1).min + spacing;
  }
  return needed;
}

void FoldingLeadIn::LateUpdate() {
  GameObject* column = Object().Parent();
  const auto* scroll = Object().GetComponent<ScrollView>();
  if (!column || !scroll || !scroll->Content() || !column->GetComponent<VerticalLayoutGroup>()) return;
  const float room = Room(*column);
  if (room <= 0) return;
  if (!folded && NeededUnfolded() > room + 0.5f) Fold();
  if (folded && NeededUnfolded() <= room - UNFOLD_SLACK) Unfold();
}

bool FoldingLeadIn::Holds(const GameObject& part) const {
  return std::ranges::any_of(moved, [&part](const Ref<GameObject>& held) { return held.Get() == &part; });
}

std::vector<GameObject*> Rows(GameObject& list) {
  const FoldingLeadIn* leadIn = list.Parent() ? list.Parent()->GetComponent<FoldingLeadIn>() : nullptr;
  std::vector<GameObject*> rows;
  for (GameObject* child : list.Children()) {
    if (!leadIn || !leadIn->Holds(*child)) rows.push_back(child);
  }
  return rows;
}

void FoldingLeadIn::Fold() {
  GameObject& column = *Object().Parent();
  GameObject& content = Object().GetComponent<ScrollView>()->Content()->Object();
  moved.clear();
  kept.clear();
  int place = 0;
  for (GameObject* part : column.Children()) {
    if (part == &Object()) break;
    if (part->GetComponent<StaysInSight>()) {
      kept.emplace_back(*part, place);
    } else if (LaidOut(*part)) {
      moved.emplace_back(*part);
    }
    ++place;
  }
  if (moved.empty()) {
    kept.clear();
    return;
  }
  for (size_t index = 0; index < moved.size(); ++index) {
    moved[index]->SetParent(&content, false);
    moved[index]->SetSiblingIndex(static_cast<int>(index));
  }
  // The main action stands just under the list, in the order the parts were built.
  for (size_t index = 0; index < kept.size(); ++index) {
    kept[index].first->SetSiblingIndex(Object().SiblingIndex() + 1 + static_cast<int>(index));
  }
  folded = true;
  Layout::MarkDirty(RectOf(column));
  Layout::MarkDirty(RectOf(content));
}

void FoldingLeadIn::Unfold() {
  GameObject& column = *Object().Parent();
  int index = 0;
  for (const Ref<GameObject>& part : moved) {
    if (!part) continue;
    part->SetParent(&column, false);
    part->SetSiblingIndex(index++);
  }
  moved.clear();
  for (const auto& [part, at] : kept) {
    if (part) part->SetSiblingIndex(at);
  }
  kept.clear();
  folded = false;
  Layout::MarkDirty(RectOf(column));
  Layout::MarkDirty(*Object().GetComponent<ScrollView>()->Content());
}

}  // namespace kit
