/*
 * Asks for a yes before spending runic dust, and does the paying itself through GameData instead
 * of leaving it to the popup.
 */
#include "economy/store/RunicSpendManager.h"

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "game/GameData.h"
#include "game/items/ItemCost.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"

void RunicSpendManager::SpendRunic(int cost, const std::string& itemNameLocalized, const std::string& titleTerm,
                                   Callback<> success, Callback<> fail, const std::string& sink) {
  // A negative cost is refused like a missing balance, since it passes the count check.
  if (cost < 0 || RunicDust::Instance()->GetCount() < cost) {
    if (fail) fail();
    return;
  }
  // The confirmation leaves the paying to us, so that the spend goes the way every other currency spend goes.
  UISpendRunicPopup::CreateModal(titleTerm, "UI_POPUP/SPENDRUNIC_GENERIC_BODY", cost, Callback<>::Unowned([=] {
                                   const ItemCost price(BlockManagerData::Instance()->Runic.Get(), cost, false, false);
                                   // The popup has counted the dust again by now. If the spend
                                   // still fails, neither callback runs.
                                   if (GameData::AttemptToSpendCurrency(price, sink)) success();
                                 }),
                                 sink, itemNameLocalized, true, true);
}
