/*
 * Holds the fixed table of trophies and works out each one's level from the boss's win record
 * whenever it is asked. No level is stored, so a trophy rises as soon as its record does. A beaten
 * boss leads to a queued modal, which looks its trophy up again when the callback runs.
 */
#include "progression/trophies/TrophyController.h"

#include <algorithm>
#include <cctype>

#include "chests_bosses/BossData.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "progression/trophies/ui/UITrophyModal.h"
#include "ui/UIScreenManager.h"

namespace {

/// The same four steps for every boss, each a cup of its own metal that carries the boss's own colour.
std::vector<TrophyLevelData> TrophyLevels(TrophyType type) {
  std::string boss(EnumName(type));
  // The picture names are in lower case: Bunny gives "trophies/copper_bunny". The lambda takes
  // unsigned char because std::tolower is undefined for negative values.
  std::transform(boss.begin(), boss.end(), boss.begin(), [](unsigned char c) { return std::tolower(c); });
  return {
      {"TROPHY/LevelBronze", 1, "trophies/copper_" + boss},
      {"TROPHY/LevelSilver", 10, "trophies/steel_" + boss},
      {"TROPHY/LevelGold", 25, "trophies/gold_" + boss},
      {"TROPHY/LevelDiamond", 100, "trophies/diamond_" + boss},
  };
}

std::vector<TrophyData> MakeTrophies() {
  const std::pair<TrophyType, Record> records[] = {
      {TrophyType::Bunny, Record::BunnyBossWins},       {TrophyType::Witch, Record::BossWitchWins},
      {TrophyType::Rududoze, Record::BossRududozeWins}, {TrophyType::Riptide, Record::BossRiptideWins},
      {TrophyType::VEZE, Record::BossVEZEWins},         {TrophyType::BoleMole, Record::BossMoleWins},
      {TrophyType::GORG, Record::BossGorgWins},         {TrophyType::Larkspin, Record::BossLarkspinWins},
      {TrophyType::Paper, Record::BossPaperWins},       {TrophyType::Chronos, Record::BossChronosWins},
      {TrophyType::Sono, Record::BossSonoWins},         {TrophyType::FrankPie, Record::BossFrankPieWins},
  };
  std::vector<TrophyData> trophies;
  for (const auto& [type, record] : records) trophies.push_back({type, record, TrophyLevels(type)});
  return trophies;
}

}  // namespace

int32_t TrophyData::Wins() const { return RecordsController::GetIntRecord(WinRecord); }

const TrophyLevelData& TrophyData::CurrentTrophyLevelData() const {
  // Read once, so that all levels are measured against the same count.
  const int32_t wins = Wins();
  size_t current = 0;
  for (size_t index = 0; index < Levels.size(); ++index) {
    // The last match wins, which relies on the rising order: 12 wins pass 1 and 10 but not 25,
    // leaving index 1, silver. With 0 wins the index stays 0, so bronze is returned though not
    // earned; IsEarned tells the two apart.
    if (wins >= Levels[index].WinRequirement) current = index;
  }
  return Levels.at(current);
}

const TrophyLevelData& TrophyData::NextLevelTrophyData() const {
  const TrophyLevelData* current = &CurrentTrophyLevelData();
  // Valid only because the current level is a reference into `Levels` itself, not a copy. At 30
  // wins the index is 2 and the next is 3; at 100 it is 3 and the minimum keeps it there.
  const size_t index = static_cast<size_t>(current - Levels.data());
  return Levels.at(std::min(index + 1, Levels.size() - 1));
}

bool TrophyData::IsTrophyMaxed() const { return &CurrentTrophyLevelData() == &Levels.back(); }

bool TrophyData::IsEarned() const { return Wins() >= Levels.front().WinRequirement; }

std::string TrophyData::NameTerm() const { return "TROPHY/" + std::string(EnumName(Type)); }

const std::vector<TrophyData>& TrophyController::TrophyDataCollection() {
  // Built on the first call and kept until the program ends, so references handed out by Get stay
  // good.
  static const std::vector<TrophyData> trophies = MakeTrophies();
  return trophies;
}

const TrophyData& TrophyController::Get(TrophyType type) {
  for (const TrophyData& trophy : TrophyDataCollection()) {
    if (trophy.Type == type) return trophy;
  }
  // A type absent from the table falls back to the first trophy, Bunny.
  return TrophyDataCollection().front();
}

void TrophyController::BossWinCompleted(const BossData& boss) {
  if (!boss.HasTrophy) return;
  // Copied out so that the callback holds the type alone and doesn't depend on `boss` still
  // existing when it runs.
  const TrophyType trophy = boss.Trophy;
  if (auto manager = UIScreenManager::Instance()) {
    manager->QueueModal(UIPopupQueueData(WinModal, {this,
                                                    [trophy](UIScreen& screen) {
                                                      if (auto* modal = dynamic_cast<UITrophyModal*>(&screen)) {
                                                        modal->ShowWin(TrophyController::Get(trophy));
                                                      }
                                                    }}),
                        false);
  }
}

void TrophyController::CheckAchievements() {
  const AchievementEntity* hunter = AchievementEntity::Achievement_TrophyHunter();
  if (!hunter) return;
  for (const TrophyData& trophy : TrophyDataCollection()) {
    // One maxed trophy is enough, so the search stops at the first.
    if (trophy.IsTrophyMaxed()) return hunter->Unlock();
  }
}
