/*
 * Passes the typed text to `ZellCodes::Redeem` and shows its result as a line of words under the
 * field. The builder creates the field and the label and hands both to the popup through `Wire`,
 * which has to happen before the button can be pressed, because the click handler uses both
 * without a check.
 */
#include "economy/redeem/ui/UIRedeemCodePopup.h"

#include "economy/redeem/ZellCodes.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "save/SaveSystem.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

void UIRedeemCodePopup::RedeemClicked() {
  const ZellCodes::Result result = ZellCodes::Redeem(field->Text());
  switch (result) {
    case ZellCodes::Result::Accepted:
      kit::Words("REDEEM/Accepted").ShowOn(*answer);
      // Cleared only on success; after the other results the text stays, so that a mistyped code
      // can be corrected.
      field->SetText("");
      // A paid code must not come back after a crash.
      SaveSystem::Save(false);
      break;
    case ZellCodes::Result::AlreadyUsed:
      kit::Words("REDEEM/Used").ShowOn(*answer);
      break;
    case ZellCodes::Result::Unknown:
      kit::Words("REDEEM/Unknown").ShowOn(*answer);
      break;
    case ZellCodes::Result::Locked:
      kit::Words("REDEEM/Locked").ShowOn(*answer);
      break;
    case ZellCodes::Result::Refused:
      kit::Words("REDEEM/Refused").ShowOn(*answer);
      break;
  }
}

void UIRedeemCodePopup::Wire(InputField& input, Label& answerLabel) {
  field = input;
  answer = answerLabel;
}

void BuildRedeemCodePopup(GameObject& root) {
  auto& popup = kit::Popup<UIRedeemCodePopup>(root, "REDEEM/Title");
  auto body = kit::Column(popup.Body());
  body.Body("REDEEM/Body", Tone::Text);
  InputField& field = body.Field("REDEEM/Placeholder");
  field.Object().SetName("RedeemField");
  // Starts empty and is filled by the first answer.
  Label& answer = body.Caption(kit::Literal(""), Tone::Picks);
  body.Button("REDEEM/Redeem", {popup, &UIRedeemCodePopup::RedeemClicked}).Object().SetName("Redeem");
  popup.Wire(field, answer);
}
