#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/data/OrderedMap.h"

/// The numbers a failed backend request carries. The game looks at a few of them by value.
namespace BackendCode {
/// No network, or the service is switched off (`--offline`).
inline constexpr int Unreachable = 2;
inline constexpr int InvalidParams = 1000;
inline constexpr int AccountNotFound = 1001;
inline constexpr int InvalidEmailAddress = 1005;
inline constexpr int EmailAddressNotAvailable = 1006;
inline constexpr int InvalidPassword = 1008;
inline constexpr int UsernameNotAvailable = 1009;
inline constexpr int AccountAlreadyLinked = 1011;
/// The request needs a login and there is none.
inline constexpr int NotAuthenticated = 1074;
/// The login names an account that no longer exists.
inline constexpr int InvalidLoginTicket = 1100;
inline constexpr int InvalidEmailOrPassword = 1142;
/// The login is older than a day and must be made again.
inline constexpr int ExpiredLoginTicket = 1153;
/// A custom id, device or game-service account that another account has already claimed.
inline constexpr int IdentifierClaimed = 1184;
inline constexpr int ItemNotFound = 1301;
inline constexpr int InsufficientFunds = 1302;
inline constexpr int ScriptNotFound = 1303;
/// The backend's own storage failed.
inline constexpr int InternalError = 1399;
}  // namespace BackendCode

/// Why a request failed. The message is for the log and never holds a password or an identifier.
struct BackendError {
  int code = 0;
  std::string message;
};

/// A phone as the backend knows it.
struct DeviceIdentity {
  std::string deviceId;
  std::string operatingSystem;
  std::string model;
};

struct LoginResult {
  std::string playerId;
  /// The login made the account.
  bool newlyCreated = false;
};

struct AccountInfo {
  std::string playerId;
  /// Empty when the account has none of these.
  std::string customId;
  std::string email;
  std::string username;
  /// The contact address, which may differ from the login address.
  std::string contactEmail;
  double created = 0;
};

/// Who may read a player data value besides the player.
enum class DataPermission { Private, Public };

struct PlayerDataRecord {
  std::string value;
  DataPermission permission = DataPermission::Private;
  double lastUpdated = 0;
};

/// Player data by key; keys without a value are absent.
using PlayerData = OrderedMap<std::string, PlayerDataRecord>;
using TitleData = OrderedMap<std::string, std::string>;

struct ScriptResult {
  /// The script's answer as JSON text; empty when it gave none.
  std::string functionResult;
  /// The script failed; `errorMessage` says why.
  bool scriptError = false;
  std::string errorMessage;
  std::vector<std::string> logs;
};

struct CatalogItem {
  std::string itemId;
  std::string displayName;
  /// JSON text, or empty.
  std::string customData;
  /// What kind of item it is, such as "PFRedeem" for one the player claims in the game's inbox; empty for none.
  std::string itemClass;
};

struct ItemInstance {
  std::string itemId;
  std::string instanceId;
  /// The class of its catalogue item; empty when no catalogue lists the item.
  std::string itemClass;
  OrderedMap<std::string, std::string> customData;
  std::string annotation;
  /// Units left; none for an item that is not used up.
  std::optional<int> remainingUses;
};

struct Inventory {
  std::vector<ItemInstance> items;
  /// Balances by currency code.
  OrderedMap<std::string, int> virtualCurrency;
};

struct CurrencyChange {
  std::string code;
  int balance = 0;
  /// Negative for a subtraction.
  int balanceChange = 0;
};

struct ConsumeResult {
  std::string instanceId;
  int remainingUses = 0;
};

struct StatisticValue {
  std::string name;
  int value = 0;
  int version = 0;
};

struct LeaderboardEntry {
  std::string playerId;
  std::string displayName;
  /// 0 for the first place.
  int position = 0;
  int value = 0;
};

struct Leaderboard {
  /// In rank order.
  std::vector<LeaderboardEntry> entries;
  int version = 0;
  /// Unix seconds of the next reset, for a leaderboard that resets.
  std::optional<double> nextReset;
};

struct Segment {
  std::string id;
  std::string name;
};

/// Nothing to report beyond success.
struct Done {};

/// The hosted game backend: accounts, cloud data, title data, statistics, leaderboards, catalogue and inventory.
///
/// Every request answers on the main thread, in a later frame and in request order, with either its result or an
/// error; never inside the call. Replies still come while the game is paused. Main thread only.
class Backend {
 public:
  template <class Result>
  using OnResult = Callback<const Result&>;
  using OnError = Callback<const BackendError&>;

  virtual ~Backend() = default;

  /// The one the game talks to. Throws when none has been installed.
  static Backend& Get();
  static bool IsInstalled();
  static void Install(std::unique_ptr<Backend> backend);

  /// A login has succeeded and has not been forgotten since.
  virtual bool IsLoggedIn() const = 0;
  /// The player id of the current login, or empty.
  virtual const std::string& PlayerId() const = 0;
  /// Forgets the login, as signing out does.
  virtual void ForgetCredentials() = 0;
  /// Waits for every request sent so far and delivers its reply now. For the quit, which cannot wait for frames.
  virtual void Flush() = 0;
  /// Waits until every request sent so far has been worked on; the replies still come in a later frame, as ever.
  /// A run on a virtual clock calls it after each frame, so that replies never depend on how fast the machine is.
  virtual void WaitForWork() = 0;

  // Logging in. With `create` a missing account is made; without it a missing account is `AccountNotFound`.
  virtual void LoginWithCustomId(const std::string& customId, bool create, OnResult<LoginResult> onResult,
                                 OnError onError) = 0;
  virtual void LoginWithDevice(const DeviceIdentity& device, bool create, OnResult<LoginResult> onResult,
                               OnError onError) = 0;
  virtual void LoginWithEmail(const std::string& email, const std::string& password, OnResult<LoginResult> onResult,
                              OnError onError) = 0;
  /// With a server auth code of the platform's game service.
  virtual void LoginWithGameService(const std::string& serverAuthCode, bool create, OnResult<LoginResult> onResult,
                                    OnError onError) = 0;

  // Linking another way to log in to the current account. With `force` an identifier that another account holds
  // moves to this one.
  virtual void LinkCustomId(const std::string& customId, bool force, OnResult<Done> onResult, OnError onError) = 0;
  virtual void LinkDevice(const DeviceIdentity& device, bool force, OnResult<Done> onResult, OnError onError) = 0;
  virtual void LinkGameService(const std::string& serverAuthCode, bool force, OnResult<Done> onResult,
                               OnError onError) = 0;

  virtual void GetAccountInfo(OnResult<AccountInfo> onResult, OnError onError) = 0;
  /// Lets the current account log in by e-mail and password from now on.
  virtual void AddUsernamePassword(const std::string& username, const std::string& email, const std::string& password,
                                   OnResult<Done> onResult, OnError onError) = 0;
  virtual void SetContactEmail(const std::string& email, OnResult<Done> onResult, OnError onError) = 0;
  /// Mails the account of that login address a way back in. Needs no login.
  virtual void SendAccountRecoveryEmail(const std::string& email, OnResult<Done> onResult, OnError onError) = 0;

  /// Runs a server-side script with one JSON object as its argument (empty for none).
  virtual void RunCloudScript(const std::string& name, const std::string& argumentJson, OnResult<ScriptResult> onResult,
                              OnError onError) = 0;

  /// Reads the listed keys, or all of them when the list is empty.
  virtual void GetPlayerData(const std::vector<std::string>& keys, OnResult<PlayerData> onResult, OnError onError) = 0;
  /// Sets and removes keys in one step: either all of it happens or none of it.
  virtual void UpdatePlayerData(const OrderedMap<std::string, std::string>& set, const std::vector<std::string>& remove,
                                DataPermission permission, OnResult<Done> onResult, OnError onError) = 0;
  /// Reads the listed keys, or all of them when the list is empty.
  virtual void GetTitleData(const std::vector<std::string>& keys, OnResult<TitleData> onResult, OnError onError) = 0;

  virtual void GetCatalog(const std::string& catalog, OnResult<std::vector<CatalogItem>> onResult, OnError onError) = 0;
  virtual void GetInventory(OnResult<Inventory> onResult, OnError onError) = 0;
  virtual void SubtractVirtualCurrency(const std::string& code, int amount, OnResult<CurrencyChange> onResult,
                                       OnError onError) = 0;
  virtual void ConsumeItem(const std::string& instanceId, int count, OnResult<ConsumeResult> onResult,
                           OnError onError) = 0;

  /// The current account's statistics, at their leaderboards' current versions.
  virtual void GetStatistics(OnResult<std::vector<StatisticValue>> onResult, OnError onError) = 0;
  virtual void GetLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                              OnResult<Leaderboard> onResult, OnError onError) = 0;
  /// Up to `maxResults` entries around the current player, always including that player.
  virtual void GetLeaderboardAroundPlayer(const std::string& statistic, int maxResults, OnResult<Leaderboard> onResult,
                                          OnError onError) = 0;
  virtual void GetSegments(OnResult<std::vector<Segment>> onResult, OnError onError) = 0;
  virtual void RegisterPushToken(const std::string& token, OnResult<Done> onResult, OnError onError) = 0;
};
