/*
 * Checks the lookup of game texts loaded from a folder of JSON files, the filling of their
 * parameters and the record of terms not found. The store is reached through static calls, so each
 * test loads its own folder before it asks for a text. The last test replaces one file between
 * loads to show that a failed load leaves the earlier texts in use.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/canvas/Label.h"
#include "engine/data/DataError.h"
#include "engine/data/Terms.h"

namespace {

namespace fs = std::filesystem;

class TermsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("terms-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // a load reads it.
  void Write(const std::string& name, std::string_view json) { std::ofstream(folder / name) << json; }

  fs::path folder;
};

TEST_F(TermsTest, LooksUpWithoutCaseAndFillsParameters) {
  Write("popup.json", R"({"UI_POPUP": {"Hello": "Hello, {[NAME]}! {[NAME]} has {[NUM]} {[ITEM]}."}})");
  Write("rarity.json", R"({"RARITY": {"EPIC": "Epic"}})");
  // Does not parse as JSON, so the load succeeds only if it passes this file over.
  Write("notes.txt", "not a text file");
  Terms::LoadFolder(folder);

  EXPECT_EQ(Terms::Get("rarity/epic"), "Epic");
  // Filling is a single pass: the {[NUM]} brought in by the name stays as it is. A placeholder
  // without a value stays too, and an unused value is ignored.
  EXPECT_EQ(Terms::Get("UI_POPUP/hello", {{"NAME", "Ada {[NUM]}"}, {"NUM", "3"}, {"UNUSED", "x"}}),
            "Hello, Ada {[NUM]}! Ada {[NUM]} has 3 {[ITEM]}.");
  EXPECT_TRUE(Terms::Has("Ui_Popup/HELLO"));
  EXPECT_TRUE(Terms::MissingTerms().empty());
}

TEST_F(TermsTest, AWordFollowsTheNumberItIsGiven) {
  Write("goals.json", R"({"GOALS": {"OPEN": "Open {[NUM]} {[NUM|chest|chests]}{[NUM|| in a row]}"}})");
  Terms::LoadFolder(folder);
  // The first form is for exactly 1 and the second for the rest. 0 takes the plural, and 11 shows
  // that the last digit does not decide.
  const std::pair<const char*, const char*> cases[] = {{"1", "Open 1 chest"},
                                                       {"0", "Open 0 chests in a row"},
                                                       {"2", "Open 2 chests in a row"},
                                                       {"11", "Open 11 chests in a row"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(Terms::Get("GOALS/OPEN", {{"NUM", number}}), text);
  EXPECT_EQ(Terms::Get("GOALS/OPEN"), "Open {[NUM]} {[NUM|chest|chests]}{[NUM|| in a row]}") << "nothing given";
  EXPECT_EQ(FillParameters("{[N|boss|bosses]} left", {{"N", "1"}}), "boss left") << "labels pick the same way";
}

TEST_F(TermsTest, AMissingTermGivesItsKeyAndIsRemembered) {
  Terms::LoadFolder(folder);
  EXPECT_EQ(Terms::Get("UI_POPUP/Nothing"), "UI_POPUP/Nothing");
  // Asked for twice but listed once, in the order of first asking.
  Terms::Get("UI_POPUP/Nothing");
  Terms::Get("STAT/LUCK");
  EXPECT_EQ(Terms::MissingTerms(), (std::vector<std::string>{"UI_POPUP/Nothing", "STAT/LUCK"}));
  Terms::ForgetMissingTerms();
  EXPECT_TRUE(Terms::MissingTerms().empty());
}

TEST_F(TermsTest, ATermGivenTwiceOrADamagedFileFailsTheLoadAndKeepsTheOldTexts) {
  Write("a.json", R"({"UI_POPUP": {"Hello": "Hi"}})");
  Terms::LoadFolder(folder);
  // Differs from the term in a.json only in case, which still makes it the same term.
  Write("b.json", R"({"ui_popup": {"HELLO": "Hey"}})");
  try {
    Terms::LoadFolder(folder);
    // Without this, a load that does not throw would pass the test unnoticed.
    FAIL() << "the load succeeded";
  } catch (const DataError& error) {
    EXPECT_STREQ(error.what(), "b.json: ui_popup/HELLO is given in a.json as well");
  }
  EXPECT_EQ(Terms::Get("UI_POPUP/Hello"), "Hi");

  // Takes the place of the clashing file, so the only thing wrong now is a number where a text
  // belongs.
  Write("b.json", R"({"UI_POPUP": {"Bye": 1}})");
  try {
    Terms::LoadFolder(folder);
    FAIL() << "the load succeeded";
  } catch (const DataError& error) {
    EXPECT_STREQ(error.what(), "b.json: UI_POPUP.Bye: expected a text, found a number");
  }
}

}  // namespace
