// What the player buys, for GameData: gear levels, pickaxes and their levels, and the store's power-ups.

#include <algorithm>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/PPSItemSaveData.h"
#include "game/items/ItemCost.h"
#include "game/store/GearStoreItem.h"
#include "mining/BlockData.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "presentation/audio/AudioManager.h"
#include "progression/prestige/PrestigeController.h"
#include "services/backend/Backend.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UIPickCount.h"
#include "ui/legacy/mainGUI.h"

// Each purchase here runs the same way: refusals first, then the payment, then the effect, so a
// refused purchase costs nothing. The gear, block and store purchases pay through
// AttemptToSpendCurrency, whose result decides whether to go on, while upgrades paid in picks
// compare the balance themselves. RefuseWhilePowerActive guards the pickaxe purchases and the
// cooldown refresh. Both pickaxe upgrade paths share CanRaisePickaxe before the payment and
// FinishPickaxeUpgrade after it. Store power-ups are split into attemptStorePowerupPurchase, which
// checks and charges, and StorePowerup_Purchase, which only delivers.
bool GameData::UpgradePPSItem(GearStoreItem& itemToUpgrade, const ItemCost& iCost, bool withAudio) {
  if (!itemToUpgrade.ppsItemModel) return false;
  PPSItemModel& model = *itemToUpgrade.ppsItemModel;
  // The level may pass the prestige level by one at most: at prestige 2, an item at level 2 can
  // still go to 3, and at 3 it is refused. This refusal is silent, even with audio on.
  if (model.ppsItemSaveData->level > PrestigeController::Level()) return false;
  if (!AttemptToSpendCurrency(iCost, "gearUpgrade:" + model.ppsItem->id)) {
    if (withAudio) AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  model.ppsItemSaveData->level += 1;
  if (withAudio) AudioManager::Play(AudioLabel::PPSGearBuy, 0);
  // The achievement check and the income update follow the raise, so both see the new level.
  model.ppsItem->CheckForAchievementUnlock();
  updatePPS();
  return true;
}

// Returns true when it has refused, so callers must stop on true. The screens go back to the root
// before the popup is created; in the other order that step could take the popup with it.
bool GameData::RefuseWhilePowerActive() {
  if (!PickaxePowerController::IsActive()) return false;
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  UISimplePopup::CreatePopup("UI_POPUP/PICKAXE_POWER_ACTIVE_TITLE", "UI_POPUP/PICKAXE_POWER_ACTIVE_BODY", true);
  return true;
}

bool GameData::purchasePickaxeWithBlock(PickaxeData& pickaxe, const ItemCost& iCost) {
  if (RefuseWhilePowerActive()) return false;
  // The lock test comes first and short-circuits, so a pickaxe that is already unlocked is never
  // charged for. Both refusals play the same sound.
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

// More than an animation: it also leaves the open menus and resets the pickaxe power's
// progression, so calling it for show alone would cost the player that progress.
void GameData::PickaxeSpinInAnimation(PickaxeData& newPick) {
  if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
  // Back to the wall, sideways too, where the menu beside it goes back to the items.
  if (UIHUDController::Instance && UIScreenManager::IsAlive()) {
    UIHUDController::Instance->MenusBackToTheirStart();
  } else if (UIScreenManager::IsAlive()) {
    UIScreenManager::Instance()->BackToRoot();
  }
  AudioManager::Play(AudioLabel::PreUpgradePick, 0);
  AudioManager::Play(AudioLabel::UpgradePick, 0);
  if (PickaxeScript::Instance) PickaxeScript::Instance->UnlockSpinOut(newPick);
  PickaxePowerController::ResetProgressionAndPower();
}

// A raise of one level needs only the general check. A larger one must also be allowed at its
// target: from level 3, four levels ask about level 7. Zero or negative counts are refused.
bool GameData::CanRaisePickaxe(const PickaxeData& pickaxe, int32_t levels) {
  if (levels < 1 || !PickaxeController::IsUpgradableNow(pickaxe)) return false;
  return levels < 2 || PickaxeController::IsUpgradableToLevel(pickaxe, PickaxeController::GetLevel(pickaxe) + levels);
}

bool GameData::upgradePickaxeWithBlock(PickaxeData& pickaxe, int32_t levels) {
  if (RefuseWhilePowerActive()) return false;
  const BlockData* block = PickaxeController::GetPurchaseBlock(pickaxe);
  // Multiplied in 64 bits, because a large raise can exceed an int32_t: 30,000,000 blocks a level
  // for 100 levels is 3,000,000,000. A negative count is priced as zero, and CanRaisePickaxe then
  // refuses it.
  const int64_t price = static_cast<int64_t>(PickaxeController::GetBlockCost(pickaxe)) * std::max(levels, 0);
  // The clamp only keeps the narrowing cast in range. A clamped price is never charged, since the
  // test below refuses any price above INT32_MAX before spending.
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
  // Each step is priced at the level it starts from: two levels from level 3 add the costs for 3
  // and 4.
  for (int32_t step = 0; step < levels; ++step) price += PickaxeController::PickUpgradeCost(pickaxe, level + step);
  // Written as a negated comparison so that a NaN price or balance is refused too; a plain "less
  // than" would let it through.
  if (!CanRaisePickaxe(pickaxe, levels) || !PickaxeController::CanUpgradeWithPicks(pickaxe) ||
      !(currentPicks() >= price)) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  SpendPicks(price);
  FinishPickaxeUpgrade(pickaxe, levels);
  return true;
}

// Expects the price to be paid and the raise to be checked already. The cloud saves are requested
// after the raise, so that they can include it.
void GameData::FinishPickaxeUpgrade(PickaxeData& pickaxe, int32_t levels) {
  PickaxeController::Instance()->UpgradePickaxe(pickaxe, levels, false);
  if (PickaxeScript::Instance) PickaxeScript::Instance->UpgradeSpin();
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
  PlatformCloudSave::SaveToCloud(false);
  OnPickaxeUpgradeEvent();
}

// Asked again by attemptStorePowerupPurchase, since a mob may have appeared or the season ended
// after the store showed the item. A value without a case counts as unavailable.
bool GameData::StorePowerup_available(StorePowerups item) {
  switch (item) {
    case StorePowerups::CooldownRefresh:
    case StorePowerups::GiftOfPicks:
      return true;
    case StorePowerups::InstantMob:
      return !MobControllerNew::IsMobActive();
    case StorePowerups::LeafFall:
      return EventController::IsAlive() &&
             EventController::Instance()->ACTIVE_SEASON == SeasonEntity::HarvestSeasonEntity();
  }
  return false;
}

bool GameData::attemptStorePowerupPurchase(StorePowerups item, const ItemCost& iCost) {
  if (!StorePowerup_available(item)) return false;
  if (item == StorePowerups::CooldownRefresh) {
    if (RefuseWhilePowerActive()) return false;
    const bool abilitiesCooling = AbilityController::IsAlive() && AbilityController::Instance()->AnyAbilityOnCooldown();
    // One cooldown is enough to make the refresh worth buying, whether an ability's or the pickaxe
    // power's; it is refused only when neither is running.
    if (!abilitiesCooling && PickaxePowerController::CurrentPowerState() != PowerState::Cooldown) {
      UISimplePopup::CreatePopup("UI_POPUP/NO_COOLDOWNS_TITLE", "UI_POPUP/NO_COOLDOWNS_BODY", true);
      return false;
    }
    if (AbilityController::IsAlive()) {
      // A single ability in use blocks the refresh, even while others are cooling down. This runs
      // before the payment, so backing out here needs no refund.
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
  // The cooldown refresh does not leave the store by itself, so the return to the root is made
  // here for every item.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  return true;
}

// Takes no payment and checks no availability; the caller must have done both.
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
    // At 10 picks per second this pays 10 × 4 × 3600 = 144,000 picks.
    case StorePowerups::GiftOfPicks:
      toTheWall();
      // Four hours of the present income.
      EarnPicks(picksPS * 4 * 3600);
      UIPickCount::PPSGreenPulse = true;
      if (GameLogic::IsAlive()) {
        // The flag is static and the callback captures nothing, so switching the pulse off after
        // 0.2 seconds does not depend on this GameData still existing.
        GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] { UIPickCount::PPSGreenPulse = false; }),
                                                       0.2);
      }
      AudioManager::Play(AudioLabel::PickSinkBuy, 0);
      break;
  }
}
