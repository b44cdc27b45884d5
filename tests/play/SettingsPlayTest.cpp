/*
 * Plays two sessions over one data folder, each in a process of its own, and compares what the
 * first one set with what the second one finds. The first session is a long script of presses and
 * drags; the second presses nothing and only checks the save through expect lines. Both end with
 * the same window line, so the choices applied to the device are compared as well as the stored
 * ones. The order matters, since the second session has nothing to find unless the first has quit
 * after its changes.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/gfx/Graphics.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// A player past the tutorials goes through every row of the settings by taps, quits, and starts the game again.
class SettingsPlayTest : public testing::Test {
 protected:
  using Outcome = PlayOutcome;

  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's saves.
    folder = fs::temp_directory_path() / fmt::format("settings-play-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  /// Plays `script` in a process of its own; its answers end with a line of the window's state as the game left it.
  Outcome Play(const std::string& script) {
    // The data folder is the same for every call and is not cleared between calls, which is what
    // makes a second call a restart.
    return PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "phone").string(), "--seed", "1"}, script,
                            folder / "answers", folder / "errors", SkipTutorialsOnLoad, [](int, std::ostream& answers) {
                              const Vec2i size = Input::ScreenSize();
                              answers << fmt::format("window scale {} full {} size {}x{}\n", Graphics::RenderScale(),
                                                     Application::IsFullScreen() ? 1 : 0, size.x, size.y);
                            });
  }

  static std::string Press(std::initializer_list<const char*> targets) {
    std::string script;
    for (const char* target : targets) script += fmt::format("press {}\nwait 0.3\n", target);
    return script;
  }

  /// A quick drag that throws the settings list to its end, and one that throws it back.
  static constexpr const char* SCROLL_DOWN = "down 0.5 0.75\nmove 0.5 0.55\nmove 0.5 0.4\nup\nwait 0.6\n";
  /// A drag held still before letting go, which moves the list by as much as the finger moved.
  static constexpr const char* SLOW_DRAG =
      "down 0.5 0.8\nwait 0.1\nmove 0.5 0.7\nwait 0.1\nmove 0.5 0.6\nwait 0.1\nmove 0.5 0.5\nwait 0.1\n"
      "move 0.5 0.4\nwait 0.1\nmove 0.5 0.3\nwait 0.1\nmove 0.5 0.2\nwait 0.5\nup\nwait 0.6\n";
  // The finger travels from 0.3 to 0.9, against the direction of the other two drags, with no
  // pause before it lifts.
  static constexpr const char* SCROLL_UP = "down 0.5 0.3\nmove 0.5 0.5\nmove 0.5 0.9\nup\nwait 0.6\n";

  fs::path folder;
};

TEST_F(SettingsPlayTest, EverySettingChangedByTapHoldsAfterARestart) {
  std::string script = "wait 8\npress More\nwait 1\npress Tab2\nwait 1\n";
  script += Press({"SETTINGS_MUTE_BLOCK_BREAK", "SETTINGS_VIBRATE", "SETTINGS_VIBRATE_CREEP", "SETTINGS_AUDIO",
                   "GraphicsLow", "ResolutionLow", "SETTINGS_FULLSCREEN"});
  // Moves the list by 0.8 - 0.2 = 0.6, a known distance, so that the rows pressed next are within
  // reach.
  script += SLOW_DRAG;
  script += Press({"SETTINGS_BATTERY_SAVER", "SETTINGS_VSYNC", "SETTINGS_NO_BREAK_ANIMATION", "SETTINGS_NO_PICK_SWING",
                   "SETTINGS_NO_PICK_UPGRADE_FX", "SETTINGS_NO_FLYBY_ERRORS"});
  script += SCROLL_DOWN;
  // Backs off from the list's end by 0.1, again holding still before the finger lifts.
  script += "down 0.5 0.5\nwait 0.1\nmove 0.5 0.55\nwait 0.1\nmove 0.5 0.6\nwait 0.5\nup\nwait 0.6\n";
  script += Press({"NotificationsButton"});
  script += Press({"SETTINGS_NOTIFY_CHESTS", "SETTINGS_NOTIFY_HOPPER", "SETTINGS_NOTIFY_BOSS",
                   "SETTINGS_NOTIFY_ABILITIES", "SETTINGS_NOTIFY_FURNACE", "DoneButton"});
  script += SCROLL_DOWN;
  script += "press RestorePurchasesButton\nuntil 5 earlier purchases to restore\npress OK\nwait 0.5\n";
  // Two throws back to the top make the measured drag start from a known place, wherever the list
  // stood. The first operand is made a std::string because two character pointers cannot be added.
  script += std::string(SCROLL_UP) + SCROLL_UP + SLOW_DRAG;
  // The landscape switch comes last because every drag above was made in the shape the window
  // started with.
  script += "press SETTINGS_LANDSCAPE\nwait 2\nquit\n";
  const Outcome changed = Play(script);
  ASSERT_EQ(changed.exitCode, 0) << changed.errors << changed.answers;
  EXPECT_NE(changed.answers.find("window scale 0.25 full 1 size 960x540"), std::string::npos) << changed.answers;

  // Fourteen switches must read true after one tap each; sound is the one that must read false.
  std::string check = "wait 8\n";
  for (const char* setting :
       {"audioBlockBreakDisabled", "vibrateEnabled", "vibrateCreepEnabled", "batterySaverEnabled", "vSyncEnabled",
        "blockBreakDisabled", "isPickSwingDisabled", "isPickUpgradeFXDisabled", "isFlybyErrorDisabled",
        "chestNotifEnabled", "hopperNotifEnabled", "bossNotifEnabled", "abilityNotifEnabled", "furnaceNotifEnabled"}) {
    check += fmt::format("expect /{} == true\n", setting);
  }
  check += "expect /audioEnabled == false\nexpect /gfxQualitySetting == 0\nquit\n";
  const Outcome restarted = Play(check);
  ASSERT_EQ(restarted.exitCode, 0) << restarted.errors << restarted.answers;
  EXPECT_NE(restarted.answers.find("window scale 0.25 full 1 size 960x540"), std::string::npos)
      << "the device's choices are applied again at start: " << restarted.answers;
}

}  // namespace
