#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "pickaxes/creator/PickaxeCreatorSaveData.h"
#include "ui/UISubcanvas.h"

class BlockData;
class Button;
class GameObject;
class Image;
class Label;
class UIBarFill;
class PickaxeData;
class CustomPickaxeData;
class CustomPickaxeDisplay;
class PickaxeCreatorAreaShowHelper;
class PickaxeCreatorItemDisplay;
class UIPickaxeGlow;
class UIPickaxeInventoryTab;
namespace kit {
class Badge;
class Bar;
class IconCell;
class PriceButton;
}  // namespace kit

/// One pickaxe in the inventory's grids: its picture, glowing past level nine, a padlock while locked, a ring while
/// equipped, a dot when it can be upgraded now and a star when it is a favourite. A tap equips it, or says how to get
/// it.
class UIPickaxeInventoryItem : public Component {
 public:
  PickaxeData* pickaxeData = nullptr;
  Ref<UIPickaxeInventoryTab> pickaxeInventoryTab;
  Ref<kit::IconCell> cell;
  Ref<kit::Badge> upgradeAvailableIcon;
  Ref<UIPickaxeGlow> glowImg;
  /// The star in the cell's corner, full on a favourite and hollow on another owned pickaxe; a tap marks or unmarks it.
  Ref<Image> favoriteStar;

  void Setup(PickaxeData& pickaxe) { pickaxeData = &pickaxe; }
  /// Shows the pickaxe's state now.
  virtual void UpdateData();
  virtual void OnPickAxeClick();
  void OnStarClick();

 protected:
  /// Back to the wall with the power-active popup while the power runs; true when it refused.
  static bool RefusedWhilePowerActive();
  void Equip();
};

/// A pickaxe the player drew in the creator. It is always owned, so it shows no padlock, upgrade dot or favourite star,
/// but it is not equipped while the power runs either.
class UICustomPickaxeInventoryItem : public UIPickaxeInventoryItem {
 public:
  /// The drawing of the pickaxe's creator slot, read again at every refresh; none while the slot holds none.
  std::optional<PickaxeCreatorSaveData> pickaxeCreatorSaveData;
  Ref<PickaxeCreatorItemDisplay> pickaxeCreatorItemDisplay;

  void UpdateData() override;
  void OnPickAxeClick() override;
};

/// The pickaxe tab of the inventory: the equipped pickaxe's stats and upgrade, then the favourites, every other
/// pickaxe and the player's own creations, each a grid of pickaxes to equip. Prices, levels and rules all come from
/// the pickaxe controller; the tab works out how many levels to offer at once.
///
/// The grids are built at the first opening, so a hidden pickaxe is listed only when it was unlocked by then.
class UIPickaxeInventoryTab : public UISubcanvas {
 public:
  /// Failed block upgrades in a row before the flying "not enough" message replaces the error sound.
  static constexpr int32_t ErrorsBeforeMessage = 6;

  /// Builds the tab into its panel of the inventory menu.
  static void Build(GameObject& panel);

  void OnInfoButton();
  void OnTopPickaxeFavoriteButton();
  void OnPicksUpgradeClick();
  void OnBlockUpgradeClick();
  void OnRunicUpgradeClick() { OnBlockUpgradeClick(); }
  void ChildPickaxeFavoriteButton(PickaxeData& pickaxe);
  /// Moves the item into the favourites grid, or back into the main grid.
  void SetPickaxeToFavoritesSection(UIPickaxeInventoryItem& item, bool isFavorited);
  void UpgradeWithPicksContinue(int32_t upgradeCount);
  void UpgradeWithBlocksContinue(int32_t upgradeCount);

  /// Levels the equipped pickaxe could rise now for picks, and for its block price; the counts the buttons offer.
  static int32_t AffordablePickLevels(const PickaxeData& pickaxe, double picks);
  static int32_t AffordableBlockLevels(const PickaxeData& pickaxe, int64_t held);

  const std::vector<Ref<UIPickaxeInventoryItem>>& Items() const { return m_items; }
  int32_t ErrorCount() const { return errorCount; }

  // The parts, wired by `Build`.
  Ref<Image> pickaxeIcon, powerIcon;
  Ref<UIPickaxeGlow> glowImg;
  Ref<CustomPickaxeDisplay> customDisplay;
  Ref<Label> pickaxeName, pickaxeRarity, pickaxeStrength, levelText;
  Ref<Button> favouriteTop;
  Ref<GameObject> upgradeRoot, blocksUpgradeBar, picksUpgradeBar;
  Ref<kit::Bar> blocksProgressBar;
  Ref<UIBarFill> picksProgressBar;
  Ref<kit::PriceButton> upgradeButtonBlocks, upgradeButtonPicks, upgradeButtonRunic;
  Ref<GameObject> favoriteTextArea, favoriteGrid, mainGrid, customTextArea, customGrid, customNote;
  /// Opens the creator: the "draw" button under the player's creations, and a tap on an empty slot or on the drawing
  /// in hand.
  Ref<PickaxeCreatorAreaShowHelper> creatorShowHelper;

 protected:
  void Activate() override;
  void Deactivate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildItems();
  UIPickaxeInventoryItem& AddItem(PickaxeData& pickaxe, GameObject& grid, bool custom);
  void OnPickaxeChange();
  /// A drawing saved in the creator shows at once in the creations' grid.
  void OnDrawingSaved(int32_t slot);
  /// The drawn pickaxe in hand as a model to turn in the top display; none takes it away.
  void ShowDrawnModel(const CustomPickaxeData* drawn);
  void UpdateFillBar();
  /// Slides the upgrade panel open or shut over 0.4 s, its height and alpha together; the first time at once.
  void SlideUpgradePanel(bool show);
  void SortAndUpdate();
  void ToggleFavourite(UIPickaxeInventoryItem* item);
  void GameData_BlockAddedEvent(const BlockData& block, int64_t count);
  void AskHowMany(int32_t levels, void (UIPickaxeInventoryTab::*then)(int32_t));
  UIPickaxeInventoryItem* ItemOf(const PickaxeData& pickaxe) const;

  std::vector<Ref<UIPickaxeInventoryItem>> m_items;
  std::vector<Ref<UIPickaxeInventoryItem>> customItems;
  std::map<const BlockData*, std::vector<Ref<UIPickaxeInventoryItem>>> blockDataPickaxeDataDictionary;
  double picksNeededForUpgrade = 0;
  int32_t errorCount = 0;
  bool m_init = false;
  std::optional<bool> upgradePanelShown;
  TweenId upgradeSlide = -1;
};
