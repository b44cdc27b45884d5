#pragma once

#include <string>
#include <vector>

#include "engine/data/Enum.h"
#include "engine/data/OrderedMap.h"
#include "foundation/SingletonBehaviour.h"

ENUM(SegmentEnum, int32_t, NonSpender, LowSpender, HighSpender, VeryHighSpender, SpenderWithNoRecentSpend)

/// Which spender categories the player is in, from the backend segment ids the last segment read saved. Built once
/// when the controller starts; later reads take effect at the next start of the game.
class SegmentController : public SingletonBehaviour<SegmentController> {
 public:
  enum class SegmentStatus { SegmentsNotInitalized = 0, False = 1, True = 2 };

  /// The backend's segment ids of each category.
  static const OrderedMap<SegmentEnum, std::vector<std::string>>& SegmentIDs();

  std::vector<SegmentEnum> CurrentSegments;

  /// Nothing in the game calls it yet.
  bool SegmentsInitalized() const { return _segmentsInit; }
  /// Nothing in the game calls it yet.
  SegmentStatus IsPlayerInSegment(SegmentEnum seg) const;
  static std::vector<std::string>& CurrentSegmentIDs();

 protected:
  void Start() override;

 private:
  bool _segmentsInit = false;
};
