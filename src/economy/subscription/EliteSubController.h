#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

struct PurchaseReceipt;

/// The runic subscription. Whether it is active is the store's word, given at each start from the purchases it
/// restores and after each purchase; nothing of it is saved but whether the player ever subscribed. A subscriber gets
/// a runic drip once a day, double daily rewards and the subscriber's look.
class EliteSubController : public SingletonBehaviour<EliteSubController> {
 public:
  /// The store's product id of the subscription.
  static inline const std::string ProductId = "tunnelmancer.runic.subscription";

  /// Raised when the subscription may have started or ended.
  static inline Event<> OnSubStatusChanged;

  static bool IsSubscribed() { return subscribed; }
  /// Whether screens show the subscriber's look; the same as `IsSubscribed` here.
  static bool ShowSubscribedUI() { return subscribed; }
  /// The picture that stands for the subscription where a subscriber's perk replaces an advert.
  static std::string GetSubscriptionSprite() { return "ui/subscriber"; }
  /// The store's answer. A first subscription ever starts the runic pickaxe's build-up from 0.
  static void SetSubscribed(bool active);

  /// The next drip: noon today while it is before eleven in the morning, else noon tomorrow, in local time, as UTC
  /// seconds.
  static double GetNextDripTime(double utcNow);
  /// Pays the day's drip when one is due; false when none is.
  static bool TryDrip();
  /// While logged in: a new random code goes to the backend for the chat server's bot, and the line the player gives
  /// the bot ("!discord_link ", the player id, a blank and the code) is copied and returned. Logged out: a login
  /// starts, which asks once more, and the text is empty.
  static std::string GenerateDiscordLink(bool isDiscordLink, bool retryCall);

 protected:
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Restored(const std::vector<PurchaseReceipt>& receipts);

  static inline bool subscribed = false;
};
