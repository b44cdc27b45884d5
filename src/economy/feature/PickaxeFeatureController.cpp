/*
 * Offers one featured pickaxe for runic dust during a limited time. A payload supplies the offers
 * and the first one running now is kept. Whether it is active is worked out afresh from the clock
 * and the purchases in the save, while wasActive remembers the last announced state so that the
 * timer can notice a change. PurchaseFeature takes the dust, records the offer, awards the chest
 * and saves.
 */
#include "economy/feature/PickaxeFeatureController.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/Archive.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "online/servertime/PFServerTime.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"

namespace {

constexpr const char* TIMER = "PickaxeFeature";

}  // namespace

void PickaxeFeaturePayload::Describe(Archive& archive) {
  archive("startTime", startTime);
  archive("endTime", endTime);
  archive("pickaxeFeatured", pickaxeFeatured);
  archive("pickaxeFeaturedID", pickaxeFeaturedID);
}

void PickaxeFeaturePayloadList::Describe(Archive& archive) { archive("pickaxeData", pickaxeData); }

void PickaxeFeatureController::SetupPickaxeFeatureFromPayload(const std::string& payload) {
  if (payload.empty()) return;
  // An empty payload keeps the present offer, but any other drops it first, so one that cannot be
  // read leaves no offer.
  featured.reset();
  try {
    PickaxeFeaturePayloadList list;
    FromJson(payload, list, JsonOptions{.strict = false}, "PickaxeDataList");
    const int64_t now = ServerNow();
    for (const PickaxeFeaturePayload& offer : list.pickaxeData) {
      // Both ends are exclusive: an offer from 100 to 200 runs from 101 to 199. Where several
      // overlap, the first in the list wins.
      if (offer.startTime < now && now < offer.endTime) {
        featured = offer;
        break;
      }
    }
  } catch (const std::exception& error) {
    Log::Warning("the featured pickaxe was not taken: {}", error.what());
  }
  if (featured && !FeaturedPickaxe()) {
    Log::Warning("the featured pickaxe \"{}\" is no pickaxe of the game", featured->pickaxeFeaturedID);
    featured.reset();
  }
  // The controller's timer notices the end of the offer.
  Instance();
  Changed();
}

PickaxeData* PickaxeFeatureController::FeaturedPickaxe() {
  if (!featured) return nullptr;
  const int64_t now = ServerNow();
  // The time is checked on each call, so an offer lapses without a new payload.
  if (now <= featured->startTime || now >= featured->endTime) return nullptr;
  return PickaxeController::GetPickaxe(featured->pickaxeFeaturedID);
}

bool PickaxeFeatureController::FeaturePurchased() {
  if (!featured || !SaveData::HasInstance()) return false;
  const auto& bought = SaveData::Instance().pickaxeFeaturesPurchased;
  // The save knows an offer by its end time as text, so an offer sent again after its purchase
  // still counts as bought.
  return std::ranges::find(bought, std::to_string(featured->endTime)) != bought.end();
}

bool PickaxeFeatureController::FeatureActive() { return FeaturedPickaxe() && !FeaturePurchased(); }

int64_t PickaxeFeatureController::FeatureSecondsRemaining() {
  if (!FeaturedPickaxe()) return 0;
  return std::max<int64_t>(0, featured->endTime - ServerNow());
}

int32_t PickaxeFeatureController::RunicCost() { return GameBalance::gameBalance().PickaxeFeatureRunicCost; }

bool PickaxeFeatureController::PurchaseFeature() {
  if (!FeatureActive()) return false;
  const ChestManagerData* chests = ChestManagerData::Instance();
  // The chest is found before the dust is spent, so a missing chest costs the player nothing.
  ChestEntity* chest = chests ? chests->pickaxeChestEntity.Get() : nullptr;
  if (!chest) return false;
  const std::string sink = std::string(PlexaAnalyticsParams::Sink_PickaxeFeature) + FeaturedPickaxe()->id;
  // The last step that can refuse; once the dust is taken, the record and the chest follow.
  if (!RunicDust::Instance()->Spend(RunicCost(), sink)) return false;
  SaveData::Instance().pickaxeFeaturesPurchased.push_back(std::to_string(featured->endTime));
  GameData::AwardIAPChest(*chest);
  // The dust is gone: the purchase must reach the disk with it.
  SaveSystem::Save(false);
  Changed();
  return true;
}

void PickaxeFeatureController::Clear() {
  featured.reset();
  // Lowered together with the offer, so the next tick sees no difference and raises no event.
  wasActive = false;
}

void PickaxeFeatureController::Start() {
  TimerController::AddStartTimer(TIMER, 0, 1, true, {this, &PickaxeFeatureController::Tick});
}

void PickaxeFeatureController::Tick() {
  // When an offer runs out, the first tick afterwards finds it inactive while wasActive is still
  // true, and announces the end once.
  if (FeatureActive() != wasActive) Changed();
}

int64_t PickaxeFeatureController::ServerNow() {
  // The device's clock stands in until the server's time is known, floored to whole seconds like
  // the offer's times.
  return PFServerTime::TimeInitalized() ? PFServerTime::CurrentEstimatedServerUnixTime()
                                        : static_cast<int64_t>(std::floor(Clock::Utc()));
}

void PickaxeFeatureController::Changed() {
  // Stored before the event goes out, so the timer does not announce the same change a second
  // time.
  wasActive = FeatureActive();
  OnPickaxeFeatureUpdated();
}
