#pragma once

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;
class MeshRenderer;

/// Small behaviours that move or dress the parts of a pickaxe's templates: clock hands, a spinning shard, a model kept
/// in a plain and a fine version, and a second pickaxe that copies the one in hand.

/// Turns a clock's two hands about z at their own rates, clockwise unless it goes backwards.
class ClockTickingEffect : public Component {
 public:
  Ref<GameObject> HourHand, MinuteHand;
  /// Degrees a second.
  float HourRate = 30, MinuteRate = 360;
  bool ShouldGoBackwards = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  /// The hands' turns about z, kept here so that they run on smoothly past a full turn.
  float hourAngle = 0, minuteAngle = 0;
};

/// Turns its object by `speed` degrees at every step of the physics clock, fifty a second of game time.
class CopperShardPickaxeRotation : public Component {
 public:
  static constexpr double StepSeconds = 0.02;
  Vec3 speed{0, 1, 0};
  bool isRotating = true;

 protected:
  void Update() override;

 private:
  double owed = 0;
};

/// A model with a fine and a plain version: the fine one shows at the highest graphics quality only, and the pickaxe in
/// hand is then painted anew on whichever shows.
class DualRendererQualityScript : public Component {
 public:
  Ref<GameObject> lowQuality, highQuality;

  void CheckQuality();

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// A copy of the pickaxe in hand: it wears the same model and material and follows its tilt, turned round to face it
/// unless it is given a turn of its own.
class DummyDuplicatedPickaxeScript : public Component {
 public:
  Ref<MeshRenderer> meshRenderer;
  bool UseCustomRotation = false;
  Vec3 customRotation{0};

 protected:
  void Start() override;
  void Update() override;

 private:
  /// Takes the model and material of the first renderer under the pickaxe in the scene.
  void Wear();
};
