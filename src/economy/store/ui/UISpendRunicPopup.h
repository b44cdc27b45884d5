#pragma once

#include <string>

#include "engine/core/Callback.h"

class UISimplePopup;

/// The confirmations that pay in runic dust, and the offer of more when there is too little.
namespace UISpendRunicPopup {

/// Asks before paying `p_cost` runic dust, with "NUM" = the cost and "ITEM" = `localizedItem` filled into the texts.
/// On confirmation it spends the cost under `sink` (unless `payInCallback`: then the callback pays) and runs
/// `CallbackFn`; with too little dust it says so in a flying message and opens the store instead. The first tap
/// decides, so a double tap pays once. The popup, for more parameters, or none when it could not be shown.
UISimplePopup* CreateModal(const std::string& titleTerm, const std::string& messageTerm, int p_cost,
                           Callback<> CallbackFn, const std::string& sink, const std::string& localizedItem = "",
                           bool runicCountOnYes = false, bool payInCallback = false,
                           Callback<> onCancelCallback = nullptr);

/// The not-enough-runic popup: offers the smallest pack that covers what is missing for `p_cost`, or the largest.
/// `force` first takes the view back to the root.
void CreateBuyMorePopup(int p_cost, bool force);

}  // namespace UISpendRunicPopup
