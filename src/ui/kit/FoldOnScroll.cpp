#include "ui/kit/FoldOnScroll.h"

#include <algorithm>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/InView.h"
#include "ui/kit/Room.h"
#include "ui/kit/TabStrip.h"

namespace kit {

namespace {

/// How far down the list must be scrolled before the parts fold, in canvas units: a tap that nudges it does not.
constexpr float FOLD_AFTER = 24;
/// Within this of its top the list is at its top: a list laid out again as parts return may rest a hair below it.
constexpr float AT_TOP = 0.5f;

/// Whether `part` holds a control of the page's own (a way to buy) rather than only words and pictures.
bool ActedOn(const GameObject& part) { return part.GetComponentInChildren<Selectable>(true) != nullptr; }

/// The places of `object` and each of its parents among their siblings, from the root down.
std::vector<int> PlaceInTree(const GameObject& object) {
  std::vector<int> place;
  for (const GameObject* at = &object; at; at = at->Parent()) place.push_back(at->SiblingIndex());
  std::ranges::reverse(place);
  return place;
}

/// Whether `part` is a strip of tabs over `list`, holds one, or stands above one: folding it would move the tabs.
bool MovesTabs(const GameObject& part, const GameObject& list) {
  if (part.GetComponentInChildren<TabStrip>(true)) return true;
  const std::vector<int> placeOfPart = PlaceInTree(part);
  for (const GameObject* at = &list; at->Parent(); at = at->Parent()) {
    for (const GameObject* sibling : at->Parent()->Children()) {
      if (sibling == at) break;
      // Laid out top down, what comes first in the tree stands higher.
      const auto* tabs = sibling->GetComponentInChildren<TabStrip>(true);
      if (tabs && placeOfPart < PlaceInTree(tabs->Object())) return true;
    }
  }
  return false;
}

}  // namespace

void FoldOnScroll::Add(GameObject& part) {
  if (MovesTabs(part, Object())) return;
  if (std::any_of(parts.begin(), parts.end(), [&part](const Ref<GameObject>& held) { return held.Get() == &part; }))
    return;
  parts.emplace_back(part);
  auto& handle = part.GetOrAddComponent<FoldHandle>();
  if (auto* view = Object().GetComponent<ScrollView>()) handle.AddList(*view);
}

void FoldOnScroll::LateUpdate() {
  const Vec2 screen = Canvases::ScreenSize();
  const auto* view = Object().GetComponent<ScrollView>();
  const RectTransform* content = view ? view->Content() : nullptr;
  if (screen.x <= screen.y || !content) {
    folded = revealed = false;
    Hide(0);
    return;
  }
  // The content hangs from the viewport's top, so its offset is how far the list has been scrolled down.
  const float scrolled = content->AnchoredPosition().y;
  // A list that opens on the rows it was asked to show (the place being mined) opens there, as one shown again where
  // it was left: it folds only once the player scrolls it on.
  const auto* opening = Object().GetComponent<OpensWithInView>();
  if (!shownAt || (opening && opening->Holding())) shownAt = scrolled;
  if (!folded && scrolled > FOLD_AFTER && scrolled > *shownAt + FOLD_AFTER) {
    folded = true;
    revealed = false;
  }
  if (folded && scrolled <= AT_TOP) folded = false;
  // Drawn down past its top, as a finger looks for what is above.
  if (scrolled < -FOLD_AFTER) revealed = true;
  // Back at its top, the list folds again on the next scroll down.
  if (scrolled <= AT_TOP) shownAt = 0.0f;
  if (folded) {
    Hide(parts.size());
  } else if (revealed) {
    Hide(0);
  } else {
    Hide(CountFoldedAtRest());
  }
}

void FoldOnScroll::OnDisable() {
  folded = revealed = false;
  Hide(0);
  shownAt.reset();
}

void FoldOnScroll::Reveal() {
  folded = false;
  revealed = true;
  Hide(0);
  // Brought back part way down, the parts stay until the player scrolls on from there.
  const auto* view = Object().GetComponent<ScrollView>();
  if (const RectTransform* content = view ? view->Content() : nullptr) shownAt = content->AnchoredPosition().y;
}

void FoldOnScroll::RevealHolder(const GameObject& target) {
  for (const GameObject* at = &target; at; at = at->Parent()) {
    const auto* handle = at->GetComponent<FoldHandle>();
    if (!handle) continue;
    for (const Ref<ScrollView>& list : handle->lists) {
      if (!list || !list->Object().ActiveInHierarchy()) continue;
      if (auto* fold = list->Object().GetComponent<FoldOnScroll>(); fold && fold->Folded()) fold->Reveal();
    }
  }
}

std::optional<float> FoldOnScroll::UnfoldedHeight() const {
  if (hidden == 0 && shownBefore) return RectOf(Object()).Size().y;
  return unfoldedView;
}

bool FoldOnScroll::InList(const GameObject& part) const {
  const auto* view = Object().GetComponent<ScrollView>();
  const RectTransform* content = view ? view->Content() : nullptr;
  return content && part.IsDescendantOf(content->Object());
}

bool FoldOnScroll::OnlyListLinesFolded() const {
  bool any = false;
  for (const Ref<GameObject>& part : parts) {
    if (!part || part->ActiveSelf()) continue;
    if (!InList(*part.Get())) return false;
    any = true;
  }
  return any;
}

void FoldOnScroll::Hide(size_t count) {
  count = std::min(count, parts.size());
  shownBefore = hidden == 0 && count == 0;
  if (count == hidden) return;
  hidden = count;
  for (size_t index = 0; index < parts.size(); ++index) {
    // A line at the head of the list scrolls away with its rows: a scroll leaves it as it stood at rest, since
    // folding it then would pull the rows up under the finger.
    if (!parts[index] || (folded && InList(*parts[index].Get()))) continue;
    parts[index]->SetActive(index >= count);
  }
}

size_t FoldOnScroll::CountFoldedAtRest() {
  if (rowsAtRest <= 0) return 0;
  const Vec2 screen = Canvases::ScreenSize();
  if (screen != measuredFor) {
    // Measured with every part in sight and laid out so, a frame after they last showed.
    if (!shownBefore) return 0;
    const float viewHeight = RectOf(Object()).Size().y;
    if (viewHeight <= 0) return 0;
    // The parts that are only read fold before the parts with controls of their own, which never fold at rest.
    // Among each, the farthest from the list, which stand highest over it, fold first.
    std::erase_if(parts, [](const Ref<GameObject>& part) { return !part; });
    std::ranges::sort(parts, [](const Ref<GameObject>& a, const Ref<GameObject>& b) {
      const bool tapA = ActedOn(*a.Get()), tapB = ActedOn(*b.Get());
      if (tapA != tapB) return tapB;
      const Rect first = ScreenRectOf(RectOf(*a.Get())), second = ScreenRectOf(RectOf(*b.Get()));
      return first.y + first.height > second.y + second.height;
    });
    // A part that holds a control of the page's own (its way to buy) folds only while the list is scrolled down, and
    // is back in sight with the list at its top: folded at rest it would be out of reach but for a pull past the top
    // that nothing shows. Only the parts that are read fold at rest.
    gains.clear();
    for (const Ref<GameObject>& part : parts) {
      if (ActedOn(*part.Get())) break;
      const auto* column = part->Parent() ? part->Parent()->GetComponent<LinearLayoutGroup>() : nullptr;
      gains.push_back(RectOf(*part.Get()).Size().y + (column ? column->Spacing() : 0.0f));
    }
    unfoldedView = viewHeight;
    measuredFor = screen;
  } else if (RectOf(Object()).Size().y > 0 && ((hidden == 0 && shownBefore) || OnlyListLinesFolded())) {
    // What stands under the list may have taken from its view since (the page's action pinned under it). A line
    // folded at the head of the list's rows leaves the view as tall as it stands with it.
    unfoldedView = RectOf(Object()).Size().y;
  }
  // The first rows and the gaps between them, from the top of the list.
  GameObject& content = Object().GetComponent<ScrollView>()->Content()->Object();
  const auto* column = content.GetComponent<LinearLayoutGroup>();
  float needed = column ? static_cast<float>(column->GetPadding().top) : 0.0f;
  int counted = 0;
  for (GameObject* row : Rows(content)) {
    if (counted == rowsAtRest) break;
    if (!row->ActiveSelf()) continue;
    const float height = RectOf(*row).Size().y;
    if (height <= 0) return 0;
    needed += height + (counted > 0 && column ? column->Spacing() : 0.0f);
    ++counted;
  }
  // A line at the head of the list that is folded now is one of its rows' height short of what they need with it.
  for (size_t index = 0; index < gains.size(); ++index) {
    if (parts[index] && !parts[index]->ActiveSelf() && InList(*parts[index].Get())) needed += gains[index];
  }
  float room = *unfoldedView;
  size_t count = 0;
  while (count < gains.size() && room + 0.5f < needed) room += gains[count++];
  return count;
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
