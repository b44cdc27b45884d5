#include "services/gameservice/LocalGameService.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SystemRandom.h"
#include "engine/data/DataError.h"
#include "engine/data/Encoding.h"
#include "engine/data/Files.h"
#include "engine/host/Application.h"
#include "services/ReplyQueue.h"

using Json = nlohmann::ordered_json;

/// The platform account: {"account": id, "games": {name: {...}}, "achievements": {id: percent}, "scores": {...}}.
/// Its members are kept apart, in the file's order, each shared with the writes of it still on their way: a change
/// copies only the member it touches, and only while a write still holds it, so that an achievement does not copy
/// every saved game to write the file.
struct LocalGameService::Store {
  using Members = std::vector<std::pair<std::string, std::shared_ptr<Json>>>;
  Members members;

  Store() = default;
  explicit Store(Json&& json) {
    for (auto& [key, value] : json.items()) members.emplace_back(key, std::make_shared<Json>(std::move(value)));
  }

  /// The member `key`, or null when absent.
  const Json& Read(const char* key) const {
    static const Json none;
    const auto found = std::ranges::find(members, key, &Members::value_type::first);
    return found == members.end() ? none : *found->second;
  }
  /// The member `key` to change, made (null) at the end when absent, and copied first when a write still holds it.
  Json& Edit(const char* key) {
    auto found = std::ranges::find(members, key, &Members::value_type::first);
    if (found == members.end()) {
      members.emplace_back(key, std::make_shared<Json>());
      return *members.back().second;
    }
    std::shared_ptr<Json>& member = found->second;
    if (member.use_count() > 1) {
      member = std::make_shared<Json>(*member);
    } else {
      // The writer's reads of it end before it lets go of it.
      std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *member;
  }
  /// The object `key` to change, made empty when absent or not an object.
  Json& Member(const char* key) {
    Json& member = Edit(key);
    if (!member.is_object()) member = Json::object();
    return member;
  }
  /// The object `key` to read: empty when absent or not an object.
  const Json& Object(const char* key) const {
    static const Json empty = Json::object();
    const Json& member = Read(key);
    return member.is_object() ? member : empty;
  }
  const Json& Games() const { return Object("games"); }
  Json& Games() { return Member("games"); }
  std::string Account() const {
    const Json& account = Read("account");
    return account.is_string() ? account.get<std::string>() : std::string();
  }
};

namespace {

/// True when `member` is absent or passes `fits`.
template <class Fits>
bool AbsentOr(const Json& object, const char* member, Fits fits) {
  return !object.contains(member) || fits(object[member]);
}

/// An object whose every value passes `fits`.
template <class Fits>
bool ObjectOf(const Json& value, Fits fits) {
  return value.is_object() && std::ranges::all_of(value, fits);
}

/// Whether every member that the service reads has the type it reads it as. The file is shared by copies of the
/// game and open to hand edits, so it is checked whole before use.
bool IsWellFormed(const Json& json) {
  const auto isText = [](const Json& value) { return value.is_string(); };
  const auto isNumber = [](const Json& value) { return value.is_number(); };
  const auto isGame = [&](const Json& game) {
    return game.is_object() && AbsentOr(game, "description", isText) && AbsentOr(game, "playedSeconds", isNumber) &&
           AbsentOr(game, "lastModified", isNumber) && AbsentOr(game, "bytes", isText);
  };
  const auto isScoreList = [&](const Json& list) { return list.is_array() && std::ranges::all_of(list, isText); };
  return json.is_object() && AbsentOr(json, "account", isText) &&
         AbsentOr(json, "games", [&](const Json& games) { return ObjectOf(games, isGame); }) &&
         AbsentOr(json, "achievements", [&](const Json& all) { return ObjectOf(all, isNumber); }) &&
         AbsentOr(json, "scores", [&](const Json& all) { return ObjectOf(all, isScoreList); });
}

/// How the file stands on disk: its device, inode, size and last change; all zero when it is absent. Files are
/// replaced whole by a rename, so any write by any copy of the game changes it.
std::array<int64_t, 5> StampOf(const std::filesystem::path& file) {
  struct stat status{};
  if (stat(file.c_str(), &status) != 0) return {};
  return {static_cast<int64_t>(status.st_dev), static_cast<int64_t>(status.st_ino),
          static_cast<int64_t>(status.st_size), static_cast<int64_t>(status.st_mtim.tv_sec),
          static_cast<int64_t>(status.st_mtim.tv_nsec)};
}

SavedGame Describe(const std::string& name, const Json& entry) {
  return {.name = name,
          .description = entry.value("description", ""),
          .playedSeconds = entry.value("playedSeconds", 0.0),
          .lastModified = entry.value("lastModified", 0.0)};
}

}  // namespace

LocalGameService::LocalGameService(std::filesystem::path file)
    : file(file), replies(std::make_unique<ReplyQueue>()), writer(std::move(file)) {}

LocalGameService::~LocalGameService() = default;

std::filesystem::path LocalGameService::FileBeside(const std::filesystem::path& backendFile) {
  return backendFile.parent_path() / "game-service.json";
}

void LocalGameService::SetFaults(const ServiceFaults& newFaults) { faults = newFaults; }

void LocalGameService::SignOut() { signedIn = false; }

bool LocalGameService::Reachable() const { return !Application::IsOffline() && !faults.failWith && !faults.silent; }

void LocalGameService::Answer(std::function<void()> reply) {
  if (faults.silent) return;
  replies->Fill(replies->Reserve(faults.lagSeconds), std::move(reply));
}

LocalGameService::Store& LocalGameService::Load() const {
  // Until a write has landed, what is kept here is newer than the file.
  if (cache && writer.IsBusy()) return *cache;
  TakeLanded();
  const std::array<int64_t, 5> stamp = StampOf(file);
  if (cache && stamp == cacheStamp) return *cache;
  cache = std::make_unique<Store>();
  cacheStamp = stamp;
  Store& store = *cache;
  if (stamp == std::array<int64_t, 5>{}) return store;
  std::string damage;
  try {
    Json json = Json::parse(ReadFile(file));
    if (IsWellFormed(json)) {
      store = Store(std::move(json));
    } else {
      damage = "a member has the wrong type";
    }
  } catch (const std::exception& error) {
    damage = error.what();
  }
  if (damage.empty()) return store;
  // Its saved games may be all that is left of a save: they stay in the copy for whoever can rescue them.
  try {
    const std::filesystem::path copy = KeepDamagedCopy(file);
    Log::Warning("the game service's file cannot be read ({}); it is kept as {} and the service starts empty", damage,
                 copy.filename().string());
  } catch (const DataError& stuck) {
    Log::Warning("the game service's file cannot be read ({}); it starts empty, and {}", damage, stuck.what());
  }
  cacheStamp = StampOf(file);
  return store;
}

void LocalGameService::Keep(const Store& store) const {
  // Laid out and written by the writer from the members as they stand now, which later changes leave alone; the file
  // holds saved games, and laying it out takes a while.
  writer.Write(
      [members = store.members] {
        Json json = Json::object();
        for (const auto& [key, member] : members) json[key] = *member;
        return json.dump(1, ' ', false, Json::error_handler_t::replace);
      },
      [this](const std::string& failure) {
        std::optional<std::array<int64_t, 5>> stamp;
        if (failure.empty()) {
          stamp = StampOf(file);
        } else {
          Log::Warning("the game service could not keep its file: {}", failure);
        }
        const std::lock_guard guard(landedLock);
        landed = stamp;
      });
}

void LocalGameService::TakeLanded() const {
  const std::lock_guard guard(landedLock);
  if (!landed) return;
  if (*landed) {
    cacheStamp = **landed;
  } else {
    // What the file holds is read again, rather than a change it never took.
    cache.reset();
  }
  landed.reset();
}

void LocalGameService::FinishWrites() { writer.Finish(); }

bool LocalGameService::IsSignedIn() const { return signedIn; }

void LocalGameService::SignIn(OnAnswer<GameServiceStatus> onAnswer) {
  if (!Reachable()) {
    Answer([onAnswer] { onAnswer(GameServiceStatus::Failed); });
    return;
  }
  Store& store = Load();
  // An empty account, as a damaged file may hold, could never log in to the backend: it is made again.
  if (store.Account().empty()) {
    store.Edit("account") = SystemRandom::Hex(8);
    Keep(store);
  }
  Answer([this, onAnswer] {
    signedIn = true;
    onAnswer(GameServiceStatus::Success);
  });
}

std::string LocalGameService::ServerAuthCode() const {
  if (!signedIn) return {};
  return Load().Account();
}

void LocalGameService::OpenSavedGame(const std::string& name, OnAnswer<GameServiceStatus, SavedGame> onAnswer) {
  if (!Reachable() || !signedIn || name.empty()) {
    Answer([onAnswer, name] { onAnswer(GameServiceStatus::Failed, SavedGame{.name = name}); });
    return;
  }
  const Store& store = Load();
  const Json& games = store.Games();
  SavedGame game = games.contains(name) ? Describe(name, games[name]) : SavedGame{.name = name};
  Answer([onAnswer, game] { onAnswer(GameServiceStatus::Success, game); });
}

void LocalGameService::ReadSavedGame(const SavedGame& game, OnAnswer<GameServiceStatus, std::string> onAnswer) {
  if (!Reachable() || !signedIn) {
    Answer([onAnswer] { onAnswer(GameServiceStatus::Failed, std::string()); });
    return;
  }
  const Store& store = Load();
  const Json& games = store.Games();
  std::string bytes;
  GameServiceStatus status = GameServiceStatus::Success;
  if (games.contains(game.name)) {
    try {
      bytes = Base64Decode(games[game.name].value("bytes", ""));
    } catch (const std::exception&) {
      status = GameServiceStatus::Failed;
    }
  }
  Answer([onAnswer, status, bytes = std::move(bytes)] { onAnswer(status, bytes); });
}

void LocalGameService::CommitSavedGame(const SavedGame& game, const std::string& bytes, double playedSeconds,
                                       const std::string& description, OnAnswer<GameServiceStatus> onAnswer) {
  if (!Reachable() || !signedIn || game.name.empty()) {
    Answer([onAnswer] { onAnswer(GameServiceStatus::Failed); });
    return;
  }
  Store& store = Load();
  store.Games()[game.name] = Json{{"description", description},
                                  {"playedSeconds", playedSeconds},
                                  {"lastModified", Clock::Utc()},
                                  {"bytes", Base64Encode(bytes)}};
  Keep(store);
  Answer([onAnswer] { onAnswer(GameServiceStatus::Success); });
}

void LocalGameService::DeleteSavedGame(const SavedGame& game) {
  if (!Reachable() || !signedIn) return;
  Store& store = Load();
  if (std::as_const(store).Games().contains(game.name)) {
    store.Games().erase(game.name);
    Keep(store);
  }
}

void LocalGameService::ShowSavedGamePicker(const std::string& title, int maxShown,
                                           OnAnswer<GameServiceStatus, SavedGame> onAnswer) {
  if (!Reachable() || !signedIn || maxShown < 1) {
    Answer([onAnswer] { onAnswer(GameServiceStatus::Failed, SavedGame{}); });
    return;
  }
  Log::Info("game service: the saved-game picker \"{}\"", title);
  const Store& store = Load();
  std::optional<SavedGame> newest;
  for (const auto& [name, entry] : store.Games().items()) {
    SavedGame game = Describe(name, entry);
    if (!newest || game.lastModified > newest->lastModified) newest = game;
  }
  Answer([onAnswer, newest] {
    if (newest) {
      onAnswer(GameServiceStatus::Success, *newest);
    } else {
      onAnswer(GameServiceStatus::Cancelled, SavedGame{});
    }
  });
}

void LocalGameService::ReportAchievementProgress(const std::string& achievementId, double percent,
                                                 OnAnswer<bool> onAnswer) {
  const bool taken = Reachable() && signedIn && !achievementId.empty();
  if (taken) {
    Store& store = Load();
    Json& achievements = store.Member("achievements");
    achievements[achievementId] = std::max(percent, achievements.value(achievementId, 0.0));
    Keep(store);
  }
  Answer([onAnswer, taken] { onAnswer(taken); });
}

bool LocalGameService::IsAchievementUnlocked(const std::string& achievementId) const {
  const Store& store = Load();
  return store.Object("achievements").value(achievementId, 0.0) >= 100;
}

void LocalGameService::ReportScore(const std::string& leaderboardId, int64_t score, const std::string& metadata) {
  if (!Reachable() || !signedIn || leaderboardId.empty()) return;
  Store& store = Load();
  Json& list = store.Member("scores")[leaderboardId];
  if (!list.is_array()) list = Json::array();
  list.insert(list.begin(), std::to_string(score) + " " + metadata);
  Keep(store);
}

std::vector<std::string> LocalGameService::ScoresOf(const std::string& leaderboardId) const {
  const Store& store = Load();
  const Json& scores = store.Object("scores");
  std::vector<std::string> texts;
  if (scores.contains(leaderboardId) && scores[leaderboardId].is_array()) {
    for (const Json& text : scores[leaderboardId]) texts.push_back(text.get<std::string>());
  }
  return texts;
}

void LocalGameService::ShowAchievements() {
  Log::Info("game service: the achievements view");
  if (achievementsView) achievementsView();
}

void LocalGameService::ShowLeaderboards() {
  Log::Info("game service: the leaderboards view");
  if (leaderboardsView) leaderboardsView();
}

void LocalGameService::SetViews(std::function<void()> achievements, std::function<void()> leaderboards) {
  achievementsView = std::move(achievements);
  leaderboardsView = std::move(leaderboards);
}
