#pragma once

#include <string>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class AudioSource;

/// Enchants the block being dug: it pays extra blocks when it breaks, and its cubes sparkle.
class EnchantSpell : public Ability {
 public:
  /// From the moment an enchant effect gives its bonus until that effect ends.
  bool IsCurrentlyEnchanted = false;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
};

class EnchantSpellEntity : public AbilityKindEntity<EnchantSpell> {};

/// The enchant on screen: a shield of light flies to the wall, gives the block its bonus, hums until the block breaks
/// and then goes with the bonus. The spell makes one each time; a template may make one of its own with `SetData`.
class EnchantSpellInit : public Component {
 public:
  static constexpr const char* TEMPLATE = "Abilities/EnchantSpell/EnchantEffect";
  /// The sparkle each cube of an enchanted block carries as it flies.
  static constexpr const char* SPARKLE_TEMPLATE = "Abilities/EnchantSpell/EnchantSparkle";

  std::string LoopingEffectShield = "enchant_loop";
  /// Set by `SetData`: the bonus's origin and size came from the maker rather than the spell's level.
  bool isCustomOverride = false;
  int32_t blocksToBreak = 0;
  std::string statTracker = "enchantSpell";

  /// Call in the frame the effect is made.
  void SetData(std::string statTrackerToSet, int32_t blocks);
  /// The block broke: the bonus was paid, and the effect ends.
  void DestroyOnBlockBreak();

  static void Build(GameObject& root);
  static void BuildSparkle(GameObject& root);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine Enchant();
  AudioSource* loop = nullptr;
  bool subscribed = false, bonusGiven = false;
};

/// Enchants the current block for a number of extra blocks, as the spell does.
class BlockEnchantHelper : public Component {
 public:
  int32_t amountOfBlocksToAdd = 1;

  void WhenActivated();
};
