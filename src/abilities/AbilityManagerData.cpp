/*
 * Describes the ability configuration for the archive and finds a definition by its old id. The
 * lookup walks `abilityEntities`, so its order decides which definition wins when two share an id.
 */
#include "abilities/AbilityManagerData.h"

#include "abilities/AbilityEntity.h"
#include "engine/data/Archive.h"

AbilityEntity* AbilityManagerData::GetAbilityEntityForEnum(AbilityType type) const {
  for (const auto& ref : abilityEntities) {
    AbilityEntity* entity = ref.Get();
    // The flag is tested as well as the id, since `abilityType` defaults to `None`: without it, a
    // search for `None` would return the first definition that never had an old id. An entry that
    // resolves to null is passed over.
    if (entity && entity->hasOldEnumForCompatibility && entity->abilityType == type) return entity;
  }
  return nullptr;
}

void AbilityManagerData::Describe(Archive& archive) {
  archive("keyCodesForAbilities", keyCodesForAbilities);
  archive("abilityEntities", abilityEntities);
  archive("defaultAbilitySlotEntities", defaultAbilitySlotEntities);
  archive("allAbilitySlotEntities", allAbilitySlotEntities);
  // From here on, each key ties one definition to a member that code can name directly. These
  // references are separate from `abilityEntities`, and being named here does not add an ability
  // to that list.
  archive("tntAbility", tntAbility);
  archive("enchantAbility", enchantAbility);
  archive("drillAbility", drillAbility);
  archive("critChancePotionAbility", critChancePotionAbility);
  archive("potatoAbility", potatoAbility);
  archive("anvilAbility", anvilAbility);
  archive("bucketAbility", bucketAbility);
  archive("luckPotionAbility", luckPotionAbility);
  archive("mobDiscoveryAbility", mobDiscoveryAbility);
  archive("pickaxeSharpenerAbility", pickaxeSharpenerAbility);
  archive("reloadAbility", reloadAbility);
  archive("reloadShortAbility", reloadShortAbility);
  archive("snowballAbility", snowballAbility);
  archive("theBeastMainAbility", theBeastMainAbility);
  archive("slowDownTimeAbility", slowDownTimeAbility);
  archive("speedUpTimeAbility", speedUpTimeAbility);
  archive("blockRandomizerAbility", blockRandomizerAbility);
  archive("blockDiscoveryAbility", blockDiscoveryAbility);
  archive("ppsBoostPotion", ppsBoostPotion);
  archive("bufferAbility", bufferAbility);
  archive("teleportAbility", teleportAbility);
  archive("frostAuraAbility", frostAuraAbility);
  archive("potionOfStrengthAbility", potionOfStrengthAbility);
  archive("allStatBoostPotionAbility", allStatBoostPotionAbility);
  archive("gasCompressorAbility", gasCompressorAbility);
  archive("enderShopAbilitySlot", enderShopAbilitySlot);
  archive("skillAbilitySlot", skillAbilitySlot);
}
