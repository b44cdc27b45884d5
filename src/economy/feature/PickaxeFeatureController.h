#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class Archive;
class PickaxeData;

/// One featured-pickaxe offer of the backend's calendar: the pickaxe and the span it runs, unix seconds.
struct PickaxeFeaturePayload {
  int64_t startTime = 0;
  int64_t endTime = 0;
  /// The pickaxe's old enumeration name; the content id below wins when given.
  std::string pickaxeFeatured;
  std::string pickaxeFeaturedID;

  void Describe(Archive& archive);
};

struct PickaxeFeaturePayloadList {
  std::vector<PickaxeFeaturePayload> pickaxeData;

  void Describe(Archive& archive);
};

/// The featured pickaxe: for the span the backend names, the pickaxe chest holds that pickaxe, and the player can buy
/// the chest once for runic dust. Which offer runs is set again from the version check's payload at each start; only
/// the offers bought are saved, each by its end time.
class PickaxeFeatureController : public SingletonBehaviour<PickaxeFeatureController> {
 public:
  /// Raised when an offer was set, bought or has ended.
  static inline Event<> OnPickaxeFeatureUpdated;

  /// Takes the first offer of the payload that runs now, by the server's clock; an empty text changes nothing, and
  /// text that is no payload leaves no offer.
  static void SetupPickaxeFeatureFromPayload(const std::string& payload);
  /// The pickaxe of the offer that runs now, bought or not; none outside an offer.
  static PickaxeData* FeaturedPickaxe();
  /// An offer runs and has not been bought.
  static bool FeatureActive();
  /// Seconds until the running offer ends; 0 when none runs.
  static int64_t FeatureSecondsRemaining();
  /// The running offer was bought.
  static bool FeaturePurchased();
  /// What the offer costs in runic dust.
  static int32_t RunicCost();
  /// Pays for the running offer and opens its chest; false, with nothing spent, when no offer is on sale or the
  /// player cannot pay.
  static bool PurchaseFeature();
  /// Forgets the offer, as a fresh start does.
  static void Clear();

 protected:
  void Start() override;

 private:
  void Tick();
  static int64_t ServerNow();
  static void Changed();

  static inline std::optional<PickaxeFeaturePayload> featured;
  static inline bool wasActive = false;
};
