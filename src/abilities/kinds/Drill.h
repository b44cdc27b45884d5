#pragma once

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/core/Math.h"
#include "engine/data/Enum.h"
#include "engine/scene/Component.h"

class DrillObject;

/// Puts a drill before the wall for the running time; it hits the current block with the strongest pickaxe's damage.
class Drill : public Ability {
 public:
  static constexpr const char* TEMPLATE = "Abilities/Drill/Drill";

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// Spins the drill down when the running time ends, also when it is ended early.
  void CheckState(AbilityState oldState, AbilityState newState);

  Ref<DrillObject> drillInstance;
};

class DrillAbilityEntity : public AbilityKindEntity<Drill> {};

ENUM(DrillState, int32_t, Init = 0, SpinningUp = 1, Running = 2, SpinningDown = 3)

/// The drill on screen: it rises from below the wall, waits out its start-up, hits the block every 0.08 s of game time
/// as a passive hit, jitters and spins while it drills, and sinks away when its time is up.
///
/// It drills for the drill ability's running time less 1.288 s, so a running time of 1.288 s or less never hits.
class DrillObject : public Component {
 public:
  static constexpr const char* TIMER_NAME = "drillBlock";
  /// Seconds between hits, and before the first.
  static constexpr double DRILL_INTERVAL = 0.08;
  static constexpr double DRILL_STARTUP = 0.7;

  float PositionTolerance = 0.5f;
  /// Degrees a second.
  float RotateSpeed = 1000;
  Vec3 BasePosition{0, -0.226f, -1.436f};
  /// Seconds of drilling left.
  float durationTimer = 0;
  /// Read once, when the drill starts.
  double DamageForDrill = 0;
  /// The spinning bit, and the drill body.
  Ref<GameObject> MainDrillTop, MainDrill;
  DrillState CurrentDrillState = DrillState::Init;

  void ActivateDrill();
  void InitDrill();
  void StartDrillSequence();
  /// One tick of "drillBlock": a hit, or the spin-down once no time is left.
  void drillBlock();
  /// Stops drilling at once and spins down.
  void EndDrill();
  void DeActivateDrill();

  /// Builds the drill's template.
  static void Build(GameObject& root);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartTimer();
};
