/*
 * Asks for a yes to a price in blocks, then takes them from the inventory. CreateModal checks and
 * rounds the price and shows the popup; its callback leads to Confirmed, which pays or tells what
 * is missing. The stock is not looked at until the player confirms.
 */
#include "economy/store/ui/UISpendBlocksPopup.h"

#include <cmath>
#include <limits>

#include "game/GameData.h"
#include "game/items/ItemCost.h"
#include "mining/BlockData.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"

namespace {

// With payInCallback nothing is counted or taken here: onConfirm has to do both.
void Confirmed(const std::string& item, int32_t cost, const Callback<>& onConfirm, const BlockData& block,
               bool payInCallback) {
  if (payInCallback) {
    onConfirm();
    return;
  }
  if (!ItemCost(&block, cost, false, false).AttemptPurchase(item)) {
    // At a cost of 50 with 30 held, the message names 20.
    const int64_t missing = cost - GameData::GetInventoryCount(block);
    UISimplePopup* popup =
        UISimplePopup::CreatePopupWithParam("UI_POPUP/NOT_ENOUGH_BLOCKS_TITLE", "UI_POPUP/NOT_ENOUGH_BLOCKS_BODY",
                                            "NUM", GUIUtil::Amount(static_cast<double>(missing)), true);
    if (popup) popup->SetupIcon(block.Icon.Name());
    if (popup) popup->SetParameter("ITEM", block.NameLocalized());
    return;
  }
  onConfirm();
}

}  // namespace

void UISpendBlocksPopup::CreateModal(const std::string& titleTerm, const std::string& messageTerm,
                                     const std::string& item, double cost, Callback<> onConfirm, const BlockData& block,
                                     const std::string& localizedItem, bool payInCallback) {
  // A price that is no number, below zero or past what a count can hold is never asked: it would give blocks or
  // take them all.
  if (!std::isfinite(cost) || cost < 0 || cost > std::numeric_limits<int32_t>::max()) return;
  // Fractions round up, so 12.3 asks for 13. The range check above keeps the result within
  // int32_t.
  const auto price = static_cast<int32_t>(std::ceil(cost));
  // The callback copies what it captures; a pointer keeps it on the caller's block, which must
  // outlive the popup.
  const BlockData* paid = &block;
  UISimplePopup* popup = UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = titleTerm,
       .messageTerm = messageTerm,
       .CallbackFn = Callback<>::Unowned([=] { Confirmed(item, price, onConfirm, *paid, payInCallback); }),
       .showInstantly = true,
       .paramTerm = "NUM",
       .paramValue = GUIUtil::Price(price),
       .p_icon = block.Icon.Name()});
  if (!popup) return;
  if (!localizedItem.empty()) popup->SetParameter("ITEM", localizedItem);
  popup->SetOkayText(kit::Words("STORE/PayBlocks", {{"NUM", GUIUtil::Price(price)}, {"ITEM", block.NameLocalized()}}));
}
