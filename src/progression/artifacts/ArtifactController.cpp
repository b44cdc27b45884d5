/*
 * Works straight on the artifact list and the bought slot count in SaveData, keeping no copy of
 * its own. A change is checked first, then written to the save; a new placement or removal also
 * sums the stats again. OnArtifactsChanged comes last, so listeners read the finished state. An
 * artifact is addressed by its position in the list, and adding appends, so earlier positions keep
 * their meaning.
 */
#include "progression/artifacts/ArtifactController.h"

#include <algorithm>
#include <map>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Chance.h"
#include "game/GameBalance.h"
#include "game/StatController.h"
#include "progression/AchievementEntity.h"
#include "progression/ProgressionSaveData.h"
#include "progression/achievements/AchievementManagerData.h"
#include "save/SaveData.h"

namespace {

// The slot an artifact sits in is kept in its record's state, counted from 1.
constexpr int32_t UNPLACED = 0;

}  // namespace

void ArtifactController::Awake() {
  SingletonBehaviour::Awake();
  // The save holds no summed stats, so the placed artifacts must be counted again at the start.
  ApplyStats(true);
}

ArtifactData ArtifactController::GenerateNewArtifact(int32_t powerLevel) {
  return ArtifactData::Roll(Chance::Range(1, 2'000'000'000), powerLevel);
}

bool ArtifactController::AddNewArtifact(const ArtifactData& artifact) {
  if (IsFull()) return false;
  ArtifactSaveData record;
  record.seed = artifact.seed;
  record.power = artifact.basePowerLevel;
  record.isNew = true;
  record.state = UNPLACED;
  m_artifacts().push_back(record);
  const AchievementManagerData* named = AchievementManagerData::Instance();
  const AchievementEntity* strongest = named ? named->artifactAchievement.Get() : nullptr;
  // Rarities are positions in rarityWeights: four weights give rarities 0 to 3, so 3 is the top
  // one.
  const auto topRarity = static_cast<int32_t>(ArtifactManagerData::Get().rarityWeights.size()) - 1;
  if (strongest && artifact.rarity >= topRarity && artifact.basePowerLevel >= named->artifactPowerForAchievement) {
    strongest->Unlock();
  }
  OnArtifactsChanged();
  return true;
}

std::vector<ArtifactSaveData>& ArtifactController::m_artifacts() { return SaveData::Instance().artifactSaveDatas; }

bool ArtifactController::IsFull() {
  return static_cast<int32_t>(m_artifacts().size()) >= ArtifactManagerData::Get().maxArtifacts;
}

int32_t ArtifactController::MaxSlots() { return ArtifactManagerData::Get().maxSlots; }

int32_t ArtifactController::SlotCount() {
  const ArtifactManagerData& data = ArtifactManagerData::Get();
  // With 1 default slot, 5 bought and a maximum of 3, this gives 3; a negative sum gives 0.
  return std::clamp(data.defaultSlots + SaveData::Instance().artifactSlots, 0, data.maxSlots);
}

int32_t ArtifactController::ArtifactInSlot(int32_t slot) {
  const auto& artifacts = m_artifacts();
  for (size_t index = 0; index < artifacts.size(); ++index) {
    // Slot 0 would match the first unplaced artifact, so callers ask from 1 up.
    if (artifacts[index].state == slot) return static_cast<int32_t>(index);
  }
  return -1;
}

bool ArtifactController::PlaceArtifact(size_t index, int32_t slot) {
  auto& artifacts = m_artifacts();
  if (index >= artifacts.size() || slot < 1 || slot > SlotCount()) return false;
  const int32_t previous = ArtifactInSlot(slot);
  // The old occupant leaves before the new one is written. If the artifact already sits in this
  // slot, both are the same record, and the reverse order would leave it unplaced.
  if (previous >= 0) artifacts[static_cast<size_t>(previous)].state = UNPLACED;
  artifacts[index].state = slot;
  artifacts[index].isNew = false;
  ApplyStats(true);
  OnArtifactsChanged();
  return true;
}

bool ArtifactController::PlaceArtifact(size_t index) {
  for (int32_t slot = 1; slot <= SlotCount(); ++slot) {
    if (ArtifactInSlot(slot) < 0) return PlaceArtifact(index, slot);
  }
  // With no slots at all this asks for slot 0, which the other overload refuses.
  return PlaceArtifact(index, SlotCount());
}

bool ArtifactController::RemoveArtifact(size_t index) {
  auto& artifacts = m_artifacts();
  if (index >= artifacts.size() || artifacts[index].state == UNPLACED) return false;
  artifacts[index].state = UNPLACED;
  ApplyStats(true);
  OnArtifactsChanged();
  return true;
}

bool ArtifactController::BuySlot() {
  // Checked before paying, because SlotCount is clamped and a slot beyond the maximum would never
  // open.
  if (SlotCount() >= MaxSlots()) return false;
  if (!EnderPearls::Instance()->Spend(GameBalance::gameBalance().artifactSlotEnderCost, "ArtifactSlot")) return false;
  ++SaveData::Instance().artifactSlots;
  OnArtifactsChanged();
  return true;
}

void ArtifactController::ApplyStats(bool updatePPS) {
  // A save may hold slot numbers beyond the slots it has (a lost slot): those artifacts do not count.
  std::map<Stat, float> sums;
  for (const ArtifactSaveData& record : m_artifacts()) {
    if (record.state < 1 || record.state > SlotCount()) continue;
    for (const ArtifactData::Bonus& bonus : ArtifactData::Roll(record.seed, record.power).bonuses)
      sums[bonus.stat] += bonus.value;
  }
  // The old modifiers go first: a stat that no placed artifact gives any more is missing from
  // `sums` and would not be overwritten.
  StatController::RemoveAllStatModifiersForOrigin(StatOrigin);
  for (const auto& [stat, value] : sums) StatController::UpdatePlayerStat(stat, StatOrigin, value, updatePPS);
}
