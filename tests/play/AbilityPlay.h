#pragma once

#include <map>
#include <string>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/AbilitySaveData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "save/SaveData.h"

// What the ability play stories set up in the save before the game reads it, and read from the game once they end.

/// The content id of the ability of that type, as the content names it (the stories build their scripts before the
/// game, and so its content, is loaded).
inline std::string IdOf(AbilityType type) {
  static const std::map<AbilityType, std::string> ids{
      {AbilityType::Drill, "drillability"},
      {AbilityType::TNT, "tntability"},
      {AbilityType::CritChancePotion, "critchancepotionability"},
      {AbilityType::EnchantSpell, "enchantspell"},
      {AbilityType::LuckPotion, "luckpotionability"},
      {AbilityType::BlockDiscovery, "blockdiscoveryability"},
      {AbilityType::Teleport, "teleportability"},
      {AbilityType::PotionOfStrength, "potionofstrengthability"},
      {AbilityType::LightningStrike, "magicanvilability"},
      {AbilityType::Bucket, "bucketability"},
      {AbilityType::Potato, "hotpotatoability"},
      {AbilityType::BlockRandomizer, "blockrandomizerability"},
      {AbilityType::MobDiscovery, "mobdiscoveryability"},
      {AbilityType::Buffer, "bufferability"},
      {AbilityType::Reload, "reloadability"},
      {AbilityType::StatusEffectStrength, "statuseffectstrengthability"},
      {AbilityType::PPSBoostPotion, "ppsboostpotion"},
      {AbilityType::AllStatBoostPotion, "allstatboostpotionability"},
      {AbilityType::Snowball, "snowballability"},
      {AbilityType::FrostAura, "frostauraability"},
      {AbilityType::ReloadShort, "reloadshortability"},
      {AbilityType::GasCompressor, "gascompressorability"},
      {AbilityType::TheBeastLeftArm, "beastleftarm"},
      {AbilityType::TheBeastRightArm, "beastrightarm"},
      {AbilityType::TheBeastLeftLeg, "beastleftleg"},
      {AbilityType::TheBeastRightLeg, "beastrightleg"},
      {AbilityType::TheBeastHead, "beasthead"},
      {AbilityType::TheBeastMainAbility, "thebeast"},
      {AbilityType::SlowDownTime, "slowdowntimeability"},
      {AbilityType::SpeedUpTime, "speeduptimeability"},
  };
  const auto found = ids.find(type);
  return found == ids.end() ? std::string() : found->second;
}

/// The player holds the ability at that level with that many cards besides.
inline void Own(AbilityType type, int level, int cards = 1) {
  const std::string id = IdOf(type);
  SaveData::Instance().abilitySaveData->abilityEntitySaveDatas[id] = {
      .abilityID = id, .rawLevel = level, .quantity = cards};
}

/// The bar's slot is open and holds that ability, or nothing.
inline void PutInSlot(const std::string& slotId, AbilityType type) {
  AbilitySlotSaveData& slot = SaveData::Instance().abilitySaveData->abilitiesEquippedDictionary[slotId];
  slot.abilitySlotID = slotId;
  slot.isUnlocked = true;
  slot.abilityEquippedID = type == AbilityType::None ? std::string() : IdOf(type);
}

/// The player digs in that biome, unlocked.
inline void DigIn(const std::string& biomeId) {
  SaveData::Instance().activeBiomeID = biomeId;
  BiomeSaveData& biome = SaveData::Instance().biomeSaveDatas[biomeId];
  biome.id = biomeId;
  biome.unlocked = true;
  biome.unlockedAmount = 1;
}

/// The run-time ability of that type.
template <typename Kind = Ability>
Kind* Running(AbilityType type) {
  for (Ability* ability : AbilityController::Instance()->allAbilities) {
    if (ability->Entity().id == IdOf(type)) return dynamic_cast<Kind*>(ability);
  }
  return nullptr;
}

/// The block on the wall now.
inline const BlockData* WallBlock() {
  const Biome* biome = BiomeController::CurrentBiome();
  return biome && biome->currentBlock ? biome->currentBlock->blockData : nullptr;
}
