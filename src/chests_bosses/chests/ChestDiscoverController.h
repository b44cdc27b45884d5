#pragma once

#include "chests_bosses/chests/ChestController.h"
#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class BlockData;

/// Counts the blocks broken toward the next found chest. At the goal (1,000 breaks, fewer with the chest-find stat,
/// never fewer than 100 through it), and while a normal slot is free, the next chest of the discovery order goes into
/// a slot. While every slot is full the count waits at the goal.
class ChestDiscoverController : public SingletonBehaviour<ChestDiscoverController> {
 public:
  /// A found chest was put into a slot.
  Event<const ChestDiscoveryItem&> OnChestDiscovered;
  /// A counted break was processed.
  Event<> OnDiscoverProgress;
  /// A break did not count because of the biome.
  Event<> OnDiscoverProgressWrongBiome;

  int32_t wallBrokenRequired() const { return required; }
  /// Breaks counted toward the next chest; saved.
  static int32_t wallBrokenProgress();
  static void SetWallBrokenProgress(int32_t value);

  /// Recomputes the goal from the balance and the stat, unless a temporary goal holds.
  void UpdateWallGoal();
  /// A goal that holds until the next find (the tutorial's short one).
  void SetTempWallGoal(int32_t wallGoal);
  void BlockLevelManager_instance_OnBlockBreak(const BlockData* block);

 protected:
  void Awake() override;

 private:
  bool TempWallGoalSet = false;
  int32_t required = 1000;
};
