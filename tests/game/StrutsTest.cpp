/*
 * Checks the strength tables for companions and treasures, first through the getters and then by
 * handing JSON text to ReadStrengths. The refusal cases start from one valid text and spoil a
 * single entry, so the error can be tied to that entry.
 */
#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "game/Struts.h"

namespace {

TEST(StrutsTest, TheShippedStrengthsAreRead) {
  EXPECT_EQ(Struts::getPPSCompanionStrength(PPSCompanion::Chicken), 2);
  EXPECT_EQ(Struts::getPPSCompanionStrength(PPSCompanion::Panda), 10);
  EXPECT_FLOAT_EQ(Struts::getTreasureStrength(ChestTreasure::Book), 0.05f);
  EXPECT_FLOAT_EQ(Struts::getTreasureStrength(ChestTreasure::TNT), 0.5f);
}

// Each table names every member once, each with a strength above 0, and nothing else.
TEST(StrutsTest, AStrengthsFileMissingAMemberOrWithABadStrengthIsRefused) {
  // Panda is left out on purpose: the file lambda appends it, so a case can omit it, give it 0 or
  // give it a valid 10.
  const std::string companions =
      R"("Chicken": 2, "Cow": 4, "Pig": 4, "Sheep": 4, "Wolf": 5, "Doge": 6, "Horse": 6, "Squid": 8, "Villager": 8)";
  const std::string treasures = R"("Book": 0.05, "RawBeef": 0.01, "CookedBeef": 0.05, "Apple": 0.02,
      "GoldenApple": 0.08, "Cake": 0.1, "Compass": 0.14, "Cookie": 0.2, "TNT": 0.5)";
  const auto file = [&](const std::string& panda, const std::string& extraTreasure) {
    return R"({"companionStrengths": {)" + companions + panda + R"(}, "treasureStrengths": {)" + treasures +
           extraTreasure + "}}";
  };
  EXPECT_EQ(Struts::ReadStrengths(file(R"(, "Panda": 10)", ""), "S.json").companions.back(), 10);
  const std::pair<std::string, std::string> cases[] = {
      {file("", ""), "S.json: companionStrengths: Panda has no strength"},
      {file(R"(, "Panda": 0)", ""), "S.json: companionStrengths: the strength of Panda must be above 0"},
      {file(R"(, "Panda": 10)", R"(, "Carrot": 1)"), "S.json: treasureStrengths: there is no Carrot"},
  };
  for (const auto& [json, says] : cases) {
    try {
      Struts::ReadStrengths(json, "S.json");
      // Reached only if nothing was thrown; without it, a bad file that was accepted would pass
      // unnoticed.
      ADD_FAILURE() << "read " << says;
    } catch (const DataError& error) {
      EXPECT_EQ(error.what(), says);
    }
  }
}

}  // namespace
