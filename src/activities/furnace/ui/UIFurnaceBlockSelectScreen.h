#pragma once

#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "ui/UIScreenManager.h"

class BiomeData;
class BlockData;
class FurnaceController;
class InputField;
class ScrollViewTween;
class UIFurnaceAutoSlot;
class UIFurnaceBlockSelectScreen;
namespace kit {
class IconCell;
class Switch;
}  // namespace kit

/// One block of the picker: its picture and how many are held, bright when one craft of it can be paid now.
class UIFurnaceBlockWidget : public Component {
 public:
  const BlockData* block = nullptr;
  Ref<FurnaceController> furnaceControllerAssigned;
  Ref<UIFurnaceBlockSelectScreen> parentScreen;
  Ref<kit::IconCell> cell;

  /// Hands the cell to its screen, which decides what the choice changes; in the VorOre picker it is one more pick.
  void OnSelectBlock();
  /// Adds the cell's block to the VorOre's picks.
  void OnSnowmonSelectBlock();
  void UpdateView();
};

/// The full list in which the player picks the furnace's output: a group a biome that offers a recipe, each folding
/// open and shut (the choice is saved), the current biome's group open. Built afresh each time it is shown.
class UIFurnaceBlockSelectScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIFurnaceBlockSelectScreen";

  /// Set by the opener before `Setup`.
  Ref<FurnaceController> furnaceController;
  bool showRecipeBlocks = true;
  bool showInventoryBlocks = false;
  bool showLockedBiomes = false;
  /// Whether the mythical blocks get a group of their own.
  bool showMythicals = true;
  /// The furnace's list: it also offers the special and mythical blocks.
  bool isFurnace = true;
  /// The VorOre's list: the blocks held, the season's among them, each a pick.
  bool isVorOre = false;
  /// Every group stays open.
  bool disableRowCollapse = false;

  /// Builds the groups and their cells.
  virtual void Setup();
  /// A cell was tapped: the furnace crafts that block from now on. The screen stays open.
  virtual void WhenSelectBlock(UIFurnaceBlockWidget& widget);

  /// The cells, in list order, for whoever looks for one.
  const std::vector<Ref<UIFurnaceBlockWidget>>& Cells() const { return cells; }
  /// The cell of `block`, or none.
  UIFurnaceBlockWidget* CellOf(const BlockData& block) const;
  /// Opens the clay's group and scrolls it into view, for the furnace tutorial that points at its cell.
  void FindAndSetupForClay();
  /// The clay's cell while it is on screen; none while its group is shut or the list has not laid it out.
  GameObject* GetClayRect() const;

  static void RegisterTemplates();

 protected:
  friend class UIFurnaceBlockSelectBuilder;

  void OnDestroy() override;
  /// Marks the chosen cell.
  void ShowSelection(const BlockData* chosen);

  Ref<GameObject> layout;
  /// Scrolls the list to a group.
  Ref<ScrollViewTween> tweenToTarget;

 private:
  bool Offers(const BiomeData& biome, const BlockData& block) const;
  /// A group of cells under a header; `biome` (none for the season's group) opens while it is being mined.
  /// A special or mythical block, which belongs to no biome, is offered by the same filters as a biome's.
  bool OffersOutsideBiomes(const BlockData& block) const;
  /// Every ingredient of its recipe is at hand.
  static bool WithinReach(const BlockData& block);
  void AddGroup(const std::string& id, const std::string& term, const std::vector<const BlockData*>& blocks,
                const BiomeData* biome, bool openByItself);
  void ToggleGroup(const std::string& biomeId, GameObject& grid);
  /// Once the list has laid out, brings the group of the biome being mined to the top of the view.
  void OpenTargetBiome();
  Routine ScrollToGroupWhenLaidOut(std::string groupName);
  void Clear();

  std::vector<Ref<GameObject>> groups;
  std::vector<Ref<UIFurnaceBlockWidget>> cells;
};

/// The same list for one auto slot: a tap sets the slot's block, and, once the skill allows it, the amount to aim for.
/// The furnace's own output stays as it is.
class UIPriorityFurnaceBlockSelectScreen : public UIFurnaceBlockSelectScreen {
 public:
  static inline const std::string ScreenName = "UIPriorityFurnaceBlockSelectScreen";

  Ref<UIFurnaceAutoSlot> furnaceAutoSlot;

  void Setup() override;
  void WhenSelectBlock(UIFurnaceBlockWidget& widget) override;
  void RefreshView();
  void WhenToggleTargetAmount(bool state);

 private:
  friend class UIFurnaceBlockSelectBuilder;

  void ToggleClicked();

  Ref<GameObject> targetRow;
  Ref<GameObject> inputRow;
  Ref<kit::Switch> toggle;
  Ref<InputField> inputField;
};
