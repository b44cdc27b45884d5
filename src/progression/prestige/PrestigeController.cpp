/*
 * Prices a prestige, decides whether it is allowed and carries it out. The level lives in the
 * save, while its price is cached in currentCost, which the affordability check and the payment
 * both read, so UpdatePrestigeCost has to run whenever the level or the income behind the price
 * has changed. ExecutePrestige refreshes the price, checks both requirements, pays, raises the
 * level, resets the run's data, and prices the next level before it raises PrestigeEvent.
 */
#include "progression/prestige/PrestigeController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "abilities/AbilityController.h"
#include "activities/ActivitySaveData.h"
#include "activities/picksync/PickSyncController.h"
#include "engine/core/Math.h"
#include "engine/core/ScopeGuard.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "save/SaveData.h"

void PrestigeController::Awake() {
  SingletonBehaviour::Awake();
  EnderPearlsPerPrestige = PrestigeManagerData::Get().EnderPearlsPerPrestige;
  UpdatePrestigeCost();
}

int32_t PrestigeController::Level() { return SaveData::Instance().prestigeLevel; }

void PrestigeController::SetLevel(int32_t level) {
  int32_t& saved = SaveData::Instance().prestigeLevel;
  // Clamped before the comparison, so a negative level on a save already at 0 raises no event.
  level = std::max(0, level);
  if (saved == level) return;
  saved = level;
  PrestigeLevelUpdateEvent();
}

int32_t PrestigeController::EnderPearlsForPrestige(int32_t levels, float percent, float flat) const {
  const float base = static_cast<float>(levels) * static_cast<float>(static_cast<int32_t>(EnderPearlsPerPrestige));
  // Only the percentage bonus is rounded up, before the flat bonus is added. With 10 pearls a
  // level, 3 levels, 0.25 percent and 2 flat, the base is 30, the bonus 7.5 becomes 8, and the
  // result is 40.
  return Saturate<int32_t>(base + std::ceil(percent * base) + flat);
}

int32_t PrestigeController::PearlsForLevels(int32_t levels) const {
  return EnderPearlsForPrestige(levels, StatController::Get(Stat::EnderPearlAdderPercent),
                                StatController::Get(Stat::EnderPearlAdderFlat));
}

bool PrestigeController::CancelsRunningFurnaces() {
  for (const auto& [id, furnace] : SaveData::Instance().furnaceSaveDatas) {
    // This only reads the save: it answers true at the first active furnace and stops none.
    if (furnace.furnaceOperationSaveData && furnace.furnaceOperationSaveData->IsActive) return true;
  }
  return false;
}

double PrestigeController::GetPrestigeCost(int32_t level) {
  const auto& overrides = PrestigeManagerData::Get().PrestigeCostOverrides;
  // A level with an override takes that price as it stands, and its income is never looked up.
  if (const auto found = overrides.find(level); found != overrides.end()) return found->second;
  const Ref<PickSyncController> sums = PickSyncController::Instance();
  // Without an income to price it by, as with no biomes reachable, a level has no known cost.
  const double income = sums ? sums->TotalPPSForPrestige(level) : 0;
  // Written as a negated test so that a NaN income also ends here. No finite balance reaches an
  // infinite cost, so such a level cannot be bought.
  if (!(income > 0)) return std::numeric_limits<double>::infinity();
  return income * GameBalance::gameBalance().PrestigePicksCostSeconds;
}

void PrestigeController::UpdatePrestigeCost() { currentCost = GetPrestigeCost(Level()); }

void PrestigeController::BlockArrayReset() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return;
  SaveData& save = SaveData::Instance();
  for (const ContentRef<BlockData>& ref : blocks->blockDataCollection) {
    const BlockData* block = ref.Get();
    if (!block || !block->dustedOnPrestige || block->IsSeasonal || block->isMythicalBlock) continue;
    // Looked up with find, so a block without a record does not gain one; an existing record
    // stays, with its amount at 0.
    if (auto found = save.blockSaveDatas.find(block->id); found != save.blockSaveDatas.end()) found->second.amount = 0;
    for (auto& [id, furnace] : save.furnaceSaveDatas) furnace.partialIngredientDictionary.erase(block->id);
  }
}

bool PrestigeController::CanPrestigeBiomeRequirement() const {
  const BiomeData* required = BiomeController::GetPrestigeRequirement(Level());
  return !required || BiomeController::IsBiomeUnlocked(*required);
}

bool PrestigeController::CanPrestigeWithPicksCost() const {
  // Holding exactly the cost is enough. The flag refuses a second prestige started while one is
  // running.
  return !isPrestiging && SaveData::Instance().currentPicks >= currentCost;
}

bool PrestigeController::ExecutePrestige() {
  // Refreshed first, so the check below and the payment use the same current price; a refusal then
  // leaves the balance and the level untouched.
  UpdatePrestigeCost();
  if (!CanPrestigeBiomeRequirement() || !CanPrestigeWithPicksCost()) return false;
  const auto prestiging = Raise(isPrestiging);
  if (AbilityController::IsAlive()) AbilityController::Instance()->EndAllAbilities();
  if (PickaxePowerController::IsActive()) PickaxePowerController::ResetProgressionAndPower();
  GameData& game = *GameData::Instance();
  // Paid before the level goes up, while currentCost still holds the price of the level being
  // left.
  game.SpendPicks(currentCost);
  SetLevel(Level() + 1);
  RecordsController::IncrementRecord(Record::Prestiges);
  game.ExecutePrestigeDataReset();
  UpdatePrestigeCost();
  PrestigeEvent();
  PlexaAnalyticsEvent::LogPrestige(PearlsForLevels(1));
  PickaxeScript::ShouldTrackSwinging = true;
  return true;
}
