// Hits on the wall, for GameData: taps, with their debounce, and device swings.

#include "engine/core/Clock.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/Damage.h"
#include "ui/legacy/GUI_pointsHUD.h"

namespace {

/// When the last tap that counted came, on the real-time clock; shared by every source of taps.
double lastTapTime = -1e9;

// Turns a damage table result into HitStats, the form that ApplyTap and ApplySwing share.
GameData::HitStats FromTable(const Damage::Hit& hit) {
  return {.critical = hit.critical, .blockDamage = hit.blockDam, .picks = hit.picks, .text = hit.pickString};
}

}  // namespace

// A refused tap does not move lastTapTime, so fast tapping cannot push the next accepted tap away.
// With a limit of 50 ms, taps at 0, 30 and 60 ms count the first and the third.
bool GameData::AcceptTap() {
  const double elapsedMs = (Clock::RealTime() - lastTapTime) * 1000;
  // The clock reads earlier than the stored time. Restarting from now costs this one tap;
  // otherwise taps would be refused until the clock caught up.
  if (elapsedMs < 0) {
    lastTapTime = Clock::RealTime();
    return false;
  }
  if (elapsedMs < touchSpeedLimit_ms) return false;
  lastTapTime = Clock::RealTime();
  return true;
}

void GameData::touchPick(float blockDamagePercentIncrease) {
  if (!AcceptTap()) return;
  ApplyTap(FromTable(Damage::GetTapHitStats()), blockDamagePercentIncrease);
}

// Applies no debounce of its own; touchPick does that first. The increase is a fraction: 0.5 turns
// 100 damage into 150, and the picks stay as they were.
void GameData::ApplyTap(const HitStats& hit, float blockDamagePercentIncrease) {
  double damage = hit.blockDamage;
  if (blockDamagePercentIncrease > 0) damage += damage * blockDamagePercentIncrease;
  DamageBlock(damage, hit.critical);
  EarnPicks(hit.picks);
  if (GUI_pointsHUD::Instance) GUI_pointsHUD::Instance->displayPicksGained(hit.picks, hit.text, false, hit.critical);
  TouchPickEvent(hit.picks, hit.text, hit.critical, damage);
  RecordsController::IncrementRecord(Record::LifetimeTouches);
  if (hit.critical) RecordsController::IncrementRecord(Record::LifetimeCriticals);
}

void GameData::truePick() { ApplySwing(FromTable(Damage::GetSwingStats())); }

// Takes no damage increase and counts under its own lifetime record, but criticals share one
// record with taps.
void GameData::ApplySwing(const HitStats& hit) {
  DamageBlock(hit.blockDamage, hit.critical);
  EarnPicks(hit.picks);
  if (GUI_pointsHUD::Instance) GUI_pointsHUD::Instance->displayPicksGained(hit.picks, hit.text, true, hit.critical);
  SwingPickEvent(hit.picks, hit.text, hit.critical, hit.blockDamage);
  RecordsController::IncrementRecord(Record::LifetimeTrueSwings);
  if (hit.critical) RecordsController::IncrementRecord(Record::LifetimeCriticals);
}

// Pays picks only: the wall takes no damage and no hit is counted.
void GameData::laserPick() {
  EarnPicks(Damage::currentPickHitSpecial);
  if (GUI_pointsHUD::Instance) GUI_pointsHUD::Instance->displayPickPlus(Damage::pickHitSpecialStr, false, false);
}

// Without a wall or a current biome the damage is dropped, while the callers still pay the hit's
// picks.
void GameData::DamageBlock(double damage, bool isCritical) {
  if (!BlockLevelManager::IsAlive() || !BiomeController::CurrentBiome()) return;
  BlockLevelManager::Instance()->BlockLevelHit(damage, false, "", true, isCritical);
}
