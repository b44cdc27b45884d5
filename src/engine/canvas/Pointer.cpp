#include "engine/canvas/Pointer.h"

#include <algorithm>
#include <cstring>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace {

std::vector<PointerInput> fed;
std::vector<std::pair<Vec2, Vec2>> fedWheel;
std::vector<PointerEvent> held;
/// Handlers of a finger are running, and the count of those answered.
int answering = 0;
long answered = 0;
/// No settling part anywhere holds presses off from this real time on: the latest end of a settling so far.
double settlingsEnd = -1e300;

/// Marks the handlers of one press, release or click while they run.
class Answering {
 public:
  Answering() {
    if (answering++ == 0) ++answered;
  }
  ~Answering() { --answering; }
  Answering(const Answering&) = delete;
  Answering& operator=(const Answering&) = delete;
};

Vec2 ToScreen(Vec2 window) { return {window.x, Canvases::ScreenSize().y - window.y}; }

PointerEvent* Find(int id) {
  auto at = std::find_if(held.begin(), held.end(), [&](const PointerEvent& e) { return e.id == id; });
  return at == held.end() ? nullptr : &*at;
}

/// A drag is heard by every enabled drag handler on the object that took it, such as a list and a part that watches
/// its drags.
template <class Call>
void EachDragHandler(GameObject* owner, Call call) {
  if (!owner) return;
  std::vector<Ref<Component>> parts;
  for (const auto& component : owner->Components()) parts.emplace_back(component.get());
  for (const Ref<Component>& part : parts) {
    auto* handler = dynamic_cast<DragHandler*>(part.Get());
    if (handler && part->IsActiveAndEnabled() && !part->IsDoomed()) call(*handler);
  }
}

/// The settling part up from `object` that holds presses off now, or else the one that came up last; none when no
/// part up from it settles.
PressSettle* SettleOver(GameObject* object) {
  PressSettle* latest = nullptr;
  for (GameObject* at = object; at; at = at->Parent()) {
    auto* settle = at->GetComponent<PressSettle>();
    if (!settle || !settle->IsActiveAndEnabled() || settle->IsDoomed()) continue;
    if (settle->Settling()) return settle;
    if (!latest || settle->ArrivedAt() > latest->ArrivedAt()) latest = settle;
  }
  return latest;
}

bool Settling(GameObject* object) {
  // Most of the time nothing settles at all, and the walk up the parents would find nothing.
  if (Time::RealTime() >= settlingsEnd) return false;
  const PressSettle* settle = SettleOver(object);
  return settle && settle->Settling();
}

GameObject* PressOwner(GameObject* object) {
  GameObject* owner = nullptr;
  return FindHandler<PressHandler>(object, &owner) ? owner : nullptr;
}

void Begin(const PointerInput& input) {
  if (Find(input.id)) return;
  PointerEvent event;
  event.id = input.id;
  event.position = event.pressPosition = input.position;
  event.pressTime = Time::RealTime();
  const auto hit = Pointers::HitTest(input.position);
  if (!hit) return;
  event.hit = hit->graphic;
  if (PressSettle* settle = SettleOver(hit->object); settle && settle->Settling()) {
    // Held, so that the finger reaches nothing beneath either until it lets go.
    settle->HeldOff(event.pressTime);
    held.push_back(event);
    return;
  }
  event.eligibleForClick = true;
  const Answering scope;
  GameObject* pressOwner = nullptr;
  if (auto* handler = FindHandler<PressHandler>(hit->object, &pressOwner)) {
    event.pressed = pressOwner;
    handler->OnPointerDown(event);
  }
  // The press handler may have handed the drag elsewhere already.
  GameObject* dragOwner = event.dragged.Get();
  if (!dragOwner && FindHandler<DragHandler>(hit->object, &dragOwner)) event.dragged = dragOwner;
  if (dragOwner) EachDragHandler(dragOwner, [&](DragHandler& handler) { handler.OnInitializePotentialDrag(event); });
  held.push_back(event);
}

void Move(PointerEvent& event, Vec2 position) {
  event.delta = position - event.position;
  event.position = position;
  if (!event.dragged) return;
  if (!event.dragging) {
    if (glm::length(position - event.pressPosition) < Pointers::DragThreshold) return;
    if (!FindHandler<DragHandler>(event.dragged.Get())) return;
    event.dragging = true;
    EachDragHandler(event.dragged.Get(), [&](DragHandler& handler) { handler.OnBeginDrag(event); });
    // The drag takes the press from anything else that held it, which then hears it let go.
    if (event.pressed && event.pressed != event.dragged) {
      if (auto* press = FindHandler<PressHandler>(event.pressed.Get())) press->OnPointerUp(event);
      event.pressed = nullptr;
    }
    event.eligibleForClick = false;
  }
  if (event.delta != Vec2(0)) {
    EachDragHandler(event.dragged.Get(), [&](DragHandler& handler) { handler.OnDrag(event); });
  }
}

void End(PointerEvent& event) {
  const auto hit = Pointers::HitTest(event.position);
  event.hit = hit ? hit->graphic : nullptr;
  const Answering scope;
  if (GameObject* pressed = event.pressed.Get()) {
    if (auto* handler = FindHandler<PressHandler>(pressed)) {
      handler->OnPointerUp(event);
      const PressSettle* settle = SettleOver(pressed);
      // Shown in the frame the finger went down, it came after the press: a frame hears its input first.
      const bool cameAfter = settle && settle->ArrivedAt() >= event.pressTime;
      if (event.eligibleForClick && !cameAfter && hit && PressOwner(hit->object) == pressed) {
        handler->OnPointerClick(event);
        if (event.pressed) Pointers::Clicked(*event.pressed);
      }
    }
  }
  if (event.dragging && event.dragged) {
    EachDragHandler(event.dragged.Get(), [&](DragHandler& handler) { handler.OnEndDrag(event); });
  }
}

}  // namespace

Vec2 PointerEvent::ScreenPosition() const { return ToScreen(position); }

void PressSettle::CameUp(GameObject& object, bool waitsForPause) {
  auto* settle = object.GetComponent<PressSettle>();
  if (!settle) settle = &object.AddComponent<PressSettle>();
  settle->waitsForPause = waitsForPause;
  settle->Arrive(Seconds);
}

void PressSettle::Arrive(double seconds) {
  arrivedAt = Time::RealTime();
  settledAt = arrivedAt + seconds;
  settlingsEnd = std::max(settlingsEnd, settledAt);
}

bool PressSettle::Settling() const { return Time::RealTime() < settledAt; }

void PressSettle::HeldOff(double pressedAt) {
  heldOffAt = pressedAt;
  if (waitsForPause) settledAt = std::max(settledAt, std::min(pressedAt + Seconds, arrivedAt + Longest));
  settlingsEnd = std::max(settlingsEnd, settledAt);
}

namespace Pointers {

namespace {

/// The hits under a point, over the root canvases that `keep` accepts, or over all of them.
std::vector<CanvasHit> Hits(Vec2 windowPoint, const std::function<bool(const Canvas&)>* keep) {
  const Vec2 point = ToScreen(windowPoint);
  std::vector<std::pair<int, CanvasHit>> found;
  const auto test = [&](const PlacedGraphic& placed) {
    Graphic& graphic = *placed.graphic;
    if (!placed.raycastable || !graphic.RaycastTarget() || !placed.clip.Contains(point)) return;
    // The walk placed it by its transform's world matrix, whose inverse the transform keeps while it stays: most of
    // what is tested stands still from one test to the next. A walk held from earlier in the frame may have placed it
    // where it stood before it moved; that place is the one to test.
    const Transform& transform = graphic.Object().GetTransform();
    const Mat4 world = transform.LocalToWorld();
    const Mat4 toLocal = std::memcmp(&world, &placed.toScreen, sizeof(Mat4)) == 0 ? transform.WorldToLocal()
                                                                                  : glm::inverse(placed.toScreen);
    const Vec2 local(toLocal * Vec4(point, 0, 1));
    if (!graphic.Rect().LocalRect().Contains(local) || !graphic.Hits(local)) return;
    found.push_back({placed.sequence, {&graphic, &graphic.Object(), point}});
  };
  Canvases::WalkHittable(point, keep, test);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<CanvasHit> hits;
  for (auto& [sequence, hit] : found) hits.push_back(hit);
  return hits;
}

}  // namespace

std::vector<CanvasHit> HitTestAll(Vec2 windowPoint) { return Hits(windowPoint, nullptr); }

std::vector<CanvasHit> HitTestAll(Vec2 windowPoint, const std::function<bool(const Canvas&)>& keep) {
  return Hits(windowPoint, &keep);
}

std::optional<CanvasHit> HitTest(Vec2 windowPoint) {
  auto hits = HitTestAll(windowPoint);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

GameObject* PressTarget(Vec2 windowPoint) {
  const auto hit = HitTest(windowPoint);
  return hit ? PressOwner(hit->object) : nullptr;
}

bool HeldOff(Vec2 windowPoint) {
  const auto hit = HitTest(windowPoint);
  return hit && Settling(hit->object);
}

PressLook LookAt(Vec2 windowPoint) {
  const auto hit = HitTest(windowPoint);
  if (!hit) return {};
  return {PressOwner(hit->object), Settling(hit->object)};
}

bool HeldOff(GameObject& object) { return Settling(&object); }

bool AnsweringTap() { return answering > 0; }

long TapsAnswered() { return answered; }

void Feed(PointerInput pointer) { fed.push_back(pointer); }

void FeedWheel(Vec2 windowPoint, Vec2 delta) { fedWheel.emplace_back(windowPoint, delta); }

void ProcessFrame() {
  std::vector<PointerInput> pointers = std::exchange(fed, {});
  for (const Touch& touch : Input::Touches()) {
    const auto phase = touch.WasPressed()    ? PointerInput::Phase::Began
                       : touch.WasReleased() ? PointerInput::Phase::Ended
                                             : PointerInput::Phase::Held;
    pointers.push_back({touch.id, phase, touch.position});
  }
  for (const PointerInput& pointer : pointers) Process(pointer);
  Gui::Hear(pointers);
  auto wheel = std::exchange(fedWheel, {});
  if (Input::Wheel() != Vec2(0)) wheel.emplace_back(Input::PointerPosition(), Input::Wheel());
  for (const auto& [point, delta] : wheel) {
    if (const auto hit = HitTest(point)) {
      if (auto* handler = FindHandler<ScrollHandler>(hit->object)) handler->OnScrollAt(point, delta);
    }
  }
}

void Process(const PointerInput& pointer) {
  switch (pointer.phase) {
    case PointerInput::Phase::Began:
      Begin(pointer);
      break;
    case PointerInput::Phase::Held:
      if (PointerEvent* event = Find(pointer.id)) Move(*event, pointer.position);
      break;
    case PointerInput::Phase::Ended:
      if (PointerEvent* event = Find(pointer.id)) {
        Move(*event, pointer.position);
        PointerEvent ending = *event;
        std::erase_if(held, [&](const PointerEvent& e) { return e.id == pointer.id; });
        End(ending);
      }
      break;
  }
}

bool IsPointerOverCanvas(int id) { return Find(id) != nullptr; }

void Reset() {
  for (PointerEvent& event : std::exchange(held, {})) {
    if (event.dragging && event.dragged) {
      EachDragHandler(event.dragged.Get(), [&](DragHandler& handler) { handler.OnEndDrag(event); });
    }
  }
  fed.clear();
  fedWheel.clear();
}

}  // namespace Pointers
