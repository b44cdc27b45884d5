#pragma once

#include "ui/UIScreenManager.h"

class Label;

/// The card that stands for a rewarded advert on a device whose adverts draw nothing of their own. It counts down
/// to the reward; its close button ends the advert early, for nothing.
class UIAdCard : public UIScreen {
 public:
  /// The close button, the back key and a tap beside the card.
  void Remove() override;

  void Wire(Label& countdown);

 protected:
  void Update() override;

 private:
  Ref<Label> countdown;
};

void BuildAdCard(GameObject& root);
