#pragma once

#include <string>

#include "economy/ads/AdsController.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "save/FObscured.h"

struct AdCostSaveData;
namespace kit {
class PriceButton;
}

/// A price in adverts on the price button it sits on: "2/5" as adverts are watched toward it. A tap shows one advert
/// for `placement`. The count is kept in the save under `AdCostId`, so it carries over a restart; once `BaseAdCost`
/// adverts are watched it starts again and `OnAllAdsWatched` is raised.
class AdCostHelper : public Component {
 public:
  /// Puts the price on `button`: its amount shows the count and its tap shows an advert.
  static AdCostHelper& On(kit::PriceButton& button);

  /// Names the count in the save; two prices of one id share it.
  std::string AdCostId;
  AdPlacements placement = AdPlacements::AdBoost;
  /// Adverts to watch.
  FObscuredInt BaseAdCost;
  /// Raised when the last advert of the price was watched.
  Event<> OnAllAdsWatched;

  /// Adverts watched toward the price so far.
  int32_t AdsWatched() const;
  /// Redraws the count.
  void UpdateAdCost();
  /// The button's tap.
  void OnButtonWatchAd();

 protected:
  void OnEnable() override;

 private:
  void Watched();
  AdCostSaveData& Record() const;

  Ref<kit::PriceButton> button;
};
