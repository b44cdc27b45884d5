#include "ui/hud/UIAlertPip.h"

#include "economy/inbox/InboxItemInstance.h"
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
  // TODO(seasons): a second source, lit for good by a seasonal badge level-up that left a reward uncollected
}

void UIAlertPip::OnDestroy() {
  PFUserData::OnInventoryGet -= {this, &UIAlertPip::CheckInbox};
  PFUserData::OnInventoryChanged -= {this, &UIAlertPip::CheckInbox};
}

void UIAlertPip::CheckInbox() {
  inbox = InboxItemInstance::BackendHasRedeemableItems() ||
          (SaveData::HasInstance() && InventoryController::Instance()->GetUnClaimedInventoryCount() > 0);
  UpdateView();
}

void UIAlertPip::UpdateView() {
  if (!targetGO) return;
  const bool shown = !dontShowDuringBeta && inbox;
  if (targetGO->ActiveSelf() != shown) targetGO->SetActive(shown);
}
