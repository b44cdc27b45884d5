#pragma once

#include <functional>
#include <string_view>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/kit/Words.h"

namespace kit {

/// A button that shows a price: the currency's picture and the amount, with an optional caption before them. It is
/// green only while the price can be paid; otherwise it sits in the edge tone with muted figures. A tap is reported
/// either way, so that the screen can say what is missing. A button whose action is done or unavailable is switched
/// off (its button not interactable): then it reads as passive, as every kit button does, whatever it could pay.
class PriceButton : public Component {
 public:
  /// Raised on every tap.
  Event<> OnClick;

  /// The currency's picture (an art id such as "blocks/stone") and the amount as the player reads it.
  void SetPrice(std::string_view currencyPicture, const Words& amount);
  /// The same in the compact style of prices: whole, a fraction rounded up: "240", "9999", "12.3 K", "3.4 M".
  void SetPrice(std::string_view currencyPicture, double amount);
  /// Asked every frame whether the price can be paid. It must only read what outlives the button.
  void SetCanPay(std::function<bool()> canPay);
  /// Fixes the answer instead, until the next call.
  void SetAffordable(bool affordable);
  bool IsAffordable() const { return affordable; }

  /// A purchase done for good: the words ("Bought") stand in place of the price, and the button is switched off, read
  /// as done rather than as a price to pay. The button is named "Bought".
  void ShowDone(const Words& words);

  /// Changes the words before the price, on a button built with a caption.
  void SetCaption(const Words& words);

  Button& GetButton() const { return *button; }
  Label& Amount() const { return *amount; }

  /// Wires a price button built by the kit.
  void Wire(Image& face, Image& currency, Label& amount, Label* caption, Button& button);

 protected:
  void Update() override;

 private:
  void SetAffordableNow(bool affordable);
  void Show();

  bool affordable = false;
  /// Whether it was last drawn as switched off.
  bool quiet = false;
  std::function<bool()> canPay;
  Ref<Image> face;
  Ref<Image> currency;
  Ref<Label> amount;
  Ref<Label> caption;
  Ref<Button> button;
};

}  // namespace kit
