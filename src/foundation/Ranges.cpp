/*
 * Rolls ranges from the shared randomness, formats them as text and names their two bounds to an
 * archive.
 */
#include "foundation/Ranges.h"

#include <fmt/format.h>

#include "engine/core/Chance.h"
#include "engine/data/Archive.h"
#include "engine/data/Numbers.h"

namespace {

/// 24 random bits over their largest value: from 0 to 1 with both ends reachable, at float precision.
float UnitInclusive() {
  // TOP is 16,777,215, which a float holds exactly, so the largest draw divides to exactly 1 and a
  // roll can reach Max. The shift by 40 keeps the upper 24 of 64 bits.
  constexpr uint64_t TOP = (uint64_t{1} << 24) - 1;
  return static_cast<float>(Chance::Gameplay().Bits() >> 40) / static_cast<float>(TOP);
}

}  // namespace

int32_t IntRange::GetRandomWithinRange() const { return Chance::Range(Min, Max); }

std::string IntRange::ToString() const { return fmt::format("({}, {})", Min, Max); }

void IntRange::Describe(Archive& archive) {
  archive("Min", Min);
  archive("Max", Max);
}

float FloatRange::GetRandomWithinRange() const { return Min + (Max - Min) * UnitInclusive(); }

std::string FloatRange::ToString() const { return fmt::format("({}, {})", NumberText(Min), NumberText(Max)); }

void FloatRange::Describe(Archive& archive) {
  archive("Min", Min);
  archive("Max", Max);
}
