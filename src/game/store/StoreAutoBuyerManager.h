#pragma once

#include <cstdint>

#include "engine/scene/Routine.h"
#include "foundation/SingletonBehaviour.h"

class GearStoreItem;

/// Buys gear for a player who owns the master of the market: every half second of game time, one level of the
/// cheapest-to-level store row that the player could pay several times over. The player can opt out on the store's
/// gear tab (`SaveData::autoBuyStoreItemsDisabled`).
class StoreAutoBuyerManager : public SingletonBehaviour<StoreAutoBuyerManager> {
 public:
  /// A row is bought only while the player holds this many times its price.
  int32_t amountOfExcessNeededMultiplier = 4;

  bool State() const { return state; }
  /// Switches buying on or off, and starts the ticks afresh: the first 1 s from now, then every 0.5 s. The ticks run
  /// while switched off too, and then do nothing.
  void SetState(bool stateToSet);
  /// One tick: buys at most one level.
  void CalculatePurchase();
  /// The row a tick would buy now, or none.
  GearStoreItem* PickRow() const;

 private:
  Routine Ticks();

  // Not saved: the skill switches it on at every start.
  bool state = false;
  RoutineHandle ticks;
};
