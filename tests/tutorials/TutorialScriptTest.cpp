/*
 * Checks tutorial data in two ways: a faulty overlay must be reported with its place and its
 * fault, and the shipped tutorials must form one chain. The first test passes each overlay through
 * ErrorOf, which writes it to a throwaway folder, loads that and returns the text of the
 * DataError, or an empty string when loading succeeds. The second registers the content and
 * compares each tutorial's hand-over with its successor in the manager's order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentKinds.h"
#include "content/ContentLoader.h"
#include "engine/data/DataError.h"
#include "tests/support/Frames.h"
#include "tutorials/TutorialEntity.h"

namespace fs = std::filesystem;

namespace {

/// What loading a content folder of one tutorial, whose overlay is `overlay`, reports.
std::string ErrorOf(const std::string& overlay) {
  RegisterContentKinds();
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("tutorial-script-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadFolder reads it.
  std::ofstream(folder / "tutorials.json")
      << R"({"TutorialEntity": {"Swing": {}, "Buy": {"overlay": )" << overlay << "}}}";
  std::string error;
  try {
    ContentLoader::LoadFolder(folder);
  } catch (const DataError& thrown) {
    error = thrown.what();
  }
  fs::remove_all(folder);
  return error;
}

TEST(TutorialScript, AMistakeInAnOverlayNamesTheFileTheTutorialAndWhatIsWrong) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"template": "FTETutorial_12"})", ""},
      {R"({"template": "FTETutorial_12", "steps": {"WaitForMenu": {"when": "MenusClosed"}}, "next": "swing"})", ""},
      {R"({"template": "FTETutorial_99"})",
       "tutorials.json: TutorialEntity.Buy.overlay: no tutorial overlay is made from the template \"FTETutorial_99\""},
      {R"({"template": "FTETutorial_12", "steps": {"WaitForMneu": {"when": "MenusClosed"}}})",
       "FTETutorial_12 has no step \"WaitForMneu\""},
      {R"({"template": "FTETutorial_12", "steps": {"WaitForMenu": {"when": "ScreenOnTop"}}})",
       "the end of step \"WaitForMenu\" names a screen exactly when it waits on one"},
      {R"({"template": "FTETutorial_12", "steps": {"WaitForMenu": {"when": "ScreenAbove", "screen": "Bag"}}})",
       "ScreenAbove"},
      {R"({"template": "FTETutorial_12", "messages": [{"name": "Text"}]})",
       "the message \"Text\" shows either a term or a picture"},
      {R"({"template": "FTETutorial_12", "messages": [{"name": "Text", "term": "A"}, {"name": "Text", "term": "B"}]})",
       "every message needs a name of its own"},
      {R"({"template": "FTETutorial_12", "colour": 1})", "TutorialEntity.Buy.overlay.colour: unknown field"},
      {R"({"messages": [{"name": "Text", "term": "A"}]})", "an overlay needs the template it is made from"},
      {R"({"template": "FTETutorial_12", "next": "sell"})", "tutorials.json: Buy: nothing has the id \"sell\""},
  };
  for (const auto& [overlay, error] : cases) {
    const std::string reported = ErrorOf(overlay);
    // An empty expectation needs a comparison of its own, since find("") matches at position 0 in
    // every text and would let a rejected overlay pass.
    if (error.empty()) {
      EXPECT_EQ(reported, "") << overlay;
    } else {
      EXPECT_NE(reported.find(error), std::string::npos) << overlay << "\n" << reported;
    }
  }
}

// The order a restarted player resumes in and the hand-overs that a played chain follows are authored apart.
TEST(TutorialScript, EachTutorialOfTheShippedOrderHandsOverToTheNextOne) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  const auto& order = TutorialManagerData::Instance()->tutorialsInOrder;
  // With an empty order the loop would check nothing and the test would pass.
  ASSERT_FALSE(order.empty());
  for (size_t i = 0; i < order.size(); ++i) {
    const TutorialEntity* tutorial = order[i].Get();
    ASSERT_NE(tutorial, nullptr) << order[i].Id();
    EXPECT_TRUE(tutorial->overlay.IsSet()) << tutorial->id;
    // The last tutorial must hand over to nothing: for an order of A, B, C the expected ids are B,
    // C and an empty one.
    const std::string next = i + 1 < order.size() ? order[i + 1].Id() : "";
    EXPECT_EQ(tutorial->overlay.next.Id(), next) << tutorial->id;
  }
}

}  // namespace
