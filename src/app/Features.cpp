#include "app/Features.h"

#include "game/SceneController.h"

void RegisterFeatures() {
  // One line a feature, from the foundation upwards.
  SceneController::RegisterScenes();
}
