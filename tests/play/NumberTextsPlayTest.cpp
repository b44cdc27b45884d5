#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/PlayProcess.h"
#include "ui/kit/Theme.h"

namespace fs = std::filesystem;

namespace {

/// Opens every menu and every tab, and lists what each shows.
constexpr const char* WALK = R"(press ItemsButton
wait 1
ui
press Tab1
wait 0.5
ui
press Tab2
wait 0.5
ui
press Tab3
wait 0.5
ui
press StoreButton
wait 1
ui
press Tab1
wait 0.5
ui
press HeroButton
wait 1
ui
press Tab1
wait 0.5
ui
press ChestsButton
wait 1
ui
press MapButton
wait 1
ui
press Tab1
wait 0.5
ui
press Tab2
wait 0.5
ui
press MoreButton
wait 1
ui
press Tab1
wait 0.5
ui
)";

/// The visible texts of every `ui` answer, one a line.
std::vector<std::string> VisibleTexts(const std::string& answers) {
  std::vector<std::string> texts;
  const std::regex list(R"re("texts":\[(.*?)\],"controls")re");
  const std::regex text(R"re("((?:[^"\\]|\\.)*)")re");
  for (auto found = std::sregex_iterator(answers.begin(), answers.end(), list); found != std::sregex_iterator();
       ++found) {
    const std::string inside = (*found)[1];
    for (auto one = std::sregex_iterator(inside.begin(), inside.end(), text); one != std::sregex_iterator(); ++one) {
      texts.push_back((*one)[1]);
    }
  }
  return texts;
}

/// What the one number style rules out: a float's tail, a suffix glued to its number, a plural after "1", and one
/// text that writes one number with every digit grouped and another with a suffix. Read a few minutes into a fresh
/// game upright, and on a save of five prestiges, with its large numbers, sideways.
TEST(LongNumberTextsPlay, NoScreenShowsAFloatTailAGluedSuffixAPluralAfterOneOrTwoFormsInOneText) {
  const std::regex stray(
      R"(\d\.\d{3,}|\d[KMBT]\b|(^|[^\d.,])1 (picks|blocks|cards|wins|days|pearls|crystals|times)\b)");
  // Every digit grouped, not the thousands of a suffixed figure ("1,234,567,890,123 K").
  const std::regex grouped(R"(\d,\d{3}(?![\d,])(?! (K|M|B|T|Qa|Qi|Sx|Sp|Oc|No|Dc)\b))");
  const std::regex suffixed(R"((^|[^\d,])\d{1,3}(\.\d{1,2})? (K|M|B|T|Qa|Qi|Sx|Sp|Oc|No|Dc)\b)");
  struct Case {
    const char* size;
    const char* save;
    const char* play;
  };
  // The walk waits a while after the automatic player: a pickaxe power it set off last holds the screen's taps
  // while it runs.
  for (const Case& c : {Case{"540x960", nullptr, "wait 3\nautoplay 240\nwait 20\n"},
                        // Only the welcome back is closed: where the automatic player stops depends on the
                        // machine's speed, and a popup it left open over the bar would stop the walk.
                        Case{"960x540", FIFTH_PRESTIGE_SAVE, "wait 3\npress Close\nwait 2\n"}}) {
    SCOPED_TRACE(c.size);
    const fs::path folder = fs::temp_directory_path() / fmt::format("number-texts-{}-{}", getpid(), c.size);
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    if (c.save) fs::copy_file(c.save, folder / "data" / "quorvel-fifth.json");
    const PlayOutcome run = PlayInOwnProcess(
        {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline", "--size", c.size},
        std::string(c.play) + WALK, folder / "answers", folder / "errors");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> texts = VisibleTexts(run.answers);
    EXPECT_GT(texts.size(), 200u) << "every menu and tab was read";
    for (const std::string& text : texts) {
      EXPECT_FALSE(std::regex_search(text, stray)) << text;
      EXPECT_FALSE(std::regex_search(text, grouped) && std::regex_search(text, suffixed)) << text;
    }
    fs::remove_all(folder);
  }
}

}  // namespace

namespace {

/// Every text the walk of every menu and tab shows on a save of five prestiges, upright and sideways, is set at the
/// floor or over it: a control short of room for its words grows, wraps or lays its parts out otherwise, and never
/// shrinks them under it.
TEST(TextFloorPlay, NoMenuOrTabSetsATextUnderTheFloorEitherWay) {
  for (const char* size : {"540x960", "960x540"}) {
    SCOPED_TRACE(size);
    const fs::path folder = fs::temp_directory_path() / fmt::format("text-floor-{}-{}", getpid(), size);
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::copy_file(FIFTH_PRESTIGE_SAVE, folder / "data" / "quorvel-fifth.json");
    const std::string walk = std::regex_replace(std::string(WALK), std::regex("^ui$", std::regex::multiline), "looks");
    const PlayOutcome run = PlayInOwnProcess(
        {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline", "--size", size},
        "wait 3\npress Close\nwait 2\n" + walk, folder / "answers", folder / "errors");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::istringstream answers(run.answers);
    int screens = 0;
    for (std::string line; std::getline(answers, line);) {
      if (!line.starts_with("{\"texts\"")) continue;
      ++screens;
      const nlohmann::json screen = nlohmann::json::parse(line);
      for (const auto& text : screen.at("texts")) {
        EXPECT_GE(text.at("pixels").get<float>(), Theme::SmallestText - 0.01f) << text.at("text").get<std::string>();
      }
    }
    EXPECT_EQ(screens, 14) << "every menu and tab was looked at";
    fs::remove_all(folder);
  }
}

}  // namespace
