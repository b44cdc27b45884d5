#include "ui/kit/ActionInSight.h"

#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/Room.h"
#include "ui/kit/RoomUnderList.h"

namespace kit {

namespace {

/// Room to spare before a pinned action goes back among the rows, so that it does not go back and forth at the edge.
constexpr float RETURN_SLACK = 24;

/// The height that the parts above the list take at the top of its rows, where they have folded into it: the rows
/// themselves have only the rest of the view.
float FoldedAbove(const GameObject& list, const RectTransform& rows) {
  const auto* leadIn = list.GetComponent<FoldingLeadIn>();
  if (!leadIn || !leadIn->Folded()) return 0;
  const auto* lines = rows.Object().GetComponent<LinearLayoutGroup>();
  float height = 0;
  for (GameObject* part : rows.Object().Children()) {
    if (part->ActiveSelf() && leadIn->Holds(*part)) height += RectOf(*part).Size().y + (lines ? lines->Spacing() : 0);
  }
  return height;
}

}  // namespace

void ActionInSight::Keep(GameObject& action) {
  for (GameObject* at = action.Parent(); at; at = at->Parent()) {
    if (!at->GetComponent<ScrollView>()) continue;
    auto* keeper = at->GetComponent<ActionInSight>();
    if (!keeper) keeper = &at->AddComponent<ActionInSight>();
    keeper->action = action;
    keeper->home = *action.Parent();
    keeper->place = action.SiblingIndex();
    return;
  }
}

void ActionInSight::OnDisable() {
  if (pinned) Unpin();
}

void ActionInSight::LateUpdate() {
  const auto* scroll = Object().GetComponent<ScrollView>();
  GameObject* column = Object().Parent();
  if (!action || !home || !scroll || !scroll->Content() || !column) return;
  // Rows hidden by their screen (a locked page) hide the action with them.
  if (!home->ActiveInHierarchy()) {
    if (pinned) Unpin();
    return;
  }
  const RectTransform& view = RectOf(Object());
  const Rect shownView = ScreenRectOf(view);
  if (shownView.height <= 0 || view.Size().y <= 0 || !action->ActiveSelf()) return;
  const float unitsPerPixel = view.Size().y / shownView.height;
  const auto* lines = column->GetComponent<LinearLayoutGroup>();
  const float taken = RectOf(*action).Size().y + (lines ? lines->Spacing() : 0);
  // What the rows have of the view, under the parts above the list that folded into it.
  const float room = view.Size().y - FoldedAbove(Object(), *scroll->Content());
  if (!pinned) {
    // Measured with the list at its top: the action's bottom, down from the top of the rows.
    const Rect rows = ScreenRectOf(*scroll->Content());
    const Rect shown = ScreenRectOf(RectOf(*action));
    const float bottom = (rows.y + rows.height - shown.y) * unitsPerPixel;
    // Pinned, the action takes its height from the list's view: where that would leave the rows less room than the
    // action itself, the rows are what the page is for, and the action waits among them to be scrolled to.
    if (bottom > view.Size().y + 0.5f && room - taken >= taken) {
      reach = bottom;
      Pin();
    }
    return;
  }
  // Back among the rows once they all fit with it, or once the rows have come to have less of the view than the
  // action takes (the parts above the list folded into it after the action was pinned).
  if (view.Size().y + taken >= reach + RETURN_SLACK || room < taken) Unpin();
}

void ActionInSight::Pin() {
  GameObject& column = *Object().Parent();
  action->SetParent(&column, false);
  // Room the list gives up at its foot (a lesson's words) stays just under it; the action stands under that.
  const auto* list = Object().GetComponent<ScrollView>();
  action->SetSiblingIndex(Object().SiblingIndex() + (RoomUnderList::Under(*list) ? 2 : 1));
  pinned = true;
  Layout::MarkDirty(RectOf(column));
  Layout::MarkDirty(RectOf(*home));
}

void ActionInSight::Unpin() {
  pinned = false;
  if (!action || !home) return;
  action->SetParent(home.Get(), false);
  action->SetSiblingIndex(place);
  Layout::MarkDirty(RectOf(*home));
  if (GameObject* column = Object().Parent()) Layout::MarkDirty(RectOf(*column));
}

}  // namespace kit
