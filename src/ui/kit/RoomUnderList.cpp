#include "ui/kit/RoomUnderList.h"

#include <optional>

#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Parts.h"
#include "ui/kit/RestOnRows.h"
#include "ui/kit/Room.h"

namespace kit {

namespace {

/// A view `view` tall whose foot cuts `cut` at `foot` (in the list's units) still shows a line's height once it ends
/// above the cut line.
bool KeepsALine(float view, const CutLine& cut, float foot) { return view - (foot - cut.top) >= cut.bottom - cut.top; }

}  // namespace

RoomUnderList* RoomUnderList::Under(const ScrollView& list) { return Under(list.Object()); }

RoomUnderList* RoomUnderList::Under(const GameObject& part) {
  GameObject* column = part.Parent();
  if (!column) return nullptr;
  const int next = part.SiblingIndex() + 1;
  if (next >= column->ChildCount()) return nullptr;
  GameObject& after = column->Child(next);
  return after.IsDoomed() ? nullptr : after.GetComponent<RoomUnderList>();
}

Rect RoomUnderList::Give(ScrollView& list, float height, float keep, bool wholeLines) {
  GameObject& part = list.Object();
  GameObject* column = part.Parent();
  const auto* lines = column ? column->GetComponent<LinearLayoutGroup>() : nullptr;
  if (!lines || height <= 0) return {};
  RectTransform& rect = RectOf(part);
  const Rect shown = ScreenRectOf(rect);
  if (shown.height <= 0 || rect.Size().y <= 0) return {};
  const float unitsPerPixel = rect.Size().y / shown.height;
  float wanted = height * unitsPerPixel;
  RoomUnderList* room = Under(list);
  // What the list would have without any room under it: the room and the gap before it come back to it.
  const float given = room ? RectOf(room->Object()).Size().y + lines->Spacing() : 0;
  const float left = rect.Size().y + given - wanted - lines->Spacing();
  if (left / unitsPerPixel < keep) return {};
  // The list ends on a whole line where it stands: the line its shortened view would cut goes under the room with
  // it, as long as the view keeps a line's height.
  if (RectTransform* content = wholeLines ? list.Content() : nullptr) {
    const float inset = rect.Size().y - list.Viewport().Size().y;
    const float view = left - inset;
    const float foot = content->AnchoredPosition().y + view;
    if (const std::optional<CutLine> cut = LineCutAt(*content, foot)) {
      if (KeepsALine(view, *cut, foot)) wanted += foot - cut->top;
    }
  }
  if (!room) {
    GameObject& made = MakePart(*column, "RoomUnderList");
    made.SetSiblingIndex(part.SiblingIndex() + 1);
    room = &made.AddComponent<RoomUnderList>();
  }
  Fix(room->Object(), {-1, wanted}, {1, 0});
  Layout::ForceRebuild(RectOf(*column));
  return ScreenRectOf(RectOf(room->Object()));
}

float RoomUnderList::CutAtFoot(ScrollView& list) {
  RectTransform* content = list.Content();
  const RectTransform& view = list.Viewport();
  const Rect shown = ScreenRectOf(view);
  if (!content || shown.height <= 0 || view.Size().y <= 0) return 0;
  const float foot = content->AnchoredPosition().y + view.Size().y;
  const std::optional<CutLine> cut = LineCutAt(*content, foot);
  if (!cut || !KeepsALine(view.Size().y, *cut, foot)) return 0;
  return (foot - cut->top) * shown.height / view.Size().y;
}

Rect RoomUnderList::MakeUnder(GameObject& part, float height) {
  GameObject* column = part.Parent();
  if (!column || !column->GetComponent<VerticalLayoutGroup>() || height <= 0) return {};
  const RectTransform& rect = RectOf(part);
  const Rect shown = ScreenRectOf(rect);
  if (shown.height <= 0 || rect.Size().y <= 0) return {};
  RoomUnderList* room = Under(part);
  if (!room) {
    GameObject& made = MakePart(*column, "RoomUnderList");
    made.SetSiblingIndex(part.SiblingIndex() + 1);
    room = &made.AddComponent<RoomUnderList>();
  }
  Fix(room->Object(), {-1, height * rect.Size().y / shown.height}, {1, 0});
  Layout::ForceRebuild(RectOf(*column));
  return ScreenRectOf(RectOf(room->Object()));
}

void RoomUnderList::TakeAwayUnder(GameObject& part) {
  RoomUnderList* room = Under(part);
  if (!room) return;
  GameObject& made = room->Object();
  GameObject* column = made.Parent();
  made.SetActive(false);
  Destroy(made);
  if (column) Layout::ForceRebuild(RectOf(*column));
}

void RoomUnderList::TakeBack(ScrollView& list) { TakeAwayUnder(list.Object()); }

namespace {
/// The rooms left standing, for as long as they stand.
std::vector<Ref<RoomUnderList>>& Standing() {
  static std::vector<Ref<RoomUnderList>> rooms;
  return rooms;
}
}  // namespace

void RoomUnderList::LeaveStanding(GameObject& part) {
  RoomUnderList* room = Under(part);
  if (!room) return;
  room->leftStanding = true;
  Standing().emplace_back(*room);
}

void RoomUnderList::TakeAwayStanding() {
  std::vector<Ref<RoomUnderList>> rooms = std::exchange(Standing(), {});
  for (const Ref<RoomUnderList>& room : rooms) {
    if (!room || room->Object().IsDoomed()) continue;
    GameObject& made = room->Object();
    GameObject* column = made.Parent();
    made.SetActive(false);
    Destroy(made);
    if (column) Layout::ForceRebuild(RectOf(*column));
  }
}

RoomUnderList* RoomUnderList::In(const GameObject& column) {
  for (GameObject* line : column.Children()) {
    if (line->IsDoomed() || !line->ActiveSelf()) continue;
    if (auto* room = line->GetComponent<RoomUnderList>()) return room;
  }
  return nullptr;
}

void RoomUnderList::OnDisable() {
  if (!leftStanding) return;
  // Put away with its panel: the panel opens again as it was built.
  Object().SetActive(false);
  Destroy(Object());
}

void GivesWayToRoom::Want(bool shown) {
  wanted = shown;
  Object().SetActive(shown && !away);
}

void GivesWayToRoom::SetAway(bool on) {
  if (on == away) return;
  if (!away) wanted = Object().ActiveSelf();
  away = on;
  Object().SetActive(wanted && !away);
  if (GameObject* column = Object().Parent()) Layout::ForceRebuild(RectOf(*column));
}

}  // namespace kit
