#pragma once

#include <memory>

#include "services/ServiceFaults.h"
#include "services/store/PurchaseService.h"

class ReplyQueue;

/// The store of this desktop. It takes no money: every purchase goes through for free, and prices read so.
/// Nothing is kept between runs, so there is nothing to restore.
///
/// Offline, or told to fail, a purchase fails as `Unavailable` (or the code given, read as a `PurchaseFailure`).
/// Told to stay silent it never answers, as a purchase stuck in the phone's store would not.
class LocalPurchaseService : public PurchaseService {
 public:
  LocalPurchaseService();
  ~LocalPurchaseService() override;

  /// Lets a test make later purchases fail, lag or go unanswered.
  void SetFaults(const ServiceFaults& faults);

  bool IsReady() const override;
  bool TakesMoney() const override { return false; }
  std::string PriceText(const std::string& productId) const override;
  void Purchase(const std::string& productId, Callback<const PurchaseReceipt&> onBought,
                Callback<PurchaseFailure> onFailed) override;
  void Restore(Callback<const std::vector<PurchaseReceipt>&> onRestored) override;

 private:
  ServiceFaults faults;
  std::unique_ptr<ReplyQueue> replies;
  int purchasesMade = 0;
};
