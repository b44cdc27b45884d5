#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

/// A finished purchase.
struct PurchaseReceipt {
  std::string productId;
  /// Unique to this purchase; the same purchase restored later keeps it.
  std::string transactionId;
};

/// Why a purchase did not go through.
enum class PurchaseFailure {
  Unavailable,
  Cancelled,
  Declined,
  Unknown,
  /// The store still holds an earlier purchase of the product, which it will settle later.
  Pending,
};

/// The phone's store of in-app purchases.
///
/// Each purchase answers exactly once, in a later frame and never inside the call: bought or failed. Main thread only.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  /// The one the game talks to. Throws when none has been installed.
  static PurchaseService& Get();
  static bool IsInstalled();
  static void Install(std::unique_ptr<PurchaseService> service);

  /// The store can be reached: purchases can be made, where it sells, and restored.
  virtual bool IsReady() const = 0;
  /// Whether this store sells anything at all. Where it does not, the game says so instead of asking to try later.
  virtual bool Sells() const = 0;
  /// Whether a purchase costs real money. The game says so plainly where it is false.
  virtual bool TakesMoney() const = 0;
  /// The product's price as the store shows it.
  virtual std::string PriceText(const std::string& productId) const = 0;
  virtual void Purchase(const std::string& productId, Callback<const PurchaseReceipt&> onBought,
                        Callback<PurchaseFailure> onFailed) = 0;
  /// Hands back the lasting purchases made earlier on this account.
  virtual void Restore(Callback<const std::vector<PurchaseReceipt>&> onRestored) = 0;
};
