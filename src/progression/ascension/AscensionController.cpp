#include "progression/ascension/AscensionController.h"

#include <algorithm>

#include "save/SaveData.h"

int64_t AscensionController::Level() { return SaveData::Instance().ascensionLevel; }

void AscensionController::SetLevel(int64_t level) { SaveData::Instance().ascensionLevel = std::max<int64_t>(0, level); }

double AscensionController::PicksEarnedThisAscension() {
  SaveData& save = SaveData::Instance();
  if (!save.picksEarnedThisAscension) save.picksEarnedThisAscension = std::max(0.0, save.currentPicks);
  return *save.picksEarnedThisAscension;
}

void AscensionController::SetPicksEarnedThisAscension(double picks) {
  SaveData::Instance().picksEarnedThisAscension = picks;
}

int64_t AscensionController::GetAmountOfAscensionCrystals() { return SaveData::Instance().ascensionCrystals; }

int64_t AscensionController::GetLifetimeAmountOfAscensionCrystals() {
  return SaveData::Instance().ascensionTotalEarned;
}
