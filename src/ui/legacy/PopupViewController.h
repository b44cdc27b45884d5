#pragma once

#include <deque>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/legacy/PopupView.h"
#include "ui/legacy/PurchasePopup.h"

/// Shows the legacy popups one at a time, in the order they were asked for; the others wait in a queue. A second
/// copy of a view type is dropped while one is up or waiting, except for the types that may repeat. One a scene, on
/// "GUI_popup".
class PopupViewController : public Component {
 public:
  /// Queues the view; with `force` it replaces the current one at once, past the queue.
  void ShowPopup(std::shared_ptr<PopupView> pView, bool force = false);
  /// Nothing in the game calls it yet.
  void ShowPopupAfterDelay(std::shared_ptr<PopupView> pView, float delay, bool force = false);

  bool PopupActive() const { return currentView != nullptr; }
  /// The exact type of the view up now, or none.
  std::optional<std::type_index> CurrentPopupType() const;
  PopupView* CurrentView() const { return currentView.get(); }
  size_t QueuedCount() const { return popupQueue.size(); }
  /// Completes the current view when it is exactly of that type.
  /// Nothing in the game calls it yet.
  void ClearPopupType(std::type_index pClass);
  /// Nothing in the game calls it yet.
  void ClearCurrentPopup();
  bool QueueContainsType(std::type_index pType) const;
  /// Whether the view may join the queue.
  bool CheckPopupQueue(const PopupView& pView) const;

  /// Tells the purchase view up now how the purchase stands; nothing when another view (or none) is up.
  void SignalPurchasePopup(PurchasePopup::PurchasePopupStates pState);
  void SignalPurchasePopup(PurchaseFailure pReason);

  /// View types that may wait in the queue more than once.
  std::vector<std::type_index> DupablePopupTypes;

 protected:
  void Awake() override;
  void OnGUI() override;

 private:
  Routine ShowLater(std::shared_ptr<PopupView> pView, float delay, bool force);
  void ProcessQueue();

  std::shared_ptr<PopupView> currentView;
  std::deque<std::shared_ptr<PopupView>> popupQueue;
};
