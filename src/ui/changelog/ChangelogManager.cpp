/*
 * Reads, checks and scrubs release notes kept in a strict line format. SplitLines first cuts the
 * text into lines, and a few shared line tests decide what a line is, so reading and checking
 * agree on the format. Parse steps over what it can't place, while FindError hands the text to a
 * Validator that stops at the first broken rule. Parse and Scrub both ask IsShippedVersion whether
 * an entry may be seen. No state stays behind between calls: a Validator lives for one FindError
 * call and gathers its flags and counts as it walks down.
 */
#include "ui/changelog/ChangelogManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <regex>
#include <set>

namespace ChangelogManager {

namespace {

// Accepts '2.3' and '2.3.1' but not '2' or '2.3.X'. The static local compiles the regex once, on
// the first call, and later calls share it.
const std::regex& NumericVersionPattern() {
  static const std::regex pattern(R"(^\d+\.\d+(\.\d+)?$)");
  return pattern;
}
// Wants a capital X as the third part, as in '2.4.X'. CheckVersionAndCommit lets this form through
// on a draft entry alone.
const std::regex& PlaceholderVersionPattern() {
  static const std::regex pattern(R"(^\d+\.\d+\.X$)");
  return pattern;
}
const std::regex& CommitPattern() {
  static const std::regex pattern(R"(^[0-9a-f]{7,40}$)");
  return pattern;
}

// regex_match has to cover the whole text, and it has no overload for a string_view, hence the
// pair of iterators.
bool Matches(std::string_view text, const std::regex& pattern) {
  return std::regex_match(text.begin(), text.end(), pattern);
}

// substr clamps to the line's length, so a line shorter than the prefix compares unequal instead
// of being read past its end.
bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// An empty line counts as blank too; a tab counts as content.
bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

/// The value after `prefix` when the line at `index` starts with it.
std::optional<std::string> Field(const std::vector<std::string>& lines, size_t index, size_t end,
                                 std::string_view prefix) {
  // The range test comes first, so callers may ask about an index at the end and get nothing back.
  // With VersionPrefix, 'Version: 1.2.3' gives '1.2.3'.
  if (index >= end || !StartsWith(lines[index], prefix)) return std::nullopt;
  return lines[index].substr(prefix.size());
}

/// Reads the entry whose header stands just before `index`; leaves `index` at the next header or the end.
ChangelogEntry ParseEntry(const std::vector<std::string>& lines, size_t& index) {
  // The fields are tried in one fixed order, and index moves on when a field is found, so a
  // missing one leaves its line to the next test. With a Date above the Title, the Date is read
  // and the Title is stepped over below and stays absent.
  ChangelogEntry entry;
  const size_t end = lines.size();
  if (auto version = Field(lines, index, end, VersionPrefix)) {
    entry.Version = *version;
    ++index;
  }
  if ((entry.Title = Field(lines, index, end, TitlePrefix))) ++index;
  if ((entry.Date = Field(lines, index, end, DatePrefix))) ++index;
  if ((entry.Commit = Field(lines, index, end, CommitPrefix))) ++index;
  while (index < end && !IsHeaderLine(lines[index])) {
    // Without this step the loop would stand still on a line it can't place.
    if (!IsCategoryLine(lines[index])) {
      ++index;
      continue;
    }
    // A category named twice keeps only its second list.
    std::vector<std::string>& bullets = entry.Categories[CategoryName(lines[index])];
    bullets.clear();
    // A header has bullet level 0, so this loop can't run into the next entry. The lines are
    // stored whole because their indentation is what records their level.
    for (++index; index < end && ListItemLevel(lines[index]) > 0; ++index) bullets.push_back(lines[index]);
  }
  return entry;
}

std::string JoinedCategories() {
  std::string joined;
  for (const std::string& name : ValidCategories) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

/// Walks the entries of a text for `FindError`, keeping what the checks across entries need.
class Validator {
 public:
  // Members are initialised in the order they are declared, so lines must stay declared before
  // end, which is counted from it. appVersion is a view: the caller's string has to outlive the
  // Validator, as it does in FindError.
  Validator(std::string_view text, std::string_view appVersion, bool isReleaseBuild)
      : lines(SplitLines(text)), end(TrimmedLineCount(lines)), appVersion(appVersion), release(isReleaseBuild) {}

  // Tabs are looked for in the whole text before an entry is read, because the line tests know
  // spaces alone and would blame a tabbed line for something else. Entry then moves at past one
  // entry per turn, and Totals comes last, when the flags cover the whole text.
  std::optional<std::string> Run() {
    for (size_t at = 0; at < end; ++at) {
      if (lines[at].find('\t') != std::string::npos) {
        return fmt::format("Line {} contains a tab. Only spaces are allowed for indentation.", at + 1);
      }
    }
    size_t at = SkipBlank(0);
    while (at < end) {
      if (auto error = Entry(at)) return error;
      at = SkipBlank(at);
    }
    return Totals();
  }

 private:
  size_t SkipBlank(size_t at) const {
    while (at < end && IsBlank(lines[at])) ++at;
    return at;
  }

  /// Line numbers count from 1.
  static size_t Number(size_t index) { return index + 1; }

  // Checks one entry from its header down and leaves at on the next header or the end. It returns
  // at the first broken rule, so the flags set at the bottom come from entries that passed in
  // full.
  std::optional<std::string> Entry(size_t& at) {
    if (!IsHeaderLine(lines[at])) {
      return fmt::format("Line {}: Expected a header line of exactly {} dashes.", Number(at), HeaderDashCount);
    }
    ++at;
    // Kept because at has moved on by the time the version's form is checked, and the error should
    // point back here.
    const size_t versionLine = at;
    const auto version = Field(lines, at, end, VersionPrefix);
    if (!version) {
      return fmt::format("Line {}: The header must be followed by a '{}X.Y.Z' line.", Number(at), VersionPrefix);
    }
    if (!seenVersions.insert(*version).second)
      return fmt::format("Line {}: Duplicate version {}.", Number(at), *version);
    ++at;
    // The label is tested without its blank so that 'Title:Name' is reported as a bad title. A
    // test for TitlePrefix alone would take the line for a missing date.
    if (at < end && StartsWith(lines[at], TitleLabel)) {
      const auto title = Field(lines, at, end, TitlePrefix);
      // empty() has to be asked before front() and back(), which need at least one character.
      if (!title || title->empty() || title->front() == ' ' || title->back() == ' ') {
        return fmt::format(
            "Line {}: A '{}' line needs a name with no extra spaces around it. Delete the line if the update has no "
            "name.",
            Number(at), TitlePrefix);
      }
      ++at;
    }
    const auto date = Field(lines, at, end, DatePrefix);
    if (!date || IsBlank(*date)) {
      return fmt::format(
          "Line {}: The Version line (and its optional '{}' line) must be followed by a non-empty '{}' line.",
          Number(at), TitlePrefix, DatePrefix);
    }
    // An X in the date marks it as a placeholder. That stops a release build for the app's own
    // version and is let through elsewhere.
    if (release && *version == appVersion && date->find('X') != std::string::npos) {
      return fmt::format("Line {}: Version {} is shipping with a placeholder date. Set its real date.", Number(at),
                         *version);
    }
    ++at;
    const size_t commitLine = at;
    const auto commit = Field(lines, at, end, CommitPrefix);
    if (commit) ++at;
    // An entry without a commit line is no draft: it is held to the rules for shipped entries.
    const bool draft = commit && *commit == DraftCommit;
    if (auto error = CheckVersionAndCommit(*version, commit, draft, versionLine, commitLine)) return error;

    int bullets = 0;
    if (auto error = Categories(at, bullets)) return error;
    if (!draft && bullets == 0) {
      return fmt::format("Line {}: Version {} has shipped and needs at least one category.", Number(versionLine),
                         *version);
    }
    // Set after the checks, so that the first shipped entry still finds this false and has to
    // record its commit.
    if (!draft) shippedSeen = true;
    if (*version == appVersion) {
      appVersionEntry = true;
      appVersionBullets += bullets;
    }
    // A draft doesn't count here, even one labelled with the app's own version.
    if (!draft && IsShippedVersion(*version, appVersion)) shippedAtOrBelow = true;
    return std::nullopt;
  }

  // The version's form is judged first, then drafts and shipped entries part ways. For an app at
  // 2.3.0 a draft may be called '2.3.0' or '2.4.X' but not '2.4.0', and it must stand above the
  // shipped entries.
  std::optional<std::string> CheckVersionAndCommit(const std::string& version, const std::optional<std::string>& commit,
                                                   bool draft, size_t versionLine, size_t commitLine) {
    const bool placeholder = Matches(version, PlaceholderVersionPattern());
    if (!Matches(version, NumericVersionPattern()) && !(draft && placeholder)) {
      return fmt::format(
          "Line {}: Version '{}' must be all digits in the format 'X.Y' or 'X.Y.Z'. Only the draft entry ('{}{}') may "
          "end in '.X'.",
          Number(versionLine), version, CommitPrefix, DraftCommit);
    }
    if (draft) {
      if (shippedSeen) {
        return fmt::format(
            "Line {}: '{}{}' is only allowed above every shipped entry. Version {} has shipped and must record its "
            "commit SHA.",
            Number(commitLine), CommitPrefix, DraftCommit, version);
      }
      if (version != appVersion && !placeholder) {
        return fmt::format(
            "Line {}: A draft entry must be labeled with the current AppVersion ({}) or a placeholder ending in '.X', "
            "not {}.",
            Number(versionLine), appVersion, version);
      }
      return std::nullopt;
    }
    if (commit && !Matches(*commit, CommitPattern())) {
      return fmt::format("Line {}: Commit '{}' must be a 7-40 character lowercase hex SHA, or '{}' on the draft entry.",
                         Number(commitLine), *commit, DraftCommit);
    }
    // Shipped entries further down may leave the line out, since shippedSeen is true by then.
    if (!commit && !shippedSeen) {
      return fmt::format(
          "Line {}: Version {} is the newest shipped entry and must record the SHA it shipped from in a '{}' line.",
          Number(versionLine), version, CommitPrefix);
    }
    return std::nullopt;
  }

  // Reads the categories up to the next header and adds their bullets to the entry's count. A
  // category can be judged only once it closes, because its bullets follow its name.
  std::optional<std::string> Categories(size_t& at, int& bullets) {
    std::set<std::string> names;
    std::optional<size_t> openCategory;
    int openBullets = 0;
    int previousLevel = 0;
    // Called when another category starts and once more after the loop; without that second call
    // the last category could be empty unnoticed. The error points at the category's own line.
    const auto closeCategory = [&]() -> std::optional<std::string> {
      if (openCategory && openBullets == 0) {
        return fmt::format("Line {}: Category '{}' has no bullets. Expected '    - ' (4 spaces, dash, space).",
                           Number(*openCategory), CategoryName(lines[*openCategory]));
      }
      return std::nullopt;
    };
    for (; at < end && !IsHeaderLine(lines[at]); ++at) {
      const std::string& line = lines[at];
      if (IsBlank(line)) continue;
      // A bullet above the first category falls through and is reported as a missing category
      // line.
      if (const int level = ListItemLevel(line); level > 0 && openCategory) {
        // Levels deepen one step at a time but may drop back freely: 1, 2, 3, 1 passes, while 1
        // then 3 fails because 3 > 1 + 1. A category starts from 0, so its first bullet must be
        // level 1.
        if (level > previousLevel + 1) {
          return fmt::format("Line {}: A level {} bullet must follow a level {} bullet.", Number(at), level, level - 1);
        }
        previousLevel = level;
        ++openBullets;
        ++bullets;
        // Markers are gathered rather than refused here, so that Totals can give their number
        // along with the first line.
        if (line.find(GptMarker) != std::string::npos && !firstMarker) firstMarker = at;
        if (line.find(GptMarker) != std::string::npos) ++markers;
        continue;
      }
      if (!IsCategoryLine(line)) {
        return fmt::format("Line {}: Expected a category line: exactly 2 spaces, a category name, a colon.",
                           Number(at));
      }
      if (auto error = closeCategory()) return error;
      const std::string name = CategoryName(line);
      if (std::ranges::find(ValidCategories, name) == ValidCategories.end()) {
        return fmt::format("Line {}: Unknown category '{}'. Valid categories: {}.", Number(at), name,
                           JoinedCategories());
      }
      if (!names.insert(name).second) {
        return fmt::format(
            "Line {}: Category '{}' appears twice in this entry; only the second one's bullets would be shown.",
            Number(at), name);
      }
      // These are reset after closeCategory, which still needs the line and count of the category
      // before.
      openCategory = at;
      openBullets = 0;
      previousLevel = 0;
    }
    return closeCategory();
  }

  // Judges the text as a whole. The first two rules bind release builds; the last two hold for
  // other builds as well.
  std::optional<std::string> Totals() const {
    const std::string version(appVersion);
    if (release && !appVersionEntry) return "No entry for the current AppVersion (" + version + ").";
    if (release && appVersionBullets == 0) {
      return "The entry for the current AppVersion (" + version +
             ") has no bullets; the changelog screen would show "
             "it empty.";
    }
    if (!shippedAtOrBelow) {
      return "No entry at or below the current AppVersion (" + version + "); the changelog screen would be empty.";
    }
    if (markers > 0) {
      return fmt::format(
          "{} bullet(s) still carry a '{} …]' marker (first at line {}). Review them and strip the "
          "marker before shipping.",
          markers, GptMarker, Number(*firstMarker));
    }
    return std::nullopt;
  }

  std::vector<std::string> lines;
  // Lines from here on are blank and stay unchecked.
  size_t end;
  std::string_view appVersion;
  bool release;
  std::set<std::string> seenVersions;
  bool shippedSeen = false;
  bool appVersionEntry = false;
  int appVersionBullets = 0;
  bool shippedAtOrBelow = false;
  int markers = 0;
  // An index from 0, set together with the first count in markers, so Totals may dereference it
  // once markers is above 0.
  std::optional<size_t> firstMarker;
};

}  // namespace

// 'a\r\nb\n' gives 'a', 'b' and a last empty line, and an empty text gives one empty line, so the
// result is never empty.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t feed = text.find('\n', start);
    std::string line(text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  return lines;
}

bool IsHeaderLine(std::string_view line) {
  return line.size() == HeaderDashCount && std::ranges::all_of(line, [](char c) { return c == '-'; });
}

// A third blank rules out bullets, which are indented by at least four, so no line is both a
// category and a bullet.
bool IsCategoryLine(std::string_view line) {
  return StartsWith(line, "  ") && !StartsWith(line, "   ") && line.size() > 2 && line.back() == ':';
}

// The line must have passed IsCategoryLine, or the length below could wrap around. '  Fixes:' has
// 8 characters: 5 are taken from position 2, giving 'Fixes'.
std::string CategoryName(std::string_view line) { return std::string(line.substr(2, line.size() - 3)); }

// The indentation must fit exactly: level 1 needs its dash at position 4, level 2 at 6, level 3 at
// 8. With five blanks the result is 0.
int ListItemLevel(std::string_view line) {
  for (const int level : {1, 2, 3}) {
    const size_t blanks = 2 + 2 * static_cast<size_t>(level);
    if (line.size() >= blanks + 2 && line.find_first_not_of(' ') == blanks && line.substr(blanks, 2) == "- ") {
      return level;
    }
  }
  return 0;
}

// Counts down from the end, looking at count - 1, so the unsigned counter stops at 0 without
// wrapping.
size_t TrimmedLineCount(const std::vector<std::string>& lines) {
  for (size_t count = lines.size(); count > 0; --count) {
    if (!IsBlank(lines[count - 1])) return count;
  }
  return 0;
}

// Comparing numbers puts 2.10 after 2.9, which comparing text would not.
int CompareVersions(std::string_view a, std::string_view b) {
  const auto parts = [](std::string_view version) {
    std::vector<long long> numbers;
    for (const std::string& part : [&] {
           std::vector<std::string> split;
           size_t start = 0;
           for (size_t dot; (dot = version.find('.', start)) != std::string_view::npos; start = dot + 1) {
             split.emplace_back(version.substr(start, dot - start));
           }
           split.emplace_back(version.substr(start));
           return split;
         }()) {
      // from_chars leaves number untouched when it finds no digits, so a part such as 'X' counts
      // as 0.
      long long number = 0;
      std::from_chars(part.data(), part.data() + part.size(), number);
      numbers.push_back(number);
    }
    return numbers;
  };
  const std::vector<long long> left = parts(a), right = parts(b);
  for (size_t at = 0; at < std::max(left.size(), right.size()); ++at) {
    const long long l = at < left.size() ? left[at] : 0;
    const long long r = at < right.size() ? right[at] : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

// The pattern is tested before comparing, because '2.4.X' would otherwise compare as 2.4.0 and
// could pass as shipped.
bool IsShippedVersion(std::string_view version, std::string_view appVersion) {
  return !version.empty() && Matches(version, NumericVersionPattern()) && CompareVersions(version, appVersion) <= 0;
}

// Lines above the first header are passed over. ParseEntry stops at the next header or the end, so
// the loop goes on from there without a step of its own.
std::vector<ChangelogEntry> Parse(std::string_view text, std::string_view appVersion, bool showUnreleased) {
  const std::vector<std::string> lines = SplitLines(text);
  std::vector<ChangelogEntry> entries;
  size_t at = 0;
  while (at < lines.size()) {
    if (!IsHeaderLine(lines[at])) {
      ++at;
      continue;
    }
    ++at;
    ChangelogEntry entry = ParseEntry(lines, at);
    if (showUnreleased || IsShippedVersion(entry.Version, appVersion)) entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<std::string> FindError(std::string_view text, std::string_view appVersion, bool isReleaseBuild) {
  return Validator(text, appVersion, isReleaseBuild).Run();
}

// Works on whole lines, so the kept entries come through as written, apart from carriage returns
// and blank lines at the end. Lines above the first header are kept, as dropping starts out false.
std::string Scrub(std::string_view text, std::string_view appVersion, bool keepUnreleased) {
  const std::vector<std::string> lines = SplitLines(text);
  const size_t end = TrimmedLineCount(lines);
  std::string scrubbed;
  bool dropping = false;
  for (size_t at = 0; at < end; ++at) {
    if (IsHeaderLine(lines[at])) {
      const auto version = Field(lines, at + 1, end, VersionPrefix);
      // Decided at a header and held until the next. An entry with no readable version gets the
      // empty string, which is not a shipped version, so it is dropped as well.
      dropping = !keepUnreleased && !IsShippedVersion(version.value_or(""), appVersion);
    }
    if (dropping || StartsWith(lines[at], CommitPrefix)) continue;
    scrubbed += lines[at] + "\n";
  }
  return scrubbed;
}

}  // namespace ChangelogManager
