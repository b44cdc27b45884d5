/*
 * Keeps one marker in step with two flags, inbox and badge. Start subscribes to the sources that
 * are switched on; each event updates its own flag and ends in UpdateView, the one place that
 * shows or hides the marker.
 */
#include "ui/hud/UIAlertPip.h"

#include "economy/inbox/InboxItemInstance.h"
#include "events/goals/SeasonalBadgeController.h"
#include "foundation/InventoryController.h"
#include "online/userdata/PFUserData.h"
#include "save/SaveData.h"

void UIAlertPip::Start() {
  if (useInbox) {
    PFUserData::OnInventoryGet -= {this, &UIAlertPip::CheckInbox};
    PFUserData::OnInventoryGet += {this, &UIAlertPip::CheckInbox};
    PFUserData::OnInventoryChanged -= {this, &UIAlertPip::CheckInbox};
    PFUserData::OnInventoryChanged += {this, &UIAlertPip::CheckInbox};
    // The save's inbox is there from the load, before any event: an item kept over a restart lights it at once, also
    // offline.
    CheckInbox();
  }
  if (useSeasonalBadge) {
    SeasonalBadgeController::OnEventBadgeLevelUp -= {this, &UIAlertPip::CheckBadge};
    SeasonalBadgeController::OnEventBadgeLevelUp += {this, &UIAlertPip::CheckBadge};
  }
}

void UIAlertPip::CheckBadge() {
  if (SeasonalBadgeController::HasUncollectedRewards()) badge = true;
  UpdateView();
}

void UIAlertPip::OnDestroy() {
  // The events are static and outlive the marker, so all three are dropped whatever the use flags
  // say.
  PFUserData::OnInventoryGet -= {this, &UIAlertPip::CheckInbox};
  PFUserData::OnInventoryChanged -= {this, &UIAlertPip::CheckInbox};
  SeasonalBadgeController::OnEventBadgeLevelUp -= {this, &UIAlertPip::CheckBadge};
}

void UIAlertPip::CheckInbox() {
  // Backend items count even without a save; the save check comes before the inventory count,
  // which is skipped when there is none.
  inbox = InboxItemInstance::BackendHasRedeemableItems() ||
          (SaveData::HasInstance() && InventoryController::Instance()->GetUnClaimedInventoryCount() > 0);
  UpdateView();
}

void UIAlertPip::UpdateView() {
  if (!targetGO) return;
  const bool shown = !dontShowDuringBeta && (inbox || badge);
  if (targetGO->ActiveSelf() != shown) targetGO->SetActive(shown);
}
