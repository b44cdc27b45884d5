/*
 * Two price components that attach themselves to a button. The picks price compares the balance
 * each frame and tells the button only when the answer changes, while the runic price hands the
 * button a test to call.
 */
#include "ui/widgets/UIPickCost.h"

#include <string>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Theme.h"

namespace {

constexpr std::string_view PICKS_PICTURE = "ui/picks";
constexpr std::string_view RUNIC_PICTURE = "ui/runic";

}  // namespace

UIPickCost& UIPickCost::On(kit::PriceButton& button) {
  auto& cost = button.Object().AddComponent<UIPickCost>();
  cost.button = button;
  return cost;
}

void UIPickCost::SetPicksCost(double cost) {
  picksCost = cost;
  button->SetPrice(PICKS_PICTURE, cost);
  // Forgetting the last answer makes Refresh report to the button again after a new price, even if
  // the answer is the same.
  shownPayable.reset();
  Refresh();
}

void UIPickCost::Update() { Refresh(); }

void UIPickCost::Refresh() {
  const bool payable = GameData::IsAlive() && GameData::Instance()->currentPicks() >= picksCost;
  // An empty optional equals neither true nor false, so the first check always gets through.
  if (shownPayable == payable) return;
  shownPayable = payable;
  // The button colours its price by the kit's one rule for a price out of reach.
  button->SetAffordable(payable);
}

UIRunicCost& UIRunicCost::On(kit::PriceButton& button) {
  auto& cost = button.Object().AddComponent<UIRunicCost>();
  cost.button = button;
  return cost;
}

void UIRunicCost::SetRunicCost(int32_t cost) {
  runicCostAmount = cost;
  button->SetPrice(RUNIC_PICTURE, cost);
  button->SetCanPay([this] { return RunicDust::IsAlive() && RunicDust::Instance()->GetCount() >= runicCostAmount; });
}
