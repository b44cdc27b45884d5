#pragma once

#include <vector>

#include "ui/UITabbedWindow.h"

class UIFurnaceTabHeader;

/// The items menu: a tabbed window that, each time it comes up, shows the tab buttons of the furnaces whose skills
/// have been learnt since.
class UIInventoryTab : public UITabbedWindow {
 public:
  std::vector<Ref<UIFurnaceTabHeader>> uiFurnaceTabHeaders;

  void Show() override;
};
