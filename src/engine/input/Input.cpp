#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

/// Upright and still.
constexpr Vec3 AT_REST{0, -1, 0};
/// In g; comfortably above what a swing needs, far below what would break a phone.
constexpr float SHAKE_STRENGTH = 2.5f;
/// Presses that queued up behind a slow frame go through no closer together than they were made, up to this gap in
/// seconds: what counts taps per second then sees the player's own rhythm, not a burst of them in quick frames.
constexpr double KEPT_GAP = 0.1;
/// Presses made within this many seconds of each other need not wait for one another.
constexpr double SAME_MOMENT = 0.001;

/// What happens to a finger or a key, kept in order so that a frame can stop before one that would undo another.
struct Happening {
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, ReleaseAll };

  Kind kind;
  int finger = 0;
  Vec2 position;
  std::string key;
  /// When it was made, on the real clock.
  double at = 0;
};

struct HeldTouch {
  int finger;
  Touch touch;
};

struct State {
  std::deque<Happening> pending;
  Vec2 pendingWheel;
  std::string pendingText;
  std::vector<Vec3> pendingSamples;
  bool pendingShake = false;
  Vec2i pendingSize;

  std::vector<HeldTouch> held;
  std::vector<Touch> touches;
  std::vector<std::string> heldKeys, pressedKeys, releasedKeys;
  Vec2 wheel;
  std::string text;
  bool shaken = false;
  Vec3 reading = AT_REST;
  std::vector<Vec3> samples{AT_REST};
  std::optional<Vec3> gravity;
  Vec2i size;
  Vec2 pointerPosition;
  int nextTouchId = 1;
  float shakeSide = 1;
  /// When the last press went through and when it had been made; none yet while `lastPressMade` is below 0.
  double lastPressMade = -1, lastPressApplied = 0;
};

State& TheState() {
  static State state;
  return state;
}

bool Contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

HeldTouch* FindFinger(State& state, int finger) {
  const auto found = std::find_if(state.held.begin(), state.held.end(),
                                  [&](const HeldTouch& t) { return t.finger == finger && t.touch.IsHeld(); });
  return found == state.held.end() ? nullptr : &*found;
}

bool EndedThisFrame(const State& state, int finger) {
  return std::any_of(state.held.begin(), state.held.end(),
                     [&](const HeldTouch& t) { return t.finger == finger && t.touch.WasReleased(); });
}

/// False, with nothing changed, when the happening must wait for the next frame.
bool ApplyFingerHappening(State& state, const Happening& happening) {
  HeldTouch* touch = FindFinger(state, happening.finger);
  switch (happening.kind) {
    case Happening::Kind::Press: {
      if (EndedThisFrame(state, happening.finger)) return false;
      if (touch) break;
      const double now = Clock::RealTime();
      // A press made before the last one went through has waited in the queue: it keeps its gap to that one. A clock
      // started afresh forgets the last press.
      if (state.lastPressMade >= 0 && happening.at < state.lastPressApplied && now >= state.lastPressApplied) {
        const double gap = std::min(happening.at - state.lastPressMade, KEPT_GAP);
        if (now - state.lastPressApplied + SAME_MOMENT < gap) return false;
      }
      state.lastPressMade = happening.at;
      state.lastPressApplied = now;
      state.held.push_back({happening.finger, {.id = state.nextTouchId++, .position = happening.position}});
      break;
    }
    case Happening::Kind::Move:
      if (touch) {
        touch->touch.delta += happening.position - touch->touch.position;
        touch->touch.position = happening.position;
      }
      break;
    default:
      if (!touch) break;
      if (touch->touch.WasPressed()) return false;
      touch->touch.phase = Touch::Phase::Ended;
      touch->touch.delta += happening.position - touch->touch.position;
      touch->touch.position = happening.position;
      break;
  }
  return true;
}

bool PressKeyNow(State& state, const std::string& key) {
  if (Contains(state.releasedKeys, key)) return false;
  if (!Contains(state.heldKeys, key)) {
    state.heldKeys.push_back(key);
    state.pressedKeys.push_back(key);
  }
  return true;
}

bool ReleaseKeyNow(State& state, const std::string& key) {
  if (Contains(state.pressedKeys, key)) return false;
  if (std::erase(state.heldKeys, key)) state.releasedKeys.push_back(key);
  return true;
}

/// Lets go of what can be let go of in this frame; false when something pressed in this frame must wait.
bool ReleaseEverythingNow(State& state) {
  bool done = true;
  for (HeldTouch& held : state.held) {
    if (held.touch.WasPressed()) {
      done = false;
    } else {
      held.touch.phase = Touch::Phase::Ended;
    }
  }
  for (const std::string& key : std::vector(state.heldKeys)) done = ReleaseKeyNow(state, key) && done;
  return done;
}

bool Apply(State& state, const Happening& happening) {
  switch (happening.kind) {
    case Happening::Kind::KeyDown:
      return PressKeyNow(state, happening.key);
    case Happening::Kind::KeyUp:
      return ReleaseKeyNow(state, happening.key);
    case Happening::Kind::ReleaseAll:
      return ReleaseEverythingNow(state);
    default:
      state.pointerPosition = happening.position;
      return ApplyFingerHappening(state, happening);
  }
}

void ForgetLastFrame(State& state) {
  std::erase_if(state.held, [](const HeldTouch& t) { return t.touch.WasReleased(); });
  for (HeldTouch& held : state.held) {
    held.touch.phase = Touch::Phase::Held;
    held.touch.delta = {};
  }
  state.pressedKeys.clear();
  state.releasedKeys.clear();
}

void Feed(Happening happening) { TheState().pending.push_back(std::move(happening)); }

}  // namespace

std::span<const Touch> Input::Touches() { return TheState().touches; }

const Touch* Input::Pointer() {
  const auto& touches = TheState().touches;
  return touches.empty() ? nullptr : &touches.front();
}

bool Input::WasPointerPressed() { return Pointer() && Pointer()->WasPressed(); }
bool Input::IsPointerHeld() { return Pointer() && Pointer()->IsHeld(); }
bool Input::WasPointerReleased() { return Pointer() && Pointer()->WasReleased(); }
Vec2 Input::PointerPosition() { return Pointer() ? Pointer()->position : TheState().pointerPosition; }

Vec2 Input::Wheel() { return TheState().wheel; }

bool Input::WasKeyPressed(std::string_view key) { return Contains(TheState().pressedKeys, key); }
bool Input::IsKeyHeld(std::string_view key) { return Contains(TheState().heldKeys, key); }
bool Input::WasKeyReleased(std::string_view key) { return Contains(TheState().releasedKeys, key); }
const std::string& Input::Text() { return TheState().text; }

bool Input::WasShaken() { return TheState().shaken; }
Vec3 Input::Acceleration() { return TheState().samples.back(); }
std::span<const Vec3> Input::AccelerationSamples() { return TheState().samples; }
std::optional<Vec3> Input::Gravity() { return TheState().gravity; }

Vec2i Input::ScreenSize() { return TheState().size; }
bool Input::IsLandscape() { return ScreenSize().x > ScreenSize().y; }

void Input::Vibrate() { Log::Info("the device vibrates"); }

void Input::PressFinger(int finger, Vec2 position, std::optional<double> at) {
  Feed({.kind = Happening::Kind::Press, .finger = finger, .position = position, .at = at.value_or(Clock::RealTime())});
}
void Input::MoveFinger(int finger, Vec2 position) { Feed({Happening::Kind::Move, finger, position}); }
void Input::ReleaseFinger(int finger, Vec2 position) { Feed({Happening::Kind::Release, finger, position}); }
void Input::Scroll(Vec2 delta) { TheState().pendingWheel += delta; }
void Input::PressKey(std::string_view key) { Feed({.kind = Happening::Kind::KeyDown, .key = std::string(key)}); }
void Input::ReleaseKey(std::string_view key) { Feed({.kind = Happening::Kind::KeyUp, .key = std::string(key)}); }
void Input::Type(std::string_view text) { TheState().pendingText += text; }

void Input::Shake() {
  State& state = TheState();
  state.pendingShake = true;
  state.pendingSamples.push_back(state.reading + Vec3(SHAKE_STRENGTH * state.shakeSide, 0, 0));
  state.pendingSamples.push_back(state.reading);
  state.shakeSide = -state.shakeSide;
}

void Input::Accelerate(Vec3 reading) {
  TheState().reading = reading;
  TheState().pendingSamples.push_back(reading);
}

void Input::SenseGravity(std::optional<Vec3> direction) { TheState().gravity = direction; }

void Input::Resize(Vec2i size) { TheState().pendingSize = size; }
void Input::ReleaseAll() { Feed({.kind = Happening::Kind::ReleaseAll}); }

void Input::NextFrame() {
  State& state = TheState();
  ForgetLastFrame(state);
  while (!state.pending.empty() && Apply(state, state.pending.front())) state.pending.pop_front();

  state.touches.clear();
  for (const HeldTouch& held : state.held) state.touches.push_back(held.touch);
  state.wheel = std::exchange(state.pendingWheel, {});
  state.text = std::exchange(state.pendingText, {});
  state.shaken = std::exchange(state.pendingShake, false);
  state.samples = std::exchange(state.pendingSamples, {});
  if (state.samples.empty()) state.samples.push_back(state.reading);
  state.size = state.pendingSize;
}

void Input::Reset() { TheState() = State(); }
