#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/backend/Backend.h"

/// A request that the backend refuses, with the code it answers.
class BackendFailure : public std::runtime_error {
 public:
  BackendFailure(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};

/// Which file a store has open, so that it can be told from one that has since taken its name.
struct StoreFileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const StoreFileIdentity&) const = default;
};

/// The backend's file is not a database, or is damaged inside, so that it cannot serve requests.
class BackendDamaged : public BackendFailure {
 public:
  explicit BackendDamaged(const std::string& message, StoreFileIdentity file = {})
      : BackendFailure(BackendCode::InternalError, message), file(file) {}
  /// The damaged file, when the store that found it could not be opened.
  StoreFileIdentity file;
};

/// What a script may know of the client that runs it.
struct ScriptContext {
  /// The account this client was logged in to before its current login; empty when none.
  std::string previousPlayerId;
  /// The custom id of the current login, when it was made with one.
  std::string loginCustomId;
  /// Where the payloads of the version check are authored.
  std::filesystem::path configDirectory;
};

/// The local backend's data in one SQLite file, which several game copies may share. Every call is one transaction
/// and throws `BackendFailure` when refused. One thread at a time; each thread opens a store of its own.
///
/// Calls that name a player act on that account alone; a player that no longer exists is `InvalidLoginTicket`.
///
/// The file holds accounts, so it is made readable by its owner only. Some player data keys are the backend's own
/// (`IsBackendKey`): clients read them but can neither set nor remove them, and the scripts trust only those.
class BackendStore {
 public:
  /// Throws `BackendDamaged` when the file is not a sound database.
  explicit BackendStore(const std::filesystem::path& file);
  ~BackendStore();
  BackendStore(const BackendStore&) = delete;
  BackendStore& operator=(const BackendStore&) = delete;

  LoginResult LoginWithCustomId(const std::string& customId, bool create);
  LoginResult LoginWithDevice(const DeviceIdentity& device, bool create);
  LoginResult LoginWithEmail(const std::string& email, const std::string& password);
  LoginResult LoginWithGameService(const std::string& serverAuthCode, bool create);

  void LinkCustomId(const std::string& player, const std::string& customId, bool force);
  void LinkDevice(const std::string& player, const DeviceIdentity& device, bool force);
  void LinkGameService(const std::string& player, const std::string& serverAuthCode, bool force);

  AccountInfo GetAccountInfo(const std::string& player);
  void AddUsernamePassword(const std::string& player, const std::string& username, const std::string& email,
                           const std::string& password);
  void SetContactEmail(const std::string& player, const std::string& email);
  /// Checks that an account logs in with this address; the caller sends the mail.
  void CheckRecoveryAddress(const std::string& email);
  void RegisterPushToken(const std::string& player, const std::string& token);
  void DeleteAccount(const std::string& player);

  /// The player's data, the backend's own keys among it.
  PlayerData GetPlayerData(const std::string& player, const std::vector<std::string>& keys);
  /// A client's write; `InvalidParams` for one that touches a key of the backend's own.
  void UpdatePlayerData(const std::string& player, const OrderedMap<std::string, std::string>& set,
                        const std::vector<std::string>& remove, DataPermission permission);
  /// True for the player data keys that only the backend writes.
  static bool IsBackendKey(std::string_view key);
  /// The backend's own writes and reads of those keys, for the scripts; a value no script wrote reads as empty.
  void SetBackendValue(const std::string& player, const std::string& key, const std::string& value);
  std::string BackendValue(const std::string& player, const std::string& key);
  TitleData GetTitleData(const std::vector<std::string>& keys);

  std::vector<CatalogItem> GetCatalog(const std::string& catalog);
  Inventory GetInventory(const std::string& player);
  CurrencyChange SubtractVirtualCurrency(const std::string& player, const std::string& code, int amount);
  ConsumeResult ConsumeItem(const std::string& player, const std::string& instanceId, int count);

  std::vector<StatisticValue> GetStatistics(const std::string& player);
  /// Sets statistics of the player at their leaderboards' current versions, or adds to them.
  void UpdateStatistics(const std::string& player, const OrderedMap<std::string, int>& values, bool add);
  Leaderboard GetLeaderboard(const std::string& statistic, int startPosition, int maxResults);
  Leaderboard GetLeaderboardAroundPlayer(const std::string& player, const std::string& statistic, int maxResults);
  std::vector<Segment> GetSegments(const std::string& player);
  /// True for the accounts that stand for a team on the team leaderboards.
  bool IsTeamAccount(const std::string& player);
  /// The account that owns a custom id, or empty.
  std::string PlayerWithCustomId(const std::string& customId);

  const StoreFileIdentity& Identity() const { return identity; }
  /// Moves a damaged backend file, with its journal, into ".corrupt" beside it under a name of its own, so that a
  /// fresh store can take its place. Nothing happens when `file` is no longer the file `damaged` (another copy of
  /// the game set it aside first). Returns where it went.
  static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, StoreFileIdentity damaged);

  ScriptResult RunScript(const std::string& player, const std::string& name, const std::string& argumentJson,
                         const ScriptContext& context);

  // What the backend's operators do: set up the title and grant things to players.
  void SetTitleData(const std::string& key, const std::string& value);
  void AddCatalogItem(const std::string& catalog, const CatalogItem& item);
  void GrantCurrency(const std::string& player, const std::string& code, int amount);
  /// Gives the player an instance of an item; returns its instance id.
  std::string GrantItem(const std::string& player, const std::string& itemId, const std::string& annotation,
                        std::optional<int> uses);
  /// A leaderboard whose version goes up every `periodSeconds` from `firstReset` on; 0 for one that never resets.
  void DefineLeaderboard(const std::string& statistic, double periodSeconds, double firstReset);
  /// A segment holding every player, or only those added to it.
  void DefineSegment(const Segment& segment, bool everyone);
  void AddToSegment(const std::string& player, const std::string& segmentId);
  /// Makes an account that stands for a team; returns its player id.
  std::string CreateTeamAccount(const std::string& displayName);

  /// The statistics of the team contest: each player's contributions, the teams' totals kept on the teams' own
  /// accounts, and each player's team.
  struct ContestBoards {
    std::string contributions;
    std::string totals;
    std::string selection;
  };
  /// The title's team contest: its teams with the accounts that carry their totals, and how long a period lasts.
  struct TeamContest {
    struct Team {
      int id = 0;
      std::string playerId;
      std::string name;
    };
    ContestBoards boards;
    double periodSeconds = 0;
    double firstReset = 0;
    std::vector<Team> teams;
  };
  /// Makes the teams' accounts under their authored ids and starts the contest's leaderboards; a contest already
  /// under way goes on. When a period ends, the title data "teamHistoryWinnings" gains its result and
  /// "currentTeamStandings" holds it.
  void SetUpTeamContest(const TeamContest& contest);
  /// The contest as authored in a file, or none when there is no sound one.
  static std::optional<TeamContest> ReadTeamContest(const std::filesystem::path& file);
  std::optional<ContestBoards> Contest();
  /// True for the statistics that only the backend writes: the teams' totals.
  bool IsBackendStatistic(const std::string& statistic);
  /// The account that carries a team's total, or empty.
  std::string TeamAccount(int team);

 private:
  struct Database;
  std::unique_ptr<Database> database;
  StoreFileIdentity identity;
};
