/*
 * Checks how expectation lines such as `/picks < 13` are parsed and then compared with a game
 * state in JSON. Parse turns a line into an Expectation, and Check returns nothing when the state
 * meets it or else a sentence saying what was found. Input that cannot be used throws instead.
 */
#include <gtest/gtest.h>

#include "tools/play/Expectation.h"

namespace {

const char* const STATE = R"({"picks":12.5,"name":"Copper Boots","sound":false,"damage":"Infinity","odd":"NaN",)"
                          R"("blocks":[{"count":3}],"tags":["a"]})";

TEST(Expectation, ComparesNumbersTextsAndAbsentMembers) {
  struct Case {
    const char* line;
    bool met;
  };
  // A path that leads nowhere, even past the end of an array, counts as 0 for numbers, so
  // `/missing == 0` is met and `/missing > 0` is not.
  const Case cases[] = {
      {"/picks == 12.5", true},
      {"/picks != 12.5", false},
      {"/picks < 13", true},
      {"/picks <= 12.5", true},
      {"/picks > 12.5", false},
      {"/picks >= 12.5", true},
      {"/blocks/0/count == 3", true},
      {"/missing == 0", true},
      {"/missing > 0", false},
      {"/blocks/9/count == 0", true},
      {"/sound == false", true},
      {"/sound == 0", true},
      {"/name == \"Copper Boots\"", true},
      {"/name == Copper Boots", true},
      {"/name contains Boots", true},
      {"/name contains Helm", false},
      {"/name != Copper", true},
      {"/name == 3", false},
      {"/damage > 1e300", true},
      {"/damage == Infinity", true},
      {"/odd == NaN", true},
      {"/missing contains x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!Expectation::Parse(c.line).Check(STATE).has_value(), c.met) << c.line;
  }
}

TEST(Expectation, SaysWhatItFoundWhenNotMet) {
  EXPECT_EQ(Expectation::Parse("/picks > 20").Check(STATE), "/picks is 12.5, not > 20");
  EXPECT_EQ(Expectation::Parse("/gone >= 1").Check(STATE), "/gone is absent, not >= 1");
  EXPECT_EQ(Expectation::Parse("/name == \"Helm\"").Check(STATE), "/name is \"Copper Boots\", not == \"Helm\"");
}

TEST(Expectation, RefusesWhatCannotBeCompared) {
  for (const char* line : {"picks == 1", "/picks ~ 1", "/picks ==", "/picks"}) {
    EXPECT_THROW(Expectation::Parse(line), std::invalid_argument) << line;
  }
  // These paths do exist in STATE, but hold a kind of value the operator cannot take, such as
  // `contains` on 12.5; that throws rather than counting as unmet.
  for (const char* line : {"/blocks == 1", "/tags contains a", "/name < b", "/picks contains 1"}) {
    EXPECT_THROW(Expectation::Parse(line).Check(STATE), std::invalid_argument) << line;
  }
  EXPECT_ANY_THROW(Expectation::Parse("/picks == 1").Check("{not json"));
}

}  // namespace
