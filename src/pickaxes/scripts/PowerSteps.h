#pragma once

#include <memory>

#include "engine/scene/GameObject.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "presentation/animation/AnimationAction.h"

/// What every power template is made of: its length, the steps its power runs and the calls its start and end make
/// into the effect scripts that the wiring puts on the power object once the template is built.
namespace PowerSteps {

/// The power's length and its runner; with `breaksBlocks` every hit of the power breaks the block at once.
inline PickaxePower& Base(GameObject& root, int seconds, bool breaksBlocks = false) {
  auto& duration = root.AddComponent<PickaxePowerObjectScript>();
  duration.DurationInSeconds = seconds;
  duration.instantBlockBreak = breaksBlocks;
  return root.AddComponent<PickaxePower>();
}

/// Calls `call` on the script of type `Script` on `root`, when it has one.
template <class Script>
Callback<> On(GameObject& root, void (Script::*call)()) {
  return {root, [&root, call] {
            if (auto* script = root.GetComponent<Script>()) (script->*call)();
          }};
}

/// A step of the power that calls `call` on the power object's script of type `Script`.
template <class Script>
AnimationActionConfig Call(GameObject& root, void (Script::*call)()) {
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<CustomFunctionAnimationActionEntity>();
  *step.customEvent += On(root, call);
  return step;
}

/// A step that makes one call, such as an operation of a helper on the power object.
inline AnimationActionConfig Do(Callback<> call) {
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<CustomFunctionAnimationActionEntity>();
  *step.customEvent += std::move(call);
  return step;
}

/// A step that waits `seconds` of game time.
inline AnimationActionConfig Wait(float seconds) {
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<WaitAnimationActionEntity>();
  step.secondsToWait = seconds;
  return step;
}

}  // namespace PowerSteps
