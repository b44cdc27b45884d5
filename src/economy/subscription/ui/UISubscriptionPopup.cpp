/*
 * Shows the subscription's perks and, below them, either the subscribe button or the wait for the
 * next drip. The builder lays out both and hands them to `Wire`, and `Refresh` then picks one by
 * the subscription's state. It runs again on opening, on a status change, when the server clock
 * answers and when the countdown ends. The popup keeps no state of its own: the controller and the
 * save hold it.
 */
#include "economy/subscription/ui/UISubscriptionPopup.h"

#include <string>

#include "economy/store/IAPController.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/Controls.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "online/servertime/PFServerTime.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "services/store/PurchaseService.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

/// When the next runic dust comes: at once before the first, else at the drip time after the last.
double NextDrip() {
  const int64_t last = SaveData::Instance().subLastDrawDate;
  const double now = Clock::Utc();
  return last > 0 ? EliteSubController::GetNextDripTime(static_cast<double>(last)) : now;
}

}  // namespace

void UISubscriptionPopup::Awake() {
  UIScreen::Awake();
  // The event is static and outlives the popup, so `OnDestroy` has to take this handler off again.
  EliteSubController::OnSubStatusChanged += {this, &UISubscriptionPopup::Refresh};
}

void UISubscriptionPopup::OnDestroy() {
  EliteSubController::OnSubStatusChanged -= {this, &UISubscriptionPopup::Refresh};
  UIScreen::OnDestroy();
}

void UISubscriptionPopup::Show() {
  UIScreen::Show();
  // Fills the popup at once, without waiting for the backend's answer.
  Refresh();
  // The backend's clock is asked again; its answer counts the wait anew.
  if (Backend::IsInstalled()) PFServerTime::CheckPFUnixTime(false, {this, &UISubscriptionPopup::Refresh});
}

void UISubscriptionPopup::Wire(Button& subscribe, GameObject& subscribed, UITextCountdownHelper& nextDrip) {
  subscribeButton = subscribe;
  subscribedNote = subscribed;
  nextDripCountdown = nextDrip;
  // The day's dust is paid when its wait ends with the popup open, as it would be on coming back to the game.
  nextDrip.OnTimerComplete += {this, [this] {
                                 // The drip comes before the refresh because it moves the last
                                 // draw's time, from which the next wait is counted. The other way
                                 // round, the countdown would be set to the moment that has just
                                 // passed.
                                 EliteSubController::TryDrip();
                                 Refresh();
                               }};
  Refresh();
}

void UISubscriptionPopup::SubscribeClicked() {
  // A subscriber cannot buy twice, even if a tap arrives before the button is hidden. The
  // purchase's outcome is not awaited here; the popup changes when the status event is raised.
  if (EliteSubController::IsSubscribed() || !IAPController::IsAlive()) return;
  IAPController::Instance()->Purchase(IAP::RunicSubscription);
}

void UISubscriptionPopup::Refresh() {
  // The status event may come before `Wire` has set the parts.
  if (!subscribeButton || !subscribedNote || !nextDripCountdown) return;
  const bool subscribed = EliteSubController::IsSubscribed();
  subscribeButton->Object().SetActive(!subscribed);
  subscribedNote->SetActive(subscribed);
  // This is the moment the drip falls due, in UTC seconds, and not the seconds left. Without a
  // subscription the countdown keeps its old value, hidden along with the note around it.
  if (subscribed) nextDripCountdown->SetTimeRemaining(NextDrip());
}

void BuildSubscriptionPopup(GameObject& root) {
  auto& popup = kit::Popup<UISubscriptionPopup>(root, "SUBSCRIPTION/Title");
  auto body = kit::Column(popup.Body());
  body.Picture(EliteSubController::GetSubscriptionSprite(), Theme::IconSize * 2);
  const GameBalance& balance = GameBalance::gameBalance();
  // The same two balance values that `TryDrip` pays by, so the text follows any change to them.
  body.Body(kit::Words("SUBSCRIPTION/Drip", {{"NUM", std::to_string(balance.SubscriptionRunicDrip)},
                                             {"CAP", std::to_string(balance.SubscriptionRunicCap)}}),
            Tone::Text);
  body.Body("SUBSCRIPTION/Chests", Tone::Text);
  body.Body("SUBSCRIPTION/Furnaces", Tone::Text);
  body.Body("SUBSCRIPTION/Runic", Tone::Text);
  // Heading and countdown share one column, so that `Refresh` shows or hides both with one switch.
  auto subscribed = body.Column();
  subscribed.Object().SetName("Subscribed");
  subscribed.Heading("SUBSCRIPTION/Subscribed", Tone::Runic);
  UITextCountdownHelper& nextDrip = subscribed.Countdown("SUBSCRIPTION/NextDrip", Tone::Runic);
  // The price is read once, as the popup is built; without a live store controller the words get
  // an empty price.
  Button& subscribe = body.Button(
      kit::Words("SUBSCRIPTION/Subscribe",
                 {{"PRICE", IAPController::IsAlive() ? IAPController::Instance()->PriceText(IAP::RunicSubscription)
                                                     : std::string()}}),
      {popup, &UISubscriptionPopup::SubscribeClicked}, IAPController::PriceTone(Tone::Runic));
  subscribe.Object().SetName("Subscribe");
  // Comes last, since it needs all three parts; its refresh leaves just one of the two faces
  // visible.
  popup.Wire(subscribe, subscribed.Object(), nextDrip);
}
