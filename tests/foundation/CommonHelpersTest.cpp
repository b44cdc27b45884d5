/*
 * Fixes the exact results of small helpers for digests, Base64, digit checks, array sums and
 * copies, time, clamping, shuffling, list edits and random ranges. The cases lean on the edges:
 * empty input, overflow, lengths that differ, swapped bounds and indices just outside a list. Two
 * tests touch state beyond their own values: one sets the log listener and has to clear it, the
 * other seeds the random generator.
 */
#include <gtest/gtest.h>

#include "engine/core/Chance.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Digest.h"
#include "foundation/ArrayHelper.h"
#include "foundation/Common.h"
#include "foundation/Ranges.h"
#include "foundation/SecurityController.h"

namespace {

using namespace Quorvel;

TEST(SecurityController, DigestsHashTheAgreedBytesInTheAgreedCase) {
  // SHA-256 takes UTF-8 ("é" is C3 A9), MD5 takes ASCII ("é" is a single "?"), and the hex case differs.
  EXPECT_EQ(SecurityController::SHAEncrypt(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(SecurityController::SHAEncrypt("\xC3\xA9"), Sha256Hex("\xC3\xA9"));
  EXPECT_NE(SecurityController::SHAEncrypt("\xC3\xA9"), SecurityController::SHAEncrypt("?"));
  EXPECT_EQ(SecurityController::MD5Hash("\xC3\xA9"), SecurityController::MD5Hash("?"));
  EXPECT_EQ(SecurityController::MD5Hash("?"), "D1457B72C3FB323A2671125AEF3EAB5D");
}

TEST(SecurityController, Base64CarriesUtf8BothWaysAndRefusesGarbage) {
  // The five letters are seven bytes in UTF-8, as "ü" and "ß" take two each; seven bytes make
  // twelve characters, the last two of them padding.
  EXPECT_EQ(SecurityController::Base64Encode("Grüße"), "R3LDvMOfZQ==");
  EXPECT_EQ(SecurityController::Base64Decode("R3LDvMOfZQ=="), "Grüße");
  // The star is outside the Base64 alphabet, so the whole text is refused with an exception
  // instead of being decoded in part.
  EXPECT_THROW(SecurityController::Base64Decode("R3L*"), DataError);
  // Bytes that are no UTF-8 come back as replacement characters.
  EXPECT_EQ(SecurityController::Base64Decode("/w=="), "\xEF\xBF\xBD");
  // The two bytes of "é" become one question mark, so four bytes go in and three come out.
  EXPECT_EQ(TextController::GetBytes("a\xC3\xA9z"), "a?z");
}

TEST(Common, IdentifierChecksAcceptOnlyAsciiDigitsAndZeros) {
  // Empty text passes both checks, as it holds no character that breaks the rule; a caller that
  // needs a digit has to test for emptiness as well.
  EXPECT_TRUE(Common::IsDigitsOnly(""));
  EXPECT_TRUE(Common::IsDigitsOnly("0123456789"));
  EXPECT_FALSE(Common::IsDigitsOnly("12a"));
  EXPECT_FALSE(Common::IsDigitsOnly("\xD9\xA3"));  // an Arabic-Indic three
  EXPECT_TRUE(Common::IsAllZeros(""));
  EXPECT_TRUE(Common::IsAllZeros("000"));
  EXPECT_FALSE(Common::IsAllZeros("00a0"));
}

TEST(Common, CountArrayWrapsAndReadsMaskedValues) {
  EXPECT_EQ(Common::CountArray(std::vector<int32_t>{}), 0);
  // The sum, 2147483648, does not fit and must wrap to the lowest value. Plain signed addition
  // would be undefined here, so the helper cannot rely on it.
  EXPECT_EQ(Common::CountArray(std::vector<int32_t>{INT32_MAX, 1}), INT32_MIN);
  EXPECT_EQ(Common::CountArray(std::vector<FObscuredInt>{3, -1, 40}), 42);
}

TEST(Common, SafeArrayCopyCopiesTheSharedLengthOnly) {
  std::vector<int32_t> longer = {9, 9, 9, 9, 9};
  // Three values go over the first three of five; the target keeps its length and its last two
  // nines.
  Common::SafeArrayCopy(std::vector<int32_t>{1, 2, 3}, longer);
  EXPECT_EQ(longer, (std::vector<int32_t>{1, 2, 3, 9, 9}));

  std::vector<FObscuredInt> masked(3);
  // The other way round the target is the shorter one: 4 and 5 are dropped, and it does not grow.
  Common::SafeArrayCopy(std::vector<int32_t>{1, 2, 3, 4, 5}, masked);
  EXPECT_EQ(ObscuredConverter::UnobscureIntArray(masked), (std::vector<int32_t>{1, 2, 3}));

  std::vector<FObscuredBool> flags(2);
  Common::SafeArrayCopy(std::vector<bool>{true}, flags);
  EXPECT_TRUE(flags[0]);
  EXPECT_FALSE(flags[1]);
}

TEST(Common, TimeConversionsRoundSecondsToEvenAndCutMilliseconds) {
  const DateTime twoAndAHalf{.second = 2.5, .isUtc = true};
  const DateTime threeAndAHalf{.second = 3.5, .isUtc = true};
  EXPECT_EQ(Common::ToUnixTime(twoAndAHalf), 2);
  EXPECT_EQ(Common::ToUnixTime(threeAndAHalf), 4);
  // 1.2349 s are 1234.9 ms, which are cut to 1234 where rounding would give 1235.
  EXPECT_EQ(Common::ToJSTime(DateTime{.second = 1.2349, .isUtc = true}), 1234);
  // Fields left out of a DateTime stand for the start of 1970, so one day of 86400 seconds changes
  // the day alone.
  EXPECT_EQ(Common::FromUnixTime(86400), (DateTime{.day = 2, .isUtc = true}));
  EXPECT_EQ(Common::FromJSTime(1500), (DateTime{.second = 1.5, .isUtc = true}));
}

TEST(Common, ClampTestsTheLowerBoundFirst) {
  EXPECT_EQ(Common::Clamp(5, 1, 3), 3);
  EXPECT_EQ(Common::Clamp(0, 1, 3), 1);
  EXPECT_EQ(Common::Clamp(2, 1, 3), 2);
  // With the bounds swapped, 0 is below the lower bound 5 and gives 5, while 7 is not below 5 but
  // is above 1 and gives 1.
  EXPECT_EQ(Common::Clamp(0, 5, 1), 5);
  EXPECT_EQ(Common::Clamp(7, 5, 1), 1);
}

TEST(Common, ShuffleKeepsEveryElement) {
  std::vector<int> values = {1, 2, 3, 4, 5, 6};
  Common::Shuffle(values);
  // Sorting takes the order out of the comparison: the test catches lost or doubled elements and
  // does not ask that the order changed.
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(ArrayHelper, DeletingOutsideTheListWarnsAndKeepsIt) {
  std::vector<std::string> warnings;
  Log::SetListener([&](Log::Level level, std::string_view message) {
    if (level == Log::Level::Warning) warnings.emplace_back(message);
  });
  std::vector<int> list = {1, 2, 3};
  ArrayHelper::DeleteArrayElement(list, -1);
  // Index 3 equals the size, the first one past the end, and is refused like -1; index 1 is valid
  // and removes the 2 without a warning.
  ArrayHelper::DeleteArrayElement(list, 3);
  ArrayHelper::DeleteArrayElement(list, 1);
  // The listener refers to the local `warnings`, so it has to be taken off before that goes out of
  // scope.
  Log::SetListener(nullptr);
  EXPECT_EQ(list, (std::vector<int>{1, 3}));
  EXPECT_EQ(warnings, (std::vector<std::string>{"invalid index in DeleteArrayElement: -1",
                                                "invalid index in DeleteArrayElement: 3"}));
  EXPECT_EQ(ArrayHelper::AddArrayElement(list, 7), 7);
  // Without a value the helper appends the type's default, here 0.
  ArrayHelper::AddArrayElement(list);
  EXPECT_EQ(list, (std::vector<int>{1, 3, 7, 0}));
}

TEST(Ranges, IntRollsNeverReachTheTopThatWithinRangeIncludes) {
  // A fixed seed makes the 200 rolls the same on each run. They may give 2, 3 or 4, but not the
  // top, 5.
  Chance::Seed(7);
  const IntRange range(2, 5);
  EXPECT_TRUE(range.WithinRange(5));
  EXPECT_FALSE(range.WithinRange(6));
  for (int i = 0; i < 200; ++i) {
    const int32_t roll = range.GetRandomWithinRange();
    EXPECT_GE(roll, 2);
    EXPECT_LT(roll, 5);
  }
  EXPECT_EQ(range.ToString(), "(2, 5)");
  EXPECT_EQ(FloatRange(0.5f, 2).ToString(), "(0.5, 2)");
  // With both ends equal there is just one value to roll.
  const FloatRange point(1.5f, 1.5f);
  EXPECT_EQ(point.GetRandomWithinRange(), 1.5f);
}

}  // namespace
