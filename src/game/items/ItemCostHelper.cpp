/*
 * Draws one price against the player's balance and carries a press through to the spend. The
 * owner's setters store the currency and price and redraw. A press enters through
 * `OnButtonAttemptPurchase`, which may put a confirmation in between, and both routes end in
 * `AttemptPurchase`. That spends, gives the award if one is set, raises the success event and
 * redraws. The subscription to `BlockAddedEvent` keeps the shown holdings current between
 * purchases.
 */
#include "game/items/ItemCostHelper.h"

#include "economy/store/ui/UISpendRunicPopup.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/items/ItemCost.h"
#include "mining/BlockData.h"
#include "ui/GUIUtil.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Theme.h"

namespace {

void Paint(Label& label, Color color) {
  TextStyle style = label.Style();
  style.color = color;
  label.SetStyle(style);
}

}  // namespace

ItemCostHelper& ItemCostHelper::On(kit::PriceButton& button) {
  auto& helper = button.Object().AddComponent<ItemCostHelper>();
  helper.button = button;
  helper.blockCostText = button.Amount();
  button.OnClick += {helper, &ItemCostHelper::OnButtonAttemptPurchase};
  return helper;
}

void ItemCostHelper::SetBlock(const BlockData* blockDataToSet, int32_t cost) {
  // Both fields are set before the one redraw, so a new currency is not drawn with the old price.
  blockDataCost = blockDataToSet;
  blockCost = cost;
  UpdateBlockCost();
}

void ItemCostHelper::SetBlockCost(int32_t cost) {
  blockCost = cost;
  UpdateBlockCost();
}

// Only the currency matters to this question, so the price is built with 0 and no flags.
bool ItemCostHelper::IsRunic() const { return ItemCost(blockDataCost, 0, false, false).IsRunic(); }

int64_t ItemCostHelper::Holdings() const { return ItemCost(blockDataCost, 0, false, false).Holdings(); }

void ItemCostHelper::UpdateBlockCost() {
  const int32_t price = blockCost;
  const int64_t holdings = Holdings();
  const bool short_ = holdings < price;
  std::string text = GUIUtil::Amount(price);
  if (short_ && !ShouldShowSingleRedTextOnly) text = GUIUtil::OutOf(static_cast<double>(holdings), price);
  Color color = Theme::Of(short_ ? Tone::Warning : Tone::Text);
  if (ShouldUseColorWhenAffordable && !short_) color = colorAffordable;
  if (price == 0) {
    color = Theme::Of(Tone::Go);
    text = Terms::Get("SEASONAL_HEART_EVENT/TEAM_SELECT_FREE");
  }
  Color screenColor = color;
  // On a green buy button the green word would vanish: there it takes the button's own text colour.
  if (price == 0 && button) screenColor = Theme::Of(Theme::TextOn(Tone::Go));
  // On a button's quiet face a price out of reach takes the kit's colour for one, which reads there.
  if (short_ && button) screenColor = Theme::Unaffordable(Tone::Edge);
  // Tested after the other cases so that the maxed word replaces whatever text they chose, the
  // free word included.
  if (isCurrentlyMaxed) {
    text = Terms::Get("UI_POPUP/ADBOOST_MULT_MAX");
    screenColor = Theme::Of(Tone::Warning);
  }
  if (button) {
    if (blockDataCost) button->SetPrice(blockDataCost->Icon.Name(), kit::Literal(text));
    button->SetAffordable(!short_ && !isCurrentlyMaxed);
    // At its last level there is nothing left to buy: the button reads as done.
    button->GetButton().SetInteractable(!isCurrentlyMaxed);
  }
  for (const auto& [label, shade] : {std::pair{blockCostText, screenColor}, std::pair{blockCostTextWorld, color}}) {
    if (!label) continue;
    label->SetText(text);
    Paint(*label, shade);
  }
}

void ItemCostHelper::OnButtonAttemptPurchase() {
  const int32_t price = blockCost;
  // Only a runic price above 0 that can be paid now is confirmed. A free or unaffordable one goes
  // straight to `AttemptPurchase`, which grants it or refuses it and offers more dust. The balance
  // is tested again there, since it may change while the confirmation is open.
  if (IsRunic() && Holdings() >= price && price > 0) {
    UISpendRunicPopup::CreateModal("UI_POPUP/SPENDRUNIC_GENERIC_TITLE", "UI_POPUP/SPENDRUNIC_GENERIC_BODY", price,
                                   {this, &ItemCostHelper::AttemptPurchase}, Sink(), Terms::Get(ItemTerm), true, true);
    return;
  }
  AttemptPurchase();
}

void ItemCostHelper::AttemptPurchase() {
  if (isCurrentlyMaxed) {
    OnFailAttemptPurchase();
    return;
  }
  // One copy serves the spend and the success event, so listeners hear the price that was paid
  // even if `blockCost` is set anew meanwhile.
  const int32_t price = blockCost;
  if (!GameData::AttemptToSpendCurrency(ItemCost(blockDataCost, price, false, false), Sink())) {
    OnFailAttemptPurchase();
    if (IsRunic()) UISpendRunicPopup::CreateBuyMorePopup(price, false);
    return;
  }
  if (ShouldAwardBlock && blockDataAward) {
    GameData::AddBlockToInventory(*blockDataAward, blockAwardAmount.GetDecrypted(), false, 0, false);
  }
  OnSuccessPurchase(price);
  // Redrawn after the event, so a price or maxed flag that a listener has just set is what shows.
  UpdateBlockCost();
}

void ItemCostHelper::OnEnable() {
  if (blockDataCost) UpdateBlockCost();
  if (GameData::IsAlive()) {
    // Removing before adding leaves a single subscription however often the widget is enabled. It
    // is dropped in `OnDestroy`, not when the widget is disabled.
    GameData::Instance()->BlockAddedEvent -= {this, &ItemCostHelper::BlockAdded};
    GameData::Instance()->BlockAddedEvent += {this, &ItemCostHelper::BlockAdded};
  }
}

void ItemCostHelper::OnDestroy() {
  if (GameData::IsAlive()) GameData::Instance()->BlockAddedEvent -= {this, &ItemCostHelper::BlockAdded};
}

void ItemCostHelper::BlockAdded(const BlockData& /*block*/, int64_t /*amount*/) { UpdateBlockCost(); }
