#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

/// How a request to the game service ended.
enum class GameServiceStatus { Success, Failed, Cancelled };

/// A saved game's description as the service keeps it beside the bytes.
struct SavedGame {
  std::string name;
  std::string description;
  /// Seconds of play, as the last commit gave them.
  double playedSeconds = 0;
  /// UTC unix seconds of the last commit; 0 for a game that has never been written.
  double lastModified = 0;
};

/// The phone platform's own game service: the player's sign-in, saved games kept with the platform account (so they
/// outlive a reinstall), achievements and leaderboard scores, and the service's own views of them.
///
/// Every request answers on the main thread in a later frame, in request order; never inside the call.
class GameService {
 public:
  template <class... Args>
  using OnAnswer = Callback<Args...>;

  virtual ~GameService() = default;

  /// The one the game talks to. Throws when none has been installed.
  static GameService& Get();
  static bool IsInstalled();
  static void Install(std::unique_ptr<GameService> service);

  virtual bool IsSignedIn() const = 0;
  virtual void SignIn(OnAnswer<GameServiceStatus> onAnswer) = 0;
  /// A one-time code for the backend to tie the service's account to its own; empty when not signed in.
  virtual std::string ServerAuthCode() const = 0;

  /// Opens a saved game by name, an empty one when it does not exist yet.
  virtual void OpenSavedGame(const std::string& name, OnAnswer<GameServiceStatus, SavedGame> onAnswer) = 0;
  virtual void ReadSavedGame(const SavedGame& game, OnAnswer<GameServiceStatus, std::string> onAnswer) = 0;
  virtual void CommitSavedGame(const SavedGame& game, const std::string& bytes, double playedSeconds,
                               const std::string& description, OnAnswer<GameServiceStatus> onAnswer) = 0;
  virtual void DeleteSavedGame(const SavedGame& game) = 0;
  /// The service's list of saved games; the player picks one or backs out (`Cancelled`).
  virtual void ShowSavedGamePicker(const std::string& title, int maxShown,
                                   OnAnswer<GameServiceStatus, SavedGame> onAnswer) = 0;

  /// Reports progress towards an achievement in percent; 100 unlocks it. Answers whether the service took it.
  virtual void ReportAchievementProgress(const std::string& achievementId, double percent, OnAnswer<bool> onAnswer) = 0;
  virtual bool IsAchievementUnlocked(const std::string& achievementId) const = 0;
  /// Sends a score with a short text the service keeps beside it. No answer.
  virtual void ReportScore(const std::string& leaderboardId, int64_t score, const std::string& metadata) = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboards() = 0;
  /// Waits until what the service was told is kept where the next launch finds it. For the quit.
  virtual void FinishWrites() = 0;
};
