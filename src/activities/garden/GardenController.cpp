/*
 * Moves pots through tilling, growth, watering and picking by changing the records in the save's
 * list. Growth has two sources: the one-second timer started in Awake runs CheckState, and time
 * spent away comes in through PassTime with the last resume. Both end in the same per-pot step,
 * which raises OnStateUpdated. Adding a record can move the others in memory, so a reference from
 * GetGardenPotState holds only until the next one is added.
 */
#include "activities/garden/GardenController.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/data/Archive.h"
#include "foundation/FEntityManager.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "save/SaveData.h"

std::vector<GardenPotState>& GardenController::gardenPotStates() { return SaveData::Instance().gardenPotStates; }

bool GardenController::hasSeenGardenInfoPopup() { return SaveData::Instance().hasSeenGardenInfoPopup; }

void GardenController::setHasSeenGardenInfoPopup(bool) { SaveData::Instance().hasSeenGardenInfoPopup = true; }

void GardenController::Awake() {
  SingletonBehaviour::Awake();
  TimerController::AddStartTimer(std::string(TIMER), 1, 1, true, {this, &GardenController::CheckState});
}

// Walks from the back, so with pots 0, 1, 1 a search for 1 returns the third record. An unknown
// number appends a record, which invalidates references taken earlier.
GardenPotState& GardenController::GetGardenPotState(int32_t potId) {
  auto& pots = gardenPotStates();
  for (auto pot = pots.rbegin(); pot != pots.rend(); ++pot) {
    if (pot->potId == potId) return *pot;
  }
  GardenPotState fresh;
  fresh.potId = potId;
  fresh.currentState = PotState::NeedsTilling;
  pots.push_back(fresh);
  return pots.back();
}

const BlockData* GardenController::PlantOf(const GardenPotState& pot) {
  return pot.blockDataID.empty() ? nullptr : FEntityManager::Get<BlockData>(pot.blockDataID);
}

void GardenController::SetPlant(GardenPotState& pot, const BlockData* plant) {
  if (plant) pot.blockDataID = plant->id;
}

void GardenController::CollectPlant(int32_t potId) {
  GardenPotState& pot = GetGardenPotState(potId);
  const BlockData* plant = PlantOf(pot);
  const BlockData* cash = BlockManagerData::Instance()->gardenCash.Get();
  if (plant && cash) GameData::AddBlockToInventory(*cash, plant->gardenPlantConfig.CashValue, false, 1, false);
  ResetState(pot);
}

void GardenController::ResetState(GardenPotState& pot) {
  pot.isPlanted = false;
  pot.secondsLeftOfLevel = 0;
  pot.currentLevelState = 0;
  pot.currentState = PotState::NeedsTilling;
  OnStateUpdated(pot.potId);
}

void GardenController::SetState(GardenPotState& pot, PotState state) {
  pot.currentState = state;
  OnStateUpdated(pot.potId);
}

void GardenController::PassTime(GardenPotState& pot, int32_t seconds) {
  if (pot.currentState == PotState::Growing) {
    pot.secondsLeftOfLevel -= seconds;
    if (pot.secondsLeftOfLevel < 1) {
      ++pot.currentLevelState;
      const BlockData* plant = PlantOf(pot);
      const int32_t stages = plant ? static_cast<int32_t>(plant->gardenPlantConfig.gardenGrowthLevels.size()) : 0;
      // With three stages, finishing stage 0 gives level 1 and a pot that wants water; finishing
      // stage 2 gives 3, which is put back to 2 so that it stays a valid stage index. An unknown
      // plant counts as zero stages and ends at level 0, ready to pick.
      if (pot.currentLevelState < stages) {
        pot.currentState = PotState::NeedsWater;
      } else {
        pot.currentLevelState = std::max(0, stages - 1);
        pot.currentState = PotState::ReadyToPick;
      }
    }
  }
  // Raised last, because a handler may add a record and leave `pot` dangling.
  OnStateUpdated(pot.potId);
}

void GardenController::PassTime(double lastResume) {
  const double now = Clock::UnbiasedUtc();
  if (now <= lastResume) return;
  const double away = std::trunc(now - lastResume);
  // 12.9 seconds away count as 12. The cap comes before the cast, since converting a double beyond
  // the range of int32_t is undefined.
  const auto seconds = static_cast<int32_t>(std::min(away, 2147483647.0));
  // By number: a handler may add a record while the list is walked.
  for (size_t index = 0; index < gardenPotStates().size(); ++index) PassTime(gardenPotStates()[index], seconds);
}

void GardenController::CheckState() {
  for (size_t index = 0; index < gardenPotStates().size(); ++index) PassTime(gardenPotStates()[index], 1);
}

void GardenController::ResetAll() { SaveData::Instance().gardenPotStates = {}; }

std::string GardenController::SerializeStringGardenPotStates(const std::vector<GardenPotState>& potStates) {
  if (potStates.empty()) return "";
  std::string json = ToJson(potStates.back(), JsonOptions{.enumsAsNumbers = true});
  // The old writer wrote a missing block id as null.
  if (potStates.back().blockDataID.empty()) {
    constexpr std::string_view EMPTY = R"("blockDataID":"")";
    // Matches the writer's exact spacing; text laid out otherwise is left as it is.
    if (const size_t at = json.find(EMPTY); at != std::string::npos)
      json.replace(at, EMPTY.size(), R"("blockDataID":null)");
  }
  return json;
}
