// GameData's definitions are kept by concern, in GameData*.cpp. Here: the main scene's start, which builds every
// controller in order, and the game's second timer.

#include "game/GameData.h"

#include <algorithm>

#include "abilities/AbilityController.h"
#include "abilities/status/PersistentGameObjectController.h"
#include "abilities/status/StatusEffectController.h"
#include "activities/furnace/FurnaceManager.h"
#include "activities/garden/GardenController.h"
#include "activities/machines/MachineEffects.h"
#include "activities/machines/MythicalBlockController.h"
#include "activities/picksync/PickSyncController.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "economy/ads/AdsController.h"
#include "economy/boost/BoostController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/discovery/DiscoveryController.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/store/IAPController.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/buff/BuffEventController.h"
#include "events/dailyrewards/ui/UIDailyRewards.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "events/goals/SeasonalBadgeController.h"
#include "events/missions/MissionController.h"
#include "events/scrolls/ScrollEventController.h"
#include "events/ui/UIEventPopups.h"
#include "foundation/InventoryController.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameLogic.h"
#include "game/RecordsController.h"
#include "game/SettingsManager.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreManager.h"
#include "game/store/StoreAutoBuyerManager.h"
#include "mining/BiomeData.h"
#include "mining/biomes/AutoBiomeBuyerManager.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/biomes/special/SpecialBiomeEffects.h"
#include "mining/biomes/ui/UIBiomeIntro.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/IdleDamageController.h"
#include "online/userdata/SegmentController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/DeepLinkController.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"
#include "progression/trophies/TrophyController.h"
#include "save/SaveData.h"
#include "tutorials/FTETutorial_1.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UITutorialManager.h"

void GameData::Awake() {
  SingletonBehaviour::Awake();
  // The engine's randomness is seeded once at launch: reseeding it here from the clock would let a seeded run
  // depend on its date.
  SaveData::Instance().achievementAuth = true;
}

// The order of the calls matters, and some controllers are handled in several steps. The biome
// controller, for one, is made near the top, set up once the block levels exist, and given the
// saved biome only after the events are set up. Before moving a line, check what the calls between
// its old and new place rely on.
void GameData::StartGame() {
  PPSItemManager::Instance()->Setup();
  AbilityController::Instance()->Setup();
  BiomeController::CreateSingleton();
  PickaxeController::CreateSingleton();
  AscensionController::CreateSingleton();
  PrestigeController::CreateSingleton();
  PrestigeController::Instance()->UpdatePrestigeCost();
  IdleDamageController::CreateSingleton();
  UITutorialManager::CreateSingleton();
  TutorialController::CreateSingleton();
  MobControllerNew::CreateSingleton();
  // Each pickaxe is asked for its save data before the stats and the first PPS computation below,
  // which count what the player owns.
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) pickaxe->GetPickaxeSaveData(true);
  PickaxeController::InitSaveDatas();
  // Feeds the pickaxe-counting skills into the PPS percentage first, so that `updatePPS` on the
  // next line counts them. `false` asks for no recomputation here, as that call does it anyway.
  UpdateStatsFromPickaxe(false);
  updatePPS();
  RecordsController::InitData();
  GearStoreManager::CreateSingleton();
  StoreAutoBuyerManager::CreateSingleton();
  AutoBiomeBuyerManager::CreateSingleton();
  AbilityController::CreateSingleton();
  InventoryController::CreateSingleton();
  BlockLevelManager::CreateSingleton();
  BiomeController::Instance()->Setup();
  ParticleSystemManager::CreateSingleton();
  PickaxeController::InitSaveDatas();
  TrophyController::CreateSingleton();
  DiscoveryController::CreateSingleton();
  BossControllerNew::CreateSingleton();
  // Second step for the item manager: its `Setup` opened the start, ahead of the first
  // `updatePPS`, while `Init` waits until the biomes, trophies and bosses have their controllers.
  PPSItemManager::Instance()->Init();
  GearStoreManager::Instance()->InitGearData();
  // Stands before the `AddStartTimer` call further down, which works through this instance.
  TimerController::CreateSingleton();
  IAPController::CreateSingleton();
  ChestController::CreateSingleton();
  ChestDiscoverController::CreateSingleton();
  PickaxePowerController::Init();
  PickSyncController::CreateSingleton();
  SkillController::CreateSingleton();
  FurnaceManager::CreateSingleton();
  FurnaceManager::Instance()->Setup();
  SettingsManager::CreateSingleton();
  RunicDust::CreateSingleton();
  EliteSubController::CreateSingleton();
  SpecialOfferController::CreateSingleton();
  BoostController::CreateSingleton();
  // Made with the scene, as the other controllers are: an advert button that finds none would answer nothing.
  AdsController::CreateSingleton();
  StatusEffectController::CreateSingleton();
  SegmentController::CreateSingleton();
  MythicalBlockController::CreateSingleton();
  GardenController::CreateSingleton();
  EventController::CreateSingleton();
  MissionController::CreateSingleton();
  MissionController::Instance()->Init();
  PersistentGameObjectController::CreateSingleton();
  ArtifactController::CreateSingleton();
  StatControllerGameObjectExtensions::CreateSingleton();
  BiomeEffectController::CreateSingleton();
  SpecialBiomeEffects::CreateSingleton();
  // Both do their first work in their start hook, once the schedule below has set the running season up.
  SeasonalBadgeController::CreateSingleton();
  UIEventController::CreateSingleton();
  // The running season is decided here, so this comes ahead of the buff and scroll events' own
  // setup.
  EventController::Instance()->Setup();
  BuffEventController::Instance()->Setup();
  HiddenEggPlaces::Watch();
  ScrollEventController::Instance()->Setup();
  // Without an active biome the pointer is null and no biome is set here.
  if (const BiomeData* saved = BiomeController::activeBiomeData())
    BiomeController::Instance()->SetBiome(*saved, false, false, false);
  // `GameLogic` is asked for only while it is alive, here and at the version popup below; without
  // it the start simply goes on.
  if (GameLogic::IsAlive()) GameLogic::Instance()->SetupTimers();
  // Delay 0, interval 1, real seconds: the tick keeps its pace whatever the time scale. If the
  // timer already exists from an earlier start, its settings and last firing time are kept, and an
  // equal callback is not added twice.
  TimerController::AddStartTimer("SeasonalTimer", 0, 1, true, {this, &GameData::OnTimerTick});
  // The payload is a static member, so it does not depend on this object's lifetime and can be
  // filled in before the scene is built.
  PickaxeFeatureController::SetupPickaxeFeatureFromPayload(pickaxeFeaturePayload);
  PickaxeData* active = PickaxeController::ActivePickaxe();
  // A locked pickaxe must not be put in the player's hand, so the wood one takes its place. A null
  // `active` is not replaced; the test before `setActivePickaxe` skips that case.
  if (active && active->IsLocked()) active = PickaxeController::WoodPickaxe();
  // The skills' stats must stand before the time away is paid below.
  SkillController::Instance()->InitSkillControllerData();
  if (active) PickaxeGO_Controller::setActivePickaxe(*active, false, true, true);
  // Applies the saved quality level without the sound that a change can play.
  SetGFXQualityLevel(SaveData::Instance().gfxQualitySetting, false);
  DeepLinkController::CreateSingleton();
  // The HUD is created only now, when the controllers, the biome and the active pickaxe are in
  // place for its elements to read. It is instantiated without a template test, unlike the three
  // optional screens after it, which are left out when their template is absent.
  Resources::Instantiate("UI/HUD");
  if (Resources::HasTemplate(UIBiomeIntro::TEMPLATE)) Resources::Instantiate(UIBiomeIntro::TEMPLATE);
  if (Resources::HasTemplate(UIChestDiscover::TEMPLATE)) Resources::Instantiate(UIChestDiscover::TEMPLATE);
  if (Resources::HasTemplate(UIBlockSyncTab::TEMPLATE)) Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  ResourceManager::Init();
  // Pays the time since the last save and advances the feature timers, so the controllers and the
  // PPS must be complete by now. Moved further up, it would pay with stats still missing. The null
  // biome names no biome for the reward.
  updateTimersInScene(SaveData::Instance().lastSaveTime, nullptr);
  // The tutorial, the daily reward and the popups follow the payout, so they start from balances
  // that already include the time away.
  FTETutorial_1::CreateTutorial();
  UIDailyRewards::ShowDailyReward(false);
  if (GameLogic::IsAlive()) GameLogic::Instance()->VersionCheckPopupCheck();
  LegendaryContraptionOfTheEndScript::QueueRenewedPopupOnce();
  // Comes last, when the records, the stats and the offline payout already stand.
  AchievementManager::Instance()->InitAchievements();
}

// Called by "SeasonalTimer", at most once a frame. Seconds missed in a long frame are not made up:
// after a freeze of 5 s both countdowns drop by 1, not by 5.
void GameData::OnTimerTick() {
  SaveData& save = SaveData::Instance();
  // Tested before the countdown, so the flag is set only on the step from 1 to 0. At 2 the timer
  // just drops to 1; at 1 the flag is set and the timer reaches 0; at 0 nothing more happens, so
  // an idle timer does not set the flag again every second.
  if (save.snowmonVisitTimer == 1) {
    VororeDropData::canWatchSnowAd = true;
  }
  // Both countdowns rest at 0: from 0 the subtraction gives -1, and `max` brings it back to 0.
  save.snowmonVisitTimer = std::max(0, save.snowmonVisitTimer - 1);
  save.bossRushTimer = std::max(0, save.bossRushTimer - 1);
  // Raised last, so that listeners read the values of this second and not those of the one before.
  OnTimerEvent();
}
