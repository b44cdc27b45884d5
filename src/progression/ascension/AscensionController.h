#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

/// The ascension: a deeper reset than a prestige, paid in ascension crystals that buy the ascension skills. The level
/// and the crystals are kept in the save, so they can be read without the controller.
class AscensionController : public SingletonBehaviour<AscensionController> {
 public:
  /// Raised after an ascension has been carried out.
  static inline Event<> OnAscend;

  /// 0 before the first ascension.
  static int64_t Level();
  /// Negative levels become 0.
  static void SetLevel(int64_t level);

  /// The picks earned since the last ascension; a save that never counted them starts from the picks held.
  static double PicksEarnedThisAscension();
  static void SetPicksEarnedThisAscension(double picks);

  /// The crystals held, and all that were ever earned.
  static int64_t GetAmountOfAscensionCrystals();
  static int64_t GetLifetimeAmountOfAscensionCrystals();
};
