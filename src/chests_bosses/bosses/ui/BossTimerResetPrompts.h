#pragma once

#include "engine/core/Callback.h"

namespace kit {
class PriceButton;
}

/// The three ways a player may cut the wait for the next boss short, each asking first and running `onReset` once
/// the price is paid. The boss rows of the chest menu and of the quest tab offer the same three, so they share these.
namespace BossTimerResetPrompts {

/// For runic dust; too little offers more in the store.
void ForRunic(Callback<> onReset);
/// For picks, at a price that grows with the player's income.
void ForPicks(Callback<> onReset);
/// For carrots; nothing is asked when the carrot block is missing from the content.
void ForCarrots(Callback<> onReset);

/// Puts each price on the button that offers it, with its currency's picture. Every skip looks payable only while
/// the player holds that much, by the rule of every price button, and a tap is still reported, so that the question
/// can say what is missing. The price in picks follows the countdown: `ShowPicksPrice` again as it runs.
void ShowRunicPrice(kit::PriceButton& button);
void ShowPicksPrice(kit::PriceButton& button);
void ShowCarrotsPrice(kit::PriceButton& button);

}  // namespace BossTimerResetPrompts
