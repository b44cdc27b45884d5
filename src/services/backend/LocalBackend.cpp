/*
 * Answers backend requests from a local BackendStore on one worker thread and returns the outcomes
 * through a queue of replies. A request method wraps its store call in a lambda; Submit reserves a
 * reply ticket, turns away what Precheck refuses, and otherwise posts a job with a copy of the
 * session. The job runs through Machinery::Run and fills its ticket with a closure that calls
 * onResult or onError at delivery. Logins go through SubmitLogin, which changes the session only
 * at that point. Session, faults and offline flag stay on the calling side and the store on the
 * worker, so lambdas carry their arguments by value.
 */
#include "services/backend/LocalBackend.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Dates.h"
#include "engine/host/Application.h"
#include "services/ReplyQueue.h"
#include "services/backend/BackendStore.h"
#include "services/backend/Passwords.h"

namespace {

/// A login is good for a day; after that requests answer `ExpiredLoginTicket` until the player logs in again.
constexpr double LOGIN_LIFETIME = 24 * 3600;

/// Runs jobs one after another, in the order given, on a thread of its own.
class Worker {
 public:
  Worker() : thread([this] { Run(); }) {}
  // Blocks until the queued jobs have run, since Run leaves its loop only on an empty queue. A
  // request already posted is therefore still carried out.
  ~Worker() {
    {
      // The flag changes under the mutex: set without it, it could fall between the worker's check
      // and its sleep, the wake-up would be lost and join would wait forever.
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }

  void Post(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_all();
  }

  /// Returns once every job posted so far has run.
  void WaitIdle() {
    std::unique_lock lock(mutex);
    // An empty queue alone does not mean idle, because a job is taken off the queue before it
    // runs; `busy` covers that gap. A job must not call this, as it would wait for its own end.
    idle.wait(lock, [this] { return jobs.empty() && !busy; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex);
    while (true) {
      // The condition is tested before sleeping, so a job posted before this thread first got here
      // is not missed.
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;  // stopping, with nothing left to do
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      // The job runs unlocked, so that Post does not wait behind a slow store call. No exception
      // may escape the job: it would leave the thread function and end the process.
      lock.unlock();
      job();
      // From here to the next wait the mutex is held, and `job` is destroyed within that stretch,
      // so its captures are gone before a WaitIdle caller can return.
      lock.lock();
      busy = false;
      if (jobs.empty()) idle.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<std::function<void()>> jobs;
  bool busy = false;
  bool stopping = false;
  // Declared last because the thread starts in the constructor and uses the members above at once;
  // they have to exist by then.
  std::thread thread;
};

}  // namespace

// What the jobs work with. A job keeps a reference to this object and not to the LocalBackend, and
// the worker's destructor joins before the other members are destroyed, so the reference holds for
// as long as jobs run.
struct LocalBackend::Machinery {
  Machinery() { Passwords::Prepare(); }

  // Both paths are set before the first job is posted and only read afterwards, which is why the
  // two threads can share them without a lock.
  std::filesystem::path file;
  std::filesystem::path configDirectory;
  // Read while a request is being submitted, not by the worker.
  ServiceFaults faults;
  // Filled from both sides: by Submit for a request refused at once, and by the worker for one
  // that ran.
  ReplyQueue replies;
  /// Opened on the worker at its first job and used only there.
  std::unique_ptr<BackendStore> store;
  // Last, so that the worker has stopped before anything it uses goes.
  Worker worker;

  // Opens the store on first use, and again after Run has dropped a damaged one. Damage found
  // while opening is handled here with a single retry; if the second opening fails too, the
  // exception goes on to Run.
  BackendStore& Store() {
    if (store) return *store;
    try {
      store = std::make_unique<BackendStore>(file);
    } catch (const BackendDamaged& damage) {
      SetAside(damage.what(), damage.file);
      store = std::make_unique<BackendStore>(file);
    }
    // The title's team contest, with the accounts that carry the teams' totals.
    if (const auto contest = BackendStore::ReadTeamContest(configDirectory / "TeamContest.json")) {
      // Done at each opening, so a fresh file that replaced a damaged one gets its teams again,
      // while a sound file keeps the contest it has under way.
      store->SetUpTeamContest(*contest);
    }
    return *store;
  }

  /// Does a request's work; a file found damaged on the way is set aside and the work done again on a fresh one.
  template <class Result, class Work>
  Result Run(const Work& work) {
    // `work` may be called twice, so it must leave its captures intact. Only damage leads to a
    // second try; an ordinary BackendFailure passes straight through, and so does anything thrown
    // by the second try.
    try {
      return work(Store());
    } catch (const BackendDamaged& damage) {
      // With a store open, the damaged file is the one it holds; without one, opening failed and
      // the exception names the file. The identity is copied because Identity() refers into the
      // store, which the next line destroys.
      const StoreFileIdentity damaged = store ? store->Identity() : damage.file;
      // Closed before the file is moved, and cleared so that Store() opens a new one.
      store.reset();
      SetAside(damage.what(), damaged);
      return work(Store());
    }
  }

  /// Like a save that fails its check, a damaged file is kept aside for whatever can be rescued from it; the players
  /// who had accounts in it log in anew.
  void SetAside(const std::string& why, StoreFileIdentity damaged) {
    // An empty result means nothing was moved, for instance because another game copy replaced the
    // file first. Nothing is logged then, and the caller opens whatever file now has the name.
    if (const auto moved = BackendStore::SetAside(file, damaged)) {
      Log::Warning("the backend's file {} is damaged ({}); it is kept as {} and a fresh one takes its place",
                   file.filename().string(), why, (moved->parent_path().filename() / moved->filename()).string());
    }
  }
};

LocalBackend::LocalBackend(std::filesystem::path file, std::filesystem::path configDirectory)
    : machinery(std::make_unique<Machinery>()) {
  // The worker is already running but has no job yet. The mutex taken in Post makes these values
  // visible to it.
  machinery->file = std::move(file);
  machinery->configDirectory = std::move(configDirectory);
}

// Defaulted here, where Machinery is a complete type and can be destroyed.
LocalBackend::~LocalBackend() = default;

std::filesystem::path LocalBackend::DefaultFile() { return Paths::DataDirectory() / "backend.sqlite"; }

// The mail file lies beside the store: "backend.sqlite" gives "backend-mail.txt" in the same
// directory.
std::filesystem::path LocalBackend::MailFile(const std::filesystem::path& backendFile) {
  return backendFile.parent_path() / (backendFile.stem().string() + "-mail.txt");
}

// Applies to requests submitted from now on; those already under way keep the lag and outcome they
// were given.
void LocalBackend::SetFaults(const ServiceFaults& faults) { machinery->faults = faults; }

// Stays true after the login has expired, since expiry is judged only in Precheck and does not
// clear the session.
bool LocalBackend::IsLoggedIn() const { return !session.playerId.empty(); }

const std::string& LocalBackend::PlayerId() const { return session.playerId; }

void LocalBackend::ForgetCredentials() {
  // Guarded so that a second call, with the session already empty, does not wipe the remembered
  // account.
  if (!session.playerId.empty()) previousPlayerId = session.playerId;
  session = {};
}

void LocalBackend::WaitForWork() { machinery->worker.WaitIdle(); }

void LocalBackend::Flush() {
  // Waiting comes first: once the worker is idle, the jobs posted so far have filled their
  // tickets, and the delivery below finds them.
  machinery->worker.WaitIdle();
  machinery->replies.DeliverFilled();
}

// The order decides which error is answered: being offline hides a set fault, and both apply to
// logins too. Checked only at submission, so a login that expires while its job is queued does not
// stop the job.
std::optional<BackendError> LocalBackend::Precheck(Needs needs) const {
  if (Application::IsOffline()) return BackendError{BackendCode::Unreachable, "the game is offline"};
  if (machinery->faults.failWith) return BackendError{*machinery->faults.failWith, "told to fail"};
  if (needs == Needs::Nothing) return std::nullopt;
  if (session.playerId.empty()) return BackendError{BackendCode::NotAuthenticated, "this request needs a login"};
  // Counted in seconds from the delivery of the login's reply: at exactly 86400 the login still
  // holds, just beyond that it is refused.
  if (Clock::Utc() - session.loginTime > LOGIN_LIFETIME) {
    return BackendError{BackendCode::ExpiredLoginTicket, "the login has expired"};
  }
  return std::nullopt;
}

template <class Result>
void LocalBackend::Submit(const char* what, Needs needs, Work<Result> work, OnResult<Result> onResult,
                          OnError onError) {
  // Neither callback will ever be called, and the work is not done either.
  if (machinery->faults.silent) return;
  // Reserved before anything else happens, so tickets are taken in the order of the requests,
  // whichever thread fills them later.
  const ReplyQueue::Ticket ticket = machinery->replies.Reserve(machinery->faults.lagSeconds);
  // Builds the reply for an error. The log line is written at delivery, not when the error arises,
  // so `what` must still be valid then; the callers pass string literals.
  const auto fail = [what, onError](BackendError error) {
    return [what, onError, error] {
      Log::Info("backend: {} failed ({}): {}", what, error.code, error.message);
      onError(error);
    };
  };
  // Offline, every request is refused the same way: the log says so once, not at every retry.
  const bool offline = Application::IsOffline();
  // Of three requests in a row made offline, the first is logged and the next two are not. One
  // made online clears the flag, so the next offline spell is logged again.
  const bool quiet = offline && offlineLogged;
  offlineLogged = offline;
  if (const std::optional<BackendError> error = Precheck(needs)) {
    if (quiet) {
      machinery->replies.Fill(ticket, [onError, error = *error] { onError(error); });
    } else {
      machinery->replies.Fill(ticket, fail(*error));
    }
    return;
  }
  Machinery& parts = *machinery;
  // The session is copied here, so the job acts for the player logged in at submission even if
  // another login is adopted before it runs.
  parts.worker.Post([&parts, ticket, work = std::move(work), onResult, fail, requestSession = session] {
    try {
      Result result = parts.Run<Result>([&](BackendStore& store) { return work(store, requestSession); });
      parts.replies.Fill(ticket, [onResult, result = std::move(result)] { onResult(result); });
    } catch (const BackendFailure& failure) {
      // Caught ahead of std::exception, its base, which would lose the code. Damage that outlasts
      // Run's second try also ends here, as InternalError.
      parts.replies.Fill(ticket, fail({failure.code, failure.what()}));
    } catch (const std::exception& error) {
      parts.replies.Fill(ticket, fail({BackendCode::InternalError, error.what()}));
    }
  });
}

void LocalBackend::SubmitLogin(const char* what, const std::string& customId, Work<LoginResult> work,
                               OnResult<LoginResult> onResult, OnError onError) {
  // The new login takes effect as its reply is handed over, so that requests made before it keep their own.
  const OnResult<LoginResult> adopt = OnResult<LoginResult>::Unowned([this, what, customId,
                                                                      onResult](const LoginResult& result) {
    // After logging in to A and then B, the previous account is A; logging in to B again leaves it
    // at A. After ForgetCredentials the session is empty, and the account remembered there stays.
    if (session.playerId != result.playerId && !session.playerId.empty()) previousPlayerId = session.playerId;
    // The whole session is replaced, so the lifetime starts anew even for the same account, and a
    // login by other means clears the custom id.
    session = {.playerId = result.playerId, .customId = customId, .loginTime = Clock::Utc()};
    Log::Info("backend: logged in to {} by {}{}", result.playerId, what, result.newlyCreated ? ", a new account" : "");
    onResult(result);
  });
  Submit<LoginResult>(what, Needs::Nothing, std::move(work), adopt, onError);
}

// Logging in

void LocalBackend::LoginWithCustomId(const std::string& customId, bool create, OnResult<LoginResult> onResult,
                                     OnError onError) {
  SubmitLogin(
      "custom id", customId,
      [customId, create](BackendStore& store, const Session&) { return store.LoginWithCustomId(customId, create); },
      onResult, onError);
}

void LocalBackend::LoginWithDevice(const DeviceIdentity& device, bool create, OnResult<LoginResult> onResult,
                                   OnError onError) {
  // The custom id is left empty, as in the other logins made without one, so scripts see an empty
  // `loginCustomId`.
  SubmitLogin(
      "device", {},
      [device, create](BackendStore& store, const Session&) { return store.LoginWithDevice(device, create); }, onResult,
      onError);
}

void LocalBackend::LoginWithEmail(const std::string& email, const std::string& password, OnResult<LoginResult> onResult,
                                  OnError onError) {
  SubmitLogin(
      "e-mail", {},
      [email, password](BackendStore& store, const Session&) { return store.LoginWithEmail(email, password); },
      onResult, onError);
}

void LocalBackend::LoginWithGameService(const std::string& serverAuthCode, bool create, OnResult<LoginResult> onResult,
                                        OnError onError) {
  SubmitLogin(
      "game service", {},
      [serverAuthCode, create](BackendStore& store, const Session&) {
        return store.LoginWithGameService(serverAuthCode, create);
      },
      onResult, onError);
}

// Linking

void LocalBackend::LinkCustomId(const std::string& customId, bool force, OnResult<Done> onResult, OnError onError) {
  // The store call returns nothing, so Done stands in as the result that Submit passes on. A
  // refusal arrives as an exception and goes to onError.
  Submit<Done>(
      "linking a custom id", Needs::Login,
      [customId, force](BackendStore& store, const Session& login) {
        store.LinkCustomId(login.playerId, customId, force);
        return Done{};
      },
      onResult, onError);
}

void LocalBackend::LinkDevice(const DeviceIdentity& device, bool force, OnResult<Done> onResult, OnError onError) {
  Submit<Done>(
      "linking a device", Needs::Login,
      [device, force](BackendStore& store, const Session& login) {
        store.LinkDevice(login.playerId, device, force);
        return Done{};
      },
      onResult, onError);
}

void LocalBackend::LinkGameService(const std::string& serverAuthCode, bool force, OnResult<Done> onResult,
                                   OnError onError) {
  Submit<Done>(
      "linking a game-service account", Needs::Login,
      [serverAuthCode, force](BackendStore& store, const Session& login) {
        store.LinkGameService(login.playerId, serverAuthCode, force);
        return Done{};
      },
      onResult, onError);
}

// The account

void LocalBackend::GetAccountInfo(OnResult<AccountInfo> onResult, OnError onError) {
  Submit<AccountInfo>(
      "reading the account", Needs::Login,
      [](BackendStore& store, const Session& login) { return store.GetAccountInfo(login.playerId); }, onResult,
      onError);
}

void LocalBackend::AddUsernamePassword(const std::string& username, const std::string& email,
                                       const std::string& password, OnResult<Done> onResult, OnError onError) {
  Submit<Done>(
      "adding an e-mail login", Needs::Login,
      [username, email, password](BackendStore& store, const Session& login) {
        store.AddUsernamePassword(login.playerId, username, email, password);
        return Done{};
      },
      onResult, onError);
}

void LocalBackend::SetContactEmail(const std::string& email, OnResult<Done> onResult, OnError onError) {
  Submit<Done>(
      "setting the contact address", Needs::Login,
      [email](BackendStore& store, const Session& login) {
        store.SetContactEmail(login.playerId, email);
        return Done{};
      },
      onResult, onError);
}

void LocalBackend::SendAccountRecoveryEmail(const std::string& email, OnResult<Done> onResult, OnError onError) {
  const std::filesystem::path mail = MailFile(machinery->file);
  // Needs no login, since it serves players who cannot log in.
  Submit<Done>(
      "sending a recovery mail", Needs::Nothing,
      [email, mail](BackendStore& store, const Session&) {
        // Runs before the mail is written: a refused address leaves no mail. As the only store
        // call here, it also ensures that a repeat after damage does not write the mail twice.
        store.CheckRecoveryAddress(email);
        std::ofstream out(mail, std::ios::app);
        out << "To: " << email << "\nDate: " << IsoText(Clock::Utc())
            << "\nSubject: Your Tunnelmancer account\n\n"
               "Someone asked to recover the Tunnelmancer account that logs in with this address.\n"
               "If it was you, log in again with your address and password; if not, you can ignore this mail.\n\n";
        // A file that could not be opened leaves the stream failed, and the request is answered
        // with an error.
        if (!out) throw BackendFailure(BackendCode::InternalError, "the mail could not be written");
        return Done{};
      },
      onResult, onError);
}

// Scripts and data

void LocalBackend::RunCloudScript(const std::string& name, const std::string& argumentJson,
                                  OnResult<ScriptResult> onResult, OnError onError) {
  // Gathered on the calling side, because the job must not read this object's members from the
  // worker.
  const ScriptContext context{.previousPlayerId = previousPlayerId,
                              .loginCustomId = session.customId,
                              .configDirectory = machinery->configDirectory};
  Submit<ScriptResult>(
      "running a script", Needs::Login,
      [name, argumentJson, context](BackendStore& store, const Session& login) {
        return store.RunScript(login.playerId, name, argumentJson, context);
      },
      onResult, onError);
}

void LocalBackend::GetPlayerData(const std::vector<std::string>& keys, OnResult<PlayerData> onResult, OnError onError) {
  Submit<PlayerData>(
      "reading player data", Needs::Login,
      [keys](BackendStore& store, const Session& login) { return store.GetPlayerData(login.playerId, keys); }, onResult,
      onError);
}

void LocalBackend::UpdatePlayerData(const OrderedMap<std::string, std::string>& set,
                                    const std::vector<std::string>& remove, DataPermission permission,
                                    OnResult<Done> onResult, OnError onError) {
  Submit<Done>(
      "writing player data", Needs::Login,
      [set, remove, permission](BackendStore& store, const Session& login) {
        store.UpdatePlayerData(login.playerId, set, remove, permission);
        return Done{};
      },
      onResult, onError);
}

void LocalBackend::GetTitleData(const std::vector<std::string>& keys, OnResult<TitleData> onResult, OnError onError) {
  // The answer does not depend on the player, yet a login is required, as it is for the catalogue
  // and the plain leaderboard.
  Submit<TitleData>(
      "reading title data", Needs::Login,
      [keys](BackendStore& store, const Session&) { return store.GetTitleData(keys); }, onResult, onError);
}

// Catalogue, inventory and currency

void LocalBackend::GetCatalog(const std::string& catalog, OnResult<std::vector<CatalogItem>> onResult,
                              OnError onError) {
  Submit<std::vector<CatalogItem>>(
      "reading the catalogue", Needs::Login,
      [catalog](BackendStore& store, const Session&) { return store.GetCatalog(catalog); }, onResult, onError);
}

void LocalBackend::GetInventory(OnResult<Inventory> onResult, OnError onError) {
  Submit<Inventory>(
      "reading the inventory", Needs::Login,
      [](BackendStore& store, const Session& login) { return store.GetInventory(login.playerId); }, onResult, onError);
}

void LocalBackend::SubtractVirtualCurrency(const std::string& code, int amount, OnResult<CurrencyChange> onResult,
                                           OnError onError) {
  // The amount is passed on as given; what the store refuses comes back through onError.
  Submit<CurrencyChange>(
      "subtracting currency", Needs::Login,
      [code, amount](BackendStore& store, const Session& login) {
        return store.SubtractVirtualCurrency(login.playerId, code, amount);
      },
      onResult, onError);
}

void LocalBackend::ConsumeItem(const std::string& instanceId, int count, OnResult<ConsumeResult> onResult,
                               OnError onError) {
  Submit<ConsumeResult>(
      "consuming an item", Needs::Login,
      [instanceId, count](BackendStore& store, const Session& login) {
        return store.ConsumeItem(login.playerId, instanceId, count);
      },
      onResult, onError);
}

// Statistics, leaderboards and segments

void LocalBackend::GetStatistics(OnResult<std::vector<StatisticValue>> onResult, OnError onError) {
  Submit<std::vector<StatisticValue>>(
      "reading statistics", Needs::Login,
      [](BackendStore& store, const Session& login) { return store.GetStatistics(login.playerId); }, onResult, onError);
}

void LocalBackend::GetLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                  OnResult<Leaderboard> onResult, OnError onError) {
  Submit<Leaderboard>(
      "reading a leaderboard", Needs::Login,
      [statistic, startPosition, maxResults](BackendStore& store, const Session&) {
        return store.GetLeaderboard(statistic, startPosition, maxResults);
      },
      onResult, onError);
}

void LocalBackend::GetLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                              OnResult<Leaderboard> onResult, OnError onError) {
  // Unlike GetLeaderboard, the range is set by the player of the submitting session, so no start
  // position is taken.
  Submit<Leaderboard>(
      "reading a leaderboard", Needs::Login,
      [statistic, maxResults](BackendStore& store, const Session& login) {
        return store.GetLeaderboardAroundPlayer(login.playerId, statistic, maxResults);
      },
      onResult, onError);
}

void LocalBackend::GetSegments(OnResult<std::vector<Segment>> onResult, OnError onError) {
  Submit<std::vector<Segment>>(
      "reading segments", Needs::Login,
      [](BackendStore& store, const Session& login) { return store.GetSegments(login.playerId); }, onResult, onError);
}

void LocalBackend::RegisterPushToken(const std::string& token, OnResult<Done> onResult, OnError onError) {
  Submit<Done>(
      "registering for push messages", Needs::Login,
      [token](BackendStore& store, const Session& login) {
        store.RegisterPushToken(login.playerId, token);
        return Done{};
      },
      onResult, onError);
}
