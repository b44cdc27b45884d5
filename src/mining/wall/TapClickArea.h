#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class GameObject;
struct PointerPress;

/// The invisible area in front of the block wall that turns presses into hits: one tap a press, extra taps with the
/// stat `TapAdder`, and repeated taps while held once tap-and-hold is unlocked. One in the main scene, on an object
/// whose collider lies on the wall; its press and release reach `OnTap` and `OffTap`.
class TapClickArea : public Component {
 public:
  /// The area of the main scene; none before it is made.
  static inline Ref<TapClickArea> Instance;
  /// The finger is down on the area.
  static inline bool CurrentlyTapped = false;
  /// After every press.
  static inline Event<> OnTapEvent;

  /// The area's object; effects place things inside its world corners.
  static GameObject* rectTransform();
  /// Its corners on the wall: bottom left, top left, top right, bottom right.
  static std::array<Vec3, 4> WorldCorners();

  /// Whether the wall takes taps now: not while a fight's arena stands over it, whatever the fight lays out, so that
  /// a tap meant for the fight (a miss, its empty edges) is the fight's alone.
  static bool TakesTaps();
  /// The press on the area's collider, unless a screen's graphic lies under it or a fight holds the wall.
  void OnTap(const PointerPress& press);
  void OffTap();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  static bool TapAndHoldUnlocked();

  float m_timeSinceLastAutoPick = 0;
};
