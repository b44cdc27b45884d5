/*
 * Checks that described types are written to JSON and read back under two sets of rules: lenient
 * ones for saves and strict ones for content. Each sample type lists its members in a Describe
 * function that serves both directions. The tests compare the exact text written, the values read,
 * or the error message, which Read and ErrorOf make available in one expression. Later tests cover
 * number limits, self-converting types, text escapes and malformed input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/data/Archive.h"

namespace {

// Ready skips to 5, so a member's number differs from its position and the values between name
// nothing.
ENUM(ChestState, int32_t, Locked, Unlocking, Ready = 5)

struct Nested {
  // Not zero on purpose of the tests: a missing level reads as 0 in a save but stays 3 in content.
  int32_t level = 3;
  std::string name;
  void Describe(Archive& archive) {
    archive("level", level);
    archive("name", name);
  }
};

// Holds one member of each kind the archive treats differently: plain values, collections, maps
// with text and enum keys, a nested object, a pointer and an optional.
struct ChestSaveData {
  std::string chestId;
  int64_t unlockAt = 0;
  bool isOpened = false;
  bool soundOn = true;
  std::vector<std::string> drops;
  OrderedMap<std::string, int32_t> counts;
  OrderedMap<ChestState, double> timers;
  ChestState state = ChestState::Locked;
  Nested inner;
  std::shared_ptr<Nested> nested;
  std::optional<int32_t> bonus;
  // The order of these calls is the order of the members in the written text, which the tests
  // compare literally.
  void Describe(Archive& archive) {
    archive("chestId", chestId);
    archive("unlockAt", unlockAt);
    archive("isOpened", isOpened);
    archive("soundOn", soundOn);
    archive("drops", drops);
    archive("counts", counts);
    archive("timers", timers);
    archive("state", state);
    archive("inner", inner);
    archive("nested", nested);
    archive("bonus", bonus);
  }
};

// Starts from T's own initialisers, so what the text leaves out shows whether the options keep or
// zero them. The name "test.json" is what error messages begin with.
template <class T>
T Read(std::string_view json, const JsonOptions& options) {
  T value;
  FromJson(json, value, options, "test.json");
  return value;
}

// Catches DataError alone, so another kind of exception would fail the test. If nothing is thrown,
// the "no error" text makes the comparison fail readably.
std::string ErrorOf(auto read) {
  try {
    read();
  } catch (const DataError& error) {
    return error.what();
  }
  return "no error";
}

TEST(Archive, SavesLeaveOutDefaultsButKeepEmptyListsAndComeBackTheSame) {
  ChestSaveData data;
  data.chestId = "gold";
  data.soundOn = false;
  // Added before "a" to show that the map is written in insertion order and not sorted.
  data.counts["b"] = 2;
  data.counts["a"] = 0;
  data.timers[ChestState::Ready] = 1.5;
  data.timers[ChestState::Locked] = 0;
  data.state = ChestState::Ready;
  data.nested = std::make_shared<Nested>();
  // An optional holding 0 is not an empty one, so it is written, while the plain unlockAt of 0 is
  // left out.
  data.bonus = 0;

  const std::string json = ToJson(data, JsonOptions::Save());
  // Zero entries inside the maps are kept too. The enum is written as a number where it is a value
  // but by name where it is a key.
  EXPECT_EQ(json, R"({"chestId":"gold","drops":[],"counts":{"b":2,"a":0},"timers":{"Ready":1.5,"Locked":0},"state":5,)"
                  R"("inner":{"level":3},"nested":{"level":3},"bonus":0})");

  const auto back = Read<ChestSaveData>(json, JsonOptions::Save());
  EXPECT_EQ(ToJson(back, JsonOptions::Save()), json);
  // False was left out of the text, so it comes back only because a missing member of a save reads
  // as zero and not as its initialiser, true.
  EXPECT_FALSE(back.soundOn);
  EXPECT_EQ(back.bonus, 0);
}

// Nothing is left out here: an empty pointer and an empty optional appear as null, and the enum is
// written by name.
TEST(Archive, ContentWritesEveryMemberAndEnumNames) {
  ChestSaveData data;
  data.state = ChestState::Unlocking;
  EXPECT_EQ(ToJson(data),
            R"({"chestId":"","unlockAt":0,"isOpened":false,"soundOn":true,"drops":[],"counts":{},"timers":{},)"
            R"("state":"Unlocking","inner":{"level":3,"name":""},"nested":null,"bonus":null})");
}

TEST(Archive, MissingMembersAreZeroAtEveryDepthInSavesAndKeptInContent) {
  const std::string json = R"({"chestId":"x","nested":{}})";
  const auto save = Read<ChestSaveData>(json, JsonOptions::Save());
  EXPECT_FALSE(save.soundOn);
  EXPECT_EQ(save.inner.level, 0);
  ASSERT_TRUE(save.nested);
  // The object was present but empty, so the zeroing has to reach inside it.
  EXPECT_EQ(save.nested->level, 0);

  const auto content = Read<ChestSaveData>(json, JsonOptions::Content());
  EXPECT_TRUE(content.soundOn);
  EXPECT_EQ(content.inner.level, 3);
  EXPECT_EQ(content.nested->level, 3);
}

TEST(Archive, ReadingReplacesCollectionsAndNullsEmptyTheNullable) {
  // Filled beforehand, to show that reading replaces old entries instead of adding to them.
  ChestSaveData data;
  data.drops = {"old"};
  data.counts["old"] = 1;
  data.nested = std::make_shared<Nested>();
  data.bonus = 4;
  FromJson(R"({"drops":["new"],"counts":{"new":2},"nested":null,"bonus":null,"unlockAt":null})", data,
           JsonOptions::Save(), "test.json");
  EXPECT_EQ(data.drops, std::vector<std::string>{"new"});
  EXPECT_EQ(data.counts, (OrderedMap<std::string, int32_t>{{"new", 2}}));
  EXPECT_FALSE(data.nested);
  EXPECT_FALSE(data.bonus);

  // A null that a save accepts for a plain number is an error in content. A text that is nothing
  // but null is refused even in a save.
  EXPECT_EQ(ErrorOf([] { Read<ChestSaveData>(R"({"unlockAt":null})", JsonOptions::Content()); }),
            "test.json: unlockAt: expected a whole number, found null");
  EXPECT_EQ(ErrorOf([] { Read<ChestSaveData>("null", JsonOptions::Save()); }), "test.json: holds nothing but null");
}

TEST(Archive, EnumKeysInSavesIgnoreCaseAndDropWhatNamesNoMember) {
  const auto save =
      Read<ChestSaveData>(R"({"timers":{"ready":1,"Gone":2,"1":3,"9":4},"state":99})", JsonOptions::Save());
  // "ready" matches despite its case and "1" is taken as the number of Unlocking. "Gone" and "9"
  // match no member and are dropped, and a state of 99 falls back to Locked.
  EXPECT_EQ(save.timers, (OrderedMap<ChestState, double>{{ChestState::Ready, 1}, {ChestState::Unlocking, 3}}));
  EXPECT_EQ(save.state, ChestState::Locked);

  // Content demands the exact spelling, so the same key that a save accepts is an error here.
  EXPECT_EQ(ErrorOf([] { Read<ChestSaveData>(R"({"timers":{"ready":1}})", JsonOptions::Content()); }),
            "test.json: timers.ready: \"ready\" is not a (anonymous namespace)::ChestState");
  EXPECT_EQ(ErrorOf([] { Read<ChestSaveData>(R"({"state":"Open"})", JsonOptions::Content()); }),
            "test.json: state: \"Open\" is not a (anonymous namespace)::ChestState");
}

// With Biome and BlockTable this gives lists nested two deep, so that error paths have several
// indices to get right.
struct Block {
  double weight = 1;
  void Describe(Archive& archive) { archive("weight", weight); }
};
struct Biome {
  std::vector<Block> blocks;
  void Describe(Archive& archive) { archive("blocks", blocks); }
};
struct BlockTable {
  std::vector<Biome> biomes;
  void Describe(Archive& archive) { archive("biomes", biomes); }
};

TEST(Archive, ContentErrorsNameTheFileAndTheEntry) {
  const auto error = [](std::string_view json) {
    return ErrorOf([&] { Read<BlockTable>(json, JsonOptions::Content()); });
  };
  EXPECT_EQ(error(R"({"biomes":[{"blocks":[]},{"blocks":[{},{"weight":"x"}]}]})"),
            "test.json: biomes[1].blocks[1].weight: expected a number, found a text");
  EXPECT_EQ(error(R"({"biomes":[{"blocks":[],"colour":1}]})"), "test.json: biomes[0].colour: unknown field");
  EXPECT_EQ(error(R"({"biomes":[{"blocks":[],"blocks":[]}]})"), "test.json: biomes[0].blocks: given more than once");
  EXPECT_EQ(error(R"({"biomes":{}})"), "test.json: biomes: expected a list, found an object");
  // The text is 11 characters long, so column 12 is just past its end, where the list was left
  // open.
  EXPECT_TRUE(error(R"({"biomes":[})").starts_with("test.json: parse error at line 1, column 12:"));
  // A save ignores the unknown colour, and the missing weight reads as 0 rather than the
  // initialiser 1.
  EXPECT_EQ(
      Read<BlockTable>(R"({"biomes":[{"blocks":[{}]}],"colour":1})", JsonOptions::Save()).biomes[0].blocks[0].weight,
      0);
}

// Reading only the outermost members keeps their plain values, leaves what they hold behind, and still refuses a file
// that is broken or nested too deep anywhere inside.
TEST(Archive, ReadingTheTopLevelOnlyKeepsItsPlainMembersAndStillChecksTheWhole) {
  JsonOptions options = JsonOptions::Save();
  options.topLevelOnly = true;
  // The object inside drops could not be read as a text, but it causes no error because lists and
  // objects are passed over.
  const auto chest = Read<ChestSaveData>(
      R"({"drops":["a",{"b":[1]}],"chestId":"gold","inner":{"level":9},"unlockAt":7,"isOpened":true})", options);
  EXPECT_EQ(chest.chestId, "gold");
  EXPECT_EQ(chest.unlockAt, 7);
  EXPECT_TRUE(chest.isOpened);
  EXPECT_TRUE(chest.drops.empty());
  EXPECT_EQ(chest.inner.level, 0);

  // The broken list sits inside a member that is passed over, and still the read fails.
  EXPECT_TRUE(ErrorOf([&] {
                Read<ChestSaveData>(R"({"inner":{"level":[1,}},"chestId":"gold"})", options);
              }).starts_with("test.json: parse error"));
  // 300 lists inside one another exceed the limit of 256, though drops is not stored.
  const std::string deep = R"({"drops":)" + std::string(300, '[') + std::string(300, ']') + "}";
  EXPECT_EQ(ErrorOf([&] { Read<ChestSaveData>(deep, options); }), "test.json: nests more than 256 deep");
}

struct Numbers {
  float single = 0;
  double wide = 0;
  int8_t small = 0;
  uint64_t large = 0;
  std::vector<bool> flags;
  OrderedMap<int32_t, float> byLevel;
  void Describe(Archive& archive) {
    archive("single", single);
    archive("wide", wide);
    archive("small", small);
    archive("large", large);
    archive("flags", flags);
    archive("byLevel", byLevel);
  }
};

TEST(Archive, FloatsAndDoublesSurviveExactlyInTheirShortestForm) {
  // Includes the smallest subnormals, the largest values and a negative zero. The float nearest to
  // 16777217 is 16777216, so that entry tests the rounded value.
  constexpr float FLOATS[] = {0.1f, 1e-45f, std::numeric_limits<float>::max(), 16777217.0f, -0.0f, 3.4e38f};
  constexpr double DOUBLES[] = {
      0.1, 1.0 / 3, 5e-324, std::numeric_limits<double>::max(), -0.0, 1e21, 123456789012345678.0};
  for (const float single : FLOATS) {
    for (const double wide : DOUBLES) {
      Numbers numbers{.single = single, .wide = wide};
      const auto back = Read<Numbers>(ToJson(numbers), JsonOptions::Content());
      // Compares the bits, because == would take -0.0 and 0.0 for equal and miss a lost sign.
      EXPECT_EQ(std::bit_cast<uint32_t>(back.single), std::bit_cast<uint32_t>(single)) << single;
      EXPECT_EQ(std::bit_cast<uint64_t>(back.wide), std::bit_cast<uint64_t>(wide)) << wide;
    }
  }
  const Numbers numbers{.single = 0.1f,
                        .wide = 2,
                        .large = std::numeric_limits<uint64_t>::max(),
                        .flags = {true, false},
                        .byLevel = {{10, 0.5f}, {-2, 1}}};
  // The float is written as 0.1 and not with the extra digits it would show as a double. Integer
  // keys become texts, as JSON keys must be.
  EXPECT_EQ(ToJson(numbers, JsonOptions::Save()),
            R"({"single":0.1,"wide":2,"large":18446744073709551615,"flags":[true,false],"byLevel":{"10":0.5,"-2":1}})");
  EXPECT_EQ(Read<Numbers>(ToJson(numbers), JsonOptions::Content()).byLevel, numbers.byLevel);
}

TEST(Archive, NanAndInfinitiesAreCarriedAsTexts) {
  const Numbers numbers{.single = -std::numeric_limits<float>::infinity(),
                        .wide = std::numeric_limits<double>::infinity(),
                        .byLevel = {{1, std::nanf("")}}};
  const std::string json = ToJson(numbers, JsonOptions::Save());
  // JSON has no literals for these values, hence the quotes. The zero small and large are left out
  // as usual.
  EXPECT_EQ(json, R"({"single":"-Infinity","wide":"Infinity","flags":[],"byLevel":{"1":"NaN"}})");
  const auto back = Read<Numbers>(json, JsonOptions::Save());
  EXPECT_EQ(back.single, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(back.wide, std::numeric_limits<double>::infinity());
  // Tested with isnan because a NaN does not equal even itself.
  EXPECT_TRUE(std::isnan(back.byLevel.at(1)));
}

TEST(Archive, WholeNumbersMustFitTheirType) {
  const auto error = [](std::string_view json) {
    return ErrorOf([&] { Read<Numbers>(json, JsonOptions::Content()); });
  };
  EXPECT_EQ(error(R"({"small":300})"), "test.json: small: expected a whole number from -128 to 127");
  // A fraction is refused rather than rounded, but -2.0 below is accepted since its value is
  // whole.
  EXPECT_EQ(error(R"({"small":1.5})"), "test.json: small: expected a whole number from -128 to 127");
  EXPECT_EQ(error(R"({"large":-1})"), "test.json: large: expected a whole number from 0 to 18446744073709551615");
  EXPECT_EQ(error(R"({"small":"1"})"), "test.json: small: expected a whole number, found a text");
  EXPECT_EQ(error(R"({"byLevel":{"one":1}})"), "test.json: byLevel.one: \"one\" is not a int");
  EXPECT_EQ(Read<Numbers>(R"({"small":-2.0})", JsonOptions::Content()).small, -2);
}

/// Stands in for a value that must never reach a file in the form it has in memory.
template <class Plain>
struct Masked {
  Plain Get() const { return static_cast<Plain>(stored ^ 0x5A); }
  Plain ToArchive() const { return Get(); }
  void FromArchive(Plain value) { stored = static_cast<int64_t>(value) ^ 0x5A; }
  int64_t stored = 0x5A;
};

struct MaskedRecord {
  Masked<int32_t> coins;
  Masked<int64_t> gems;
  void Describe(Archive& archive) {
    archive("coins", coins);
    archive("gems", gems);
  }
};

TEST(Archive, ATypeThatConvertsItselfIsWrittenPlainAndReadWithTheGeneralConversion) {
  MaskedRecord record;
  record.coins.FromArchive(42);
  // The gems are left out because their plain value is 0, though the stored one is not.
  EXPECT_EQ(ToJson(record, JsonOptions::Save()), R"({"coins":42})");

  // Looser than a plain integer member: a text is parsed, true counts as 1, and halves go to the
  // even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  const struct {
    std::string_view json;
    int32_t coins;
  } CASES[] = {{R"({"coins":"17"})", 17}, {R"({"coins":2.5})", 2}, {R"({"coins":3.5})", 4}, {R"({"coins":true})", 1}};
  for (const auto& [json, coins] : CASES) {
    EXPECT_EQ(Read<MaskedRecord>(json, JsonOptions::Save()).coins.Get(), coins) << json;
  }
  EXPECT_EQ(Read<MaskedRecord>(R"({"gems":3000000000})", JsonOptions::Save()).gems.Get(), 3000000000);
  // Zeroing a missing member must give a plain 0. Clearing the stored bits instead would make Get
  // return 90.
  EXPECT_EQ(Read<MaskedRecord>(R"({"coins":1})", JsonOptions::Save()).gems.Get(), 0);
  // The looser conversion still checks the range: this number fits the 64-bit gems above but not
  // the 32-bit coins.
  EXPECT_EQ(ErrorOf([] { Read<MaskedRecord>(R"({"coins":3000000000})", JsonOptions::Save()); }),
            "test.json: coins: expected a whole number from -2147483648 to 2147483647");
}

TEST(Archive, TextsAreEscapedAndInvalidBytesReplaced) {
  // The last byte is not valid UTF-8. It is written as the replacement character, so the text read
  // back holds that and not the original byte.
  Nested nested{.name = "a\"b\\c\n\x01\xff"};
  const std::string json = ToJson(nested);
  EXPECT_EQ(json, R"({"level":3,"name":"a\"b\\c\n\u0001)"
                  "\xEF\xBF\xBD"
                  R"("})");
  EXPECT_EQ(Read<Nested>(json, JsonOptions::Content()).name, "a\"b\\c\n\x01\xEF\xBF\xBD");
}

// The reader takes JSON as the standard has it and nothing looser: the texts a hand-edited or damaged file may hold.
TEST(Archive, ReadsStandardJsonAndRefusesAnythingElse) {
  const auto name = [](std::string_view json) { return Read<Nested>(json, JsonOptions::Content()).name; };
  EXPECT_EQ(name("\xEF\xBB\xBF {\"name\" : \"a\\/\\t\\u00e9\\ud83d\\ude00\xC3\xA9\" }\r\n"),
            "a/\t\xC3\xA9\xF0\x9F\x98\x80\xC3\xA9");
  // A zero character is part of the text and does not end it.
  EXPECT_EQ(name(R"({"name":"\u0000"})"), std::string(1, '\0'));

  const auto numbers = [](std::string_view json) { return Read<Numbers>(json, JsonOptions::Content()); };
  // The wide value is one below the smallest int64_t, so it has to be read as a floating-point
  // number, not as an overflowing integer.
  EXPECT_EQ(numbers(R"({"large":18446744073709551615,"small":-0,"wide":-9223372036854775809})").large,
            std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(numbers(R"({"wide":-9223372036854775809})").wide, -9223372036854775809.0);
  EXPECT_EQ(numbers(R"({"wide":1.5E+3,"single":2e-1})").wide, 1500);
  // Too small for a double is a number all the same; reading it into one is what fails.
  EXPECT_EQ(ErrorOf([&] { numbers(R"({"wide":1e-999})"); }),
            "test.json: wide: expected a number that fits in a double");

  // Covers texts cut short, loose punctuation, malformed numbers and literals, bad escapes and
  // invalid UTF-8. The last entry gives its length because it contains a zero byte, at which a
  // plain literal would end.
  const std::string_view refused[] = {"",
                                      " ",
                                      "{",
                                      "{\"name\":\"a\"",
                                      "{\"name\":\"a\",}",
                                      "{\"name\" \"a\"}",
                                      "{name:\"a\"}",
                                      "[1,]",
                                      "[1 2]",
                                      "{}x",
                                      "{}{}",
                                      "01",
                                      "1.",
                                      "-",
                                      ".5",
                                      "+1",
                                      "1e",
                                      "1e+",
                                      "NaN",
                                      "Infinity",
                                      "tru",
                                      "nul",
                                      "'a'",
                                      "\"a",
                                      "\"\x01\"",
                                      "\"\\x\"",
                                      "\"\\u12\"",
                                      "\"\\ud800\"",
                                      "\"\\ud800\\u0041\"",
                                      "\"\\udc00\"",
                                      "\"\xC0\xAF\"",
                                      "\"\xE0\x80\xAF\"",
                                      "\"\xED\xA0\x80\"",
                                      "\"\xF4\x90\x80\x80\"",
                                      "\"\xC3\"",
                                      "\"\xFF\"",
                                      "\xEF\xBB{}",
                                      "1e999",
                                      "[-1e400]",
                                      std::string_view("[1,\0]", 5)};
  for (const std::string_view json : refused) {
    EXPECT_TRUE(ErrorOf([&] {
                  // Many of these are not lists either, but the message must be a parse error and
                  // not one about the type.
                  Read<std::vector<Nested>>(json, JsonOptions::Save());
                }).starts_with("test.json: parse error at line 1, column "))
        << testing::PrintToString(std::string(json));
  }
  // Columns count from 1 within the line, and 11 is where the broken literal starts, not where it
  // ends.
  EXPECT_EQ(ErrorOf([] { Read<Nested>("{\n  \"level\": 1,\n  \"name\": tru\n}", JsonOptions::Content()); }),
            "test.json: parse error at line 3, column 11: invalid literal");
}

}  // namespace
