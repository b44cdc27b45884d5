/*
 * Checks the parser, version comparison, scrubber and validator of the changelog notes against
 * texts built in memory, and then against the real notes file. Entry assembles one entry in the
 * layout the parser reads, and the tests join several entries to form a whole text. Parse and
 * Scrub return what a player may see, while FindError returns the first problem as a message, or
 * nullopt when there is none. Many expected messages carry a line number counted from Entry's
 * layout, so a change to that layout shifts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "ui/changelog/ChangelogManager.h"

namespace {

namespace CM = ChangelogManager;

// Exactly 99 dashes open an entry; 98 or 100 do not.
const std::string HEADER(99, '-');

/// One entry of the notes; an empty title, date or commit leaves its line out.
std::string Entry(const std::string& version, const std::string& commit = "",
                  const std::string& body = "  Fixes:\n    - A fix.\n", const std::string& title = "",
                  const std::string& date = "2026-01-01") {
  std::string text = HEADER + "\nVersion: " + version + "\n";
  if (!title.empty()) text += "Title: " + title + "\n";
  if (!date.empty()) text += "Date: " + date + "\n";
  if (!commit.empty()) text += "Commit: " + commit + "\n";
  return text + body;
}

// Reduces entries to their version strings, in order, so one comparison covers both which entries
// were kept and how they are sorted.
std::vector<std::string> Versions(const std::vector<ChangelogEntry>& entries) {
  std::vector<std::string> versions;
  for (const ChangelogEntry& entry : entries) versions.push_back(entry.Version);
  return versions;
}

TEST(ChangelogManager, ShowsOnlyTheVersionsThatHaveShipped) {
  // At version 2.3 the draft 2.3.X and the higher 2.4 and 2.3.1 are held back, which leaves 2.3
  // and 2.2.9. Passing true lifts that filter and gives all five.
  const std::string text =
      Entry("2.3.X", "X") + Entry("2.4", "abcdef1") + Entry("2.3.1") + Entry("2.3") + Entry("2.2.9");
  EXPECT_EQ(Versions(CM::Parse(text, "2.3", false)), (std::vector<std::string>{"2.3", "2.2.9"}));
  EXPECT_EQ(CM::Parse(text, "2.3", true).size(), 5u);
  // A missing part counts as 0, and parts compare as numbers from the left: 10 beats 9 although
  // "2.10" sorts before "2.9" as text, and 1 against 2 settles the last pair before the 9s matter.
  EXPECT_EQ(CM::CompareVersions("2.3", "2.3.0"), 0);
  EXPECT_EQ(CM::CompareVersions("2.10", "2.9"), 1);
  EXPECT_EQ(CM::CompareVersions("1.9.9", "2"), -1);
}

TEST(ChangelogManager, ReadsTheFieldsAndKeepsOnlyTheSecondListOfARepeatedCategory) {
  const std::string text =
      "stray line before any entry\n" +
      Entry("1.1", "abcdef1", "  Fixes:\n    - old\n  Audio:\n    - beep\n  Fixes:\n    - new\n      - deeper\n",
            "Deep Roots");
  const auto entries = CM::Parse(text, "1.1", false);
  // Stops the test here on a wrong count, because indexing an empty vector below would be
  // undefined.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Title, "Deep Roots");
  EXPECT_EQ(entries[0].Date, "2026-01-01");
  EXPECT_EQ(entries[0].Commit, "abcdef1");
  ASSERT_EQ(entries[0].Categories.size(), 2u);
  // Fixes leads although Audio precedes it alphabetically and its second list comes after Audio,
  // so a repeated category keeps its first place while its bullets are replaced.
  EXPECT_EQ(entries[0].Categories.begin()->first, "Fixes");
  // Bullets keep their leading spaces, which carry the nesting level: four for the first level and
  // two more for each deeper one.
  EXPECT_EQ(entries[0].Categories.at("Fixes"), (std::vector<std::string>{"    - new", "      - deeper"}));
}

TEST(ChangelogManager, AHeaderOfTheWrongLengthStartsNoEntryAndIsReported) {
  for (const size_t dashes : {98u, 100u}) {
    const std::string text = std::string(dashes, '-') + "\nVersion: 1.0\nDate: d\nCommit: abcdef1\n  Fixes:\n    - x\n";
    // Passing true rules out the version filter as the reason for the empty result.
    EXPECT_TRUE(CM::Parse(text, "1.0", true).empty()) << dashes;
    EXPECT_EQ(CM::FindError(text, "1.0", false), "Line 1: Expected a header line of exactly 99 dashes.") << dashes;
  }
}

TEST(ChangelogManager, ScrubDropsTheDraftAndEveryCommitLine) {
  // The extra newlines at the end check that trailing blank lines are trimmed too: the expected
  // text ends in a single newline.
  const std::string text = Entry("9.9.X", "X") + Entry("1.0", "abcdef1") + "\n\n";
  const std::string scrubbed = CM::Scrub(text, "1.0", false);
  EXPECT_EQ(scrubbed, HEADER + "\nVersion: 1.0\nDate: 2026-01-01\n  Fixes:\n    - A fix.\n");
  EXPECT_NE(CM::Scrub(text, "1.0", true).find("9.9.X"), std::string::npos);
}

TEST(ChangelogManager, FindErrorNamesTheFirstBrokenLine) {
  // One text to validate and the message expected for it.
  struct Case {
    std::string text;
    std::string appVersion;
    // Passed as the last argument of FindError; the cases about a placeholder date, or a current
    // version with no entry or no bullets, set it to true.
    bool release;
    std::string error;
  };
  const std::vector<Case> cases = {
      {Entry("1.0", "abcdef1", "  Fixes:\n\t- tab\n"), "1.0", false,
       "Line 6 contains a tab. Only spaces are allowed for indentation."},
      {HEADER + "\nDate: d\n", "1.0", false, "Line 2: The header must be followed by a 'Version: X.Y.Z' line."},
      {Entry("1.0", "abcdef1") + Entry("1.0"), "1.0", false, "Line 8: Duplicate version 1.0."},
      {HEADER + "\nVersion: 1.0\nTitle:  Padded\nDate: d\n", "1.0", false,
       "Line 3: A 'Title: ' line needs a name with no extra spaces around it. Delete the line if the update has no "
       "name."},
      {Entry("1.0", "abcdef1", "", "", ""), "1.0", false,
       "Line 3: The Version line (and its optional 'Title: ' line) must be followed by a non-empty 'Date: ' line."},
      {Entry("1.0", "abcdef1", "  Fixes:\n    - x\n", "", "2026-XX-01"), "1.0", true,
       "Line 3: Version 1.0 is shipping with a placeholder date. Set its real date."},
      {Entry("1.0.X", "abcdef1"), "1.0", false,
       "Line 2: Version '1.0.X' must be all digits in the format 'X.Y' or 'X.Y.Z'. Only the draft entry ('Commit: X') "
       "may end in '.X'."},
      {Entry("1.0", "abcdef1") + Entry("1.1", "X"), "1.0", false,
       "Line 10: 'Commit: X' is only allowed above every shipped entry. Version 1.1 has shipped and must record its "
       "commit SHA."},
      {Entry("3.0", "X") + Entry("1.0", "abcdef1"), "1.0", false,
       "Line 2: A draft entry must be labeled with the current AppVersion (1.0) or a placeholder ending in '.X', not "
       "3.0."},
      {Entry("1.0", "ABCDEF1"), "1.0", false,
       "Line 4: Commit 'ABCDEF1' must be a 7-40 character lowercase hex SHA, or 'X' on the draft entry."},
      {Entry("1.0"), "1.0", false,
       "Line 2: Version 1.0 is the newest shipped entry and must record the SHA it shipped from in a 'Commit: ' line."},
      {Entry("1.0", "abcdef1", "   Fixes:\n"), "1.0", false,
       "Line 5: Expected a category line: exactly 2 spaces, a category name, a colon."},
      {Entry("1.0", "abcdef1", "  Bugs:\n    - x\n"), "1.0", false,
       "Line 5: Unknown category 'Bugs'. Valid categories: Info, Major Features, Minor Features, Features, Audio, "
       "Graphics, Optimizations, Progression, Balance, Localizations, Changes, Removed, Fixes."},
      {Entry("1.0", "abcdef1", "  Fixes:\n    - a\n\n  Fixes:\n    - b\n"), "1.0", false,
       "Line 8: Category 'Fixes' appears twice in this entry; only the second one's bullets would be shown."},
      {Entry("1.0", "abcdef1", "  Fixes:\n        - too deep\n"), "1.0", false,
       "Line 6: A level 3 bullet must follow a level 2 bullet."},
      {Entry("1.0", "abcdef1", "  Fixes:\n  Audio:\n    - x\n"), "1.0", false,
       "Line 5: Category 'Fixes' has no bullets. Expected '    - ' (4 spaces, dash, space)."},
      {Entry("1.0", "abcdef1", ""), "1.0", false, "Line 2: Version 1.0 has shipped and needs at least one category."},
      {Entry("0.9", "abcdef1"), "1.0", true, "No entry for the current AppVersion (1.0)."},
      {Entry("1.0", "X", "") + Entry("0.9", "abcdef1"), "1.0", true,
       "The entry for the current AppVersion (1.0) has no bullets; the changelog screen would show it empty."},
      {Entry("2.0", "abcdef1"), "1.0", false,
       "No entry at or below the current AppVersion (1.0); the changelog screen would be empty."},
  };
  // The text is printed on failure because nothing else identifies the case, and EXPECT lets the
  // remaining cases run.
  for (const Case& c : cases) EXPECT_EQ(CM::FindError(c.text, c.appVersion, c.release), c.error) << c.text;
}

TEST(ChangelogManager, FindErrorCountsReviewMarkersLast) {
  const std::string text = Entry("1.0", "abcdef1", "  Fixes:\n    - a\n    - b\n    - c\n    - [GPT draft] d\n") +
                           Entry("0.9", "", "  Audio:\n    - [GPT] e\n");
  EXPECT_EQ(CM::FindError(text, "1.0", true),
            "2 bullet(s) still carry a '[GPT …]' marker (first at line 9). Review them and strip the marker before "
            "shipping.");
  EXPECT_EQ(CM::FindError(Entry("1.0", "abcdef1"), "1.0", true), std::nullopt);
}

TEST(ChangelogManager, TheShippedNotesAreSoundForThisVersion) {
  // Uses the real notes and the version being built, so raising the version without adding its
  // entry fails here.
  const std::string text = ReadFile(Paths::Asset("data/text/pages/changelog.txt"));
  EXPECT_EQ(CM::FindError(text, TUNNELMANCER_VERSION, true), std::nullopt);
}

}  // namespace
