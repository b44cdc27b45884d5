#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "engine/data/OrderedMap.h"
#include "mining/biomes/BiomeOptions.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockWall.h"
#include "pickaxes/power/PickaxePowerController.h"

class Archive;
class BiomeData;
class MobData;
struct ChatBoxData;

/// One row of a biome's mob table.
struct MobConfig {
  ContentRef<MobData> mobData;
  int32_t mobWeight = 0;
  int32_t mobLuckWeight = 0;

  void Describe(Archive& archive);
};

/// A biome's two roll tables: the default one and the one used on a lucky draw. Their blocks are made once and
/// reused by every roll that picks them.
struct BiomeBlockDrop {
  std::vector<BlockPtr> defaultBlocksDropTable;
  std::vector<BlockPtr> luckBlocksDropTable;

  void Setup(std::vector<BlockPtr> defaultBlocks, std::vector<BlockPtr> luckBlocks);
  /// The luck table with chance luck / (luck + 100), else the default table.
  std::vector<BlockPtr>& GetBlocksToRoll(float luck);
  /// Switches every entry of that block in both tables out of (or back into) the rolls.
  void DisableBlockData(const BlockData* blockData);
  void EnableBlockData(const BlockData* blockData);
};

/// The run-time side of one biome: the block on the wall while the biome is current, its roll tables and the answers
/// the wall asks of it. Special biomes derive from it and change its virtual steps.
class Biome {
 public:
  virtual ~Biome() = default;

  BlockPtr currentBlock;
  BiomeBlockDrop biomeBlockDrop;
  /// The mob table in use, rebuilt by `InitMobs`.
  std::vector<MobConfig> mobConfigsToRoll;
  const BiomeData* biomeLocation = nullptr;
  /// The sum of the enabled blocks' weights at the last roll.
  int32_t CurrentTotalBlockWeight = 0;
  /// The sum of every default entry's authored weight, taken on first need and kept.
  int32_t CurrentBaseBlockWeight = 0;
  /// This biome is the current one.
  bool isActive = false;
  /// Applied each time the biome is entered; a travel may bring options of its own.
  BiomeOptions biomeOptions;

  /// Seconds that passed while the game was closed.
  virtual void PassTime(int /*seconds*/) {}
  virtual void DisableBlockData(const BlockData* blockData) { biomeBlockDrop.DisableBlockData(blockData); }
  virtual void EnableBlockData(const BlockData* blockData) { biomeBlockDrop.EnableBlockData(blockData); }
  /// The table the next roll draws from.
  virtual std::vector<BlockPtr>& GetBlocksToRoll();
  /// Binds the definition and builds its tables; the blocks get their wall looks later, in `InitBlockData`.
  virtual void Init(const BiomeData* definition);
  /// Rebuilds the tables from the definition's block table in use (an upgrade or a season may have changed it).
  virtual void InitBlockData();
  virtual void LeaveBiome() { isActive = false; }
  virtual void EnterBiome();
  /// Prestige and ascension: the biome is locked again.
  virtual void ResetBiome();
  /// The next block of the wall: a weighted roll of the enabled entries, or the current block when none is enabled.
  virtual BlockPtr GetNextLevel();
  /// A weighted roll of the mob table; none when it is empty.
  virtual MobData* GetNextMob();
  /// The mob of every row of the table, in order.
  std::vector<MobData*> GetMobDatas() const;
  /// Rebuilds the mob table from the definition's (upgraded) rows: while a season runs, its mobs stand in for those
  /// they replace and its own event mobs join at the end.
  void InitMobs();
  /// Once a second, for every biome.
  virtual void Tick() {}
  /// Every change of the power meter's state, for every biome, current or not.
  virtual void PickaxePowerChangeState(PowerState /*state*/) {}
  /// The biome's name as the map shows it, in the player's language.
  virtual std::string GetBiomeNameTranslated() const;
  /// The picture of the biome's card on the map.
  virtual Picture GetBiomeButtonPrefab() const;
  /// A line picked at random for the witch while she hides here; none when the biome has no lines.
  virtual const ChatBoxData* GetWitchQuote();

  /// Swaps in freshly built tables, keeping blocks that were switched off switched off; every entry gets its wall look
  /// and full health, and the first default entry becomes current when nothing is.
  void RebuildTables(BiomeBlockDrop fresh);

  /// Takes `hit` off the current block and returns it. A passive hit leaves the player's touch unset.
  Block& hitCurrentBlockHealth(double hit, bool isPassiveHit, const std::string& blockTag);
  /// The block leaving the wall gets its full health back and forgets the player's touch.
  void CleanUpBlock();
  void ResetBlockTag();
  void SetNextBlock(BlockPtr block) { currentBlock = std::move(block); }
  /// Rebuilds the tables (an upgrade or a season may have changed them), keeping the block on the wall.
  void RefreshBiome();
  /// Lifts the stats the last biome switched off and switches off this biome's.
  void ApplyBiomeOptions();
  /// The blocks the idle hits would have broken here in `seconds`, spread by the roll weights of one draw of the
  /// tables, then through the block adder and the hopper's keep. Empty when idle hits do nothing.
  OrderedMap<const BlockData*, int64_t> BackgroundBlocks(int32_t seconds);

  /// The block's share of the default table's authored weights (its last entry's), the same on every call; 0 for a
  /// block that cannot drop here.
  float GetBlockBaseRarityForBiome(const BlockData& block);

  /// A clip of the current block's wall variant chosen at random; none when it has none.
  AudioClipPtr getBlockDigAudio() const;
  AudioClipPtr getBlockBreakAudio() const;
  /// One of the two pick-up sounds.
  AudioClipPtr getBlockPickUpAudio();

  /// Walks `table` in order, skipping disabled entries, and returns the first whose weight is at least `draw` (what
  /// is left of it after the entries before). The comparison is "at most", not "below": the first entry wins one
  /// draw more than its weight, which the content's balance was tuned with.
  static BlockPtr PickByWeight(const std::vector<BlockPtr>& table, int32_t draw);
  /// The enabled entries' weights added up.
  static int32_t EnabledWeight(const std::vector<BlockPtr>& table);

 private:
  std::vector<AudioClipPtr> currentBlockPickUpAudio;
};

/// A uniformly random line of `lines`; none when there are none.
const ChatBoxData* PickChatLine(const std::vector<ChatBoxData>& lines);
