#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// The share luck adds to a weighted choice: each candidate weighs its base weight plus its luck weight times
/// L / (L + 100), worked in `float` and cut toward zero, with L the player's current luck. So at luck 100 half of the
/// luck weight counts.
int32_t LuckWeight(int32_t baseWeight, int32_t luckWeight, float luck);

/// The player's luck as the stats have it now.
float CurrentLuck();

/// Walks `weights` in order with a draw below their sum from the shared generator and returns the index it lands
/// on; -1 when every weight is 0.
int PickWeighted(std::span<const int32_t> weights);

/// For records that carry `BaseWeight`, `LuckWeight` and `CalculatedWeight`: fills the calculated weights from the
/// current luck and picks one. None when all weigh nothing.
template <class Entry>
Entry* PickLuckWeighted(std::span<Entry> entries) {
  const float luck = CurrentLuck();
  std::vector<int32_t> weights;
  weights.reserve(entries.size());
  for (Entry& entry : entries) {
    entry.CalculatedWeight = LuckWeight(entry.BaseWeight, entry.LuckWeight, luck);
    weights.push_back(entry.CalculatedWeight);
  }
  const int picked = PickWeighted(weights);
  return picked < 0 ? nullptr : &entries[static_cast<size_t>(picked)];
}
