#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The saved state of abilities and status effects.

/// Old ability ids.
ENUM(AbilityType, int32_t, Drill, TNT, CritChancePotion, EnchantSpell, LuckPotion, BlockDiscovery, Teleport,
     PotionOfStrength, LightningStrike, Bucket, Potato, BlockRandomizer, PickaxeSharpener, MobDiscovery, Buffer, Reload,
     StatusEffectStrength, None, PPSBoostPotion, AllStatBoostPotion, Snowball, FrostAura, ReloadShort, GasCompressor,
     TheBeastLeftArm, TheBeastRightArm, TheBeastLeftLeg, TheBeastRightLeg, TheBeastHead, TheBeastMainAbility,
     SlowDownTime, SpeedUpTime, InstantPickaxePower, MythicalTeleporter)

/// Old ids of what granted a status effect.
ENUM(StatusSource, int32_t, SolarPickaxe, LunarPickaxe, BossPPSBoost, OcelotCritBuff, AdViewPPSBoost,
     AdViewPPSBoostElite, PotOfGoldLuck, ForkPickaxe, LumpOfCoal, GiftDovuz, CloverLucky, Rududoze, FishWandBuffInOcean,
     AnchorChild, PlasmaDecay, Overheat, Cryo, CandleChild, BuffEvent)

/// The whole persistent state of one ability.
struct AbilityEntitySaveData {
  std::string abilityID;
  /// Whole seconds left; 0 when ready.
  int32_t cooldown = 0;
  /// 0 = locked.
  int32_t rawLevel = 0;
  /// Cards owned.
  int32_t quantity = 0;
  int32_t usages = 0;
  bool isNew = false;
  int32_t shardsPurchased = 0;
  OrderedMap<std::string, bool> boolDictionary;
  OrderedMap<std::string, int32_t> intDictionary;
  OrderedMap<std::string, float> floatDictionary;
  OrderedMap<std::string, std::string> stringDictionary;

  void Describe(Archive& archive) {
    archive("abilityID", abilityID);
    archive("cooldown", cooldown);
    archive("rawLevel", rawLevel);
    archive("quantity", quantity);
    archive("usages", usages);
    archive("isNew", isNew);
    archive("shardsPurchased", shardsPurchased);
    archive("boolDictionary", boolDictionary);
    archive("intDictionary", intDictionary);
    archive("floatDictionary", floatDictionary);
    archive("stringDictionary", stringDictionary);
  }
};

/// One slot of the ability bar.
struct AbilitySlotSaveData {
  std::string abilitySlotID;
  bool isSetToAutoUse = false;
  bool priority = false;
  bool isUnlocked = false;
  /// Empty when the slot holds nothing.
  std::string abilityEquippedID;

  void Describe(Archive& archive) {
    archive("abilitySlotID", abilitySlotID);
    archive("isSetToAutoUse", isSetToAutoUse);
    archive("priority", priority);
    archive("isUnlocked", isUnlocked);
    archive("abilityEquippedID", abilityEquippedID);
  }
};

/// The save's ability record.
struct AbilitySaveData {
  /// Oldest first, at most 20.
  std::vector<std::string> lastAbilitiesUsedIDs;
  /// In bar order.
  OrderedMap<std::string, AbilitySlotSaveData> abilitiesEquippedDictionary;
  OrderedMap<std::string, AbilityEntitySaveData> abilityEntitySaveDatas;

  void Describe(Archive& archive) {
    archive("lastAbilitiesUsedIDs", lastAbilitiesUsedIDs);
    archive("abilitiesEquippedDictionary", abilitiesEquippedDictionary);
    archive("abilityEntitySaveDatas", abilityEntitySaveDatas);
  }
};

/// A running status effect, in `SaveData.statusEffects` under its id.
struct StatusEffectData {
  std::string id;
  StatusSource statusSource = StatusSource::SolarPickaxe;
  /// Seconds; infinity for no end.
  float durationRemaining = 0;
  float statusValueFloat = 0;

  void Describe(Archive& archive) {
    archive("id", id);
    archive("statusSource", statusSource);
    archive("durationRemaining", durationRemaining);
    archive("statusValueFloat", statusValueFloat);
  }
};
