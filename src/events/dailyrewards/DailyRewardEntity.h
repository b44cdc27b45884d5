#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "foundation/FEntity.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BlockData;
class ChestEntity;
struct DailyRewardItemSaveData;
class DailyRewardEntity;

/// One day of an authored row: the kind of reward and what it holds.
struct DailyRewardConfigItem {
  int32_t amount = 0;
  ContentRef<DailyRewardEntity> dailyRewardEntity;
  ContentRef<ChestEntity> chestEntity;
  ContentRef<BlockData> blockData;

  void Describe(Archive& archive);
};

/// A row of daily rewards, one item a day, shown `columnAmount` days to a line.
struct DailyRewardConfig {
  int32_t columnAmount = 7;
  /// Authored for the layout's sake; nothing reads it.
  int32_t rowAmount = 1;
  std::vector<DailyRewardConfigItem> dailyRewardConfigItems;

  void Describe(Archive& archive);
};

/// A kind of daily reward. The base holds and pays nothing; its kinds say what a day holds and how it is paid.
class DailyRewardEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "DAILY/"; }

  /// Shown with its own day display instead of the default one.
  bool hasOverrideForDailyRewardDisplay = false;
  bool isSeasonal = false;

  /// The block or chest that a day of `item` holds; none when it holds neither.
  virtual const FEntity* GetDailyRewardContent(const DailyRewardConfigItem& item) const;
  /// Pays the collected `day`.
  virtual void AwardFromDailyReward(DailyRewardItemSaveData& day) const;

  void Describe(Archive& archive);
};

/// A day of blocks.
class BlockDailyRewardEntity : public DailyRewardEntity {
 public:
  const FEntity* GetDailyRewardContent(const DailyRewardConfigItem& item) const override;
  void AwardFromDailyReward(DailyRewardItemSaveData& day) const override;
};

/// A day of chests, at least one. During a season the row's chest gives way to the season's own.
class ChestDailyRewardEntity : public DailyRewardEntity {
 public:
  const FEntity* GetDailyRewardContent(const DailyRewardConfigItem& item) const override;
  void AwardFromDailyReward(DailyRewardItemSaveData& day) const override;
};

/// A day of one rare block, drawn when it is collected from the rare blocks that the open biomes drop; the chest it
/// names only holds the day's place until then.
class RareBlockDailyRewardEntity : public DailyRewardEntity {
 public:
  const FEntity* GetDailyRewardContent(const DailyRewardConfigItem& item) const override;
  /// Pays 10 to 34 plus half the prestige level, as a break of that block would add them, and writes the block and
  /// amount into `day`.
  void AwardFromDailyReward(DailyRewardItemSaveData& day) const override;

  /// The rare blocks of every biome that gives blocks now, in biome order; a block of two biomes counts twice.
  static std::vector<const BlockData*> Candidates();
};

/// The rows of daily rewards: the default one and a richer one for each ascension upgrade.
class DailyRewardManagerData : public ScriptableSingleton<DailyRewardManagerData> {
 public:
  ContentRef<DailyRewardEntity> dailyRewardTypeChest, dailyRewardTypeRandomRareBlock, dailyRewardTypeBlock;
  DailyRewardConfig defaultDailyRewardConfig;
  /// The row for upgrade level n is at n - 1.
  std::vector<DailyRewardConfig> dailyRewardConfigsFromAscension;

  void Describe(Archive& archive);
};
