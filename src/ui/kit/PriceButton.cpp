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

void PriceButton::ShowDone(const Words& words) {
  Object().SetName("Bought");
  SetPrice({}, words);
  button->SetInteractable(false);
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
  // Only the button's own switch counts, as for every kit button: a canvas group that holds taps back greys nothing.
  if (button && !button->Interactable() != quiet) Show();
}

void PriceButton::Show() {
  quiet = button && !button->Interactable();
  // Switched off, it is drawn as kit buttons that take no taps are: a card with muted words, never green.
  const bool go = affordable && !quiet;
  face->SetColor(Theme::Of(quiet ? Tone::Card : go ? Tone::Go : Tone::Edge));
  TextStyle style = amount->Style();
  style.color = go      ? Theme::Of(Theme::TextOn(Tone::Go))
                : quiet ? Theme::Of(Tone::Muted)
                        : Theme::Unaffordable(Tone::Edge);
  amount->SetStyle(style);
  if (caption) {
    style = caption->Style();
    style.color = Theme::Of(go ? Theme::TextOn(Tone::Go) : Tone::Muted);
    caption->SetStyle(style);
  }
}

}  // namespace kit
