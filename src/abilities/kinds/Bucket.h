#pragma once

#include <map>
#include <string>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"

class BlockData;
class BucketAbilityEntity;
class GameObject;

/// Scoops the liquid of one biome and pours it into another, where the mix turns the coming blocks into a block of its
/// own, such as obsidian from lava poured into the ocean. Heavier liquids need a higher level. What the bucket holds
/// stays in the save; only pouring, mixing and dumping cool it down, never a scoop.
class BucketAbility : public Ability {
 public:
  static constexpr const char* BUCKET_STATE_EMPTY = "empty";
  static constexpr const char* BUCKET_STATE_WATER = "water";
  static constexpr const char* BUCKET_STATE_LAVA = "lava";
  static constexpr const char* BUCKET_STATE_BBQ = "bbq";
  static constexpr const char* BUCKET_STATE_RADIATION = "radiation";
  static constexpr const char* BUCKET_STATE_KEY = "bucket";
  static constexpr const char* NOT_HIGH_ENOUGH = "ABILITY/ABILITYENTITY_BUCKET_NOT_HIGH_ENOUGH_LEVEL";
  static constexpr const char* LIQUID_DUMPED = "ABILITY/ABILITYENTITY_BUCKET_LIQUID_DUMPED";
  static constexpr const char* NO_LIQUID = "ABILITY/ABILITYENTITY_BUCKET_NO_LIQUID";
  /// The liquid as it goes in or out of the bucket, swaying over the wall.
  static constexpr const char* LIQUID_TEMPLATE = "Abilities/Bucket/BucketLiquid";
  /// The pool of the liquid at the foot of the wall, rippling while the liquid pours.
  static constexpr const char* POOL_TEMPLATE = "Abilities/Bucket/BucketPool";

  /// The level each state needs.
  const std::map<std::string, int> BucketStateLevelRequirements{{BUCKET_STATE_EMPTY, 0},
                                                                {BUCKET_STATE_WATER, 1},
                                                                {BUCKET_STATE_LAVA, 2},
                                                                {BUCKET_STATE_RADIATION, 3},
                                                                {BUCKET_STATE_BBQ, 1}};
  std::string BucketScoopEffect = "bucket_scoop", SizzleEffect = "bucket_sizzle";

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// Shows the picture of what the bucket holds.
  void StartEquipped() override;
  bool IsDroppableInChests() const override;

  /// What the bucket holds, "empty" until it holds something.
  std::string CurrentBucketState() const;
  void SetCurrentBucketState(const std::string& state);

  void TransformBlockToNewBlock(const BlockData& block, int count);
  bool SetStateOfBucket(const std::string& state, bool shortCooldown, bool fromAutoCast);
  /// Dumps what the bucket holds, or says it holds nothing; always false.
  bool CheckForEmptyState(bool fromAutoCast);
  bool CanCarryLiquid(const std::string& state) const;
  /// A use here would scoop, pour back or mix, rather than dump what it holds or find nothing to scoop.
  bool HasUseHere() const;
  void TweenLiquidDown();

  /// Builds the swaying liquid; it goes by itself a moment later.
  static void BuildLiquid(GameObject& root);
  static void BuildPool(GameObject& root);

 private:
  /// Shows the liquid of `state` swaying over the wall.
  static void ShowLiquid(const std::string& state);

  const BucketAbilityEntity* Definition() const;
};

/// The bucket's definition, with a picture for each thing it can hold.
class BucketAbilityEntity : public AbilityKindEntity<BucketAbility> {
 public:
  Picture EmptyBucket, WaterBucket, LavaBucket, RadiationBucket, BBQBucket;

  void Describe(Archive& archive);
};
