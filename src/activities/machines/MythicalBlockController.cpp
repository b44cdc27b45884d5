#include "activities/machines/MythicalBlockController.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Math.h"
#include "foundation/FEntityManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

namespace {

int32_t Cap() { return PrestigeController::Level() + 1; }

/// "+0.##%;-0.##%;0%": a percentage to two decimals, signed, and a bare 0% for what rounds to nothing.
std::string SignedPercent(double fraction) {
  const double hundredths = std::nearbyint(fraction * 10000);
  if (hundredths == 0) return "0%";
  const double value = std::abs(hundredths) / 100;
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return (hundredths > 0 ? "+" : "-") + text + "%";
}

}  // namespace

const std::vector<const PPSItem*>& MythicalBlockController::Machines() {
  static std::vector<const PPSItem*> machines;
  machines.clear();
  // A game without its tables has no machines.
  const PPSItemManagerData* items = PPSItemManagerData::Instance();
  if (!items) return machines;
  for (const auto& ref : items->mythicalPPSItems) {
    if (const PPSItem* item = ref.Get()) machines.push_back(item);
  }
  return machines;
}

bool MythicalBlockController::TypeOf(const PPSItem& machine, MythicalPPSItemType& type) {
  const std::pair<const PPSItem*, MythicalPPSItemType> named[] = {
      {PPSItem::MythicalMachineOfFrost(), MythicalPPSItemType::MythicalMachineOfFrost},
      {PPSItem::FabledGuantletOfFire(), MythicalPPSItemType::FabledGuantletOfFire},
      {PPSItem::DominatingDeviceOfIron(), MythicalPPSItemType::DominatingDeviceOfIron},
      {PPSItem::LegendaryContraptionOfTheEnd(), MythicalPPSItemType::LegendaryContraptionOfTheEnd},
      {PPSItem::DaringDoodadOfDiscovery(), MythicalPPSItemType::DaringDoodadOfDiscovery},
  };
  for (const auto& [item, kind] : named) {
    if (item == &machine) {
      type = kind;
      return true;
    }
  }
  return false;
}

int32_t MythicalBlockController::GetRawLevelForMachine(const PPSItem& machine) {
  return machine.GetPPSItemSaveData(true)->level;
}

int32_t MythicalBlockController::GetLevelForMachineForPPS(const PPSItem& machine) {
  const int32_t level = GetRawLevelForMachine(machine);
  return machine.mythicalRequiresPrestigePerLevel && level > Cap() ? Cap() : level;
}

bool MythicalBlockController::CanUpgradeItem(const PPSItem& machine) { return GetRawLevelForMachine(machine) < Cap(); }

bool MythicalBlockController::CanShowItemForPurchase(const PPSItem& machine) {
  if (PrestigeController::Level() > 0 || AscensionController::Level() > 0) return true;
  const BlockData* price = machine.hasItemCost ? machine.blockDataCost.Get() : nullptr;
  if (!price) return false;
  const auto& held = SaveData::Instance().blockSaveDatas;
  const auto found = held.find(price->id);
  return found != held.end() && found->second.amount.GetDecrypted() >= 1;
}

void MythicalBlockController::UpgradeMythicItem(const PPSItem& machine) {
  PPSItemSaveData& record = *machine.GetPPSItemSaveData(true);
  // TODO(machine effects): spawn the machine's effect object on its first level; the contraption pays its first pearls
  // then
  if (CanUpgradeItem(machine)) record.level += 1;
  OnMythicalMachineUpgrade();
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
}

double MythicalBlockController::GetTotalMythicalPPSItemValues() {
  double total = 0;
  for (const PPSItem* machine : Machines()) {
    const int32_t level = std::min(GetRawLevelForMachine(*machine), Cap());
    total += static_cast<double>(machine->itemDamage * static_cast<float>(level));
  }
  return total;
}

double MythicalBlockController::GetPPSForMythicalItem(const PPSItem& machine, int32_t level) {
  return static_cast<double>(machine.itemDamage * static_cast<float>(level));
}

std::string MythicalBlockController::GetEffectValue(const PPSItem& machine, int32_t level) {
  MythicalPPSItemType type{};
  if (!TypeOf(machine, type)) throw std::logic_error("No effect display for mythical item " + machine.id);
  const float added = StatController::Get(Stat::MythicalMachineEffectPercentAddder);
  switch (type) {
    case MythicalPPSItemType::DaringDoodadOfDiscovery: {
      const double reset = GameBalance::gameBalance().discPassiveReset;
      const int32_t bonus =
          std::isinf(added) && added > 0 ? std::numeric_limits<int32_t>::min() : Saturate<int32_t>(std::trunc(added));
      const auto k = static_cast<float>(static_cast<int64_t>(level) + bonus);
      const float share = k / (k + 100);
      return SignedPercent((reset - (reset - 1800) * static_cast<double>(share)) / reset - 1);
    }
    case MythicalPPSItemType::FabledGuantletOfFire:
      // TODO(machine effects): plus the gauntlet's current cooldown cut a shard, from its effect script
      return std::to_string(level);
    case MythicalPPSItemType::DominatingDeviceOfIron:
      // TODO(machine effects): the exploding blocks of the iron, gold and diamond creeps, from the explosion script
      return std::to_string(level);
    default:
      return "+" + std::to_string(level);
  }
}

std::string MythicalBlockController::GenerateStringFromSerializing() {
  return "0LegendaryContraptionOfTheEnd0MythicalMachineOfFrost0DominatingDeviceOfIron0DaringDoodadOfDiscovery"
         "0FabledGuantletOfFire";
}

std::string MythicalBlockController::GenerateRealStringFromSerializing(const std::vector<MythicalStruct>& items) {
  std::string text;
  for (const MythicalStruct& item : items) text += std::to_string(item.Level) + std::string(EnumName(item.Type));
  return text;
}
