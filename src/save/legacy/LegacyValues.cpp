/*
 * Turns the numbers, member names and dates found in old saves into values the importer can use.
 * The tables come from LegacyContent.json, which Content() reads on first use and keeps for the
 * rest of the run, so the references and pointers handed out here stay valid. A list position is
 * the old number itself, so reordering a list changes what existing saves mean. Text that cannot
 * be read throws DataError, while a number without an entry yields an empty id or, for a member
 * name, the number as text.
 */
#include "save/legacy/LegacyValues.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "engine/data/Files.h"

namespace {

// A withdrawn id has to keep its place as an empty string, because removing the entry would shift
// the ids of all later numbers by one.
struct LegacyNumbers {
  std::vector<std::string> blocks;
  std::vector<std::string> pickaxes;
  std::vector<std::string> biomeItems;
  std::vector<std::string> seasonalItems;
  std::vector<std::string> seasonalTreasures;
  std::vector<std::string> bossItems;
  std::vector<std::string> rareKeys;
  void Describe(Archive& archive) {
    archive("blocks", blocks);
    archive("pickaxes", pickaxes);
    archive("biomeItems", biomeItems);
    archive("seasonalItems", seasonalItems);
    archive("seasonalTreasures", seasonalTreasures);
    archive("bossItems", bossItems);
    archive("rareKeys", rareKeys);
  }
};

struct LegacyFile {
  OrderedMap<std::string, std::vector<std::string>> enumerations;
  LegacyNumbers numbers;
  std::string primaryFurnace;
  OrderedMap<std::string, std::string> renamedPPSItems;
  void Describe(Archive& archive) {
    archive("enumerations", enumerations);
    archive("numbers", numbers);
    archive("primaryFurnace", primaryFurnace);
    archive("renamedPPSItems", renamedPPSItems);
  }
};

// The function-local static makes the first caller pay for reading the file. If that read throws,
// the static stays uninitialised and the next call tries again.
const LegacyFile& Content() {
  static const LegacyFile content = [] {
    LegacyFile read;
    FromJson(ReadFile(Paths::Asset("data/config/LegacyContent.json")), read, JsonOptions::Content(),
             "LegacyContent.json");
    return read;
  }();
  return content;
}

// These strings are the keys looked up under "enumerations" in the JSON, so both must change
// together.
std::string_view KeyOf(LegacyEnumeration enumeration) {
  switch (enumeration) {
    case LegacyEnumeration::Pickaxe:
      return "Pickaxe";
    case LegacyEnumeration::RuntimePlatform:
      return "RuntimePlatform";
    case LegacyEnumeration::BucketState:
      return "BucketState";
    case LegacyEnumeration::SeasonalTreasure:
      return "SeasonalTreasure";
    case LegacyEnumeration::SeasonalItem:
      return "SeasonalItem";
    case LegacyEnumeration::BiomeItem:
      return "BiomeItem";
    case LegacyEnumeration::RareKey:
      return "RareKey";
    case LegacyEnumeration::SkillType:
      return "SkillType";
    case LegacyEnumeration::SkillTree:
      return "SkillTree";
  }
  return "";
}

// Negative and too large numbers share one static empty string, which lets the function return a
// reference in every case.
const std::string& At(const std::vector<std::string>& ids, int32_t number) {
  static const std::string none;
  return number >= 0 && static_cast<size_t>(number) < ids.size() ? ids[static_cast<size_t>(number)] : none;
}

// Reads a fixed-width field and insists that the number fills it: "1x" stops after one character
// and throws. The length is checked first so that the pointers stay inside the text.
int Digits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  if (at + count > text.size()) throw DataError(fmt::format("\"{}\" is not a date", text));
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
  if (error != std::errc() || end != text.data() + at + count)
    throw DataError(fmt::format("\"{}\" is not a date", text));
  return value;
}

}  // namespace

const std::vector<std::string>& LegacyEnumerations::Members(LegacyEnumeration enumeration) {
  const auto& all = Content().enumerations;
  const auto found = all.find(std::string(KeyOf(enumeration)));
  if (found == all.end())
    throw DataError(fmt::format("LegacyContent.json: enumerations: {} is missing", KeyOf(enumeration)));
  return found->second;
}

int32_t LegacyEnumerations::Parse(LegacyEnumeration enumeration, std::string_view name) {
  const auto& members = Members(enumeration);
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i] == name) return static_cast<int32_t>(i);
  // Position 0 is a real member, so a miss needs a negative value.
  return -1;
}

std::string LegacyEnumerations::Name(LegacyEnumeration enumeration, int32_t value) {
  const auto& members = Members(enumeration);
  if (value >= 0 && static_cast<size_t>(value) < members.size()) return members[static_cast<size_t>(value)];
  // ParseLegacyMember reads this number back, so a value without a name survives being written and
  // read again.
  return std::to_string(value);
}

// Empty text gives member 0. A number is taken as it stands, without checking that a member has
// it.
int32_t ParseLegacyMember(LegacyEnumeration enumeration, const std::string& text) {
  if (text.empty()) return 0;
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Only text that is a number to its last character counts; anything else, including a number too
  // large for int32_t, is looked up as a name.
  if (error == std::errc() && end == text.data() + text.size()) return number;
  const int32_t member = LegacyEnumerations::Parse(enumeration, text);
  if (member < 0) throw DataError(fmt::format("\"{}\" is not a {}", text, KeyOf(enumeration)));
  return member;
}

std::string LegacyDate::ToArchive() const {
  // Rounding down keeps 59.9 seconds at 59, where rounding to nearest would print 60. The fraction
  // is not written.
  const int whole = static_cast<int>(std::floor(date.second));
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}", date.year, date.month, date.day, date.hour, date.minute,
                     whole, date.isUtc ? "Z" : "");
}

void LegacyDate::FromArchive(const std::string& text) {
  // Reset first, so empty text, or text that throws below, leaves year 1 and not the previous
  // date.
  date = DateTime{.year = 1};
  if (text.empty()) return;
  // "yyyy-MM-ddTHH:mm:ss", then an optional fraction, then "Z" or an offset.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    throw DataError(fmt::format("\"{}\" is not a date", text));
  DateTime read{.year = Digits(text, 0, 4),
                .month = Digits(text, 5, 2),
                .day = Digits(text, 8, 2),
                .hour = Digits(text, 11, 2),
                .minute = Digits(text, 14, 2),
                .second = static_cast<double>(Digits(text, 17, 2))};
  size_t at = 19;
  // Each digit weighs a tenth of the one before: ".25" adds 2 * 0.1 + 5 * 0.01 = 0.25 seconds.
  // Afterwards `at` stands on the zone suffix or at the end of the text.
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, scale /= 10)
      read.second += (text[at] - '0') * scale;
  }
  // The limit of 61 admits a leap second, 60, together with its fraction.
  const bool valid = read.month >= 1 && read.month <= 12 && read.day >= 1 && read.day <= 31 && read.hour < 24 &&
                     read.minute < 60 && read.second < 61;
  if (!valid) throw DataError(fmt::format("\"{}\" is not a date", text));
  // Without a suffix isUtc stays false, and UnixTime() then takes the date as local time.
  if (at == text.size()) {
    date = read;
    return;
  }
  if (text.substr(at) == "Z") {
    read.isUtc = true;
    date = read;
    return;
  }
  // An offset is exactly six characters: sign, two digits, colon, two digits.
  if (text.size() != at + 6 || (text[at] != '+' && text[at] != '-') || text[at + 3] != ':')
    throw DataError(fmt::format("\"{}\" is not a date", text));
  // An offset names an instant: it is kept as that instant in UTC.
  const int offsetMinutes = (Digits(text, at + 1, 2) * 60 + Digits(text, at + 4, 2)) * (text[at] == '-' ? -1 : 1);
  // UnixSeconds must see the date marked as UTC, or it would apply the local zone as well. The
  // offset is then subtracted: 12:30 at +02:00 is 120 minutes ahead and becomes 10:30 UTC, while
  // at -02:00 it becomes 14:30.
  read.isUtc = true;
  date = UtcDate(UnixSeconds(read) - offsetMinutes * 60.0);
}

std::string LegacyDate::NumericText() const {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.month, date.day, date.year, date.hour, date.minute,
                     static_cast<int>(std::floor(date.second)));
}

std::string LegacyDate::GeneralText() const {
  // Hours 0 and 12 both show as 12, told apart by AM and PM; hour 15 becomes 3 PM.
  const int hour12 = date.hour % 12 == 0 ? 12 : date.hour % 12;
  return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", date.month, date.day, date.year, hour12, date.minute,
                     static_cast<int>(std::floor(date.second)), date.hour < 12 ? "AM" : "PM");
}

const std::string& LegacyContent::BlockId(int32_t legacyNumber) { return At(Content().numbers.blocks, legacyNumber); }

const std::string& LegacyContent::PickaxeId(int32_t legacyNumber) {
  return At(Content().numbers.pickaxes, legacyNumber);
}

const std::vector<std::string>& LegacyContent::PPSItemIds(LegacyItemFamily family) {
  const LegacyNumbers& numbers = Content().numbers;
  switch (family) {
    case LegacyItemFamily::BiomeItem:
      return numbers.biomeItems;
    case LegacyItemFamily::SeasonalItem:
      return numbers.seasonalItems;
    case LegacyItemFamily::SeasonalTreasure:
      return numbers.seasonalTreasures;
    case LegacyItemFamily::BossItem:
      return numbers.bossItems;
    case LegacyItemFamily::RareKey:
      return numbers.rareKeys;
  }
  return numbers.rareKeys;
}

const std::string& LegacyContent::PrimaryFurnaceId() { return Content().primaryFurnace; }

// The pointer refers to the entry in the loaded table, and null means that the id was not renamed.
const std::string* LegacyContent::RenamedPPSItem(const std::string& oldId) {
  const auto& renames = Content().renamedPPSItems;
  const auto found = renames.find(oldId);
  return found == renames.end() ? nullptr : &found->second;
}
