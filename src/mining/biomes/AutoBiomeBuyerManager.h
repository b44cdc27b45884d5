#pragma once

#include "foundation/SingletonBehaviour.h"

class BiomeData;

/// Buys the next biome of the main chain and travels there by itself, once the player can pay for it and no gear of
/// that biome or an earlier one is left to buy. An ascension skill switches it on.
class AutoBiomeBuyerManager : public SingletonBehaviour<AutoBiomeBuyerManager> {
 public:
  static constexpr const char* TIMER_NAME = "AutoBiomeBuyerManager";

  bool currentState = false;

  /// Restarts the check a second from now and every second after; switched off, the check does nothing.
  void SetState(bool state);
  void CheckForItemsState();
  /// Gear of the biome at `order` or before it is still in the store.
  static bool GearLeftUpTo(int32_t order);

 protected:
  void OnDestroy() override;
};
