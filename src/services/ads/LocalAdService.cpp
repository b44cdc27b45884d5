/*
 * Runs each advert as replies on one queue that share a `Showing` record: normally an opening and
 * an ending, both queued by `Show`, but only an ending when the advert is to fail. `Close` swaps
 * the pending ending for an immediate one.
 */
#include "services/ads/LocalAdService.h"

#include <algorithm>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "services/ReplyQueue.h"

/// The advert that is up, or on its way up.
struct LocalAdService::Showing {
  std::string placement;
  Callback<Outcome> onEnded;
  /// Real time at which it opened; none until then.
  std::optional<double> openedAt;
  /// The reply that will end it, which an early close replaces.
  std::optional<ReplyQueue::Ticket> ending;
  bool ended = false;
};

LocalAdService::LocalAdService() : replies(std::make_unique<ReplyQueue>()) {}

LocalAdService::~LocalAdService() = default;

void LocalAdService::SetFaults(const ServiceFaults& newFaults) { faults = newFaults; }

bool LocalAdService::IsReady(const std::string&) const {
  return !Application::IsOffline() && !faults.failWith && !faults.silent;
}

bool LocalAdService::IsShowing() const { return showing && !showing->ended; }

bool LocalAdService::Show(const std::string& placement, Callback<> onOpened, Callback<Outcome> onEnded) {
  if (IsShowing()) return false;
  showing = std::make_shared<Showing>(Showing{.placement = placement, .onEnded = std::move(onEnded)});
  Log::Info("ads: showing the local advert for {}", placement);
  if (Application::IsOffline() || faults.failWith) {
    End(Outcome::Failed, 0);
  } else if (faults.silent) {
    End(Outcome::Failed, Timeout);
  } else {
    Open(std::move(onOpened));
  }
  return true;
}

void LocalAdService::Open(Callback<> onOpened) {
  const ReplyQueue::Ticket ticket = replies->Reserve(faults.lagSeconds);
  // The reply keeps its own hold on the record, because a later `Show` puts a new one in
  // `showing`.
  replies->Fill(ticket, [ad = showing, onOpened] {
    if (ad->ended) return;
    ad->openedAt = Clock::RealTime();
    onOpened();
  });
  // With a lag of 2 and a length of 3, the ending is due no sooner than 5 seconds after the
  // request.
  End(Outcome::Watched, faults.lagSeconds + Length);
}

void LocalAdService::End(Outcome outcome, double afterSeconds) {
  // Replies come in request order, so an early close would otherwise wait behind the full-length
  // ending.
  if (showing->ending) replies->Drop(*showing->ending);
  const ReplyQueue::Ticket ticket = replies->Reserve(afterSeconds);
  showing->ending = ticket;
  replies->Fill(ticket, [ad = showing, outcome] {
    if (ad->ended) return;
    // Set before the callback runs, so that `onEnded` can already show the next advert.
    ad->ended = true;
    Log::Info("ads: the advert for {} ended: {}", ad->placement,
              outcome == Outcome::Watched  ? "watched"
              : outcome == Outcome::Closed ? "closed"
                                           : "failed");
    ad->onEnded(outcome);
  });
}

void LocalAdService::Close() {
  if (!IsShowing()) return;
  End(showing->openedAt ? Outcome::Closed : Outcome::Failed, 0);
}

double LocalAdService::SecondsLeft() const {
  if (!IsShowing() || !showing->openedAt) return IsShowing() ? Length : 0;
  // Opened at 100 and asked at 101, this gives 2. The ending may arrive a little after the time is
  // up, hence the floor of 0.
  return std::max(0.0, *showing->openedAt + Length - Clock::RealTime());
}
