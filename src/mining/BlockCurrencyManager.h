#pragma once

#include "engine/core/Event.h"
#include "engine/data/OrderedMap.h"
#include "foundation/SingletonBehaviour.h"

class BlockData;

/// Lets a display follow the count of one block: a price label, an owned count, the ascension crystals. The crystals
/// tell it of every change of their balance; for the other blocks it passes on the inventory's gains and spends.
/// Lives with the main scene.
///
///     BlockCurrencyManager::Instance()->SubscribeToUpdates(crystal, {this, &UICrystals::Redraw}, true);
class BlockCurrencyManager : public SingletonBehaviour<BlockCurrencyManager> {
 public:
  /// The callbacks of each block that has had a subscriber, by block id.
  OrderedMap<std::string, Event<>> UpdateCallbacks;

  /// Adds `callback` for the block's changes, once however often it is added; with `callbackNow` it also runs now.
  /// Nothing for no block.
  void SubscribeToUpdates(const BlockData* blockData, Callback<> callback, bool callbackNow);
  void UnsubscribeFromUpdates(const BlockData* blockData, const Callback<>& callback);
  /// Runs the block's callbacks.
  void FireCurrencyUpdateCallbacks(const BlockData* blockData);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void BlockAdded(const BlockData& block, int64_t count);
  /// A spend names no block, so every followed block is told.
  void BlockSpent();
};
