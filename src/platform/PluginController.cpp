/*
 * Answers offer-wall requests with fixed results; the stored eligibility flag is not consulted
 * here, so setting it cannot enable the wall.
 */
#include "platform/PluginController.h"

#include "save/SaveData.h"
#include "ui/UISimplePopup.h"

bool PluginController::IsOfferwallEnabled() { return false; }

void PluginController::ShowOfferwall() {
  UISimplePopup::CreatePopup("UI_POPUP/AD_ERROR_TITLE", "UI_POPUP/AD_ERROR_UNABLE_TO_FETCH", true);
}

void PluginController::SetOfferwallEligibility(bool eligible) { SaveData::Instance().offerWallEligible = eligible; }
