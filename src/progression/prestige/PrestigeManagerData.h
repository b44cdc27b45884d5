#pragma once

#include <cstdint>

#include "engine/data/OrderedMap.h"

class Archive;

/// The authored numbers of prestige and ascension, from data/config/PrestigeManagerData.json.
struct PrestigeManagerData {
  /// Pearls paid per prestige level, before stats.
  int32_t EnderPearlsPerPrestige = 10;
  /// Picks a prestige costs at a given current level, where the picks-per-second formula would be wrong; the formula
  /// gives nothing before the first prestige, so at least level 0 is authored.
  OrderedMap<int32_t, double> PrestigeCostOverrides;
  /// The prestige level an ascension needs.
  int32_t PrestigesToAscend = 10;
  /// Crystals paid for reaching `PrestigesToAscend`, and for each prestige level beyond it.
  int64_t AscensionCrystalsBase = 1;
  int64_t AscensionCrystalsPerExtraPrestige = 1;

  void Describe(Archive& archive);

  /// Read once, on first use. Throws `DataError` when the file is missing or damaged.
  static const PrestigeManagerData& Get();
};
