#include "abilities/status/StatusEffect.h"

#include "abilities/AbilityEntity.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "game/StatController.h"

void StatusEffect::Start() {
  // Made and set up in one go, it may have been refreshed before it started.
  if (!countdown) RefreshStatusEffect();
}

void StatusEffect::RefreshStatusEffect() {
  if (countdown) StopRoutine(countdown);
  CurrentDuration = Duration;
  if (abilityEntity) {
    StatController::UpdatePlayerStat(StatToModify, abilityEntity->id, StatIncrementValue, true);
    applied = true;
  }
  countdown = StartRoutine(CountDown());
}

Routine StatusEffect::CountDown() {
  // Whole seconds: a bonus of 2.5 s lasts three.
  for (int second = 0; static_cast<float>(second) < Duration; ++second) {
    CurrentDuration -= 1;
    co_await Wait::Seconds(1);
  }
  Destroy(Object());
}

void StatusEffect::OnDestroy() {
  if (GameLogic::IsQuitting || !applied || !abilityEntity) return;
  StatController::RemoveStatModifier(StatToModify, abilityEntity->id);
}
