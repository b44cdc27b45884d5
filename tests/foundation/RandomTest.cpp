/*
 * Tests the random generators against fixed sequences, then the weighted choice and the shuffles
 * that draw from them. To make those draws predictable, Scripted replaces the generator's samples
 * with given numbers. The last tests cover colours and their hex texts, audio paths, and the
 * explosion pool of ResourceManager.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/ColorExtensions.h"
#include "foundation/Colors.h"
#include "foundation/Random.h"
#include "foundation/RandomExtensions.h"
#include "foundation/ResourceManager.h"

namespace {

struct Sequence {
  int32_t seed;
  std::vector<int32_t> next;      // Random::Next()
  // A bounded draw scales the plain one: for seed 42, 1436392141 / 2147483647 is about 0.669,
  // which gives 66 below 100.
  std::vector<int32_t> below100;  // Random::Next(100), from a fresh generator
  std::vector<int32_t> standard;  // StandardRandom::Next()
};

// Worked out by hand from the algorithm, with 32-bit wrapping for the extreme seeds.
const Sequence SEQUENCES[] = {
    {42, {1436392141, 452123292, 156182454}, {66, 21, 7, 40, 11}, {1434747710, 302596119, 269548474}},
    {-42, {1436392141, 452123292, 156182454}, {66, 21, 7, 40, 11}, {1434747710, 302596119, 269548474}},
    {0, {1976681210, 551155468, 2145952487}, {92, 25, 99, 15, 12}, {1559595546, 1755192844, 1649316166}},
    {1, {787814235, 446536433, 2047446447}, {36, 20, 95, 25, 90}, {534011718, 237820880, 1002897798}},
    {161803398, {1642498050, 1133811092, 893560685}, {76, 52, 41, 42, 13}, {1639093931, 386245568, 1693263304}},
    {INT32_MAX, {1976681210, 551155468, 2145952471}, {92, 25, 99, 15, 12}, {1559595546, 1755192844, 1649316172}},
    {INT32_MIN, {1976681210, 551155468, 2145952471}, {92, 25, 99, 15, 12}, {1559595546, 1755192844, 1649316172}},
};

TEST(Random, RepeatsKnownSequencesBitForBit) {
  for (const Sequence& sequence : SEQUENCES) {
    // Three separate generators, since each draw moves its generator on and the columns all start
    // from the fresh seed.
    Random next(sequence.seed);
    Random below(sequence.seed);
    StandardRandom standard(sequence.seed);
    for (int32_t expected : sequence.next) EXPECT_EQ(next.Next(), expected) << "seed " << sequence.seed;
    for (int32_t expected : sequence.below100) EXPECT_EQ(below.Next(100), expected) << "seed " << sequence.seed;
    for (int32_t expected : sequence.standard) EXPECT_EQ(standard.Next(), expected) << "seed " << sequence.seed;
  }
}

TEST(Random, TinyRangesDrawNothingAndBadRangesThrow) {
  Random random(42);
  // A range with a single possible value is answered without a draw, and so is filling no bytes.
  // Hence the next plain draw is still the first of seed 42.
  EXPECT_EQ(random.Next(5, 6), 5);
  EXPECT_EQ(random.Next(5, 5), 5);
  std::vector<uint8_t> none;
  random.NextBytes(none);
  EXPECT_EQ(random.Next(), 1436392141);
  // This range has two values and does use up a draw, so the plain draw after it is the third of
  // the sequence.
  const int32_t coin = random.Next(0, 2);
  EXPECT_TRUE(coin == 0 || coin == 1);
  EXPECT_EQ(random.Next(), 156182454);
  // The inner catch checks the message and throws the same exception again, so that the outer
  // check sees its type.
  EXPECT_THROW(
      try { random.Next(7, 3); } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Min value is greater than max value.");
        throw;
      },
      std::out_of_range);
  EXPECT_THROW(
      try { random.Next(-1); } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Max value is less than min value.");
        throw;
      },
      std::out_of_range);
}

TEST(Random, WideStandardRangesStayInside) {
  StandardRandom random(7);
  for (int draw = 0; draw < 1000; ++draw) {
    // The width of this range, 2^32 - 1, does not fit a signed 32-bit integer. The upper bound is
    // exclusive.
    const int32_t value = random.Next(INT32_MIN, INT32_MAX);
    EXPECT_LT(value, INT32_MAX);
  }
  FRandom seeded(7);
  StandardRandom same(7);
  // A seeded FRandom follows the sequence of StandardRandom, not that of Random.
  EXPECT_EQ(seeded.RandomInt(), same.Next());
  EXPECT_EQ(seeded.Seed, 7);
}

/// Hands out the samples it is given, to steer the draws.
class Scripted : public Random {
 public:
  // The seed has no influence on the draws here, because Sample is overridden.
  explicit Scripted(std::vector<double> samples) : Random(0), samples(std::move(samples)) {}
  // at() throws when the code under test draws more often than the script allows.
  double Sample() override { return samples.at(next++); }

 private:
  std::vector<double> samples;
  size_t next = 0;
};

TEST(RandomExtensions, WeightedChoiceIncludesTheUpperEdge) {
  const std::vector<std::string> items{"light", "heavy"};
  const auto weights = [](const std::string& item) { return item == "light" ? 1.0f : 3.0f; };
  struct Case {
    double sample;
    std::string chosen;
  };
  // The weights add up to 4, so light covers samples up to 1 / 4. Exactly 0.25 still falls to
  // light, and the slightest bit more falls to heavy.
  for (const Case& test : {Case{0.0, "light"}, {0.25, "light"}, {0.2500001, "heavy"}, {0.99, "heavy"}}) {
    Scripted random({test.sample});
    EXPECT_EQ(IEnumerableExtensions::RandomElementByWeight<std::string>(items, weights, random), test.chosen)
        << test.sample;
  }
  // With a total weight of 0, any sample scales to 0, and the first element is taken.
  Scripted random({0.7});
  EXPECT_EQ(IEnumerableExtensions::RandomElementByWeight<std::string>(
                items, [](const std::string&) { return 0.0f; }, random),
            "light");
  // An empty list yields a default value, here the empty string, and does not throw.
  EXPECT_EQ(IEnumerableExtensions::RandomElementByWeight<std::string>({}, weights), "");
}

TEST(RandomExtensions, ShufflesDrawAsDescribed) {
  // Two elements take a single draw: 0.1 swaps them and 0.9 leaves them in place.
  for (const auto& [sample, expected] : {std::pair{0.1, std::vector{2, 1}}, {0.9, std::vector{1, 2}}}) {
    std::vector<int> pair{1, 2};
    Scripted random({sample});
    ListExtensions::Shuffle(pair, random);
    EXPECT_EQ(pair, expected);
  }
  std::vector<int> array{1, 2, 3};
  // The result matches a walk from the front that swaps each place with itself or a later one: 0.0
  // keeps 1, 0.99 exchanges 2 and 3, and 0.5 has just the last place left.
  Scripted random({0.0, 0.99, 0.5});
  Common::Shuffle(std::span(array), random);
  EXPECT_EQ(array, (std::vector{1, 3, 2}));
  std::vector<int> empty;
  EXPECT_THROW(ListExtensions::RandomElement(empty), std::out_of_range);
}

TEST(ResourceManager, ChancesAndRarityColours) {
  // A chance above 1 is accepted and counts as certain.
  EXPECT_TRUE(ResourceManager::RollForChance(1.5));
  ResourceManager::Init();
  EXPECT_EQ(ResourceManager::GetColorForRarity(Rarity::Epic), ColorExtensions::FromHex("#811CE7"));
  // A rarity without a colour of its own falls back to white.
  EXPECT_EQ(ResourceManager::GetColorForRarity(static_cast<Rarity>(7)), Color::White);
  EXPECT_EQ(ResourceManager::AudioPath(AudioLabel::FuranceDoubleDupe),
            std::string("Audio/Furnace/furnace-double-dupe"));
}

TEST(ResourceManager, TheExplosionPoolHands28OutAndIsRefilledByEachInit) {
  Resources::RegisterTemplate("Prefabs/ExplodeCubes", [](GameObject&) {});
  ResourceManager::Init();
  // A copy, because the next Init refills the pool's own list. Comparing the two shows that none
  // of the old objects is used again.
  const std::vector<Ref<GameObject>> first = ResourceManager::BlockExplosionPool;
  ResourceManager::Init();
  ASSERT_EQ(ResourceManager::BlockExplosionPool.size(), 28u);
  EXPECT_EQ(std::ranges::find_first_of(first, ResourceManager::BlockExplosionPool), first.end());
  for (int taken = 0; taken < 28; ++taken) EXPECT_NE(ResourceManager::blockExplosionFromPool(), nullptr);
  // The 29th request gets null: this pool does not grow, so callers must check.
  EXPECT_EQ(ResourceManager::blockExplosionFromPool(), nullptr);
}

TEST(Colors, HexTextsBothWays) {
  // The alpha is dropped when writing hex.
  EXPECT_EQ(ColorExtensions::ToHex(Colors::LightlyAlphaWhite), "#FFFFFF");
  EXPECT_EQ(ColorExtensions::ToHex(Colors::HotPink), "#FF69B4");
  EXPECT_EQ(ColorExtensions::ToHex(Colors::Gray), "#808080");
  // Values outside 0 to 1 are clamped, and 0.5 × 255 = 127.5 rounds up to 128, which is 80 in hex.
  EXPECT_EQ(ColorExtensions::ToHex(Color{1.2f, -0.1f, 0.5f, 1}), "#FF0080");
  // Each short digit is doubled, so F00 reads as FF0000. Without the leading # the text is not
  // read, and white is returned.
  EXPECT_EQ(ColorExtensions::FromHex("#F00"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(ColorExtensions::FromHex("F00"), Color::White);
  EXPECT_EQ(ColorExtensions::FromHex("#FF000080"), (Color{1, 0, 0, 128 / 255.0f}));
}

}  // namespace
