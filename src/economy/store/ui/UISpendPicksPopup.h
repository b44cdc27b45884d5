#pragma once

#include <string>

#include "engine/core/Callback.h"

/// The confirmation that pays in picks.
namespace UISpendPicksPopup {

/// Asks before paying `cost` picks for `item` (the name the spend is reported under), with "NUM" = the cost as the
/// player reads it and "ITEM" = `localizedItem` filled into the texts. On confirmation with enough picks it spends
/// them (unless `payInCallback`: then the callback pays) and runs `onConfirm`; with too few it says so and pays
/// nothing. The first tap decides, so a double tap pays once.
void CreateModal(const std::string& titleTerm, const std::string& messageTerm, const std::string& item, double cost,
                 Callback<> onConfirm, const std::string& localizedItem = "", bool picksCountOnYes = false,
                 bool payInCallback = false);

}  // namespace UISpendPicksPopup
