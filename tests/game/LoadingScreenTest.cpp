/*
 * Stands the loading scene up on a virtual clock and checks the texts and the cloud icon of its
 * controller. The features are registered before the scene loads, and two frames run before a test
 * looks at anything. The tests then call the static functions that report login and sync, and read
 * the widgets right after, with no further frame.
 */
#include <gtest/gtest.h>

#include "app/Features.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/SceneController.h"
#include "online/account/PFAuthController.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

/// The loading scene, held there: no main scene is loaded.
class LoadingScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    RegisterFeatures();
    World::Get().LoadScene("__Scenes/LoadingScene");
    Frames::Run(2);
  }

  static SceneController& Controller() { return *SceneController::Instance; }

  TemporaryDataDirectory folder;
};

TEST_F(LoadingScreenTest, ShowsTheVersionAndThePlayerIdOnceLoggedIn) {
  ASSERT_TRUE(Controller().appVersionText);
  EXPECT_EQ(Controller().appVersionText->Text(), "V" TUNNELMANCER_VERSION "\n#100");
  EXPECT_EQ(Controller().playerIdText->Text(), "");
  // The id is set before the login event, which is what fills the label.
  GameData::playfabID = "A1B2C3";
  PFAuthController::OnLoginEvent();
  EXPECT_EQ(Controller().playerIdText->Text(), "ID: A1B2C3");
}

TEST_F(LoadingScreenTest, TheCloudIconFollowsTheSyncAndStartsUnseen) {
  Image& icon = *Controller().cloudIcon;
  CanvasGroup& group = *Controller().cloudIconCG;
  EXPECT_EQ(group.Alpha(), 0);
  // Adopted before any sync: green, and still unseen.
  SceneController::ShowCloudAdopted();
  // Colour and visibility are separate: adopting sets the green but leaves the alpha at 0, and
  // only a sync raises it.
  EXPECT_EQ(icon.GetColor(), Color(0, 1, 0, 1));
  EXPECT_EQ(group.Alpha(), 0);
  SceneController::ShowCloudSyncing();
  EXPECT_EQ(group.Alpha(), SceneController::CLOUD_SYNCING_ALPHA);
  SceneController::ShowCloudSynced();
  EXPECT_EQ(group.Alpha(), 1);
  EXPECT_EQ(icon.GetColor(), Color(0, 1, 0, 1));
}

}  // namespace
