#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Features.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/SceneController.h"
#include "platform/AgeGate.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/UIScreenManager.h"

namespace {

/// Every screen that any feature registers, shown over the running game at each of the three shapes the game is
/// played in, must build with its texts, pictures and sounds: a missing term, picture or sound is logged, and fails.
class EveryTemplateTest : public testing::TestWithParam<Vec2> {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock(1'800'000'000);
    RegisterFeatures();
    Terms::LoadFolder(Paths::Asset("data/text"));
    Canvases::SetScreenSize(GetParam());
    AgeGate::Record(30);
    World::Get().LoadScene("__Scenes/LoadingScene");
    Frames::Run(10);
  }

  TemporaryDataDirectory folder;
};

TEST_P(EveryTemplateTest, EveryRegisteredScreenBuildsWithItsTermsPicturesAndSounds) {
  ASSERT_TRUE(SceneController::IsMainScene());
  std::vector<std::string> errors;
  Log::SetListener([&errors](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  Terms::ForgetMissingTerms();
  const std::string& folderPath = UIScreenManager::PREFAB_LOCATION;
  const std::vector<std::string> paths = Resources::TemplatePaths(folderPath);
  EXPECT_GT(paths.size(), 20u);
  for (const std::string& path : paths) {
    const std::string name = path.substr(folderPath.size());
    UIScreenManager::Instance()->Show(name);
    Frames::Run(2);
    UIScreenManager::Instance()->ClearToRoot();
    Frames::Run(30);
  }
  Log::SetListener(nullptr);
  EXPECT_EQ(Terms::MissingTerms(), std::vector<std::string>{});
  EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryTemplateTest, testing::Values(Vec2(540, 960), Vec2(390, 844), Vec2(1280, 720)));

}  // namespace
