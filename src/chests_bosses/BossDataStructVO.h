#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The boss schedule as the backend sends it.

/// One scheduled boss season.
struct BossSeasonDataVO {
  int32_t eventMonthYear = 0;
  /// Unix seconds, inclusive.
  int64_t startTime = 0;
  /// Unix seconds, exclusive.
  int64_t endTime = 0;
  std::vector<std::string> BossRotation;

  void Describe(Archive& archive) {
    archive("eventMonthYear", eventMonthYear);
    archive("startTime", startTime);
    archive("endTime", endTime);
    archive("BossRotation", BossRotation);
  }
};

/// The boss rotation payload.
struct BossDataStructVO {
  std::vector<BossSeasonDataVO> BossSeason;
  std::vector<std::string> BossRotationDefault;

  /// One of its seasons runs now, on the device's UTC clock.
  bool IsValid() const;

  void Describe(Archive& archive) {
    archive("BossSeason", BossSeason);
    archive("BossRotationDefault", BossRotationDefault);
  }
};
