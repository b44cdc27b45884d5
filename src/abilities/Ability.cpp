/*
 * Drives an ability from Ready through its running time and cooldown back to Ready, and works out
 * its levels and prices. The state is computed from the saved level, the saved cooldown and
 * `Duration`, so a transition is made by writing those numbers, and assigning a state mainly tells
 * the listeners. Firing stores the cooldown and subscribes the duration tick; the last of those
 * ticks subscribes the cooldown tick, whose last one makes the ability Ready. Saved values are
 * reached through `Save()`, which needs `Init` to have bound the definition.
 */
#include "abilities/Ability.h"

#include <fmt/format.h>

#include <cmath>

#include "abilities/AbilityController.h"
#include "abilities/AbilitySaveData.h"
#include "engine/core/Math.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/BiomeController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"

void Ability::Init(const AbilityEntity& entity) {
  _abilityEntity = &entity;
  Save();
}

// The record is looked up once and then reached through the cached pointer. Comparing the owner's
// address notices that the whole save was replaced, after which the old pointer must not be used.
// An existing entry is kept as it is; a new one gets its id. The cache relies on entries keeping
// their place while other abilities add theirs.
AbilityEntitySaveData& Ability::Save() const {
  AbilitySaveData& record = *SaveData::Instance().abilitySaveData;
  if (!abilityEntitySave || boundTo != &record) {
    auto [entry, made] = record.abilityEntitySaveDatas.try_emplace(_abilityEntity->id);
    if (made) entry->second.abilityID = _abilityEntity->id;
    abilityEntitySave = &entry->second;
    boundTo = &record;
  }
  return *abilityEntitySave;
}

void Ability::Setup() {
  NextLevelQuantityCost = _abilityEntity->GetAbilityLevelStructForLevel(RawLevel() + 1).AmountToUpgrade;
  DurationText = "";
  // Subscribed before a saved cooldown resumes, so that the handler hears that change as well.
  OnAbilityStateChange += {this, &Ability::CheckAbilityState};
  if (CurrentAbilityState() == AbilityState::OnCoolDown) ActivateCoolDown();
}

// A buff lasts for one activation: the start of the cooldown takes its levels out of
// `CalculatedLevel()`.
void Ability::CheckAbilityState(AbilityState, AbilityState newState) {
  if (newState == AbilityState::OnCoolDown) BuffedLevel = 0;
}

// The order of the tests matters. Firing stores the cooldown at once, so an ability with 30
// seconds to run and a cooldown of 120 must be found InUse before the cooldown is looked at.
AbilityState Ability::CurrentAbilityState() const {
  if (RawLevel() == 0) return AbilityState::Locked;
  if (Duration > 0) return AbilityState::InUse;
  if (CoolDown() < 1) return AbilityState::Ready;
  return AbilityState::OnCoolDown;
}

void Ability::SetCurrentAbilityState(AbilityState state) {
  // Read before the numbers change, or the old state would be lost. Listeners are given the
  // assigned state, not a recomputed one: OnCoolDown with a stored cooldown of 0 still computes as
  // Ready.
  const AbilityState previous = CurrentAbilityState();
  if (state == AbilityState::OnCoolDown) {
    Duration = 0;
  } else if (state == AbilityState::Ready) {
    StoreCoolDown(0);
    Duration = 0;
  }
  OnAbilityStateChange(previous, state);
}

bool Ability::IsUnlocked() const { return RawLevel() != 0; }
bool Ability::IsInCoolDown() const { return CoolDown() > 0; }

int32_t Ability::CoolDown() const { return Save().cooldown; }
void Ability::StoreCoolDown(int32_t seconds) { Save().cooldown = seconds; }
int32_t Ability::RawLevel() const { return Save().rawLevel; }
void Ability::SetRawLevel(int32_t level) { Save().rawLevel = level; }
int32_t Ability::Usages() const { return Save().usages; }
void Ability::SetUsages(int32_t usages) { Save().usages = usages; }
bool Ability::isNew() const { return Save().isNew; }
void Ability::SetIsNew(bool value) { Save().isNew = value; }
int32_t Ability::Quantity() const { return Save().quantity; }

void Ability::SetQuantity(int32_t quantity) {
  Save().quantity = quantity;
  if (CurrentAbilityState() == AbilityState::Locked && quantity > 0) UnlockAbility();
}

int32_t Ability::StackableUsageLevel() const {
  const auto& ints = Save().intDictionary;
  const auto found = ints.find(AbilityEntity::STACK_KEY);
  return found == ints.end() ? 0 : found->second;
}

void Ability::SetStackableUsageLevel(int32_t level) {
  const int32_t old = StackableUsageLevel();
  Save().intDictionary.insert_or_assign(AbilityEntity::STACK_KEY, level);
  OnStackableLevelChange(old, level);
}

float Ability::FillPercentLevel() const {
  const auto& floats = Save().floatDictionary;
  const auto found = floats.find(AbilityEntity::GAS_FILL_PERCENT);
  return found == floats.end() ? 0 : found->second;
}

// The compressed flag follows the fill level and is written before the event, so listeners find
// the two in agreement.
void Ability::SetFillPercentLevel(float level) {
  const float old = FillPercentLevel();
  Save().floatDictionary.insert_or_assign(AbilityEntity::GAS_FILL_PERCENT, level);
  SetHasGasCompressed(level > 0);
  OnPercentFillLevelChange(old, level);
}

bool Ability::HasGasCompressed() const {
  const auto& bools = Save().boolDictionary;
  const auto found = bools.find(AbilityEntity::GAS_COMPRESSED);
  return found != bools.end() && found->second;
}

void Ability::SetHasGasCompressed(bool value) {
  Save().boolDictionary.insert_or_assign(AbilityEntity::GAS_COMPRESSED, value);
}

void Ability::SetAbilityIcon(const std::string& icon) {
  iconOverride = icon;
  OnAbilityIconUpdate();
}

void Ability::SetTotalDuration(float seconds) {
  DurationOverride = seconds;
  // A separate flag, so that an override of 0 seconds still replaces the definition's time.
  hasDurationOverride = true;
}

int32_t Ability::GetMaxLevel() const {
  if (_abilityEntity->ignoreMaxLevelModifiers) return _abilityEntity->MaxLevel;
  return _abilityEntity->MaxLevel + Saturate<int32_t>(StatController::Get(Stat::AbilityAdditionalMaxLevel));
}

bool Ability::IsMaxLevel() const {
  if (_abilityEntity->ignoreMaxLevelModifiers) return RawLevel() >= _abilityEntity->MaxLevel;
  return static_cast<double>(RawLevel()) >=
         _abilityEntity->MaxLevel + static_cast<double>(StatController::Get(Stat::AbilityAdditionalMaxLevel));
}

AbilityConfig Ability::GetAbilityStatsForCurrentLevel() const {
  return _abilityEntity->GetAbilityLevelStructForLevel(CalculatedLevel());
}

// Effects follow the calculated level, with buffs and boosts, while card and pick costs follow the
// raw level.
AbilityConfig Ability::GetAbilityStatsForNextLevel() const {
  return _abilityEntity->GetAbilityLevelStructForLevel(CalculatedLevel() + 1);
}

float Ability::GetAbilityStatTypeValue(AbilityStatType type) const {
  // Kept in a local because `values` may refer into it; a temporary would be gone before the
  // search.
  const AbilityConfig level = GetAbilityStatsForCurrentLevel();
  const auto& values = level.abilityStatType();
  const auto found = values.find(type);
  return found == values.end() ? 0 : found->second;
}

AbilityConfig Ability::LastAbilityConfig() const {
  // Levels count from 1, so the number of configs is also the number of the last level.
  return _abilityEntity->GetAbilityLevelStructForLevel(static_cast<int32_t>(_abilityEntity->abilityConfigs.size()));
}

int32_t Ability::AmountOfShardsPurchased() const { return Save().shardsPurchased; }

int32_t Ability::AmountOfShardsToPurchaseLeft() const {
  return std::max(0, AmountOfShardsToPurchaseTotalForLevel() - AmountOfShardsPurchased());
}

bool Ability::HaveCardsToUpgradeUI() const {
  return !IsMaxLevel() && Quantity() >= _abilityEntity->GetAbilityLevelStructForLevel(RawLevel() + 1).AmountToUpgrade;
}

bool Ability::HaveQuantityToUpgradeUI() const {
  return HaveCardsToUpgradeUI() && GameData::Instance()->currentPicks() >= GetPicksCostForLevel(RawLevel() + 1);
}

// With a rarity value of 0, level 1 gives 21.5 + 226.3 - 203.9 = 43.8, rounded to 44. A rarity
// value of 1 prices level 1 like level 3.
double Ability::GetPicksCostForLevel(int32_t level) const {
  const double shifted = level + 2.0 * static_cast<int32_t>(_abilityEntity->Rarity);
  return RoundToTwoSigFigs(10 * std::pow(2.15, shifted) + 10 * std::pow(shifted + 1, 4.5) -
                           10 * std::pow(shifted + 1, 4.35));
}

double Ability::RoundToTwoSigFigs(double value) {
  // Zero, negative and non-finite values have no usable logarithm and come back unchanged. For
  // 1234 the scale is 100, so 12.34 becomes 12 and the result 1200.
  if (!(value > 0) || !std::isfinite(value)) return value;
  const double scale = std::pow(10.0, std::floor(std::log10(value)) - 1);
  return RoundToEven(value / scale) * scale;
}

double Ability::GetCostOfNextShardToPurchase(int32_t count) const {
  if (count < 1) return 0;
  const double cards = LastAbilityConfig().AmountToUpgrade;
  const double first = _abilityEntity->costPicksForOneShard;
  const double total = _abilityEntity->costOfAllShardsTotal;
  // The prices rise in equal steps from the first and add up to the total; one card for sale makes the step
  // meaningless, so the content keeps two or more.
  const double step = (total - first * cards) / ((cards - 1) * cards * 0.5);
  // `k` is the number of cards bought before the one being priced. With 5 cards, a first price of
  // 10 and a total of 100, the step is 5 and the prices run 10, 15, 20, 25, 30; after two
  // purchases the next two cost 20 + 25 = 45.
  double sum = 0;
  const int32_t bought = AmountOfShardsPurchased();
  for (int32_t k = bought; k < bought + count; ++k) sum += first + step * k;
  return sum;
}

bool Ability::IsDroppableInDiscoveryWheel() const { return !_abilityEntity->DisableDroppingInDiscoveryWheel; }

bool Ability::IsDroppableInChests() const {
  if (const BiomeData* gate = _abilityEntity->biomeGatedBy.Get(); gate && !BiomeController::IsBiomeUnlocked(*gate)) {
    return false;
  }
  return !_abilityEntity->DisableDroppingInChests;
}

void Ability::UpdateAbilityDescriptionLevels(const std::map<int32_t, std::string>& texts) {
  const auto next = texts.find(RawLevel() + 1);
  NextLevelAbilityStat = next == texts.end() ? "MAX" : next->second;
  // A locked ability shows the text of level 1 as its current one.
  const auto current = texts.find(std::max(1, RawLevel()));
  CurrentLevelAbilityStat = current == texts.end() ? "" : current->second;
}

void Ability::UpdateStatusText(int32_t seconds) {
  CoolDownText = GUIUtil::SecondsToMinutesPrettyString(seconds);
  CoolDownTextBig = seconds > 59;
}

void Ability::UpdateDurationText(float seconds) { DurationText = fmt::format("{}", Saturate<int32_t>(seconds)); }

void Ability::UnlockAbility() {
  if (RawLevel() < 1) {
    // The level comes first, because at raw level 0 the state computes as Locked whatever is
    // assigned.
    SetLevel(1);
    SetCurrentAbilityState(AbilityState::Ready);
    SetIsNew(true);
    if (_abilityEntity) PlexaAnalyticsEvent::LogUnlock("ability", _abilityEntity->id);
  }
  OnAbilityUnlock();
}

void Ability::SetLevel(int32_t level) {
  if (GetMaxLevel() < level) return;
  SetRawLevel(level);
  UpdateDurationFromLevelTable();
  NextLevelQuantityCost = _abilityEntity->GetAbilityLevelStructForLevel(RawLevel() + 1).AmountToUpgrade;
}

// Ending a run starts the cooldown, which also drops any buff. Storing 0 then sends the cooldown
// tick into its final branch, which unsubscribes it and makes the ability Ready. Without that call
// the tick would stay subscribed.
void Ability::UpgradeAbility() {
  EndAbilityDuration();
  SetLevel(RawLevel() + 1);
  StoreCoolDown(0);
  UpdateCoolDownEvent();
  NextLevelQuantityCost = _abilityEntity->GetAbilityLevelStructForLevel(RawLevel() + 1).AmountToUpgrade;
  OnAbilityUpgrade();
}

// Level, cards and cost are fixed before anything is paid, as the upgrade changes the raw level.
// The maximum level is the caller's to check: `SetLevel` ignores a level above it.
void Ability::UpgradeAbilityWithQuantityDecrement() {
  const int32_t level = RawLevel() + 1;
  const int32_t cards = _abilityEntity->GetAbilityLevelStructForLevel(level).AmountToUpgrade;
  const double cost = GetPicksCostForLevel(level);
  GameData& game = *GameData::Instance();
  if (Quantity() < cards || game.currentPicks() < cost) return;
  game.SpendPicks(cost);
  SetQuantity(Quantity() - cards);
  UpgradeAbility();
}

void Ability::UpdateDurationFromLevelTable() {
  if (CalculatedLevel() < 1) return;
  const AbilityConfig level = GetAbilityStatsForCurrentLevel();
  const auto& values = level.abilityStatType();
  const auto duration = values.find(AbilityStatType::Duration);
  // Without a duration in the table, the running time set earlier stays in force.
  if (duration == values.end()) return;
  SetTotalDuration(duration->second);
  UpdateDurationText(duration->second);
}

bool Ability::ActivateAbility(bool, bool) {
  if (CoolDown() > 0 || CurrentAbilityState() != AbilityState::Ready || RawLevel() < 1) return false;
  if (const Ref<AbilityController> controller = AbilityController::Instance();
      controller && controller->NextAbilityBuffedLevel > 0) {
    // The waiting buff is taken by the first ability that fires and cleared for the rest. It must
    // be in place before the duration is looked up, since that uses the calculated level.
    BuffedLevel = controller->NextAbilityBuffedLevel;
    controller->NextAbilityBuffedLevel = 0;
  }
  UpdateDurationFromLevelTable();
  SetInUseState();
  return true;
}

void Ability::SetInUseState() {
  if (CurrentAbilityState() == AbilityState::Locked) return;
  // Both numbers are written before the event, so listeners already compute InUse. An ability
  // without running time raises InUse and goes straight on to its cooldown.
  Duration = TotalDuration();
  StoreCoolDown(_abilityEntity->BaseCoolDown);
  SetCurrentAbilityState(AbilityState::InUse);
  if (Duration > 0) {
    TimerController::SubscribeToTimer(TIMER_NAME, {this, &Ability::UpdateDurationEvent});
  } else {
    ActivateCoolDown();
  }
  SetUsages(Usages() + 1);
  // The cooldown's check above ran before this use was counted.
  CheckForAchievement();
  if (const Ref<AbilityController> controller = AbilityController::Instance()) controller->CheckForPotionAchievement();
}

void Ability::UpdateDurationEvent() {
  // The tick that finds 1 second or less is the last, so 3 seconds take three ticks: 3 to 2, 2 to
  // 1, then the end. `Duration` stays above 0 until the state is assigned, which lets listeners
  // see InUse as the previous state.
  if (Duration <= 1) {
    TimerController::UnsubscribeToTimer(TIMER_NAME, {this, &Ability::UpdateDurationEvent});
    UpdateStatusText(_abilityEntity->BaseCoolDown);
    UpdateDurationText(_abilityEntity->BaseDuration);
    RestoreCoolDown();
  } else {
    Duration -= 1;
    UpdateDurationText(Duration);
  }
}

void Ability::RestoreCoolDown() {
  if (CurrentAbilityState() == AbilityState::Locked) return;
  // The full cooldown is written again, so it counts from the end of the run and not from the
  // firing.
  StoreCoolDown(_abilityEntity->BaseCoolDown);
  SetCurrentAbilityState(AbilityState::OnCoolDown);
  // This assigns OnCoolDown a second time, so listeners must bear the repeat.
  ActivateCoolDown();
}

void Ability::EndAbilityDuration() {
  if (CurrentAbilityState() != AbilityState::InUse) return;
  // Makes the following call the last tick, so an early end takes the same path as a natural one.
  Duration = 1;
  UpdateDurationEvent();
}

// Only starts the ticking; how long it lasts is whatever cooldown is stored.
void Ability::ActivateCoolDown() {
  if (CurrentAbilityState() == AbilityState::Locked) return;
  SetCurrentAbilityState(AbilityState::OnCoolDown);
  TimerController::SubscribeToTimer(TIMER_NAME, {this, &Ability::UpdateCoolDownEvent});
  CheckForAchievement();
}

void Ability::UpdateCoolDownEvent() {
  // A cooldown of 3 goes to 2, then 1, and the third tick makes the ability Ready. Callers that
  // store 0 first use this function to finish at once.
  if (CoolDown() > 1 && CurrentAbilityState() != AbilityState::Ready) {
    StoreCoolDown(CoolDown() - 1);
    UpdateStatusText(CoolDown());
  } else {
    TimerController::UnsubscribeToTimer(TIMER_NAME, {this, &Ability::UpdateCoolDownEvent});
    SetCurrentAbilityState(AbilityState::Ready);
    StoreCoolDown(0);
  }
}

// With 10 seconds left, passing 4 leaves 6 and returns 0; passing 25 ends the run, starts the full
// cooldown and returns 15. An exact match also ends the run and returns 0.
int32_t Ability::PassDurationSeconds(int32_t seconds) {
  if (Duration > static_cast<float>(seconds)) {
    Duration -= static_cast<float>(seconds);
    return 0;
  }
  const float left = Duration;
  Duration = 1;
  UpdateDurationEvent();
  return seconds - Saturate<int32_t>(left);
}

void Ability::SetCoolDown(int32_t seconds) {
  // Negative values belong here too: taking 8 seconds off a cooldown of 5 asks for -3 and makes
  // the ability Ready.
  if (seconds < 1) {
    SetCurrentAbilityState(RawLevel() > 0 ? AbilityState::Ready : AbilityState::Locked);
    StoreCoolDown(0);
  } else {
    ActivateCoolDown();
    StoreCoolDown(seconds);
  }
}

void Ability::ReduceCoolDownBySeconds(int32_t seconds) {
  if (CurrentAbilityState() != AbilityState::OnCoolDown) return;
  SetCoolDown(CoolDown() - seconds);
  OnAbilityCooldownReduced(seconds);
}

void Ability::ReduceCoolDownByPercent(float fraction) {
  // The fraction is the part taken away: 0.25 of a cooldown of 40 leaves 30.
  SetCoolDown(Saturate<int32_t>(CoolDown() - CoolDown() * static_cast<double>(fraction)));
}

void Ability::ResetCoolDown() {
  StoreCoolDown(0);
  UpdateCoolDownEvent();
}

void Ability::CheckForAchievement() { AbilityController::CheckAbilityUsageAchievements(); }
