/*
 * Loads the strengths of companions and treasures from a JSON table and hands them out by
 * enumeration member. The text is parsed into maps keyed by name, each map is checked and
 * flattened into a vector in member order, and the getters index that vector with the member's
 * numeric value. The tables are read on the first getter call and kept for the rest of the run.
 */
#include "game/Struts.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "engine/data/Files.h"
#include "engine/data/OrderedMap.h"

namespace {

constexpr std::string_view FILE_NAME = "Strengths.json";

/// Every companion's and every treasure's strength, by name.
struct Strengths {
  OrderedMap<std::string, int32_t> companionStrengths;
  OrderedMap<std::string, double> treasureStrengths;

  void Describe(Archive& archive) {
    archive("companionStrengths", companionStrengths);
    archive("treasureStrengths", treasureStrengths);
  }
};

/// The table's strength of each member of `Kind`, in the members' order; each must be named once and be above 0.
template <class Kind, class Stored, class Value>
std::vector<Value> InOrder(const OrderedMap<std::string, Stored>& table, std::string_view file, std::string_view what) {
  // Unknown names are refused before missing ones, so a misspelt entry is reported by the spelling
  // in the file.
  for (const auto& [name, value] : table) {
    if (!ParseEnum<Kind>(name)) throw DataError(fmt::format("{}: {}: there is no {}", file, what, name));
  }
  std::vector<Value> values;
  for (const Kind member : EnumMembers<Kind>()) {
    const auto found = table.find(std::string(EnumName(member)));
    if (found == table.end()) throw DataError(fmt::format("{}: {}: {} has no strength", file, what, EnumName(member)));
    // The negated comparison also refuses a NaN, which `<= 0` would let through.
    if (!(found->second > 0)) {
      throw DataError(fmt::format("{}: {}: the strength of {} must be above 0", file, what, EnumName(member)));
    }
    values.push_back(static_cast<Value>(found->second));
  }
  return values;
}

const Struts::StrengthTables& Loaded() {
  // A function-local static is filled once, even with several threads calling; if reading throws,
  // it stays unset and the next call reads again.
  static const Struts::StrengthTables tables =
      Struts::ReadStrengths(ReadFile(Paths::Asset("data/config") / FILE_NAME), FILE_NAME);
  return tables;
}

}  // namespace

namespace Struts {

StrengthTables ReadStrengths(std::string_view json, std::string_view fileName) {
  Strengths read;
  FromJson(json, read, JsonOptions::Content(), fileName);
  return {InOrder<PPSCompanion, int32_t, int32_t>(read.companionStrengths, fileName, "companionStrengths"),
          InOrder<ChestTreasure, double, float>(read.treasureStrengths, fileName, "treasureStrengths")};
}

int32_t getPPSCompanionStrength(PPSCompanion item) { return Loaded().companions.at(static_cast<size_t>(item)); }

float getTreasureStrength(ChestTreasure item) { return Loaded().treasures.at(static_cast<size_t>(item)); }

}  // namespace Struts
