#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "engine/data/OrderedMap.h"
#include "services/backend/Backend.h"

struct InboxItemInstance;

/// The title data the backend holds for every player.
/// Nothing in the game uses it yet.
class PFTitleData {
 public:
  /// The values of the listed keys go to `callbackAction`; a failed read answers nothing.
  static void GetTitleData(const std::vector<std::string>& keys, Callback<const TitleData&> callbackAction,
                           bool retryCall);
};

/// The player's side of the backend beyond the save: runic dust granted there (the currency "RN", moved into the
/// game's own balance), the catalogue of granted items with the inventory, the statistics the leaderboards rank,
/// and the player's segments. Each call that needs a login makes one forced login when there is none, then tries
/// once more; backend errors are silent unless a member says otherwise.
class PFUserData {
 public:
  static inline const std::string RUNIC_CURRENCY_CODE = "RN";
  static inline const std::string TARGET_CATALOG = "PFGranted";
  static constexpr int64_t STATS_PUSH_MIN_INTERVAL = 7200;

  /// Custom data of each catalogue item by item id; none before the first catalogue read.
  static inline std::optional<OrderedMap<std::string, OrderedMap<std::string, std::string>>> CatalogCustomData;
  /// The inventory of the last read, with the catalogue's and the annotation's data filled in; none before.
  static inline std::optional<std::vector<ItemInstance>> Inventory;
  static inline Event<> OnInventoryGet;
  static inline Event<> OnInventoryChanged;

  /// Reads the catalogue, then runs `callback`. A failed read is retried 5 s later, at most 10 times a run.
  static void GetCatalogs(Callback<> callback, bool retryCall);
  /// Reads the inventory and the balances, and moves any "RN" into runic dust.
  static void CheckVirtualCurrencies(bool retryCall);
  /// Uses up one unit of the backend instance behind an inbox entry. Once the backend has taken it, the last
  /// inventory read forgets that unit, `OnInventoryChanged` is raised and `callback` hears the entry; a refusal or a
  /// backend that cannot be reached runs `fail` instead. Nothing is sent for an entry that has no backend instance.
  static void ConsumeItem(const InboxItemInstance& inboxItemInstance, Callback<const InboxItemInstance&> callback,
                          Callback<> fail = nullptr);
  /// Sends one object of statistics; success restarts the two-hour window of the full push.
  static void UpdateUserStat(const std::string& paramJson, bool retryCall);
  /// Adds to a team account's statistics; `callback` hears the result, or none on an error.
  static void UpdateOtherUserStat(const std::string& paramJson, bool retryCall,
                                  Callback<std::optional<ScriptResult>> callback);
  /// The full push of 25 statistics, at most every two hours.
  static void UpdateUserStats(bool retryCall);
  /// The player's value of one statistic, 0 when there is none. A failed read answers nothing.
  /// Nothing in the game calls it yet.
  static void GetStatistic(const std::string& statName, Callback<int> callback);
  /// Reads the player's segments into the save.
  static void CheckPFSegements(bool retryCall);
  static void FireInventoryGetEvent() { OnInventoryGet(); }
  /// Nothing in the game calls it yet.
  static void FireInventoryChangedEvent() { OnInventoryChanged(); }
  /// Seconds since the purchase by the device's clock; -1 when there was none.
  static int32_t GetSecondsSinceLastPurchase(int64_t unixLastPurchase);

  /// The 25 members of the full push, in their order.
  static std::string StatsPayload();
  /// True with a login. Without one it is false, and on a first try a forced login starts that runs `retry`.
  static bool LoggedInOrRetry(bool retryCall, std::function<void()> retry);

 private:
  static void OnInventory(const ::Inventory& result);
  /// Takes a consumed unit of an instance out of the last inventory read.
  static void ForgetConsumed(const ConsumeResult& consumed);
  static void RunStatScript(const std::string& paramJson);

  static inline int32_t _getCatalogAttempts = 0;
};
