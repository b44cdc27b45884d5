#pragma once

#include "foundation/SingletonBehaviour.h"

class SeasonEntity;

/// Grants each season's achievement for owning all of its items, as items level up and chests open.
class SeasonManager : public SingletonBehaviour<SeasonManager> {
 public:
  /// Unlocks the achievement of every season whose seasonal items all have a level and, unless it counts items
  /// only, whose pickaxes are all owned. A season without items or pickaxes passes that check.
  static void CheckForAchievements();
  static bool OwnsAllItemsOf(const SeasonEntity& season);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Check();
};
