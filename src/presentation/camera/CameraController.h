#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class CameraComponent;

/// The cameras of the scene by role, so that features reach the wall's, the mobs' or the interface's camera without
/// knowing the scene. One per scene; the first camera registered for a role keeps it.
class CameraController : public Component {
 public:
  enum class CameraType { Main = 0, Mob = 1, UI = 2 };
  struct CameraDefinition {
    CameraType CameraTypeAssigned = CameraType::Main;
    Ref<CameraComponent> CameraInstance;
  };

  /// Authored: the cameras this controller registers, in order.
  std::vector<CameraDefinition> CameraDefinitions;

  /// The registered controller; none once it is destroyed.
  static inline Ref<CameraController> Instance;
  /// Kept across scene reloads; a controller's destruction removes the roles it names.
  static inline std::map<CameraType, Ref<CameraComponent>> CameraLookUp;

  /// None for a role nobody registered.
  static CameraComponent* GetCameraOfType(CameraType type);
  /// Switches the camera of a role on or off; nothing for a role nobody registered.
  static void SetCameraState(CameraType type, bool on);

  /// Registers the definitions; a controller built in code calls it again once its definitions are filled.
  void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool hasBeenAdded = false;
};

/// Rolls the main camera in a quake and settles it back. The last main one started is the game's registered one.
class cameraAnimation : public Component {
 public:
  /// The registered camera animation.
  static inline Ref<cameraAnimation> Registered;

  bool isMainCamera = true;
  /// While set the camera shakes about its z axis every frame; the power's fire camera and the camera-shake helper
  /// set and clear it.
  bool quakeOn = false;

  /// A quake of `duration` game seconds that settles over `easeTime`; ignored while one is on: the kick of a TNT
  /// blast or an enchant spell.
  void TNTQuake(float duration, float easeTime);
  /// Nothing in the game calls it yet.
  void earthQuake(float duration);
  /// Stops any quake, settling over 0.2 s.
  void EndQuake();
  /// Nothing in the game calls it yet.
  void pickaxePowerFireShake(bool on) { quakeOn = on; }
  /// The degrees of one frame's roll for a roll `z` (0..360) and a uniform draw in 0..1: pushed back toward 0 when it
  /// has rolled 10 to 15 degrees one way or 5 to 10 the other.
  static float RollStep(float z, float draw, double frameSeconds);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnPowerState(PowerState state) {
    if (state != PowerState::Active) quakeOn = false;
  }
  void Reinstate();
  Routine Settle(double seconds, double easeTime);

  Ref<cameraAnimation> originalReference;
  RoutineHandle settling;
};
