#include <gtest/gtest.h>

#include "online/account/EmailValidation.h"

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
  // Two neighbours swapped count 1; a slipped ".com" is mended whatever the name; a known domain is left alone in
  // any case; a short name takes a suggestion at distance 1 but not at 2.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Joe@gmial.com", "Joe@gmail.com"},  {"joe@gmaill.com", "joe@gmail.com"}, {"joe@hotmial.con", "joe@hotmial.com"},
      {"joe@GMAIL.COM", std::nullopt},     {"joe@qqx.com", "joe@qq.com"},       {"joe@qxx.com", std::nullopt},
      {"joe@yahooo.com", "joe@yahoo.com"}, {"joe@example.org", std::nullopt},   {"joe", std::nullopt},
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
