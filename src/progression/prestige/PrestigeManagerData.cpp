/*
 * Loads the prestige and ascension numbers from a JSON asset, with Describe tying each field to
 * its key, and hands out one shared read-only copy.
 */
#include "progression/prestige/PrestigeManagerData.h"

#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"

void PrestigeManagerData::Describe(Archive& archive) {
  archive("EnderPearlsPerPrestige", EnderPearlsPerPrestige);
  archive("PrestigeCostOverrides", PrestigeCostOverrides);
  archive("PrestigesToAscend", PrestigesToAscend);
  archive("AscensionCrystalsBase", AscensionCrystalsBase);
  archive("AscensionCrystalsPerExtraPrestige", AscensionCrystalsPerExtraPrestige);
}

const PrestigeManagerData& PrestigeManagerData::Get() {
  // If reading throws, the static stays uninitialised, so the next call runs the lambda again.
  static const PrestigeManagerData data = [] {
    PrestigeManagerData read;
    FromJson(ReadFile(Paths::Asset("data/config/PrestigeManagerData.json")), read, JsonOptions::Content(),
             "PrestigeManagerData.json");
    return read;
  }();
  return data;
}
