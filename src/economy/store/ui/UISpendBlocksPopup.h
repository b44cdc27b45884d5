#pragma once

#include <string>

#include "engine/core/Callback.h"

class BlockData;

/// The confirmation that pays in a block from the inventory.
namespace UISpendBlocksPopup {

/// Asks before paying `cost` of `block` for `item` (the name the spend is reported under), with "NUM" = the cost and
/// "ITEM" = `localizedItem` filled into the texts. On confirmation with enough of the block it takes them (unless
/// `payInCallback`: then the callback pays) and runs `onConfirm`; with too few it says how many are missing and
/// takes nothing. The first tap decides, so a double tap pays once.
void CreateModal(const std::string& titleTerm, const std::string& messageTerm, const std::string& item, double cost,
                 Callback<> onConfirm, const BlockData& block, const std::string& localizedItem = "",
                 bool payInCallback = false);

}  // namespace UISpendBlocksPopup
