#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "abilities/AbilitySaveData.h"
#include "content/ContentRef.h"
#include "engine/data/Enum.h"
#include "engine/data/OrderedMap.h"
#include "foundation/FDelayAsset.h"
#include "foundation/FEntity.h"
#include "pickaxes/PickaxeData.h"

class Ability;
class Archive;
class BiomeData;

/// The values a level of an ability holds; each kind reads those it needs.
ENUM(AbilityStatType, int32_t, TNTThrow = 0, Duration = 1, Luck = 2, DamagePercent = 3, BufferLevel = 4,
     DrillDamage = 5, AdditionalBlock = 6, CritPercent = 7, ReloadCoolDownSeconds = 8, StackAdder = 9,
     BucketPickUpLevel = 10, AdditionalMob = 11, StatusEffectAdder = 12, MaxStatusEffectAdder = 13, PotatoTapPower = 14,
     AdditionalBucketBlock = 15, PPSBoostPercent = 16, AdditionalMobBlock = 17, AdditionalMobHit = 18,
     EfficiencyPercent = 19, BlockPerTank = 20, MobSpawnPercent = 21, Cooldown = 22)

struct AbilityStatConfig {
  AbilityStatType abilityStatType = AbilityStatType::TNTThrow;
  float value = 0;

  void Describe(Archive& archive);
};

/// One level of an ability.
struct AbilityConfig {
  std::vector<AbilityStatConfig> abilityStatConfigs;
  /// Cards needed to reach this level.
  int32_t AmountToUpgrade = 0;

  /// The level's values by key; a key listed twice keeps its later value. Filled on first read.
  const OrderedMap<AbilityStatType, float>& abilityStatType() const;

  void Describe(Archive& archive);

 private:
  friend class AbilityEntity;
  mutable OrderedMap<AbilityStatType, float> _abilityStatType;
};

/// An ability the player equips in a slot and fires: its levels, cooldown and rarity.
///
/// Each kind of ability is a class derived from this one whose only rule is which run-time `Ability` it makes. A plain
/// `AbilityEntity` makes a plain `Ability`, which fires and cools down but does nothing else.
class AbilityEntity : public FEntity {
 public:
  /// Keys under which kinds keep extra state in their save record's dictionaries.
  static constexpr const char* STACK_KEY = "s";
  static constexpr const char* GAS_FILL_PERCENT = "gfp";
  static constexpr const char* GAS_COMPRESSED = "bgc";
  static constexpr const char* GAS_BLOCK_COMPRESSED = "gbID";

  std::string_view LOC_PREFIX() const override { return "ABILITY/"; }

  /// A new run-time ability for this definition, bound to its save record and set up.
  std::unique_ptr<Ability> CreateAbility() const;
  /// A fresh copy of the values of `level`, clamped to the table; levels above the table approach
  /// `MaxBoostedScalingTable` when the ability scales with artifacts.
  AbilityConfig GetAbilityLevelStructForLevel(int32_t level) const;
  /// Level (from 1) to its config.
  const OrderedMap<int32_t, AbilityConfig>& AbilityLevelCollection() const;
  /// The override when set, else the name's term followed by "_desc".
  std::string AbilityDescriptionKey() const;

  bool IsDisabled = false;
  Picture abilityIcon;
  ::Rarity Rarity = ::Rarity::Common;
  /// Seconds of cooldown after it fires.
  int32_t BaseCoolDown = 0;
  /// Seconds one activation runs.
  float BaseDuration = 0;
  int32_t sortOrder = 0;
  bool isATypeOfPotion = false;
  bool isAscensionAbility = false;
  int32_t dropTier = 0;
  bool IsComingSoon = false;
  /// Level 1 first.
  std::vector<AbilityConfig> abilityConfigs;
  double costPicksForOneShard = 0;
  double costOfAllShardsTotal = 0;
  bool DisableDroppingInChests = false;
  bool DisableDroppingInDiscoveryWheel = false;
  bool HideInUIUntilOwned = false;
  bool HideIfBeastAbilityUnlocked = false;
  ContentRef<BiomeData> biomeGatedBy;
  bool hasDescTermOverride = false;
  TermKey descTermOverride;
  int32_t MaxLevel = 0;
  bool ignoreMaxLevelModifiers = false;
  bool bCanScaleWithArtifacts = false;
  OrderedMap<AbilityStatType, float> MaxBoostedScalingTable;
  int32_t MaxBoostedScalingRateOfGrowth = 10;
  /// This definition answers to the old id `abilityType` in old saves, rewards and codes.
  bool hasOldEnumForCompatibility = false;
  AbilityType abilityType = AbilityType::None;
  /// A template that some kinds make when they fire; none for most. Looking it up caches it.
  mutable FDelayAssetGameObject abilityEffectPrefab;

  void Describe(Archive& archive);

 protected:
  /// The kind's own object, not yet bound.
  virtual std::unique_ptr<Ability> MakeAbility() const;

 private:
  mutable OrderedMap<int32_t, AbilityConfig> _abilityLevelCollection;
};

/// A definition whose only rule is that it makes a `Kind`.
template <class Kind>
class AbilityKindEntity : public AbilityEntity {
 protected:
  std::unique_ptr<Ability> MakeAbility() const override { return std::make_unique<Kind>(); }
};

/// A slot of the ability bar.
class AbilitySlotEntity : public FEntity {
 public:
  int32_t index = 0;
  /// Open from the start.
  bool isDefaultUnlocked = false;

  void Describe(Archive& archive);
};
