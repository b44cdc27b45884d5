#include "game/StatText.h"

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

std::string Plus(Stat stat, double value) {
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

}  // namespace StatText
