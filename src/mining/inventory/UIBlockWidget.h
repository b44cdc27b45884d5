#pragma once

#include <cstdint>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class BlockData;
class BlockItemDisplayScrollRow;
namespace kit {
class IconCell;
}

/// One block in a grid: its icon and how many the player owns. It hides itself while the player has none, and keeps
/// its count up to date while it is active: blocks gained and blocks spent both redraw it.
class UIBlockWidget : public Component {
 public:
  Ref<kit::IconCell> cell;
  /// Prints counts in the short suffixed form ("1.2K") instead of every digit.
  bool shouldUseSuffixify = false;
  /// The inventory row holding it, told when the widget appears or disappears; none elsewhere.
  Ref<BlockItemDisplayScrollRow> parentDisplayScrollRow;

  void SetBlock(const BlockData& block);
  const BlockData* Block() const { return selectedBlockData; }
  void OnActivate();
  void OnDeactivate();
  /// Redraws the count; `firstLaunch` is set when the whole row is being drawn, so the row need not be told.
  virtual void UpdateView(bool firstLaunch);
  virtual void OnSelectBlock() {}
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
