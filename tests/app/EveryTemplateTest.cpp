#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Features.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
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
#include "ui/kit/Theme.h"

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

  /// Shows every registered screen in turn over the game, calling `look` while it is up.
  static void ShowEach(const std::function<void(const std::string&)>& look) {
    const std::string& folderPath = UIScreenManager::PREFAB_LOCATION;
    const std::vector<std::string> paths = Resources::TemplatePaths(folderPath);
    EXPECT_GT(paths.size(), 20u);
    for (const std::string& path : paths) {
      const std::string name = path.substr(folderPath.size());
      UIScreenManager::Instance()->Show(name);
      Frames::Run(2);
      look(name);
      UIScreenManager::Instance()->ClearToRoot();
      Frames::Run(30);
    }
  }

  TemporaryDataDirectory folder;
};

/// The colour a label stands on: the nearest frame of the interface behind it (a panel, card or button face), or
/// none where it stands on the world or on a picture.
std::optional<Color> BackgroundOf(const GameObject& object) {
  for (const GameObject* at = object.Parent(); at; at = at->Parent()) {
    const Image* image = at->GetComponent<Image>();
    if (!image || !image->Enabled()) continue;
    const SpritePtr& sprite = image->GetSprite();
    const bool frame =
        !sprite || sprite == Theme::Rounded() || sprite == Theme::RoundedWithLip() || sprite == Theme::Disc();
    if (!frame) return std::nullopt;
    if (image->GetColor().a >= 0.6f) return image->GetColor().WithAlpha(1);
  }
  return std::nullopt;
}

bool Faded(const GameObject& object) {
  for (const GameObject* at = &object; at; at = at->Parent()) {
    const CanvasGroup* group = at->GetComponent<CanvasGroup>();
    if (group && group->Alpha() < 0.5f) return true;
  }
  return false;
}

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

/// Whatever a screen writes is no smaller on screen than the floor, which is set in pixels for a screen whose short
/// side is 540 and grows with it; what it writes on a frame of its own reads at 4.5 to 1 or better. A caption outlined
/// for the world, and one faded out as out of reach, are left out of the second.
TEST_P(EveryTemplateTest, EveryTextOnEveryScreenIsLargeEnoughAndStandsOutFromItsFrame) {
  ASSERT_TRUE(SceneController::IsMainScene());
  std::vector<std::string> faint, small;
  const Vec2 screen = GetParam();
  const float floorInPixels = Theme::SmallestText * std::min(screen.x, screen.y) / 540;
  ShowEach([&](const std::string& name) {
    for (Label* label : World::Get().FindAll<Label>()) {
      const TextStyle& style = label->Style();
      if (label->Text().empty() || Faded(label->Object())) continue;
      const Canvas* canvas = label->GetCanvas();
      const float pixels = label->Laid().size * (canvas ? canvas->ScaleFactor() : 1.0f);
      if (pixels < floorInPixels - 0.01f) {
        small.push_back(fmt::format("{}: \"{}\" at {:.1f} px", name, label->Text(), pixels));
      }
      if (style.outlineWidth > 0 || style.color.a < 0.9f) continue;
      const std::optional<Color> background = BackgroundOf(label->Object());
      if (!background) continue;
      // What is drawn: the style's colour as the label's own colour tints it.
      const float contrast = Theme::Contrast(style.color * label->GetColor(), *background);
      if (contrast < Theme::LeastTextContrast) {
        faint.push_back(fmt::format("{}: \"{}\" at {:.2f}", name, label->Text(), contrast));
      }
    }
  });
  EXPECT_EQ(small, std::vector<std::string>{});
  EXPECT_EQ(faint, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryTemplateTest, testing::Values(Vec2(540, 960), Vec2(390, 844), Vec2(960, 540)));

}  // namespace
