#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Enum.h"
#include "foundation/SingletonBehaviour.h"
#include "game/Record.h"
#include "progression/trophies/TrophyType.h"

class BossData;

/// One step of a trophy: reached once its win record is at least `WinRequirement`.
struct TrophyLevelData {
  /// The level's name, a term.
  std::string LevelLocalizePrefix;
  int32_t WinRequirement = 0;
  /// The picture of a trophy at this level.
  std::string Sprite;
};

/// A trophy and its levels, raised by the wins its record counts.
struct TrophyData {
  TrophyType Type = TrophyType::Bunny;
  /// The lifetime record of the boss's wins.
  ::Record WinRecord = ::Record::BossWins;
  /// In rising order of wins.
  std::vector<TrophyLevelData> Levels;

  int32_t Wins() const;
  /// The last level whose requirement the wins reach; the first level before any.
  const TrophyLevelData& CurrentTrophyLevelData() const;
  /// The level after the current one; the last level again once maxed.
  const TrophyLevelData& NextLevelTrophyData() const;
  bool IsTrophyMaxed() const;
  /// Whether any win has been counted yet.
  bool IsEarned() const;
  const std::string& CurrentTrophySprite() const { return CurrentTrophyLevelData().Sprite; }
  /// The term of the trophy's name.
  std::string NameTerm() const;
};

/// Keeps the trophies and shows the win modal after a boss with a trophy has been beaten.
class TrophyController : public SingletonBehaviour<TrophyController> {
 public:
  /// The template name of the win modal.
  static constexpr const char* WinModal = "TrophyModal";

  /// Every trophy, in the order of `TrophyType`.
  static const std::vector<TrophyData>& TrophyDataCollection();
  /// The trophy of that type.
  static const TrophyData& Get(TrophyType type);

  /// For a boss with a trophy: queues the win modal, which counts the win as it opens, and checks the trophy
  /// achievements. Nothing for a boss without one.
  void BossWinCompleted(const BossData& boss);
  /// Grants the trophy achievement once some trophy is at its last level.
  static void CheckAchievements();
};
