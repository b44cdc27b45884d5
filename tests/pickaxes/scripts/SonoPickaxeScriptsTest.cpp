/*
 * Follows the sono pickaxe from its build-up through the spinning record to the beat that breaks
 * blocks, and the sono chron's cut to the boss wait. LevelTwo borrows an audio source, Active
 * gives it back and holds the swing while the record spins, and the callback with a track releases
 * the swing and starts the beat. Tests either let the spin finish or call the callback themselves
 * to fix the track. The audio sources and the swing flag are shared with the rest of the game, so
 * leaving at any stage has to restore them.
 */
#include <gtest/gtest.h>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/gfx/SpectrumVisualizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/SonoPickaxeScripts.h"
#include "presentation/audio/AudioManager.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"

namespace {

class SonoPickaxeScriptsTest : public testing::Test {
 protected:
  static void Hold(std::string_view id) {
    const PickaxeData* pickaxe = ContentRef<PickaxeData>(std::string(id)).Get();
    // A fatal assertion works here because the function returns void. It leaves only this helper,
    // before the null pointer would be dereferenced, and the calling test goes on.
    ASSERT_TRUE(pickaxe) << id;
    auto& data = const_cast<PickaxeData&>(*pickaxe);
    PickaxeController::Instance()->UnlockPickaxe(data, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(data, Vec3(0));
    Frames::Step(2);
  }
  static SonoPickaxeScript& Sono() {
    Hold("sonopickaxe");
    auto* sono = World::Get().FindFirst<SonoPickaxeScript>();
    EXPECT_TRUE(sono) << "the wiring puts the script on the sono's power";
    return *sono;
  }
  /// The blocks broken over the next `seconds`.
  int CountBreaks(double seconds) {
    // Registers once per test; a second handler would count every break twice.
    if (!counting) {
      BlockLevelManager& wall = *BlockLevelManager::Instance();
      wall.OnBlockBreak += {wall, [this](const BlockData*) { ++breaks; }};
      counting = true;
    }
    // The total keeps growing between calls, so only the difference belongs to this stretch of
    // time.
    const int before = breaks;
    Frames::RunFor(seconds);
    return breaks - before;
  }

  MainGame game;
  int breaks = 0;
  bool counting = false;
};

TEST_F(SonoPickaxeScriptsTest, TheRecordChoosesATrackWhoseBeatBreaksBlocksUntilThePowerEnds) {
  SonoPickaxeScript& sono = Sono();
  PickaxePowerController::SetState(PowerState::LevelTwo);
  AudioSource* buildUp = sono.HeldSource();
  ASSERT_TRUE(buildUp) << "the build-up loops on a lent source";
  PickaxePowerController::SetState(PowerState::LevelTwo);
  EXPECT_EQ(sono.HeldSource(), buildUp) << "a repeated level borrows no second source";

  PickaxePowerController::SetState(PowerState::Active);
  // Going active ends the build-up, and the script no longer holds the borrowed source.
  EXPECT_FALSE(sono.HeldSource());
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging) << "the pickaxe holds still while the record spins up";
  EXPECT_EQ(CountBreaks(1), 0) << "no beat breaks before the record has chosen";
  // The record's spin settles within three seconds and calls back with its track.
  Frames::RunFor(2);
  // With the second counted above, three seconds have now passed since the record began to spin.
  ASSERT_TRUE(sono.hasActive);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
  auto* bars = World::Get().FindFirst<SpectrumVisualizer>();
  ASSERT_TRUE(bars && bars->Object().ActiveInHierarchy());

  // A track at two beats a second breaks about two blocks a second.
  sono.CallbackWithSongToPlay(SonoAudioTracks::SoundtrackOne);
  // Two beats a second over four seconds make 8; the margin allows for a beat falling just inside
  // or outside either end.
  EXPECT_NEAR(CountBreaks(4), 8, 1.5);

  PickaxePowerController::SetState(PowerState::End);
  EXPECT_EQ(CountBreaks(2), 0) << "the beat stops with the power";
  // An end only switches the bars off; their object still exists, so the pointer can be used.
  EXPECT_FALSE(bars->Object().ActiveInHierarchy());
}

TEST_F(SonoPickaxeScriptsTest, TheThirdDistinctTrackHeardUnlocksTheMusicAchievement) {
  SonoPickaxeScript& sono = Sono();
  const ContentRef<AchievementEntity> music("achievement_listentosonosmusic");
  PickaxePowerController::SetState(PowerState::Active);
  // Two tracks, each played twice, should count as two. No frame runs after the power starts, so
  // the record's own choice cannot add a third.
  for (auto track : {SonoAudioTracks::SoundtrackTwo, SonoAudioTracks::SoundtrackTwo, SonoAudioTracks::SoundtrackOne,
                     SonoAudioTracks::SoundtrackOne}) {
    sono.CallbackWithSongToPlay(track);
  }
  EXPECT_EQ(PickaxeController::SonosTracksHeard().size(), 2u) << "a track heard again is not counted again";
  EXPECT_FALSE(music->IsUnlocked());
  sono.CallbackWithSongToPlay(SonoAudioTracks::SoundtrackThree);
  EXPECT_TRUE(music->IsUnlocked());
  // The save keeps the same set of tracks, so it has to show three as well.
  EXPECT_EQ(SaveData::Instance().SonosTracksListenedTo.size(), 3u);
}

TEST_F(SonoPickaxeScriptsTest, LeavingMidPowerGivesEverythingBackAndAnEndWithoutAStartChangesNothing) {
  // Swapped away while the build-up plays: its source comes back, ten sources to lend again.
  std::vector<AudioSource*> lent;
  // Borrows until the pool answers null, which leaves no source free.
  for (AudioSource* source = nullptr; (source = AudioManager::GetInterruptableAudioSource());) lent.push_back(source);
  // One source goes back, so the build-up gets the only free one. Borrowing again after the swap
  // can then succeed only if the script returned it.
  AudioManager::ReturnInterruptableAudioSource(lent.back());
  lent.pop_back();
  SonoPickaxeScript& sono = Sono();
  PickaxePowerController::SetState(PowerState::LevelTwo);
  ASSERT_TRUE(sono.HeldSource());
  Hold(PickaxeController::WoodPickaxe()->id);
  Frames::Step(2);
  AudioSource* back = AudioManager::GetInterruptableAudioSource();
  EXPECT_TRUE(back);
  if (back) lent.push_back(back);
  // Everything borrowed goes back, so the rest of the test has a full pool again.
  for (AudioSource* source : lent) AudioManager::ReturnInterruptableAudioSource(source);

  // Swapped away while the record spins: the next pickaxe swings again.
  Sono();
  PickaxePowerController::SetState(PowerState::Active);
  ASSERT_FALSE(PickaxeScript::ShouldTrackSwinging);
  // The swap comes before the record has settled, so its callback cannot be what releases the
  // swing.
  Hold(PickaxeController::WoodPickaxe()->id);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
  EXPECT_EQ(World::Get().FindFirst<SpectrumVisualizer>(), nullptr) << "the bars go with the pickaxe";

  // Equipped in the middle of another power, its end changes nothing.
  Sono();
  // Cleared by hand, as another power would leave it. This sono never started, so the End must not
  // set it.
  PickaxeScript::ShouldTrackSwinging = false;
  PickaxePowerController::SetState(PowerState::End);
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
  PickaxeScript::ShouldTrackSwinging = true;
}

TEST_F(SonoPickaxeScriptsTest, TheSonoChronTakesAnHourOffTheBossWait) {
  Hold("sonochronpickaxe");
  ASSERT_TRUE(World::Get().FindFirst<SonoChronPickaxeScript>());
  BossControllerNew& boss = *BossControllerNew::Instance();
  struct Case {
    int before, after;
  };
  // From 5000, one second runs as the wait is set, the hour takes 3600 and setting the new wait
  // runs another second: 4999 - 3600 - 1 = 1398. From 1800 less than an hour is left, so the wait
  // stops at 0 instead of going negative.
  for (const Case c : {Case{0, 0}, Case{1800, 0}, Case{5000, 1398}}) {
    boss.SetTimer(c.before);
    const int start = BossControllerNew::bossSummonTimerRemaining();
    // Called on the script directly, so the cases can follow one another without a power cooldown
    // between them.
    World::Get().FindFirst<SonoChronPickaxeScript>()->CheckPowerState(PowerState::Active);
    // Setting the wait runs one second of it at once, here and in the power.
    EXPECT_EQ(BossControllerNew::bossSummonTimerRemaining(), c.after) << "from " << start;
  }
}

}  // namespace
