#pragma once

#include <cstdint>
#include <vector>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/data/OrderedMap.h"
#include "mining/wall/Block.h"

class BlockData;
class GameObject;

/// The blocks a block-changing ability may draw: what every obtainable biome can roll now, each block once with the
/// weight it has where it is first met, leaving out runic dust and seasonal blocks.
struct BlockCandidates {
  OrderedMap<const BlockData*, BlockPtr> BlockCollection;
  int64_t totalWeight = 0;

  /// Fills the collection from the biomes that can give blocks now; `skipDisabled` also leaves out blocks that their
  /// biome has switched off. With `walkAuthoredOrder` the biomes come in the authored list's order, otherwise in the
  /// order the biome controller made them.
  void Collect(bool skipDisabled, bool walkAuthoredOrder);
  /// One block by weight, or none when nothing is left to draw or every weight is 0.
  const BlockData* Draw() const;
  void Remove(const BlockData* block);

  /// Puts a block as strong as six blows of the best pickaxe on the wall, followed by `extraCopies` more of it, behind
  /// a puff of smoke.
  static void PlaceChosenBlock(const BlockData& block, int32_t extraCopies);
};

/// Offers up to three blocks of the player's biomes; the one picked in the popup takes the wall's place, with extra
/// copies of it to follow.
class BlockDiscoveryAbility : public Ability {
 public:
  static constexpr int32_t CHOICES = 3;
  static constexpr const char* SMOKE_TEMPLATE = "Prefabs/Abilities/TransmuteSmoke";

  BlockCandidates candidates;
  std::vector<const BlockData*> RandomChosenBlocks;
  int32_t additionalBlocks = 0;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void RollRandomBlockChoices();
  /// The popup's choice.
  void StartEffectForBlock(const BlockData& blockDataToSet);

  static void BuildSmoke(GameObject& root);
};

/// Draws one block of the player's biomes and shows it through a roulette; when the roulette stops, that block takes
/// the wall's place, with extra copies of it to follow.
class BlockRandomizerAbility : public Ability {
 public:
  BlockCandidates candidates;
  int32_t AdditionalBlocks = 0;
  const BlockData* randomizedBlock = nullptr;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void RollRandomBlock();
  /// Shows the roulette stopping on the block.
  void StartEffectForBlock(const BlockData& blockData);
  void BlockEffectFinish();
};

class BlockDiscoveryAbilityEntity : public AbilityKindEntity<BlockDiscoveryAbility> {};
class BlockRandomizerAbilityEntity : public AbilityKindEntity<BlockRandomizerAbility> {};
