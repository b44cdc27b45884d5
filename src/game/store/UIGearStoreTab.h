#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/UISubcanvas.h"

class BlockData;
class GearStoreItem;
class PPSItem;
enum class ItemType : int32_t;
class UISkillGate;
namespace kit {
class ListRow;
class PriceButton;
class Switch;
}  // namespace kit

/// The gear tab of the store menu: one line a store row, with the item's picture, its name and effect, and a price
/// button, in the store's order (the tutorial item, what the player can pay, what they cannot, runic rows). The rows
/// are rebuilt on every opening, keeping the lines of items still offered; a purchase redraws them in place (the bought
/// piece flies to the items), and a row with nothing left to sell stays where it stood, reading "Bought" in place of
/// its price, until the list is next opened, so that no row moves under the player's thumb. A block gain redraws the
/// prices.
///
/// Each line is named "GearRow-" and each price button "Buy-" followed by the id of the item the row offers; a line
/// sold out is named "GearRowBought-" and takes no presses.
class UIGearStoreTab : public UISubcanvas {
 public:
  /// The column that holds the lines.
  Ref<GameObject> listLayout;
  /// The bar of auto-buy switches, shown once either auto-buy skill is unlocked, each switch only with its own skill.
  Ref<GameObject> autoBuyBar;
  Ref<kit::Switch> autoBuyItemToggle, autoBuyBiomeToggle;
  /// The skill gates of the two switches.
  std::vector<Ref<UISkillGate>> autoBuyGates;

  /// Shows the switches the player's skills allow, reading as on unless the player opted out.
  void RefreshState();
  void WhenToggleAutoBuyItems();
  void WhenToggleAutoBuyBiome();

  /// Rebuilds the store's rows and the lines that show them.
  void SetupScrollData();
  /// Redraws every line where it stands after a purchase; the rows that have nothing left to sell read as bought.
  void RefreshAfterPurchase();
  /// Redraws every line from its row, without rebuilding.
  /// Nothing in the game calls it yet.
  void RefreshActiveData();
  /// The price button of the line that offers the tutorial item; none while no line does.
  kit::PriceButton* FetchTutorialBuyButton() const;

  /// Failed purchases per price block between two hints.
  static constexpr int32_t ERROR_PROMPT_COUNT = 10;
  /// Counts a failed purchase paid in `block`; true on every tenth for that block, when the hint is due. Nothing is
  /// counted while the player has turned the hints off.
  static bool IncrementErrorCount(const BlockData& block);

  /// Builds the tab into the store menu's first panel.
  static void Build(GameObject& panel);

 protected:
  void Activate() override;
  void Deactivate() override;

 private:
  struct Cell {
    std::shared_ptr<GearStoreItem> row;
    Ref<kit::ListRow> view;
    Ref<kit::PriceButton> price;
    /// The item and kind of row the line was built for: its info button belongs to them.
    const PPSItem* builtFor = nullptr;
    ItemType builtAs{};
  };

  void AddCell(const std::shared_ptr<GearStoreItem>& row, bool rowUpdated = false);
  /// Shows the row's state now on its line, updating the row first unless it was updated a moment ago.
  void DrawCell(Cell& cell, bool rowUpdated = false);
  /// The row a line shows; none for a line that is no longer one of the store's.
  GearStoreItem* RowOf(const kit::ListRow* view) const;
  /// Shows a sold-out line as bought, where it stands.
  void ShowSoldOut(Cell& cell);
  void BuyPressed(GearStoreItem& row);
  /// Says what the row's picture shows and how many of it the player owns.
  void NamePicture(GearStoreItem& row);
  void BlockAdded(const BlockData& block, int64_t amount);

  std::vector<Cell> cells;
  /// Sold-out lines, kept in place until the list is next opened; they are no longer rows of the store.
  std::vector<Ref<kit::ListRow>> soldOut;
  /// Failed purchases left per price block id before the next hint; kept for the whole run.
  static inline std::unordered_map<std::string, int32_t> errorCountRemaining;
};

/// Has the store menu's gear tab built by `UIGearStoreTab`.
void RegisterGearStoreTemplates();
