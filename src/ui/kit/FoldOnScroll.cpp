#include "ui/kit/FoldOnScroll.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"

namespace kit {

namespace {

/// How far down the list must be scrolled before the parts fold, in canvas units: a tap that nudges it does not.
constexpr float FOLD_AFTER = 24;

}  // namespace

void FoldOnScroll::Add(GameObject& part) {
  parts.emplace_back(part);
  auto& handle = part.GetOrAddComponent<FoldHandle>();
  if (auto* view = Object().GetComponent<ScrollView>()) handle.AddList(*view);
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
  if (!folded && scrolled > FOLD_AFTER) SetFolded(true);
  if (folded && scrolled <= 0) SetFolded(false);
}

void FoldOnScroll::OnDisable() { SetFolded(false); }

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
