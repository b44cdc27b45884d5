#include "game/GameData.h"

#include "activities/furnace/FurnaceManager.h"
#include "activities/machines/MythicalBlockController.h"
#include "activities/picksync/PickSyncController.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/store/StoreAutoBuyerManager.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "online/userdata/SegmentController.h"
#include "platform/PlatformController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "presentation/particles/ParticleSystems.h"
#include "services/backend/Backend.h"
#include "ui/GUIUtil.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/mainGUI.h"

#include <fmt/format.h>

#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobManagerData.h"

#include <algorithm>
#include <cmath>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/status/PersistentGameObjectController.h"
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestMemory.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "economy/boost/BoostController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/discovery/DiscoveryController.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "economy/feature/ui/UIPickaxeFeaturePopup.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/offers/ui/UISpecialofferUpsell.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "economy/store/IAPController.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/Numbers.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/Resources.h"
#include "events/dailyrewards/ui/UIDailyRewards.h"
#include "foundation/FEntityManager.h"
#include "foundation/InventoryController.h"
#include "foundation/QuorvelTime.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/SettingsManager.h"
#include "game/StatController.h"
#include "game/items/ItemCost.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreItem.h"
#include "game/store/GearStoreManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/biomes/special/SpecialBiomeEffects.h"
#include "mining/biomes/ui/UIBiomeIntro.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/Damage.h"
#include "mining/wall/IdleDamageController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/GameHelpers.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/artifacts/ArtifactController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"
#include "progression/trophies/TrophyController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tutorials/FTETutorial_1.h"
#include "tutorials/PickaxeUpgradeTutorial.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/hud/UIPickCount.h"

namespace {

/// When the last tap that counted came, on the real-time clock; shared by every source of taps.
double lastTapTime = -1e9;

/// Unbiased seconds beyond which an absence is not believed.
constexpr double MAX_CREDIBLE_ABSENCE = 360.0 * 86400;
/// The cap while the unbiased clock is only the device's own clock.
constexpr int32_t DEVICE_CLOCK_ABSENCE_CAP = 259'200;
/// A save's stamp is whole seconds rounded to the nearest, so it may lie up to half a second ahead of the clock
/// that reads it back; a restart within that must not count as going back in time.
constexpr double STAMP_TOLERANCE = 1.0;
constexpr double LEAST_PAID_PPS = 0.1;
constexpr int32_t LEAST_SECONDS_FOR_BLOCKS = 300;

/// A single-precision sum as the decimal it reads as, so that 0.1f enters a formula as 0.1.
GameData::HitStats FromTable(const Damage::Hit& hit) {
  return {.critical = hit.critical, .blockDamage = hit.blockDam, .picks = hit.picks, .text = hit.pickString};
}

double AsDecimal(float value) { return ParseNumber(NumberText(value)).value_or(static_cast<double>(value)); }

/// Step one of the PPS sum: the gear rate of owned armour and weapons, and the share of every owned percent item, the
/// ascension items' apart. An item's level above the prestige level + 1 counts as that, unless it is seasonal.
void AddOwnedItems(double& armor, double& weapons, float& itemPercent, float& ascensionPercent) {
  const int32_t levelCap = SaveData::Instance().prestigeLevel + 1;
  for (const auto& [id, record] : SaveData::Instance().ppsItems) {
    const PPSItem* item = FEntityManager::Get<PPSItem>(id);
    if (!item || record.level < 1) continue;
    const float gearRate = item->itemDamage * static_cast<float>(record.level);
    if (item->isArmor) {
      armor += gearRate;
    } else if (item->isWeapon) {
      weapons += gearRate;
    }
    if (!item->isPercentBoost) continue;
    const int32_t level = item->IsSeasonal ? record.level : std::min(record.level, levelCap);
    const float share = std::max(0.0f, item->percentPPSBoost * static_cast<float>(level));
    (item->IsAscensionItem ? ascensionPercent : itemPercent) += share;
  }
}

}  // namespace

void GameData::Awake() {
  SingletonBehaviour::Awake();
  // The engine's randomness is seeded once at launch: reseeding it here from the clock would let a seeded run
  // depend on its date.
  SaveData::Instance().achievementAuth = true;
}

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
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) pickaxe->GetPickaxeSaveData(true);
  PickaxeController::InitSaveDatas();
  UpdateStatsFromPickaxe(false);
  updatePPS();
  RecordsController::InitData();
  GearStoreManager::CreateSingleton();
  StoreAutoBuyerManager::CreateSingleton();
  AbilityController::CreateSingleton();
  InventoryController::CreateSingleton();
  BlockLevelManager::CreateSingleton();
  BiomeController::Instance()->Setup();
  ParticleSystemManager::CreateSingleton();
  PickaxeController::InitSaveDatas();
  TrophyController::CreateSingleton();
  DiscoveryController::CreateSingleton();
  BossControllerNew::CreateSingleton();
  PPSItemManager::Instance()->Init();
  GearStoreManager::Instance()->InitGearData();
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
  StatusEffectController::CreateSingleton();
  SegmentController::CreateSingleton();
  MythicalBlockController::CreateSingleton();
  EventController::CreateSingleton();
  // TODO(missions): create MissionController, then MissionController::Init
  PersistentGameObjectController::CreateSingleton();
  ArtifactController::CreateSingleton();
  StatControllerGameObjectExtensions::CreateSingleton();
  BiomeEffectController::CreateSingleton();
  SpecialBiomeEffects::CreateSingleton();
  // TODO(badges): create SeasonalBadgeController
  // TODO(event screens): create UIEventController, which at start shows the season's expiry reminder or its info popup
  EventController::Instance()->Setup();
  if (const BiomeData* saved = BiomeController::activeBiomeData())
    BiomeController::Instance()->SetBiome(*saved, false, false, false);
  if (GameLogic::IsAlive()) GameLogic::Instance()->SetupTimers();
  TimerController::AddStartTimer("SeasonalTimer", 0, 1, true, {this, &GameData::OnTimerTick});
  PickaxeFeatureController::SetupPickaxeFeatureFromPayload(pickaxeFeaturePayload);
  PickaxeData* active = PickaxeController::ActivePickaxe();
  if (active && active->IsLocked()) active = PickaxeController::WoodPickaxe();
  // The skills' stats must stand before the time away is paid below.
  SkillController::Instance()->InitSkillControllerData();
  if (active) PickaxeGO_Controller::setActivePickaxe(*active, false, true, true);
  SetGFXQualityLevel(SaveData::Instance().gfxQualitySetting, false);
  // TODO(deep links): create DeepLinkController
  Resources::Instantiate("UI/HUD");
  if (Resources::HasTemplate(UIBiomeIntro::TEMPLATE)) Resources::Instantiate(UIBiomeIntro::TEMPLATE);
  if (Resources::HasTemplate(UIChestDiscover::TEMPLATE)) Resources::Instantiate(UIChestDiscover::TEMPLATE);
  if (Resources::HasTemplate(UIBlockSyncTab::TEMPLATE)) Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  ResourceManager::Init();
  updateTimersInScene(SaveData::Instance().lastSaveTime, nullptr);
  FTETutorial_1::CreateTutorial();
  UIDailyRewards::ShowDailyReward(false);
  if (GameLogic::IsAlive()) GameLogic::Instance()->VersionCheckPopupCheck();
  if (!SaveData::Instance().checkedForContraptionUpdatePopup) {
    SaveData::Instance().checkedForContraptionUpdatePopup = true;
    // TODO(legacy import): queue "LegendaryContraptionRenewedPopup" when the contraption of the end is owned; only an
    // imported save can own it before this first check
  }
  AchievementManager::Instance()->InitAchievements();
}

bool GameData::AcceptTap() {
  const double elapsedMs = (Clock::RealTime() - lastTapTime) * 1000;
  if (elapsedMs < 0) {
    lastTapTime = Clock::RealTime();
    return false;
  }
  if (elapsedMs < touchSpeedLimit_ms) return false;
  lastTapTime = Clock::RealTime();
  return true;
}

void GameData::touchPick(float blockDamagePercentIncrease) {
  if (!AcceptTap()) return;
  ApplyTap(FromTable(Damage::GetTapHitStats()), blockDamagePercentIncrease);
}

void GameData::ApplyTap(const HitStats& hit, float blockDamagePercentIncrease) {
  double damage = hit.blockDamage;
  if (blockDamagePercentIncrease > 0) damage += damage * blockDamagePercentIncrease;
  DamageBlock(damage, hit.critical);
  EarnPicks(hit.picks);
  if (GUI_pointsHUD::Instance) GUI_pointsHUD::Instance->displayPickPlus(hit.text, false, hit.critical);
  TouchPickEvent(hit.picks, hit.text, hit.critical, damage);
  RecordsController::IncrementRecord(Record::LifetimeTouches);
  if (hit.critical) RecordsController::IncrementRecord(Record::LifetimeCriticals);
}

void GameData::truePick() { ApplySwing(FromTable(Damage::GetSwingStats())); }

void GameData::ApplySwing(const HitStats& hit) {
  DamageBlock(hit.blockDamage, hit.critical);
  EarnPicks(hit.picks);
  if (GUI_pointsHUD::Instance) GUI_pointsHUD::Instance->displayPickPlus(hit.text, true, hit.critical);
  SwingPickEvent(hit.picks, hit.text, hit.critical, hit.blockDamage);
  RecordsController::IncrementRecord(Record::LifetimeTrueSwings);
  if (hit.critical) RecordsController::IncrementRecord(Record::LifetimeCriticals);
}

void GameData::DamageBlock(double damage, bool isCritical) {
  if (!BlockLevelManager::IsAlive() || !BiomeController::CurrentBiome()) return;
  BlockLevelManager::Instance()->BlockLevelHit(damage, false, "", true, isCritical);
}

void GameData::EarnPicks(double newPicks) {
  // Also false for NaN.
  if (!(newPicks > 0)) return;
  SaveData& save = SaveData::Instance();
  AscensionController::SetPicksEarnedThisAscension(AscensionController::PicksEarnedThisAscension() + newPicks);
  save.currentPicks += newPicks;
  RecordsController::AddToRecord(Record::LifetimePicks, newPicks);
}

void GameData::SpendPicks(double cost) { SaveData::Instance().currentPicks -= cost; }

int64_t GameData::GetInventoryCount(const BlockData& block) {
  const auto& records = SaveData::Instance().blockSaveDatas;
  const auto found = records.find(block.id);
  return found == records.end() ? 0 : static_cast<int64_t>(found->second.amount);
}

void GameData::AddBlockToInventory(const BlockData& block, int64_t numOfBlocks, bool broken,
                                   int64_t rawAmountOfBlocksBroken, bool beingRefunded) {
  const int64_t n = std::max<int64_t>(0, numOfBlocks);
  auto [entry, added] = SaveData::Instance().blockSaveDatas.try_emplace(block.id);
  BlockSaveData& record = entry->second;
  record.id = block.id;
  record.amount = record.amount + n;
  if (!beingRefunded) record.total = record.total + n;
  if (IsAlive()) Instance()->BlockAddedEvent(block, n);
  if (broken) record.broken = record.broken + rawAmountOfBlocksBroken;
  if (beingRefunded) return;
  RecordsController::AddToRecord(Record::LifetimeBlocks, static_cast<double>(n));
  if (broken)
    RecordsController::AddToRecord(Record::LifetimeBlocksBroken, static_cast<double>(rawAmountOfBlocksBroken));
}

void GameData::RemoveBlockFromInventory(const BlockData& block, int64_t numOfBlocks) {
  auto& records = SaveData::Instance().blockSaveDatas;
  if (const auto found = records.find(block.id); found != records.end()) {
    BlockSaveData& record = found->second;
    // A removal never adds, and takes no more than is held.
    record.amount = std::max<int64_t>(0, static_cast<int64_t>(record.amount) - std::max<int64_t>(0, numOfBlocks));
  }
  if (IsAlive()) Instance()->OnBlockSpentEvent();
}

bool GameData::AttemptToSpendCurrency(const ItemCost& iCost, const std::string& sink) {
  if (!iCost.currencyBlockData) return false;
  const int32_t price = iCost.cost();
  if (iCost.Holdings() < price) return false;
  // The premium currencies are paid from their own balances, which their blocks' records do not hold.
  if (iCost.IsPremium()) return iCost.AttemptPurchase(sink);
  RemoveBlockFromInventory(*iCost.currencyBlockData, price);
  PlexaAnalyticsEvent::LogBlockCurrencySpend(*iCost.currencyBlockData, sink, price);
  return true;
}

bool GameData::UpgradePPSItem(GearStoreItem& itemToUpgrade, const ItemCost& iCost, bool withAudio) {
  if (!itemToUpgrade.ppsItemModel) return false;
  PPSItemModel& model = *itemToUpgrade.ppsItemModel;
  if (model.ppsItemSaveData->level > PrestigeController::Level()) return false;
  if (!AttemptToSpendCurrency(iCost, "gearUpgrade:" + model.ppsItem->id)) {
    if (withAudio) AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  model.ppsItemSaveData->level += 1;
  if (withAudio) AudioManager::Play(AudioLabel::PPSGearBuy, 0);
  model.ppsItem->CheckForAchievementUnlock();
  updatePPS();
  return true;
}

bool GameData::RefuseWhilePowerActive() {
  if (!PickaxePowerController::IsActive()) return false;
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  UISimplePopup::CreatePopup("UI_POPUP/PICKAXE_POWER_ACTIVE_TITLE", "UI_POPUP/PICKAXE_POWER_ACTIVE_BODY", true);
  return true;
}

bool GameData::StorePowerup_available(StorePowerups item) {
  switch (item) {
    case StorePowerups::CooldownRefresh:
    case StorePowerups::GiftOfPicks:
      return true;
    case StorePowerups::InstantMob:
      return !MobControllerNew::IsMobActive();
    case StorePowerups::LeafFall:
      // TODO(seasons): while the running season is the harvest season
      return false;
  }
  return false;
}

bool GameData::attemptStorePowerupPurchase(StorePowerups item, const ItemCost& iCost) {
  if (!StorePowerup_available(item)) return false;
  if (item == StorePowerups::CooldownRefresh) {
    if (RefuseWhilePowerActive()) return false;
    const bool abilitiesCooling = AbilityController::IsAlive() && AbilityController::Instance()->AnyAbilityOnCooldown();
    if (!abilitiesCooling && PickaxePowerController::CurrentPowerState() != PowerState::Cooldown) {
      UISimplePopup::CreatePopup("UI_POPUP/NO_COOLDOWNS_TITLE", "UI_POPUP/NO_COOLDOWNS_BODY", true);
      return false;
    }
    if (AbilityController::IsAlive()) {
      for (const Ability* ability : AbilityController::Instance()->allAbilities) {
        if (ability && ability->CurrentAbilityState() == AbilityState::InUse) {
          UISimplePopup::CreatePopup("UI_POPUP/ABILITY_ACTIVE_TITLE", "UI_POPUP/ABILITY_ACTIVE_BODY", true);
          return false;
        }
      }
    }
  }
  if (!AttemptToSpendCurrency(iCost,
                              std::string(PlexaAnalyticsParams::Sink_StorePowerup) + std::string(EnumName(item)))) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  StorePowerup_Purchase(item);
  AudioManager::Play(AudioLabel::ChestItemSpecial, 0);
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  return true;
}

void GameData::StorePowerup_Purchase(StorePowerups item) {
  const auto toTheWall = [] {
    if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
    if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
  };
  switch (item) {
    case StorePowerups::CooldownRefresh:
      AudioManager::Play(AudioLabel::RefreshCooldowns, 0);
      if (AbilityController::IsAlive()) AbilityController::Instance()->RefreshAllCooldowns();
      PickaxePowerController::SetState(PowerState::CooldownComplete);
      break;
    case StorePowerups::InstantMob:
      toTheWall();
      if (MobControllerNew::IsAlive()) MobControllerNew::Instance()->SummonMobFromStore();
      break;
    case StorePowerups::LeafFall:
      toTheWall();
      if (MobData* leaf = MobManagerData::Instance()->leafMobData.Get()) MobControllerNew::SummonMob(leaf, 5, true);
      break;
    case StorePowerups::GiftOfPicks:
      toTheWall();
      // Four hours of the present income.
      EarnPicks(picksPS * 4 * 3600);
      UIPickCount::PPSGreenPulse = true;
      if (GameLogic::IsAlive()) {
        GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] { UIPickCount::PPSGreenPulse = false; }),
                                                       0.2);
      }
      AudioManager::Play(AudioLabel::PickSinkBuy, 0);
      break;
  }
}

bool GameData::purchasePickaxeWithBlock(PickaxeData& pickaxe, const ItemCost& iCost) {
  if (RefuseWhilePowerActive()) return false;
  if (!PickaxeController::IsLocked(pickaxe) || !AttemptToSpendCurrency(iCost, "pickaxe:" + pickaxe.id)) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  PickaxeController::Instance()->UnlockPickaxe(pickaxe, true);
  PickaxeSpinInAnimation(pickaxe);
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
  PlatformCloudSave::SaveToCloud(false);
  return true;
}

void GameData::PickaxeSpinInAnimation(PickaxeData& newPick) {
  if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  AudioManager::Play(AudioLabel::PreUpgradePick, 0);
  AudioManager::Play(AudioLabel::UpgradePick, 0);
  if (PickaxeScript::Instance) PickaxeScript::Instance->UnlockSpinOut(newPick);
  PickaxePowerController::ResetProgressionAndPower();
}

bool GameData::CanRaisePickaxe(const PickaxeData& pickaxe, int32_t levels) {
  if (levels < 1 || !PickaxeController::IsUpgradableNow(pickaxe)) return false;
  return levels < 2 || PickaxeController::IsUpgradableToLevel(pickaxe, PickaxeController::GetLevel(pickaxe) + levels);
}

bool GameData::upgradePickaxeWithBlock(PickaxeData& pickaxe, int32_t levels) {
  if (RefuseWhilePowerActive()) return false;
  const BlockData* block = PickaxeController::GetPurchaseBlock(pickaxe);
  const int64_t price = static_cast<int64_t>(PickaxeController::GetBlockCost(pickaxe)) * std::max(levels, 0);
  const ItemCost cost(block, static_cast<int32_t>(std::min<int64_t>(price, INT32_MAX)), false, false);
  if (!CanRaisePickaxe(pickaxe, levels) || price > INT32_MAX ||
      !AttemptToSpendCurrency(cost, "pickaxeUpgrade:" + pickaxe.id)) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  FinishPickaxeUpgrade(pickaxe, levels);
  return true;
}

bool GameData::upgradePickaxeWithPicks(PickaxeData& pickaxe, int32_t levels) {
  if (RefuseWhilePowerActive()) return false;
  double price = 0;
  const int32_t level = PickaxeController::GetLevel(pickaxe);
  for (int32_t step = 0; step < levels; ++step) price += PickaxeController::PickUpgradeCost(pickaxe, level + step);
  if (!CanRaisePickaxe(pickaxe, levels) || !PickaxeController::CanUpgradeWithPicks(pickaxe) ||
      !(currentPicks() >= price)) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  SpendPicks(price);
  FinishPickaxeUpgrade(pickaxe, levels);
  return true;
}

void GameData::FinishPickaxeUpgrade(PickaxeData& pickaxe, int32_t levels) {
  PickaxeController::Instance()->UpgradePickaxe(pickaxe, levels, false);
  if (PickaxeScript::Instance) PickaxeScript::Instance->UpgradeSpin();
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
  PlatformCloudSave::SaveToCloud(false);
  OnPickaxeUpgradeEvent();
}

double GameData::currentPicks() const { return SaveData::Instance().currentPicks; }

void GameData::SetCurrentPicks(double picks) { SaveData::Instance().currentPicks = picks; }

double GameData::rawPPS() const { return SaveData::Instance().rawPPS; }

void GameData::SetRawPPS(double value) { SaveData::Instance().rawPPS = value; }

void GameData::ExecutePrestigeDataReset() {
  if (FurnaceManager::IsAlive()) FurnaceManager::Instance()->CancelAllFurnaces();
  PrestigeController::BlockArrayReset();
  if (BiomeController::IsAlive()) BiomeController::Instance()->ResetBiomes();
  AwardEnderPearlsForPrestige(1);
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BiomeData* home = biomes ? biomes->plainsBiome.Get() : nullptr;
  if (home) BiomeController::Record(*home);
  PickaxePowerController::ResetProgressionAndPower();
  updatePPS();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (const BlockData* oak = blocks ? blocks->oak.Get() : nullptr) AddBlockToInventory(*oak, 1, false, 1, false);
  if (PrestigeController::Level() == 1 && AscensionController::Level() == 0)
    PickaxeUpgradeTutorial::CreateTutorial(false);
  if (PickaxeController::IsAlive()) PickaxeController::Instance()->OnPrestige();
  if (PickaxeData* wood = PickaxeController::WoodPickaxe())
    PickaxeGO_Controller::setActivePickaxe(*wood, true, true, false);
  Damage::UpdateCurrentStats();
  if (home) {
    BiomeController::Record(*home).unlocked = true;
    if (BiomeController::IsAlive()) BiomeController::Instance()->SetBiome(*home, false, true, true);
  }
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
  ResetCooldowns();
}

int32_t GameData::EnderPearlsForPrestige(int32_t prestigeLevelAmount) const {
  return PrestigeController::Instance()->EnderPearlsForPrestige(prestigeLevelAmount,
                                                                StatController::Get(Stat::EnderPearlAdderPercent),
                                                                StatController::Get(Stat::EnderPearlAdderFlat));
}

void GameData::AwardEnderPearlsForPrestige(int32_t prestigeLevelAmount) {
  EnderPearls::Instance()->Award(EnderPearlsForPrestige(prestigeLevelAmount));
}

void GameData::ResetCooldowns() {
  if (PickaxePowerController::IsActive()) PickaxePowerController::SetState(PowerState::End);
  PickaxePowerController::SetState(PowerState::CooldownComplete);
  // The prestige's pickaxe spin ignores state changes; an emptied cooldown still lets the meter fill once it ends.
  PickaxePowerController::SetCoolDown(0);
  if (AbilityController::IsAlive()) AbilityController::Instance()->RefreshAllCooldowns();
}

void GameData::updatePPS() {
  // A badge that boosts a PPS stat recalculates that stat, which asks for PPS again; the running computation will
  // see the new stat value anyway, so the nested one is skipped.
  if (computingPPS) return;
  computingPPS = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{computingPPS};

  const auto stat = [](Stat which) { return StatController::Get(which); };
  double armor = 0, weapons = 0;
  float itemPercent = 0, ascensionPercent = 0;
  AddOwnedItems(armor, weapons, itemPercent, ascensionPercent);
  if (stat(Stat::ArmorPPSPercent) > 0) armor += armor * (stat(Stat::ArmorPPSPercent) * 0.01f);
  if (stat(Stat::WeaponPPSPercent) > 0) weapons += weapons * (stat(Stat::WeaponPPSPercent) * 0.01f);
  // Without the item manager (outside the main scene) the item sums stay empty.
  const Ref<PPSItemManager> manager = PPSItemManager::IsAlive() ? PPSItemManager::Instance() : Ref<PPSItemManager>();
  static const std::vector<PPSItemModel*> noItems;
  const auto items = [&manager](std::vector<PPSItemModel*> PPSItemManager::* list) -> const auto& {
    return manager ? (*manager).*list : noItems;
  };
  const int32_t levelCap = SaveData::Instance().prestigeLevel + 1;
  double biomeItems = 0;
  for (const PPSItemModel* model : items(&PPSItemManager::biomeItems)) {
    // A whole number a level, as the store shows it.
    biomeItems += std::trunc(model->ppsItem->itemDamage * static_cast<float>(model->ppsItemSaveData->level));
  }
  if (stat(Stat::BiomeItemPPSPercent) > 0) biomeItems *= (stat(Stat::BiomeItemPPSPercent) * 0.01f + 1);
  const double mythical = MythicalBlockController::GetTotalMythicalPPSItemValues();
  double companions = 0;
  for (const PPSItemModel* model : items(&PPSItemManager::companionPPSItems)) {
    const int32_t level = model->ppsItemSaveData->level;
    if (level > 0)
      companions += static_cast<double>(Struts::getPPSCompanionStrength(model->ppsItem->companion)) * level;
  }
  if (stat(Stat::CompanionPPSPercent) > 0) companions *= (stat(Stat::CompanionPPSPercent) * 0.01f + 1);
  double seasonal = 0;
  const PPSItemManagerData* itemData = manager ? PPSItemManagerData::Instance() : nullptr;
  static const std::vector<ContentRef<PPSItem>> noSeasonalItems;
  for (const ContentRef<PPSItem>& ref : itemData ? itemData->seasonalItems : noSeasonalItems) {
    const PPSItem* item = ref.Get();
    const int32_t level = item ? item->GetLevel() : 0;
    if (level > 0) seasonal += static_cast<double>(item->itemDamage * static_cast<float>(std::min(level, levelCap)));
  }
  const float badgePercent = 0;
  // TODO(badges): each badge's PPS percentage and stat boost, skipping a badge whose goal data cannot be found
  double boss = 0;
  for (const PPSItemModel* model : items(&PPSItemManager::bossPPSItems)) {
    boss += model->ppsItem->GetPPSItemValueForLevel(std::min(model->ppsItemSaveData->level, levelCap));
  }
  const double base = armor + weapons + biomeItems + mythical + companions + seasonal + boss;

  float treasure = 0;
  for (const PPSItemModel* model : items(&PPSItemManager::chestTreasures)) {
    if (model->ppsItemSaveData->level > 0) treasure += Struts::getTreasureStrength(model->ppsItem->chestTreasure);
  }
  if (stat(Stat::TreasurePPSPercent) > 0) treasure += treasure * stat(Stat::TreasurePPSPercent) * 0.01f;
  const float overall = stat(Stat::OverallPPSPercent) > 0 ? stat(Stat::OverallPPSPercent) * 0.01f : 0.0f;
  const float percentSum = itemPercent + badgePercent + treasure + overall;
  if (stat(Stat::AscensionPPSPercent) > 0) ascensionPercent += stat(Stat::AscensionPPSPercent) * 0.01f;

  const double i = AsDecimal(percentSum);
  const double g = AsDecimal(ascensionPercent);
  double raw = (base + base * i) * (g + 1);
  const float multiplier = stat(Stat::OverallPPSMultiplier);
  if (multiplier > 0) raw *= std::max(1.0f, multiplier + 1);
  const float temporary = stat(Stat::TempPPSBoostPercent);
  double current = raw;
  if (temporary > 0) current = raw + std::nearbyint(raw * (temporary * 0.01f) * 100) / 100;

  ppsBreakdown = PPSBreakdown{armor,
                              weapons,
                              biomeItems,
                              mythical,
                              companions,
                              seasonal,
                              boss,
                              base,
                              raw,
                              current,
                              itemPercent,
                              badgePercent,
                              treasure,
                              overall,
                              ascensionPercent,
                              multiplier,
                              temporary > 0 ? temporary / 100 : 0.0f};
  ++PPSBreakdownRevision;
  if (base != nakedPPS || raw != rawPPS() || current != picksPS) {
    nakedPPS = base;
    SetRawPPS(raw);
    rawPPSBoost = percentSum;
    picksPS = current;
    PPSChangeEvent();
  }
  Damage::UpdateCurrentStats();
  picksPStext = PPSText(picksPS);
  if (const PPSItemManagerData* finds = PPSItemManagerData::Instance()) {
    recalculateDropChance(ItemType::Companion, finds->wolf.Get(), BONE_CHANCE_WOLFPPS, BASE_BONE_CHANCE_WOLFPPS);
    const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
    if (season && season == SeasonEntity::WinterSeasonEntity())
      recalculateDropChance(ItemType::SeasonalItem, finds->snowflake.Get(), SNOWFLAKE_CHANCE_SNOWFLAKEPPS,
                            BASE_SNOWFLAKE_CHANCE_SNOWFLAKEPPS);
  }
  if (IdleDamageController::IsAlive()) IdleDamageController::Instance()->RecalcIdleDamage();
  if (AchievementManager::IsAlive()) AchievementManager::Instance()->CheckPPSAchievements(rawPPS());
  if (!std::isfinite(currentPicks())) SetCurrentPicks(0);
}

std::string GameData::PPSText(double pps) {
  std::string text = GUIUtil::SuffixifyDoubleWithComma(pps);
  const double cents = std::trunc(pps * 100 - std::trunc(pps) * 100);
  if (cents >= 1 && text.size() <= 12) text += fmt::format(".{:02}", static_cast<int>(cents));
  return text + " pps";
}

void GameData::UpdateStatsFromPickaxe(bool shouldUpdatePPS) {
  const AscensionSkillEntity* allPicks = AscensionSkillEntity::AscensionSkill_MasterOfAllPicks();
  const AscensionSkillEntity* tunnelling = AscensionSkillEntity::AscensionSkill_MasterOfTunnelmancing();
  if (!allPicks || !tunnelling) return;
  const bool allPicksOn = allPicks->IsUnlocked();
  const bool tunnellingOn = tunnelling->IsUnlocked();
  if (!allPicksOn && !tunnellingOn) return;
  // Every owned pickaxe counts once for the one skill, and with its level, capped at the skill's, for the other.
  const int32_t cap = tunnelling->Level();
  int32_t owned = 0, cappedLevels = 0;
  for (const PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    const int32_t level = pickaxe->CurrentLevel();
    if (level <= 0) continue;
    ++owned;
    cappedLevels += std::min(level, cap);
  }
  const float fromAllPicks = allPicksOn ? static_cast<float>(allPicks->Level()) * 0.01f * static_cast<float>(owned) : 0;
  const float fromTunnelling =
      tunnellingOn ? static_cast<float>(tunnelling->Level()) * 0.001f * static_cast<float>(cappedLevels) : 0;
  StatController::UpdatePlayerStat(Stat::OverallPPSPercent, allPicks->id, fromAllPicks, shouldUpdatePPS);
  StatController::UpdatePlayerStat(Stat::OverallPPSPercent, tunnelling->id, fromTunnelling, shouldUpdatePPS);
}

void GameData::updateTimersInScene(int64_t lastSaveTimeFromSave, const BiomeData* fromBiome) {
  HandleIdleTime(QuorvelTime::FromUnixTime(lastSaveTimeFromSave), fromBiome);
}

void GameData::HandleIdleTime(double lastSave, const BiomeData* rewardBiome) {
  if (AbilityController::IsAlive()) AbilityController::Instance()->UpdateCooldownsFromResume(lastSave);
  PickaxePowerController::UpdateCooldownFromResume(lastSave);
  if (ChestController::IsAlive()) ChestController::Instance()->UpdateTimersFromResume(lastSave);
  if (FurnaceManager::IsAlive()) FurnaceManager::Instance()->SetupBoostFromResume(lastSave);
  if (BossControllerNew::IsAlive()) BossControllerNew::Instance()->UpdateTimerFromResume(lastSave);
  BoostController::UpdateTimerFromResume(lastSave);
  SpecialOfferController::DecrementTimers(lastSave);
  // TODO(garden): GardenController::PassTime(lastSave)
  // TODO(buff event): BuffEventController::PassTime(lastSave)
  SaveData& save = SaveData::Instance();
  const double now = Clock::UnbiasedUtc();
  if (now < lastSave - STAMP_TOLERANCE) {
    ++save.timeTravelCount;
    return;
  }
  const double away = std::max(0.0, now - lastSave);
  if (away > MAX_CREDIBLE_ABSENCE) {
    StatusEffectController::Instance()->UpdateStatusEffectDurations(lastSave);
    return;
  }
  int32_t seconds = std::min(static_cast<int32_t>(away), GameBalance::gameBalance().MaxBackgroundProductionSeconds);
  if (QuorvelTime::IsUsingLocalDeviceTime()) seconds = std::min(seconds, DEVICE_CLOCK_ABSENCE_CAP);

  if (save.snowmonVisitTimer - seconds < 1) {
    // TODO(vorore build): set the VorOre drop data's canWatchSnowAd
  }
  save.snowmonVisitTimer = std::max(0, save.snowmonVisitTimer - seconds);
  save.bossRushTimer = std::max(0, save.bossRushTimer - seconds);
  if (BiomeController::IsAlive()) BiomeController::Instance()->UpdateTimers(seconds);

  if (rawPPS() >= LEAST_PAID_PPS) {
    // A newcomer in the first two tutorials gets the picks at once, with no screen over the tutorial.
    const bool newcomer = TutorialController::IsTutorialEnabled(TutorialType::FTE1_swing) ||
                          TutorialController::IsTutorialEnabled(TutorialType::FTE2_buy);
    if (!UIReturnRewardScreen::EnoughSecondsToShow(seconds) || newcomer) {
      if (seconds >= LEAST_SECONDS_FOR_BLOCKS) {
        if (Biome* biome = BiomeController::CurrentBiome()) {
          for (const auto& [block, count] : biome->BackgroundBlocks(seconds)) {
            if (!block || count <= 0) continue;
            AddBlockToInventory(*block, count, true, count, false);
            MobControllerNew::BlockDropAnimation(block, static_cast<int>(std::min<int64_t>(count, 25)), Vec3(0, 0, 0));
          }
        }
      }
      const double picks = CalculatePicksGainFromOfflineSeconds(seconds);
      if (GUI_pointsHUD::Instance) {
        GUI_pointsHUD::Instance->displayPickPlus(GUIUtil::SuffixifyDoubleWithComma(std::trunc(picks)), true, false);
      }
      EarnPicks(picks);
    } else {
      UIReturnRewardScreen::CreateReward(seconds, rewardBiome);
    }
  }
  StatusEffectController::Instance()->UpdateStatusEffectDurations(lastSave);
  if (FurnaceManager::IsAlive()) FurnaceManager::Instance()->HandleIdleReturnTime(seconds);
}

double GameData::CalculatePicksGainFromOfflineSeconds(int32_t seconds) const {
  return rawPPS() * seconds + StatusEffectController::Instance()->GetBoostedPPSForIdleSeconds(seconds);
}

void GameData::OnTimerTick() {
  SaveData& save = SaveData::Instance();
  if (save.snowmonVisitTimer == 1) {
    // TODO(vorore build): set the VorOre drop data's canWatchSnowAd
  }
  save.snowmonVisitTimer = std::max(0, save.snowmonVisitTimer - 1);
  save.bossRushTimer = std::max(0, save.bossRushTimer - 1);
  OnTimerEvent();
}

void GameData::SetGFXQualityLevel(int32_t newLevel, bool playSFX) {
  // A weak graphics card keeps the lowest quality whatever was asked for.
  const int32_t level = PlatformController::IsLowEndGraphicsDevice() ? 0 : newLevel;
  if (playSFX) {
    AudioManager::Play(AudioLabel::TabSmallClick, 0);
  }
  if (level < 0 || level > 2) return;
  SaveData::Instance().gfxQualitySetting = level;
  QualityChange();
}

void GameData::UpdateGravity() {
  CurrentGravity = CurrentBiomeGravity;
  if (CurrentBiomeGravity == GRAVITY_CONSTANT && CurrentPickaxeGravity != GRAVITY_CONSTANT) {
    CurrentGravity = CurrentPickaxeGravity;
  }
  GravityChanged();
}

void GameData::QueueChest(const ChestEntity& chest) { SaveData::Instance().pendingChestIds.push_back(chest.id); }

int32_t GameData::PendingChestCount() { return static_cast<int32_t>(SaveData::Instance().pendingChestIds.size()); }

ChestAnimationNew* GameData::OpenNextPendingChest(bool repeatChest) {
  auto& queue = SaveData::Instance().pendingChestIds;
  while (!queue.empty()) {
    ChestEntity* chest = FEntityManager::Get<ChestEntity>(queue.front());
    if (chest) {
      return ChestController::Instance()->StartChestOpen(chest, repeatChest, false, Callback<>::Unowned([] {
                                                           auto& pending = SaveData::Instance().pendingChestIds;
                                                           if (!pending.empty()) pending.erase(pending.begin());
                                                         }));
    }
    Log::Error("Dropping pending chest with an unknown saved entity ID: {}", queue.front());
    queue.erase(queue.begin());
  }
  return nullptr;
}

void GameData::ProcessChestPendingQueue(Callback<> callback) {
  if (SaveData::Instance().pendingChestIds.empty()) return;
  MainThread::Post([callback] {
    if (!ChestController::IsAlive() || !IsAlive()) return;
    ChestAnimationNew* animation = ChestController::Instance()->CurrentChestAnimation();
    if (!animation) animation = Instance()->OpenNextPendingChest(false);
    if (animation && callback) animation->Callback.push_back(callback);
  });
}

bool GameData::AwardIAPChest(const ChestEntity& chest) {
  // Through the queue, so that a chest bought while another opens waits for it instead of vanishing.
  QueueChest(chest);
  ProcessChestPendingQueue({});
  return true;
}

void GameData::handleChestDrops(const ChestDrops& drops) {
  for (size_t index = 0; index < drops.generatedBlocks.size(); ++index) {
    const BlockData& block = *drops.generatedBlocks[index];
    const int64_t quantity = drops.blockQuantity[index];
    const BlockManagerData* blocks = BlockManagerData::Instance();
    if (blocks && &block == blocks->Runic.Get() && RunicDust::IsAlive()) {
      RunicDust::Instance()->Award(static_cast<int32_t>(quantity), RunicRewardOrigins::VorOre);
    }
    AddBlockToInventory(block, quantity, false, 0, false);
  }
  if (drops.companionPPSItem) {
    PPSItemManager::IncrementItem(*drops.companionPPSItem, std::max(1, drops.companionAmount), false);
  } else if (drops.genSeasonalItem) {
    PPSItemManager::IncrementItem(*drops.genSeasonalItem, 1, false);
  }
  if (drops.genChestTreasure) PPSItemManager::IncrementItem(*drops.genChestTreasure, 1, false);
  if (drops.genSeasonalTreasure) PPSItemManager::IncrementItem(*drops.genSeasonalTreasure, 1, false);
  // TODO(seasons): SeasonManager::CheckForAchievements after a seasonal item, treasure or gear
  if (drops.chestEntity) {
    if (drops.genPickaxe) {
      PickaxeController::Instance()->UnlockPickaxe(*drops.genPickaxe, true);
      ChestMemory::ResetPickaxeMemForChest(*drops.chestEntity);
    } else {
      ChestMemory::IncrementPickaxeMemForChest(*drops.chestEntity);
    }
  }
  if (drops.runicDrop) RunicDust::Instance()->Award(*drops.runicDrop, RunicRewardOrigins::FreeChest);
  for (size_t index = 0; index < drops.generatedAbilityEntities.size(); ++index) {
    Ability& ability = *drops.generatedAbilityEntities[index];
    ability.SetQuantity(ability.Quantity() + drops.abilityQuantity[index]);
  }
  for (const ChestSeasonalGearDropData* gear : drops.specificSeasonalGearDrops) {
    if (const PPSItem* item = gear->itemEnum.Get()) PPSItemManager::IncrementItem(*item, 1, false);
  }
  if (drops.skillPointsDrop) SkillController::Instance()->AwardPremiumSkillPoints(*drops.skillPointsDrop);
  if (drops.enderPearlDrop) EnderPearls::Instance()->Award(*drops.enderPearlDrop);
  for (const ArtifactData& artifact : drops.generatedArtifacts)
    ArtifactController::Instance()->AddNewArtifact(artifact);
  if (drops.genEggBundleCount > 0) eggBundlesPending += drops.genEggBundleCount;
  for (GiftPicksItem* gift : drops.itemDefinitions) gift->Award(1);
  updatePPS();
  RecordsController::IncrementRecord(Record::ChestsOpened);
  CheckChestAchievements();
  // The count, the slot or queue entry and the payout reach the disk together.
  SaveSystem::Save(false);
}

void GameData::CheckChestAchievements() {
  const int64_t opened = RecordsController::GetIntRecord(Record::ChestsOpened);
  if (const AchievementEntity* first = AchievementEntity::Achievement_Chest1(); first && opened >= 1) first->Unlock();
  if (const AchievementEntity* hundred = AchievementEntity::Achievement_Chest100(); hundred && opened >= 100)
    hundred->Unlock();
}

void GameData::ReturningFromChestAnimation() {
  // TODO(seasons): the pending festive egg bundles come first, once their popup exists
  SaveData& save = SaveData::Instance();
  const int64_t opened = RecordsController::GetIntRecord(Record::ChestsOpened);
  if (opened >= save.specialOfferNextPrompt && !SpecialOfferController::GenericSpecialOfferClaimed()) {
    save.specialOfferNextPrompt = Saturate<int32_t>(opened + opened / 10 + 7);
    UISpecialofferUpsell::ShowOffer();
  } else if (PickaxeFeatureController::FeatureActive() && opened >= save.pickFeatureHighlightNextPrompt) {
    save.pickFeatureHighlightNextPrompt = Saturate<int32_t>(opened + opened / 20 + 4);
    UIPickaxeFeaturePopup::ShowOffer();
  }
}

void GameData::recalculateDropChance(ItemType type, const PPSItem* item, double& chance, double base) {
  if (!item || (type != ItemType::SeasonalItem && type != ItemType::Companion)) return;
  const PPSItemSaveData* saved = item->GetPPSItemSaveData(false);
  if (!saved || saved->level < 1) return;
  // Each level found makes the next one rarer.
  const double p = std::exp(-0.05 * saved->level - 5.3);
  chance = p >= 0 && p <= base ? p : 0;
}
