/*
 * Turns ability definitions read through an archive into run-time abilities and per-level values.
 * The `Describe` methods pair each stored field with its key. From the described `abilityConfigs`
 * the level table is built on first use, and `GetAbilityLevelStructForLevel` works on copies of
 * its entries, so scaling never reaches the shared table.
 */
#include "abilities/AbilityEntity.h"

#include <algorithm>

#include "abilities/Ability.h"
#include "engine/data/Archive.h"
#include "mining/BiomeData.h"

const OrderedMap<AbilityStatType, float>& AbilityConfig::abilityStatType() const {
  // Emptiness marks the map as not yet filled. Once it holds a value, later changes to
  // `abilityStatConfigs` no longer reach it.
  if (_abilityStatType.empty()) {
    for (const AbilityStatConfig& stat : abilityStatConfigs)
      _abilityStatType.insert_or_assign(stat.abilityStatType, stat.value);
  }
  return _abilityStatType;
}

std::unique_ptr<Ability> AbilityEntity::MakeAbility() const { return std::make_unique<Ability>(); }

// The virtual `MakeAbility` picks the class, then `Init` binds this definition before `Setup`
// runs. The caller owns the result.
std::unique_ptr<Ability> AbilityEntity::CreateAbility() const {
  std::unique_ptr<Ability> ability = MakeAbility();
  ability->Init(*this);
  ability->Setup();
  return ability;
}

const OrderedMap<int32_t, AbilityConfig>& AbilityEntity::AbilityLevelCollection() const {
  if (_abilityLevelCollection.empty()) {
    for (size_t index = 0; index < abilityConfigs.size(); ++index) {
      // Levels count from 1 and the list from 0, so three configs get the keys 1, 2 and 3. Each
      // entry is a copy.
      _abilityLevelCollection.insert_or_assign(static_cast<int32_t>(index + 1), abilityConfigs[index]);
    }
  }
  return _abilityLevelCollection;
}

AbilityConfig AbilityEntity::GetAbilityLevelStructForLevel(int32_t level) const {
  const auto& levels = AbilityLevelCollection();
  AbilityConfig result;
  // Without levels the result has no values and a zero `AmountToUpgrade`. The return also keeps
  // `std::clamp` from getting an upper bound of 0 below its lower bound of 1.
  if (levels.empty()) return result;
  const auto top = static_cast<int32_t>(levels.size());
  // With five levels, level 0 reads level 1 and level 8 reads level 5.
  const AbilityConfig& source = levels.at(std::clamp(level, 1, top));
  result.AmountToUpgrade = source.AmountToUpgrade;
  result._abilityStatType = source.abilityStatType();
  if (bCanScaleWithArtifacts && level > top) {
    // Single precision, as the tables are: one level above moves 1/11 of the way with the default growth of 10.
    const float above = static_cast<float>(level - top);
    // With five levels and a growth of 10, level 15 gives 10 / (10 + 10) = 0.5, so a value of 20
    // with a limit of 40 becomes 30. For a positive growth `t` stays below 1 mathematically.
    const float t = above / (above + static_cast<float>(MaxBoostedScalingRateOfGrowth));
    for (auto& [stat, value] : result._abilityStatType) {
      // A value without a limit stays at its top-level amount, and a limit for a value the level
      // lacks adds nothing.
      if (const auto limit = MaxBoostedScalingTable.find(stat); limit != MaxBoostedScalingTable.end()) {
        value = value + t * (limit->second - value);
      }
    }
  }
  // The list is rebuilt from the map so that both hold the same scaled values, with one entry per
  // key.
  for (const auto& [stat, value] : result._abilityStatType) result.abilityStatConfigs.push_back({stat, value});
  return result;
}

std::string AbilityEntity::AbilityDescriptionKey() const {
  return hasDescTermOverride ? descTermOverride.Name() : NameKey() + "_desc";
}

void AbilityStatConfig::Describe(Archive& archive) {
  archive("abilityStatType", abilityStatType);
  archive("value", value);
}

void AbilityConfig::Describe(Archive& archive) {
  // The map `_abilityStatType` is left out because it is derived from this list.
  archive("abilityStatConfigs", abilityStatConfigs);
  archive("AmountToUpgrade", AmountToUpgrade);
}

void AbilityEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("IsDisabled", IsDisabled);
  archive("abilityIcon", abilityIcon);
  archive("Rarity", Rarity);
  archive("BaseCoolDown", BaseCoolDown);
  archive("BaseDuration", BaseDuration);
  archive("sortOrder", sortOrder);
  archive("isATypeOfPotion", isATypeOfPotion);
  archive("isAscensionAbility", isAscensionAbility);
  archive("dropTier", dropTier);
  archive("IsComingSoon", IsComingSoon);
  archive("abilityConfigs", abilityConfigs);
  archive("costPicksForOneShard", costPicksForOneShard);
  archive("costOfAllShardsTotal", costOfAllShardsTotal);
  archive("DisableDroppingInChests", DisableDroppingInChests);
  archive("DisableDroppingInDiscoveryWheel", DisableDroppingInDiscoveryWheel);
  archive("HideInUIUntilOwned", HideInUIUntilOwned);
  archive("HideIfBeastAbilityUnlocked", HideIfBeastAbilityUnlocked);
  archive("biomeGatedBy", biomeGatedBy);
  archive("hasDescTermOverride", hasDescTermOverride);
  archive("descTermOverride", descTermOverride);
  archive("MaxLevel", MaxLevel);
  archive("ignoreMaxLevelModifiers", ignoreMaxLevelModifiers);
  archive("bCanScaleWithArtifacts", bCanScaleWithArtifacts);
  archive("MaxBoostedScalingTable", MaxBoostedScalingTable);
  archive("MaxBoostedScalingRateOfGrowth", MaxBoostedScalingRateOfGrowth);
  archive("hasOldEnumForCompatibility", hasOldEnumForCompatibility);
  archive("abilityType", abilityType);
  archive("abilityEffectPrefab", abilityEffectPrefab);
}

void AbilitySlotEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("index", index);
  archive("isDefaultUnlocked", isDefaultUnlocked);
}
