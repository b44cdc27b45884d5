#include "chests_bosses/chests/ui/UIChestWidget.h"

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"
#include "economy/ads/AdsController.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/GameObject.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

ChestData* UIChestWidget::slotChestData() const {
  if (!chestSlotSaveData || !chestSlotSaveData->isUnlocked) return nullptr;
  ChestController* chests = ChestController::Instance().Get();
  return chests ? chests->SlotFor(chestSlotSaveData->slotID) : nullptr;
}

ChestData* UIChestWidget::chestData() const {
  ChestData* slot = slotChestData();
  if (!slot) return nullptr;
  if (slot->IsFreeSlot()) {
    slot->RefreshFreeChest();
    return slot;
  }
  return slot->State() == ChestState::Empty ? nullptr : slot;
}

void UIChestWidget::Activate() {
  ChestData* slot = slotChestData();
  if (!slot) return;
  slot->OnTimerChangeEvent += {this, &UIChestWidget::UpdateView};
  slot->OnChestOpenEvent += {this, &UIChestWidget::UpdateView};
  ChestController::Instance()->OnChestAdded -= {this, &UIChestWidget::UpdateView};
  ChestController::Instance()->OnChestAdded += {this, &UIChestWidget::UpdateView};
}

void UIChestWidget::Deactivate() {
  if (ChestData* slot = slotChestData()) {
    slot->OnTimerChangeEvent -= {this, &UIChestWidget::UpdateView};
    slot->OnChestOpenEvent -= {this, &UIChestWidget::UpdateView};
  }
  if (ChestController* chests = ChestController::Instance().Get())
    chests->OnChestAdded -= {this, &UIChestWidget::UpdateView};
}

Routine UIChestWidget::HideChestLater() {
  co_await Wait::Seconds(1.0);
  ShowChest(false);
  if (ChestData* slot = slotChestData()) timerText->SetText(slot->GetTimeStatusString());
}

void UIChestWidget::ShowChest(bool shown) {
  emptyRoot->SetActive(!shown);
  readyRoot->SetActive(shown);
  timerRoot->SetActive(shown);
  // The name belongs to the chest: an empty slot names none, whatever it held before.
  if (chestSizeTitleLoc) chestSizeTitleLoc->Object().SetActive(shown);
}

void UIChestWidget::UpdateView() {
  ChestData* slot = slotChestData();
  Object().SetActive(slot != nullptr);
  if (!slot) {
    StopRoutine(pendingSwitch);
    return;
  }
  // The free slot shows the chest a tap would open now: the newcomer's starter chest, later the free chest.
  slot->RefreshFreeChest();
  const ChestState state = slot->State();
  // A chest that just left keeps its picture up a moment, so the slot does not blink empty under the opening; the
  // empty slot's text waits with it, or both would show at once. Redraws meanwhile leave the wait running.
  const bool justLeft = m_prevState != ChestState::Empty && state == ChestState::Empty;
  const bool leaving = state == ChestState::Empty && (justLeft || pendingSwitch.IsRunning());
  if (leaving && !pendingSwitch.IsRunning() && IsActiveAndEnabled()) pendingSwitch = StartRoutine(HideChestLater());
  if (!pendingSwitch.IsRunning() || state != ChestState::Empty) {
    StopRoutine(pendingSwitch);
    ShowChest(state != ChestState::Empty);
  }
  // A countdown says what it counts to.
  if (state == ChestState::Timer) {
    // In a slot, narrower than its words, the time stands on a line of its own rather than break where it falls.
    const char* term = slot->IsFreeSlot() ? "CHEST_OPEN/UNLOCKS_IN" : "CHEST_OPEN/UNLOCKS_IN_LINES";
    kit::Words(term, {{"NUM", slot->GetTimeStatusString()}}).ShowOn(*timerText);
  } else if (state == ChestState::Ready && slot->Doubling() == ChestDoubling::Twin) {
    // A subscriber's free chest opens twice: the slot says so, so that the second opening is no surprise.
    kit::Words("CHEST_OPEN/CHEST_OPEN_TWICE").ShowOn(*timerText);
  } else {
    timerText->SetText(slot->GetTimeStatusString());
  }
  const Tone tone = state == ChestState::Ready ? Tone::Go : state == ChestState::Timer ? Tone::Picks : Tone::Text;
  timerText->SetTextColor(Theme::Of(tone));
  if (const ChestEntity* chest = slot->chestEntity()) {
    mainSprite->SetSprite(kit::PictureOf(chest->chestSprite.Name()));
    // The picture is built without a sprite, and so clear.
    mainSprite->SetColor(Color::White);
    // The free chest stands alone under the slots, so it says in full what it is.
    if (chestSizeTitleLoc) chestSizeTitleLoc->SetTerm(slot->IsFreeSlot() ? chest->NameKey() : chest->ShortNameKey());
  }
  m_prevState = state;
}

void UIChestWidget::OnChestTap() {
  ChestData* slot = chestData();
  if (!slot) return;
  switch (slot->State()) {
    case ChestState::Ready:
      OpenChest();
      UpdateView();
      break;
    case ChestState::Empty:
      UISimplePopup::CreatePopup("UI_POPUP/EMPTY_CHEST_SLOT_TITLE", "UI_POPUP/EMPTY_CHEST_SLOT_BODY");
      break;
    case ChestState::Active:
    case ChestState::Timer:
      if (auto* popup = UIScreenManager::Instance()->Show<UIChestInfoPopup>(UIChestInfoPopup::ScreenName)) {
        popup->SetChestData(*slot);
      }
      break;
  }
}

void UIChestWidget::OpenChest() {
  if (chestData()) CheckArtifactLimit();
}

void UIChestWidget::CheckArtifactLimit() {
  UIChestInfoPopup::ConfirmUnlessArtifactsFull({this, &UIChestWidget::CheckFreeChestDoubler});
}

void UIChestWidget::CheckFreeChestDoubler() {
  ChestData* slot = slotChestData();
  switch (slot ? slot->Doubling() : ChestDoubling::None) {
    case ChestDoubling::None:
      OpenChestFinal();
      break;
    case ChestDoubling::Twin:
      ChestController::QueueTwinOf(*slot);
      OpenChestFinal();
      break;
    case ChestDoubling::AskAdvert:
      UISimplePopup::CreatePopup_TwoButton({.titleTerm = "CHEST_OPEN/AD_DOUBLE_TITLE",
                                            .messageTerm = "CHEST_OPEN/AD_DOUBLE_BODY",
                                            .CallbackFn = {this, &UIChestWidget::WatchDoublingAd},
                                            .cancelCallbackFn = {this, &UIChestWidget::OpenChestFinal},
                                            .yesTerm = "CHEST_OPEN/AD_DOUBLE_YES",
                                            .noTerm = "CHEST_OPEN/AD_DOUBLE_NO",
                                            .p_icon = "ui/advert"});
      break;
  }
}

void UIChestWidget::WatchDoublingAd() {
  if (!AdsController::IsAlive()) return;
  UIScreenManager::Instance()->RegisterClickBlockSource(AD_CLICK_BLOCK);
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::ChestIncreaser, {this, &UIChestWidget::OnAdSuccess},
                                                Callback<>::Unowned(&UIChestWidget::AdCleanup));
}

void UIChestWidget::OnAdSuccess() {
  AdCleanup();
  ChestData* slot = slotChestData();
  if (!slot) return;
  // The twin waits in the queue and opens once the slot's own chest is done.
  ChestController::QueueTwinOf(*slot);
  OpenChestFinal();
}

void UIChestWidget::AdCleanup() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource(AD_CLICK_BLOCK);
}

void UIChestWidget::OpenChestFinal() {
  ChestData* slot = slotChestData();
  if (!slot) return;
  slot->OpenChest();
  if (UIScreenManager* screens = UIScreenManager::Instance().Get()) screens->BackToRoot();
}

UIChestWidget& UIChestWidget::Build(GameObject& parent, bool freeSlot) {
  GameObject& root = kit::MakePart(parent, freeSlot ? "FreeChest" : "ChestSlot");
  auto& face = root.AddComponent<Image>();
  Theme::Paint(face, Theme::Rounded(), Theme::Of(Tone::Card));
  auto& tap = root.AddComponent<::Button>();
  // Tall enough for the picture, the name and a countdown's two lines.
  kit::Fix(root, Vec2(Theme::CellSize + 24, Theme::CellSize + (freeSlot ? 48 : 72)), Vec2(0));
  // Four slots share a row: in a narrow column (the menus' sideways) each gives way down to a little under a cell, so
  // that all four stay in view.
  root.GetComponent<LayoutElement>()->SetMinWidth(Theme::CellSize - 8);
  auto& widget = root.AddComponent<UIChestWidget>();
  tap.OnClick += {widget, &UIChestWidget::OnChestTap};

  auto column = kit::Column(root);
  column.Pad(6);
  GameObject& empty = kit::MakePart(root, "Empty");
  // The note lies over the whole slot, out of the column's flow, and holds the middle of it where a chest would sit.
  empty.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(empty).Fill(16);
  auto emptyColumn = kit::Column(empty);
  auto& emptyLayout = *empty.GetComponent<LinearLayoutGroup>();
  emptyLayout.SetChildForceExpand(true, false);
  emptyLayout.SetChildAlignment(Alignment::MiddleCenter);
  emptyColumn.Caption("CHEST_OPEN/CHEST_EMPTY");
  widget.emptyRoot = empty;
  Image& picture = column.Picture("", Theme::IconSize);
  picture.Object().SetName("Chest");
  widget.mainSprite = picture;
  widget.readyRoot = picture.Object();
  widget.chestSizeTitleLoc = column.Caption(kit::Literal(""), Tone::Text);
  widget.timerText = column.Caption(kit::Literal(""));
  // Sideways a slot is a little narrower than "Unlocks in": the words shrink towards the floor before they break.
  TextStyle timerStyle = widget.timerText->Style();
  timerStyle.autoSize = true;
  timerStyle.maxSize = timerStyle.size;
  timerStyle.minSize = Theme::SmallestText;
  widget.timerText->SetStyle(timerStyle);
  widget.timerRoot = widget.timerText->Object();
  widget.fingerRect = root;
  return widget;
}
