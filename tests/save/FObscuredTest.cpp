/*
 * Checks the masked value types that keep numbers, flags and text in memory under a key. The tests
 * compare what a value decrypts to with its key and hidden bits, and require equality and hashing
 * to follow the decrypted value. The last test draws keys from several threads at once, as the
 * masking relies on keys that are nonzero and differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <thread>

#include "save/FObscured.h"

namespace {

TEST(FObscured, AValueNeverAssignedReadsAsZeroAndEqualsAMaskedZero) {
  const FObscuredInt never;
  EXPECT_FALSE(never.IsInited());
  EXPECT_EQ(never.GetDecrypted(), 0);
  EXPECT_EQ(never.ToString(), "0");
  // Equal values must hash alike, or a set would hold an unassigned zero and a masked zero as two
  // entries.
  EXPECT_EQ(std::hash<FObscuredInt>()(never), std::hash<FObscuredInt>()(FObscuredInt(0)));
  EXPECT_EQ(never, FObscuredInt(0));
  EXPECT_EQ(FObscuredBool().ToString(), "False");

  // The operand is const and stays 0: postfix ++ here returns the stepped value instead of the old
  // one, so the later -- gives -1, not 1.
  EXPECT_EQ(never++.GetDecrypted(), 1);
  EXPECT_TRUE(never++.IsInited());
  EXPECT_EQ(never--.GetDecrypted(), -1);
  // Stepping past the largest value wraps round to the smallest.
  EXPECT_EQ(FObscuredInt(std::numeric_limits<int32_t>::max())++.GetDecrypted(), std::numeric_limits<int32_t>::min());
}

TEST(FObscured, EachAssignmentHidesTheBitsUnderAFreshKey) {
  const FObscuredLong a = 5, b = 5;
  EXPECT_NE(a.CryptoKey(), b.CryptoKey());
  EXPECT_NE(a.HiddenValue(), 5);
  // The hidden bits differ under different keys, so equality has to compare the decrypted values.
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<FObscuredLong>()(a), std::hash<FObscuredLong>()(b));

  const FObscuredBool yes = true, no = false;
  // True is hidden as 1 and false as 0, each combined with the key by exclusive or, so false
  // leaves the key itself.
  EXPECT_EQ(yes.HiddenValue(), yes.CryptoKey() ^ 1);
  EXPECT_EQ(no.HiddenValue(), no.CryptoKey());
  EXPECT_TRUE(yes.GetDecrypted());

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Unlike plain doubles, a masked NaN equals another. The two zeros are equal as well, although
  // the sign of -0.0 survives masking.
  EXPECT_EQ(FObscuredDouble(nan), FObscuredDouble(nan));
  EXPECT_EQ(FObscuredDouble(0.0), FObscuredDouble(-0.0));
  EXPECT_TRUE(std::signbit(FObscuredDouble(-0.0).GetDecrypted()));
  EXPECT_EQ(FObscuredFloat(1.5f).GetDecrypted(), 1.5f);
}

TEST(FObscuredString, KeepsAnyTextAndCountsUtf16Units) {
  // Length counts UTF-16 units, not bytes: the accented letter takes two bytes but one unit, and
  // the gem takes four bytes but two units, so 4 + 2 = 6.
  const std::vector<std::pair<std::string, size_t>> cases = {
      {"", 0}, {"pick", 4}, {"caf\xC3\xA9", 4}, {"gem \xF0\x9F\x92\x8E", 6}};
  for (const auto& [text, units] : cases) {
    const FObscuredString masked(text);
    EXPECT_EQ(masked.GetDecrypted(), text);
    EXPECT_EQ(masked.Length(), units) << text;
    EXPECT_EQ(masked.HiddenValue().size() % 2, 0u);
  }
  FObscuredString rekeyed("pick");
  const auto before = rekeyed.HiddenValue();
  rekeyed.RandomizeCryptoKey();
  EXPECT_NE(rekeyed.HiddenValue(), before);
  EXPECT_EQ(rekeyed, FObscuredString("pick"));
}

TEST(FObscuredCrypto, DrawsAreNeverZeroAndNeverRepeatAcrossThreads) {
  constexpr int THREADS = 4, DRAWS = 20'000;
  std::vector<std::vector<int64_t>> drawn(THREADS);
  std::vector<std::thread> threads;
  // Each thread fills its own list, and the outer vector never grows after this point, so no lock
  // is needed and the references stay valid.
  for (auto& keys : drawn) {
    threads.emplace_back([&keys] {
      for (int i = 0; i < DRAWS; ++i) keys.push_back(FObscuredCrypto::NextLong());
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<int64_t> distinct;
  for (const auto& keys : drawn) distinct.insert(keys.begin(), keys.end());
  // A set drops duplicates, so 4 × 20,000 draws must leave 80,000 entries; one repeated key makes
  // it smaller.
  EXPECT_EQ(distinct.size(), static_cast<size_t>(THREADS * DRAWS));
  EXPECT_FALSE(distinct.contains(0));
  for (int i = 0; i < 1000; ++i) ASSERT_NE(FObscuredCrypto::NextInt(), 0);
}

}  // namespace
