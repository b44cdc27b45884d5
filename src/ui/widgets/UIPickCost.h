#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Component.h"

namespace kit {
class PriceButton;
}

/// A picks price on the price button it sits on: the amount with a number suffix, in red while the player's picks
/// fall short of it, and the button green only while they suffice. Rechecked every frame, as picks come in all the
/// time.
class UIPickCost : public Component {
 public:
  /// Puts a picks price on `button`'s object.
  static UIPickCost& On(kit::PriceButton& button);

  void SetPicksCost(double cost);
  double PicksCost() const { return picksCost; }
  kit::PriceButton& Button() const { return *button; }

 protected:
  void Update() override;

 private:
  void Refresh();

  Ref<kit::PriceButton> button;
  double picksCost = 0;
  std::optional<bool> shownPayable;
};

/// A runic dust price on the price button it sits on; the button is green only while the player holds that much dust.
class UIRunicCost : public Component {
 public:
  /// Puts a runic dust price on `button`'s object.
  static UIRunicCost& On(kit::PriceButton& button);

  void SetRunicCost(int32_t cost);
  int32_t RunicCost() const { return runicCostAmount; }
  kit::PriceButton& Button() const { return *button; }

 private:
  Ref<kit::PriceButton> button;
  int32_t runicCostAmount = 0;
};
