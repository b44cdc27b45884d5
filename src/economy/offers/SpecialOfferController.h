#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/RewardData.h"
#include "economy/store/IAPController.h"
#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "foundation/SingletonBehaviour.h"

/// The step of progress that can start a timed offer.
ENUM(SpecialOfferProgressionType, int32_t, None, Biome)

/// A bundle on sale in the store, bought once. The generic offer (`IAP::SpecialOffer`) stays on sale until it is
/// bought; the others are timed, started by a step of progress and gone when their time runs out.
struct SpecialOfferDefinition {
  IAP product = IAP::SpecialOffer;
  /// The offer's name and what it says of itself.
  std::string titleTerm;
  std::string bodyTerm;
  std::string picture;
  std::vector<RewardData> contents;
  /// The step that starts it, and which one: a biome's old name ("Desert"), or empty for any.
  SpecialOfferProgressionType progressionType = SpecialOfferProgressionType::None;
  std::string progressId;
  /// Offers that must all have been bought first.
  std::vector<IAP> requiresPurchased;

  /// What it holds, in one line: "800 runic dust + 1 Diamond Chest".
  std::string ContentsText() const;
  /// One of its rewards as that line names it: "800 runic dust".
  static std::string RewardText(const RewardData& reward);
  void Describe(Archive& archive);
};

/// Keeps the running special offers: their clocks count down in play and while away, and buying one pays its
/// contents once. The running offers and the bought ones live in the save.
class SpecialOfferController : public SingletonBehaviour<SpecialOfferController> {
 public:
  /// An offer that follows earlier purchases starts only while fewer timed offers than this run.
  static constexpr size_t MaxRunningForFollowUps = 2;

  /// Raised when an offer started, was bought or ran out.
  static inline Event<> OnSpecialOffersChanged;

  /// Every authored offer, in the order the data gives them.
  static const std::vector<SpecialOfferDefinition>& Offers();
  /// The authored offer sold as `product`, or none.
  static const SpecialOfferDefinition* Find(IAP product);

  /// The generic offer has been bought.
  static bool GenericSpecialOfferClaimed();
  static bool IsPurchased(IAP product);
  /// Seconds left of a running timed offer; 0 when it is not running.
  static int32_t SecondsRemaining(IAP product);
  /// What the store lists now: the generic offer until it is bought, then the running timed offers.
  static std::vector<const SpecialOfferDefinition*> OffersOnSale();

  /// Starts the timed offers tied to a step of progress, each for `seconds`: in the authored order, an offer that
  /// follows other purchases starts once they are all made and while fewer than two timed offers run; the first
  /// offer that follows none starts and ends the walk. Offers bought or running already are passed over.
  static void SetupTimedSpecialOfferFromProgressionType(SpecialOfferProgressionType type, int32_t seconds,
                                                        const std::string& progressId);
  /// Takes the time away since `lastResume` off every running offer; those that ran out go.
  static void DecrementTimers(double lastResume);
  /// Pays the offer sold as `product` and records it as bought; false, paying nothing, for a product that is no
  /// offer or one already bought.
  static bool Claim(IAP product);

 protected:
  void Start() override;

 private:
  void Tick();
  static void TakeSeconds(int64_t seconds);
  static void StartTimedOffer(IAP product, int32_t seconds);
};
