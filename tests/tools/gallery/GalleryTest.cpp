/*
 * Drives the gallery's pages with player scripts and checks what the pages report as text. Each
 * test hands a script and a window size to one helper, which forks, plays the script in the child
 * and passes the result back through files in a temporary folder. The tests then search that text
 * for labels that should or should not be there, after first requiring exit code 0.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/gallery/Gallery.h"
#include "tools/play/Player.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ostringstream text;
  // A file that cannot be opened adds nothing, so the result is then an empty string.
  text << std::ifstream(file).rdbuf();
  return text.str();
}

/// Plays `script` over the gallery in a child process, as its program does, and returns the exit code and answers.
std::pair<int, std::string> PlayGallery(const std::string& script, const std::string& size) {
  // Named before the fork, so parent and child agree on the folder although their process ids
  // differ.
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-gallery-test-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const pid_t child = fork();
  if (child == 0) {
    std::ofstream answers(folder / "answers"), errors(folder / "errors");
    Gallery::Register();
    const std::string data = (folder / "data").string();
    const char* argv[] = {"tunnelmancer-gallery", "--data-dir", data.c_str(),        "--size",
                          size.c_str(),           "--scene",    Gallery::PATH.data()};
    PlayOptions options;
    // The count must match the entries of argv. A value here means the flags ended the launch, and
    // 2 tells that apart from a death by signal, reported as -1.
    if (ReadPlayFlags(7, argv, options, answers, errors)) _exit(2);
    Player player(options, answers, errors);
    std::istringstream lines(script);
    const int code = player.Run(lines);
    // _exit runs no destructors, so text still buffered in the two streams would be lost without
    // these flushes.
    answers.flush();
    errors.flush();
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Both files are read before the folder goes; errors follow the answers, so a failed check
  // prints them too.
  std::pair<int, std::string> outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                                      ReadFile(folder / "answers") + ReadFile(folder / "errors")};
  fs::remove_all(folder);
  return outcome;
}

TEST(GalleryTest, ThePlayerPressesThroughThePagesAndListsWhatIsOnThem) {
  // The script presses controls by name rather than by position, so one text serves both the
  // upright and the sideways window.
  for (const std::string size : {"540x960", "1280x720"}) {
    const auto [code, answers] = PlayGallery(R"(wait 0.3
press Lists
wait 0.3
ui
press Fields
press Field
type ada@mine.example
key return
until 1 Submitted: ada@mine.example
press Kit
press Popup
wait 0.5
press Collect
wait 0.5
ui
)",
                                             size);
    ASSERT_EQ(code, 0) << size << ": " << answers;
    // The first ui answer is one line, taken before the popup was opened; the rest belongs to the
    // second.
    const std::string lists = answers.substr(0, answers.find('\n'));
    EXPECT_NE(lists.find("Copper Boots"), std::string::npos) << lists;
    EXPECT_NE(lists.find(R"("name":"StoreButton")"), std::string::npos) << lists;
    EXPECT_EQ(lists.find("Welcome back!"), std::string::npos);
    const std::string after = answers.substr(answers.find('\n') + 1);
    EXPECT_EQ(after.find("Welcome back!"), std::string::npos) << "the popup closes on Collect";
    EXPECT_NE(after.find("Popup"), std::string::npos);
  }
}

/// A circle drawn with the finger on the shapes pad of a 540x960 window, as script lines.
std::string DrawnCircle() {
  std::string lines;
  // Both ends are included, so step 24 returns to the start and closes the loop. Step 0 gives
  // "down 0.7037 0.5490", from 380/540 and 527/960.
  for (int step = 0; step <= 24; ++step) {
    const double turn = 2 * 3.14159265358979 * step / 24;
    const double x = (270 + 110 * std::cos(turn)) / 540, y = (527 + 100 * std::sin(turn)) / 960;
    lines += fmt::format("{} {:.4f} {:.4f}\nwait 0.02\n", step == 0 ? "down" : "move", x, y);
  }
  return lines + "up\n";
}

TEST(GalleryTest, TheGadgetPagesNameADrawnShapeCountTheColoursNoticesAndPasteWhatWasCopied) {
  const auto [code, answers] = PlayGallery("wait 0.3\npress Pads\nwait 0.3\n" + DrawnCircle() + R"(until 2 Circle, score
press Colour
press Gold
until 1 Picker: 2 changes, last #FFC83D
press Gold
wait 0.2
ui
press Clipboard
press Field
type dig deeper
press Copy
press Paste
until 1 Pasted: dig deeper
)",
                                           "540x960");
  ASSERT_EQ(code, 0) << answers;
  EXPECT_NE(answers.find("Text: 2 changes, last #FFC83D"), std::string::npos) << answers;
  // Gold is pressed again after the count reached 2, so a repeat that counted would show as 3.
  EXPECT_EQ(answers.find("3 changes"), std::string::npos) << "the colour it already has raises nothing";
}

TEST(GalleryTest, TheMotionPageCountsContactsNamesWhatIsUnderTheFingerAndSquashesOnTheSecondLayer) {
  // The orb is the fourth thing of the queries' upper row, where the stage shows it upright.
  const auto [code, answers] = PlayGallery(R"(wait 0.3
press Motion
wait 2
ui
press Queries
wait 0.5
tap 0.568 0.318
wait 0.2
ui
press Layers
press Hit
wait 0.2
ui
)",
                                           "540x960");
  ASSERT_EQ(code, 0) << answers;
  const size_t count = answers.find("Contacts with the box: ");
  ASSERT_NE(count, std::string::npos) << answers;
  // 23 is the length of the label searched for above, so the number starts right after it; stoi
  // stops at the first character that is no digit.
  EXPECT_GT(std::stoi(answers.substr(count + 23)), 0);
  EXPECT_NE(answers.find("Under the finger: runic orb 2"), std::string::npos) << answers;
  EXPECT_NE(answers.find("Layer 0: Walk   Layer 1: Hit   HitAnim: up"), std::string::npos) << answers;
}

}  // namespace
