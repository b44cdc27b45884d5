#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

/// The prestige: the player trades the run's progress for a higher prestige level and ender pearls. The level is kept
/// in the save, so it can be read without the controller.
class PrestigeController : public SingletonBehaviour<PrestigeController> {
 public:
  /// Raised after a prestige has been carried out.
  static inline Event<> PrestigeEvent;
  /// Raised whenever the prestige level changed, by a prestige or by an ascension that took levels away.
  static inline Event<> PrestigeLevelUpdateEvent;

  /// 0 before the first prestige.
  static int32_t Level();
  /// Stores the level and raises `PrestigeLevelUpdateEvent` when it changed. Negative levels become 0.
  static void SetLevel(int32_t level);
};
