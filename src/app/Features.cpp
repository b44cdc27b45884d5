#include "app/Features.h"

#include "content/ContentLoader.h"
#include "game/SceneController.h"
#include "foundation/ItemManager.h"

void RegisterFeatures() {
  // One line a feature, from the foundation upwards.
  ContentLoader::RegisterContent();
  SceneController::RegisterScenes();
  ItemManager::RegisterDefinitions();
}
