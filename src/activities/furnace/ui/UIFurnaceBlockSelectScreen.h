#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Tracked.h"
#include "mining/inventory/UIBlockBiomeGroup.h"
#include "mining/inventory/UIBlockWidget.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Theme.h"

class BiomeData;
class BlockData;
class FurnaceController;
class InputField;
class ScrollViewTween;
class UIFurnaceAutoSlot;
namespace kit {
class Switch;
}  // namespace kit

/// One block of the picker: its picture and how many are held, bright when one craft of it can be paid now. Unlike
/// the inventory's cell it stays while none is held: the furnace lists what it can make.
class UIFurnaceBlockWidget : public UIBlockWidget {
 public:
  static constexpr const char* TEMPLATE = "UI/Furnace/UIFurnaceBlockWidget";

  Ref<FurnaceController> furnaceControllerAssigned;
  /// The count's colour when one craft can be paid now, and when not.
  Color craftableColor = Theme::Of(Tone::Go);
  Color uncraftableColor = Theme::Of(Tone::Muted);

  void ServeSelection(const Ref<UIFurnaceBlockSelectScreen>& screen, const Ref<FurnaceController>& furnace) override;
  /// Hands the cell to its screen, which decides what the choice changes; in the VorOre picker it is one more pick.
  void OnSelectBlock() override;
  void UpdateView(bool firstLaunch) override;

  static void RegisterTemplates();
};

/// The full list in which the player picks the furnace's output: a group a biome that offers a recipe, each folding
/// open and shut (the choice is saved), the current biome's group open. Built afresh each time it is shown, from
/// groups and cells the pools keep between showings.
class UIFurnaceBlockSelectScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIFurnaceBlockSelectScreen";
  /// The pool of the groups.
  static constexpr const char* GROUP_POOL = "FurnaceBiome";

  /// Set by the opener before `Setup`.
  Ref<FurnaceController> furnaceController;
  /// The template of one group, and of its cells.
  std::string biomePrototype = UIBlockBiomeGroup::GROUP_TEMPLATE;
  std::string blockPrototype = UIFurnaceBlockWidget::TEMPLATE;
  bool showRecipeBlocks = true;
  bool showInventoryBlocks = false;
  /// Whether the mythical blocks get a group of their own.
  bool showMythicals = true;
  bool showLockedBiomes = false;
  /// Every group stays open.
  bool disableRowCollapse = false;
  bool showBlocksWithoutRecipe = false;
  bool showBlocksWithoutWalls = true;
  bool showBlocksWithoutQuantity = true;
  /// The furnace's list: it also offers the special and mythical blocks.
  bool isFurnace = true;
  /// The VorOre's list: the blocks held, the season's among them, each a pick.
  bool isVorOre = false;

  /// Builds the groups, whose cells come in the frames after.
  virtual void Setup();
  /// A cell was tapped: the furnace crafts that block from now on. The screen stays open.
  virtual void WhenSelectBlock(UIBlockWidget& widget);

  void Remove() override;
  void Hide(Callback<> hideCallback = nullptr) override;
  void OnBack() override;

  /// The groups, in list order.
  const std::vector<Ref<UIBlockBiomeGroup>>& Groups() const { return m_widgetList; }
  /// The cell of `block` in an open group, or none.
  UIBlockWidget* CellOf(const BlockData& block) const;
  /// The block whose cell wears the ring.
  const BlockData* ShownSelection() const { return shownSelection; }
  /// Opens the clay's group and scrolls it into view, for the furnace tutorial that points at its cell.
  void FindAndSetupForClay();
  /// The clay's cell while it is on screen; none while its group is shut or its cells are still coming.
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
  /// Whether a biome's group has something to offer.
  bool Offers(const BiomeData& biome) const;
  /// A group from the pool at the end of the list, its options set from the screen's.
  UIBlockBiomeGroup* AddGroup(const std::string& tabEntity, const BiomeData* biome);
  /// Shows the group when `shown`, opens it as the player left it (or when `open`) and records it.
  void Record(UIBlockBiomeGroup& group, bool shown, bool open);
  /// Every ingredient of its recipe is at hand.
  static bool WithinReach(const BlockData& block);
  /// Once the biome being mined has its cells laid out, brings its group into view.
  void OpenTargetBiome();
  Routine OpenAndScrollTo(Ref<UIBlockBiomeGroup> group);
  /// Gives every group and its cells back to the pools.
  void Clear();

  std::unordered_map<const BiomeData*, Ref<UIBlockBiomeGroup>> m_widgets;
  std::vector<Ref<UIBlockBiomeGroup>> m_widgetList;
  const BlockData* shownSelection = nullptr;
};

/// The same list for one auto slot: a tap sets the slot's block, and, once the skill allows it, the amount to aim for.
/// The furnace's own output stays as it is.
class UIPriorityFurnaceBlockSelectScreen : public UIFurnaceBlockSelectScreen {
 public:
  static inline const std::string ScreenName = "UIPriorityFurnaceBlockSelectScreen";

  Ref<UIFurnaceAutoSlot> furnaceAutoSlot;

  void Setup() override;
  void WhenSelectBlock(UIBlockWidget& widget) override;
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
