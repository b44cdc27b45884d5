#include "pickaxes/scripts/ThemedPowers.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/DigPowers.h"
#include "pickaxes/scripts/LightAndTimePowers.h"
#include "pickaxes/scripts/LookPowers.h"
#include "pickaxes/scripts/RewardPickaxeScripts.h"
#include "pickaxes/scripts/WorldPowers.h"
#include "presentation/animation/AnimationAction.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/particles/Emitters.h"

namespace {

/// A step that calls `call` with the script of type `Script` on the power object, when there is one.
template <class Script>
AnimationActionConfig Call(GameObject& power, void (Script::*call)()) {
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<CustomFunctionAnimationActionEntity>();
  *step.customEvent += Callback<>(power, [&power, call] {
    if (auto* script = power.GetComponent<Script>()) (script->*call)();
  });
  return step;
}

AnimationActionConfig Wait(float seconds) {
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<WaitAnimationActionEntity>();
  step.secondsToWait = seconds;
  return step;
}

/// Twelve seconds of violet haze in which the chest rumbles and rolls for a pearl or a chest every three seconds.
void BuildEnderChest(GameObject& root) {
  auto& duration = root.AddComponent<PickaxePowerObjectScript>();
  duration.DurationInSeconds = 12;
  duration.instantBlockBreak = false;
  root.AddComponent<MessageTextHelper>();
  auto& haze = Emitters::AddQuiet(root, "EnderHaze", Vec3(0, 0, -0.3f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(haze, {.rate = 30,
                            .lifetime = {0.8f, 1.6f},
                            .speed = {0.2f, 0.8f},
                            .size = {0.1f, 0.3f},
                            .radius = 0.8f,
                            .spread = 180,
                            .colorMin = Color::Hex(0x7a2fb0),
                            .colorMax = Color::Hex(0xd27cff),
                            .gravity = -0.05f});
  auto& power = root.AddComponent<PickaxePower>();
  power.shouldLoop = true;
  power.actionsToRunDuringPickaxePower = {Call(root, &EnderChestPickaxeScript::StartRumble),
                                          Call(root, &EnderChestPickaxeScript::RollForEnderOrChest), Wait(3)};
  power.OnPickaxePowerStart += {root, [&haze] { haze.Play(); }};
  power.OnPickaxePowerEnd += {root, [&haze] { haze.Stop(); }};
}

}  // namespace

void ThemedPowers::Register() {
  Resources::RegisterTemplate(EnderChest, &BuildEnderChest);
  WorldPowers::Register();
  LightAndTimePowers::Register();
  DigPowers::Register();
  LookPowers::Register();
}
