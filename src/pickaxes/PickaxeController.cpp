/*
 * Answers what the game asks about pickaxes, such as level, damage, rank, cost and picture, and
 * changes their levels. Definitions come from the configuration and levels from the save, joined
 * by the pickaxe's id. Stat lookups read the saved level and pass it to a variant that takes any
 * level, so previews share the same formulas. Those formulas lean on a cached strongest core
 * pickaxe, which must be refreshed when the biome or the prestige level changes. Unlocking and
 * upgrading change the record first, then refresh the dependent stats, and save to the clouds
 * last.
 */
#include "pickaxes/PickaxeController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/art/Art.h"
#include "engine/core/Log.h"
#include "engine/data/Numbers.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Damage.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/achievements/AchievementManagerData.h"
#include "progression/prestige/PrestigeController.h"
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
  // Only prestige biomes are gated: one that requires level 3 opens at prestige 3, while for other
  // biomes the required level is not looked at.
  return !biome || !biome->IsPrestigeBiome || biome->PrestigeRequiredToUnlock <= PrestigeLevel();
}

}  // namespace

void PickaxeController::Awake() {
  SingletonBehaviour::Awake();
  UpdateStrongestCorePickaxe();
  if (BiomeController::IsAlive()) {
    const Ref<BiomeController> biomes = BiomeController::Instance();
    // Removed before it is added, so the handler is registered once even if this runs again.
    biomes->BiomeChange -= {this, &PickaxeController::UpdateStrongestCorePickaxe};
    biomes->BiomeChange += {this, &PickaxeController::UpdateStrongestCorePickaxe};
  }
}

void PickaxeController::OnDestroy() {
  // The subscription points at this object, so it has to go before the object does.
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &PickaxeController::UpdateStrongestCorePickaxe};
}

std::vector<PickaxeData*> PickaxeController::GetAllPickaxeDatas() {
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  return config ? config->Pickaxes() : std::vector<PickaxeData*>{};
}

namespace {

/// The list under `key` of one of the configuration's maps; an empty one without.
template <class Key>
const std::vector<PickaxeData*>& ListIn(
    std::unordered_map<Key, std::vector<PickaxeData*>> PickaxeControllerData::* lists, Key key) {
  // Static, so the reference handed out for a missing key or configuration stays valid after the
  // call.
  static const std::vector<PickaxeData*> none;
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  if (!config) return none;
  const auto found = (config->*lists).find(key);
  return found == (config->*lists).end() ? none : found->second;
}

}  // namespace

const std::vector<PickaxeData*>& PickaxeController::GetAllPickaxeDatasForSeason(const SeasonEntity* season) {
  return ListIn(&PickaxeControllerData::pickaxeSeasonDataDictionary, season);
}

const std::vector<PickaxeData*>& PickaxeController::GetAllPickaxeDatasForBiome(const BiomeData* biome) {
  return ListIn(&PickaxeControllerData::pickaxeBiomeDataDictionary, biome);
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

// A saved id that the configuration does not know falls back to the wood pickaxe and is corrected
// in the save at once, so this getter can write. It returns null when there is no wood pickaxe
// either.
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
  // Custom pickaxes are raised before the switch, so the stats computed below already use the new
  // level.
  if (pickaxe.isCustomPickaxe) KeepDrawnPickaxesInStep();
  SetActivePickaxe(pickaxe);
  Damage::UpdateCurrentStats();
  return true;
}

int32_t PickaxeController::GetLevel(const PickaxeData& pickaxe, bool includePrestigeLimitsForVanity) {
  const int32_t level = pickaxe.GetPickaxeSaveData(true)->level;
  // The cap touches only vanity pickaxes, and only on request: with a top level of 10, a vanity
  // record at 12 reads as 10 with the flag and as 12 without it.
  if (pickaxe.isVanity && includePrestigeLimitsForVanity) return std::min(level, PickaxeData::maxLevel());
  return level;
}

bool PickaxeController::IsUnlocked(const PickaxeData& pickaxe) {
  return !pickaxe.isComingSoon && GetLevel(pickaxe) > 0;
}

// Lifts every custom pickaxe to the best level among the unlocked pickaxes that are not vanity,
// held between 1 and the top level. With a best level of 6, a custom pickaxe at 4 goes to 6. No
// record is lowered, so one saved above the top level stays there. With nothing unlocked the floor
// of 1 still applies.
void PickaxeController::KeepDrawnPickaxesInStep() {
  const int32_t best = std::min(std::max(1, _getMaxLevelPickaxeLevel()), PickaxeData::maxLevel());
  for (PickaxeData* pickaxe : GetAllPickaxeDatas()) {
    if (!pickaxe->isCustomPickaxe) continue;
    PickaxeSaveData* record = pickaxe->GetPickaxeSaveData(true);
    record->level = std::max(record->level, best);
  }
}

bool PickaxeController::IsMaxLevel(const PickaxeData& pickaxe) {
  return IsUnlocked(pickaxe) && GetLevel(pickaxe) == PickaxeData::maxLevel();
}

bool PickaxeController::IsUpgradableNow(const PickaxeData& pickaxe) {
  const int32_t level = GetLevel(pickaxe);
  // The prestige level has to reach the present level: at prestige 3 a pickaxe may go from 3 to 4,
  // but not from 4 to 5.
  return IsUnlocked(pickaxe) && level < PickaxeData::maxLevel() && PrestigeLevel() >= level &&
         VanityPickUpgradeCheck(pickaxe);
}

bool PickaxeController::IsUpgradableToLevel(const PickaxeData& pickaxe, int32_t level) {
  // The same limit seen from the target, so level 4 needs prestige 3. The vanity test still
  // compares the current level with the one after it, not with the target.
  return IsUnlocked(pickaxe) && PickaxeData::maxLevel() >= level && PrestigeLevel() >= level - 1 &&
         VanityPickUpgradeCheck(pickaxe);
}

// BorrowedStats caps a vanity pickaxe at its lender's level. Once it stands there, one more level
// gives the same rank, and the upgrade is refused as worthless.
bool PickaxeController::VanityPickUpgradeCheck(const PickaxeData& pickaxe) {
  if (!pickaxe.isVanity) return true;
  const int32_t level = GetLevel(pickaxe);
  return _getStrRank(pickaxe, level + 1) > _getStrRank(pickaxe, level);
}

// A vanity pickaxe borrows the stats of the core pickaxe with the highest level, and of the
// highest rank among equals. The level is changed in place: a vanity pickaxe at 7, with lenders at
// level 5 of rank 30 and rank 40, gets the second one's stats at level 5. Callers must therefore
// use the level as it stands after the call. For other pickaxes nothing changes.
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
  // With no lender above level 0 the borrowed level drops to 0 as well.
  level = std::clamp(level, 0, bestLevel);
  return candidate ? *candidate : pickaxe;
}

// Compares base ranks of pickaxes whose biome is open, whether the player owns them or not. The
// result is a yardstick for the damage and rank formulas, not the player's best pickaxe.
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
  // Without a live controller there is nowhere to cache the answer, so it is worked out on each
  // call.
  if (!IsAlive()) return GetStrongestCorePickaxe();
  const Ref<PickaxeController> controller = Instance();
  if (!controller->pickaxeStrTopRank) controller->UpdateStrongestCorePickaxe();
  return controller->pickaxeStrTopRank;
}

double PickaxeController::GetDamage(const PickaxeData& pickaxe) { return _getDamage(pickaxe, GetLevel(pickaxe)); }

double PickaxeController::_getDamage(const PickaxeData& pickaxe, int32_t level) {
  const PickaxeData& p = BorrowedStats(pickaxe, level);
  const int32_t prestige = PrestigeLevel();
  // Compared after the borrowing, which may have lowered the level. A level above the prestige
  // level gives the full base damage.
  if (prestige < level) return p.baseDamage;
  const PickaxeData* top = StrongestCore();
  const PickaxeData* wood = WoodPickaxe();
  if (!top || !wood) return p.baseDamage;
  // The single-precision 0.9 widened, as the damage curve was tuned with it.
  const double step = static_cast<double>(0.9f);
  // Each level further behind the prestige level divides the damage by ten. With base damage 50, a
  // top pickaxe of 100, a wood pickaxe of 1 and prestige 2, level 2 gives 0.5 * 0.9 * 0.1 = 0.045
  // and level 1 gives 0.0045.
  return p.baseDamage / top->baseDamage * step * std::pow(0.1, prestige - level + 1) * wood->baseDamage;
}

// The last index whose threshold the level has reached. If the thresholds were 0, 5 and 10, level
// 7 would give 1 and level 4 would give 0. Entry 0 is never read, as it is the answer when no
// other fits.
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
  // The level counts only through its step: a chance of 2 with a scalar of 0.5 gives 3.5 at step
  // 3, and stays there until the next threshold.
  return p.critChance + p.critChanceScalar * static_cast<float>(CritStep(level));
}

int32_t PickaxeController::GetStrRank(const PickaxeData& pickaxe) { return _getStrRank(pickaxe, GetLevel(pickaxe)); }

int32_t PickaxeController::_getStrRank(const PickaxeData& pickaxe, int32_t level) {
  const PickaxeData& p = BorrowedStats(pickaxe, level);
  if (level < 2) return p.strRank;
  const PickaxeData* top = StrongestCore();
  // Each level above the first adds the strongest core pickaxe's rank, so a level outweighs the
  // difference in base rank. With a top rank of 40, a pickaxe of rank 5 at level 4 has 125, while
  // the top one at level 3 has 120.
  return p.strRank + (top ? top->strRank : 0) * (level - 1);
}

// Vanity pickaxes are left out, as they only mirror a lender, but custom ones take part. Of two
// equal ranks the first in the configuration wins, and wood stands in when nothing is unlocked.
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

double PickaxeController::GetMaxDamage() {
  const PickaxeData* best = GetBestPickaxe();
  return best ? GetDamage(*best) : 0;
}

// Returns 0 when nothing is unlocked, which is why callers raise the result to at least 1.
int32_t PickaxeController::_getMaxLevelPickaxeLevel() {
  int32_t best = 0;
  for (const PickaxeData* pickaxe : GetAllPickaxeDatas()) {
    if (!pickaxe->isVanity && IsUnlocked(*pickaxe)) best = std::max(best, GetLevel(*pickaxe));
  }
  return best;
}

// Hands the player the first pickaxe. Running it again changes nothing, since only a level of 0 is
// raised.
void PickaxeController::InitSaveDatas() {
  PickaxeData* wood = WoodPickaxe();
  if (!wood) return;
  PickaxeSaveData* record = wood->GetPickaxeSaveData(true);
  if (record->level == 0) record->level = 1;
}

// Vanity and boss pickaxes keep their levels, and records whose id the configuration does not know
// are left alone. Wood gets no exception of its own; InitSaveDatas lifts it back from 0 to 1.
void PickaxeController::ResetAllNonVanityPickaxeLevels() {
  for (auto& [id, record] : SaveData::Instance().pickaxeSaveDatas) {
    const PickaxeData* pickaxe = GetPickaxe(id);
    if (pickaxe && !pickaxe->isVanity && !pickaxe->isBossPickaxe) record.level = 0;
  }
}

void PickaxeController::ResetAllPickaxeLevelsToLevel(int32_t level) {
  for (auto& [id, record] : SaveData::Instance().pickaxeSaveDatas) {
    const PickaxeData* pickaxe = GetPickaxe(id);
    if (!pickaxe || pickaxe->isVanity) continue;
    // Skipped only when both blocks are runic; a pickaxe with just one runic block is set like the
    // rest.
    if (IsRunicBlock(pickaxe->upgradeBlockData.Get()) && IsRunicBlock(pickaxe->currencyBlockData.Get())) continue;
    // Written as given, without a cap. Records at 0 get it too, so a level of 1 or more also
    // unlocks pickaxes that merely had a record.
    record.level = level;
  }
}

void PickaxeController::UnlockPickaxe(PickaxeData& pickaxe, bool prestigeBump) {
  PickaxeSaveData* record = pickaxe.GetPickaxeSaveData(true);
  // A pickaxe already owned keeps its level and is not logged again, but still goes through the
  // steps below.
  if (record->level < 1) {
    record->level = 1;
    PlexaAnalyticsEvent::LogUnlock("pickaxe", pickaxe.id);
  }
  PickaxePowerController::SetCoolDown(0);
  pickaxe.CheckForAchievementUnlock();
  if (GameData::IsAlive()) GameData::Instance()->UpdateStatsFromPickaxe(true);
  if (prestigeBump) {
    // Raised to the best owned level, but never lowered (a vanity pickaxe may stand above every other) and never
    // past the top level (levels saved before a reset may lie above it).
    const int32_t target = std::min(std::max(1, _getMaxLevelPickaxeLevel()), PickaxeData::maxLevel());
    // With a best owned level of 7, a new pickaxe at 1 goes to 7, while a vanity pickaxe at 9
    // stays at 9.
    record->level = std::max(record->level, target);
    KeepDrawnPickaxesInStep();
    // Definitions are compared by address, so the caller must pass the configuration's own object
    // and not a copy.
    if (ActivePickaxe() == &pickaxe) {
      Damage::UpdateCurrentStats();
      if (PickaxeScript::Instance) PickaxeScript::Instance->UpdatePickaxeLevelTexture();
    }
  }
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
  SaveToClouds();
}

// The test covers the next level only, and the levels are then added in one go. A caller that asks
// for several checks the target with IsUpgradableToLevel beforehand. No payment is taken here.
void PickaxeController::UpgradePickaxe(PickaxeData& pickaxe, int32_t numOfLevels, bool updateTextureNow) {
  if (!IsUpgradableNow(pickaxe)) return;
  UpgradePickaxeLevel(pickaxe, numOfLevels);
  KeepDrawnPickaxesInStep();
  // An active custom pickaxe may have been raised by the call just above, so its stats are
  // refreshed even when another pickaxe was upgraded.
  if (const PickaxeData* active = ActivePickaxe(); active == &pickaxe || (active && active->isCustomPickaxe)) {
    Damage::UpdateCurrentStats();
    if (updateTextureNow && PickaxeScript::Instance) PickaxeScript::Instance->UpdatePickaxeLevelTexture();
  }
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
  SaveToClouds();
}

// Adds the levels without any check, cloud save or raising of the custom pickaxes; UpgradePickaxe
// does those around it.
void PickaxeController::UpgradePickaxeLevel(PickaxeData& pickaxe, int32_t numOfLevels) {
  pickaxe.GetPickaxeSaveData(true)->level += numOfLevels;
  if (GameData::IsAlive()) GameData::Instance()->UpdateStatsFromPickaxe(true);
}

void PickaxeController::OnPrestige() {
  // A prestige in the biome the player stays in raises no biome change, yet it may open a stronger pickaxe.
  UpdateStrongestCorePickaxe();
  // Comes after the refresh, because the damage formula reads both the strongest core pickaxe and
  // the prestige level.
  Damage::UpdateCurrentStats();
}

std::shared_ptr<const Sprite> PickaxeController::GetPickaxeSprite(const PickaxeData& pickaxe, bool gui) {
  return Art::Get(GetPickaxePicture(pickaxe, gui));
}

std::string PickaxeController::GetPickaxePicture(const PickaxeData& pickaxe, bool gui) {
  return GetPickaxePictureForLevel(pickaxe, GetLevel(pickaxe), gui);
}

std::string PickaxeController::GetPickaxePictureForLevel(const PickaxeData& pickaxe, int32_t level, bool gui) {
  // A locked pickaxe is drawn as if at level 1.
  level = std::max(1, level);
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  if (gui && pickaxe.hasSpecialTexture && config && config->firePickaxe.Get() == &pickaxe) level = 1;
  // Three choices in turn: the picture set for the wrapped level, then one named after the
  // pickaxe's id in lower case, so "GoldPick" looks for "pickaxes/goldpick", then the common
  // fallback. The first two count only if a recipe for them exists.
  const Picture* picture = pickaxe.GetSpriteForLevel(GetWrapAroundLevelForGlow(level), gui);
  if (picture && Art::Recipes().Has(picture->Name())) return picture->Name();
  std::string lowerId = pickaxe.id;
  std::ranges::transform(lowerId, lowerId.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (Art::Recipes().Has("pickaxes/" + lowerId)) return "pickaxes/" + lowerId;
  return FALLBACK_PICKAXE_PICTURE;
}

// Past the glow start the pictures begin again. If the glow started at 10, level 10 would stay 10,
// 11 would become 1, 20 would become 10 and 21 would become 1.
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
  // Moves on in step with the wrapped pictures: with a glow start of 10, levels 11 to 20 use tier
  // 1 and 21 to 30 use tier 2. The subtraction keeps exact multiples such as 20 in the lower tier.
  // Past the end the index wraps, so with three tiers level 31 uses tier 0.
  size_t tier = static_cast<size_t>(level / pickaxeGlowStart - (level % pickaxeGlowStart == 0 ? 1 : 0));
  if (tier >= config->pickaxeGlowTiers.size()) tier %= config->pickaxeGlowTiers.size();
  return config->GlowTier(tier);
}

// What the next purchase is paid with: the currency block while locked, and afterwards runic for a
// boss pickaxe or the upgrade block where one is set. GetBlockCost tests the same cases in the
// same order, and the two must change together so that amount and block match.
const BlockData* PickaxeController::GetPurchaseBlock(const PickaxeData& pickaxe) {
  const bool unlocked = IsUnlocked(pickaxe);
  if (unlocked && pickaxe.isBossPickaxe) return BlockManagerData::Instance()->Runic.Get();
  if (unlocked && pickaxe.hasDifferentUpgradeCurrency) return pickaxe.upgradeBlock();
  return pickaxe.currencyBlock();
}

int32_t PickaxeController::GetBlockCost(const PickaxeData& pickaxe) {
  const bool unlocked = IsUnlocked(pickaxe);
  // Tested first, so the first upgrade of the wood pickaxe costs a single block whatever its data
  // says.
  if (&pickaxe == WoodPickaxe() && GetLevel(pickaxe) == 1) return 1;
  if (unlocked && pickaxe.isBossPickaxe) return 15;
  if (unlocked && pickaxe.hasDifferentUpgradeCurrency) return pickaxe.blockUpgradeCost();
  return pickaxe.blockCost();
}

bool PickaxeController::IsRunicBlock(const BlockData* block) {
  return block && block == BlockManagerData::Instance()->Runic.Get();
}

bool PickaxeController::IsAffordable(const PickaxeData& pickaxe) {
  const BlockData* block = GetPurchaseBlock(pickaxe);
  // Runic dust is a balance of its own, so it is not looked up in the block inventory. Without a
  // live balance nothing priced in it is affordable.
  if (IsRunicBlock(block)) return RunicDust::IsAlive() && RunicDust::Instance()->GetCount() >= GetBlockCost(pickaxe);
  return block && GameData::GetInventoryCount(*block) >= GetBlockCost(pickaxe);
}

bool PickaxeController::CanUpgradeWithPicks(const PickaxeData& pickaxe) {
  return IsRunicBlock(GetPurchaseBlock(pickaxe));
}

double PickaxeController::PickUpgradeCost(const PickaxeData& pickaxe) {
  return PickUpgradeCost(pickaxe, GetLevel(pickaxe));
}

double PickaxeController::PickUpgradeCost(const PickaxeData& pickaxe, int32_t level) {
  // An infinite price fails any comparison with a finite balance, so callers need no separate test
  // for pickaxes that cannot be bought this way.
  if (!CanUpgradeWithPicks(pickaxe)) return std::numeric_limits<double>::infinity();
  return PrestigeController::GetPrestigeCost(std::max(1, level)) *
         GameBalance::gameBalance().PickaxePicksUpgradeCostScalar;
}

bool PickaxeController::GetIsHidden(const PickaxeData& pickaxe) {
  const AchievementEntity* reveal = pickaxe.revealAchievement.Get();
  // A reveal achievement overrides the hidden flag: the pickaxe shows once the achievement is
  // earned or unlocked. The flag decides only when no such achievement is set.
  if (pickaxe.hasAchievementToReveal && reveal) {
    return !AchievementManager::IsAchievementEarned(*reveal) && !AchievementManager::IsAchievementUnlocked(*reveal);
  }
  return pickaxe.isHidden;
}

// A pickaxe without a biome counts towards the base biome here, whereas IsPrestigePickaxe looks at
// its own biome alone.
const BiomeData* PickaxeController::GetBiomeAffinity(const PickaxeData& pickaxe) {
  if (const BiomeData* biome = pickaxe.biomeAffinity.Get()) return biome;
  const PickaxeControllerData* config = PickaxeControllerData::Instance();
  return config ? config->baseBiomeData.Get() : nullptr;
}

bool PickaxeController::IsPrestigePickaxe(const PickaxeData& pickaxe) {
  const BiomeData* biome = pickaxe.biomeAffinity.Get();
  return biome && biome->IsPrestigeBiome;
}

bool PickaxeController::IsPrestigeValid(const PickaxeData& pickaxe) {
  return IsPrestigePickaxe(pickaxe) && BiomeAvailable(pickaxe.biomeAffinity.Get());
}

namespace {

// Pickaxes that the test does not pick are passed over, so the answer is true when it picks none.
// The parameter is a plain function pointer, so a lambda given here cannot capture anything.
bool AllUnlockedWhere(bool (*counts)(const PickaxeData&)) {
  return std::ranges::all_of(PickaxeController::GetAllPickaxeDatas(), [counts](const PickaxeData* pickaxe) {
    return !counts(*pickaxe) || PickaxeController::IsUnlocked(*pickaxe);
  });
}

bool InTheStore(const PickaxeData& pickaxe) {
  return pickaxe.isPurchasable && !pickaxe.isSeasonal && !pickaxe.isComingSoon;
}

}  // namespace

int32_t PickaxeController::AmountOfPickaxesUnlocked(const SaveData& save) {
  return static_cast<int32_t>(
      std::ranges::count_if(save.pickaxeSaveDatas, [](const auto& entry) { return entry.second.level > 0; }));
}

bool PickaxeController::AllBiomePickaxesUnlocked() {
  return AllUnlockedWhere([](const PickaxeData& pickaxe) {
    const BiomeData* biome = GetBiomeAffinity(pickaxe);
    return InTheStore(pickaxe) && !(biome && BiomeController::IsBiomeSpecialNonCannon(*biome));
  });
}

bool PickaxeController::AllStorePickaxesUnlocked() { return AllUnlockedWhere(InTheStore); }

bool PickaxeController::AllNormalChestPickaxesUnlocked() {
  return AllUnlockedWhere([](const PickaxeData& pickaxe) {
    return pickaxe.canDropInChests && !pickaxe.isSeasonal && !pickaxe.isComingSoon;
  });
}

bool PickaxeController::AllCurrentSeasonalChestPickaxesUnlocked() {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  // Without a running season there is nothing left to collect, so the answer is true, as it is for
  // a season with no pickaxes.
  if (!season) return true;
  return std::ranges::all_of(GetAllPickaxeDatasForSeason(season), [](const PickaxeData* pickaxe) {
    return !pickaxe->canDropInChests || pickaxe->isComingSoon || IsUnlocked(*pickaxe);
  });
}

bool PickaxeController::IsFavorited(const PickaxeData& pickaxe) {
  const PickaxeSaveData* record = pickaxe.GetPickaxeSaveData(false);
  // The mark outlives a reset of the level: a favourite set back to 0 does not count here until it
  // is unlocked again.
  return IsUnlocked(pickaxe) && record && record->isFavorited;
}

void PickaxeController::FavoritePickaxe(const PickaxeData& pickaxe) {
  if (IsUnlocked(pickaxe)) pickaxe.GetPickaxeSaveData(true)->isFavorited = true;
}

void PickaxeController::UnFavoritePickaxe(const PickaxeData& pickaxe) {
  if (IsUnlocked(pickaxe)) pickaxe.GetPickaxeSaveData(true)->isFavorited = false;
}

// Goes by the mark alone and does not ask whether the pickaxe is unlocked. A record without an id
// takes its map key, which is written back into the save; ids without a definition are left out.
std::vector<PickaxeData*> PickaxeController::GetFavoritedPickaxes() {
  std::vector<PickaxeData*> favourites;
  for (auto& [key, record] : SaveData::Instance().pickaxeSaveDatas) {
    if (!record.isFavorited) continue;
    if (record.id.empty()) record.id = key;
    if (PickaxeData* pickaxe = GetPickaxe(record.id)) favourites.push_back(pickaxe);
  }
  return favourites;
}

PickaxeController::StrAndCrit PickaxeController::GetStrAndCritStrings(const PickaxeData& pickaxe) {
  return _getStrCritStrings(pickaxe, GetLevel(pickaxe));
}

PickaxeController::StrAndCrit PickaxeController::GetNextLvlStrAndCritStrings(const PickaxeData& pickaxe) {
  // Not capped at the top level. For a vanity pickaxe already at its lender's level the texts
  // equal the current ones.
  return _getStrCritStrings(pickaxe, GetLevel(pickaxe) + 1);
}

PickaxeController::StrAndCrit PickaxeController::_getStrCritStrings(const PickaxeData& pickaxe, int32_t level) {
  // The borrowing happens inside the two stat lookups; only the colour is the vanity pickaxe's own.
  StrAndCrit texts{std::to_string(_getStrRank(pickaxe, level)), _getCritString(pickaxe, level)};
  if (pickaxe.isVanity) {
    texts.str = "<color=#00CC00>" + texts.str + "</color>";
    texts.crit = "<color=#00CC00>" + texts.crit + "</color>";
  }
  return texts;
}

std::string PickaxeController::_getCritString(const PickaxeData& pickaxe, int32_t level) {
  // Rounded to hundredths first and to tenths after that: 7.25 becomes "7.3", and 3 becomes "3.0",
  // which is cut to "3" below.
  const double rating = std::nearbyint(static_cast<double>(_getCritChance(pickaxe, level)) * 100) / 100;
  // At most one decimal, and none for a whole number.
  const double tenths = std::round(rating * 10) / 10;
  std::string text = FixedText(tenths, 1);
  if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

// Empty for a pickaxe without a power. Otherwise the icon named after the power's id in lower
// case, or the fire icon when that has no recipe.
std::string PickaxeController::GetPowIconPicture(const PickaxeData& pickaxe) {
  if (!pickaxe.pickaxePowerData.hasPickaxePowerPrefab) return {};
  std::string own = "ui/power_" + pickaxe.pickaxePowerData.id;
  std::ranges::transform(own, own.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return Art::Recipes().Has(own) ? own : "ui/fire";
}

// A reference into the save, so a track that a caller adds is kept with it.
std::vector<SonoAudioTracks>& PickaxeController::SonosTracksHeard() {
  return SaveData::Instance().SonosTracksListenedTo;
}

void PickaxeController::CheckSonosAchievement() {
  // Three entries are needed; the length of the list is what counts.
  if (SonosTracksHeard().size() <= 2) return;
  const AchievementManagerData* data = AchievementManagerData::Instance();
  if (const AchievementEntity* music = data ? data->listenToSonosMusicAchievement.Get() : nullptr) music->Unlock();
}
