#include "progression/prestige/PrestigeController.h"

#include <algorithm>

#include "save/SaveData.h"

int32_t PrestigeController::Level() { return SaveData::Instance().prestigeLevel; }

void PrestigeController::SetLevel(int32_t level) {
  int32_t& saved = SaveData::Instance().prestigeLevel;
  level = std::max(0, level);
  if (saved == level) return;
  saved = level;
  PrestigeLevelUpdateEvent();
}
