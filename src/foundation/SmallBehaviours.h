#pragma once

#include "engine/canvas/Pointer.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"

// Small components that templates put on objects; animation events and bindings call their public methods.

/// Destroys its own object when told to: a one-shot effect binds it to the end of its tween, as the stars round a new
/// biome's banner and the sparkle of a caught piece do.
class DestroyableObject : public Component {
 public:
  void DestroyMe() { Destroy(Object()); }
};

/// Every frame sets its world rotation, in degrees, to the other transform's local position minus its own.
/// Nothing in the game uses it yet.
class RotationInverseHelper : public Component {
 public:
  Ref<GameObject> TransformToInvertFrom;

 protected:
  void Update() override;
};

/// Turns about the world's up axis, as the stars circling an epic prize do.
class GemSimpleRotate : public Component {
 public:
  /// Degrees per second of scaled time.
  float gemRotationSpeed = 5;

 protected:
  void Update() override;
};

/// The floor that the fragments of an exploding block land on: a fragment (tagged "ExplodeBlocks") that reaches
/// the floor's trigger is switched off there, and anything else passes.
/// Nothing in the game uses it yet.
class QuadFloorScript : public Component {
 protected:
  void Start() override;
};

/// Hands every drag on its object to the nearest scroll view above it too, so that a control that follows the finger,
/// such as a slider in a list, still lets the list scroll under a drag along it.
class PassDrag : public Component, public DragHandler {
 public:
  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 protected:
  void Start() override;

 private:
  Ref<ScrollView> scrollView;
};
