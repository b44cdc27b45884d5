#pragma once

#include "engine/core/Callback.h"

/// The three ways a player may cut the wait for the next boss short, each asking first and running `onReset` once
/// the price is paid. The boss rows of the chest menu and of the quest tab offer the same three, so they share these.
namespace BossTimerResetPrompts {

/// For runic dust; too little offers more in the store.
void ForRunic(Callback<> onReset);
/// For picks, at a price that grows with the player's income.
void ForPicks(Callback<> onReset);
/// For carrots; nothing is asked when the carrot block is missing from the content.
void ForCarrots(Callback<> onReset);

}  // namespace BossTimerResetPrompts
