#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/data/Archive.h"

class Ability;
class AbilityEntity;
class AbilitySlotEntity;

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

/// One slot of the ability bar. The saved part is the slot's id, its flags and the id of what it holds; the rest is
/// linked by the ability controller at start-up.
struct AbilitySlotSaveData {
  /// Raised whenever the slot's ability is set, and by `SignalAbilityUpdate`.
  Event<> OnAbilityEquipped;
  /// The slot may offer the auto-use and the priority toggles; the controller recomputes both.
  bool canUseAutoCast = false;
  bool canUsePrioritize = false;
  /// The run-time object of the equipped ability, or none.
  Ref<Ability> abilityEquipped;

  /// None for an empty slot or an id that no longer resolves.
  AbilityEntity* AbilityEntityEquipped() const;
  /// Stores the definition and its id ("" for none), then raises `OnAbilityEquipped`.
  void SetAbilityEntityEquipped(const AbilityEntity* entity);
  void SignalAbilityUpdate() { OnAbilityEquipped(); }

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
  /// In bar order; this order is the slots' order everywhere.
  OrderedMap<std::string, AbilitySlotSaveData> abilitiesEquippedDictionary;
  OrderedMap<std::string, AbilityEntitySaveData> abilityEntitySaveDatas;

  /// The definitions of the last-used ids, oldest first. Rebuilt from the ids, dropping unknown ones, when read empty.
  const std::vector<const AbilityEntity*>& GetAbilityEntitiesUsed();
  /// Lists one activation; past 20 entries the oldest 10 go.
  void AddAbilityUsed(const AbilityEntity& ability);
  /// Puts `ability` into the slot, making an unlocked entry for an unknown slot id. No ability leaves the slot as it
  /// is.
  void EquipAbility(Ability* ability, const std::string& slotId);
  /// The same for a bare definition, which may be none; old saves are converted with it.
  void EquipAbilityEntity(const AbilityEntity* ability, const std::string& slotId);

  void Describe(Archive& archive) {
    archive("lastAbilitiesUsedIDs", lastAbilitiesUsedIDs);
    archive("abilitiesEquippedDictionary", abilitiesEquippedDictionary);
    archive("abilityEntitySaveDatas", abilityEntitySaveDatas);
  }

 private:
  std::vector<const AbilityEntity*> _abilitiesUsed;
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
