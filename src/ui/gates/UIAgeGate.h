#pragma once

#include <string_view>

#include "engine/core/Callback.h"
#include "ui/kit/Framed.h"

class Button;
class CanvasGroup;
class Label;
class Slider;

/// The age question asked before anything else loads: a slider from 0 to 65 with a readout, a confirm button that
/// stays dimmed until an age is chosen, and the links to the privacy policy and the terms of service. Confirming
/// records the age and calls back once.
class UIAgeGate : public kit::FramedComponent {
 public:
  static constexpr std::string_view TEMPLATE = "UI/AgeGateCanvas";
  /// Shown by the readout while the slider rests at 0.
  static constexpr std::string_view UNSET_DISPLAY = "--";

  /// Shows the question; without its template, marks the gate as could-not-ask and calls `onResolved` at once.
  static void Show(Callback<> onResolved);
  static void RegisterTemplate();

  Ref<Slider> ageSlider;
  Ref<Label> valueReadout;
  Ref<Button> confirmButton;
  Ref<CanvasGroup> confirmButtonTint;
  Ref<Button> privacyButton;
  Ref<Button> termsButton;

  void Confirm();

 protected:
  void Awake() override;

 private:
  void Refresh(int age);

  Callback<> m_onResolved;
};
