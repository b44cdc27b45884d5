#include "pickaxes/scripts/ThemedPowers.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/DigPowers.h"
#include "pickaxes/scripts/LightAndTimePowers.h"
#include "pickaxes/scripts/LookPowers.h"
#include "pickaxes/scripts/PowerSteps.h"
#include "pickaxes/scripts/RewardPickaxeScripts.h"
#include "pickaxes/scripts/WorldPowers.h"
#include "presentation/animation/AnimationAction.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/particles/Emitters.h"

namespace {

using PowerSteps::Call;
using PowerSteps::Wait;

/// Twelve seconds of violet haze in which the chest rumbles and rolls for a pearl or a chest every three seconds.
void BuildEnderChest(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 12);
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
  power.shouldLoop = true;
  power.actionsToRunDuringPickaxePower = {Call(root, &EnderChestPickaxeScript::StartRumble),
                                          Call(root, &EnderChestPickaxeScript::RollForEnderOrChest), Wait(3)};
  power.OnPickaxePowerStart += {root, [&haze] { haze.Play(); }};
  power.OnPickaxePowerEnd += {root, [&haze] { haze.Stop(); }};
}

/// The default fire, and as it catches the gears wind every ability's wait back by a minute.
void BuildClockGear(GameObject& root) {
  constexpr int32_t WOUND_BACK_SECONDS = 60;
  PickaxePowerTemplates::BuildDefaultPower(root);
  auto wind = std::make_shared<ReduceAbilityCooldownsAnimationActionEntity>();
  wind->cooldownSeconds = WOUND_BACK_SECONDS;
  AnimationActionConfig step;
  step.animationActionEntity = std::move(wind);
  root.GetComponent<PickaxePower>()->actionsToRunDuringPickaxePower = {step};
}

/// The default fire, and a jolt of coffee: while it burns the pickaxe taps the wall by itself, a few times a second.
void BuildCoffee(GameObject& root) {
  constexpr float TAPS_A_SECOND = 4;
  PickaxePowerTemplates::BuildDefaultPower(root);
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<StatChangeAnimationActionEntity>();
  step.statToAdd = Stat::AutoclickingEnabled;
  step.statValue = TAPS_A_SECOND;
  root.GetComponent<PickaxePower>()->actionsToRunDuringPickaxePower = {step};
}

}  // namespace

void ThemedPowers::Register() {
  Resources::RegisterTemplate(EnderChest, &BuildEnderChest);
  Resources::RegisterTemplate(ClockGear, &BuildClockGear);
  Resources::RegisterTemplate(Coffee, &BuildCoffee);
  WorldPowers::Register();
  LightAndTimePowers::Register();
  DigPowers::Register();
  LookPowers::Register();
}
