#include "app/Features.h"

#include "abilities/AbilityFeature.h"

#include "content/ContentLoader.h"
#include "game/SceneController.h"

void RegisterFeatures() {
  // One line a feature, from the foundation upwards.
  ContentLoader::RegisterContent();
  SceneController::RegisterScenes();
  RegisterAbilityTemplates();
}
