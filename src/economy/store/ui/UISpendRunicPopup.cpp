/*
 * Puts the question before runic dust is spent, and offers a way to more when there is too little.
 * CreateModal shows the price and sends a yes to Confirmed, which counts the dust again before it
 * pays. CreateBuyMorePopup stands apart from that path: it picks a pack for the shortfall and
 * passes a yes to IAPController, or only explains where the store sells nothing.
 */
#include "economy/store/ui/UISpendRunicPopup.h"

#include <algorithm>

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/currencies/ui/UIRunicCount.h"
#include "economy/store/IAPController.h"
#include "save/SaveData.h"
#include "services/store/PurchaseService.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

void Confirmed(int cost, const Callback<>& onConfirm, const std::string& sink, bool payInCallback) {
  // The dust is counted on the tap, also where the callback pays: it may have gone since the question was put.
  if (RunicDust::Instance()->GetCount() < cost) {
    UIRunicCount::ShowNeedMoreRunic();
    return;
  }
  // With payInCallback the spend is skipped and onConfirm must pay. Otherwise onConfirm runs only
  // when Spend succeeds, so nothing is handed out unpaid.
  if (payInCallback || RunicDust::Instance()->Spend(cost, sink)) onConfirm();
}

}  // namespace

UISimplePopup* UISpendRunicPopup::CreateModal(const std::string& titleTerm, const std::string& messageTerm, int p_cost,
                                              Callback<> CallbackFn, const std::string& sink,
                                              const std::string& localizedItem, bool runicCountOnYes,
                                              bool payInCallback, Callback<> onCancelCallback) {
  // The callback holds copies of the cost, sink and callback, so it stays valid after the caller's
  // arguments are gone.
  UISimplePopup* popup = UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = titleTerm,
       .messageTerm = messageTerm,
       .CallbackFn = Callback<>::Unowned([=] { Confirmed(p_cost, CallbackFn, sink, payInCallback); }),
       .cancelCallbackFn = onCancelCallback,
       .showInstantly = true,
       .paramTerm = "NUM",
       .paramValue = std::to_string(p_cost),
       .p_icon = "ui/runic"});
  // Callers that add parameters must expect null here.
  if (!popup) return nullptr;
  if (!localizedItem.empty()) popup->SetParameter("ITEM", localizedItem);
  if (runicCountOnYes) popup->SetOkayText(kit::Words("STORE/PayRunic", {{"NUM", std::to_string(p_cost)}}));
  // Short of dust, the yes is no go button: a tap offers more instead.
  popup->SetOkayPayable(RunicDust::Instance()->GetCount() >= p_cost);
  return popup;
}

void UISpendRunicPopup::CreateBuyMorePopup(int p_cost, bool force) {
  // This comes before the check of the store, so the view goes back to the root whichever popup
  // follows.
  if (force) {
    if (auto manager = UIScreenManager::Instance()) manager->BackToRoot();
  }
  // Where the store sells nothing, a pack is no answer: the player is told where dust comes from instead.
  if (PurchaseService::IsInstalled() && !PurchaseService::Get().Sells()) {
    const bool giftTaken = SaveData::HasInstance() && SaveData::Instance().tutorialRunicClaimed;
    UISimplePopup::CreatePopup(
        "UI_POPUP/NOT_ENOUGH_RUNIC_TITLE",
        giftTaken ? "UI_POPUP/NOT_ENOUGH_RUNIC_UNSOLD_GIFT_TAKEN_BODY" : "UI_POPUP/NOT_ENOUGH_RUNIC_UNSOLD_BODY", true);
    return;
  }
  // A cost of 100 with 30 held is short by 70. With 120 held the difference is -20, and the floor
  // of 1 still leads to a pack.
  const int32_t missing = std::max(1, p_cost - RunicDust::Instance()->GetCount());
  // When even the largest pack is too small it is offered all the same, so one purchase may not
  // cover the cost.
  const RunicPack pack = IAPController::PackCovering(missing);
  UISimplePopup* popup = UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = "UI_POPUP/NOT_ENOUGH_RUNIC_TITLE",
       .messageTerm = "UI_POPUP/NOT_ENOUGH_RUNIC_BODY",
       .ErrorSound = true,
       .CallbackFn = Callback<>::Unowned([product = pack.product] { IAPController::Instance()->Purchase(product); }),
       .showInstantly = true,
       .paramTerm = "NUM",
       .paramValue = GUIUtil::Amount(pack.runic),
       .p_icon = "ui/runic"});
  if (popup) popup->SetOkayText(kit::Words("STORE/BuyPack", {{"NUM", GUIUtil::Amount(pack.runic)}}));
}
