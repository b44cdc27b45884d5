#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "services/ServiceFaults.h"
#include "services/backend/Backend.h"

class BackendStore;

/// The backend kept on this machine, in one SQLite file that needs no set-up. Game copies with different data
/// directories that share the file are different phones of the same service.
///
/// All disk work happens on one worker thread in request order, so a request never stalls a frame. Recovery mails
/// are appended to a text file beside the backend file. With `--offline` every request fails as `Unreachable`.
class LocalBackend : public Backend {
 public:
  /// `configDirectory` holds the payloads that the version check hands out.
  LocalBackend(std::filesystem::path file, std::filesystem::path configDirectory);
  ~LocalBackend() override;

  /// "backend.sqlite" in the data directory.
  static std::filesystem::path DefaultFile();
  /// Where recovery mails of a backend file go.
  static std::filesystem::path MailFile(const std::filesystem::path& backendFile);

  /// Lets a test make every later request fail, lag or go unanswered.
  void SetFaults(const ServiceFaults& faults);

  bool IsLoggedIn() const override;
  const std::string& PlayerId() const override;
  void ForgetCredentials() override;
  void Flush() override;
  void WaitForWork() override;

  void LoginWithCustomId(const std::string& customId, bool create, OnResult<LoginResult> onResult,
                         OnError onError) override;
  void LoginWithDevice(const DeviceIdentity& device, bool create, OnResult<LoginResult> onResult,
                       OnError onError) override;
  void LoginWithEmail(const std::string& email, const std::string& password, OnResult<LoginResult> onResult,
                      OnError onError) override;
  void LoginWithGameService(const std::string& serverAuthCode, bool create, OnResult<LoginResult> onResult,
                            OnError onError) override;

  void LinkCustomId(const std::string& customId, bool force, OnResult<Done> onResult, OnError onError) override;
  void LinkDevice(const DeviceIdentity& device, bool force, OnResult<Done> onResult, OnError onError) override;
  void LinkGameService(const std::string& serverAuthCode, bool force, OnResult<Done> onResult,
                       OnError onError) override;

  void GetAccountInfo(OnResult<AccountInfo> onResult, OnError onError) override;
  void AddUsernamePassword(const std::string& username, const std::string& email, const std::string& password,
                           OnResult<Done> onResult, OnError onError) override;
  void SetContactEmail(const std::string& email, OnResult<Done> onResult, OnError onError) override;
  void SendAccountRecoveryEmail(const std::string& email, OnResult<Done> onResult, OnError onError) override;

  void RunCloudScript(const std::string& name, const std::string& argumentJson, OnResult<ScriptResult> onResult,
                      OnError onError) override;

  void GetPlayerData(const std::vector<std::string>& keys, OnResult<PlayerData> onResult, OnError onError) override;
  void UpdatePlayerData(const OrderedMap<std::string, std::string>& set, const std::vector<std::string>& remove,
                        DataPermission permission, OnResult<Done> onResult, OnError onError) override;
  void GetTitleData(const std::vector<std::string>& keys, OnResult<TitleData> onResult, OnError onError) override;

  void GetCatalog(const std::string& catalog, OnResult<std::vector<CatalogItem>> onResult, OnError onError) override;
  void GetInventory(OnResult<Inventory> onResult, OnError onError) override;
  void SubtractVirtualCurrency(const std::string& code, int amount, OnResult<CurrencyChange> onResult,
                               OnError onError) override;
  void ConsumeItem(const std::string& instanceId, int count, OnResult<ConsumeResult> onResult,
                   OnError onError) override;

  void GetStatistics(OnResult<std::vector<StatisticValue>> onResult, OnError onError) override;
  void GetLeaderboard(const std::string& statistic, int startPosition, int maxResults, OnResult<Leaderboard> onResult,
                      OnError onError) override;
  void GetLeaderboardAroundPlayer(const std::string& statistic, int maxResults, OnResult<Leaderboard> onResult,
                                  OnError onError) override;
  void GetSegments(OnResult<std::vector<Segment>> onResult, OnError onError) override;
  void RegisterPushToken(const std::string& token, OnResult<Done> onResult, OnError onError) override;

 private:
  /// The login a request was made under.
  struct Session {
    std::string playerId;
    /// Set when the login was made with a custom id.
    std::string customId;
    double loginTime = 0;
  };
  enum class Needs { Nothing, Login };
  template <class Result>
  using Work = std::function<Result(BackendStore&, const Session&)>;

  template <class Result>
  void Submit(const char* what, Needs needs, Work<Result> work, OnResult<Result> onResult, OnError onError);
  void SubmitLogin(const char* what, const std::string& customId, Work<LoginResult> work,
                   OnResult<LoginResult> onResult, OnError onError);
  /// An error that a request meets before any work, or none.
  std::optional<BackendError> Precheck(Needs needs) const;

  struct Machinery;
  std::unique_ptr<Machinery> machinery;
  Session session;
  std::string previousPlayerId;
  /// Set once an offline refusal has been logged; cleared when the game is online again.
  bool offlineLogged = false;
};
