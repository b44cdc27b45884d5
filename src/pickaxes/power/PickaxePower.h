#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/animation/AnimationAction.h"

class ParticleEmitter;
class PickaxeScript;

/// Runs a power's authored steps while the power is on, one after another (again from the first while
/// `shouldLoop`), and raises the power's start and end, which the power's template wires to its effect scripts. An
/// end that no start came before (a pickaxe equipped in the middle of a power) is ignored.
class PickaxePower : public Component {
 public:
  /// The pickaxe that spawned this power.
  Ref<PickaxeScript> pickaxeScript;
  /// Emitters that pour from the pickaxe's model rather than a point.
  std::vector<Ref<ParticleEmitter>> particleSystemsForPickaxeMesh;
  bool shouldLoop = false;
  std::vector<AnimationActionConfig> actionsToRunDuringPickaxePower;
  Event<> OnPickaxePowerStart, OnPickaxePowerEnd;

  /// Called by the pickaxe right after it made the power object.
  void Setup(PickaxeScript& pickaxeScriptToSet);
  void OnPickaxePowerEvent(PowerState state);
  void StartPower();
  void EndPower();
  bool Running() const { return running; }

 protected:
  void OnDestroy() override;

 private:
  Routine RunActions();

  RoutineHandle actions;
  bool running = false, subscribed = false;
};
