#include "mining/BlockCurrencyManager.h"

#include "game/GameData.h"
#include "mining/BlockData.h"

void BlockCurrencyManager::SubscribeToUpdates(const BlockData* blockData, Callback<> callback, bool callbackNow) {
  if (!blockData) return;
  UpdateCallbacks[blockData->id] += callback;
  if (callbackNow && callback) callback();
}

void BlockCurrencyManager::UnsubscribeFromUpdates(const BlockData* blockData, const Callback<>& callback) {
  if (!blockData) return;
  if (const auto found = UpdateCallbacks.find(blockData->id); found != UpdateCallbacks.end()) found->second -= callback;
}

void BlockCurrencyManager::FireCurrencyUpdateCallbacks(const BlockData* blockData) {
  if (!blockData) return;
  if (const auto found = UpdateCallbacks.find(blockData->id); found != UpdateCallbacks.end()) found->second();
}

void BlockCurrencyManager::Awake() {
  SingletonBehaviour::Awake();
  // At once rather than at the start: a display set up in the same frame hears the very next change.
  if (!IsAlive() || Instance().Get() != this || !GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.BlockAddedEvent += {this, &BlockCurrencyManager::BlockAdded};
  game.OnBlockSpentEvent += {this, &BlockCurrencyManager::BlockSpent};
}

void BlockCurrencyManager::OnDestroy() {
  if (GameLogicFlags::IsQuitting || !GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.BlockAddedEvent -= {this, &BlockCurrencyManager::BlockAdded};
  game.OnBlockSpentEvent -= {this, &BlockCurrencyManager::BlockSpent};
}

void BlockCurrencyManager::BlockAdded(const BlockData& block, int64_t /*count*/) {
  FireCurrencyUpdateCallbacks(&block);
}

void BlockCurrencyManager::BlockSpent() {
  // Entries are never removed, and one added by a callback on the way is simply told too.
  for (const auto& [id, callbacks] : UpdateCallbacks) callbacks();
}
