#include "app/Features.h"

#include "content/ContentLoader.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "foundation/ItemManager.h"
#include "game/SceneController.h"

void RegisterFeatures() {
  // One line a feature, from the foundation upwards.
  ContentLoader::RegisterContent();
  SceneController::RegisterScenes();
  ItemManager::RegisterDefinitions();
  TunnelmancerInventoryHandler::RegisterItemClasses();
  TunnelmancerInventoryHandler::Init();
}
