#include "ui/kit/PriceButton.h"

#include "ui/GUIUtil.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace kit {

void PriceButton::Wire(Image& face, Image& currency, Label& amount, Label* caption, Button& button) {
  this->face = &face;
  this->currency = &currency;
  this->amount = &amount;
  this->caption = caption;
  this->button = &button;
  ClickSound(button);
  button.OnClick += Callback<>(this, [this] { OnClick(); });
  Show();
}

void PriceButton::SetPrice(std::string_view currencyPicture, const Words& amount) {
  ShowPicture(*currency, currencyPicture);
  // Without a currency the words alone stand in the middle of the face.
  currency->Object().SetActive(!currencyPicture.empty());
  amount.ShowOn(*this->amount);
}

void PriceButton::SetPrice(std::string_view currencyPicture, double amount) {
  SetPrice(currencyPicture, Literal(GUIUtil::Price(amount)));
}

void PriceButton::SetCaption(const Words& words) {
  if (caption) words.ShowOn(*caption);
}

void PriceButton::SetCanPay(std::function<bool()> canPay) {
  this->canPay = std::move(canPay);
  if (this->canPay) SetAffordableNow(this->canPay());
}

void PriceButton::SetAffordable(bool affordable) {
  canPay = nullptr;
  SetAffordableNow(affordable);
}

void PriceButton::SetAffordableNow(bool affordable) {
  if (affordable == this->affordable) return;
  this->affordable = affordable;
  Show();
}

void PriceButton::Update() {
  if (canPay) SetAffordableNow(canPay());
}

void PriceButton::Show() {
  face->SetColor(Theme::Of(affordable ? Tone::Go : Tone::Edge));
  TextStyle style = amount->Style();
  style.color = affordable ? Theme::Of(Theme::TextOn(Tone::Go)) : Theme::Unaffordable(Tone::Edge);
  amount->SetStyle(style);
  if (caption) {
    style = caption->Style();
    style.color = Theme::Of(affordable ? Theme::TextOn(Tone::Go) : Tone::Muted);
    caption->SetStyle(style);
  }
}

}  // namespace kit
