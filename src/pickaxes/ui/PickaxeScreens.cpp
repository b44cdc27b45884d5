/*
 * Ties the pickaxe tabs and popups to the functions that build them. The popups are registered
 * under the prefab folder plus their ScreenName, the same name the inventory tab passes to Show.
 */
#include "pickaxes/ui/PickaxeScreens.h"

#include "engine/scene/Resources.h"
#include "pickaxes/ui/UIPickaxeInventoryTab.h"
#include "pickaxes/ui/UIPickaxePopups.h"
#include "pickaxes/ui/UIPickaxeStoreTab.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"

void RegisterPickaxeScreens() {
  RegisterTabContent("InventoryMenu", 1, &UIPickaxeInventoryTab::Build);
  RegisterTabContent("StoreScreen", 1, &UIPickaxeStoreTab::Build);
  const std::string& folder = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(folder + UIPickaxeInfoPopup::ScreenName, &UIPickaxeInfoPopup::Build);
  Resources::RegisterTemplate(folder + UIPickaxeLockedPopup::ScreenName, &UIPickaxeLockedPopup::Build);
}
