#include "game/StatText.h"

#include <cmath>

#include "game/StatController.h"
#include "ui/GUIUtil.h"

namespace StatText {

Unit UnitOf(Stat stat) {
  switch (stat) {
    case Stat::PickPowerCooldown:
    case Stat::PickPowerDuration:
      return Unit::Seconds;
    // Stats without rules that the game still counts in whole units: levels, slots, pearls, blocks, taps and swings,
    // and the switches that any positive value turns on.
    case Stat::SwingAdder:
    case Stat::EnderPearlAdderFlat:
    case Stat::EnderPearlAdderFlatOnAscend:
    case Stat::AbilityAdditionalMaxLevel:
    case Stat::AbilityAutoUseAmount:
    case Stat::AbilityPrioritizedEnable:
    case Stat::PrestigesBonusAscend:
    case Stat::ChestTreasureLevelCapIncrease:
    case Stat::FurnaceAutoSlots:
    case Stat::FurnaceSpecificAmount:
    case Stat::DailyRewardUpgradeAmount:
    case Stat::BlockWallBlockAdder:
    case Stat::CriticalBlockFortune:
    case Stat::TapAndHoldRate:
    case Stat::AutoclickingEnabled:
    case Stat::MobSpawn:
      return Unit::Count;
    default:
      break;
  }
  const StatController::StatConfig* config = StatController::GetStatConfigForStat(stat);
  return !config || config->isPercent ? Unit::Percent : Unit::Count;
}

bool CountedWhole(Stat stat) {
  switch (stat) {
    case Stat::ChestFindCount:
    case Stat::ChestNumOfBlockDrops:
    case Stat::MobDropAdder:
    case Stat::TapAdder:
    case Stat::SwingAdder:
    case Stat::EnderPearlAdderFlat:
    case Stat::AbilityAdditionalMaxLevel:
    case Stat::PrestigesBonusAscend:
    case Stat::ChestTreasureLevelCapIncrease:
    case Stat::FurnaceAutoSlots:
    case Stat::AbilityAutoUseAmount:
    case Stat::DailyRewardUpgradeAmount:
      return true;
    default:
      return false;
  }
}

std::string Plus(Stat stat, double value) {
  // The part the game drops goes toward zero, whichever way the stat is shown.
  if (CountedWhole(stat)) value = std::trunc(value);
  switch (UnitOf(stat)) {
    case Unit::Percent:
      return GUIUtil::PlusPercent(value);
    case Unit::Seconds:
      return GUIUtil::Plus(value) + "s";
    case Unit::Count:
      break;
  }
  return GUIUtil::Plus(value);
}

std::string Amount(Stat stat, double value) {
  return CountedWhole(stat) ? GUIUtil::Amount(std::abs(value)) : GUIUtil::Rate(std::abs(value));
}

}  // namespace StatText
