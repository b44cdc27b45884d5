/*
 * Pays runic dust for watched adverts, up to a daily limit. The save holds the day of the last
 * paid advert and the count for that day; a count from another day is read as zero and is only
 * overwritten when the next advert pays. The limit is checked both before the advert is shown and
 * again when it pays.
 */
#include "economy/runicmachine/RunicMachine.h"

#include <algorithm>
#include <cmath>

#include "economy/ads/AdsController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Clock.h"
#include "engine/data/Dates.h"
#include "game/GameBalance.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

// One prestige or ascension is enough; otherwise a biome other than the plains must be unlocked.
// With no plains definition to compare against, any unlocked biome counts.
bool RunicMachine::IsEnabled() {
  if (PrestigeController::Level() > 0 || AscensionController::Level() > 0) return true;
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BiomeData* first = biomes ? biomes->plainsBiome.Get() : nullptr;
  for (const auto& [id, record] : SaveData::Instance().biomeSaveDatas) {
    if (record.unlocked && (!first || id != first->id)) return true;
  }
  return false;
}

int32_t RunicMachine::Today() {
  // Days are counted in local time, so the machine refills at the player's midnight.
  const DateTime local = LocalDate(Clock::Utc());
  // Only the date is passed on, so every moment of one local day gives the same number.
  return static_cast<int32_t>(std::floor(UnixSeconds({local.year, local.month, local.day, 0, 0, 0, true}) / 86'400));
}

int32_t RunicMachine::WatchesLeftToday() {
  const SaveData& save = SaveData::Instance();
  const int32_t watched = save.runicMachineLastDay == Today() ? save.runicMachineWatchCount : 0;
  // Held at zero in case the saved count exceeds the limit: 5 watched against a limit of 3 gives
  // 0, not -2, which `Watch` would not take for used up.
  return std::max(0, GameBalance::gameBalance().RunicMachineWatchLimit - watched);
}

int32_t RunicMachine::Reward() {
  const GameBalance& balance = GameBalance::gameBalance();
  return EliteSubController::IsSubscribed() ? balance.RunicMachineRewardElite : balance.RunicMachineReward;
}

void RunicMachine::Watch() {
  if (!IsEnabled() || WatchesLeftToday() == 0) return;
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::RunicMachine,
                                                Callback<>::Unowned([] { PayForAdvert(); }));
}

bool RunicMachine::PayForAdvert() {
  if (WatchesLeftToday() == 0) return false;
  SaveData& save = SaveData::Instance();
  const int32_t today = Today();
  // An advert started before midnight and finished after it counts towards the new day: the count
  // goes back to 0 and then to 1.
  if (save.runicMachineLastDay != today) {
    save.runicMachineLastDay = today;
    save.runicMachineWatchCount = 0;
  }
  ++save.runicMachineWatchCount;
  RunicDust::Instance()->Award(Reward(), RunicRewardOrigins::RunicMachine);
  return true;
}
