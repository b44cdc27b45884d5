#include "pickaxes/PickaxeController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/art/Art.h"
#include "engine/core/Log.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Damage.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"

namespace {

/// A pickaxe that changed is worth keeping in both clouds; each holds back what comes too soon.
void SaveToClouds() {
  PlatformCloudSave::SaveToCloud(false);
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
}

/// The picture every pickaxe without a recipe of its own shows.
constexpr const char* FALLBACK_PICKAXE_PICTURE = "pickaxes/ironpickaxe";

int32_t PrestigeLevel() { return SaveData::Instance().prestigeLevel; }

/// A biome that the current prestige level has opened, or none at all.
bool BiomeAvailable(const BiomeData* biome) {
  return !biome || !biome->IsPrestigeBiome || biome->PrestigeRequiredToUnlock <= PrestigeLevel();
}

}  // namespace

void PickaxeController::Awake() {
  SingletonBehaviour::Awake();
  UpdateStrongestCorePickaxe();
  if (BiomeController::IsAlive()) {
    const Ref<BiomeController> biomes = BiomeController::Instance();
    biomes->BiomeChange -= {this, &PickaxeController::UpdateStrongestCorePickaxe};
    biomes->BiomeChange += {this, &PickaxeController::UpdateStrongestCorePickaxe};
  }
}

void PickaxeController::OnDestroy() {
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &PickaxeController::UpdateStrongestCorePickaxe};
}

std::vector<PickaxeData*> PickaxeController::GetAllPickaxeDatas() {
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  return config ? config->Pickaxes() : std::vector<PickaxeData*>{};
}

PickaxeData* PickaxeController::GetPickaxe(const std::string& id) {
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  if (!config) return nullptr;
  const auto found = config->pickaxeDataDictionary.find(id);
  return found == config->pickaxeDataDictionary.end() ? nullptr : found->second;
}

PickaxeData* PickaxeController::WoodPickaxe() {
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  return config ? config->woodPickaxe.Get() : nullptr;
}

PickaxeData* PickaxeController::ActivePickaxe() {
  SaveData& save = SaveData::Instance();
  if (PickaxeData* saved = GetPickaxe(save.activePickaxeID)) return saved;
  PickaxeData* wood = WoodPickaxe();
  if (wood) save.activePickaxeID = wood->id;
  return wood;
}

void PickaxeController::SetActivePickaxe(PickaxeData& pickaxe) { SaveData::Instance().activePickaxeID = pickaxe.id; }

bool PickaxeController::setActivePickaxe(PickaxeData& pickaxe) {
  if (pickaxe.IsLocked() || pickaxe.isComingSoon) return false;
  SetActivePickaxe(pickaxe);
  Damage::UpdateCurrentStats();
  return true;
}

int32_t PickaxeController::GetLevel(const PickaxeData& pickaxe, bool includePrestigeLimitsForVanity) {
  const int32_t level = pickaxe.GetPickaxeSaveData(true)->level;
  if (pickaxe.isVanity && includePrestigeLimitsForVanity) return std::min(level, PickaxeData::maxLevel());
  return level;
}

bool PickaxeController::IsUnlocked(const PickaxeData& pickaxe) {
  return !pickaxe.isComingSoon && GetLevel(pickaxe) > 0;
}

bool PickaxeController::IsMaxLevel(const PickaxeData& pickaxe) {
  return IsUnlocked(pickaxe) && GetLevel(pickaxe) == PickaxeData::maxLevel();
}

bool PickaxeController::IsUpgradableNow(const PickaxeData& pickaxe) {
  const int32_t level = GetLevel(pickaxe);
  return IsUnlocked(pickaxe) && level < PickaxeData::maxLevel() && PrestigeLevel() >= level &&
         VanityPickUpgradeCheck(pickaxe);
}

bool PickaxeController::IsUpgradableToLevel(const PickaxeData& pickaxe, int32_t level) {
  return IsUnlocked(pickaxe) && PickaxeData::maxLevel() >= level && PrestigeLevel() >= level - 1 &&
         VanityPickUpgradeCheck(pickaxe);
}

bool PickaxeController::VanityPickUpgradeCheck(const PickaxeData& pickaxe) {
  if (!pickaxe.isVanity) return true;
  const int32_t level = GetLevel(pickaxe);
  return _getStrRank(pickaxe, level + 1) > _getStrRank(pickaxe, level);
}

const PickaxeData& PickaxeController::BorrowedStats(const PickaxeData& pickaxe, int32_t& level) {
  if (!pickaxe.isVanity) return pickaxe;
  const PickaxeData* candidate = WoodPickaxe();
  int32_t bestLevel = 0, bestRank = 0;
  for (const PickaxeData* other : GetAllPickaxeDatas()) {
    if (other->isVanity || other->isCustomPickaxe) continue;
    const PickaxeSaveData* record = other->GetPickaxeSaveData(false);
    if (!record) continue;
    if (record->level > bestLevel || (record->level == bestLevel && other->strRank > bestRank)) {
      candidate = other;
      bestLevel = record->level;
      bestRank = other->strRank;
    }
  }
  level = std::clamp(level, 0, bestLevel);
  return candidate ? *candidate : pickaxe;
}

PickaxeData* PickaxeController::GetStrongestCorePickaxe() {
  PickaxeData* candidate = WoodPickaxe();
  int32_t bestRank = 0;
  for (PickaxeData* pickaxe : GetAllPickaxeDatas()) {
    if (pickaxe->isVanity || pickaxe->isCustomPickaxe || !BiomeAvailable(pickaxe->biomeAffinity.Get())) continue;
    if (pickaxe->strRank > bestRank) {
      candidate = pickaxe;
      bestRank = pickaxe->strRank;
    }
  }
  return candidate;
}

void PickaxeController::UpdateStrongestCorePickaxe() { pickaxeStrTopRank = GetStrongestCorePickaxe(); }

PickaxeData* PickaxeController::StrongestCore() {
  if (!IsAlive()) return GetStrongestCorePickaxe();
  const Ref<PickaxeController> controller = Instance();
  if (!controller->pickaxeStrTopRank) controller->UpdateStrongestCorePickaxe();
  return controller->pickaxeStrTopRank;
}

double PickaxeController::GetDamage(const PickaxeData& pickaxe) { return _getDamage(pickaxe, GetLevel(pickaxe)); }

double PickaxeController::_getDamage(const PickaxeData& pickaxe, int32_t level) {
  const PickaxeData& p = BorrowedStats(pickaxe, level);
  const int32_t prestige = PrestigeLevel();
  if (prestige < level) return p.baseDamage;
  const PickaxeData* top = StrongestCore();
  const PickaxeData* wood = WoodPickaxe();
  if (!top || !wood) return p.baseDamage;
  // The single-precision 0.9 widened, as the damage curve was tuned with it.
  const double step = static_cast<double>(0.9f);
  return p.baseDamage / top->baseDamage * step * std::pow(0.1, prestige - level + 1) * wood->baseDamage;
}

int PickaxeController::CritStep(int32_t level) {
  int step = 0;
  for (int i = 1; i < static_cast<int>(critLevelMap.size()); ++i) {
    if (critLevelMap[static_cast<size_t>(i)] <= level) step = i;
  }
  return step;
}

float PickaxeController::GetCritChance(const PickaxeData& pickaxe) {
  return _getCritChance(pickaxe, GetLevel(pickaxe));
}

float PickaxeController::_getCritChance(const PickaxeData& pickaxe, int32_t level) {
  const PickaxeData& p = BorrowedStats(pickaxe, level);
  return p.critChance + p.critChanceScalar * static_cast<float>(CritStep(level));
}

int32_t PickaxeController::GetStrRank(const PickaxeData& pickaxe) { return _getStrRank(pickaxe, GetLevel(pickaxe)); }

int32_t PickaxeController::_getStrRank(const PickaxeData& pickaxe, int32_t level) {
  const PickaxeData& p = BorrowedStats(pickaxe, level);
  if (level < 2) return p.strRank;
  const PickaxeData* top = StrongestCore();
  return p.strRank + (top ? top->strRank : 0) * (level - 1);
}

PickaxeData* PickaxeController::GetBestPickaxe() {
  PickaxeData* best = nullptr;
  int32_t bestRank = 0;
  for (PickaxeData* pickaxe : GetAllPickaxeDatas()) {
    if (pickaxe->isVanity || !IsUnlocked(*pickaxe)) continue;
    const int32_t rank = GetStrRank(*pickaxe);
    if (rank > bestRank) {
      best = pickaxe;
      bestRank = rank;
    }
  }
  return best ? best : WoodPickaxe();
}

int32_t PickaxeController::_getMaxLevelPickaxeLevel() {
  int32_t best = 0;
  for (const PickaxeData* pickaxe : GetAllPickaxeDatas()) {
    if (!pickaxe->isVanity && IsUnlocked(*pickaxe)) best = std::max(best, GetLevel(*pickaxe));
  }
  return best;
}

void PickaxeController::InitSaveDatas() {
  PickaxeData* wood = WoodPickaxe();
  if (!wood) return;
  PickaxeSaveData* record = wood->GetPickaxeSaveData(true);
  if (record->level == 0) record->level = 1;
}

void PickaxeController::UnlockPickaxe(PickaxeData& pickaxe, bool prestigeBump) {
  PickaxeSaveData* record = pickaxe.GetPickaxeSaveData(true);
  if (record->level < 1) {
    record->level = 1;
    PlexaAnalyticsEvent::LogUnlock("pickaxe", pickaxe.id);
  }
  PickaxePowerController::SetCoolDown(0);
  // TODO(progression): pickaxe.CheckForAchievementUnlock
  if (GameData::IsAlive()) GameData::Instance()->UpdateStatsFromPickaxe(true);
  if (prestigeBump) {
    // Raised to the best owned level, but never lowered (a vanity pickaxe may stand above every other) and never
    // past the top level (levels saved before a reset may lie above it).
    const int32_t target = std::min(std::max(1, _getMaxLevelPickaxeLevel()), PickaxeData::maxLevel());
    record->level = std::max(record->level, target);
    if (ActivePickaxe() == &pickaxe) {
      Damage::UpdateCurrentStats();
      // TODO(pickaxes): PickaxeScript::Instance()->UpdatePickaxeLevelTexture once the glow objects follow levels
    }
  }
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
  SaveToClouds();
}

void PickaxeController::UpgradePickaxe(PickaxeData& pickaxe, int32_t numOfLevels, bool updateTextureNow) {
  if (!IsUpgradableNow(pickaxe)) return;
  UpgradePickaxeLevel(pickaxe, numOfLevels);
  if (ActivePickaxe() == &pickaxe) {
    Damage::UpdateCurrentStats();
    // TODO(pickaxes): repaint the pickaxe object's level texture now when updateTextureNow
    (void)updateTextureNow;
  }
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
  SaveToClouds();
}

void PickaxeController::UpgradePickaxeLevel(PickaxeData& pickaxe, int32_t numOfLevels) {
  pickaxe.GetPickaxeSaveData(true)->level += numOfLevels;
  if (GameData::IsAlive()) GameData::Instance()->UpdateStatsFromPickaxe(true);
}

void PickaxeController::OnPrestige() {
  // A prestige in the biome the player stays in raises no biome change, yet it may open a stronger pickaxe.
  UpdateStrongestCorePickaxe();
  Damage::UpdateCurrentStats();
}

std::shared_ptr<const Sprite> PickaxeController::GetPickaxeSprite(const PickaxeData& pickaxe, bool gui) {
  int32_t level = std::max(1, GetLevel(pickaxe));
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  if (gui && pickaxe.hasSpecialTexture && config && config->firePickaxe.Get() == &pickaxe) level = 1;
  const Picture* picture = pickaxe.GetSpriteForLevel(GetWrapAroundLevelForGlow(level), gui);
  if (picture && Art::Recipes().Has(picture->Name())) return Art::Get(picture->Name());
  std::string lowerId = pickaxe.id;
  std::ranges::transform(lowerId, lowerId.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (Art::Recipes().Has("pickaxes/" + lowerId)) return Art::Get("pickaxes/" + lowerId);
  return Art::Get(FALLBACK_PICKAXE_PICTURE);
}

int32_t PickaxeController::GetWrapAroundLevelForGlow(int32_t level) {
  if (level <= pickaxeGlowStart) return level;
  const int32_t wrapped = level % pickaxeGlowStart;
  return wrapped == 0 ? pickaxeGlowStart : wrapped;
}

Color PickaxeController::GetGlowColor(const PickaxeData& pickaxe) { return GlowColorForLevel(GetLevel(pickaxe)); }

Color PickaxeController::GlowColorForLevel(int32_t level) {
  if (level <= pickaxeGlowStart) return Color::White;
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  if (!config || config->pickaxeGlowTiers.empty()) return Color::White;
  size_t tier = static_cast<size_t>(level / pickaxeGlowStart - (level % pickaxeGlowStart == 0 ? 1 : 0));
  if (tier >= config->pickaxeGlowTiers.size()) tier %= config->pickaxeGlowTiers.size();
  return config->GlowTier(tier);
}
