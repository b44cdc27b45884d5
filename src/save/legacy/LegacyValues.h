#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Dates.h"
#include "engine/data/Enum.h"

class Archive;

/// The enumerations of the oldest saves that the game itself no longer has. Their member names are authored in
/// data/config/LegacyContent.json, in member order, so that a member's number is its place in the list.
enum class LegacyEnumeration {
  Pickaxe,
  RuntimePlatform,
  BucketState,
  SeasonalTreasure,
  SeasonalItem,
  BiomeItem,
  RareKey,
  SkillType,
  SkillTree
};

/// Where an extra ability or artifact slot of an old save came from.
ENUM(AbilityOriginSlot, int32_t, SkillTree, EnderShop)

/// Member names and numbers of the old enumerations, read once from data/config/LegacyContent.json.
class LegacyEnumerations {
 public:
  /// The names of the enumeration's members, in member order.
  static const std::vector<std::string>& Members(LegacyEnumeration enumeration);
  static size_t Count(LegacyEnumeration enumeration) { return Members(enumeration).size(); }
  /// -1 when no member has that name (names are compared exactly).
  static int32_t Parse(LegacyEnumeration enumeration, std::string_view name);
  /// The member's name, or its number as text when no member has it.
  static std::string Name(LegacyEnumeration enumeration, int32_t value);
};

/// The kinds of PPS items that the oldest saves kept in arrays indexed by an old number.
enum class LegacyItemFamily { BiomeItem, SeasonalItem, SeasonalTreasure, BossItem, RareKey };

/// What the oldest saves' numbers became, authored in data/config/LegacyContent.json.
class LegacyContent {
 public:
  /// The content id of the block or pickaxe that an old number stood for; empty for one that was withdrawn.
  static const std::string& BlockId(int32_t legacyNumber);
  static const std::string& PickaxeId(int32_t legacyNumber);
  /// The PPS item ids of a family, in the order of the old numbers; an empty id was withdrawn.
  static const std::vector<std::string>& PPSItemIds(LegacyItemFamily family);
  /// The furnace that the old saves' one furnace became.
  static const std::string& PrimaryFurnaceId();
  /// The id a PPS item now has, for an id that was renamed; none otherwise.
  static const std::string* RenamedPPSItem(const std::string& oldId);
};

/// A value of an old enumeration. The XML form names the member, the JSON form gives its number; either reads.
template <LegacyEnumeration E>
struct LegacyMember {
  static constexpr LegacyEnumeration enumeration = E;
  int32_t value = 0;

  std::string ToArchive() const { return LegacyEnumerations::Name(E, value); }
  /// Throws `DataError` for a name that no member has.
  void FromArchive(const std::string& text);
  bool operator==(const LegacyMember&) const = default;
};

/// Reads a number in decimal, or a member's name; an unknown name is an error.
int32_t ParseLegacyMember(LegacyEnumeration enumeration, const std::string& text);

template <LegacyEnumeration E>
void LegacyMember<E>::FromArchive(const std::string& text) {
  value = ParseLegacyMember(E, text);
}

/// A date as the oldest saves kept it: a calendar date and time that may or may not be marked as UTC. The file forms
/// are "2019-04-17T12:30:00", with a fraction of a second, "Z" or an offset when there is one.
struct LegacyDate {
  DateTime date{.year = 1};

  std::string ToArchive() const;
  /// Throws `DataError` for a text that is no such date. An empty text is the earliest date.
  void FromArchive(const std::string& text);

  /// Unix seconds, a date not marked as UTC being local time; halves go to the even neighbour.
  int64_t UnixTime() const { return ToUnixTime(date); }
  /// "04/17/2019 12:30:00".
  std::string NumericText() const;
  /// "4/17/2019 12:30:00 PM".
  std::string GeneralText() const;
};
