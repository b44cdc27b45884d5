#include "progression/skills/SkillController.h"

#include <algorithm>
#include <cmath>

#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "save/SaveData.h"

namespace {

// TODO(game-state): read these from GameBalance once it is on main; they are its authored values.
constexpr double FIRST_POINT_COST = 100;
constexpr double EARLY_SCALAR = 6;
constexpr double EARLY_EXP = 3.5;
constexpr int32_t EARLY_OFFSET = 2;
constexpr double MID_EXP = 5.5;
constexpr int32_t MID_OFFSET = -2;
constexpr double LATE_EXP = 4.3;
constexpr int32_t LATE_OFFSET = 220;
constexpr int32_t EARLY_GAME_CROSSOVER = 11;
constexpr int32_t LATE_GAME_CROSSOVER = 90;

double MidCost(int32_t n) { return std::pow(std::max(1, n + MID_OFFSET), MID_EXP); }
double LateCost(int32_t n) { return std::pow(std::max(1, n + LATE_OFFSET), LATE_EXP); }

bool IsAscensionSkill(const SkillEntity& skill) { return dynamic_cast<const AscensionSkillEntity*>(&skill); }

}  // namespace

void SkillController::InitSkillControllerData() {
  // TODO(game-state): StatController::UpdatePlayerStat for every unlocked skill under its own id, once skills name
  // their stat
}

bool SkillController::IsSkillUnlocked(const SkillEntity& skill) { return skill.IsUnlocked(); }

double SkillController::SkillPointCost(int32_t n) {
  if (n <= 0) return FIRST_POINT_COST;
  if (n < EARLY_GAME_CROSSOVER) return EARLY_SCALAR * std::pow(n + EARLY_OFFSET, EARLY_EXP);
  if (n < LATE_GAME_CROSSOVER) return MidCost(n);
  if (n > LATE_GAME_CROSSOVER) return LateCost(n);
  // The two curves meet badly at the crossover, so its point costs halfway between them.
  static const double crossover = [] {
    const double mid = MidCost(LATE_GAME_CROSSOVER);
    const double late = LateCost(LATE_GAME_CROSSOVER);
    return mid + (std::max(mid, late) - std::min(mid, late)) / 2;
  }();
  return crossover;
}

double SkillController::NextSkillPointCost() { return SkillPointCost(SaveData::Instance().skillPointsEarned); }

int32_t SkillController::AvailableSkillPoints() { return SaveData::Instance().skillPointsPending; }

bool SkillController::BuySkillPoint() {
  SaveData& save = SaveData::Instance();
  const double cost = NextSkillPointCost();
  if (!(save.currentPicks >= cost)) return false;
  // TODO(game-state): GameData::SpendPicks, which is this same subtraction
  save.currentPicks -= cost;
  ++save.skillPointsEarned;
  ++save.skillPointsPending;
  SkillPointsChanged();
  return true;
}

void SkillController::AwardPremiumSkillPoints(int32_t count) {
  if (count <= 0) return;
  SaveData& save = SaveData::Instance();
  save.skillPointsPremiumPurchase += count;
  save.skillPointsPending += count;
  SkillPointsChanged();
}

bool SkillController::CanBuySkill(const SkillEntity& skill) {
  if (skill.IsMaxed()) return false;
  for (const auto& prerequisite : skill.prerequisites) {
    const SkillEntity* required = prerequisite.Get();
    if (required && !required->IsUnlocked()) return false;
  }
  const int32_t price = skill.CostOfNextLevel();
  if (IsAscensionSkill(skill)) return AscensionController::GetAmountOfAscensionCrystals() >= price;
  return AvailableSkillPoints() >= price;
}

bool SkillController::BuySkill(const SkillEntity& skill) {
  if (!CanBuySkill(skill)) return false;
  const int32_t price = skill.CostOfNextLevel();
  if (IsAscensionSkill(skill)) {
    if (!AscensionController::SpendAscensionCrystals(price)) return false;
  } else {
    SaveData::Instance().skillPointsPending -= price;
    SkillPointsChanged();
  }
  SkillTreeSkillSaveData& record = *skill.GetSkillTreeSkillSaveData(true);
  const int32_t level = record.level + 1;
  record.level = level;
  if (level == 1) PlexaAnalyticsEvent::LogUnlock("skill", skill.id);
  SkillLevelChanged(skill);
  // TODO(game-state): StatController::UpdatePlayerStat(the skill's stat, skill.id, its value at this level)
  SkillLevelChangedComplete(skill);
  return true;
}
