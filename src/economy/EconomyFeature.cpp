/*
 * Ties the name of each economy screen to the function that builds it. Most entries are keyed by
 * the shared prefab folder plus the screen's name, and the code that shows a screen must use the
 * same name: AdsController opens its card by CardScreen and AdRewardPopup shows itself by
 * ScreenName, the constants used here. The inbox registers its own template, and the runic machine
 * is added as a tab of a menu, not as a screen.
 */
#include "economy/EconomyFeature.h"

#include "economy/ads/AdsController.h"
#include "economy/ads/ui/AdRewardPopup.h"
#include "economy/ads/ui/UIAdCard.h"
#include "economy/currencies/ui/UIRunicRewardAnimation.h"
#include "economy/discovery/DiscoveryController.h"
#include "economy/discovery/ui/UIDiscoveryWheel.h"
#include "economy/feature/ui/UIPickaxeFeaturePopup.h"
#include "economy/inbox/ui/UIInboxScreen.h"
#include "economy/offers/ui/UISpecialofferUpsell.h"
#include "economy/redeem/ui/UIRedeemCodePopup.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "economy/runicmachine/ui/UIRunicMachineTab.h"
#include "economy/store/IAPController.h"
#include "economy/store/ui/UIPurchaseRetryPopup.h"
#include "economy/store/ui/UIStoreScreen.h"
#include "economy/subscription/ui/UISubscriptionPopup.h"
#include "engine/scene/Resources.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"

namespace {

// Passed along with the menu's name to pick the tab that BuildRunicMachineTab fills, so it has to
// follow the menu if its tabs are reordered.
constexpr size_t RUNIC_MACHINE_TAB = 3;

}  // namespace

void RegisterEconomyTemplates() {
  const std::string& folder = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(folder + AdsController::CardScreen, BuildAdCard);
  Resources::RegisterTemplate(folder + AdRewardPopup::ScreenName, BuildAdRewardPopup);
  // This name is written out, not taken from a constant, so renaming the screen means changing the
  // text here too.
  Resources::RegisterTemplate(folder + "UIStoreScreen", BuildStoreScreen);
  Resources::RegisterTemplate(folder + UIReturnRewardScreen::ScreenName, BuildReturnRewardScreen);
  Resources::RegisterTemplate(folder + DiscoveryController::WheelScreen, BuildDiscoveryWheel);
  Resources::RegisterTemplate(folder + UIRedeemCodePopup::ScreenName, BuildRedeemCodePopup);
  Resources::RegisterTemplate(folder + UIPurchaseRetryPopup::PrefabName, BuildPurchaseRetryPopup);
  Resources::RegisterTemplate(folder + UIPickaxeFeaturePopup::ScreenName, BuildPickaxeFeaturePopup);
  Resources::RegisterTemplate(folder + UISubscriptionPopup::ScreenName, BuildSubscriptionPopup);
  Resources::RegisterTemplate(folder + UISpecialofferUpsell::ScreenName, BuildSpecialofferUpsell);
  Resources::RegisterTemplate(folder + "UIRunicRewardAnimation", BuildRunicRewardAnimation);
  UIInboxScreen::RegisterTemplate();
  RegisterTabContent("PlayerEquipMenu", RUNIC_MACHINE_TAB, BuildRunicMachineTab);
}
