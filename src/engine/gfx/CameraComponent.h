#pragma once

#include <optional>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Component.h"

/// A camera that sits where its object is: each frame it draws from the object's world position and rotation, looking
/// along the object's forward (+z). Every active and enabled one draws, from the lowest depth up.
///
/// The camera on the object named "MainCamera" is the main camera: world colliders take the pointer's presses through
/// it.
class CameraComponent : public Component {
 public:
  /// The object name that makes a camera the main one.
  static constexpr std::string_view mainName = "MainCamera";

  /// The settings; its position and rotation are overwritten from the transform at every draw.
  Camera& Settings() { return camera; }
  const Camera& Settings() const { return camera; }
  /// The camera as it draws now: the settings, placed by the transform and moved by any shake.
  Camera Placed() const;

  /// The active and enabled camera on the first active object named "MainCamera", or none.
  static CameraComponent* Main();
  bool IsMain() const;

  /// Where a point of the window (pixels, y down) leads into the world through this camera.
  Ray PointerRay(Vec2 windowPoint) const;

  /// Jolts the camera sideways and up and down by up to `amplitude` world units, fading to rest over `seconds` of game
  /// time. A new shake replaces a running one unless that one is stronger now.
  void Shake(float amplitude, double seconds, float frequency = 20);
  /// The offset the shake gives the camera now, in world units along its own right and up.
  Vec2 ShakeOffset() const;
  bool IsShaking() const;

  /// Moves one of the settings' numbers (`&Camera::fieldOfView`, `&Camera::orthographicSize`, ...) to `to`. The tween
  /// belongs to this component and dies with it.
  TweenSetup TweenSetting(float Camera::* field, float to, double seconds);
  TweenSetup TweenSetting(Color Camera::* field, Color to, double seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ShakeState {
    double start = 0;
    double seconds = 0;
    float amplitude = 0;
    float frequency = 0;
    /// Random phases, so that no two shakes look alike.
    Vec4 phases{0};
  };

  float ShakeStrength(double now) const;

  Camera camera;
  std::optional<ShakeState> shake;
};
