#pragma once

#include <string>
#include <vector>

#include "abilities/AbilitySaveData.h"
#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class AbilityEntity;
class AbilitySlotEntity;
class Archive;

/// Every ability and slot of the game, the keys that fire the slots, and the abilities that code names.
class AbilityManagerData : public ScriptableSingleton<AbilityManagerData> {
 public:
  /// Handed to the filled slots in bar order, as the input layer names keys.
  std::vector<std::string> keyCodesForAbilities;
  /// The controller makes one run-time ability per entry, in this order.
  std::vector<ContentRef<AbilityEntity>> abilityEntities;
  std::vector<ContentRef<AbilitySlotEntity>> defaultAbilitySlotEntities;
  /// In bar order.
  std::vector<ContentRef<AbilitySlotEntity>> allAbilitySlotEntities;

  ContentRef<AbilityEntity> tntAbility, enchantAbility, drillAbility, critChancePotionAbility, potatoAbility,
      anvilAbility, bucketAbility, luckPotionAbility, mobDiscoveryAbility, pickaxeSharpenerAbility, reloadAbility,
      reloadShortAbility, snowballAbility, theBeastMainAbility, slowDownTimeAbility, speedUpTimeAbility,
      blockRandomizerAbility, blockDiscoveryAbility, ppsBoostPotion, bufferAbility, teleportAbility, frostAuraAbility,
      potionOfStrengthAbility, allStatBoostPotionAbility, gasCompressorAbility;
  /// Opened by a purchase in the ender-pearl store, and by the skill tree.
  ContentRef<AbilitySlotEntity> enderShopAbilitySlot, skillAbilitySlot;

  /// The first definition that answers to an old id, for converting old saves, rewards and codes; none without one.
  AbilityEntity* GetAbilityEntityForEnum(AbilityType type) const;

  void Describe(Archive& archive);
};
