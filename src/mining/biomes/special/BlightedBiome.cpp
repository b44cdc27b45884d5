/*
 * Runs the blighted planet around one saved number, its purity. Time lowers it through
 * CalculatePurity and pickaxe powers raise it through AddPurityValue, and both end in
 * SetPurityValue, which clamps, saves and shows it. The block and mob rolls then read it as the
 * chance of swapping a blighted result for a cleansed one, while the name, map card and witch's
 * lines change at full purity.
 */
#include "mining/biomes/special/BlightedBiome.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/MobData.h"
#include "engine/data/Terms.h"
#include "foundation/ResourceManager.h"
#include "game/PPSItem.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

namespace {

// Given to the purity status effect in place of a time limit; LeaveBiome is what takes the effect
// away.
constexpr float kEndless = std::numeric_limits<float>::infinity();

/// Levels the item lacks of the best level this prestige allows; 0 when it stands there or above.
int32_t MissingLevels(const PPSItem* item) {
  if (!item) return 0;
  int32_t level = 0;
  const auto& items = SaveData::Instance().ppsItems;
  if (const auto found = items.find(item->id); found != items.end()) level = found->second.level;
  return std::max(0, PrestigeController::Level() - level);
}

}  // namespace

float BlightedBiome::purityValue() { return SaveData::Instance().purityValue; }

float BlightedBiome::PurityBase(int32_t totemMissingLevels, int32_t dawnMachineMissingLevels) {
  // With nothing missing, 1.00025 - 0.0001 - 0.00015 gives 1, so purity holds. A totem one level
  // short gives about 1.000033, and the more levels are missing, the closer the factor comes to
  // 1.00025.
  const double base = 1.00025 - 0.0001 * std::pow(2.0 / 3.0, totemMissingLevels) -
                      0.00015 * std::pow(2.0 / 3.0, dawnMachineMissingLevels);
  return static_cast<float>(base);
}

float BlightedBiome::PowerPurityGain(float step, int32_t scepterMissingLevels, int32_t pickaxeMissingLevels) {
  float x = 1.0F + std::pow(2.0F / 3.0F, static_cast<float>(scepterMissingLevels));
  // The first missing pickaxe level already costs two thirds of the gain. A step of 0.1 with
  // nothing missing adds 0.2; one missing pickaxe level makes that about 0.067, and two make it
  // about 0.033.
  if (pickaxeMissingLevels > 0) x /= 3.0F * static_cast<float>(pickaxeMissingLevels);
  return step * x;
}

void BlightedBiome::SetPurityValue(float valueToSet) {
  const float purity = std::clamp(valueToSet, 0.0F, 1.0F);
  SaveData::Instance().purityValue = purity;
  // The value is saved before this check because purity also changes while the player is
  // elsewhere; the status effect and the achievement wait until the biome is active.
  if (!isActive) return;
  ShowPurityEffect(purity);
  if (purity >= 1) {
    if (const AchievementEntity* clean = AchievementEntity::Achievement_CleanAsAWhistle()) {
      AchievementManager::Instance()->UnlockAchievement(*clean);
    }
  }
}

void BlightedBiome::CalculatePurity(int seconds) {
  const float purity = purityValue();
  if (purity >= 1) {
    // Full purity does not decay, but it is set again on purpose of its side effects: purity that
    // reached 1 while the biome was inactive unlocks the achievement at the first call after it
    // becomes active.
    SetPurityValue(1);
    return;
  }
  const float base =
      PurityBase(MissingLevels(PPSItem::PPS_Biome_PurityTotem()), MissingLevels(PPSItem::PPS_Biome_DawnMachine()));
  // What grows is the impurity, 1 - purity, so a purer planet loses less in the same time. With
  // purity 0.5 and a factor of 1.0001, 1000 seconds turn the impurity into about 0.553 and the
  // purity into about 0.447. Long absences can push the result below 0, which the clamp in
  // SetPurityValue catches.
  SetPurityValue(1.0F - (1.0F - purity) * std::pow(base, static_cast<float>(seconds)));
}

void BlightedBiome::PickaxePowerChangeState(PowerState state) {
  if (state != PowerState::Active || !PickaxeScript::Instance) return;
  const PickaxeData* held = PickaxeScript::Instance->Pickaxe();
  if (!held) return;
  float step = 0;
  if (held == PickaxeData::IvoryWoodPickaxe()) step = 0.05F;
  if (held == PickaxeData::PurityPickaxe()) step = 0.1F;
  // Any other pickaxe leaves the step at 0 and the purity alone.
  if (step == 0) return;
  const int32_t pickaxeMissing =
      PickaxeController::IsMaxLevel(*held) ? 0 : PickaxeData::maxLevel() - PickaxeController::GetLevel(*held);
  AddPurityValue(PowerPurityGain(step, MissingLevels(PPSItem::PPS_Biome_ScepterOfPurity()), pickaxeMissing));
}

void BlightedBiome::Init(const BiomeData* definition) {
  Biome::Init(definition);
  // Null when the definition is of another kind; the name, map card and witch's lines then fall
  // back to those of `Biome`.
  blightedBiomeData = dynamic_cast<const BlightedBiomeData*>(definition);
}

void BlightedBiome::EnterBiome() {
  Biome::EnterBiome();
  // SetPurityValue shows nothing while the biome is inactive, so the effect has to be put up on
  // entry.
  ShowPurityEffect(purityValue());
}

void BlightedBiome::LeaveBiome() {
  Biome::LeaveBiome();
  if (const StatusEffectEntity* effect = StatusEffectEntity::StatusEffect_Purity()) {
    StatusEffectController::Instance()->RemoveStatusEffect(*effect);
  }
}

void BlightedBiome::ResetBiome() {
  Biome::ResetBiome();
  SetPurityValue(0);
}

MobData* BlightedBiome::GetNextMob() {
  MobData* rolled = Biome::GetNextMob();
  MobData* cleansed = nullptr;
  if (rolled == MobData::MobData_CreepBlighted()) cleansed = MobData::MobData_Unicorn();
  if (rolled == MobData::MobData_VillagerBlighted()) cleansed = MobData::MobData_Villager();
  // The draw happens just for mobs that have a cleansed form. At purity 0.3 about three in ten of
  // them are swapped.
  if (!cleansed || ResourceManager::rand().NextDouble() > purityValue()) return rolled;
  return cleansed;
}

BlockPtr BlightedBiome::GetNextLevel() {
  BlockPtr rolled = Biome::GetNextLevel();
  if (!rolled) return rolled;
  const BlockData* kind = rolled->blockData;
  if (kind != BlockData::BlightVine() && kind != BlockData::BlightedSoil()) return rolled;
  if (ResourceManager::rand().NextDouble() > purityValue()) return rolled;
  BlockPtr cleansed = Cleansed(*rolled);
  // A cleansed kind that is not defined leaves the rolled block in place, so the wall still gets
  // its block.
  return cleansed ? cleansed : rolled;
}

BlockPtr BlightedBiome::Cleansed(const Block& rolled) {
  const bool vine = rolled.blockData == BlockData::BlightVine();
  BlockPtr& slot = vine ? wizardWood : enchantedSoil;
  const BlockData* kind = vine ? BlockData::WizardWood() : BlockData::EnchantedSoil();
  if (!kind) return nullptr;
  // One block per kind is kept and handed out again, so callers share the same object between
  // rolls.
  if (!slot) slot = std::make_shared<Block>(kind, rolled.BlockBaseHealth);
  slot->UpdateStats();
  return slot;
}

void BlightedBiome::ShowPurityEffect(float purity) const {
  if (const StatusEffectEntity* effect = StatusEffectEntity::StatusEffect_Purity()) {
    StatusEffectController::Instance()->SetStatusEffect(*effect, purity, kEndless, true);
  }
}

std::string BlightedBiome::GetBiomeNameTranslated() const {
  if (!blightedBiomeData || purityValue() < 1.0F) return Biome::GetBiomeNameTranslated();
  const TermKey& term = blightedBiomeData->IsUpgraded() ? blightedBiomeData->postPurityUpgradeBiomeNameTerm
                                                        : blightedBiomeData->postPurityBiomeNameTerm;
  return Terms::Get(term.Name());
}

Picture BlightedBiome::GetBiomeButtonPrefab() const {
  if (!blightedBiomeData || purityValue() < 1.0F) return Biome::GetBiomeButtonPrefab();
  return blightedBiomeData->IsUpgraded() ? blightedBiomeData->postPurityUpgradedGameObject
                                         : blightedBiomeData->postPurityGameObject;
}

const ChatBoxData* BlightedBiome::GetWitchQuote() {
  // The planet keeps its own lines in every season.
  if (!blightedBiomeData) return Biome::GetWitchQuote();
  // Comparing with exactly 1 works because SetPurityValue clamps to that very value.
  return PickChatLine(purityValue() == 1.0F ? blightedBiomeData->postPurificationWitchChatBoxDatas
                                            : blightedBiomeData->witchChatBoxDatas);
}
