/*
 * Keeps one shared flag in step with a switch in the reset popup: a tap flips the flag, and the
 * switch is then set from it. The flag is held through a shared pointer, so the code that opened
 * the popup can still read the choice later.
 */
#include "online/account/ui/UIDeleteAccountToggle.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Switch.h"

// Writes through the pointer instead of replacing it, so holders of State() see the reset too.
void UIDeleteAccountToggle::OnEnable() {
  *ticked = false;
  if (box) box->SetOn(false);
}

void UIDeleteAccountToggle::Toggle() {
  *ticked = !*ticked;
  if (box) box->SetOn(*ticked);
}

void UIDeleteAccountToggle::Wire(kit::Switch& newBox) {
  box = newBox;
  box->SetOn(*ticked);
}

namespace {

/// The message popup's parts, with the check box between the message and the buttons.
void BuildResetGamePopup(GameObject& root) {
  BuildSimplePopupWith(root, [&root](kit::Stack& body) {
    auto& toggle = root.AddComponent<UIDeleteAccountToggle>();
    kit::Switch& box = body.Switch("UI_POPUP/DELETE_ACCOUNT_TOGGLE", {toggle, &UIDeleteAccountToggle::Toggle});
    box.GetButton().Object().SetName("DeleteAccountToggle");
    toggle.Wire(box);
  });
}

}  // namespace

void RegisterResetGamePopup() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + "ResetGamePopup", BuildResetGamePopup);
}
