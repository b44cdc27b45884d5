#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"

class Graphic;

/// One finger as the canvases hear it, in window pixels from the top left, y down.
struct PointerInput {
  enum class Phase { Began, Held, Ended };

  int id = 0;
  Phase phase = Phase::Began;
  Vec2 position;
};

/// What a handler hears of one finger's press.
struct PointerEvent {
  int id = 0;
  /// Window pixels from the top left, y down, now and where the press began.
  Vec2 position;
  Vec2 pressPosition;
  /// Since the previous event of this finger, in window pixels, y down.
  Vec2 delta;
  /// The object whose handler took the press; the one that is being dragged.
  Ref<GameObject> pressed;
  Ref<GameObject> dragged;
  /// The graphic under the finger at this event, if any.
  Ref<Graphic> hit;
  bool dragging = false;
  /// Still a tap: it has not turned into a drag.
  bool eligibleForClick = false;
  /// Real seconds (`Time::RealTime`) when the finger went down.
  double pressTime = 0;

  /// The position in screen space (y up), where canvas objects live.
  Vec2 ScreenPosition() const;
};

/// Hears presses on its object or anything below it that passes them up. A release over the same object after a press
/// that did not become a drag is a click. A handler that only takes taps (a layer laid over others) may hand the
/// press's drag to an object of its choosing by setting `dragged` in `OnPointerDown`: that object's drag handlers then
/// hear it in place of any up from the hit.
class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
  virtual void OnPointerClick(PointerEvent&) {}
};

/// Keeps presses off its object and everything below it for a moment after it comes into view, and takes no press
/// that began before then: a finger tapping steadily at what lay there before must not answer it unseen. A press held
/// off goes nowhere, neither to this object nor to anything beneath it, and a drag begun there drags nothing.
///
/// Only what comes up by itself settles (a reward, a win, an offer, the next popup in line): what a tap opened, the
/// player is looking at, and may tap at once. `Pointers::AnsweringTap` tells the two apart.
///
/// What asks the player for an answer (a popup, a page) waits for the finger to pause: one that goes on tapping while
/// it settles has not seen it yet, so each press held off holds it for `Seconds` more, and it answers the first tap
/// after a pause, but never holds longer than `Longest` from its arrival. The wall and the bar, back in view, only
/// settle for `Seconds`: a finger going on tapping there is mining.
class PressSettle : public Component {
 public:
  /// Real seconds that something which has just come up by itself takes no press: about the time a person needs to
  /// see it and lift the finger.
  static constexpr double Seconds = 0.5;
  /// Real seconds from its arrival after which it takes presses however steadily the finger goes on.
  static constexpr double Longest = 2.5;

  /// `object` has just come into view by itself: it takes no press for `Seconds` of real time from now, and for as
  /// long as the finger goes on tapping at it when it `waitsForPause`.
  static void CameUp(GameObject& object, bool waitsForPause = false);
  /// It has just come into view: it takes no press for `seconds` of real time from now.
  void Arrive(double seconds);
  /// It takes no press now.
  bool Settling() const;
  /// Real seconds of its latest arrival; presses that began before it are not its own.
  double ArrivedAt() const { return arrivedAt; }
  /// Real seconds when the latest press it held off went down: a finger it kept away was still tapping then.
  double HeldOffAt() const { return heldOffAt; }
  /// A press that went down at `pressedAt` was kept away: the finger is still going, and it holds on.
  void HeldOff(double pressedAt);

 private:
  bool waitsForPause = false;
  double arrivedAt = -1e300;
  double heldOffAt = -1e300;
  double settledAt = -1e300;
};

/// Hears a finger that moves more than `Pointers::DragThreshold` after pressing on its object or below it. A drag
/// that begins takes the press away from a different pressed object, which then gets no click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// At the press, before any drag; a scroll view stops its coasting here.
  virtual void OnInitializePotentialDrag(PointerEvent&) {}
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
};

/// Hears the wheel while the pointer is over its object or below it. `delta` is in wheel steps, y away from the player.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(Vec2) {}
  /// The same with the pointer at `windowPoint` (window pixels, y down): what the wheel is handed, for a layer that
  /// passes it on to what lies under the pointer.
  virtual void OnScrollAt(Vec2 windowPoint, Vec2 delta) {
    (void)windowPoint;
    OnScroll(delta);
  }
};

/// A graphic that a hit test found, topmost first.
class Canvas;

struct CanvasHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  /// The point in screen space, y up.
  Vec2 screenPoint;
};

/// Routes fingers and the wheel to canvas objects through hit tests. Main thread only.
///
/// Presses go to the topmost graphic under the finger that takes hits, and from there up its parents to the first
/// enabled handler. Canvases hear only presses; objects of the world are hit-tested apart, so a canvas never keeps a
/// press from the world.
namespace Pointers {

/// Window pixels a finger must move before a press becomes a drag.
inline constexpr float DragThreshold = 10;

/// Every graphic under a point in window pixels (y down) that takes hits, topmost first.
std::vector<CanvasHit> HitTestAll(Vec2 windowPoint);
/// The same, over only the root canvases that `keep` accepts and what they hold.
std::vector<CanvasHit> HitTestAll(Vec2 windowPoint, const std::function<bool(const Canvas&)>& keep);
/// The topmost one, if any.
std::optional<CanvasHit> HitTest(Vec2 windowPoint);
/// The object that a press at the point would go to: the first press handler up from the topmost hit, if any.
GameObject* PressTarget(Vec2 windowPoint);
/// A press at the point now would be held off: what it lands on has only just come up by itself (`PressSettle`).
bool HeldOff(Vec2 windowPoint);
/// What `PressTarget` and `HeldOff` say of a point, from one hit test: for a reader that asks both before a press.
struct PressLook {
  GameObject* target = nullptr;
  bool heldOff = false;
};
PressLook LookAt(Vec2 windowPoint);
/// A press on `object` now would be held off, as `HeldOff` says of the topmost thing at a point: for a layer that
/// hands its presses on to what lies under it.
bool HeldOff(GameObject& object);
/// True while the handlers of a finger's press, release or click run: what they bring up, the player asked for.
bool AnsweringTap();
/// Raised once a click's handler has run, with the object that took the click: for whatever waits on one control and
/// answers a tap on any other.
inline Event<GameObject&> Clicked;
/// Counts the presses, releases and clicks answered so far; the one being answered while `AnsweringTap`.
long TapsAnswered();

/// Hands the canvases a finger for the next frame's input step, beside the fingers of `Input`.
void Feed(PointerInput pointer);
/// And the wheel, with the pointer where it is.
void FeedWheel(Vec2 windowPoint, Vec2 delta);
/// Routes this frame's fingers and wheel from `Input` and from what was fed, to the canvases and the immediate-mode
/// layer: the frame's input step.
void ProcessFrame();
/// Routes one finger now.
void Process(const PointerInput& pointer);

/// True while a finger that went down on a canvas graphic is held.
bool IsPointerOverCanvas(int id);
/// Forgets every finger, ending their drags.
void Reset();

}  // namespace Pointers

/// The first enabled component that is a `T` on `object` or up its parents, with the object it is on.
template <class T>
T* FindHandler(GameObject* object, GameObject** owner = nullptr) {
  for (GameObject* at = object; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      auto* handler = ComponentCast<T>(component.get());
      if (!handler || !component->IsActiveAndEnabled() || component->IsDoomed()) continue;
      if (owner) *owner = at;
      return handler;
    }
  }
  return nullptr;
}
