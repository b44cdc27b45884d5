#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Enum.h"
#include "engine/scene/Routine.h"
#include "foundation/SingletonBehaviour.h"

struct PurchaseReceipt;
enum class PurchaseFailure;
enum class Tone;

/// The store's products. The numbers are reported and never change.
ENUM(IAP, int32_t, RunicSmall = 0, RunicMed = 1, RunicLarge = 2, RunicXLarge = 3, RunicXXLarge = 4,
     RunicSubscription = 5, SpecialOffer = 8, ExplorerOffer = 9, ExplorerOfferPlus = 10)

/// A product that pays runic dust.
struct RunicPack {
  IAP product = IAP::RunicSmall;
  int32_t runic = 0;
};

/// Buys the store's products through the purchase service and pays what they hold.
///
/// One purchase runs at a time: a second tap while one is on its way does nothing, so a product is never paid twice.
/// While it runs a `PurchasePopup` says how it stands.
class IAPController : public SingletonBehaviour<IAPController> {
 public:
  /// The store product id of each product.
  static const std::map<IAP, std::string>& IAPIDs();
  /// The runic packs, smallest first, with the amounts of the game's balance.
  static const std::vector<RunicPack>& RunicPacks();
  /// The smallest pack that holds at least `runic`, or the largest when none does.
  static RunicPack PackCovering(int32_t runic);

  /// Real seconds after which a purchase the store has not settled is said to be pending.
  static constexpr double PENDING_NOTICE_SECONDS = 30;

  bool IsPurchasing() const { return pending; }
  /// Starts buying the product; nothing while another purchase runs, for an offer already bought, or when the store
  /// is not ready.
  void Purchase(IAP iapToPurchase);
  /// The price as the store shows it.
  std::string PriceText(IAP product) const;
  /// The tone of a button that shows a price: `selling` where the store sells, and a quiet one where a tap can only
  /// say that nothing is sold here, so that no such price looks like a way to buy.
  static Tone PriceTone(Tone selling);

 private:
  void Bought(const PurchaseReceipt& receipt);
  void Failed(PurchaseFailure failure);
  void Grant(IAP product);
  /// Thanks for an offer once the chests it paid have opened: each chest stands over every screen while it opens.
  Routine ThankOnceTheChestsHaveOpened(std::string offerTitleTerm);
  /// Tells a purchase view still up that the store holds the purchase as pending, which lets the player go on.
  void SignalStillPending(uint32_t attempt);

  bool pending = false;
  IAP purchasing = IAP::RunicSmall;
  /// Counts the purchases started, so that a notice meant for an earlier one is dropped.
  uint32_t purchaseAttempt = 0;
};
