#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/data/FileWriter.h"
#include "services/ServiceFaults.h"
#include "services/gameservice/GameService.h"

class ReplyQueue;

/// The game service of this desktop. The platform account lives in one JSON file, which copies of the game given the
/// same file share as one player's phones do, and which a reinstall (a new data directory) keeps. Saved games are
/// entries of that file, never files named after them. Nothing leaves the machine.
///
/// Offline (`--offline`) or told to fail, sign-in and every request fail; told to stay silent, nothing answers. The
/// desktop has no views of its own: the picker hands back the newest saved game, as a player taking the top entry,
/// and the achievement and leaderboard views only log that they were asked for.
///
/// The file is written on a thread of its own, so that no request waits for the disk; until a write has landed the
/// service answers from what it keeps in memory, which is newer. A write that fails is a warning, after which the
/// file is read again rather than trusting a change it never took.
class LocalGameService : public GameService {
 public:
  explicit LocalGameService(std::filesystem::path file);
  /// Waits for the file's last write.
  ~LocalGameService() override;

  /// "game-service.json" beside the backend's file.
  static std::filesystem::path FileBeside(const std::filesystem::path& backendFile);

  void SetFaults(const ServiceFaults& faults);
  /// Signs out, as the player can in the platform's settings.
  void SignOut();
  /// The scores sent to a leaderboard, last first as "score metadata" texts; for tests.
  std::vector<std::string> ScoresOf(const std::string& leaderboardId) const;

  bool IsSignedIn() const override;
  void SignIn(OnAnswer<GameServiceStatus> onAnswer) override;
  std::string ServerAuthCode() const override;
  void OpenSavedGame(const std::string& name, OnAnswer<GameServiceStatus, SavedGame> onAnswer) override;
  void ReadSavedGame(const SavedGame& game, OnAnswer<GameServiceStatus, std::string> onAnswer) override;
  void CommitSavedGame(const SavedGame& game, const std::string& bytes, double playedSeconds,
                       const std::string& description, OnAnswer<GameServiceStatus> onAnswer) override;
  void DeleteSavedGame(const SavedGame& game) override;
  void ShowSavedGamePicker(const std::string& title, int maxShown,
                           OnAnswer<GameServiceStatus, SavedGame> onAnswer) override;
  void ReportAchievementProgress(const std::string& achievementId, double percent, OnAnswer<bool> onAnswer) override;
  bool IsAchievementUnlocked(const std::string& achievementId) const override;
  void ReportScore(const std::string& leaderboardId, int64_t score, const std::string& metadata) override;
  /// Opens the service's views, which on this desktop are screens of the game that the game hands over.
  void ShowAchievements() override;
  void ShowLeaderboards() override;
  void SetViews(std::function<void()> achievements, std::function<void()> leaderboards);
  void FinishWrites() override;

 private:
  struct Store;
  /// Whether a request may go ahead; false when it fails or is lost.
  bool Reachable() const;
  /// Queues `reply`, or drops it when the service is silent.
  void Answer(std::function<void()> reply);
  /// The file's account as last read or written: read again only when the file changed since, as another copy of
  /// the game may change it. Changes made to it are kept by `Keep`.
  Store& Load() const;
  void Keep(const Store& store) const;
  /// Takes in how the writer's last write ended, once it has ended.
  void TakeLanded() const;

  std::filesystem::path file;
  ServiceFaults faults;
  bool signedIn = false;
  std::unique_ptr<ReplyQueue> replies;
  /// What the file held when last read or written, and how the file was then: its identity, size and time.
  mutable std::unique_ptr<Store> cache;
  mutable std::array<int64_t, 5> cacheStamp{};
  std::function<void()> achievementsView, leaderboardsView;
  /// How the writer's last write ended, told on its thread: the file's stamp after it, or none when it failed.
  mutable std::mutex landedLock;
  mutable std::optional<std::optional<std::array<int64_t, 5>>> landed;
  /// Last, so that it ends first: its outcomes write to the members above.
  mutable FileWriter writer;
};
