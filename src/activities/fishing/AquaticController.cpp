/*
 * Holds the rules of the fishing season: which table applies, what each rod part costs and does,
 * and what a cast brings. Levels are read from and written to the save through `Level`, so the
 * formulas keep no state of their own. A catch filters the season's table by those levels, draws
 * one fish and works out experience from the rod's total level.
 */
#include "activities/fishing/AquaticController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Chance.h"
#include "engine/data/Archive.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameBalance.h"
#include "game/Record.h"
#include "game/RecordsController.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"

namespace {

// Returns a reference into the save, so `UpgradePart` changes the stored level through it.
int32_t& Level(FishRodPart part) { return SaveData::Instance().fishRodLevels[static_cast<int32_t>(part)]; }

}  // namespace

void FishDropPair::Describe(Archive& archive) {
  archive("part", part);
  archive("levelRequired", levelRequired);
}

bool FishDropRequirement::CanDrop() const {
  return std::ranges::all_of(listFishDropPairs,
                             [](const FishDropPair& pair) { return Level(pair.part) >= pair.levelRequired; });
}

void FishDropRequirement::Describe(Archive& archive) {
  archive("fishBlockData", fishBlockData);
  archive("listFishDropPairs", listFishDropPairs);
}

void RodGraphicLevel::Describe(Archive& archive) {
  archive("fishRodPart", fishRodPart);
  archive("fishRodGraphics", fishRodGraphics);
}

void AquaticData::Describe(Archive& archive) {
  archive("fishRodParts", fishRodParts);
  archive("rodGraphics", rodGraphics);
  archive("aquaticBlockDatas", aquaticBlockDatas);
  archive("FishDropRequirements", FishDropRequirements);
  archive("castCurrency", castCurrency);
  archive("upgradeCurrency", upgradeCurrency);
  archive("blockDataExperience", blockDataExperience);
  archive("recordForFishCaught", recordForFishCaught);
}

// Indexes the pictures by part for quick lookup. If a part is listed twice, `emplace` keeps the
// first entry.
void AquaticData::OnInit() {
  rodGraphicDictionary.clear();
  for (const RodGraphicLevel& level : rodGraphics) rodGraphicDictionary.emplace(level.fishRodPart, level);
}

// Needs its own instance, since the inherited one is for `AquaticData`. Loading is tried once:
// after a failure each later call returns null without logging again, so callers must check.
NetherAquaticData* NetherAquaticData::Instance() {
  static bool tried = false;
  static std::shared_ptr<NetherAquaticData> instance;
  if (!tried) {
    tried = true;
    const std::string path = std::string(DEFAULT_PATH) + "NetherAquaticData";
    instance = Resources::Load<NetherAquaticData>(path);
    if (instance) {
      instance->OnInit();
    } else {
      Log::Error("Missing asset at path: {}", path);
    }
  }
  return instance.get();
}

AquaticData* AquaticController::aquaticDataToUse() {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (season && season == SeasonEntity::NetherAquaticSeasonEntity()) return NetherAquaticData::Instance();
  return AquaticData::Instance();
}

int32_t AquaticController::GetLevelOfPart(FishRodPart part) { return Level(part); }

int32_t AquaticController::GetTotalLevelOfRod() {
  int32_t total = 0;
  for (const auto& [part, level] : SaveData::Instance().fishRodLevels) total += level;
  return total;
}

// With a growth of 1.15, Rod at level 2 costs 20 x 1.3225 = 26.45, cut to 26. The clamp stops the
// price rising past the balance's highest counted level.
int32_t AquaticController::GetCostForPartAndLevel(FishRodPart part, int32_t level) {
  const int32_t counted = std::clamp(level, 0, GameBalance::gameBalance().maxRodLevelCalculation);
  const float growth = std::pow(GameBalance::gameBalance().baseMultiplierPartUpgradeCost, static_cast<float>(counted));
  const float price = partBaseCost.at(part) * growth;
  if (!(price < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(price);
}

void AquaticController::UpgradePart(FishRodPart part) {
  // The level goes up before the event fires, so listeners read the new one.
  Level(part) += 1;
  RecordsController::IncrementRecord(Record::AquaticRodPartsUpgraded);
  OnFishingRodPartUpgraded();
}

// If the base were 30, Speed 10 would wait 20 seconds and Speed 29 just 1, which is the floor.
int32_t AquaticController::GetSecondsToWait() {
  const int32_t wait = GameBalance::gameBalance().baseWaitTimeFishRod - Level(FishRodPart::Speed);
  return wait < 2 ? 1 : wait;
}

// Finds the last threshold the level has reached: level 60 passes 5, 10, 20 and 50, so the index
// is 3. Speed stays at stage 0.
int32_t AquaticController::GetGraphicIndexLevelForPart(FishRodPart part, int32_t level) {
  if (part == FishRodPart::Speed) return 0;
  int32_t index = 0;
  for (size_t step = 0; step < graphicThresholds.size(); ++step) {
    if (graphicThresholds[step] > level) break;
    index = static_cast<int32_t>(step);
  }
  // Below the first threshold the first stage shows, as it does at the first threshold itself.
  return index;
}

int32_t AquaticController::GetFishExpForRodLevel() {
  const int32_t multiplier = GameBalance::gameBalance().fishRodMultiplierExp;
  // Totals below 5 count as 5. With a multiplier of 10 that makes a base of 50, and 5 percent
  // either way gives 47 and 52 after truncation as the bounds of the draw.
  const int32_t counted = std::max(GetTotalLevelOfRod(), 5);
  int32_t base = counted * multiplier;
  if (base == 0) base = multiplier;
  const auto b = static_cast<float>(base);
  const auto low = static_cast<int32_t>(b - 0.05f * b);
  const auto high = static_cast<int32_t>(b + 0.05f * b);
  return high > low ? Chance::Range(low, high) : low;
}

FishReward AquaticController::GetRandomFishReward(Record recordToIncrement) {
  FishReward reward;
  const AquaticData* data = aquaticDataToUse();
  if (!data) return reward;
  std::vector<const FishDropRequirement*> droppable;
  for (const FishDropRequirement& entry : data->FishDropRequirements) {
    if (entry.CanDrop()) droppable.push_back(&entry);
  }
  // With nothing in reach the reward has no fish and no experience, and the record isn't counted.
  if (droppable.empty()) return reward;
  const auto index = static_cast<size_t>(Chance::Range(0, static_cast<int32_t>(droppable.size())));
  reward.fishBlockData = droppable[index]->fishBlockData.Get();
  reward.FishExpEarned = GetFishExpForRodLevel();
  RecordsController::IncrementRecord(recordToIncrement);
  return reward;
}
