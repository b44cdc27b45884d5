#include "mining/biomes/BiomeController.h"

#include <ctime>

#include "engine/core/Clock.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/special/CreateBiome.h"
#include "mining/wall/BlockLevelManager.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

void BiomeController::Setup() {
  const BiomeManagerData* config = BiomeManagerData::Instance();
  if (!config) return;
  if (biomeCollection.empty()) {
    for (const ContentRef<BiomeData>& ref : config->biomeDataCollection) {
      const BiomeData* definition = ref.Get();
      if (!definition || (definition->IsBiomeDisabled && !definition->IsComingSoon)) continue;
      AddBiome(definition, CreateBiome(*definition));
    }
  }
  // TODO(pickaxes): subscribe PickaxePowerEvent to the power meter
  // TODO(biomes): the timers "CheckDayNight" and "BiomeController"
  Biome* home = GetBiome(config->plainsBiome.Get());
  if (!home) return;
  home->InitBlockData();
  // TODO(biomes): travel to the saved biome when it is unlocked
  TravelTo(*home);
}

Biome* BiomeController::CurrentBiome() {
  // The biomes belong to the controller; once it is gone so is the current biome.
  return IsAlive() && Instance().Get() == _currentOwner ? _currentBiome : nullptr;
}

Biome& BiomeController::AddBiome(const BiomeData* definition, std::unique_ptr<Biome> biome) {
  biome->Init(definition);
  return *biomeCollection.emplace_back(definition, std::move(biome)).second;
}

Biome* BiomeController::GetBiome(const BiomeData* definition) const {
  for (const auto& [data, biome] : biomeCollection) {
    if (data == definition) return biome.get();
  }
  return nullptr;
}

void BiomeController::TravelTo(Biome& biome) {
  if (CurrentBiome() == &biome) {
    // TODO(mining): RefreshBiome once the tables are built from the definition
    return;
  }
  if (Biome* current = CurrentBiome()) current->LeaveBiome();
  _currentBiome = &biome;
  _currentOwner = this;
  // TODO(biomes): keep the definition's id in SaveData.activeBiomeID
  BiomeChange();
  biome.EnterBiome();
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  wall->setActiveLevel(biome);
  wall->ResetCrack();
  BlockLevelManager::ClearBlockStack(false);
}

void BiomeController::SetBiome(const BiomeData& biome, bool useEffect, bool force, bool /*isUnlock*/) {
  if (!force && !IsBiomeUnlocked(biome)) return;
  Biome* target = GetBiome(&biome);
  if (!target) return;
  // TODO(biomes): with useEffect, hand over to the biome's transition, which travels when it ends
  (void)useEffect;
  TravelTo(*target);
}

bool BiomeController::IsBiomeUnlocked(const BiomeData& biome) {
  if (biome.IsBiomeDisabled || biome.IsComingSoon) return false;
  if (biome.shouldAlwaysBeUnlocked) return true;
  const auto& records = SaveData::Instance().biomeSaveDatas;
  const auto found = records.find(biome.id);
  return found != records.end() && found->second.unlocked;
}

void BiomeController::UnlockBiome(const BiomeData& biome) {
  auto& records = SaveData::Instance().biomeSaveDatas;
  auto found = records.find(biome.id);
  if (found == records.end()) found = records.insert_or_assign(biome.id, BiomeSaveData{.id = biome.id}).first;
  found->second.unlocked = true;
  ++found->second.unlockedAmount;
  OnBiomeUIRefresh();
}

bool BiomeController::IsBiomeSpecialNonCannon(const BiomeData& biome) {
  return biome.isTeleportBiome || biome.IsSeasonalBiome || biome.IsAscensionBiome;
}

bool BiomeController::IsBiomePrestigeAvailable(const BiomeData& biome) {
  return biome.IsPrestigeBiome && biome.PrestigeRequiredToUnlock <= PrestigeController::Level();
}

bool BiomeController::HasPreviousBiomesUnlocked(const BiomeData& biome) const {
  for (const auto& [definition, run] : biomeCollection) {
    if (definition == &biome) return true;
    if (!IsBiomeSpecialNonCannon(*definition) && !IsBiomeUnlocked(*definition)) return false;
  }
  return true;
}

const BiomeData* BiomeController::GetNextBiomeToUnlock() const {
  for (const auto& [definition, run] : biomeCollection) {
    if (IsBiomeSpecialNonCannon(*definition) || IsBiomeUnlocked(*definition)) continue;
    if (!definition->IsPrestigeBiome || IsBiomePrestigeAvailable(*definition)) return definition;
  }
  return nullptr;
}

void BiomeController::SetCurrentTimeOfDay(TimeOfDay value) {
  if (value == m_CurrentTimeOfDay) return;
  m_CurrentTimeOfDay = value;
  DayNightChange();
}

TimeOfDay BiomeController::TimeOfDayForHour(int hour, bool inverted) {
  const bool night = hour < 6 || hour >= 18;
  return night != inverted ? TimeOfDay::Night : TimeOfDay::Day;
}

void BiomeController::CheckDayNight() {
  const auto seconds = static_cast<std::time_t>(Clock::Utc());
  std::tm local{};
  localtime_r(&seconds, &local);
  SetCurrentTimeOfDay(TimeOfDayForHour(local.tm_hour, OverrideOppositeTimeOfDay));
  // TODO(mining): dawn and dusk stones of the twilight forest follow the time of day
}

void BiomeController::SignalBlockMaterialUpdate() {
  if (IsAlive()) Instance()->BlockMaterialUpdate();
}

void BiomeController::OnDestroy() {
  if (_currentOwner == this) {
    _currentBiome = nullptr;
    _currentOwner = nullptr;
  }
}
