#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Routine.h"
#include "ui/UISubcanvas.h"

class BlockData;
class Button;
class FurnaceController;
class FurnaceEntity;
class FurnaceAutoSlotEntity;
struct FurnaceRecipeComponent;
struct FurnacePrioritySlotSaveData;
class Image;
class InputField;
class Label;
class UISetColor;
enum class Stat : int32_t;
namespace kit {
class Bar;
class IconCell;
class Switch;
class TabStrip;
}  // namespace kit

/// How long a craft takes, as the furnace shows it: "" under a tenth of a second, then "42s" or "42.5s", "3m 07s" or
/// "3m 7.5s", and from an hour on "2h 05m".
std::string FurancePrettyTimeSpan(double seconds);

/// The tab button of a furnace that an ascension skill opens: shown only once that skill is learnt. The items menu
/// refreshes it whenever it comes up, and its skill gate whenever a skill changes.
class UIFurnaceTabHeader : public Component {
 public:
  const FurnaceEntity* furnaceEntityToCheck = nullptr;
  Ref<kit::TabStrip> strip;
  int tab = 0;

  /// Leaves the button of a furnace without a gate skill as it is.
  void UpdateState();
};

/// One ingredient of the shown recipe: its picture, and what the order charges, or what is held against it.
class FurnaceIngredientWidget : public Component {
 public:
  Ref<FurnaceController> furnaceController;
  Ref<kit::IconCell> cell;

  /// Shows the charge of `mult` crafts of the recipe's `component`.
  void SetRecipe(const FurnaceRecipeComponent& component, int64_t mult);
  void SetEmpty();
};

/// One auto slot: the block it keeps crafting and the amount it aims for. Tapping it opens the auto-slot picker.
class UIFurnaceAutoSlot : public Component {
 public:
  const FurnaceAutoSlotEntity* furnaceAutoSlotEntity = nullptr;
  Ref<class UIFurnaceTab> parentFurnaceTab;
  Ref<kit::IconCell> cell;

  /// Draws the slot from its record, made when missing.
  void Setup();
  /// The slot's record, made when missing; none without a furnace.
  FurnacePrioritySlotSaveData* Record() const;
  /// Keeps `block`, and `targetAmount` of it, as the slot's choice.
  void WhenSelect(const BlockData& block, int32_t targetAmount);
  void WhenClickForFurnaceSelect();
  /// Forgets the slot's block; the amount stays.
  /// Nothing in the game calls it yet.
  void WhenClickToResetSlot();
};

/// One quantity button of a furnace tab. Its tap orders its quantity (wired on the button), and its tint says whether
/// it is the tab's chosen quantity; its caption follows the tint so that it stays readable.
class FurnaceQuantityButton : public Component {
 public:
  Ref<class UIFurnaceTab> tab;
  Ref<UISetColor> setColor;
  Ref<Label> caption;

  void Setup(UIFurnaceTab& owner);
  void WhenSelect();

 private:
  void ShowCaptionTone();
};

/// The tab of one furnace in the items menu: the chosen output with its ingredients, the quantity to order, the craft
/// and cancel buttons, the running order's progress, the ad boost with its rolling reveal, and, once unlocked, the
/// auto-smelt switch with its slots. During the catch-up of the time away it only marks itself to redraw once.
class UIFurnaceTab : public UISubcanvas {
 public:
  /// Quantities of the order buttons; a quantity of 0 follows the most the inventory pays for.
  static constexpr int64_t QuantityChoices[] = {1, 5, 10, 25, 0};

  const FurnaceEntity* furnaceEntityToSelect = nullptr;
  Ref<FurnaceController> furnaceController;

  /// Builds the tab of `furnace` into a panel of the items menu.
  static void Build(GameObject& panel, const FurnaceEntity& furnace);

  void RefreshOutputBlock();
  void SetupOutputBlock(const BlockData* block);
  void SetCraftSize(int64_t count);
  void SetCraftSizeMax();
  void SetCustomCraftSize(int64_t count);
  /// Every other quantity button takes its normal tint, `button` its selected one; none is selected without one.
  void WhenFurnaceQuantityButtonSelected(FurnaceQuantityButton* button);
  void CraftClicked();
  void CancelClicked();
  void AdBoostClicked();
  void AdBoostReward();
  void WhenToggleAutoSmelt(bool on);
  void ShowFurnaceBlockSelect();
  void ShowFurnaceBlockSelectForPrioritySlot(UIFurnaceAutoSlot& slot);
  void RefreshView();
  void RefreshAdBoostStatus();
  void OnProgressTick();

  /// The output cell, whose tap opens the picker, and the craft button: what the furnace tutorial points at.
  GameObject& SwapButton() const;
  GameObject& CraftButton() const;
  int64_t Quantity() const { return m_multCount; }

 protected:
  void Start() override;
  void Activate() override;
  void Deactivate() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  friend class UIFurnaceTabBuilder;

  void Subscribe(bool on);
  void OnProgressOpComplete();
  void OnProgressDone();
  void OnInventoryAdded(const BlockData& block, int64_t count);
  void MarkOutputDirty() { outputDirty = true; }
  void OnFurnaceStatChanged(Stat stat);
  void ShowFrame(const std::string& picture);
  void ShowAdReadiness();
  void ShowQuantitySelection();
  void CustomChanged(const std::string& text);
  void CustomSubmitted(const std::string& text);
  void ToggleAutoSmeltClicked();
  Routine RollReveal(int32_t winner);

  const BlockData* outputBlock = nullptr;
  int64_t m_multCount = 1;
  bool m_makeMax = false;
  int32_t craftErrorCount = 0;
  bool outputDirty = false;
  bool progressDirty = false;
  bool automationDirty = false;

  Ref<kit::IconCell> outputCell;
  Ref<Label> outputName;
  Ref<Label> craftTimeText;
  std::vector<Ref<FurnaceIngredientWidget>> inputBlockImgs;
  Ref<GameObject> rightSideIngredientHolder;
  std::vector<Ref<FurnaceQuantityButton>> furnaceQuantityButtons;
  Ref<InputField> customQuantity;
  Ref<Button> craftButton;
  Ref<Button> cancelButton;
  Ref<GameObject> progressRoot;
  Ref<kit::Bar> progressFill;
  Ref<Label> progressRemainingCount;
  Ref<Image> furnaceImg;
  Ref<Button> boostButton;
  Ref<Label> boostLevelText;
  Ref<Label> boostTimerTxt;
  Ref<Label> subscriberBoostText;
  /// The subscription's picture beside it.
  Ref<Image> adImg;
  Ref<GameObject> autoSmeltRoot;
  Ref<kit::Switch> autoSmeltToggle;
  Ref<GameObject> autoSmeltSlotHolder;
  std::vector<Ref<UIFurnaceAutoSlot>> uiFurnaceAutoSlots;
  Ref<GameObject> lockedRoot;
  Ref<GameObject> contentRoot;
  Ref<class UIFurnaceTutorial> tutorial;
  bool revealing = false;
};

/// Has the items menu show a tab for each furnace, from tab 3 on, and registers the furnace's pickers.
void RegisterFurnaceTemplates();
