/*
 * Slows the game while a pickaxe power runs in the lair. Start subscribes to the power event, the
 * Active state slows time through the helper and the End state restores it. Destroying the effect
 * unsubscribes and resets the time without the helper. Pickaxes on the black list are left out of
 * the slowing.
 */
#include "mining/biomes/special/ChronosLairEffect.h"

#include <algorithm>

#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/SettingsManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "presentation/helpers/GameHelpers.h"
#include "ui/legacy/ChatBoxController.h"

bool ChronosLairEffect::ActiveIsBlackListed() const {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  return std::ranges::find(pickaxeDataPowerBlackList, active) != pickaxeDataPowerBlackList.end();
}

void ChronosLairEffect::Start() {
  if (!timeScale) {
    // Reuses a helper already on the object, so that two of them do not both steer the time.
    auto* own = Object().GetComponent<TimeScaleHelper>();
    timeScale = own ? *own : Object().AddComponent<TimeScaleHelper>();
  }
  timeScale->MinTimeScale = minimumTimeScale;
  // Removing first keeps a single subscription should Start run again; a second one would play two
  // lines for each power.
  PickaxePowerController::PickaxePowerEvent -= {this, &ChronosLairEffect::CheckForPickaxePower};
  PickaxePowerController::PickaxePowerEvent += {this, &ChronosLairEffect::CheckForPickaxePower};
  // A power fired before the lair's effect existed has already sent its event, so its current
  // state is handled here.
  if (PickaxePowerController::IsActive()) CheckForPickaxePower(PickaxePowerController::CurrentPowerState());
}

void ChronosLairEffect::CheckForPickaxePower(PowerState state) {
  // A power with no duration has no stretch of time to slow, so neither a line nor a slowdown
  // follows.
  if (ActiveIsBlackListed() || PickaxePowerController::BaseDuration <= 0) return;
  if (state == PowerState::Active) {
    if (!chatboxIds.empty()) ChatBoxController::PlayChat(Chance::Cosmetic().Pick(chatboxIds));
    if (timeScale) timeScale->SetTimeScaleWithPickaxePower();
  } else if (state == PowerState::End) {
    if (timeScale) timeScale->ResetTimeScale();
  }
}

void ChronosLairEffect::OnDestroy() {
  // On quitting, the subscription and the time scale are left as they are.
  if (World::Get().IsQuitting()) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &ChronosLairEffect::CheckForPickaxePower};
  if (PickaxePowerController::BaseDuration <= 0 && ActiveIsBlackListed()) return;
  // The helper may already be gone with the object, so the time is put back directly.
  TimeScaleController::ResetTimeScale();
}

void ChronosLairEffect::Build(GameObject& root) {
  auto& effect = root.AddComponent<ChronosLairEffect>();
  // Set here so that Start finds a helper and adds none.
  effect.timeScale = root.AddComponent<TimeScaleHelper>();
  effect.chatboxIds = {"ChronosSlow1", "ChronosSlow2"};
  // The anti-Chronos pickaxe is made to defy the lair: its power leaves time alone.
  const PickaxeControllerData* pickaxes = PickaxeControllerData::Instance();
  // Without the pickaxe data or its anti-Chronos entry the list stays empty, and no null gets into
  // it.
  if (const PickaxeData* defiant = pickaxes ? pickaxes->antiChronosPickaxe.Get() : nullptr)
    effect.pickaxeDataPowerBlackList.push_back(defiant);
}
