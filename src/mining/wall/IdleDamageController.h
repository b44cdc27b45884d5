#pragma once

#include <cstdint>

#include "foundation/SingletonBehaviour.h"

/// How hard and how often the wall is hit on its own while the game runs, and while it is closed. It keeps the numbers
/// only: the main loop lands the hits, and the offline haul turns the same numbers into blocks.
class IdleDamageController : public SingletonBehaviour<IdleDamageController> {
 public:
  /// Idle hits that make up one block click: one idle hit never takes more than this share of a block.
  static constexpr double IDLE_TICKS_PER_BLOCK_CLICK = 16;

  /// Damage of one idle hit, before the passive damage bonus; 0 means no idle hits land.
  double CachedIdleDamage() const { return cachedIdleDamage; }
  void SetCachedIdleDamage(double value) { cachedIdleDamage = value; }

  /// Block clicks a second, which quicken with the pickaxes owned: 1/600 with fewer than two, then
  /// 1 / (100 / (n + 3) + 3), in single precision as the balance was tuned.
  static float IDLE_BLOCK_CLICK_RATE();
  static float ClickRateFor(int32_t pickaxesOwned);

  /// Follows the strongest owned pickaxe, not the equipped one; nothing at all in a biome outside the main chain.
  void RecalcIdleDamage();

  /// What one idle hit does to a block of `baseHealth`, the passive bonus included and capped at a sixteenth of it.
  double HitFor(double baseHealth) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  double cachedIdleDamage = 0;
  static inline int32_t numberOfPickaxes = 0;
};
