#pragma once

#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/data/Enum.h"
#include "engine/data/OrderedMap.h"
#include "foundation/FEntity.h"
#include "pickaxes/PickaxeData.h"

class Archive;
class BiomeData;

/// The values a level of an ability holds; each kind reads those it needs.
ENUM(AbilityStatType, int32_t, TNTThrow = 0, Duration = 1, Luck = 2, DamagePercent = 3, BufferLevel = 4,
     DrillDamage = 5, AdditionalBlock = 6, CritPercent = 7, ReloadCoolDownSeconds = 8, StackAdder = 9,
     BucketPickUpLevel = 10, AdditionalMob = 11, StatusEffectAdder = 12, MaxStatusEffectAdder = 13, PotatoTapPower = 14,
     AdditionalBucketBlock = 15, PPSBoostPercent = 16)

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

  void Describe(Archive& archive);
};

/// An ability the player equips in a slot and fires: its levels, cooldown and rarity.
class AbilityEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "ABILITY/"; }
  // TODO(abilities): the run-time ability each kind creates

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

  void Describe(Archive& archive);
};

/// A slot of the ability bar.
class AbilitySlotEntity : public FEntity {
 public:
  int32_t index = 0;
  bool isDefaultUnlocked = false;

  void Describe(Archive& archive);
};
