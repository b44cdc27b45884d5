#pragma once

#include <vector>

#include "ui/UIScreenManager.h"

class Button;
class Label;
namespace kit {
class ListRow;
}

/// The discovery wheel: its slices, one free spin that pays at once, and one more spin for an advert. A spin is
/// paid before anything else happens, so closing the wheel early loses nothing, and a second tap finds it spun.
class UIDiscoveryWheel : public UIScreen {
 public:
  void SpinClicked();
  void AdSpinClicked();
  bool HasSpun() const { return spins > 0; }

  void Wire(Label& result, Button& spin, Button& adSpin, std::vector<Ref<kit::ListRow>> slices);

 protected:
  void Update() override;

 private:
  void Spin();

  int spins = 0;
  bool adSpinTaken = false;
  Ref<Label> result;
  Ref<Button> spinButton;
  Ref<Button> adSpinButton;
  std::vector<Ref<kit::ListRow>> slices;
};

/// Builds "DiscoveryWheelPopup".
void BuildDiscoveryWheel(GameObject& root);
