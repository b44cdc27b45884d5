#include "ui/kit/FoldOnScroll.h"

#include <algorithm>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/TabStrip.h"

namespace kit {

namespace {

/// How far down the list must be scrolled before the parts fold, in canvas units: a tap that nudges it does not.
constexpr float FOLD_AFTER = 24;

}  // namespace

void FoldOnScroll::Add(GameObject& part) {
  if (std::any_of(parts.begin(), parts.end(), [&part](const Ref<GameObject>& held) { return held.Get() == &part; }))
    return;
  parts.emplace_back(part);
  auto& handle = part.GetOrAddComponent<FoldHandle>();
  if (auto* view = Object().GetComponent<ScrollView>()) handle.AddList(*view);
}

void FoldOnScroll::AddTabsAbove() {
  for (GameObject* at = &Object(); at->Parent(); at = at->Parent()) {
    for (GameObject* sibling : at->Parent()->Children()) {
      if (sibling == at) break;
      if (sibling->GetComponent<TabStrip>()) Add(*sibling);
    }
  }
}

void FoldOnScroll::LateUpdate() {
  const Vec2 screen = Canvases::ScreenSize();
  const auto* view = Object().GetComponent<ScrollView>();
  const RectTransform* content = view ? view->Content() : nullptr;
  if (screen.x <= screen.y || !content) {
    SetFolded(false);
    return;
  }
  // The content hangs from the viewport's top, so its offset is how far the list has been scrolled down.
  const float scrolled = content->AnchoredPosition().y;
  if (!shownAt) shownAt = scrolled;
  if (!folded && scrolled > FOLD_AFTER && scrolled > *shownAt + FOLD_AFTER) SetFolded(true);
  if (folded && scrolled <= 0) SetFolded(false);
  // Back at its top, the list folds again on the next scroll down.
  if (scrolled <= 0) shownAt = 0.0f;
}

void FoldOnScroll::OnDisable() {
  SetFolded(false);
  shownAt.reset();
}

void FoldOnScroll::SetFolded(bool fold) {
  if (fold == folded) return;
  folded = fold;
  for (const Ref<GameObject>& part : parts) {
    if (part) part->SetActive(!fold);
  }
}

void FoldHandle::AddList(ScrollView& list) { lists.emplace_back(list); }

ScrollView* FoldHandle::Showing() const {
  for (const Ref<ScrollView>& list : lists) {
    if (list && list->Object().ActiveInHierarchy()) return list.Get();
  }
  return nullptr;
}

void FoldHandle::OnInitializePotentialDrag(PointerEvent& event) {
  if (ScrollView* list = Showing()) list->OnInitializePotentialDrag(event);
}

void FoldHandle::OnBeginDrag(PointerEvent& event) {
  if (ScrollView* list = Showing()) list->OnBeginDrag(event);
}

void FoldHandle::OnDrag(PointerEvent& event) {
  if (ScrollView* list = Showing()) list->OnDrag(event);
}

void FoldHandle::OnEndDrag(PointerEvent& event) {
  if (ScrollView* list = Showing()) list->OnEndDrag(event);
}

}  // namespace kit
