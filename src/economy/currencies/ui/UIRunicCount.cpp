/*
 * Sends a player who lacks runic dust to the store, with or without a message first.
 */
#include "economy/currencies/ui/UIRunicCount.h"

#include <memory>

#include "foundation/ResourceManager.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

namespace {

/// Long enough to read before the store opens under it.
constexpr float NeedMoreSeconds = 1;

}  // namespace

void UIRunicCount::StaticShowRunicStore() {
  if (!UIScreenManager::IsAlive()) return;
  UIScreenManager& screens = *UIScreenManager::Instance();
  // Going back to the root comes first, so the store opens from the main view.
  screens.CheckBackToRoot();
  screens.Show("UIStoreScreen");
}

void UIRunicCount::ShowNeedMoreRunic() {
  // Without a popup controller the message is skipped, but the store still opens.
  if (ResourceManager::PopupViewController) {
    ResourceManager::PopupViewController->ShowPopup(
        std::make_shared<FlybyPopup>("Oh noes!", "Need more Runic!", NeedMoreSeconds));
  }
  StaticShowRunicStore();
}
