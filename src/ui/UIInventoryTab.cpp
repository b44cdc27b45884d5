/*
 * Once the base window has shown, refreshes the furnace headers whose references still hold.
 */
#include "ui/UIInventoryTab.h"

#include "activities/furnace/ui/UIFurnaceTab.h"

void UIInventoryTab::Show() {
  UITabbedWindow::Show();
  for (const Ref<UIFurnaceTabHeader>& header : uiFurnaceTabHeaders) {
    if (header) header->UpdateState();
  }
}
