/*
 * Shows how long a rewarded advert still runs and lets the player end it early. BuildAdCard makes
 * the label and wires it in, which must happen before the first Update, since that writes to the
 * label unchecked. Closing goes through the ads controller.
 */
#include "economy/ads/ui/UIAdCard.h"

#include <algorithm>
#include <cmath>

#include "economy/ads/AdsController.h"
#include "engine/canvas/Label.h"
#include "services/ads/AdService.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"

void UIAdCard::Remove() {
  // The card goes when the controller hears that the advert ended.
  if (AdsController::IsAlive()) AdsController::Instance()->CloseEarly();
}

void UIAdCard::Update() {
  // Rounds up and stops at 1: 27.2 seconds left reads as 28, and 0 or a missing service reads as
  // 1.
  const double left = AdService::IsInstalled() ? AdService::Get().SecondsLeft() : 0;
  // The letters that every time in a sentence takes: "28s".
  kit::Words("ADS/Countdown",
             {{"TIME", GUIUtil::SecondsToTimeCharStringInText(std::max(1, static_cast<int>(std::ceil(left))))}})
      .ShowOn(*countdown);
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
