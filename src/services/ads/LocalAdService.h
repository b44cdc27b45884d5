#pragma once

#include <memory>

#include "services/ServiceFaults.h"
#include "services/ads/AdService.h"

class ReplyQueue;

/// The adverts of this desktop: no network and no advertiser. An advert is a card of `Length` seconds that the game
/// draws while `IsShowing`; it is watched once the time has run out, and closing it earlier earns nothing.
///
/// Offline, or told to fail, an advert fails at once. Told to stay silent, it never opens and fails after `Timeout`,
/// since an advert that never ends would leave the game blocked.
class LocalAdService : public AdService {
 public:
  static constexpr double Length = 3;
  static constexpr double Timeout = 10;

  LocalAdService();
  ~LocalAdService() override;

  /// Lets a test make later adverts fail, lag or go silent. A lag delays the opening.
  void SetFaults(const ServiceFaults& faults);

  bool IsReady(const std::string& placement) const override;
  bool IsShowing() const override;
  bool Show(const std::string& placement, Callback<> onOpened, Callback<Outcome> onEnded) override;
  void Close() override;
  double SecondsLeft() const override;

 private:
  void Open(Callback<> onOpened);
  void End(Outcome outcome, double afterSeconds);

  struct Showing;
  ServiceFaults faults;
  std::unique_ptr<ReplyQueue> replies;
  std::shared_ptr<Showing> showing;
};
