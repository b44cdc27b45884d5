/*
 * Holds a simulated finger on the wall and measures when the laser pickaxe hits, which beams show
 * and how its hum changes. A listener on the pick event stores the time and the picks of each tap,
 * and the tests compare the gaps between those times. Frames go through Play, which passes input
 * on before stepping the game; stepping alone would leave the scripts without the finger's news.
 * The stored hits are cleared after a press or a change of state, so a count covers one phase
 * only.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "mining/wall/Damage.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/LaserPickaxeScripts.h"
#include "tests/support/MainGame.h"
#include "tutorials/TutorialEntity.h"

namespace {

class LaserPickaxeScriptsTest : public testing::Test {
 protected:
  void SetUp() override {
    // No tutorial stands over the wall.
    for (const ContentRef<TutorialEntity>& tutorial : TutorialManagerData::Instance()->tutorialEntities) {
      // Entries that resolve to nothing are skipped. Unlocking keeps tutorials from opening later,
      // and the one already on screen is destroyed separately below.
      if (const TutorialEntity* entity = tutorial.Get()) entity->SetAsUnlock();
    }
    if (GameObject* shown = GameObject::FindAnywhere("FTETutorial_1")) Destroy(*shown);
    Input::Resize(Vec2i(540, 960));
    Input::NextFrame();
    auto& laser = const_cast<PickaxeData&>(*ContentRef<PickaxeData>("laserpickaxe").Get());
    PickaxeController::Instance()->UnlockPickaxe(laser, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(laser, Vec3(0));
    Frames::Step(2);
    script = World::Get().FindFirst<MainLaserPickaxeScript>();
    ASSERT_TRUE(script) << "the wiring puts the script on the laser's power";
    // The picks are summed as well as timed, so that a test can later take the tap income out of
    // the total.
    GameData::Instance()->TouchPickEvent += {*script, [this](double picks, std::string, bool, double) {
                                               hits.push_back(Time::Now());
                                               tapPicks += picks;
                                             }};
  }

  /// Frames of `seconds`, the finger's news reaching each.
  static void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame, since a plain cast cuts down: 5.0 / 60 times 60
    // could come out just under 5 and lose a frame.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      Input::NextFrame();
      Frames::Step();
    }
  }
  static void Hold() {
    Input::PressFinger(0, Vec2(270, 557));
    // Two frames are played so the press has reached the wall before the tapped flag is checked.
    Play(2.0 / 60);
    ASSERT_TRUE(TapClickArea::CurrentlyTapped) << "the finger lies on the wall";
  }
  int Beams() const {
    int shown = 0;
    for (const Ref<baseLaserScript>& laser : script->Lasers()) shown += laser->Shown() ? 1 : 0;
    return shown;
  }

  MainGame game;
  MainLaserPickaxeScript* script = nullptr;
  std::vector<double> hits;
  double tapPicks = 0;
};

TEST_F(LaserPickaxeScriptsTest, AHeldFingerWarmsTheBeamUpAndThenTapsEveryThreeTenths) {
  Hold();
  const double start = Time::Now();
  hits.clear();  // the press itself is a tap of the wall
  Play(0.6);
  EXPECT_TRUE(hits.empty()) << "the warm-up and the first quarter second never hit";
  EXPECT_EQ(Beams(), 1) << "only the main beam outside the power";
  Play(2.4);
  // With the first hit near 0.75 seconds and one every 0.3 after it, about eight fit into the 3
  // seconds played; six leaves some slack.
  ASSERT_GE(hits.size(), 6u);
  EXPECT_NEAR(hits.front() - start, 0.75, 0.1);
  // The tolerance of 0.04 is a little over two frames at 60 a second, as a hit can only land on a
  // frame.
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.3, 0.04) << i;

  // The beam follows the finger and lets go with it.
  Input::MoveFinger(0, Vec2(150, 400));
  Play(1.0 / 60);
  Input::ReleaseFinger(0, Vec2(150, 400));
  Play(0.5);
  EXPECT_EQ(Beams(), 0);
  EXPECT_EQ(script->Lasers().front()->SoundPitch(), 0) << "the hum falls silent as the beam shrinks";
}

TEST_F(LaserPickaxeScriptsTest, AQuickTouchShowsTheBeamForAMomentAndNeverHits) {
  Input::PressFinger(0, Vec2(270, 557));
  Play(5.0 / 60);
  Input::ReleaseFinger(0, Vec2(270, 557));
  // Cleared after the release, so the tap made by the press itself is not taken for a hit of the
  // beam.
  hits.clear();
  Play(1.5);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(Beams(), 0);
}

TEST_F(LaserPickaxeScriptsTest, ThePowerHitsTwiceAsOftenWithALaserPickAndSideBeams) {
  Hold();
  Play(1);
  PickaxePowerController::SetState(PowerState::Active);
  // The white flash of the start resets the beam; holding on warms it up again.
  Play(2);
  EXPECT_EQ(Beams(), 5) << "the side beams join the main one";
  const baseLaserScript& main = *script->Lasers().front();
  ASSERT_EQ(main.currentLaserType, baseLaserScript::LaserType::Primary);
  EXPECT_NEAR(main.SoundPitch(), 2, 0.01) << "the hum rises to the power's ceiling as the beam grows";
  // The total is read at the moment both tallies are cleared, so all three cover the same three
  // seconds.
  const double picksBefore = GameData::Instance()->currentPicks();
  hits.clear();
  tapPicks = 0;
  Play(3);
  // One hit every 0.15 seconds gives about 20 in 3 seconds, so 15 is a cautious minimum that still
  // rules out the normal rate of about 10.
  ASSERT_GE(hits.size(), 15u);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.15, 0.04) << i;
  // What remains after the starting total and the tap income are taken away is the laser's own
  // earnings. Twenty hits must bring at least twenty special picks, less a thousandth for
  // rounding.
  const double laserPicks = GameData::Instance()->currentPicks() - picksBefore - tapPicks;
  EXPECT_GE(laserPicks, static_cast<double>(hits.size()) * Damage::currentPickHitSpecial * 0.999)
      << "every hit of the power earns a laser pick besides the tap";

  PickaxePowerController::SetState(PowerState::End);
  Play(2);
  EXPECT_EQ(Beams(), 1) << "the side beams go with the end";
  EXPECT_NEAR(main.SoundPitch(), 1, 0.01);
  hits.clear();
  Play(1.5);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.3, 0.04) << i;
}

// The same two calls go to each beam. The primary takes 2 and 1.5, while the others keep a ceiling
// of 1 and a pitch of 0.
TEST_F(LaserPickaxeScriptsTest, OnlyThePrimaryBeamTakesPitch) {
  for (const Ref<baseLaserScript>& laser : script->Lasers()) {
    laser->SetMaxSoundPitch(2);
    laser->SetSoundPitch(1.5f);
    const bool primary = laser->currentLaserType == baseLaserScript::LaserType::Primary;
    EXPECT_FLOAT_EQ(laser->MaxPitch, primary ? 2 : 1);
    EXPECT_FLOAT_EQ(laser->SoundPitch(), primary ? 1.5f : 0);
  }
}

TEST_F(LaserPickaxeScriptsTest, SwitchingAwayTakesTheBeamsAlong) {
  // Fetched before the swap, because the script leaves with the laser; the reference can still be
  // asked afterwards whether the beams exist.
  Ref<GameObject> beams = script->Beams();
  ASSERT_TRUE(beams);
  auto& wood = const_cast<PickaxeData&>(*PickaxeControllerData::Instance()->woodPickaxe.Get());
  PickaxeGO_Controller::pickaxeGameObjectSwap(wood, Vec3(0));
  Play(2.0 / 60);
  EXPECT_FALSE(beams);
}

}  // namespace
