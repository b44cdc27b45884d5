#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "foundation/SingletonBehaviour.h"

class PPSItem;
struct MythicalItemDefinition;

/// The five machines by the numbers old saves gave them.
ENUM(MythicalPPSItemType, int32_t, MythicalMachineOfFrost, FabledGuantletOfFire, DominatingDeviceOfIron,
     LegendaryContraptionOfTheEnd, DaringDoodadOfDiscovery)

/// One machine's level as the old save record kept it.
struct MythicalStruct {
  int32_t Level = 0;
  MythicalPPSItemType Type = MythicalPPSItemType::MythicalMachineOfFrost;
};

/// The mythical machines: five idle-income items bought and levelled with mythical blocks in the gear store. A machine
/// may rise to one level past the prestige level, and each level adds its fixed income. The level is the item's own
/// saved level; the store takes the price before it calls `UpgradeMythicItem`.
class MythicalBlockController : public SingletonBehaviour<MythicalBlockController> {
 public:
  /// Raised after every upgrade call, also one that the level cap refused.
  Event<> OnMythicalMachineUpgrade;

  /// The machines, in the configuration's order.
  static const std::vector<const PPSItem*>& Machines();
  /// Which of the five `machine` is; false for any other item.
  static bool TypeOf(const PPSItem& machine, MythicalPPSItemType& type);

  /// The saved level, uncapped.
  static int32_t GetRawLevelForMachine(const PPSItem& machine);
  /// The level the popups show: capped at prestige + 1 for a machine that asks for a prestige a level.
  static int32_t GetLevelForMachineForPPS(const PPSItem& machine);
  static bool CanUpgradeItem(const PPSItem& machine);
  /// The store lists the machine once its price block has been held, or after a prestige or an ascension.
  static bool CanShowItemForPurchase(const PPSItem& machine);
  /// Adds a level when the cap allows, then tells the listeners and recomputes the income.
  void UpgradeMythicItem(const PPSItem& machine);
  /// The machines' share of the income, each at its capped level.
  static double GetTotalMythicalPPSItemValues();
  /// `itemDamage` times the level in single precision.
  static double GetPPSForMythicalItem(const PPSItem& machine, int32_t level);
  /// What a level of the machine does, as the popups show it; throws for an item that is not a machine.
  static std::string GetEffectValue(const PPSItem& machine, int32_t level);

  /// The texts that old saves hashed: every machine at level 0, and the levels of `items`.
  static std::string GenerateStringFromSerializing();
  static std::string GenerateRealStringFromSerializing(const std::vector<MythicalStruct>& items);

  /// The machine's definition, with its live effect object; none for an item the configuration lacks.
  static MythicalItemDefinition* DefinitionOf(const PPSItem& machine);

 protected:
  /// Spawns the effect objects of the machines owned, and drops those of machines back at level 0.
  void Awake() override;
};
