#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class PPSItem;

/// The ascension: a deeper reset than a prestige. It needs a high prestige level, gives it all up for one ascension
/// level, and pays ascension crystals, the only currency of the ascension skills. The level and the crystals are
/// kept in the save, so they can be read without the controller; the crystals have a balance hash like the premium
/// currencies.
class AscensionController : public SingletonBehaviour<AscensionController> {
 public:
  /// Raised after an ascension has been carried out.
  static inline Event<> OnAscend;
  /// Raised after the crystal balance changed.
  static inline Event<> OnCrystalsChanged;

  /// 0 before the first ascension.
  static int64_t Level();
  /// Negative levels become 0.
  static void SetLevel(int64_t level);
  /// True while an ascension is being carried out.
  static bool ascensionInProgress() { return inProgress; }

  /// The picks earned since the last ascension; a save that never counted them starts from the picks held.
  static double PicksEarnedThisAscension();
  static void SetPicksEarnedThisAscension(double picks);

  /// The crystals held, once their hash vouches for them (else reset to 0), and all that were ever earned.
  static int64_t GetAmountOfAscensionCrystals();
  /// Nothing in the game calls it yet.
  static int64_t GetLifetimeAmountOfAscensionCrystals();
  /// Adds max(0, amount), to the lifetime total and the highest balance as well.
  static void AwardAscensionCrystals(int64_t amount);
  /// False, with nothing spent, when the cost is negative or more than the balance.
  static bool SpendAscensionCrystals(int64_t cost);

  /// The prestige level is high enough and no ascension is running.
  static bool CanAscend();
  /// Crystals that ascending now would pay; 0 while it cannot.
  static int64_t CrystalsForAscension();
  /// Crystals that ascending from that prestige level would pay, whether or not it is reached yet.
  static int64_t CrystalsForAscensionAt(int32_t prestigeLevel);
  /// Pays the crystals, raises the ascension level while the prestige level goes to 0, runs the resets and raises
  /// `OnAscend`. False, with nothing changed, when the player cannot ascend.
  static bool ExecuteAscension();
  /// Locks every biome again and brings the player home.
  static void ResetBiomesForAscension();
  /// Feeds the two pickaxe-counting ascension skills into the overall PPS percentage: one counts every owned
  /// pickaxe, the other their levels up to its own.
  static void ApplyPickaxeSkills(bool shouldUpdatePPS);
  /// Grants the achievements of the ascension: the first and the second ascension, every ascension skill learnt, every
  /// one mastered, the throne learnt, and every biome that has one discovered.
  static void CheckAscensionAchievements();
  /// A diverging ascension item's purchase unlocks its stance toward the Rududoze, unless one was chosen before.
  static void RegisterAscensionPPSItemPurchase(const PPSItem& item);

 private:
  static inline bool inProgress = false;
};
