/*
 * Ties one pickaxe's power object to the shared power meter. `Setup` subscribes it to the state
 * event; `Active` then starts a routine that plays the authored steps in order, and `End` stops
 * that routine and cleans the steps up. `running` pairs each end with a start, so a repeated event
 * changes nothing.
 */
#include "pickaxes/power/PickaxePower.h"

#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeGenerator.h"

void PickaxePower::Setup(PickaxeScript& pickaxeScriptToSet) {
  pickaxeScript = pickaxeScriptToSet;
  if (PickaxeGenerator* generator = pickaxeScriptToSet.pickaxeGenerator.Get()) {
    if (MeshRenderer* model = generator->combinedMeshRenderer.Get()) {
      for (const Ref<ParticleEmitter>& emitter : particleSystemsForPickaxeMesh) {
        if (emitter) emitter->SetSurface(*model);
      }
    }
  }
  // Removing the handler first keeps a second `Setup` from subscribing it twice.
  PickaxePowerController::PickaxePowerEvent -= {this, &PickaxePower::OnPickaxePowerEvent};
  PickaxePowerController::PickaxePowerEvent += {this, &PickaxePower::OnPickaxePowerEvent};
  subscribed = true;
}

void PickaxePower::OnPickaxePowerEvent(PowerState state) {
  if (state == PowerState::Active) {
    StartPower();
  } else if (state == PowerState::End) {
    EndPower();
  }
}

void PickaxePower::StartPower() {
  if (running) return;
  running = true;
  actions = StartRoutine(RunActions());
  OnPickaxePowerStart();
}

Routine PickaxePower::RunActions() {
  // With no steps and `shouldLoop` set, the loop below would spin without ever suspending.
  if (actionsToRunDuringPickaxePower.empty()) co_return;
  do {
    for (AnimationActionConfig& step : actionsToRunDuringPickaxePower) {
      if (pickaxeScript && pickaxeScript->Pickaxe()) step.SetRuntimeID(pickaxeScript->Pickaxe()->id);
      co_await step.StartAnimation();
    }
  } while (shouldLoop);
}

void PickaxePower::EndPower() {
  if (!running) return;
  running = false;
  StopRoutine(actions);
  // The routine may have stopped in the middle of a step, so all of them are cleaned up, even
  // those not reached.
  for (AnimationActionConfig& step : actionsToRunDuringPickaxePower) step.CleanUp();
  OnPickaxePowerEnd();
}

void PickaxePower::OnDestroy() {
  // Destroyed while running, the power still raises its end.
  EndPower();
  if (subscribed) PickaxePowerController::PickaxePowerEvent -= {this, &PickaxePower::OnPickaxePowerEvent};
}
