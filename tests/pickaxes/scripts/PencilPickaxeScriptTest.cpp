/*
 * Drives the two drawing pencils from the stroke to the reward. A test holds a pencil, sets the
 * power state by hand, matches made-up strokes against the shapes still open and passes the match
 * to the script, which brings the shape to life and records it in the save. Two kinds of memory
 * are told apart: the open shapes start afresh with each power, while finds and rewards stay in
 * the save. The last tests cover the secret word and the paper look over the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/redeem/ZellCodes.h"
#include "engine/canvas/GestureRecognizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "mining/BiomeData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/PencilPickaxeScript.h"
#include "presentation/camera/CameraEffect.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

class PencilPickaxeScriptTest : public testing::Test {
 protected:
  // Unlocks the pickaxe, swaps it into the hand and steps two frames before looking for the script
  // in the world. The content is handed out as const while the unlock and the swap are given a
  // mutable reference, hence the cast.
  static PencilPickaxeScript& Hold(const char* id) {
    auto& data = const_cast<PickaxeData&>(*ContentRef<PickaxeData>(id).Get());
    PickaxeController::Instance()->UnlockPickaxe(data, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(data, Vec3(0));
    Frames::Step(2);
    auto* pencil = World::Get().FindFirst<PencilPickaxeScript>();
    EXPECT_TRUE(pencil) << "the wiring puts the script on the pencil's power";
    return *pencil;
  }
  /// What the pad makes of `drawing`, with the shapes the pencil still has to find.
  static GestureMatch Draw(PencilPickaxeScript& pencil, std::vector<GestureStroke> drawing) {
    // Matching only reads the patterns. Nothing comes to life or is recorded until the test hands
    // the result to OnRecognitionResult.
    return MatchGesture(drawing, pencil.RecognizerInstance->Patterns());
  }
  static GestureStroke Circle(float radius, Vec2 centre) {
    GestureStroke ring;
    // Runs to 40 inclusive, giving 41 points nine degrees apart; the last falls on the first
    // again, so the ring is closed.
    for (int i = 0; i <= 40; ++i) {
      const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 40;
      ring.push_back(centre + radius * Vec2(std::cos(turn), std::sin(turn)));
    }
    return ring;
  }
  static GameObject* Shown(const char* name) { return GameObject::FindAnywhere(std::string("Shown/") + name); }

  // Built anew for each test before its body runs, so the controllers and the save that the static
  // helpers reach through their instances are there.
  MainGame game;
};

TEST_F(PencilPickaxeScriptTest, EachShapeDrawnComesToLifeOncePerPowerAndIsDiscoveredOncePerSave) {
  PencilPickaxeScript& pencil = Hold("magicpencilpickaxe");
  PickaxePowerController::SetState(PowerState::Active);
  ASSERT_TRUE(pencil.RecognizerInstance && pencil.RecognizerInstance->Object().ActiveInHierarchy());
  EXPECT_TRUE(CameraEffect::ShouldEnablePaperEffect);

  // A circle drawn anywhere, at any size, is the sun.
  const GestureMatch sun = Draw(pencil, {Circle(80, {300, 200})});
  ASSERT_TRUE(sun.Matched());
  EXPECT_EQ(sun.pattern->name, "Sun");
  pencil.OnRecognitionResult(sun);
  GameObject* shownSun = Shown("Sun");
  ASSERT_TRUE(shownSun);
  EXPECT_TRUE(SaveData::Instance().PencilGestureUnlockedRegular.contains("Sun"));
  const GestureMatch again = Draw(pencil, {Circle(50, {0, 0})});
  // With the sun gone from the patterns the circle may match nothing or come closest to another
  // shape, so a null pattern is accepted before the name is read.
  EXPECT_TRUE(!again.pattern || again.pattern->name != "Sun") << "found once, the sun is no longer asked for";
  Frames::RunFor(PencilPickaxeScript::ShownSeconds + 0.5);
  EXPECT_FALSE(shownSun->ActiveSelf()) << "the sun fades after a while";

  // A tap on the sheet is no drawing and costs no pencil.
  pencil.RecognizerInstance->OnRecognized(GestureMatch{});
  EXPECT_EQ(pencil.StrokesRemain, PencilPickaxeScript::Strokes);

  PickaxePowerController::SetState(PowerState::End);
  EXPECT_FALSE(CameraEffect::ShouldEnablePaperEffect);
  EXPECT_FALSE(pencil.RecognizerInstance->Object().ActiveInHierarchy());

  // The next power asks for every shape again; the save keeps one record of each.
  PickaxePowerController::SetState(PowerState::Active);
  EXPECT_EQ(Draw(pencil, {Circle(50, {0, 0})}).pattern->name, "Sun");
  // The second find of the sun goes through the same path as the first, yet the saved set still
  // holds one name and the count stays at 1.
  pencil.OnRecognitionResult(Draw(pencil, {Circle(50, {0, 0})}));
  EXPECT_EQ(SaveData::Instance().PencilGestureUnlockedRegular.size(), 1u);
  EXPECT_EQ(pencil.DiscoveredCount(), 1);
  EXPECT_TRUE(SaveData::Instance().PencilGestureUnlockedDark.empty()) << "each pencil keeps its own finds";
}

TEST_F(PencilPickaxeScriptTest, TheDarkPencilTellsItsShapesApartAndPaysEachRewardOncePerSave) {
  PencilPickaxeScript& pencil = Hold("darkmagicpencilpickaxe");
  PickaxePowerController::SetState(PowerState::Active);
  // Each drawing is a list of strokes, and each stroke a list of corner points. Only the A needs
  // two strokes, its crossbar being apart; the diamond, mountain and star return to their first
  // point, while the L stays open.
  const struct {
    const char* name;
    std::vector<GestureStroke> drawing;
  } shapes[] = {
      {"Diamond", {{{0, 100}, {70, 0}, {0, -100}, {-70, 0}, {0, 100}}}},
      {"L", {{{0, 200}, {0, 0}, {100, 0}}}},
      {"A", {{{-70, -100}, {0, 100}, {70, -100}}, {{-35, 0}, {35, 0}}}},
      {"Mountain", {{{-100, -80}, {0, 90}, {100, -80}, {-100, -80}}}},
      {"Star", {{{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}, {0, 100}}}},
  };
  for (const auto& shape : shapes) {
    const GestureMatch match = Draw(pencil, shape.drawing);
    ASSERT_TRUE(match.Matched()) << shape.name;
    EXPECT_EQ(match.pattern->name, shape.name);
    // Reporting the match takes the shape off the list, so each later drawing is compared with
    // fewer patterns than the one before.
    pencil.OnRecognitionResult(match);
  }
  EXPECT_EQ(pencil.DiscoveredCount(), 5);
  // Read after the diamond has already paid, so the RedeemRunic call below is a second attempt and
  // must leave this number as it is.
  const int32_t runic = RunicDust::Instance()->GetCount();
  EXPECT_TRUE(SaveData::Instance().HasCollectedRunicFromDark) << "the gem pays as it comes to life";
  pencil.RedeemRunic();
  pencil.RedeemEnderPearls();
  pencil.RedeemEnderPearls();
  EXPECT_EQ(RunicDust::Instance()->GetCount(), runic) << "the runic gem pays once per save";
  EXPECT_TRUE(PencilPickaxeScript::HasReceivedEnderPearls());

  // Three scribbles use up the pencils; the sheet goes and the power breaks blocks for what is left.
  pencil.RestoreAllStrokeImages();
  // The loop strikes once more than the three pencils there are: the count goes 2, 1, 0 and must
  // stay at 0 instead of falling to -1.
  for (int scribble = 0; scribble < 4; ++scribble) pencil.StrikeOnePencilStroke();
  EXPECT_EQ(pencil.StrokesRemain, 0);
}

TEST_F(PencilPickaxeScriptTest, TheSecretWordOpensOneGoldChestForAnOwnerOfTheDarkPencil) {
  using Result = ZellCodes::Result;
  SaveData::Instance().biomeSaveDatas[BiomeData::Desert()->id].unlocked = true;
  ChestEntity& gold = *ChestManagerData::Instance()->goldPremiumChestEntity.Get();
  // Copied as a number before any redeeming, so the later checks compare with the count at the
  // start and not with the live save.
  const int32_t opened = gold.GetChestSaveData(true)->amountOpened;
  EXPECT_EQ(ZellCodes::Redeem("lead"), Result::Refused) << "without the dark pencil the word gives nothing";
  // A refused word must not be marked as entered, or the same word would be turned down once the
  // dark pencil is owned.
  EXPECT_FALSE(PencilPickaxeScript::HasEnteredPencilCode());
  EXPECT_EQ(gold.GetChestSaveData(true)->amountOpened, opened);

  PickaxeController::Instance()->UnlockPickaxe(
      const_cast<PickaxeData&>(*ContentRef<PickaxeData>("darkmagicpencilpickaxe").Get()), false);
  // Spaces around the word and capital letters make no difference. Owning the pencil is enough; it
  // is not held here.
  EXPECT_EQ(ZellCodes::Redeem(" LEAD "), Result::Accepted);
  EXPECT_EQ(gold.GetChestSaveData(true)->amountOpened, opened + 1);
  EXPECT_EQ(ZellCodes::Redeem("lead"), Result::Refused) << "the chest comes once";
  // A second of frames shows that no further chest opens late, after the redeeming itself is over.
  Frames::RunFor(1);
  EXPECT_EQ(gold.GetChestSaveData(true)->amountOpened, opened + 1);
}

TEST_F(PencilPickaxeScriptTest, LeavingMidPowerTakesThePaperLookAwayAndAnEndWithoutAStartLeavesItOn) {
  Hold("magicpencilpickaxe");
  PickaxePowerController::SetState(PowerState::Active);
  ASSERT_TRUE(CameraEffect::ShouldEnablePaperEffect);
  // The swap comes without an End state, so the paper look has to go with the pencil itself.
  PickaxeGO_Controller::pickaxeGameObjectSwap(*PickaxeController::WoodPickaxe(), Vec3(0));
  Frames::Step(2);
  EXPECT_FALSE(CameraEffect::ShouldEnablePaperEffect);

  // Equipped in the middle of another feature's paper look, its end changes nothing.
  CameraEffect::Instance->SetPaperEffect(true);
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_TRUE(CameraEffect::ShouldEnablePaperEffect);
  // The flag is static, so the test turns the look off itself instead of leaving it on behind it.
  CameraEffect::Instance->SetPaperEffect(false);
}

}  // namespace
