// The time away, for GameData: every feature's timers moved on, and what the player earned meanwhile.

#include <algorithm>
#include <cmath>

#include "abilities/AbilityController.h"
#include "abilities/status/StatusEffectController.h"
#include "activities/furnace/FurnaceManager.h"
#include "activities/garden/GardenController.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "economy/boost/BoostController.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "engine/art/Art.h"
#include "engine/core/Clock.h"
#include "events/buff/BuffEventController.h"
#include "foundation/QuorvelTime.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/GUIUtil.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/InventoryPop.h"

namespace {

/// Unbiased seconds beyond which an absence is not believed.
constexpr double MAX_CREDIBLE_ABSENCE = 360.0 * 86400;
/// The cap while the unbiased clock is only the device's own clock.
constexpr int32_t DEVICE_CLOCK_ABSENCE_CAP = 259'200;
/// A save's stamp is whole seconds rounded to the nearest, so it may lie up to half a second ahead of the clock
/// that reads it back; a restart within that must not count as going back in time.
constexpr double STAMP_TOLERANCE = 1.0;
constexpr double LEAST_PAID_PPS = 0.1;
constexpr int32_t LEAST_SECONDS_FOR_BLOCKS = 300;
/// An absence paid at once is told in words from this long on; a shorter one pays no more than the rate in view.
constexpr int32_t LEAST_SECONDS_TOLD = 60;
/// Seconds between the pops of two kinds of block gained while away.
constexpr float BLOCK_POP_SPACING = 0.5f;

}  // namespace

void GameData::updateTimersInScene(int64_t lastSaveTimeFromSave, const BiomeData* fromBiome) {
  HandleIdleTime(QuorvelTime::FromUnixTime(lastSaveTimeFromSave), fromBiome);
}

void GameData::HandleIdleTime(double lastSave, const BiomeData* rewardBiome) {
  // The furnaces' crafts, the chests and what the newcomer is paid move the bar's marks; they are worked out once.
  const UIHUDController::OneLookAtTheMarks oneLook;
  if (AbilityController::IsAlive()) AbilityController::Instance()->UpdateCooldownsFromResume(lastSave);
  PickaxePowerController::UpdateCooldownFromResume(lastSave);
  if (ChestController::IsAlive()) ChestController::Instance()->UpdateTimersFromResume(lastSave);
  if (FurnaceManager::IsAlive()) FurnaceManager::Instance()->SetupBoostFromResume(lastSave);
  if (BossControllerNew::IsAlive()) BossControllerNew::Instance()->UpdateTimerFromResume(lastSave);
  BoostController::UpdateTimerFromResume(lastSave);
  SpecialOfferController::DecrementTimers(lastSave);
  if (GardenController::IsAlive()) GardenController::Instance()->PassTime(lastSave);
  if (BuffEventController::IsAlive()) BuffEventController::Instance()->PassTime(lastSave);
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
    VororeDropData::canWatchSnowAd = true;
  }
  save.snowmonVisitTimer = std::max(0, save.snowmonVisitTimer - seconds);
  save.bossRushTimer = std::max(0, save.bossRushTimer - seconds);
  if (BiomeController::IsAlive()) BiomeController::Instance()->UpdateTimers(seconds);

  if (rawPPS() >= LEAST_PAID_PPS) {
    const AchievementManagerData* named = AchievementManagerData::Instance();
    const AchievementEntity* idle = named ? named->absenceAchievement.Get() : nullptr;
    if (idle && seconds >= named->absenceSecondsForAchievement) idle->Unlock();
    // A newcomer in the first two tutorials gets the picks at once, with no screen over the tutorial.
    const bool newcomer = TutorialController::IsTutorialEnabled(TutorialType::FTE1_swing) ||
                          TutorialController::IsTutorialEnabled(TutorialType::FTE2_buy);
    if (!UIReturnRewardScreen::EnoughSecondsToShow(seconds) || newcomer) {
      if (seconds >= LEAST_SECONDS_FOR_BLOCKS) {
        if (Biome* biome = BiomeController::CurrentBiome()) {
          // Each kind of block gained pops into the items button in its turn, half a second after the one before.
          float popDelay = 0;
          for (const auto& [block, count] : biome->BackgroundBlocks(seconds)) {
            if (!block || count <= 0) continue;
            // Found while away, not broken by the player: the broken-block counts and their goals stay as they were.
            AddBlockToInventory(*block, count, false, 1, false);
            popDelay += BLOCK_POP_SPACING;
            if (ResourceManager::inventoryPop) {
              ResourceManager::inventoryPop->AddPopWithDelay(Art::Get(block->Icon.Name()), popDelay);
            }
          }
        }
      }
      const double picks = CalculatePicksGainFromOfflineSeconds(seconds);
      if (GUI_pointsHUD::Instance) {
        GUI_pointsHUD::Instance->displayPickPlus(GUIUtil::SuffixifyDoubleWithComma(std::trunc(picks)), true, false);
      }
      // The label looks like any tap's and is gone in a second: a longer absence also says where the picks came from.
      if (seconds >= LEAST_SECONDS_TOLD && picks >= 1 && UIHUDController::Instance) {
        kit::ShowToast(UIHUDController::Instance->Object().Root(),
                       kit::Words("RETURN/WhileAway", {{"TIME", GUIUtil::SecondsToTimeCharStringInText(seconds)},
                                                       {"NUM", GUIUtil::Amount(std::trunc(picks))}}));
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
  // The advert boost pays like a running effect: its share of the rate, for the part of the absence it still ran.
  const int32_t boosted = std::clamp(BoostController::SecondsRunWhileAway(), 0, std::max(0, seconds));
  const double advert = rawPPS() * boosted * (BoostController::BoostPercent / 100.0);
  return rawPPS() * seconds + StatusEffectController::Instance()->GetBoostedPPSForIdleSeconds(seconds) +
         std::max(0.0, advert);
}
