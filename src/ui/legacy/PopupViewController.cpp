/*
 * Moves popups from a request to the screen through one slot and a queue. `ShowPopup` filters and
 * queues a view, `ProcessQueue` moves the front one into the empty slot, and `OnGUI` draws it on
 * each pass until its `popUpComplete` is set, then cleans it up and takes the next.
 */
#include "ui/legacy/PopupViewController.h"

#include <algorithm>

#include "engine/scene/Routine.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/FlybyPopup.h"

void PopupViewController::Awake() { DupablePopupTypes = {typeid(FlybyPopup)}; }

void PopupViewController::ShowPopup(std::shared_ptr<PopupView> pView, bool force) {
  if (!pView) return;
  // A forced view also skips the duplicate check. The view it replaces is cleaned up here, because
  // `OnGUI` will no longer see it; the waiting views stay queued and follow later.
  if (force) {
    if (currentView) currentView->baseCleanup();
    currentView = std::move(pView);
    return;
  }
  if (!CheckPopupQueue(*pView)) return;
  popupQueue.push_back(std::move(pView));
  ProcessQueue();
}

void PopupViewController::ShowPopupAfterDelay(std::shared_ptr<PopupView> pView, float delay, bool force) {
  StartRoutine(ShowLater(std::move(pView), delay, force));
}

Routine PopupViewController::ShowLater(std::shared_ptr<PopupView> pView, float delay, bool force) {
  co_await Wait::Seconds(delay);
  ShowPopup(std::move(pView), force);
}

std::optional<std::type_index> PopupViewController::CurrentPopupType() const {
  if (!currentView) return std::nullopt;
  // `typeid` on a reference to a polymorphic object yields its dynamic type; applied to the
  // pointer it would name `PopupView` for every view.
  const PopupView& view = *currentView;
  return std::type_index(typeid(view));
}

void PopupViewController::ClearPopupType(std::type_index pClass) {
  // An empty optional equals no type, so a match also proves that `currentView` is set.
  if (CurrentPopupType() == pClass) currentView->popUpComplete = true;
}

void PopupViewController::ClearCurrentPopup() {
  if (currentView) currentView->popUpComplete = true;
}

bool PopupViewController::QueueContainsType(std::type_index pType) const {
  if (CurrentPopupType() == pType) return true;
  return std::any_of(popupQueue.begin(), popupQueue.end(), [&](const std::shared_ptr<PopupView>& queued) {
    const PopupView& view = *queued;
    return std::type_index(typeid(view)) == pType;
  });
}

bool PopupViewController::CheckPopupQueue(const PopupView& pView) const {
  const std::type_index type = typeid(pView);
  if (std::find(DupablePopupTypes.begin(), DupablePopupTypes.end(), type) != DupablePopupTypes.end()) return true;
  return !QueueContainsType(type);
}

void PopupViewController::SignalPurchasePopup(PurchasePopup::PurchasePopupStates pState) {
  if (CurrentPopupType() == std::type_index(typeid(PurchasePopup))) {
    // The exact type match is what permits the `static_cast`; a class derived from `PurchasePopup`
    // would not match.
    static_cast<PurchasePopup&>(*currentView).SignalState(pState);
  }
}

void PopupViewController::SignalPurchasePopup(PurchaseFailure pReason) {
  if (CurrentPopupType() == std::type_index(typeid(PurchasePopup))) {
    static_cast<PurchasePopup&>(*currentView).SignalFailure(pReason);
  }
}

void PopupViewController::ProcessQueue() {
  if (currentView || popupQueue.empty()) return;
  // As the screens' popups do, one waits while a scene over every screen (a chest's opening) takes the taps.
  if (UIScreenManager::IsAlive() && UIScreenManager::Instance()->ModalQueueHeld()) return;
  currentView = std::move(popupQueue.front());
  popupQueue.pop_front();
}

void PopupViewController::OnGUI() {
  // Tried again on every pass, since a held modal queue may have turned the view away when it was
  // queued.
  if (!currentView) ProcessQueue();
  if (!currentView) return;
  if (!currentView->popUpComplete) {
    currentView->baseDrawView();
    return;
  }
  currentView->baseCleanup();
  // The slot must be empty before `ProcessQueue` runs, which otherwise returns at once. The view
  // it picks is first drawn on the next pass.
  currentView = nullptr;
  ProcessQueue();
}
