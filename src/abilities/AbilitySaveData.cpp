/*
 * Records which ability each slot of the bar holds and which abilities were used last. Strings are
 * what gets saved, so an equipped or used ability is kept by id and its definition is looked up
 * through FEntityManager when asked for. Both equip methods create the slot on demand and end in
 * SetAbilityEntityEquipped, which raises the slot's event.
 */
#include "abilities/AbilitySaveData.h"

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "foundation/FEntityManager.h"

namespace {

constexpr size_t MOST_LAST_USED = 20;
constexpr size_t TRIMMED_LAST_USED = 10;

template <class List>
void Trim(List& list) {
  // Trimming works in steps: the 21st entry takes off the 10 oldest and leaves 11, so the next
  // trim comes ten additions later.
  if (list.size() > MOST_LAST_USED) list.erase(list.begin(), list.begin() + TRIMMED_LAST_USED);
}

}  // namespace

AbilityEntity* AbilitySlotSaveData::AbilityEntityEquipped() const {
  return abilityEquippedID.empty() ? nullptr : FEntityManager::Get<AbilityEntity>(abilityEquippedID);
}

void AbilitySlotSaveData::SetAbilityEntityEquipped(const AbilityEntity* entity) {
  abilityEquippedID = entity ? entity->id : "";
  // Raised after the id is stored, so handlers that ask for the equipped definition get the new
  // one.
  OnAbilityEquipped();
}

const std::vector<const AbilityEntity*>& AbilitySaveData::GetAbilityEntitiesUsed() {
  if (_abilitiesUsed.empty()) {
    for (const std::string& id : lastAbilitiesUsedIDs) {
      if (AbilityEntity* entity = FEntityManager::Get<AbilityEntity>(id)) _abilitiesUsed.push_back(entity);
    }
  }
  return _abilitiesUsed;
}

void AbilitySaveData::AddAbilityUsed(const AbilityEntity& ability) {
  _abilitiesUsed.push_back(&ability);
  lastAbilitiesUsedIDs.push_back(ability.id);
  Trim(_abilitiesUsed);
  Trim(lastAbilitiesUsedIDs);
}

void AbilitySaveData::EquipAbility(Ability* ability, const std::string& slotId) {
  auto [slot, made] = abilitiesEquippedDictionary.try_emplace(slotId);
  if (made) {
    slot->second.abilitySlotID = slotId;
    slot->second.isUnlocked = true;
  }
  if (!ability) return;
  // The object first, so that a handler of the slot's event finds it.
  slot->second.abilityEquipped = ability;
  slot->second.SetAbilityEntityEquipped(&ability->Entity());
}

void AbilitySaveData::EquipAbilityEntity(const AbilityEntity* ability, const std::string& slotId) {
  auto [slot, made] = abilitiesEquippedDictionary.try_emplace(slotId);
  if (made) {
    slot->second.abilitySlotID = slotId;
    slot->second.isUnlocked = true;
  }
  slot->second.SetAbilityEntityEquipped(ability);
}
