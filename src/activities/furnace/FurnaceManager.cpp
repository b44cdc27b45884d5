/*
 * Creates a controller object for each furnace entity and passes game-wide calls on to all of
 * them. Setup fills the list that the other methods walk, so it has to run first; before that,
 * lookups find nothing and the broadcasts do nothing. It also starts the timer behind
 * AchievementCheck, which stops itself once the achievement is given.
 */
#include "activities/furnace/FurnaceManager.h"

#include "activities/FurnaceEntity.h"
#include "activities/furnace/FurnaceController.h"
#include "foundation/FEntityManager.h"
#include "foundation/TimerController.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManager.h"

void FurnaceManager::Setup() {
  // Without this, a second Setup would leave the earlier controllers in the list beside the new
  // ones.
  controllers.clear();
  if (const auto* furnaces = FEntityManager::GetAllItemsOfType<FurnaceEntity>()) {
    for (FEntity* entity : *furnaces) {
      auto& controller = GameObject::Create(entity->id).AddComponent<FurnaceController>();
      controller.furnaceEntity = static_cast<const FurnaceEntity*>(entity);
      controllers.push_back(controller);
    }
  }
  const auto* achievement = AchievementEntity::Achievement_Furnacetorio();
  // An achievement already unlocked needs no polling, so no timer is started for it.
  if (achievement && !AchievementManager::IsAchievementUnlocked(*achievement)) {
    TimerController::AddStartTimer("FurnaceAchievementCheck", 1, 1, false, {this, &FurnaceManager::AchievementCheck});
  }
}

void FurnaceManager::AchievementCheck() {
  for (const auto& controller : controllers) {
    // One idle furnace ends the check until the timer's next call.
    if (controller && !controller->FurnaceActive()) return;
  }
  // The entity can be dereferenced because Setup starts the timer only when it exists.
  AchievementManager::Instance()->UnlockAchievement(*AchievementEntity::Achievement_Furnacetorio());
  TimerController::Stop("FurnaceAchievementCheck");
}

bool FurnaceManager::IsAnyFurnaceActive() const {
  for (const auto& controller : controllers) {
    if (controller && controller->FurnaceActive()) return true;
  }
  return false;
}

Ref<FurnaceController> FurnaceManager::GetFurnaceControllerForID(std::string_view id) const {
  for (const auto& controller : controllers) {
    if (controller && controller->furnaceEntity->id == id) return controller;
  }
  // An empty Ref tells the caller that no controller has this id.
  return {};
}

void FurnaceManager::CancelAllFurnaces() {
  for (const auto& controller : controllers) {
    if (controller) controller->CancelOps();
  }
}

void FurnaceManager::SetupBoostFromResume(double lastSession) {
  for (const auto& controller : controllers) {
    if (controller) controller->SetupBoostFromResume(lastSession);
  }
}

void FurnaceManager::HandleIdleReturnTime(int32_t seconds) {
  for (const auto& controller : controllers) {
    if (controller) controller->HandleIdleReturnTime(seconds);
  }
}
