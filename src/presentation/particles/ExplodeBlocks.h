#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "mining/wall/BlockLevelManager.h"

class BlockData;

/// Blows a run of blocks off the wall as its object starts, one every tenth of a second after a fuse, and then shows
/// what fell in the kill feed, one pop a kind of block. Templates of bombs and blasts carry it; it acts once, and
/// with `destroyWhenDone` its object goes when the run is over.
class ExplodeBlocks : public Component {
 public:
  /// A blast with nothing else to it, for effects that only want the blocks gone.
  static constexpr std::string_view TEMPLATE = "Prefabs/ExplodeBlocks";
  static constexpr double delayBetweenBreaks = 0.1;

  /// The fuse, in game seconds.
  float DelayExplodeSeconds = 0;
  int32_t BlocksToBreak = 5;
  bool destroyWhenDone = false;

  /// A blast of `blocks` blocks after `delay` seconds, which goes when it is over.
  static ExplodeBlocks* Spawn(int32_t blocks, float delay);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Explode();
  void CountBreak(const BlockData* block);
  void StopCounting();

  /// The kinds broken, each with a fresh roll of what its break yields: the kill feed's count, not the award.
  BlockCounts m_blocksBroken;
  Ref<BlockLevelManager> counting;
};

void RegisterExplodeBlocks();
