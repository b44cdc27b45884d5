#include "economy/store/IAPController.h"

#include <algorithm>

#include "chests_bosses/chests/ChestController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Log.h"
#include "engine/data/Terms.h"
#include "engine/scene/World.h"
#include "foundation/QuorvelTime.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/Backend.h"
#include "services/store/PurchaseService.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/PopupViewController.h"

namespace {

void SignalPopup(PurchasePopup::PurchasePopupStates state) {
  if (ResourceManager::PopupViewController) ResourceManager::PopupViewController->SignalPurchasePopup(state);
}

void SignalPopup(PurchaseFailure reason) {
  if (ResourceManager::PopupViewController) ResourceManager::PopupViewController->SignalPurchasePopup(reason);
}

}  // namespace

const std::map<IAP, std::string>& IAPController::IAPIDs() {
  static const std::map<IAP, std::string> ids = {
      {IAP::RunicSmall, "tunnelmancer.runic.small"},           {IAP::RunicMed, "tunnelmancer.runic.medium"},
      {IAP::RunicLarge, "tunnelmancer.runic.large"},           {IAP::RunicXLarge, "tunnelmancer.runic.xlarge"},
      {IAP::RunicXXLarge, "tunnelmancer.runic.xxlarge"},       {IAP::SpecialOffer, "tunnelmancer.offer.special"},
      {IAP::ExplorerOffer, "tunnelmancer.offer.explorer"},     {IAP::ExplorerOfferPlus, "tunnelmancer.offer.explorer2"},
      {IAP::RunicSubscription, EliteSubController::ProductId},
  };
  return ids;
}

const std::vector<RunicPack>& IAPController::RunicPacks() {
  static const std::vector<RunicPack> packs = [] {
    const GameBalance& balance = GameBalance::gameBalance();
    return std::vector<RunicPack>{{IAP::RunicSmall, balance.RunicCount_Small},
                                  {IAP::RunicMed, balance.RunicCount_Med},
                                  {IAP::RunicLarge, balance.RunicCount_Large},
                                  {IAP::RunicXLarge, balance.RunicCount_XLarge},
                                  {IAP::RunicXXLarge, balance.RunicCount_XXLarge}};
  }();
  return packs;
}

RunicPack IAPController::PackCovering(int32_t runic) {
  for (const RunicPack& pack : RunicPacks()) {
    if (pack.runic >= runic) return pack;
  }
  return RunicPacks().back();
}

std::string IAPController::PriceText(IAP product) const {
  if (!PurchaseService::IsInstalled()) return "";
  return PurchaseService::Get().PriceText(IAPIDs().at(product));
}

Tone IAPController::PriceTone(Tone selling) {
  // Quiet, yet with a face of its own on the cards it stands on.
  return PurchaseService::IsInstalled() && !PurchaseService::Get().Sells() ? Tone::Edge : selling;
}

void IAPController::Purchase(IAP iapToPurchase) {
  if (pending) return;
  // An offer is sold once: a stale button must not take money for contents that will not be paid again.
  if (SpecialOfferController::IsPurchased(iapToPurchase)) return;
  if (PurchaseService::IsInstalled() && !PurchaseService::Get().Sells()) {
    UISimplePopup::CreatePopup("STORE/NotSoldTitle", "STORE/NotSoldBody", true);
    return;
  }
  if (!PurchaseService::IsInstalled() || !PurchaseService::Get().IsReady()) {
    UISimplePopup::CreatePopup("STORE/UnavailableTitle", "STORE/UnavailableBody", true);
    return;
  }
  pending = true;
  purchasing = iapToPurchase;
  // The purchase is followed on the main view, where what it pays is seen arriving.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  if (ResourceManager::PopupViewController) {
    ResourceManager::PopupViewController->ShowPopup(std::make_shared<PurchasePopup>(iapToPurchase));
  }
  const uint32_t attempt = ++purchaseAttempt;
  World::Get().After(PENDING_NOTICE_SECONDS, {this, [this, attempt] { SignalStillPending(attempt); }}, true);
  PurchaseService::Get().Purchase(IAPIDs().at(iapToPurchase), {this, &IAPController::Bought},
                                  {this, &IAPController::Failed});
}

void IAPController::Bought(const PurchaseReceipt& receipt) {
  if (!pending) return;
  pending = false;
  SignalPopup(PurchasePopup::PurchasePopupStates::Success);
  Log::Info("store: paying {} for {}", EnumName(purchasing), receipt.transactionId);
  // Counted before it is paid, so that the save which first holds the purchase also says it was made: a save dated
  // in the future is preferred only when it records more purchases.
  RecordsController::IncrementRecord(Record::IAPsAwarded);
  RecordsController::IncrementRecord(Record::IAPsPurchasedValid);
  SaveData::Instance().lastPurchaseDateUnix = QuorvelTime::CurrentUnixTime();
  Grant(purchasing);
  // What was paid for goes up to the cloud at once, as runic dust does.
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(true, false, nullptr);
  // This store takes no money, so the purchase is reported at no price.
  PlexaAnalyticsEvent::LogStoreTransaction(receipt.productId, receipt.transactionId, 0);
}

void IAPController::Failed(PurchaseFailure failure) {
  if (!pending) return;
  pending = false;
  SignalPopup(failure);
}

void IAPController::Grant(IAP product) {
  for (const RunicPack& pack : RunicPacks()) {
    if (pack.product != product) continue;
    RunicDust::Instance()->Award(pack.runic, RunicRewardOrigins::IAP);
    UISimplePopup::CreatePopupWithParam("STORE/ThanksTitle", "STORE/ThanksBody", "NUM", GUIUtil::Amount(pack.runic));
    return;
  }
  if (product == IAP::RunicSubscription) {
    // Kept as a lasting purchase, so that the store restores it at every start.
    std::vector<std::string>& owned = SaveData::Instance().entitlementIAPs;
    if (std::ranges::find(owned, EliteSubController::ProductId) == owned.end())
      owned.push_back(EliteSubController::ProductId);
    EliteSubController::SetSubscribed(true);
    UISimplePopup::CreatePopup("STORE/ThanksTitle", "SUBSCRIPTION/Thanks");
    SaveSystem::Save(false);
    return;
  }
  if (!SpecialOfferController::Claim(product)) return;
  const SpecialOfferDefinition& offer = *SpecialOfferController::Find(product);
  // What was paid for reaches the disk at once, so a crash cannot lose it.
  SaveSystem::Save(false);
  StartRoutine(ThankOnceTheChestsHaveOpened(offer.titleTerm));
}

Routine IAPController::ThankOnceTheChestsHaveOpened(std::string offerTitleTerm) {
  // The chests wait in the queue for a frame before the first opens, and each next one opens as the last is left.
  const auto opening = [] {
    if (!ChestController::IsAlive() || !GameData::IsAlive()) return false;
    return ChestController::Instance()->IsChestInProgress() || ChestController::PendingChestCount() > 0;
  };
  for (int quiet = 0; quiet < 2;) {
    co_await Wait::NextFrame();
    quiet = opening() ? 0 : quiet + 1;
  }
  UISimplePopup::CreatePopupWithParam("STORE/ThanksTitle", "STORE/OfferThanksBody", "ITEM", Terms::Get(offerTitleTerm));
}

void IAPController::SignalStillPending(uint32_t attempt) {
  // The purchase goes on: the store pays it whenever it settles, after the view has gone.
  if (pending && attempt == purchaseAttempt) SignalPopup(PurchaseFailure::Pending);
}
