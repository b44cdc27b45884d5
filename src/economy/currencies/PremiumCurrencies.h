#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "foundation/SingletonBehaviour.h"

/// Where runic dust came from; each origin feeds one lifetime record. The numbers are reported and never change.
ENUM(RunicRewardOrigins, int32_t, FreeChest, DailyReward, IAP, Offerwall, ZellCode, Playfab, SubscriptionDrip, VorOre,
     Tutorial, SocialCTAs, RunicMachine, DarkMagicPencil, SeasonalBossQuest, BossRushEvent, EventBadge, DiscoveryWheel)

/// The hash that vouches for a premium balance in the save, so that a hand-edited balance is noticed. It binds the
/// currency's name to the amount. A save that never held the currency has no hash, which vouches for 0 and nothing
/// else.
namespace CurrencyHash {
std::string For(std::string_view currency, int64_t balance);
bool Vouches(const std::string& hash, std::string_view currency, int64_t balance);
}  // namespace CurrencyHash

/// The premium currency bought in the store and found in chests. Its balance lives in the save beside its hash.
///
/// `Spend` is the way to pay: it reports the spend under its sink. `_spend` pays without reporting, for callers that
/// report on their own. Every runic payment also charges the runic pickaxe's explosion.
class RunicDust : public SingletonBehaviour<RunicDust> {
 public:
  using RunicRewardOrigins = ::RunicRewardOrigins;

  /// Raised after the balance changed, and after a damaged balance was reset.
  static inline Event<> OnCurrencyUpdated;

  /// The balance, once its hash vouches for it; a balance that fails is reset to 0 with a fresh hash.
  int32_t GetCount();
  /// The balance as stored, unchecked, for display.
  int32_t UIinteger() const;

  /// Adds max(0, amount), counts it in the lifetime record and the origin's record, and reports positive earnings.
  void Award(int32_t amount, RunicRewardOrigins origin);
  /// False, with nothing spent, when the cost is negative or more than the balance; a spend of some dust is heard.
  bool Spend(int32_t cost, const std::string& sink);
  /// `Spend` without the report.
  bool _spend(int32_t cost);

  /// A balance and its hash, written into the save at once; for the import, the store and prepared saves.
  static void SetBalance(int32_t balance);
};

/// The premium currency paid for each prestige; it buys slots and the ender shop's items.
class EnderPearls : public SingletonBehaviour<EnderPearls> {
 public:
  static inline Event<> OnCurrencyUpdated;

  /// The balance, reset to 0 when its hash fails.
  int64_t GetCount();
  int64_t UIinteger() const;

  /// Adds max(0, amount) and counts it in the record of pearls earned.
  void Award(int64_t amount);
  /// False, with nothing spent, when the cost is negative or more than the balance. Reports the spend.
  bool Spend(int64_t cost, const std::string& sink);
  bool _spend(int64_t cost);

  static void SetBalance(int64_t balance);
};

/// The currency that artifacts are broken down into.
class ArtifactDust : public SingletonBehaviour<ArtifactDust> {
 public:
  static inline Event<> OnCurrencyUpdated;

  /// The balance, reset to 0 when its hash fails.
  int64_t GetCount();
  int64_t UIinteger() const;

  /// Adds max(0, amount) and counts it in the record of dust earned.
  void Award(int64_t amount);
  /// False, with nothing spent, when the cost is negative or more than the balance. Nothing is reported.
  bool _spend(int32_t cost);

  static void SetBalance(int64_t balance);
};
