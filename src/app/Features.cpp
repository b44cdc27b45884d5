#include "app/Features.h"

#include "content/ContentLoader.h"
#include "foundation/ItemManager.h"
#include "game/SceneController.h"
#include "mining/MainSceneObjects.h"
#include "ui/hud/UIHUDController.h"

void RegisterFeatures() {
  // One line a feature, from the foundation upwards.
  ContentLoader::RegisterContent();
  SceneController::RegisterScenes();
  ItemManager::RegisterDefinitions();
  MainSceneObjects::RegisterTemplates();
  UIHUDController::RegisterTemplates();
}
