/*
 * Sells skill points for picks and skill levels for points or ascension crystals, and turns levels
 * into player stats. Two counters in the save carry the points: skillPointsEarned sets the price
 * of the next one, while skillPointsPending is the balance that BuySkill spends. At the start
 * InitSkillControllerData applies the saved levels in one batch; afterwards each purchase applies
 * its own skill, between the two level events.
 */
#include "progression/skills/SkillController.h"

#include <algorithm>
#include <cmath>

#include "foundation/FEntityManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/ascension/AscensionSkillEffects.h"
#include "save/SaveData.h"

namespace {

constexpr double FIRST_POINT_COST = 100;

const GameBalance& Balance() { return GameBalance::gameBalance(); }

// The base is held at 1 or more, since a negative base with a fractional exponent gives NaN: an
// offset of -50 at n = 20 yields 1, not -30.
double MidCost(int32_t n) { return std::pow(std::max(1, n + Balance().MidOffset), Balance().MidExp); }
double LateCost(int32_t n) { return std::pow(std::max(1, n + Balance().LateOffset), Balance().LateExp); }

bool IsAscensionSkill(const SkillEntity& skill) { return dynamic_cast<const AscensionSkillEntity*>(&skill); }

}  // namespace

void SkillController::ApplySkillStats(const SkillEntity& skill, bool updatePPS) {
  for (const SkillStatBonus& bonus : skill.stats) {
    StatController::UpdatePlayerStat(bonus.stat, skill.id, skill.StatValue(bonus), updatePPS);
  }
}

void SkillController::InitSkillControllerData() {
  for (const auto& [id, record] : SaveData::Instance().skillTreeSkillSaveDatas) {
    const SkillEntity* skill = FEntityManager::Get<SkillEntity>(id);
    // Ids that resolve to no skill and records at level 0 are passed over. The flag is false
    // because the forced update after the loop covers all the skills at once.
    if (skill && record.level > 0) ApplySkillStats(*skill, false);
  }
  AscensionSkillEffects::ApplyAll();
  StatController::ForceUpdateAllStats();
}

bool SkillController::IsSkillUnlocked(const SkillEntity& skill) { return skill.IsUnlocked(); }

double SkillController::SkillPointCost(int32_t n) {
  if (n <= 0) return FIRST_POINT_COST;
  const GameBalance& balance = Balance();
  if (n < balance.EarlyGameCrossover) return balance.EarlyScalar * std::pow(n + balance.EarlyOffset, balance.EarlyExp);
  if (n < balance.LateGameCrossover) return MidCost(n);
  if (n > balance.LateGameCrossover) return LateCost(n);
  // The two curves meet badly at the crossover, so its point costs halfway between them.
  const double mid = MidCost(balance.LateGameCrossover);
  const double late = LateCost(balance.LateGameCrossover);
  return mid + (std::max(mid, late) - std::min(mid, late)) / 2;
}

double SkillController::NextSkillPointCost() { return SkillPointCost(SaveData::Instance().skillPointsEarned); }

int32_t SkillController::AvailableSkillPoints() { return SaveData::Instance().skillPointsPending; }

bool SkillController::BuySkillPoint() {
  SaveData& save = SaveData::Instance();
  const double cost = NextSkillPointCost();
  // The negated comparison also refuses a price that is NaN.
  if (!(save.currentPicks >= cost)) return false;
  GameData::Instance()->SpendPicks(cost);
  ++save.skillPointsEarned;
  ++save.skillPointsPending;
  SkillPointsChanged();
  return true;
}

void SkillController::AwardPremiumSkillPoints(int32_t count) {
  if (count <= 0) return;
  SaveData& save = SaveData::Instance();
  // Granted points leave skillPointsEarned alone, so after 3 points bought and 5 granted the next
  // one still costs SkillPointCost(3).
  save.skillPointsPremiumPurchase += count;
  save.skillPointsPending += count;
  SkillPointsChanged();
}

bool SkillController::CanBuySkill(const SkillEntity& skill) {
  if (skill.IsMaxed()) return false;
  for (const auto& prerequisite : skill.prerequisites) {
    const SkillEntity* required = prerequisite.Get();
    // A prerequisite that resolves to nothing does not block the skill.
    if (required && !required->IsUnlocked()) return false;
  }
  const int32_t price = skill.CostOfNextLevel();
  if (IsAscensionSkill(skill)) return AscensionController::GetAmountOfAscensionCrystals() >= price;
  return AvailableSkillPoints() >= price;
}

bool SkillController::BuySkill(const SkillEntity& skill) {
  if (!CanBuySkill(skill)) return false;
  // Taken before the record's level rises, so the player pays the price that CanBuySkill compared.
  const int32_t price = skill.CostOfNextLevel();
  if (IsAscensionSkill(skill)) {
    // A refused payment leaves here before the record is touched, so the level stays as it was.
    if (!AscensionController::SpendAscensionCrystals(price)) return false;
  } else {
    SaveData::Instance().skillPointsPending -= price;
    SkillPointsChanged();
  }
  SkillTreeSkillSaveData& record = *skill.GetSkillTreeSkillSaveData(true);
  const int32_t level = record.level + 1;
  record.level = level;
  if (level == 1) PlexaAnalyticsEvent::LogUnlock("skill", skill.id);
  // Listeners here see the new level but the old stats; those that need the effects in place
  // belong on SkillLevelChangedComplete.
  SkillLevelChanged(skill);
  ApplySkillStats(skill, true);
  AscensionSkillEffects::Apply(skill);
  // A new skill can change the income and grants the achievements that follow from it (the store discount's).
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
  if (IsAscensionSkill(skill)) AscensionController::CheckAscensionAchievements();
  SkillLevelChangedComplete(skill);
  return true;
}
