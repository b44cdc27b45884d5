#pragma once

#include "ui/UIScreenManager.h"

class InputField;
class Label;

/// "RedeemCodePopup": the field for a code, the button that redeems it and a line that says how it went.
class UIRedeemCodePopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "RedeemCodePopup";

  void RedeemClicked();
  void Wire(InputField& field, Label& answer);

 private:
  Ref<InputField> field;
  Ref<Label> answer;
};

/// Builds "RedeemCodePopup".
void BuildRedeemCodePopup(GameObject& root);
