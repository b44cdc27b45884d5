#include "economy/offers/ui/UISpecialofferUpsell.h"

#include "economy/offers/SpecialOfferController.h"
#include "economy/store/IAPController.h"
#include "services/store/PurchaseService.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

const SpecialOfferDefinition* OnSale() {
  const SpecialOfferDefinition* offer = SpecialOfferController::Find(IAP::SpecialOffer);
  return offer && !SpecialOfferController::GenericSpecialOfferClaimed() ? offer : nullptr;
}

}  // namespace

void UISpecialofferUpsell::ShowOffer() {
  // Every call comes unasked, after a chest or in a lesson: an offer whose only button can say it is not sold here
  // would interrupt the game for nothing.
  if (PurchaseService::IsInstalled() && !PurchaseService::Get().Sells()) return;
  if (!OnSale() || !UIScreenManager::IsAlive()) return;
  UIScreenManager::Instance()->Show(ScreenName);
}

void UISpecialofferUpsell::BuyClicked() {
  if (OnSale()) IAPController::Instance()->Purchase(IAP::SpecialOffer);
}

void UISpecialofferUpsell::Update() {
  if (!OnSale() && GetTransitionState() != TransitionState::TransitionOut) Remove();
}

void BuildSpecialofferUpsell(GameObject& root) {
  auto& popup = kit::Popup<UISpecialofferUpsell>(root, "OFFERS/UpsellTitle");
  popup.isModal = true;
  auto body = kit::Column(popup.Body());
  const SpecialOfferDefinition* offer = SpecialOfferController::Find(IAP::SpecialOffer);
  if (!offer) return;
  body.Picture(offer->picture, Theme::IconSize * 2);
  body.Heading(offer->titleTerm, Tone::Runic);
  body.Body(offer->bodyTerm, Tone::Text);
  // What the offer holds, a line and a picture each.
  for (const RewardData& reward : offer->contents) {
    auto line = body.Row();
    line.Object().SetName("Holds");
    line.Picture(reward.GetIcon(), Theme::IconSize * 0.6f);
    line.Caption(kit::Literal(SpecialOfferDefinition::RewardText(reward)), Tone::Picks);
  }
  body.Button(kit::Literal(IAPController::Instance()->PriceText(IAP::SpecialOffer)),
              {popup, &UISpecialofferUpsell::BuyClicked}, IAPController::PriceTone(Tone::Runic))
      .Object()
      .SetName("BuyOffer");
}
