#pragma once

#include <string>
#include <vector>

#include "ui/UISubcanvas.h"

class BlockData;
class Image;
class ChestEntity;
class Label;
class SkillEntity;
class UIChestController;
class UIChestWidget;
class UIEventTextCountdownHelper;
class UISeasonGate;

/// The page of the chest menu: the chest bar, the free chest, how many blocks are left to break before the next
/// chest is found, and the chests on sale. Lock overlays cover the found chests until finding chests is open.
class UIChestStoreTab : public UISubcanvas {
 public:
  Ref<Label> blockProgressCount;
  Ref<UIChestController> chestHolder;
  Ref<UIChestWidget> freeChestWidget;
  std::vector<Ref<GameObject>> LockedOverlays;
  /// Shown only while chests can be found, where the locked notes stand otherwise.
  std::vector<Ref<GameObject>> discoveryParts;
  /// The running season's picture and its end, on a line that its season gate shows only while a season runs.
  Ref<Image> freeChestSeasonalImage;
  Ref<UIEventTextCountdownHelper> seasonCountdown;
  /// Every season gate of the tab, which listens afresh each time the tab comes up.
  std::vector<Ref<UISeasonGate>> seasonGates;

  void UpdateView();
  /// Puts the running season's picture on the free chest's marker.
  void CheckForSeasonalUpdate();
  void UpdateBlockProgress();
  /// "n / goal", with n held between 0 and the goal.
  static std::string ProgressText(int32_t progress, int32_t goal);

  /// Shows the chest popup for buying `chest`.
  static void ShowConfirmBuyPopup(ChestEntity& chest);

  /// Builds the tab into the chest menu's page.
  static void Build(GameObject& panel);

 protected:
  void Activate() override;
  void Deactivate() override;

 private:
  /// Tells the chest tutorial, if it runs, where the free chest stands, unless the tab went in the meantime.
  void PointTheChestTutorial();
  void OnBlockBreak(const BlockData* block);
  void SkillUpdatedCallUpdate(const SkillEntity& skill);
};
