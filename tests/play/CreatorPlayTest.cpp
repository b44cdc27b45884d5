#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/quaternion.hpp>

#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/creator/CreatorColors.h"
#include "pickaxes/creator/CustomPickaxeDisplay.h"
#include "pickaxes/creator/CustomPickaxeScript.h"
#include "pickaxes/creator/PickaxeCreatorArea.h"
#include "pickaxes/creator/PickaxeCreatorController.h"
#include "pickaxes/effects/PickaxeParticleRenderer.h"
#include "pickaxes/power/PickaxePower.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

PickaxeCreatorArea& Editor() { return *PickaxeCreatorController::instance()->pickaxeCreatorAreaInstance; }

/// How many cells of the open editor hold a colour, and how many of them hold `hex`.
std::string Painted(const std::string& hex) {
  size_t painted = 0, ofColour = 0;
  for (const CreatorGridCellSaveData& cell : Editor().GetSaveData().gridCellSaveDatas) {
    ++painted;
    ofColour += cell.colorHex == hex;
  }
  return fmt::format("{} {}", painted, ofColour);
}

/// The drawn pickaxe in hand, as the wall shows it: its cells, its sparks and its power.
std::string InHand() {
  const auto* script = dynamic_cast<const CustomPickaxeScript*>(PickaxeScript::Instance.Get());
  if (!script || PickaxeController::ActivePickaxe() != PickaxeData::CustomPickaxe()) return "not in hand";
  return fmt::format("{} cells, {} sparks, power {}", script->Cells().size(), script->pickaxeParticleRenderers.size(),
                     script->Object().GetComponentInChildren<PickaxePower>(true) != nullptr);
}

/// A player past the tutorials opens the pickaxe creator from the pickaxe tab and draws a pickaxe in it with taps and
/// drags, as a finger or a mouse would, then digs with it and finds it again after a restart.
class CreatorPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / fmt::format("creator-play-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder);
  }

  PlayOutcome Play(const std::string& script, const std::function<void(int, std::ostream&)>& report = {}) {
    return PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                            script, folder / "answers", folder / "errors", SkipTutorialsOnLoad, report);
  }

  std::string Shot(const char* name) const { return (folder / name).string(); }

  fs::path folder;
};

/// From the game's first screen to the open creator.
constexpr const char* OPEN_CREATOR = R"(wait 5
press ItemsButton
wait 1
press Tab1
wait 1.2
press OpenCreator
wait 1.5
)";

/// Chooses a colour by typing it into the picker's field.
std::string ChooseColour(const std::string& hex) {
  std::string script = "press CurrentColor\nwait 0.5\npress Field\n";
  for (int i = 0; i < 7; ++i) script += "key backspace\n";
  return script + "type " + hex + "\nkey return\npress UseColour\nwait 0.5\n";
}

TEST_F(CreatorPlayTest, APlayerDrawsAPickaxeDigsWithItAndFindsItAgainAfterARestart) {
  // Where the cells lie in the window, as the creator first opens upright.
  Vec2 origin, step;
  const PlayOutcome look = Play(OPEN_CREATOR, [&](int, std::ostream& answers) {
    const std::optional<Vec2> first = Editor().WindowPointOf({0, 0}), last = Editor().WindowPointOf({31, 31});
    if (first && last) answers << fmt::format("{} {} {} {}", first->x, first->y, last->x, last->y);
  });
  ASSERT_EQ(look.exitCode, 0) << look.errors << look.answers;
  {
    std::istringstream corners(look.answers);
    Vec2 last;
    corners >> origin.x >> origin.y >> last.x >> last.y;
    ASSERT_TRUE(corners) << look.answers;
    step = (last - origin) / 31.0f;
  }
  const auto cell = [&](int x, int y) {
    const Vec2 at = origin + step * Vec2(x, y);
    return fmt::format("{:.4f} {:.4f}", at.x / 540, at.y / 960);
  };

  std::string script = OPEN_CREATOR;
  // A stroke up and across in one colour, a dot beside it, the dot undone and done again.
  script += ChooseColour("D03020") + "press AddColor\n";
  script += fmt::format("down {}\nmove {}\nmove {}\nup\n", cell(4, 4), cell(4, 12), cell(12, 12));
  script += fmt::format("tap {}\npress Undo\npress Redo\n", cell(20, 4));
  // The bucket turns every cell of that colour blue in one group, which is undone; the eraser takes the stroke's
  // corner away.
  script += ChooseColour("2050E0") + "press Bucket\n" + fmt::format("tap {}\npress Undo\n", cell(4, 4));
  script += "press Eraser\n" + fmt::format("tap {}\n", cell(12, 12)) + "press Pencil\n";
  // Saved, copied, replaced by a template and pasted back.
  script += "press SaveDrawing\nwait 0.5\npress SaveHere\npress ClosePanel\npress CopyDrawing\n";
  script += "press NewDrawing\nwait 0.5\npress Template-classic\npress PasteDrawing\n";
  // The view moved with the hand and zoomed in with the slider, and looked at both ways.
  script += fmt::format("press Move\ndown {}\nmove {}\nup\npress Pencil\n", cell(16, 16), cell(12, 20));
  script += "down 0.2 0.902\nmove 0.6 0.902\nup\nwait 0.5\n";
  script += fmt::format("shot {}\nresize 960x540\nwait 1\nshot {}\nresize 540x960\nwait 1\n", Shot("creator.png"),
                        Shot("creator-sideways.png"));
  const PlayOutcome drawn = Play(script, [](int, std::ostream& answers) {
    PickaxeCreatorArea& area = Editor();
    const std::optional<PickaxeCreatorSaveData> saved = PickaxeCreatorController::LoadPickaxeSlot(0);
    answers << fmt::format("drawn {}, saved {}\n", Painted("D03020"), saved ? saved->gridCellSaveDatas.size() : 0);
    const Vec3 camera = area.assignedCamera->GetTransform().LocalPosition();
    answers << fmt::format("moved {}, zoomed {}\n", camera.x > 0 && camera.y < 0,
                           area.assignedCamera->Settings().orthographicSize < area.minCameraZoom);
  });
  ASSERT_EQ(drawn.exitCode, 0) << drawn.errors << drawn.answers;
  // The stroke's 17 cells and the dot, but the corner, in the first colour; the paste brought them back over the
  // template.
  EXPECT_EQ(drawn.answers, "drawn 17 17, saved 17\nmoved true, zoomed true\n");

  // After a restart: the recent colour and the drawing are there, the drawing is equipped from the tab, turned in its
  // display and digs on the wall.
  script = OPEN_CREATOR;
  script += "expect /lastColorsHexOfColorPicker/0 == \"#2050E0\"\npress LoadDrawing\nwait 0.5\npress LoadThis\n";
  script += fmt::format("shot {}\n", Shot("creator-again.png"));
  script += "press CloseCreator\nwait 0.5\npress Pickaxe-custompickaxe\nwait 1\n";
  script += fmt::format("press Close\nwait 2\nshot {}\n", Shot("wall.png"));
  script += "press ItemsButton\nwait 1\npress Tab1\nwait 1\ndown 0.15 0.35\nmove 0.25 0.35\nmove 0.35 0.35\nup\n";
  script += fmt::format("shot {}\n", Shot("tab.png"));
  const PlayOutcome again = Play(script, [](int, std::ostream& answers) {
    const std::vector<Color>& recent = CreatorColors::previousColorsSelected();
    answers << fmt::format("recent {} {}\n", recent.size(), recent.empty() ? "" : recent.front().ToHexRgb());
    answers << "wall " << InHand() << "\n";
    const GameObject* model = GameObject::FindAnywhere("DrawnPickaxeModel");
    const CustomPickaxeDisplay* display = model ? model->GetComponent<CustomPickaxeDisplay>() : nullptr;
    const bool turned =
        display && display->currentCustomPickaxeDisplayData &&
        glm::angle(display->currentCustomPickaxeDisplayData->gameObjectSpawned->GetTransform().LocalRotation()) >
            glm::radians(1.0f);
    answers << "turned " << turned << "\n";
  });
  ASSERT_EQ(again.exitCode, 0) << again.errors << again.answers;
  EXPECT_EQ(again.answers, "recent 1 2050E0\nwall 17 cells, 1 sparks, power true\nturned 1\n");
  for (const char* shot : {"creator.png", "creator-sideways.png", "creator-again.png", "wall.png", "tab.png"})
    EXPECT_GT(fs::file_size(folder / shot), 0U) << shot;
}

}  // namespace
