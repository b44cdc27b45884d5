/*
 * Builds the age question as a popup on a canvas of its own and turns the slider's value into one
 * recorded age. The registered template makes the canvas with the gate on a child; Show
 * instantiates it and hands over the callback, while Awake wires the slider and the links. Slider
 * changes pass through Refresh, which sets the readout, the button and the shade together. Confirm
 * records the age, removes the canvas and then calls back.
 */
#include "ui/gates/UIAgeGate.h"

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/Resources.h"
#include "platform/AgeGate.h"
#include "ui/UISimplePopup.h"
#include "ui/about/LinkSettings.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

/// Above the loading screen, which is all there is while the question is up, and below the prompt of its links.
constexpr int CANVAS_ORDER = UISimplePopup::ALERT_LAYER - 1;

void BuildAgeGate(GameObject& root) {
  root.AddComponent<Canvas>().SetSortingOrder(CANVAS_ORDER);
  root.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  root.AddComponent<CanvasRaycaster>();
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::Canvas);

  GameObject& popupObject = kit::MakePart(root, "AgeGate");
  auto& gate = kit::Popup<UIAgeGate>(popupObject, "AGEGATE/Title");
  auto& frame = gate.Frame();
  // The question has to be answered: there is nothing to go back to.
  frame.CloseButton().Object().SetActive(false);
  auto body = kit::Column(frame.Body());
  body.Body("AGEGATE/Question");
  gate.valueReadout = body.Amount(kit::Literal(std::string(UIAgeGate::UNSET_DISPLAY)), Tone::Picks);
  gate.ageSlider = body.Slider(nullptr, Tone::Picks);
  ::Button& confirm = body.Button("AGEGATE/Confirm", {&gate, &UIAgeGate::Confirm}, Tone::Go);
  gate.confirmButton = confirm;
  // A shade laid over the button dims it while no age is chosen.
  GameObject& tint = kit::MakePart(confirm.Object(), "Tint");
  // Taken out of the button's layout, the tint can fill the whole button instead of being placed
  // beside its caption.
  tint.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(tint).Fill();
  Image& shade = tint.AddComponent<Image>();
  Theme::Paint(shade, Theme::Rounded(), Theme::Of(Tone::Ink));
  shade.SetRaycastTarget(false);
  gate.confirmButtonTint = tint.AddComponent<CanvasGroup>();
  body.Caption("AGEGATE/Links");
  auto links = body.Row();
  gate.privacyButton = links.Button("AGEGATE/Privacy", nullptr, Tone::Edge);
  gate.termsButton = links.Button("AGEGATE/Terms", nullptr, Tone::Edge);
}

}  // namespace

void UIAgeGate::Show(Callback<> onResolved) {
  if (!Resources::HasTemplate(TEMPLATE)) {
    AgeGate::MarkCouldNotAsk();
    if (onResolved) onResolved();
    return;
  }
  GameObject* canvas = Resources::Instantiate(TEMPLATE);
  UIAgeGate* gate = canvas ? canvas->GetComponentInChildren<UIAgeGate>() : nullptr;
  // A failed instantiation or a template without a gate ends like a missing template, so the
  // caller still gets its callback and is not left waiting.
  if (!gate) {
    AgeGate::MarkCouldNotAsk();
    if (onResolved) onResolved();
    return;
  }
  gate->m_onResolved = std::move(onResolved);
}

void UIAgeGate::RegisterTemplate() { Resources::RegisterTemplate(std::string(TEMPLATE), BuildAgeGate); }

void UIAgeGate::Awake() {
  ageSlider->SetRange(0, AgeGate::MAX_AGE);
  ageSlider->SetWholeNumbers(true);
  // Set silently and before the handler is attached; the Refresh(0) at the end draws the resting
  // state instead.
  ageSlider->SetValueWithoutNotify(0);
  ageSlider->OnValueChanged += {this, [this](float value) { Refresh(static_cast<int>(value)); }};
  privacyButton->OnClick +=
      Callback<>::Unowned([] { LinkSettings::ShowURLWithConfirmPrompt(LinkSettings::Get().PrivacyURL, true); });
  termsButton->OnClick +=
      Callback<>::Unowned([] { LinkSettings::ShowURLWithConfirmPrompt(LinkSettings::Get().TermsURL, true); });
  Refresh(0);
}

// With a maximum of 65, age 0 gives "--" with the button off and the shade at 0.5, 30 gives "30"
// with the shade gone, and 65 gives "65+".
void UIAgeGate::Refresh(int age) {
  if (age < 1) {
    valueReadout->SetText(std::string(UNSET_DISPLAY));
  } else if (age >= AgeGate::MAX_AGE) {
    valueReadout->SetText(std::to_string(AgeGate::MAX_AGE) + "+");
  } else {
    valueReadout->SetText(std::to_string(age));
  }
  confirmButton->SetInteractable(age > 0);
  confirmButtonTint->SetAlpha(age < 1 ? 0.5f : 0);
}

void UIAgeGate::Confirm() {
  const int age = static_cast<int>(ageSlider->Value());
  // A second call finds the button no longer interactable, so the age is recorded once.
  if (age < 1 || !confirmButton->Interactable()) return;
  confirmButton->SetInteractable(false);
  AgeGate::Record(age);
  // Moved to a local because the member goes with the gate; after Destroy only this local is used.
  const Callback<> resolved = std::move(m_onResolved);
  m_onResolved = nullptr;
  // The whole canvas goes with the question.
  GameObject* canvas = Object().Parent();
  Destroy(canvas ? *canvas : Object());
  if (resolved) resolved();
}
