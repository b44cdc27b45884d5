/*
 * Checks enums that know the names of their members, and a map that iterates in insertion order.
 * The map tests go from order and stable value addresses, through copying, moving and comparing,
 * to the mark, a number that tells the holder of a reference whether entries may have gone. Adding
 * or assigning a value must leave the mark alone; erasing, clearing or replacing the contents must
 * change it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/data/Enum.h"
#include "engine/data/OrderedMap.h"

namespace {

// Members without a value count on from the one before: First is 0 after -1, and Eleventh is 11
// after 10.
ENUM(Legacy, int16_t, None = -1, First, Second, Tenth = 10, Eleventh, Hex = 0x20)

TEST(Enum, NamesComeFromTheListWithGapsAndExplicitValues) {
  static_assert(EnumName(Legacy::Eleventh) == "Eleventh");
  EXPECT_EQ(static_cast<int>(Legacy::First), 0);
  EXPECT_EQ(static_cast<int>(Legacy::Eleventh), 11);
  const std::vector<Legacy> members(EnumMembers<Legacy>().begin(), EnumMembers<Legacy>().end());
  EXPECT_EQ(members,
            (std::vector{Legacy::None, Legacy::First, Legacy::Second, Legacy::Tenth, Legacy::Eleventh, Legacy::Hex}));
  EXPECT_EQ(EnumName(Legacy::Hex), "Hex");
  // 5 falls in the gap between Second (1) and Tenth (10), so it has no name.
  EXPECT_EQ(EnumName(static_cast<Legacy>(5)), "");
  EXPECT_EQ(ParseEnum<Legacy>("None"), Legacy::None);
  EXPECT_EQ(ParseEnum<Legacy>("none"), std::nullopt);
  EXPECT_EQ(ParseEnumAnyCase<Legacy>("none"), Legacy::None);
}

TEST(OrderedMap, KeepsInsertionOrderAndValueAddresses) {
  OrderedMap<std::string, int> map;
  map["z"] = 1;
  // Taken before a thousand insertions and written through after them, so growth must not move the
  // value.
  int& kept = map["m"];
  for (int i = 0; i < 1000; ++i) map[std::to_string(i)] = i;
  kept = 7;
  map["z"] = 2;  // an existing key keeps its place
  EXPECT_EQ(map.erase("500"), 1u);
  EXPECT_EQ(map.erase("500"), 0u);
  EXPECT_EQ(&map.at("m"), &kept);
  EXPECT_EQ(map.at("m"), 7);
  EXPECT_THROW(map.at("500"), std::out_of_range);
  EXPECT_FALSE(map.contains(std::string_view("500")));

  std::vector<std::string> order;
  for (const auto& [key, value] : map) order.push_back(key);
  EXPECT_EQ(order.size(), 1001u);
  EXPECT_EQ(order[0], "z");
  EXPECT_EQ(order[1], "m");
  // "z" and "m" hold places 0 and 1, so number n stands at n + 2. With "500" erased, "501" closes
  // up from 503 to 502.
  EXPECT_EQ(order[501], "499");
  EXPECT_EQ(order[502], "501");
}

TEST(OrderedMap, ACopyIsIndependentAndEqualOnlyInTheSameOrder) {
  OrderedMap<int, int> original{{1, 10}, {2, 20}};
  OrderedMap<int, int> copy = original;
  copy.erase(1);
  // Adding the key again puts it last: the copy now runs 2, 1 against 1, 2, the same pairs but not
  // equal.
  copy[1] = 10;
  EXPECT_EQ(original.size(), 2u);
  EXPECT_NE(copy, original);
  EXPECT_EQ(original.find(2)->second, 20);
  copy.erase(copy.begin());
  EXPECT_EQ(copy, (OrderedMap<int, int>{{1, 10}}));
  OrderedMap<int, int> moved = std::move(copy);
  EXPECT_EQ(moved.at(1), 10);
}

TEST(OrderedMap, ItsMarkChangesWheneverAnEntryMayHaveLeftAndNoTwoMapsShareOne) {
  // What a reference kept beside the mark relies on: the same mark, the same entries still there.
  OrderedMap<std::string, int> map{{"a", 1}};
  const uint64_t first = map.Mark();
  map["b"] = 2;
  map.insert_or_assign("a", 3);
  EXPECT_EQ(map.Mark(), first) << "adding and assigning move no value";
  const OrderedMap<std::string, int> copy(map);
  EXPECT_NE(copy.Mark(), first) << "a copy";
  // Compares the mark from just before the change with the one after it, so each call stands alone
  // whatever the earlier ones did.
  const auto changes = [&map](const char* how, const std::function<void()>& change) {
    const uint64_t before = map.Mark();
    change();
    EXPECT_NE(map.Mark(), before) << how;
  };
  changes("an erase by key", [&] { map.erase("b"); });
  changes("an erase in place", [&] { map.erase(map.begin()); });
  changes("a clear", [&] { map.clear(); });
  const OrderedMap<std::string, int> source{{"c", 4}};
  changes("a copy over it", [&] { map = source; });
  OrderedMap<std::string, int> other{{"d", 5}};
  changes("a move over it", [&] { map = std::move(other); });
  const uint64_t taken = map.Mark();
  // Both ends of the move need a new mark, or a reference kept with the old one would seem to
  // belong to either map.
  OrderedMap<std::string, int> thief = std::move(map);
  EXPECT_NE(map.Mark(), taken) << "the map moved from";
  EXPECT_NE(thief.Mark(), taken) << "the map moved to";
  EXPECT_NE(thief.Mark(), map.Mark());
}

}  // namespace
