#include "economy/store/ui/UISpendPicksPopup.h"

#include <cmath>

#include "engine/core/Math.h"
#include "game/GameData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"

namespace {

void Confirmed(const std::string& item, double cost, const Callback<>& onConfirm, bool payInCallback) {
  if (payInCallback) {
    onConfirm();
    return;
  }
  GameData& game = *GameData::Instance();
  // A price that is no number, or below zero, is never paid: it would give picks or spend them all.
  if (!std::isfinite(cost) || cost < 0 || game.currentPicks() < cost) {
    UISimplePopup::CreatePopup("UI_POPUP/NOT_ENOUGH_PICKS_TITLE", "UI_POPUP/NOT_ENOUGH_PICKS_BODY", true);
    return;
  }
  game.SpendPicks(cost);
  PlexaAnalyticsEvent::SendSpend("picksSpend", item, Saturate<int64_t>(cost));
  onConfirm();
}

}  // namespace

void UISpendPicksPopup::CreateModal(const std::string& titleTerm, const std::string& messageTerm,
                                    const std::string& item, double cost, Callback<> onConfirm,
                                    const std::string& localizedItem, bool picksCountOnYes, bool payInCallback) {
  const std::string price = GUIUtil::Price(cost);
  UISimplePopup* popup = UISimplePopup::CreatePopup_TwoButton(
      {.titleTerm = titleTerm,
       .messageTerm = messageTerm,
       .CallbackFn = Callback<>::Unowned([=] { Confirmed(item, cost, onConfirm, payInCallback); }),
       .showInstantly = true,
       .paramTerm = "NUM",
       .paramValue = price,
       .p_icon = "ui/picks"});
  if (!popup) return;
  if (!localizedItem.empty()) popup->SetParameter("ITEM", localizedItem);
  if (picksCountOnYes) popup->SetOkayText(kit::Words("STORE/PayPicks", {{"NUM", price}}));
  // Short of picks, the yes is no go button: a tap only says what is missing.
  popup->SetOkayPayable(std::isfinite(cost) && cost >= 0 && GameData::Instance()->currentPicks() >= cost);
}
