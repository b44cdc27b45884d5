#include "economy/ads/ui/UIAdCard.h"

#include <cmath>

#include "economy/ads/AdsController.h"
#include "engine/canvas/Label.h"
#include "services/ads/AdService.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"

void UIAdCard::Remove() {
  // The card goes when the controller hears that the advert ended.
  if (AdsController::IsAlive()) AdsController::Instance()->CloseEarly();
}

void UIAdCard::Update() {
  const double left = AdService::IsInstalled() ? AdService::Get().SecondsLeft() : 0;
  kit::Words("ADS/Countdown", {{"SECONDS", std::to_string(static_cast<int>(std::ceil(left)))}}).ShowOn(*countdown);
}

void UIAdCard::Wire(Label& countdownLabel) { countdown = countdownLabel; }

void BuildAdCard(GameObject& root) {
  auto& card = kit::Popup<UIAdCard>(root, "ADS/Title");
  card.isModal = true;
  card.canvasLayer = UIScreenManager::ScreenLayer::Overlayer;
  auto body = kit::Column(card.Body());
  body.Picture("ui/advert");
  body.Body("ADS/Body", Tone::Text);
  Label& countdown = body.Amount(kit::Literal(""), Tone::Picks);
  body.Button("ADS/CloseEarly", {card, &UIAdCard::Remove}, Tone::Card);
  card.Wire(countdown);
}
