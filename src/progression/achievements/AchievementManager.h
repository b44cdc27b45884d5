#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class AchievementEntity;
class PPSItem;
class SocialPlatformBase;
struct AchievementSaveData;

/// Grants achievements. An achievement is earned once: its save record says so, the game announces it and reports it
/// to analytics, and a platform game service, when the phone has one, is told once it is ready. Main thread only.
///
/// Besides the achievements that features grant at their own moment, this one grants those that follow from lifetime
/// records, the picks per second and the two levels.
class AchievementManager : public SingletonBehaviour<AchievementManager> {
 public:
  /// Raised with each achievement the moment it is earned, never twice for one.
  static inline Event<const AchievementEntity&> OnAchievementEarned;

  /// Called last by the start of the game: grants what the save already deserves and follows the two levels.
  void InitAchievements();

  /// Marks the achievement earned, announces and reports it; `callback` follows a first grant. Granting an earned
  /// achievement again does nothing.
  void UnlockAchievement(const AchievementEntity& achievement, Callback<> callback = {});
  static bool IsAchievementEarned(const AchievementEntity& achievement);
  /// The key of this platform's unlock records in the save.
  static inline const std::string PLATFORM_KEY = "desktop";

  /// The platform's game service, made by the first manager and kept for the process.
  static SocialPlatformBase* Platform();
  /// Puts `other` in the place of the platform's game service and hands back the one it replaces.
  static std::unique_ptr<SocialPlatformBase> SwapPlatform(std::unique_ptr<SocialPlatformBase> other);
  /// Sends a score to one of the platform's leaderboards, with a number it keeps beside it.
  static void ReportLeaderboardScore(const std::string& leaderboardId, int64_t score, int64_t context);
  /// Whether the platform's game service has the achievement; false without such a service.
  static bool IsAchievementUnlocked(const AchievementEntity& achievement);

  /// Grants the achievements of the picks, swings, blocks and chests records that have been reached, of the blocks
  /// ever found and of the four books held at once; the game runs it every 30 seconds.
  void CheckRecordAchievements();
  /// Grants the achievements of the blocks ever found, and of `totalBlocks` lifetime blocks.
  void CheckForBlockAchievement(double totalBlocks);
  /// Grants, after every picks-per-second computation, the armour sets owned whole, the picks-per-second goals up to
  /// `rawPPS`, the store discount skill, the power cell, the sponge and starfish pair and the seasons' collections.
  void CheckPPSAchievements(double rawPPS);
  /// Grants the achievement of a chest that held this treasure, when it is the one that has one.
  void CheckChestTreasureAchievement(const PPSItem& treasure);
  /// Grants the prestige and ascension achievements that the levels have reached.
  void CheckLevelAchievements();

 protected:
  void Awake() override;

 private:
  /// The achievement's record, made now when missing.
  static AchievementSaveData& Record(const AchievementEntity& achievement);
};
