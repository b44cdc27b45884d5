/*
 * Answers purchases and restores through a reply queue. Each call reserves a ticket with the lag
 * set at that moment, works out its result at once, and fills the ticket with a closure holding
 * its own copies of the callback and the result. Faults are read at the call, so changing them
 * later leaves earlier answers as they were.
 */
#include "services/store/LocalPurchaseService.h"

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "services/ReplyQueue.h"

LocalPurchaseService::LocalPurchaseService(bool gives) : gives(gives), replies(std::make_unique<ReplyQueue>()) {}

// Defaulted here, where `ReplyQueue` is a complete type, as the `unique_ptr` needs to delete it.
LocalPurchaseService::~LocalPurchaseService() = default;

void LocalPurchaseService::SetFaults(const ServiceFaults& newFaults) { faults = newFaults; }

bool LocalPurchaseService::IsReady() const { return !Application::IsOffline(); }

std::string LocalPurchaseService::PriceText(const std::string&) const { return gives ? "Free" : "Not sold"; }

void LocalPurchaseService::Purchase(const std::string& productId, Callback<const PurchaseReceipt&> onBought,
                                    Callback<PurchaseFailure> onFailed) {
  // Leaves before reserving, so a silent call leaves no ticket unfilled.
  if (faults.silent) return;
  const ReplyQueue::Ticket ticket = replies->Reserve(faults.lagSeconds);
  if (!gives || Application::IsOffline() || faults.failWith) {
    // A code from 0 to `Unknown` is used as it stands, even when closed or offline: 1 gives
    // `Cancelled`, while -1 or 9 gives `Unavailable`.
    const PurchaseFailure failure =
        faults.failWith && *faults.failWith >= 0 && *faults.failWith <= static_cast<int>(PurchaseFailure::Unknown)
            ? static_cast<PurchaseFailure>(*faults.failWith)
            : PurchaseFailure::Unavailable;
    Log::Info("store: the purchase of {} failed", productId);
    replies->Fill(ticket, [onFailed, failure] { onFailed(failure); });
    return;
  }
  // The run's start time keeps transaction ids of different runs apart.
  PurchaseReceipt receipt{productId, fmt::format("local-{:.0f}-{}", Clock::Utc(), ++purchasesMade)};
  Log::Info("store: {} bought as {}, free of charge", productId, receipt.transactionId);
  replies->Fill(ticket, [onBought, receipt] { onBought(receipt); });
}

void LocalPurchaseService::SetOwnedProducts(std::function<std::vector<std::string>()> owned) {
  ownedProducts = std::move(owned);
}

void LocalPurchaseService::Restore(Callback<const std::vector<PurchaseReceipt>&> onRestored) {
  if (faults.silent) return;
  const ReplyQueue::Ticket ticket = replies->Reserve(faults.lagSeconds);
  std::vector<PurchaseReceipt> receipts;
  // Offline or told to fail, a restore still answers, with an empty list. The owned products are
  // read now, not when the reply is delivered.
  if (ownedProducts && !Application::IsOffline() && !faults.failWith) {
    for (const std::string& product : ownedProducts()) receipts.push_back({product, "restored-" + product});
  }
  Log::Info("store: {} earlier purchases restored", receipts.size());
  replies->Fill(ticket, [onRestored, receipts = std::move(receipts)] { onRestored(receipts); });
}
