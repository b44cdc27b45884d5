#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class BlockData;
class BlockItemDisplayScrollRow;
class FurnaceController;
class UIFurnaceBlockSelectScreen;
namespace kit {
class IconCell;
}

/// One block in a grid: its icon and how many the player owns. It hides itself while the player has none, and keeps
/// its count up to date while it is active: blocks gained and blocks spent both redraw it.
class UIBlockWidget : public Component {
 public:
  Ref<kit::IconCell> cell;
  /// Prints counts in the short suffixed form ("1.2 K") instead of every digit.
  bool shouldUseSuffixify = false;
  /// The inventory row holding it, told when the widget appears or disappears; none elsewhere.
  Ref<BlockItemDisplayScrollRow> parentDisplayScrollRow;
  /// The block list it serves when it is one of the furnace's or the VorOre's choices; none elsewhere.
  Ref<UIFurnaceBlockSelectScreen> parentFurnaceBlockSelectScreen;

  void SetBlock(const BlockData& block);
  const BlockData* Block() const { return selectedBlockData; }
  /// Makes the cell one of the choices of `screen`, whose picks `furnace` (none for the VorOre's) makes.
  virtual void ServeSelection(const Ref<UIFurnaceBlockSelectScreen>& screen, const Ref<FurnaceController>& furnace);
  void OnActivate();
  void OnDeactivate();
  /// Redraws the count; `firstLaunch` is set when the whole row is being drawn, so the row need not be told.
  virtual void UpdateView(bool firstLaunch);
  /// What a tap on the cell does where it is a choice; nothing elsewhere.
  virtual void OnSelectBlock() {}
  /// Adds the cell's block to the VorOre's picks.
  void OnSnowmonSelectBlock();
  /// Says in a toast which block this is and how many are held: what a tap on a cell of the inventory does.
  void ShowName() const;
  void OnBlockAddded(const BlockData& block, int64_t count);
  void OnBlockRemoved();

  /// The count as a cell prints it.
  static std::string CountText(int64_t count, bool suffixify);

 protected:
  void OnDestroy() override;

 private:
  void Unsubscribe();

  const BlockData* selectedBlockData = nullptr;
  bool isActivatedAlready = false;
  int64_t lastBlockCount = 0;
};
