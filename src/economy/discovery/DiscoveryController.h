#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/RewardData.h"
#include "foundation/SingletonBehaviour.h"

class BlockData;

/// One slice of the discovery wheel: its name, how often it comes up against the others, and what it pays.
struct PieSliceAward {
  std::string term;
  int32_t weight = 1;
  RewardData reward;

  void Describe(Archive& archive);
};

/// The discovery wheel's slices, from data/config/DiscoveryManagerData.json.
struct DiscoveryManagerData {
  std::vector<PieSliceAward> slices;

  void Describe(Archive& archive);
  /// Read once, on first use. Throws `DataError` when the file is missing, damaged or has no slice.
  static const DiscoveryManagerData& Get();
};

/// Discoveries: after enough broken blocks, and no sooner than the discovery wait since the last, the discovery
/// creature turns up; catching it opens the discovery wheel, which is spun once for a prize. The block count and the
/// time of the last discovery are saved.
class DiscoveryController : public SingletonBehaviour<DiscoveryController> {
 public:
  static inline const std::string WheelScreen = "DiscoveryWheelPopup";

  /// The wait between discoveries, in seconds: shorter with the Daring Doodad's level and the mythical machines'
  /// stat, never below half an hour.
  static int32_t GetPassiveResetCalculatedTime();
  /// Counts a broken block; summons the discovery creature once enough were broken and the wait is over.
  void OnBlockBroken(const BlockData* block);
  /// The player caught the discovery creature: opens the wheel.
  static void OnPlayerDiscovery();
  /// Draws a slice by weight; its index in the table.
  static size_t SpinWheel();

 protected:
  void Start() override;
};
