#pragma once

#include <string>

#include "ui/UIScreenManager.h"

class Button;
class GameObject;
class Label;
class UITextCountdownHelper;

/// The runic subscription: what a subscriber gets, and either the way to subscribe or, for a subscriber, the wait
/// for the next runic dust. Opened from the store.
class UISubscriptionPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "SubscriptionPopup";

  void Show() override;
  /// Buys the subscription through the store.
  void SubscribeClicked();
  void Wire(Button& subscribe, GameObject& subscribed, UITextCountdownHelper& nextDrip);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Shows the button or the subscriber's wait, as the subscription stands.
  void Refresh();

  Ref<Button> subscribeButton;
  Ref<GameObject> subscribedNote;
  Ref<UITextCountdownHelper> nextDripCountdown;
};

/// Builds "SubscriptionPopup".
void BuildSubscriptionPopup(GameObject& root);
