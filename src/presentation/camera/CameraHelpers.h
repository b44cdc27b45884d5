#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraController.h"

class CameraComponent;
class ScreenFilter;

/// Shakes the camera it sits on with one-shot shakes that fade in and out; several add up. It moves the camera
/// about where it is and takes back exactly what it added, so it never fights anything else that moves the camera.
class CameraShaker : public Component {
 public:
  struct Shake {
    /// World units and degrees at full strength, before the influences.
    float magnitude = 1;
    /// How quickly it jitters: about that many swings a second.
    float roughness = 10;
    float fadeIn = 0, fadeOut = 1;
    Vec3 positionInfluence{0.15f};
    Vec3 rotationInfluence{1};
  };

  /// The main camera's shaker, added to it on first use; none without a main camera.
  static CameraShaker* Default();
  void ShakeOnce(const Shake& shake);
  int ActiveShakes() const { return static_cast<int>(shakes.size()); }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Running {
    Shake shake;
    float age = 0;
    float seed = 0;
  };
  void TakeBack();

  std::vector<Running> shakes;
  Vec3 addedPosition{0};
  Quat addedRotation{1, 0, 0, 0};
};

/// One shake of the camera on a signal, or as soon as it starts; with the power's duration, it fades over the time
/// the pickaxe power has left.
class CameraShakeHelper : public Component {
 public:
  float Magnitude = 1, Roughness = 10, FadeInTime = 0.1f, FadeOutTime = 0.6f, DelaySeconds = 0;
  Vec3 PositionInfluence{0.15f}, RotationInfluence{1};
  bool ShouldStartImmediately = true;
  bool ShouldUsePickaxePowerDuration = false;
  Ref<CameraShaker> CameraShakerReference;

  void StartShake();

 protected:
  void Start() override;

 private:
  void ShakeNow();
  Routine DelayedShake();
};

/// A burst of TV static over the camera effect's camera, for a while.
class CameraEffectHelper : public Component {
 public:
  void DoStaticEffect(float duration);

 protected:
  void OnDestroy() override;

 private:
  void EndStatic();
  Routine EndAfter(float seconds);
  /// A burst is on, and this helper is the one to end it.
  bool pendingAction = false;
};

/// Keeps an object level with the main camera sideways, so that it stays in view when the camera moves in landscape.
/// Nothing in the game uses it yet.
class CameraFollowMainHelper : public Component {
 public:
  Ref<GameObject> transformToMove;
  bool followXPositionOnly = true;

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<CameraComponent> cameraFollow;
};

/// Cracks the main camera's glass for a while, with the crack's sound, and lets the cracks fade.
class CameraGlassBreakHelper : public Component {
 public:
  float ValueForBroken = 1;
  Ref<ScreenFilter> CameraFilterInstance;
  AudioClipPtr GlassBreak;

  void BreakForADuration(float seconds);

 protected:
  void OnDestroy() override;

 private:
  Routine Mend(float seconds);
};

/// Switches a registered camera on and off, and back to how it was when this goes.
class CameraHelper : public Component {
 public:
  CameraController::CameraType cameraTypeToUse = CameraController::CameraType::Main;
  bool DefaultStateOfCamera = true;

  void SetStateOfCamera(bool state) { CameraController::SetCameraState(cameraTypeToUse, state); }

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Scales an object with two fingers: spreading them enlarges, pinching shrinks, within bounds.
class PinchZoomTransform : public Component {
 public:
  Ref<GameObject> transformToScale;
  float touchZoomSpeed = 0.5f;
  float scaleMin = 0.5f, scaleMax = 2;
  /// Raised after every change of scale.
  Event<> OnZoomUpdate;
  static inline float _DebugPinchScalar = 1;

  void SetScale(float scale);

 protected:
  void Update() override;
};

/// Sets a camera's field of view, for animations and controls.
class FieldOfViewHelper : public Component {
 public:
  Ref<CameraComponent> cameraToAdjust;
  void UpdateFieldOfView(float value);
};

/// Hands the screen from the main camera to a scene's own camera and back, at once or with a wipe: the new picture
/// sweeps in behind an edge from the left. The main camera is the registered one unless set. A wipe cut short (the
/// helper goes away or inactive, or the main camera is called back) takes its sweep away and lets the camera it was
/// bringing in draw to the screen, switching neither camera off.
class CameraTransitionHelper : public Component {
 public:
  static constexpr double WipeSeconds = 0.6;

  Ref<CameraComponent> SceneCameraToTransitionTo;
  Ref<CameraComponent> MainCamera;

  /// Wipes from the main camera to the scene's.
  void TransitionToNewCamera();
  void TransitionToMainCamera();
  void TransitionToMainCameraWithWipe();
  /// After `seconds` of game time.
  void TransitionToMainCameraWithDelay(float seconds);
  void TransitionToMainCameraWithDelayAndWipe(float seconds);
  /// A wipe is under way.
  bool IsWiping() const { return wiping; }

 protected:
  void Start() override;
  void OnDisable() override { EndWipe(false); }

 private:
  /// Takes the sweep away and lets the incoming camera draw to the screen; a finished wipe also switches the outgoing
  /// one off.
  void EndWipe(bool finished);

  void FindMainCamera();
  void BackToMain(bool withWipe);
  Routine Wipe(Ref<CameraComponent> from, Ref<CameraComponent> to);
  Routine BackLater(float seconds, bool withWipe);

  bool wiping = false;
  /// Counts the wipes begun, so that one finished early stops sweeping.
  int wipes = 0;
  Ref<CameraComponent> wipeFrom, wipeTo;
  Ref<ScreenFilter> sweep;
};
