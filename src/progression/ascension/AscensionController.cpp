/*
 * Keeps the ascension level and the crystal balance in the save and carries out the ascension
 * itself. Balance changes go through SetCrystals, which stores amount and hash together;
 * GetAmountOfAscensionCrystals checks the pair before giving the amount out. ExecuteAscension
 * works out the reward while the old prestige level still stands, resets progress step by step,
 * then applies the kept skills and recomputes. The achievement check and the pickaxe skills are
 * separate passes that read levels and skills and turn them into unlocks and stat modifiers.
 */
#include "progression/ascension/AscensionController.h"

#include <algorithm>
#include <limits>

#include "abilities/AbilityController.h"
#include "abilities/status/StatusEffectController.h"
#include "activities/furnace/FurnaceManager.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/ScopeGuard.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/StatController.h"
#include "game/items/PPSItemManager.h"
#include "game/store/StoreAutoBuyerManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockCurrencyManager.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/AutoBiomeBuyerManager.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/ascension/AscensionSkillEffects.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/PrestigeManagerData.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"

namespace {

constexpr std::string_view CRYSTALS = "ascensionCrystals";

// Compares before adding, because overflow of a signed integer is undefined. `amount` must not be
// negative, or the subtraction itself could overflow. With a balance 5 below the maximum and an
// amount of 10, the test holds and the result is the maximum.
int64_t SaturatingAdd(int64_t balance, int64_t amount) {
  return balance > std::numeric_limits<int64_t>::max() - amount ? std::numeric_limits<int64_t>::max()
                                                                : balance + amount;
}

// The hash is made from the very amount that is stored, since a pair that fails its check is later
// reset to 0. The highest balance only rises, so spending leaves it alone. Listeners are told
// after the save is complete and may read it.
void SetCrystals(int64_t amount) {
  SaveData& save = SaveData::Instance();
  save.ascensionCrystals = amount;
  save.ascensionHash = CurrencyHash::For(CRYSTALS, amount);
  save.ascensionHighestBalance = std::max(save.ascensionHighestBalance, amount);
  AscensionController::OnCrystalsChanged();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (blocks && BlockCurrencyManager::IsAlive())
    BlockCurrencyManager::Instance()->FireCurrencyUpdateCallbacks(blocks->ascensionBlockData.Get());
}

}  // namespace

int64_t AscensionController::Level() { return SaveData::Instance().ascensionLevel; }

// A negative level is stored as 0.
void AscensionController::SetLevel(int64_t level) { SaveData::Instance().ascensionLevel = std::max<int64_t>(0, level); }

double AscensionController::PicksEarnedThisAscension() {
  SaveData& save = SaveData::Instance();
  // The first read also writes: an unset value starts from the current picks, so 500 picks give
  // 500 from then on. The 0 set by an ascension counts as set and is not filled in again.
  if (!save.picksEarnedThisAscension) save.picksEarnedThisAscension = std::max(0.0, save.currentPicks);
  return *save.picksEarnedThisAscension;
}

void AscensionController::SetPicksEarnedThisAscension(double picks) {
  SaveData::Instance().picksEarnedThisAscension = picks;
}

int64_t AscensionController::GetAmountOfAscensionCrystals() {
  SaveData& save = SaveData::Instance();
  if (!CurrencyHash::Vouches(save.ascensionHash, CRYSTALS, save.ascensionCrystals)) {
    Log::Warning("the ascension crystals of the save failed their check and are reset to 0");
    // Going through SetCrystals gives the 0 a matching hash, so the next read passes. The lifetime
    // total is left as it is.
    SetCrystals(0);
  }
  return save.ascensionCrystals;
}

int64_t AscensionController::GetLifetimeAmountOfAscensionCrystals() {
  return SaveData::Instance().ascensionTotalEarned;
}

void AscensionController::AwardAscensionCrystals(int64_t amount) {
  amount = std::max<int64_t>(0, amount);
  SaveData& save = SaveData::Instance();
  save.ascensionTotalEarned = SaturatingAdd(save.ascensionTotalEarned, amount);
  // The balance is read through the check, so one that fails it restarts at 0 and then receives
  // the award. The lifetime total above is kept separately, as spending does not lower it.
  SetCrystals(SaturatingAdd(GetAmountOfAscensionCrystals(), amount));
}

bool AscensionController::SpendAscensionCrystals(int64_t cost) {
  // A negative cost would raise the balance, so it is refused; a cost of 0 succeeds. The check
  // inside the getter has run by the time the next line reads the raw field.
  if (cost < 0 || GetAmountOfAscensionCrystals() < cost) return false;
  SetCrystals(SaveData::Instance().ascensionCrystals - cost);
  return true;
}

bool AscensionController::CanAscend() {
  // `inProgress` keeps a second ascension from starting inside a running one.
  return !inProgress && PrestigeController::Level() >= PrestigeManagerData::Get().PrestigesToAscend;
}

int64_t AscensionController::CrystalsForAscension() {
  return CanAscend() ? CrystalsForAscensionAt(PrestigeController::Level()) : 0;
}

int64_t AscensionController::CrystalsForAscensionAt(int32_t prestigeLevel) {
  const PrestigeManagerData& data = PrestigeManagerData::Get();
  const int64_t extra = std::max<int64_t>(0, prestigeLevel - data.PrestigesToAscend);
  // The cast drops the fraction, so a bonus of 1.9 counts as one prestige. With 10 prestiges
  // needed, a base of 5 and 2 crystals per extra prestige, that bonus at prestige 13 gives 5 + (3
  // + 1) * 2 = 13. Below the needed level `extra` is 0, not negative.
  const auto bonus = static_cast<int64_t>(StatController::Get(Stat::PrestigesBonusAscend));
  return data.AscensionCrystalsBase + (extra + bonus) * data.AscensionCrystalsPerExtraPrestige;
}

bool AscensionController::ExecuteAscension() {
  if (!CanAscend()) return false;
  // Must be taken before the flag is raised and the prestige level cleared: CanAscend is false
  // after either, and the reward would come out as 0.
  const int64_t crystals = CrystalsForAscension();
  // From here CanAscend is false, so a call that comes back in from one of the steps below returns
  // without paying or resetting twice.
  const auto ascending = Raise(inProgress);
  // Orders still smelting hand their blocks back before the blocks are counted again.
  if (FurnaceManager::IsAlive()) FurnaceManager::Instance()->CancelAllFurnaces();
  // Running boosts and abilities would otherwise carry their stats into the new ascension.
  if (StatusEffectController::IsAlive()) StatusEffectController::Instance()->ResetData();
  if (AbilityController::IsAlive()) AbilityController::Instance()->EndAllAbilities();
  GameData& game = *GameData::Instance();
  // The pearls depend on the prestige level, so they are awarded before it drops to 0.
  game.AwardEnderPearlsForPrestige(PrestigeController::Level());
  AwardAscensionCrystals(crystals);
  SetLevel(Level() + 1);
  PrestigeController::SetLevel(0);
  SetPicksEarnedThisAscension(0);
  // The special ore can be built again in the new ascension.
  SaveData::Instance().vororeUnlocked.clear();
  // Not the prestige data reset: that would pay a prestige's pearls on top of those above.
  PPSItemManager::ResetForAscension();
  StoreAutoBuyerManager::Instance()->SetState(false);
  if (AutoBiomeBuyerManager::IsAlive()) AutoBiomeBuyerManager::Instance()->SetState(false);
  ResetBiomesForAscension();
  // Every pickaxe but the vanity and boss ones starts again; the wood pickaxe is owned again at once.
  PickaxeController::ResetAllNonVanityPickaxeLevels();
  PickaxeController::InitSaveDatas();
  if (PickaxeController::IsAlive()) PickaxeController::Instance()->UpdateStrongestCorePickaxe();
  PickaxePowerController::ResetProgressionAndPower();
  game.ResetCooldowns();
  if (PickaxeData* wood = PickaxeController::WoodPickaxe())
    PickaxeGO_Controller::setActivePickaxe(*wood, true, true, false);
  // The ascension skills are kept: their effects, the biome upgrades and the auto-buyer among them, stand again.
  AscensionSkillEffects::ApplyAll();
  // Comes after the skills are applied, so that the new figure includes their effects.
  game.updatePPS();
  PrestigeController::Instance()->UpdatePrestigeCost();
  // Raised once the resets are done, so listeners see the new level, the paid crystals and the
  // fresh progress.
  OnAscend();
  PlexaAnalyticsEvent::LogAscension(crystals);
  return true;
}

// When the config or its home biome is missing, the biomes are still reset, but no biome is
// unlocked or selected here.
void AscensionController::ResetBiomesForAscension() {
  if (!BiomeController::IsAlive()) return;
  BiomeController& biomes = *BiomeController::Instance();
  biomes.ResetBiomes();
  const BiomeManagerData* config = BiomeManagerData::Instance();
  const BiomeData* home = config ? config->plainsBiome.Get() : nullptr;
  if (!home) return;
  // Unlocked before it is selected, as the reset has just gone over the biomes.
  BiomeController::Record(*home).unlocked = true;
  biomes.SetBiome(*home, false, true, true);
}

void AscensionController::RegisterAscensionPPSItemPurchase(const PPSItem& item) {
  if (!item.isDivergingAscensionItem) return;
  std::vector<RududozeState>& unlocked = SaveData::Instance().rududozeStatesUnlocked;
  // The first diverging item bought decides the state. Later ones find the list filled and change
  // nothing.
  if (unlocked.empty()) unlocked.push_back(item.rududozeStateToInfluence);
}

namespace {

// Takes null, so callers can pass an achievement lookup straight in without testing it.
void Grant(const AchievementEntity* achievement) {
  if (achievement) achievement->Unlock();
}

}  // namespace

void AscensionController::CheckAscensionAchievements() {
  // Before the game has started there is nobody to grant them.
  if (!AchievementManager::IsAlive()) return;
  // The levels are tested one by one and not as alternatives: at level 2 both achievements are
  // granted, even if the check did not run at level 1.
  if (Level() >= 1) Grant(AchievementEntity::Achievement_Ascension());
  if (Level() >= 2) Grant(AchievementEntity::Achievement_IDidntExpectItEither());
  if (const SkillControllerManagerData* skills = SkillControllerManagerData::Instance()) {
    bool everyLearnt = false, everyMastered = false;
    for (const SkillEntity* skill : skills->allSkills) {
      if (!dynamic_cast<const AscensionSkillEntity*>(skill)) continue;
      if (!everyLearnt && !everyMastered) everyLearnt = everyMastered = true;
      everyLearnt = everyLearnt && skill->IsUnlocked();
      everyMastered = everyMastered && skill->IsMaxed();
    }
    if (everyLearnt) Grant(AchievementEntity::Achievement_DeckedOut());
    if (everyMastered) Grant(AchievementEntity::Achievement_MasterOfMastery());
  }
  const AscensionSkillEntity* throne = AscensionSkillEntity::AscensionSkill_ThroneOfAscension();
  if (throne && throne->IsUnlocked()) Grant(AchievementEntity::Achievement_Enthroned());
  bool everywhere = true;
  if (const auto* biomes = FEntityManager::GetAllItemsOfType<BiomeData>()) {
    for (const FEntity* entry : *biomes) {
      const auto& biome = static_cast<const BiomeData&>(*entry);
      const AchievementEntity* discovery = biome.achievementForBiomeUnlock.Get();
      // A biome without a discovery achievement does not stand in the way; a single one still
      // locked does.
      if (biome.hasAchievementForDiscoveringBiome && discovery && !discovery->IsUnlocked()) everywhere = false;
    }
  }
  if (everywhere) Grant(AchievementEntity::Achievement_WorldTraveller());
}

void AscensionController::ApplyPickaxeSkills(bool shouldUpdatePPS) {
  const AscensionSkillEntity* allPicks = AscensionSkillEntity::AscensionSkill_MasterOfAllPicks();
  const AscensionSkillEntity* tunnelling = AscensionSkillEntity::AscensionSkill_MasterOfTunnelmancing();
  if (!allPicks || !tunnelling) return;
  const bool allPicksOn = allPicks->IsUnlocked();
  const bool tunnellingOn = tunnelling->IsUnlocked();
  if (!allPicksOn && !tunnellingOn) return;
  // Every owned pickaxe counts once for the one skill, and with its level, capped at the skill's, for the other.
  const int32_t cap = tunnelling->Level();
  int32_t owned = 0, cappedLevels = 0;
  for (const PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    const int32_t level = pickaxe->CurrentLevel();
    // Level 0 or below means not owned, so the pickaxe counts for neither skill.
    if (level <= 0) continue;
    ++owned;
    // With a cap of 10, pickaxes at levels 4, 25 and 10 add 4 + 10 + 10 = 24.
    cappedLevels += std::min(level, cap);
  }
  // Level 3 with five owned pickaxes gives 3 * 0.01 * 5 = 0.15. For the other skill, level 10 with
  // 24 capped levels gives 10 * 0.001 * 24 = 0.24.
  const float fromAllPicks = allPicksOn ? static_cast<float>(allPicks->Level()) * 0.01f * static_cast<float>(owned) : 0;
  const float fromTunnelling =
      tunnellingOn ? static_cast<float>(tunnelling->Level()) * 0.001f * static_cast<float>(cappedLevels) : 0;
  // Each share goes in under its own skill's id, which gives the two separate origins on the same
  // stat. If just one skill is unlocked, the other's share is written as 0.
  StatController::UpdatePlayerStat(Stat::OverallPPSPercent, allPicks->id, fromAllPicks, shouldUpdatePPS);
  StatController::UpdatePlayerStat(Stat::OverallPPSPercent, tunnelling->id, fromTunnelling, shouldUpdatePPS);
}
