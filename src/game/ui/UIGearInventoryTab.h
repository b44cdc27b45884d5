#pragma once

#include <memory>
#include <vector>

#include "ui/UISubcanvas.h"

class GearGroupDisplay;
class GearItem;
class PPSItem;
namespace kit {
class IconCell;
}

/// The gear tab of the inventory menu: everything the player owns, a section a kind (armour, weapons, each biome,
/// bosses, boss items, treasures, companions, relics, keys, machines, ender items), each a grid of icons that open the
/// item's info popup. Sections that cannot show yet are left out; the tab is built afresh on every opening.
///
/// Each section is named "GearGroup-" followed by the last part of its title term ("GearGroup-GROUP_ARMOR"), each icon
/// "GearItem-" followed by its item id.
class UIGearInventoryTab : public UISubcanvas {
 public:
  /// The column that holds the sections.
  Ref<GameObject> listLayout;

  /// The sections shown now, in order.
  /// Nothing in the game calls it yet.
  const std::vector<std::unique_ptr<GearGroupDisplay>>& gearGroupDisplays() const { return groups; }

  /// Builds the tab into the inventory menu's gear panel.
  static void Build(GameObject& panel);
  /// Opens the popup that explains the tile's item.
  static void OnItemClick(const GearItem& gear);
  /// Opens the description of an item that carries popup text.
  static void ShowItemInfo(const PPSItem& item);
  /// Opens a mythical machine's popup: as it stands from the inventory, its next level from the store.
  static void ShowMachineInfo(const PPSItem& machine, bool fromInventory);

 protected:
  void Activate() override;

 private:
  void Rebuild();
  void AddGroup(GearGroupDisplay& group);
  /// Puts the player's rank among a boss's slayers in the corner of that boss's icon, once the backend has said it.
  static void ShowBossRank(const GearItem& gear, kit::IconCell& cell);

  std::vector<std::unique_ptr<GearGroupDisplay>> groups;
  /// The tiles of the icons now drawn; the icons' taps refer to them.
  std::vector<std::shared_ptr<GearItem>> tiles;
};

/// Has the inventory menu's gear tab built by `UIGearInventoryTab`, and registers the item popups.
void RegisterGearInventoryTemplates();
