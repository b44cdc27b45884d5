#pragma once

#include <string>

#include "engine/canvas/Pointer.h"
#include "engine/core/Tracked.h"
#include "foundation/ScriptableSingleton.h"
#include "foundation/SingletonBehaviour.h"

class Archive;
class CameraComponent;
class CustomPickaxeData;
class CustomPickaxeScript;
class GameObject;
class PinchZoomTransform;
class RenderImage;

/// A stage far from the wall where a drawn pickaxe's model stands before a camera of its own.
class CustomPickaxeDisplayData : public Component {
 public:
  Ref<CameraComponent> displayCamera;
  /// The model hangs here.
  Ref<GameObject> spawnTransform;
  Ref<GameObject> gameObjectSpawned;
  Ref<CustomPickaxeScript> customPickaxeScript;

  /// Builds the pickaxe's model afresh from its slot, in place of the one it held.
  CustomPickaxeScript* Setup(const CustomPickaxeData& customPickaxeData);
};

/// Where the stages stand, and the layer their models are drawn on.
class CustomPickaxeDisplayManagerData : public ScriptableSingleton<CustomPickaxeDisplayManagerData> {
 public:
  std::string prefabForCustomPickaxeDisplay = "Prefabs/PickaxeCreator/DisplayStage";
  float spawnPointX = -5000, spawnPointY = 0, spawnPointZ = 0;
  int layerMaskForDisplay = 23;

  void Describe(Archive& archive);
};

/// Makes the stages of the custom pickaxe displays.
class CustomPickaxeDisplayManager : public SingletonBehaviour<CustomPickaxeDisplayManager> {
 public:
  /// A new stage showing the pickaxe; none without its template.
  CustomPickaxeDisplayData* Spawn(const CustomPickaxeData& customPickaxeData);
};

/// Shows a drawn pickaxe's model in the interface; dragging on it turns the model, and two fingers (or the wheel over
/// it) bring it nearer or take it away.
class CustomPickaxeDisplay : public Component, public PressHandler, public DragHandler, public ScrollHandler {
 public:
  /// How much nearer a step of the wheel brings the model.
  static constexpr float WHEEL_ZOOM_STEP = 0.1f;

  Ref<RenderImage> rawImage;
  /// Scales the model's mount; optional.
  Ref<PinchZoomTransform> zoom;
  Ref<CustomPickaxeDisplayData> currentCustomPickaxeDisplayData;
  /// Degrees a pixel of pointer movement.
  float rotationSpeed = 0.2f;

  void Setup(const CustomPickaxeData& customPickaxeData);
  /// Turns the model by a pointer movement of `delta` window pixels (y down): across about the vertical, up and down
  /// about the horizontal.
  void Turn(Vec2 delta);

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnScroll(Vec2 delta) override;

 protected:
  void OnDestroy() override;

 private:
  bool held = false;
};

/// Registers the stage's template.
void RegisterCustomPickaxeDisplayTemplates();
