/*
 * Keeps a saved count of adverts watched and shows it as the price on a button. A tap asks
 * AdsController for an advert, whose reward callback is Watched; that raises the count and redraws
 * it.
 */
#include "economy/ads/AdCostHelper.h"

#include <algorithm>

#include "economy/RewardData.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/kit/PriceButton.h"

namespace {

constexpr std::string_view ADVERT_PICTURE = "ui/advert";

}  // namespace

AdCostHelper& AdCostHelper::On(kit::PriceButton& button) {
  auto& helper = button.Object().AddComponent<AdCostHelper>();
  helper.button = button;
  button.OnClick += {helper, &AdCostHelper::OnButtonWatchAd};
  return helper;
}

int32_t AdCostHelper::AdsWatched() const { return Record().AdsWatched; }

void AdCostHelper::OnEnable() { UpdateAdCost(); }

void AdCostHelper::UpdateAdCost() {
  // On adds the component before it sets the button, so an update can come while there is none.
  if (!button) return;
  // A cost of 0 is shown as "0/1", since a tap still takes one advert.
  const int32_t cost = std::max<int32_t>(1, BaseAdCost);
  button->SetPrice(ADVERT_PICTURE, kit::Literal(GUIUtil::OutOf(std::min(AdsWatched(), cost), cost)));
  button->SetCanPay(
      [placement = placement] { return AdsController::IsAlive() && AdsController::Instance()->IsAdReady(placement); });
}

void AdCostHelper::OnButtonWatchAd() {
  AdsController::Instance()->ShowAdForPlacement(placement, {this, &AdCostHelper::Watched});
}

void AdCostHelper::Watched() {
  AdCostSaveData& record = Record();
  record.AdsWatched += 1;
  if (record.AdsWatched >= BaseAdCost) {
    // With a cost of 5, the fifth advert resets the count and shows "0/5" before listeners run.
    record.AdsWatched = 0;
    UpdateAdCost();
    OnAllAdsWatched();
    return;
  }
  UpdateAdCost();
}

AdCostSaveData& AdCostHelper::Record() const {
  std::vector<AdCostSaveData>& records = SaveData::Instance().adCostItemsWatched;
  const auto found =
      std::find_if(records.begin(), records.end(), [this](const AdCostSaveData& r) { return r.AdCostId == AdCostId; });
  if (found != records.end()) return *found;
  // Even a plain read adds a missing record. That can move the vector, so references from earlier
  // calls may no longer hold.
  return records.emplace_back(AdCostSaveData{.AdCostId = AdCostId});
}
