/*
 * Runs the store's bundles, from the authored table to the paid reward. SaveData holds the
 * changing state: currentSpecialOffers lists the running timed offers with their seconds left, and
 * offersPurchased the store ids already bought. Progress starts offers, while the timer and the
 * return from an absence both shorten them through TakeSeconds. Claim moves an offer from running
 * to bought and pays it. Starting, running out and claiming raise OnSpecialOffersChanged; a second
 * that merely passes does not.
 */
#include "economy/offers/SpecialOfferController.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "engine/data/Files.h"
#include "engine/data/Terms.h"
#include "foundation/Extensions.h"
#include "foundation/FEntityManager.h"
#include "foundation/TimerController.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeData.h"
#include "save/SaveData.h"

namespace {

constexpr const char* TIMER = "specialoffercontroller";

struct SpecialOfferTable {
  std::vector<SpecialOfferDefinition> offers;

  void Describe(Archive& archive) { archive("offers", offers); }
};

/// A reward that names content must name content that exists, or the offer would take the money and pay nothing.
void CheckContents(const SpecialOfferDefinition& offer) {
  const std::string where = "SpecialOfferData.json: " + std::string(EnumName(offer.product));
  for (const RewardData& reward : offer.contents) {
    // Runic dust needs a positive amount, and the other three kinds need an id that FEntityManager
    // can resolve. A reward type not listed here is refused, so a new type must be added here
    // before the data can use it.
    const bool known =
        (reward.rewardType == RewardType::runic && reward.amount > 0) ||
        (reward.rewardType == RewardType::chest && FEntityManager::Get<ChestEntity>(reward.chestEntityId)) ||
        (reward.rewardType == RewardType::block && FEntityManager::Get<BlockData>(reward.blockDataId)) ||
        (reward.rewardType == RewardType::pickaxe && FEntityManager::Get<PickaxeData>(reward.pickaxeDataId));
    if (!known)
      throw DataError(where + ": a reward that pays nothing (" + std::string(EnumName(reward.rewardType)) + ")");
  }
  if (offer.contents.empty()) throw DataError(where + ": an offer without contents");
  // Also guarantees that ProductId finds a store id for each authored offer.
  if (!IAPController::IAPIDs().contains(offer.product)) throw DataError(where + ": a product the store does not sell");
}

// The lookup throws for a product without a store id, so callers must pass one that the store
// knows.
std::string ProductId(IAP product) { return IAPController::IAPIDs().at(product); }

}  // namespace

void SpecialOfferDefinition::Describe(Archive& archive) {
  archive("product", product);
  archive("titleTerm", titleTerm);
  archive("bodyTerm", bodyTerm);
  archive("picture", picture);
  archive("contents", contents);
  archive("progressionType", progressionType);
  archive("progressId", progressId);
  archive("requiresPurchased", requiresPurchased);
}

std::string SpecialOfferDefinition::RewardText(const RewardData& reward) {
  // Saturate keeps an amount too large for 64 bits at the limit instead of overflowing.
  const std::string amount = std::to_string(Saturate<int64_t>(reward.amount));
  switch (reward.rewardType) {
    case RewardType::runic:
      return Terms::Get("OFFERS/Runic", {{"NUM", amount}});
    // A pickaxe is named without a count.
    case RewardType::pickaxe:
      return Terms::Get(reward.GetTerm());
    default:
      return Terms::Get("OFFERS/Count", {{"NUM", amount}, {"ITEM", Terms::Get(reward.GetTerm())}});
  }
}

std::string SpecialOfferDefinition::ContentsText() const {
  std::string text;
  for (const RewardData& reward : contents) {
    if (!text.empty()) text += " + ";
    text += RewardText(reward);
  }
  return text;
}

// Loaded and checked on the first call, then kept for the rest of the run, so pointers from Find
// and OffersOnSale stay valid. The chests, blocks and pickaxes must be registered before that
// call, or CheckContents would refuse good offers.
const std::vector<SpecialOfferDefinition>& SpecialOfferController::Offers() {
  static const std::vector<SpecialOfferDefinition> offers = [] {
    SpecialOfferTable table;
    FromJson(ReadFile(Paths::Asset("data/config/SpecialOfferData.json")), table, JsonOptions::Content(),
             "SpecialOfferData.json");
    for (const SpecialOfferDefinition& offer : table.offers) CheckContents(offer);
    return table.offers;
  }();
  return offers;
}

// If two offers name the same product, the first one in the data wins.
const SpecialOfferDefinition* SpecialOfferController::Find(IAP product) {
  for (const SpecialOfferDefinition& offer : Offers()) {
    if (offer.product == product) return &offer;
  }
  return nullptr;
}

// Purchases are saved as store id strings, while running offers are saved by the number of their
// IAP value. Changing a store id would therefore make a bought offer look unbought, and
// renumbering IAP would mix up the running ones.
bool SpecialOfferController::IsPurchased(IAP product) {
  const auto& bought = SaveData::Instance().offersPurchased;
  return std::ranges::find(bought, ProductId(product)) != bought.end();
}

bool SpecialOfferController::GenericSpecialOfferClaimed() { return IsPurchased(IAP::SpecialOffer); }

int32_t SpecialOfferController::SecondsRemaining(IAP product) {
  const SpecialOfferSaveData* running =
      ExtensionMethods::GetSpecialOfferSaveDataForIAP(SaveData::Instance().currentSpecialOffers, product);
  return running ? std::max(0, running->TimeRemaining) : 0;
}

std::vector<const SpecialOfferDefinition*> SpecialOfferController::OffersOnSale() {
  std::vector<const SpecialOfferDefinition*> onSale;
  if (const SpecialOfferDefinition* generic = Find(IAP::SpecialOffer); generic && !GenericSpecialOfferClaimed())
    onSale.push_back(generic);
  for (const SpecialOfferSaveData& running : SaveData::Instance().currentSpecialOffers) {
    // A saved offer that is no longer authored finds no definition and is left out. The generic
    // offer is skipped because it was handled above and would otherwise be listed twice.
    const SpecialOfferDefinition* offer = Find(static_cast<IAP>(running.SpecialOfferIAP));
    if (offer && offer->product != IAP::SpecialOffer && running.TimeRemaining > 0 && !IsPurchased(offer->product))
      onSale.push_back(offer);
  }
  return onSale;
}

void SpecialOfferController::SetupTimedSpecialOfferFromProgressionType(SpecialOfferProgressionType type,
                                                                       int32_t seconds, const std::string& progressId) {
  if (seconds <= 0) return;
  for (const SpecialOfferDefinition& offer : Offers()) {
    if (offer.progressionType != type || offer.product == IAP::SpecialOffer) continue;
    // An empty progressId accepts any step of the right type; otherwise the names must be equal.
    if (!offer.progressId.empty() && offer.progressId != progressId) continue;
    if (IsPurchased(offer.product) || SecondsRemaining(offer.product) > 0) continue;
    // Starts whatever the number of running offers, as the limit below concerns follow-ups only.
    // The return means one call starts at most one such offer, and offers authored after it are
    // not looked at.
    if (offer.requiresPurchased.empty()) {
      StartTimedOffer(offer.product, seconds);
      return;
    }
    const bool earned = std::ranges::all_of(offer.requiresPurchased, &SpecialOfferController::IsPurchased);
    // The size is read anew for each offer. With one offer running and two follow-ups earned, the
    // first starts and makes it two; the second then fails 2 < 2 and waits for a later step.
    if (earned && SaveData::Instance().currentSpecialOffers.size() < MaxRunningForFollowUps)
      StartTimedOffer(offer.product, seconds);
  }
}

void SpecialOfferController::StartTimedOffer(IAP product, int32_t seconds) {
  auto& running = SaveData::Instance().currentSpecialOffers;
  // The caller passes over offers with time left, so an entry found here has run out but was not
  // yet removed. Reusing it keeps one entry per product.
  if (SpecialOfferSaveData* stale = ExtensionMethods::GetSpecialOfferSaveDataForIAP(running, product)) {
    stale->TimeRemaining = seconds;
  } else {
    running.push_back({.TimeRemaining = seconds, .SpecialOfferIAP = static_cast<int32_t>(product)});
  }
  OnSpecialOffersChanged();
}

// Only whole seconds count: 90.7 seconds away take 90. If the clock reads earlier than lastResume,
// nothing is taken and no offer gains time.
void SpecialOfferController::DecrementTimers(double lastResume) {
  const double away = Clock::UnbiasedUtc() - lastResume;
  if (away > 0) TakeSeconds(Saturate<int64_t>(std::floor(away)));
}

// Subtracts in 64 bits, so a very long absence cannot wrap around: 30 seconds left minus 90 gives
// -60, which is held at 0 and removed below. Listeners hear only of removals, so a countdown on
// screen has to read SecondsRemaining itself.
void SpecialOfferController::TakeSeconds(int64_t seconds) {
  auto& running = SaveData::Instance().currentSpecialOffers;
  if (running.empty() || seconds <= 0) return;
  for (SpecialOfferSaveData& offer : running)
    offer.TimeRemaining = static_cast<int32_t>(std::max<int64_t>(0, offer.TimeRemaining - seconds));
  if (std::erase_if(running, [](const SpecialOfferSaveData& offer) { return offer.TimeRemaining <= 0; }) > 0)
    OnSpecialOffersChanged();
}

// Does not ask whether the offer still runs, so a store purchase that completes after the time ran
// out is still paid.
bool SpecialOfferController::Claim(IAP product) {
  const SpecialOfferDefinition* offer = Find(product);
  if (!offer || IsPurchased(product)) return false;
  SaveData& save = SaveData::Instance();
  // Recorded as bought before anything is paid, so a second Claim for the product, even one made
  // while the rewards are collected, returns false.
  save.offersPurchased.push_back(ProductId(product));
  std::erase_if(save.currentSpecialOffers, [product](const SpecialOfferSaveData& running) {
    return running.SpecialOfferIAP == static_cast<int32_t>(product);
  });
  for (const RewardData& reward : offer->contents) reward.Collect(RunicRewardOrigins::IAP);
  OnSpecialOffersChanged();
  return true;
}

void SpecialOfferController::Start() {
  TimerController::AddStartTimer(TIMER, 0, 1, true, {this, &SpecialOfferController::Tick});
}

// Takes one second per call, so the interval of the timer in Start and this number must change
// together, or offers would run out too fast or too slowly.
void SpecialOfferController::Tick() { TakeSeconds(1); }
