/*
 * Follows the banner that announces a biome inside the launched game. A biome is set or unlocked
 * through BiomeController, frames run for a given time, and then the banner's alpha, texts and
 * position are read. An ordinary arrival shows the name alone, while a first arrival and a custom
 * message also show a subtitle, and a first arrival stays longer. A time-limited biome adds a
 * countdown to the same banner. The last test launches its own game sideways and measures the
 * banner against its neighbours on the screen.
 */
#include <gtest/gtest.h>

#include "abilities/ui/UIAbilityScreen.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "foundation/SmallBehaviours.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/ui/UIBiomeIntro.h"
#include "mining/biomes/ui/UIBiomeSelectScreen.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

/// The launched game, whose main view holds the banner.
class BiomeIntroTest : public testing::Test {
 protected:
  // Goes through the static instance, which the launched game sets, so it is usable only while the
  // fixture's game runs.
  UIBiomeIntro& Banner() { return *UIBiomeIntro::Instance; }
  float Shown() { return Banner().rootCanvasGroup->Alpha(); }
  static const BiomeData& Desert() { return *BiomeManagerData::Instance()->desertBiome.Get(); }

  MainGame game;
};

TEST_F(BiomeIntroTest, TheBannerNamesEachNewBiomeForAMomentThenLeaves) {
  ASSERT_TRUE(UIBiomeIntro::Instance);
  EXPECT_EQ(Shown(), 0) << "nothing to announce at the start";
  BiomeController& biomes = *BiomeController::Instance();
  biomes.SetBiome(Desert(), false, true, false);
  Frames::RunFor(0.3);
  // An alpha of exactly 1 means the fade-in is over and not merely under way, so it has to fit
  // into 0.3 seconds.
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Banner().targetText->Text(), Terms::Get(Desert().NameKey()));
  EXPECT_EQ(Banner().subtitleCanvasGroup->Alpha(), 0) << "the desert knows no night";
  // Behind the name the desert's own wall drifts by.
  const RawImage& wall = *Banner().backdrop;
  EXPECT_TRUE(wall.Object().ActiveInHierarchy());
  EXPECT_EQ(wall.GetSprite(), BiomeWallTile(Desert()));
  // The wall moves by shifting its texture coordinates while its rectangle stays put, so the drift
  // is read from the UV offset.
  const float drifted = wall.UvRect().x;
  Frames::RunFor(0.5);
  EXPECT_GT(wall.UvRect().x, drifted);
  // Fade-in, pause and fade-out make up the banner's whole time. 0.8 seconds of it have already
  // passed, which leaves that much slack before the check.
  Frames::RunFor(Banner().animTime + Banner().stallTime + Banner().animTime);
  EXPECT_EQ(Shown(), 0);

  // Reuses the banner once it has left, and puts its text in the subtitle that the desert's
  // arrival kept hidden.
  Banner().SetupCustomMessage("BIOMES/Daytime", "ui/star");
  Frames::RunFor(0.3);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Banner().subtitleCanvasGroup->Alpha(), 1);
  EXPECT_EQ(Banner().subtitleText->Text(), Terms::Get("BIOMES/Daytime"));
}

TEST_F(BiomeIntroTest, ArrivingInABiomeOpenedForTheFirstTimeIsAMomentOfItsOwn) {
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData& plains = *BiomeManagerData::Instance()->plainsBiome.Get();
  biomes.UnlockBiome(Desert());
  Frames::RunFor(0.3);
  // 0.3 seconds is long enough for an ordinary banner to be fully shown, so a 0 here means that
  // none was started.
  EXPECT_EQ(Shown(), 0) << "the moment waits for the arrival";
  biomes.SetBiome(Desert(), false, false, false);
  Frames::RunFor(0.3);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Banner().subtitleText->Text(), Terms::Get("BIOMES/NewBiome"));
  EXPECT_EQ(Banner().subtitleCanvasGroup->Alpha(), 1);
  // Stars burst from the banner and are gone once they have faded.
  const GameObject& beside = *Banner().targetTransform->Object().Parent();
  // Counts under the banner's parent, since the stars are placed beside the banner, and includes
  // inactive ones so that a star merely switched off still counts as left over.
  const auto stars = [&beside] { return beside.GetComponentsInChildren<DestroyableObject>(true).size(); };
  Frames::RunFor(Banner().animTime);
  EXPECT_GT(stars(), 0u);
  // It stays past an ordinary banner's time, then goes.
  Frames::RunFor(Banner().stallTime + Banner().animTime);
  // An ordinary banner would have faded by now: 0.3 seconds plus two fades and the pause have
  // passed since the arrival.
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(stars(), 0u);
  Frames::RunFor(4);
  EXPECT_EQ(Shown(), 0);

  // Back and there again, or opened a second time: an ordinary arrival.
  biomes.SetBiome(plains, false, false, false);
  // Unlocking a biome that is already open must not set up the first-arrival moment again.
  biomes.UnlockBiome(Desert());
  biomes.SetBiome(Desert(), false, false, false);
  Frames::RunFor(0.3);
  EXPECT_EQ(Banner().subtitleCanvasGroup->Alpha(), 0);
}

TEST_F(BiomeIntroTest, ATimeLimitedBiomeCountsDownInTheBannerAndFadesWhenItEnds) {
  BiomeController& biomes = *BiomeController::Instance();
  biomes.SetupTimeLimitedBiome(Desert(), 3);
  UIBiomeTimer* timer = Banner().uiBiomeTimer.Get();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Biome(), &Desert());
  Frames::RunFor(0.6);
  // About 2.4 seconds remain, yet the text says 3: the countdown rounds up, so it does not reach 0
  // while time is left.
  EXPECT_EQ(timer->countText->Text(), Terms::Get("BIOMES/TimeLeft", {{"NUM", "3"}}));
  EXPECT_FLOAT_EQ(timer->canvasGroup->Alpha(), 1);
  Frames::RunFor(3.5);
  // 4.1 seconds have passed of the 3 allowed, and the remaining time stops at 0 instead of turning
  // negative.
  EXPECT_EQ(BiomeController::GetTimeRemainingBiome(Desert()), 0);
  Frames::RunFor(0.6);
  EXPECT_FLOAT_EQ(timer->canvasGroup->Alpha(), 0);
}

}  // namespace

// Sideways the wall is short, and the quest tracker hanging from its top reaches across the banner's middle, while the
// ability bar's slots, drawn over the banner, stand at its foot.
TEST(BiomeIntroSideways, TheBannerHangsBetweenTheQuestTrackerAndTheAbilityBarWithItsWordsOnOneLine) {
  MainGame game;
  SaveData::Instance().prestigeLevel = 1;
  // The new size is followed by an input frame and then by two seconds of game time, so the layout
  // has turned sideways before anything is measured.
  Input::Resize({960, 540});
  Input::NextFrame();
  UIChestDiscover::EnableChestDiscovery();
  Frames::RunFor(2);
  const UIChestDiscover* tracker = UIChestDiscover::Instance();
  // A hidden tracker would make the comparison of positions below meaningless.
  ASSERT_TRUE(tracker && tracker->backgroundTransform && tracker->backgroundTransform->ActiveInHierarchy());
  // A first arrival, whose banner says what is new under the name.
  const BiomeData& desert = *BiomeManagerData::Instance()->desertBiome.Get();
  BiomeController::Instance()->UnlockBiome(desert);
  BiomeController::Instance()->SetBiome(desert, false, true, false);
  Frames::RunFor(0.6);
  // Corners 0 and 2 lie diagonally opposite each other, which is enough to span the rectangle.
  const auto onScreen = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  const Rect banner = onScreen(UIBiomeIntro::Instance->targetTransform->Object());
  const Rect panel = onScreen(*tracker->backgroundTransform);
  ASSERT_EQ(UIBiomeIntro::Instance->rootCanvasGroup->Alpha(), 1);
  // y grows upwards, so y is a rectangle's lower edge and y + height its upper one. Half a unit is
  // allowed for rounding.
  EXPECT_LE(banner.y + banner.height, panel.y + 0.5f) << "the banner's top stands below the tracker's foot";
  const Rect slots = onScreen(*UIAbilityScreen::Instance()->transformToSpawnLandscapeAbilities);
  EXPECT_GE(banner.y, slots.y + slots.height) << "and its foot stands above the ability bar's slots";
  const Label& words = *UIBiomeIntro::Instance->subtitleText;
  ASSERT_EQ(words.Text(), Terms::Get("BIOMES/NewBiome"));
  // A second line would bring the height to at least twice the text size. At size 20, one line
  // stays below 30 and two need 40 or more.
  EXPECT_LT(RectOf(words.Object()).Size().y, 1.5f * words.Style().size) << "its words on one line";
}
