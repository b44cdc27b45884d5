#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ServiceFaults.h"
#include "services/store/PurchaseService.h"

class ReplyQueue;

/// The store of this desktop. It takes no money, so it sells nothing unless told to give: then every purchase goes
/// through for free, and prices read so. Closed, prices read "Not sold" and every purchase fails as
/// `Unavailable`. It keeps no record of its own: either way a restore hands back what the game's own record says was
/// bought, one receipt a product, or nothing when no record was given.
///
/// Offline, or told to fail, a purchase fails as `Unavailable` (or the code given, read as a `PurchaseFailure`).
/// Told to stay silent it never answers, as a purchase stuck in the phone's store would not.
class LocalPurchaseService : public PurchaseService {
 public:
  /// `gives`: purchases go through for free (for tests and for trying the store); else the store is closed.
  explicit LocalPurchaseService(bool gives = true);
  ~LocalPurchaseService() override;

  /// Lets a test make later purchases fail, lag or go unanswered.
  void SetFaults(const ServiceFaults& faults);
  /// Where a restore reads the products bought earlier; asked at each restore.
  void SetOwnedProducts(std::function<std::vector<std::string>()> owned);

  bool IsReady() const override;
  bool Sells() const override { return gives; }
  bool TakesMoney() const override { return false; }
  std::string PriceText(const std::string& productId) const override;
  void Purchase(const std::string& productId, Callback<const PurchaseReceipt&> onBought,
                Callback<PurchaseFailure> onFailed) override;
  void Restore(Callback<const std::vector<PurchaseReceipt>&> onRestored) override;

 private:
  bool gives;
  ServiceFaults faults;
  std::function<std::vector<std::string>()> ownedProducts;
  std::unique_ptr<ReplyQueue> replies;
  int purchasesMade = 0;
};
