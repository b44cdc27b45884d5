#include "mining/inventory/UIBlockWidget.h"

#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/inventory/UIBlockInventoryTab.h"
#include "ui/GUIUtil.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Toast.h"
#include "ui/widgets/HoverOverHelper.h"

std::string UIBlockWidget::CountText(int64_t count, bool suffixify) {
  if (suffixify) return GUIUtil::Amount(static_cast<double>(count));
  std::string digits = std::to_string(count < 0 ? -count : count);
  for (int index = static_cast<int>(digits.size()) - 3; index > 0; index -= 3) digits.insert(index, ",");
  return count < 0 ? "-" + digits : digits;
}

void UIBlockWidget::SetBlock(const BlockData& block) {
  selectedBlockData = &block;
  if (cell) {
    cell->SetPicture(block.Icon.Name());
    cell->Object().GetOrAddComponent<HoverOverHelper>().TermID = block.NameKey();
  }
  lastBlockCount = 0;
  OnActivate();
}

void UIBlockWidget::ServeSelection(const Ref<UIFurnaceBlockSelectScreen>& screen,
                                   const Ref<FurnaceController>& /*furnace*/) {
  parentFurnaceBlockSelectScreen = screen;
}

void UIBlockWidget::OnSnowmonSelectBlock() {
  if (selectedBlockData && GameData::IsAlive()) GameData::Instance()->snowmonBlockList.push_back(selectedBlockData);
}

void UIBlockWidget::ShowName() const {
  if (!selectedBlockData) return;
  const std::string count = CountText(GameData::GetInventoryCount(*selectedBlockData), false);
  // Right by the block, where the finger is, rather than over the menu's title or off on another row.
  kit::ShowNoteByTheTap(
      Object().Root(),
      kit::Words("INVENTORY/BlockHeld", {{"NAME", selectedBlockData->NameLocalized()}, {"NUM", count}}),
      RectOf(Object()));
}

void UIBlockWidget::OnActivate() {
  if (!isActivatedAlready && GameData::IsAlive()) {
    isActivatedAlready = true;
    GameData& game = *GameData::Instance();
    game.BlockAddedEvent -= {this, &UIBlockWidget::OnBlockAddded};
    game.BlockAddedEvent += {this, &UIBlockWidget::OnBlockAddded};
    game.OnBlockSpentEvent -= {this, &UIBlockWidget::OnBlockRemoved};
    game.OnBlockSpentEvent += {this, &UIBlockWidget::OnBlockRemoved};
    lastBlockCount = 0;
  }
  UpdateView(true);
}

void UIBlockWidget::OnDeactivate() {
  isActivatedAlready = false;
  Unsubscribe();
  selectedBlockData = nullptr;
  Object().SetActive(false);
}

void UIBlockWidget::OnDestroy() { Unsubscribe(); }

void UIBlockWidget::Unsubscribe() {
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.BlockAddedEvent -= {this, &UIBlockWidget::OnBlockAddded};
  game.OnBlockSpentEvent -= {this, &UIBlockWidget::OnBlockRemoved};
}

void UIBlockWidget::OnBlockAddded(const BlockData& block, int64_t /*count*/) {
  if (&block == selectedBlockData) UpdateView(false);
}

// Spending names no block, so every cell looks at its own count; one that did not change draws nothing.
void UIBlockWidget::OnBlockRemoved() { UpdateView(false); }

void UIBlockWidget::UpdateView(bool firstLaunch) {
  if (!selectedBlockData || !cell) return;
  const int64_t count = GameData::GetInventoryCount(*selectedBlockData);
  // The row's height follows the blocks it shows, so it must hear when one appears or disappears; a row being drawn
  // whole sizes itself afterwards.
  const bool toggled = (count > 0) != (lastBlockCount > 0);
  if (parentDisplayScrollRow && !firstLaunch && toggled) parentDisplayScrollRow->Refresh();
  if (count != lastBlockCount) {
    cell->SetCount(kit::Literal(CountText(count, shouldUseSuffixify)));
    lastBlockCount = count;
  }
  Object().SetActive(count > 0);
}
