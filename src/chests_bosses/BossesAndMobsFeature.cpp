/*
 * Fills the Resources registry with the builders for mobs, bosses and the boss and chest screens,
 * each under the name it is later asked for by. The entries written out here pass a Build
 * function's address, so those objects are made later, when something instantiates the name.
 * MobData::Summon relies on this: it picks a path from its prefab list and gives up when Resources
 * makes nothing for it. The registration therefore has to run before the first summon.
 */
#include "chests_bosses/BossesAndMobsFeature.h"

#include "chests_bosses/bosses/BoleMoleBossScript.h"
#include "chests_bosses/bosses/ChronosBossScript.h"
#include "chests_bosses/bosses/FrankPieBossScript.h"
#include "chests_bosses/bosses/GorgBossScript.h"
#include "chests_bosses/bosses/LarkspinBossScript.h"
#include "chests_bosses/bosses/PaperBossScript.h"
#include "chests_bosses/bosses/RabbitBossScript.h"
#include "chests_bosses/bosses/RipTideBossScript.h"
#include "chests_bosses/bosses/RududozeBossScript.h"
#include "chests_bosses/bosses/SonoBossScript.h"
#include "chests_bosses/bosses/VezeBossScript.h"
#include "chests_bosses/bosses/WitchBoss.h"
#include "chests_bosses/bosses/ui/UIBossRushScreen.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "chests_bosses/chests/ui/UIChestDiscoverAnimation.h"
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"
#include "chests_bosses/chests/ui/UIChestStoreTab.h"
#include "chests_bosses/mobs/CreepChestMobItemRoll.h"
#include "chests_bosses/mobs/MobEndEffects.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "engine/scene/Resources.h"
#include "ui/ScreenTemplates.h"

void RegisterBossAndMobTemplates() {
  // A template that a MobData lists in mobPrefabs has to carry a MobGameObject component;
  // otherwise Summon destroys the new object and returns null.
  Resources::RegisterTemplate(MobGameObject::TEMPLATE, &MobGameObject::Build);
  Resources::RegisterTemplate(MobChildGameObject::TEMPLATE, &MobChildGameObject::Build);
  Resources::RegisterTemplate(MainMobGameObject::TEMPLATE, &MainMobGameObject::Build);
  Resources::RegisterTemplate(MobStoneLing::TEMPLATE, &MobStoneLing::Build);
  Resources::RegisterTemplate(CreepChestMobItemRoll::TEMPLATE, &CreepChestMobItemRoll::Build);
  Resources::RegisterTemplate(CreepBunnyMobItemRoll::TEMPLATE, &CreepBunnyMobItemRoll::Build);
  Resources::RegisterTemplate(OcelotActivated::TEMPLATE, &OcelotActivated::Build);
  RegisterMobEndEffects();
  Resources::RegisterTemplate(BoleMoleBossScript::TEMPLATE, &BoleMoleBossScript::Build);
  Resources::RegisterTemplate(SonoBossScript::TEMPLATE, &SonoBossScript::Build);
  // Where a boss has its own RegisterTemplates, its template names are kept in its class, so a new
  // one is added there and not in this list.
  RipTideBossScript::RegisterTemplates();
  Resources::RegisterTemplate(PaperBossScript::TEMPLATE, &PaperBossScript::Build);
  WitchBoss::RegisterTemplates();
  VezeBossScript::RegisterTemplates();
  Resources::RegisterTemplate(RududozeBossScript::TEMPLATE, &RududozeBossScript::Build);
  Resources::RegisterTemplate(GorgBossScript::TEMPLATE, &GorgBossScript::Build);
  FrankPieBossScript::RegisterTemplates();
  Resources::RegisterTemplate(LarkspinBossScript::TEMPLATE, &LarkspinBossScript::Build);
  // One class, two names: the name asked for decides whether Build or BuildSnow runs.
  Resources::RegisterTemplate(LarkspinBossScript::SNOW_TEMPLATE, &LarkspinBossScript::BuildSnow);
  LarkspinBossScript::RegisterFoodTemplates();
  Resources::RegisterTemplate(ChronosBossScript::TEMPLATE, &ChronosBossScript::Build);
  Resources::RegisterTemplate(RabbitBossScript::TEMPLATE, &RabbitBossScript::Build);
  Resources::RegisterTemplate(RabbitBossScript::FAKE_TEMPLATE, &RabbitBossScript::BuildFake);
  Resources::RegisterTemplate(UIBossTimer::TEMPLATE, &UIBossTimer::Build);
  Resources::RegisterTemplate(UIBossTimer::RUSH_CANVAS_TEMPLATE, &UIBossTimer::BuildRushCanvas);
  // Screens are registered under the screen manager's prefab location followed by the screen's
  // name, so a changed ScreenName moves the registration with it.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIBossRushScreen::ScreenName,
                              &UIBossRushScreen::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIBossRushFailureScreen::ScreenName,
                              &UIBossRushFailureScreen::Build);
  Resources::RegisterTemplate(UIChestDiscover::TEMPLATE, &UIChestDiscover::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIChestDiscoverAnimation::ScreenName,
                              &UIChestDiscoverAnimation::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UIChestInfoPopup::ScreenName,
                              &UIChestInfoPopup::Build);
  // Tab content goes through its own call, keyed by the screen's name instead of a Resources path.
  RegisterTabContent("ChestScreen", 0, &UIChestStoreTab::Build);
}
