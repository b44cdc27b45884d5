#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "mining/BlockData.h"

class BiomeData;
class Label;
class SeasonEntity;
class SpriteRenderer;

/// Awards blocks from a weighted list, flying them from where it stands: every always-drop entry, and one weighted
/// entry by its share of the weights. During one of its seasons it can award from the event list instead.
class BlockAwardHelper : public Component {
 public:
  std::vector<BlockIndexQuantityMap> blockTypeAward, eventBlockTypeAward;
  bool shouldAwardCurrencyDuringEvent = false;
  std::vector<const SeasonEntity*> seasonEntities;

  void AwardBlock(int amount);
  /// The entries an award gives for a draw `roll` below the total weight.
  static std::vector<const BlockIndexQuantityMap*> Pick(const std::vector<BlockIndexQuantityMap>& list, int roll);
  static int TotalWeight(const std::vector<BlockIndexQuantityMap>& list);

 private:
  const std::vector<BlockIndexQuantityMap>& ListNow() const;
};

/// Shows a block's icon on a sprite (the block a stone-ling carries on its back).
class BlockDisplay : public Component {
 public:
  Ref<SpriteRenderer> blockSpriteRenderer;
  void Setup(const BlockData* blockData);
};

/// A block's own effect on the wall, shown exactly while that block is the current one; one per block, and gone at
/// the next change of biome.
class BlockEffectGameObject : public Component {
 public:
  const BlockData* blockDataAffinity = nullptr;
  Ref<GameObject> biomeChildEffect;
  static inline std::map<const BlockData*, Ref<GameObject>> blockEffectsSpawned;

  void CheckForBlockUpdate();
  void BiomeChangeUpdate();

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Shows how many of a block the player holds, kept up to date as blocks come in and are spent.
class BlockQuantityDisplay : public Component {
 public:
  const BlockData* blockDataToTrack = nullptr;
  Ref<Label> quantityText;

  void updateBlockQuantity();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void checkBlockQuantity(const BlockData& block, int64_t count);
};

/// Keeps a block out of a biome's rolls for a number of breaks.
class BlockTrackerHelper : public Component {
 public:
  const BiomeData* biomeData = nullptr;
  const BlockData* blockData = nullptr;
  int32_t amountToTrack = 0;

  void RemoveBlockFromBiome();
};

/// The ids of every block, offered as choices where content names a block.
namespace BlockIDDropdown {
std::vector<std::string> GetIDDropdown();
}
