#pragma once

#include "ui/UIScreenManager.h"

class ChestData;

/// The popup of one chest waiting in a slot: what it costs in runic dust to open it now.
class UIChestInfoPopup : public UIScreen {
 public:
  void SetChestData(ChestData& slot);
  /// The open-now price: the time left at 720 s a dust, halves to even, at least 1.
  static int32_t RunicCostFor(int32_t seconds);
  int32_t GetRunicCostForTimeRemaining() const;
  /// Pays and opens the slot's chest now. A chest that became ready while the popup was up opens for free.
  bool OpenEarly();

 private:
  ChestData* m_targetChest = nullptr;
};
