#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/data/OrderedMap.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Routine.h"
#include "foundation/SingletonBehaviour.h"
#include "mining/wall/Block.h"

class Biome;
class BiomeData;
class SpriteRenderer;
class BlockData;
class SeasonEntity;
struct BlockWallScriptableObject;

/// What the stats add to the blocks one break yields.
struct BlockAdderStats {
  float BlockAdder = 0;
  float CriticalBlockFortune = 0;
  float BlockAdderPercent = 0;
  float BlockMultiplier = 0;
};

/// Counts of blocks by kind, in the order they first came.
using BlockCounts = OrderedMap<const BlockData*, int64_t>;

/// Keeps a block out of a biome's rolls until enough further breaks.
struct BlockTracker {
  int32_t BlockBreaksRequired = 0;
  int32_t CurrentBlockBreaks = 0;
  const BlockData* blockData = nullptr;
  const BiomeData* biomeData = nullptr;
  /// At the end the block goes back into the rolls; else it is taken out.
  bool ShouldRestoreBackInBiome = true;
};

/// The block wall: every hit on the current block comes through here, and here a block breaks into the inventory and
/// the wall moves on to the next one. One per main scene.
///
/// A break runs from the decision in `BlockLevelHit` to the end of `ChangeLevel`; a hit that arrives meanwhile (from
/// a handler of the break's own events) lowers the new block's health but cannot break it.
class BlockLevelManager : public SingletonBehaviour<BlockLevelManager> {
 public:
  static constexpr int BLOCK_SPRITE_POOL_COUNT = 40;
  /// Seconds a low-quality burst stays out of its pool.
  static constexpr double blockExplosionSpriteDelay = 2;
  /// The object whose sprite shows the current block's cracks.
  static constexpr std::string_view CRACK_OVERLAY_NAME = "BlockCrack";
  /// One stage of the crack, cut down to the part of its picture that shows, with the size and pivot that put that
  /// part where it lies in the whole picture: the crack is mostly clear, and every pixel of the whole would be paid
  /// for on each tapped frame.
  struct CrackStage {
    SpritePtr sprite;
    Vec2 size{0};
    Vec2 pivot{0.5f};
  };
  /// The part of `whole` that shows, for a renderer of `size` and `pivot`: drawn so, it looks as the whole does.
  static CrackStage ShownPartOfCrack(const SpritePtr& whole, Vec2 size, Vec2 pivot);

  /// A break of a block the player had touched.
  Event<> BlockInteractiveChange;
  /// Every break with explosion.
  Event<> BlockChange;
  Event<const BlockData*> OnBlockBreak;
  Event<const BlockData*, const std::string&> OnBlockBreakWithTag;
  /// At the end of a multi-break of 10 blocks or more, with the blocks it awarded.
  Event<const BlockCounts&> OnMultiBlockBreak;

  /// Above this many blocks an optimised multi-break settles the surplus at once and shows only this many breaks.
  static constexpr int32_t MaxAnimatedBreaks = 30;
  /// A multi-break reports itself only from this many blocks.
  static constexpr int32_t MultiBreakReportMin = 10;

  std::vector<BlockTracker> BlockTrackers;

  /// Blocks shown next, before any roll; the last pushed comes first.
  std::vector<BlockPtr> BlockStack;
  /// Each break pops one and awards and reports it in place of the broken block.
  std::vector<BlockPtr> BlockTransformations;
  /// When set, every break shows this block again.
  BlockPtr blockToFreeze;

  /// One hit on the current block; returns that block as it was hit, or nothing when the wall shows no block (no
  /// biome yet, or one whose table is empty). Negative or NaN damage takes the block's whole remaining health;
  /// infinite damage is used as it is.
  Block* BlockLevelHit(double damage, bool passiveHit, const std::string& blockTag, bool shouldExplode,
                       bool isCritical);
  /// Moves biome `b` on to its next block: the frozen block, the top of the stack, or a roll. With `explode` it also
  /// plays the break effects and raises the break events; without, the new block just appears.
  void ChangeLevel(Biome& b, Block& blockBroken, bool explode, int64_t iteration, bool playerHasInteractedWithBlock);
  /// Shows a biome's first block, silently.
  void setActiveLevel(Biome& b);

  /// How many blocks a break of `initialBlockValue` blocks yields, rounded at random: a fraction of 0.3 gives one
  /// more block three times in ten. The same for every block: no bonus is tied to the block broken.
  static int64_t CalculateBlockAdder(int64_t initialBlockValue, bool isCritical, const BlockData* blockBroken);
  static float CalculateFractionalBlockAdder(int64_t initialBlockValue, bool isCritical, const BlockData* blockBroken);
  /// The formula itself, over given stats.
  static float FractionalBlockAdder(int64_t initialBlockValue, bool isCritical, const BlockAdderStats& stats);
  /// Rounds `value` down, and up with the chance of its fraction given a uniform draw in [0, 1].
  static int64_t RoundAtRandom(float value, float draw);

  /// Pushes the same instance `quantity` times, with its wall look reloaded and its health full.
  static void AddBlocksToStack(const BlockPtr& block, int quantity);
  /// Empties the stack; with the flag the wall moves on at once, silently.
  static void ClearBlockStack(bool shouldUpdateCurrentBlock);
  /// Moves the wall on silently. The block is not shown unless it was pushed first: the wall takes the frozen block,
  /// the top of the stack or a roll.
  static void ChangeCurrentBlock(const BlockPtr& block);
  /// Every block that some authored biome can drop, each once in the order first met, without runic dust.
  static std::vector<const BlockData*> GetValidBlocksThatCanAppearInABiome();
  /// Empties the inventory of every seasonal block of `season`, as a new run of it or the claim of an old one does;
  /// what was ever gained or broken stays.
  static void ResetBlockQuantitiesInSpecialEvent(const SeasonEntity& season);
  /// Nothing in the game calls it yet.
  static void AddBlockTransformation(const BlockPtr& blockToAdd);
  static void ClearBlockTransformations();

  /// Breaks `quantity` blocks in a row, one every `delay` game seconds. With `shouldOptimize` and more than 30, all
  /// but 30 are settled at once by the current biome's roll weights and the 30 are broken in one go.
  static void BreakBlocks(int32_t quantity, float delay, bool shouldUseBlockKillFeed, const std::string& blockTag,
                          bool shouldOptimize);
  /// Counts the blocks broken under `blockTag` (an empty tag counts nothing) until its tracking stops, which shows
  /// them in the kill feed, one pop a kind. Several tags may be counted at once.
  void StartBlockKillFeedTracking(const std::string& blockTag);
  void StopBlockKillFeedTracking(const std::string& blockTag);
  static void TriggerKillFeed(const BlockCounts& blocksBroken);
  void TrackBlockBreaks(const BlockData* blockData, const std::string& blockTag);
  /// The counts of a tag being tracked; none for a tag never tracked.
  const BlockCounts* KillFeedCounts(const std::string& blockTag) const;

  static void EnableBlockFromBiome(const BiomeData* biomeData, const BlockData* blockDataToEnable);
  static void DisableBlockFromBiome(const BiomeData* biomeData, const BlockData* blockDataToRemove);
  /// Takes a block that can drop in the biome out of its rolls for `amountOfBlockBreaks` further breaks.
  void RemoveBlockFromBiomeForBlockTracker(const BiomeData* biomeData, const BlockData* blockToRemove,
                                           int32_t amountOfBlockBreaks);
  /// One break with explosion for every tracker; a finished tracker acts and is removed.
  void IncrementBlockTrackers();

  /// The cached wall look of a block; none when it has none.
  std::shared_ptr<const BlockWallScriptableObject> GetBlockWallResource(const BlockData* blockData);

  /// The crack overlay: broken shows the unhurt sprite, else the stage of the current block's damage.
  void AnimateCrack(bool broken);
  void ResetCrack();
  /// The crack stage of a block with `currentHealth` of `baseHealth`, among `spriteCount` stages.
  static int CrackSpriteIndex(double currentHealth, double baseHealth, int spriteCount);

  /// Builds the low-quality burst pool at quality 0 and tears it down at any other.
  void CheckForQualityChange(int quality);
  /// The quality the save holds now, as the settings changed it.
  void OnQualityChange();
  /// Low-quality bursts ready to use, and every one made.
  size_t FreeSpriteExplosions() const { return BlockSpriteExplosionParticleSystemPool.size(); }
  size_t SpriteExplosionsMade() const { return BlockSpriteExplosionGameObjectPool.size(); }

  bool IsBreakInProgress() const { return nextLevelInProgress; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  /// Queued and transformed blocks never survive a biome change.
  void ForgetQueuedBlocks();
  Routine breakBlocksWithDelay(int32_t quantity, float delay, bool shouldUseBlockKillFeed, std::string blockTag,
                               bool shouldOptimize);
  /// Settles the surplus of an optimised multi-break into `brokenGroups` and the inventory.
  void SettleByShares(int32_t quantity, BlockCounts& brokenGroups);
  void FindCrackOverlay();
  /// The middle of the tap area, where bursts start.
  static Vec3 BurstOrigin();
  void BlockExplosionEffect(const Block& blockToExplode);
  void GenerateSpriteExplosionPool();
  void RemoveSpriteExplosionPool();
  Routine AddBackToPool(Ref<GameObject> burst);

  std::vector<Ref<GameObject>> BlockSpriteExplosionParticleSystemPool;
  std::vector<Ref<GameObject>> BlockSpriteExplosionGameObjectPool;
  std::unordered_map<const BlockData*, std::shared_ptr<const BlockWallScriptableObject>> BlockWallResources;
  int crackStage = 0;
  Ref<SpriteRenderer> crackRenderer;
  /// The crack renderer's own size and pivot, for its whole pictures.
  Vec2 crackSize{0}, crackPivot{0.5f};
  std::vector<CrackStage> crackStages;
  bool nextLevelInProgress = false;
  OrderedMap<std::string, BlockCounts> m_blocksBroken;
  /// Tags whose tracking is open; the break handler stays subscribed while any is.
  std::vector<std::string> trackedTags;
};
