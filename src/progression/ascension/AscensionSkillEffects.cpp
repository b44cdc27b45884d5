/*
 * Turns unlocked ascension skills into changes outside the skill itself: opened slots, automation
 * switches, redrawn biome blocks and refreshed pickaxe stats. ApplyAll walks the skill list and
 * hands each unlocked ascension skill to Apply, which picks the effects by the skill's type or
 * identity. Nothing is remembered here between calls, so each effect has to bear being applied
 * again for the same skill.
 */
#include "progression/ascension/AscensionSkillEffects.h"

#include <vector>

#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "chests_bosses/ChestSaveData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/store/StoreAutoBuyerManager.h"
#include "mining/BiomeData.h"
#include "mining/biomes/AutoBiomeBuyerManager.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "progression/SkillEntity.h"
#include "progression/skills/SkillControllerManagerData.h"

namespace {

/// The chest slots that are neither free nor open from the start open one a level, in bar order.
void OpenChestSlots(int32_t count) {
  const ChestManagerData* chests = ChestManagerData::Instance();
  if (!chests) return;
  for (const auto& entry : chests->chestSlotEntities) {
    const ChestSlotEntity* slot = entry.Get();
    if (count <= 0) return;
    if (!slot || slot->isFreeSlot || slot->unlockedByDefault) continue;
    // Slots opened by an earlier call use up the count too, so applying the same level twice opens
    // nothing more. At level 2, with a free slot followed by A, B and C, the free one is skipped,
    // A and B are opened and C stays as it is.
    if (ChestSlotSaveData* record = slot->GetChestSlotSaveData(true)) record->isUnlocked = true;
    --count;
  }
}

void OpenAbilitySlot() {
  const AbilityManagerData* abilities = AbilityManagerData::Instance();
  const AbilitySlotEntity* slot = abilities ? abilities->skillAbilitySlot.Get() : nullptr;
  if (!slot || !AbilityController::IsAlive()) return;
  AbilityController& controller = *AbilityController::Instance();
  // Apply can run again for a skill that has already given its slot, so the slot is added only
  // while the controller reports it locked.
  if (!controller.IsSpecialSlotUnlocked(*slot)) controller.AddAbilitySlot(*slot, true);
}

/// The biomes that the skill upgrades draw their blocks again, so that the wall in front of the player changes now,
/// and say so: the gear store and the map follow the upgrade.
void RefreshUpgradedBiomes(const SkillEntity& skill) {
  if (!BiomeController::IsAlive()) return;
  BiomeController& biomes = *BiomeController::Instance();
  std::vector<const BiomeData*> upgraded;
  for (const auto& [definition, biome] : biomes.BiomeCollection()) {
    // Matched by address: a biome is redrawn only when it names this very skill object. For a
    // skill that no biome names, the list stays empty and nothing is signalled.
    if (!definition || !biome || definition->skillEntityForBiomeUpgrade.Get() != &skill) continue;
    biome->InitBlockData();
    upgraded.push_back(definition);
  }
  // Told once the tables are drawn, since a listener may walk the collection.
  for (const BiomeData* biome : upgraded) biomes.SignalBiomeUpgrade(*biome);
}

bool Unlocked(const SkillEntity* skill) { return skill && skill->IsUnlocked(); }

}  // namespace

void AscensionSkillEffects::ApplyAll() {
  const SkillControllerManagerData* skills = SkillControllerManagerData::Instance();
  if (!skills) return;
  for (const SkillEntity* skill : skills->allSkills) {
    if (dynamic_cast<const AscensionSkillEntity*>(skill) && skill->IsUnlocked()) Apply(*skill);
  }
}

void AscensionSkillEffects::Apply(const SkillEntity& skill) {
  if (!dynamic_cast<const AscensionSkillEntity*>(&skill) || !skill.IsUnlocked()) return;
  // The whole level is passed, not the levels just gained, because the count starts again from the
  // first slot.
  if (dynamic_cast<const AddedChestSlotAscensionSkillEntity*>(&skill)) OpenChestSlots(skill.Level());
  if (dynamic_cast<const AscensionAbilitySlotSkillEntity*>(&skill)) OpenAbilitySlot();
  // Both switches are worked out from their own master skill, not from the skill passed in, so
  // applying an unrelated one gives the same answer.
  if (StoreAutoBuyerManager::IsAlive()) StoreAutoBuyerManager::Instance()->SetState(StoreAutoBuyerUnlocked());
  if (AutoBiomeBuyerManager::IsAlive()) AutoBiomeBuyerManager::Instance()->SetState(AutoBiomeBuyerUnlocked());
  RefreshUpgradedBiomes(skill);
  if (!GameData::IsAlive()) return;
  const bool countsPickaxes = &skill == AscensionSkillEntity::AscensionSkill_MasterOfAllPicks() ||
                              &skill == AscensionSkillEntity::AscensionSkill_MasterOfTunnelmancing();
  if (countsPickaxes) GameData::Instance()->UpdateStatsFromPickaxe(true);
}

bool AscensionSkillEffects::StoreAutoBuyerUnlocked() {
  return Unlocked(AscensionSkillEntity::AscensionSkill_MasterOfTheMarket());
}

bool AscensionSkillEffects::AutoBiomeBuyerUnlocked() {
  return Unlocked(AscensionSkillEntity::AscensionSkill_MasterOfRoadsAndPortals());
}
