/*
 * Keeps the machines' levels, effect objects and income in step. The level lives in each item's
 * save record and is read afresh when needed, while the live effect objects hang on the
 * definitions held by MythicalManagerData. Awake spawns objects for machines already owned, and
 * UpgradeMythicItem spawns one at the first level. The cap is worked out from the current prestige
 * level on each use, so a new prestige raises it without any update here.
 */
#include "activities/machines/MythicalBlockController.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "activities/machines/MachineEffects.h"
#include "activities/machines/MythicalManagerData.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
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

// At prestige 0 a machine can reach level 1, at prestige 4 level 5.
int32_t Cap() { return PrestigeController::Level() + 1; }

/// "+0.##%;-0.##%;0%": a percentage to two decimals, signed, and a bare 0% for what rounds to nothing.
std::string SignedPercent(double fraction) {
  // Rounding comes before the sign and zero tests, so a tiny negative fraction gives 0% and not
  // -0%. A fraction of -0.125 becomes -1250, then 12.5, and ends as -12.5%.
  const double hundredths = std::nearbyint(fraction * 10000);
  if (hundredths == 0) return "0%";
  const double value = std::abs(hundredths) / 100;
  std::string text = std::to_string(value);
  // std::to_string writes six decimals: 10 arrives as 10.000000, the point shields the zero before
  // it, and the next line drops the point.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return (hundredths > 0 ? "+" : "-") + text + "%";
}

}  // namespace

void MythicalBlockController::Awake() {
  SingletonBehaviour::Awake();
  MythicalManagerData* data = MythicalManagerData::Instance();
  if (!data) return;
  // Rebuilding the lookup forgets its object references, so it has to come before the loop fills
  // them.
  data->Init();
  // The owned machines' effects start with the game; a machine back at level 0 loses its object.
  for (auto& [item, definition] : data->MythicalItemDefinitions()) {
    const int32_t level = GetRawLevelForMachine(*item);
    if (level >= 1 && !definition.GameObjectInstance) {
      if (GameObject* made = Resources::Instantiate(definition.GameObjectToSpawn))
        definition.GameObjectInstance = *made;
    } else if (level == 0 && definition.GameObjectInstance) {
      Destroy(*definition.GameObjectInstance);
      definition.GameObjectInstance = {};
    }
  }
}

MythicalItemDefinition* MythicalBlockController::DefinitionOf(const PPSItem& machine) {
  MythicalManagerData* data = MythicalManagerData::Instance();
  if (!data) return nullptr;
  auto& definitions = data->MythicalItemDefinitions();
  const auto found = definitions.find(&machine);
  return found == definitions.end() ? nullptr : &found->second;
}

const std::vector<const PPSItem*>& MythicalBlockController::Machines() {
  // One shared list is refilled on each call, so calling Machines again while walking an earlier
  // result would pull the elements from under that loop.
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

// Matches by address, not by id, and leaves `type` untouched when it returns false.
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
  // With prestige 2 the cap is 3: a flagged machine saved at level 5 gives 3, one without the flag
  // gives 5.
  return machine.mythicalRequiresPrestigePerLevel && level > Cap() ? Cap() : level;
}

bool MythicalBlockController::CanUpgradeItem(const PPSItem& machine) { return GetRawLevelForMachine(machine) < Cap(); }

bool MythicalBlockController::CanShowItemForPurchase(const PPSItem& machine) {
  if (PrestigeController::Level() > 0 || AscensionController::Level() > 0) return true;
  const BlockData* price = machine.hasItemCost ? machine.blockDataCost.Get() : nullptr;
  if (!price) return false;
  // Before any prestige or ascension the price block's saved amount decides; a missing record or
  // an amount of 0 keeps the machine off the list.
  const auto& held = SaveData::Instance().blockSaveDatas;
  const auto found = held.find(price->id);
  return found != held.end() && found->second.amount.GetDecrypted() >= 1;
}

void MythicalBlockController::UpgradeMythicItem(const PPSItem& machine) {
  PPSItemSaveData& record = *machine.GetPPSItemSaveData(true);
  MythicalItemDefinition* definition = DefinitionOf(machine);
  // Has to run before the level rises: past level 0 this branch is skipped, and the object would
  // have to wait for the next Awake.
  if (record.level == 0 && definition && !definition->GameObjectInstance) {
    GameObject* made = Resources::Instantiate(definition->GameObjectToSpawn);
    if (made) definition->GameObjectInstance = *made;
    // The first level pays here; the script hears upgrades only from its start on.
    MythicalPPSItemType type{};
    if (made && TypeOf(machine, type) && type == MythicalPPSItemType::LegendaryContraptionOfTheEnd) {
      if (auto* contraption = made->GetComponent<LegendaryContraptionOfTheEndScript>()) contraption->AwardContraption();
    }
  }
  if (CanUpgradeItem(machine)) record.level += 1;
  // Listeners and the income update come after the increase, so both can read the new level.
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
      // Positive infinity becomes the smallest integer, and the sum below is taken in 64 bits so
      // that it cannot overflow. The share k / (k + 100) still comes out at about 1 for such a
      // huge negative k.
      const int32_t bonus =
          std::isinf(added) && added > 0 ? std::numeric_limits<int32_t>::min() : Saturate<int32_t>(std::trunc(added));
      const auto k = static_cast<float>(static_cast<int64_t>(level) + bonus);
      // The share moves the reset value towards 1800. With a reset of 3600, level 25 and no bonus,
      // k is 25 and the share 0.2, so 3600 falls to 3240 and the text is -10%.
      const float share = k / (k + 100);
      return SignedPercent((reset - (reset - 1800) * static_cast<double>(share)) / reset - 1);
    }
    case MythicalPPSItemType::FabledGuantletOfFire:
      return std::to_string(GuantletOfFireScript::GetCooldownReductionPerShard(level));
    case MythicalPPSItemType::DominatingDeviceOfIron: {
      const MobManagerData* mobs = MobManagerData::Instance();
      // The reversed start values stay reversed when no creep resolves, which the test after the
      // loop turns into "0". Counts of 4, 6 and 9 give "4-9"; three equal counts give one number.
      int32_t least = std::numeric_limits<int32_t>::max(), most = std::numeric_limits<int32_t>::min();
      for (const ContentRef<MobData>* creep :
           {&mobs->ironCreepMobData, &mobs->goldCreepMobData, &mobs->diamondCreepMobData}) {
        if (!creep->Get()) continue;
        const int32_t blocks = MythicalItemDefinition::GetExplosionBlocks(*creep->Get(), level, added / 100.0f);
        least = std::min(least, blocks);
        most = std::max(most, blocks);
      }
      if (least > most) return "0";
      return least == most ? std::to_string(least) : std::to_string(least) + "-" + std::to_string(most);
    }
    // Serves the contraption and the frost machine; items outside the five have already thrown
    // above.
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
  // Level and name run together without a separator, and the order of `items` shapes the text, so
  // the same levels in another order give a different result.
  for (const MythicalStruct& item : items) text += std::to_string(item.Level) + std::string(EnumName(item.Type));
  return text;
}
