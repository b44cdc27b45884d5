#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "game/items/ItemCost.h"
#include "ui/UISubcanvas.h"

class BlockData;
class GameObject;
class Label;
class PickaxeData;
namespace kit {
class ListRow;
class PriceButton;
}  // namespace kit

/// One pickaxe on sale: whether it is shown now, and its texts and price, made the first time it is.
struct PickaxeStoreRow {
  explicit PickaxeStoreRow(PickaxeData& pick) : pick(&pick) {}

  PickaxeData* pick;
  /// Its place in the pickaxe list, which settles ties in the store's order.
  int32_t listIndex = 0;
  std::string strRank, critStr;
  /// The price as the button prints it: whole below 10,000, suffixed from there.
  std::string costLabelSuffix;
  std::string currencyPicture;
  ItemCost iCost;
  bool skipped = true;
  bool firstLoad = true;
  /// Hidden for its season, or until the chests are open.
  bool isSeasonalSkip = false;

  /// A pickaxe the store lists at all: locked, for sale, not hidden and not still to come.
  static bool IsListed(const PickaxeData& pick);
  /// A listed pickaxe that is not offered now: its biome is out of reach, its season is not running, or it waits for
  /// a prestige or a boss. Sets `seasonalSkip` when the season is the reason.
  static bool IsSkippedNow(const PickaxeData& pick, bool& seasonalSkip);
  /// Some pickaxe on offer now can be bought with blocks the player holds; runic prices do not count.
  static bool AnyAffordableWithBlocks();

  /// Decides whether the row is shown now, and fills its texts when it is.
  void UpdateItem();
  /// What the player holds of the price's currency.
  int64_t Held() const;
  bool IsAffordable() const;
  bool HasPrice() const { return iCost.currencyBlockData != nullptr; }
};

/// The pickaxe tab of the store: the locked pickaxes the player can buy now, what they can afford first, then by how
/// deep the price's block lies, deepest first. A purchase equips nothing; it owns the pickaxe, says so, and returns to
/// the wall. Where the store stays beside the wall, the bought line stays where it stood, reading "Bought" in place of
/// its price, until the list is next opened, so that no row moves under the player's thumb.
///
/// Each line is named "PickaxeRow-" and its price button "Buy-" followed by the pickaxe id; a bought line is named
/// "PickaxeRowBought-" and takes no presses.
class UIPickaxeStoreTab : public UISubcanvas {
 public:
  /// Failed purchases before the first flying "not enough" message; each message puts the next ten further off.
  static constexpr int32_t FirstErrorsToPopup = 6;

  static void Build(GameObject& panel);

  /// Orders, shows and redraws the rows.
  void UpdateView();
  /// The note an empty store shows: what would put pickaxes on sale.
  static std::string GetEmptyTextTerm();
  void OnBuyButton(PickaxeStoreRow& row);
  void OnInfoButton(PickaxeStoreRow& row);

  /// The rows in display order.
  const std::vector<std::shared_ptr<PickaxeStoreRow>>& Rows() const { return m_pickItems; }

  Ref<GameObject> layout;
  Ref<Label> emptyTextLoc;

 protected:
  void Activate() override;
  void Deactivate() override;
  void OnDestroy() override;

 private:
  struct Line {
    std::shared_ptr<PickaxeStoreRow> row;
    Ref<kit::ListRow> view;
    Ref<kit::PriceButton> price;
    /// Bought since the list was opened: shown as such until it is next opened.
    bool bought = false;
  };

  void BuildRows();
  void DrawLine(Line& line);
  /// Shows a bought line as bought, where it stands.
  void ShowBought(Line& line);
  void BlockAdded(const BlockData& block, int64_t count);
  void Ascended() { m_init = false; }

  std::vector<std::shared_ptr<PickaxeStoreRow>> m_pickItems;
  std::vector<Line> lines;
  bool m_init = false;
  int32_t errorCountToPopup = FirstErrorsToPopup;
  int32_t errorCountRemaining = FirstErrorsToPopup;
};
