#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/OrderedMap.h"

/// One release of the notes: its version, name, date, commit and the bullet lines of each category.
struct ChangelogEntry {
  std::string Version;
  /// Absent when the line is missing.
  std::optional<std::string> Title;
  std::optional<std::string> Date;
  std::optional<std::string> Commit;
  /// Each bullet line kept whole, indentation and all, in the order the categories are written.
  OrderedMap<std::string, std::vector<std::string>> Categories;
  /// The body the changelog screen shows, built by it.
  std::string AllCategoryText;
};

/// Reads the release notes in their strict line format, keeps only the versions that have shipped, and offers the
/// notes' authors a validator that names the first broken line and a scrubber that drops unreleased entries.
///
/// An entry starts with a line of 99 dashes, then "Version: 1.2.3", an optional "Title: ", "Date: " and an optional
/// "Commit: "; then categories ("  Fixes:") of bullets indented by four, six or eight blanks and "- ".
namespace ChangelogManager {

inline const std::vector<std::string> ValidCategories = {
    "Info",        "Major Features", "Minor Features", "Features", "Audio",   "Graphics", "Optimizations",
    "Progression", "Balance",        "Localizations",  "Changes",  "Removed", "Fixes"};
inline constexpr std::string_view DraftCommit = "X";
inline constexpr std::string_view GptMarker = "[GPT";
inline constexpr size_t HeaderDashCount = 99;
inline constexpr std::string_view VersionPrefix = "Version: ";
inline constexpr std::string_view TitleLabel = "Title:";
inline constexpr std::string_view TitlePrefix = "Title: ";
inline constexpr std::string_view DatePrefix = "Date: ";
inline constexpr std::string_view CommitPrefix = "Commit: ";

/// The entries, newest first, that have shipped by `appVersion` (all of them with `showUnreleased`). Malformed lines
/// are skipped; this never fails.
std::vector<ChangelogEntry> Parse(std::string_view text, std::string_view appVersion, bool showUnreleased);
/// The first problem, with its line number from 1; none when the text is sound.
std::optional<std::string> FindError(std::string_view text, std::string_view appVersion, bool isReleaseBuild);
/// The text without unreleased entries (unless `keepUnreleased`) and without any "Commit: " line.
std::string Scrub(std::string_view text, std::string_view appVersion, bool keepUnreleased);
/// All digits ("X.Y" or "X.Y.Z") and not later than `appVersion`.
bool IsShippedVersion(std::string_view version, std::string_view appVersion);
/// -1, 0 or 1, comparing the dotted parts as numbers; a missing part counts 0, so 2.3 equals 2.3.0.
int CompareVersions(std::string_view a, std::string_view b);

// The line tests.
/// Split at line feeds, each line without a trailing carriage return.
std::vector<std::string> SplitLines(std::string_view text);
bool IsHeaderLine(std::string_view line);
bool IsCategoryLine(std::string_view line);
std::string CategoryName(std::string_view line);
/// 1, 2 or 3 for a bullet indented by four, six or eight blanks; 0 for anything else.
int ListItemLevel(std::string_view line);
/// Lines up to and including the last one that is not blank.
size_t TrimmedLineCount(const std::vector<std::string>& lines);

}  // namespace ChangelogManager
