/*
 * Sells the running featured pickaxe in a modal popup. Opening, building, watching and buying each
 * ask PickaxeFeatureController for the offer's state, since an offer can end at any moment. A tap
 * on the price button runs BuyClicked, which opens a confirmation, and Bought is the callback that
 * makes the purchase. Once the offer is bought or over, FeatureActive turns false and the next
 * Update takes the popup away.
 */
#include "economy/feature/ui/UIPickaxeFeaturePopup.h"

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "engine/canvas/Label.h"
#include "engine/core/Math.h"
#include "pickaxes/PickaxeData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "ui/kit/Framed.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UITextCountdownHelper.h"

void UIPickaxeFeaturePopup::ShowOffer() {
  if (!PickaxeFeatureController::FeatureActive() || !UIScreenManager::IsAlive()) return;
  UIScreenManager::Instance()->Show(ScreenName);
}

// The transition check keeps Remove from being called again on the updates that run while the
// popup is already on its way out.
void UIPickaxeFeaturePopup::Update() {
  if (!PickaxeFeatureController::FeatureActive()) {
    // Ended or bought meanwhile: nothing is left to sell here.
    if (GetTransitionState() != TransitionState::TransitionOut) Remove();
  }
}

void UIPickaxeFeaturePopup::BuyClicked() {
  const PickaxeData* pickaxe = PickaxeFeatureController::FeaturedPickaxe();
  if (!PickaxeFeatureController::FeatureActive() || !pickaxe) return;
  const int32_t cost = PickaxeFeatureController::RunicCost();
  // The confirmation leaves the paying to the purchase, which checks once more that the offer is still on sale.
  UISpendRunicPopup::CreateModal(
      "FEATURE/ConfirmTitle", "FEATURE/ConfirmBody", cost, Callback<>::Unowned(&UIPickaxeFeaturePopup::Bought),
      std::string(PlexaAnalyticsParams::Sink_PickaxeFeature) + pickaxe->id, pickaxe->NameLocalized(), true, true);
}

// Static, so the confirmation needs no living popup to call it. A failed purchase has two causes,
// told apart by FeatureActive: an offer still on sale means the player could not pay and gets the
// buy-more popup, while one that ended during the confirmation passes without a word.
void UIPickaxeFeaturePopup::Bought() {
  if (PickaxeFeatureController::PurchaseFeature()) return;
  if (PickaxeFeatureController::FeatureActive())
    UISpendRunicPopup::CreateBuyMorePopup(PickaxeFeatureController::RunicCost(), false);
}

void BuildPickaxeFeaturePopup(GameObject& root) {
  auto& popup = kit::Popup<UIPickaxeFeaturePopup>(root, "FEATURE/Title");
  popup.isModal = true;
  auto body = kit::Column(popup.Body());
  // The popup is made when it opens, so the offer it shows is the one running then.
  const PickaxeData* pickaxe = PickaxeFeatureController::FeaturedPickaxe();
  // Without a pickaxe, or without a sprite for it, the general picks picture stands in and the
  // heading may stay empty.
  const Picture* look = pickaxe ? pickaxe->GetSpriteForLevel(1, true) : nullptr;
  body.Picture(look ? look->Name() : std::string("ui/picks"), Theme::IconSize * 2);
  body.Heading(pickaxe ? kit::Words(pickaxe->NameKey()) : kit::Literal(""), Tone::Runic);
  body.Countdown("OFFERS/EndsIn", Tone::Warning)
      .SetTimeRemaining(Saturate<int>(PickaxeFeatureController::FeatureSecondsRemaining()));
  body.Body("FEATURE/Body", Tone::Text);
  const int32_t cost = PickaxeFeatureController::RunicCost();
  kit::PriceButton& buy = body.PriceButton("FEATURE/Buy", {popup, &UIPickaxeFeaturePopup::BuyClicked});
  buy.Object().SetName("BuyFeature");
  buy.SetPrice("ui/runic", static_cast<double>(cost));
  // The cost is fixed when the popup is built, but the balance is read at each call, so dust
  // gained while the popup is open counts. Without a living RunicDust the answer is no.
  buy.SetCanPay([cost] { return RunicDust::IsAlive() && RunicDust::Instance()->GetCount() >= cost; });
}
