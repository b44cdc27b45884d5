#include "online/account/EmailValidation.h"

#include <gtest/gtest.h>

namespace {

TEST(EmailValidation, AcceptsOnlyOneAtSignAfterTextAndADomainWithATwoLetterEnding) {
  const std::pair<const char*, bool> cases[] = {
      {"a@b.cd", true},    {"name.last@mail.co.uk", true},
      {"a@b.c", false},    {"a@.cd", false},
      {"@b.cd", false},    {"a b@c.de", false},
      {"a@b@c.de", false}, {"", false},
      {"abc.de", false},   {"a@bcd", false},
  };
  for (const auto& [address, valid] : cases) EXPECT_EQ(EmailValidation::IsValidFormat(address), valid) << address;
}

TEST(EmailValidation, SuggestsTheNearestKnownDomainWithinADistanceThatGrowsWithTheName) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Joe@gmial.com", "Joe@gmail.com"},                                           // two neighbours swapped count 1
      {"joe@gmaill.com", "joe@gmail.com"}, {"joe@hotmial.con", "joe@hotmial.com"},  // a slipped ".com" is mended
                                                                                    // whatever the name
      {"joe@GMAIL.COM", std::nullopt},                                              // a known domain in any case
      {"joe@qqx.com", "joe@qq.com"},                                                // a short name at distance 1
      {"joe@qxx.com", std::nullopt},                                                // but not at 2
      {"joe@yahooo.com", "joe@yahoo.com"}, {"joe@example.org", std::nullopt},      {"joe", std::nullopt},
      {"joe@nodot", std::nullopt},
  };
  for (const auto& [address, suggestion] : cases) {
    EXPECT_EQ(EmailValidation::SuggestCorrection(address), suggestion) << address;
  }
}

TEST(EmailValidation, EditDistanceCountsSwapsOfNeighboursAsOne) {
  EXPECT_EQ(EmailValidation::EditDistance("gmail", "gmial"), 1);
  EXPECT_EQ(EmailValidation::EditDistance("", "abc"), 3);
  EXPECT_EQ(EmailValidation::EditDistance("kitten", "sitting"), 3);
}

}  // namespace
