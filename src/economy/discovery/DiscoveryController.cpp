/*
 * Turns broken blocks into discovery creatures and draws the prizes of the discovery wheel. Each
 * broken block reaches OnBlockBroken, which needs both a full block count and an elapsed wait
 * before it summons. Both values live in the save. The wheel's slices are read and checked once,
 * and SpinWheel relies on those checks.
 */
#include "economy/discovery/DiscoveryController.h"

#include <cmath>

#include "activities/machines/MachineEffects.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/core/Chance.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Paths.h"
#include "engine/data/DataError.h"
#include "engine/data/Dates.h"
#include "engine/data/Files.h"
#include "game/GameBalance.h"
#include "game/PPSItem.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/SaveData.h"
#include "ui/UIScreenManager.h"

void PieSliceAward::Describe(Archive& archive) {
  archive("term", term);
  archive("weight", weight);
  archive("reward", reward);
}

void DiscoveryManagerData::Describe(Archive& archive) { archive("slices", slices); }

const DiscoveryManagerData& DiscoveryManagerData::Get() {
  static const DiscoveryManagerData data = [] {
    DiscoveryManagerData read;
    FromJson(ReadFile(Paths::Asset("data/config/DiscoveryManagerData.json")), read, JsonOptions::Content(),
             "DiscoveryManagerData.json");
    // SpinWheel falls back to the last index, which an empty table does not have.
    if (read.slices.empty()) throw DataError("DiscoveryManagerData.json: the wheel has no slices");
    for (const PieSliceAward& slice : read.slices) {
      // Positive weights give every slice a share of the draw and keep the total above 0.
      if (slice.weight <= 0) throw DataError("DiscoveryManagerData.json: " + slice.term + ": weight must be above 0");
    }
    return read;
  }();
  return data;
}

int32_t DiscoveryController::GetPassiveResetCalculatedTime() {
  const double reset = GameBalance::gameBalance().discPassiveReset;
  const PPSItem* doodad = PPSItem::DaringDoodadOfDiscovery();
  const double k = (doodad ? doodad->GetLevel() : 0) + StatController::Get(Stat::MythicalMachineEffectPercentAddder);
  // The bonus k has diminishing returns: with a reset of 7200, k = 0 waits 7200 seconds, k = 100
  // waits 7200 - 5400 * 0.5 = 4500, and larger values approach 1800.
  return Saturate<int32_t>(std::trunc(reset - (reset - 1'800) * k / (k + 100)));
}

void DiscoveryController::Start() {
  if (BlockLevelManager::IsAlive())
    BlockLevelManager::Instance()->OnBlockBreak += {this, &DiscoveryController::OnBlockBroken};
}

void DiscoveryController::OnBlockBroken(const BlockData* /*block*/) {
  SaveData& save = SaveData::Instance();
  // The count stops at the requirement, so blocks broken during the wait are not saved up for a
  // later discovery.
  if (save.discoveryBlockProgress < GameBalance::gameBalance().discBlockProgressReq) ++save.discoveryBlockProgress;
  if (save.discoveryBlockProgress < GameBalance::gameBalance().discBlockProgressReq) return;
  const double now = Clock::UnbiasedUtc();
  if (now - static_cast<double>(save.discoveryLastProcTime) < GetPassiveResetCalculatedTime()) return;
  const MobManagerData* mobs = MobManagerData::Instance();
  MobData* mob = mobs ? mobs->discoveryMobData.Get() : nullptr;
  // A failed summon returns before the count and time are reset, so the next broken block tries
  // again.
  if (!mob || !MobControllerNew::SummonMob(mob, 1, true)) return;
  save.discoveryBlockProgress = 0;
  save.discoveryLastProcTime = ToUnixTime(now);
  if (MachineEffects::LevelOf(PPSItem::DaringDoodadOfDiscovery()) > 0) DaringDoodadDiscoveryScript::ShowEffect();
}

void DiscoveryController::OnPlayerDiscovery() {
  if (auto manager = UIScreenManager::Instance()) manager->Show(WheelScreen);
}

size_t DiscoveryController::SpinWheel() {
  const auto& slices = DiscoveryManagerData::Get().slices;
  int32_t total = 0;
  for (const PieSliceAward& slice : slices) total += slice.weight;
  int32_t draw = Chance::Range(0, total);
  for (size_t index = 0; index < slices.size(); ++index) {
    // Weights of 5, 3 and 2 with a draw of 6: the first slice is passed, 1 remains, and the second
    // slice wins.
    if (draw < slices[index].weight) return index;
    draw -= slices[index].weight;
  }
  return slices.size() - 1;
}
