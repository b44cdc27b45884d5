#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ServiceFaults.h"
#include "services/store/PurchaseService.h"

class ReplyQueue;

/// The store of this desktop. It takes no money: every purchase goes through for free, and prices read so.
/// It keeps no record of its own: a restore hands back what the game's own record says was bought, one receipt a
/// product, or nothing when no record was given.
///
/// Offline, or told to fail, a purchase fails as `Unavailable` (or the code given, read as a `PurchaseFailure`).
/// Told to stay silent it never answers, as a purchase stuck in the phone's store would not.
class LocalPurchaseService : public PurchaseService {
 public:
  LocalPurchaseService();
  ~LocalPurchaseService() override;

  /// Lets a test make later purchases fail, lag or go unanswered.
  void SetFaults(const ServiceFaults& faults);
  /// Where a restore reads the products bought earlier; asked at each restore.
  void SetOwnedProducts(std::function<std::vector<std::string>()> owned);

  bool IsReady() const override;
  bool TakesMoney() const override { return false; }
  std::string PriceText(const std::string& productId) const override;
  void Purchase(const std::string& productId, Callback<const PurchaseReceipt&> onBought,
                Callback<PurchaseFailure> onFailed) override;
  void Restore(Callback<const std::vector<PurchaseReceipt>&> onRestored) override;

 private:
  ServiceFaults faults;
  std::function<std::vector<std::string>()> ownedProducts;
  std::unique_ptr<ReplyQueue> replies;
  int purchasesMade = 0;
};
