/*
 * Ties the chest slots' saved records to the widgets in the bar. Build makes the widgets, and
 * Activate and UpdateView both go through Bind, which hands out the records and counts the
 * unlocked slots; that count decides whether arrows show. While active, scroll events choose
 * between the two arrows, until Deactivate drops the subscription.
 */
#include "chests_bosses/chests/ui/UIChestController.h"

#include <algorithm>

#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "save/SaveData.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

int UIChestController::Bind(bool activate) {
  auto& records = SaveData::Instance().chestSlotSaveDatas;
  const auto& slots = ChestManagerData::Instance()->chestSlotEntities;
  int unlocked = 0;
  for (size_t k = 0; k < slots.size(); ++k) {
    const ChestSlotEntity* slot = slots[k].Get();
    const auto record = records.find(slot->id);
    // One index serves both lists, so a widget must sit at its slot's position. Slots without a
    // saved record are passed over and keep whatever their widget had.
    if (record == records.end() || slot->isFreeSlot || k >= chestWidgets.size() || !chestWidgets[k]) continue;
    UIChestWidget& widget = *chestWidgets[k];
    // A pointer into the save data, not a copy: it holds only as long as that record does, and
    // each Bind renews it.
    widget.chestSlotSaveData = &record->second;
    if (record->second.isUnlocked) ++unlocked;
    if (activate) widget.Activate();
    widget.UpdateView();
  }
  if (!freeChestWidgets.empty() && freeChestWidgets[0]) {
    UIChestWidget& widget = *freeChestWidgets[0];
    widget.chestSlotSaveData = ChestManagerData::Instance()->freeFirstChestSlot->GetChestSlotSaveData(true);
    if (activate) widget.Activate();
    widget.UpdateView();
  }
  return unlocked;
}

void UIChestController::Activate() {
  Bind(true);
  UpdateView();
  if (chestScrollRect) {
    // Removed before it is added, so that activating twice does not leave two subscriptions.
    chestScrollRect->OnValueChanged -= {this, &UIChestController::onScrollChange};
    chestScrollRect->OnValueChanged += {this, &UIChestController::onScrollChange};
  }
}

void UIChestController::UpdateView() {
  const int unlocked = Bind(false);
  // Four unlocked slots show no arrows; a fifth brings up the holder and the right arrow.
  const bool scrolls = unlocked > ShownAcross;
  if (arrowHolder) arrowHolder->SetActive(scrolls);
  if (leftArrow) leftArrow->SetActive(false);
  if (rightArrow) rightArrow->SetActive(scrolls);
}

void UIChestController::Deactivate() {
  for (auto& widget : chestWidgets) {
    if (widget) widget->Deactivate();
  }
  for (auto& widget : freeChestWidgets) {
    if (widget) widget->Deactivate();
  }
  if (chestScrollRect) chestScrollRect->OnValueChanged -= {this, &UIChestController::onScrollChange};
}

void UIChestController::onScrollChange(Vec2 value) {
  if (!leftArrow || !rightArrow) return;
  // From 0.1 to 0.9 neither branch runs, and the arrows stay as they were.
  if (value.x < 0.1f) {
    leftArrow->SetActive(false);
    rightArrow->SetActive(true);
  } else if (value.x > 0.9f) {
    leftArrow->SetActive(true);
    rightArrow->SetActive(false);
  }
}

void UIChestController::WhenLeftArrow() { onScrollChange(Vec2(0, 1)); }
void UIChestController::WhenRightArrow() { onScrollChange(Vec2(1, 1)); }

float UIChestController::SlotSide(Vec2 viewport, float spacing) {
  // Four squares and three gaps: 436 wide with spacing 12 gives (436 - 36) / 4 = 100, or 80 if the
  // viewport is only 80 high.
  return std::min((viewport.x - 3 * spacing) * 0.25f, viewport.y);
}

UIChestController& UIChestController::Build(GameObject& parent) {
  auto row = kit::Row(kit::MakePart(parent, "ChestBar"));
  auto& bar = row.Object().AddComponent<UIChestController>();
  for (size_t k = 0; k < ChestManagerData::Instance()->chestSlotEntities.size(); ++k) {
    const ChestSlotEntity* slot = ChestManagerData::Instance()->chestSlotEntities[k].Get();
    if (slot->isFreeSlot) {
      // An empty entry holds the free slot's place, so that later widgets keep the index Bind
      // looks them up by.
      bar.chestWidgets.emplace_back();
      continue;
    }
    UIChestWidget& widget = UIChestWidget::Build(row.Object(), false);
    widget.Object().SetName("Slot-" + slot->id);
    bar.chestWidgets.emplace_back(widget);
  }
  bar.rectForChestDiscovery = row.Object();
  bar.chestViewport = row.Object();
  return bar;
}
