/*
 * Runs the registration step of one feature after another, in a fixed order, and keeps no state of
 * its own. The Game constructor calls it after the services are installed and the texts loaded,
 * and builds the game loop with the first scene only once it has returned. When the caller passes
 * work to do alongside, the whole sequence runs on a second thread, so no step may count on the
 * window being open. An exception from a step skips the steps after it and comes out of the Game
 * constructor.
 */
#include "app/Features.h"

#include "abilities/AbilityFeature.h"
#include "activities/ActivitiesFeature.h"
#include "chests_bosses/BossesAndMobsFeature.h"
#include "content/ContentLoader.h"
#include "economy/EconomyFeature.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "events/EventsFeature.h"
#include "foundation/ItemManager.h"
#include "game/SceneController.h"
#include "game/store/UIGearStoreTab.h"
#include "game/ui/UIGearInventoryTab.h"
#include "mining/MainSceneObjects.h"
#include "mining/biomes/ui/UIBiomeSelectScreen.h"
#include "mining/inventory/UIBlockInventoryTab.h"
#include "online/account/ui/UILoginScreen.h"
#include "online/conflicts/ui/UISaveConflict.h"
#include "pickaxes/creator/PickaxeCreatorWidgets.h"
#include "pickaxes/effects/PickaxeUpgradeParticleEffect.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/ui/PickaxeScreens.h"
#include "platform/PlatformTemplates.h"
#include "presentation/PresentationFeature.h"
#include "presentation/particles/ParticleSystems.h"
#include "presentation/particles/PrestigeEffect.h"
#include "progression/ProgressionFeature.h"
#include "tutorials/TutorialFeature.h"
#include "ui/ScreenTemplates.h"
#include "ui/hud/UIHUDController.h"
#include "ui/legacy/LegacyGUI.h"

// A new feature needs its include above and its call here, placed after the calls whose
// registrations it builds on.
void RegisterFeatures() {
  // One line a feature, from the foundation upwards.
  ContentLoader::RegisterContent();
  SceneController::RegisterScenes();
  ItemManager::RegisterDefinitions();
  MainSceneObjects::RegisterTemplates();
  RegisterPrestigeEffect();
  PickaxePowerTemplates::Register();
  PickaxeUpgradeParticleEffect::RegisterTemplate();
  RegisterParticleTemplates();
  TunnelmancerInventoryHandler::RegisterItemClasses();
  // The one class here with two steps: its item classes are registered before its Init runs.
  TunnelmancerInventoryHandler::Init();
  RegisterAbilityTemplates();
  RegisterScreenTemplates();
  RegisterSaveConflictScreen();
  RegisterEconomyTemplates();
  RegisterEventTemplates();
  RegisterProgressionTemplates();
  UIBiomeSelectScreen::RegisterTemplates();
  UIHUDController::RegisterTemplates();
  RegisterBossAndMobTemplates();
  RegisterGearStoreTemplates();
  RegisterGearInventoryTemplates();
  RegisterBlockInventoryTemplates();
  RegisterPickaxeScreens();
  CreatorWidgets::RegisterTemplates();
  RegisterTutorialTemplates();
  RegisterActivityTemplates();
  RegisterAccountScreens();
  RegisterPlatformTemplates();
  LegacyGUI::RegisterTemplates();
  RegisterPresentationTemplates();
}
