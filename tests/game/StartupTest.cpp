#include <gtest/gtest.h>

#include <functional>

#include "app/Features.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "economy/ads/AdsController.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/data/DataError.h"
#include "engine/data/Preferences.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/SceneController.h"
#include "game/StatController.h"
#include "platform/AgeGate.h"
#include "platform/QuorvelCoreData.h"
#include "platform/ResolutionController.h"
#include "save/SaveData.h"
#include "save/SaveFiles.h"
#include "save/SaveSystem.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/gates/UIAgeGate.h"

namespace {

constexpr double LAUNCH = 1'800'000'000;

/// The whole game from its loading scene, on the virtual clock, in a data folder of its own.
class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock(LAUNCH);
    RegisterFeatures();
    // The player answered the age question at an earlier start.
    AgeGate::Record(30);
  }

  void Launch() {
    World::Get().LoadScene("__Scenes/LoadingScene");
    Frames::Run(10);
  }

  GameLogic& Logic() { return *GameLogic::Instance(); }
  GameData& Data() { return *GameData::Instance(); }

  /// Goes to the background for `seconds` and comes back, running frames until the resume step is done.
  void Away(double seconds) {
    World::Get().Pause();
    Clock::Advance(seconds);
    World::Get().Resume();
    Frames::RunFor(1.5);
  }

  TemporaryDataDirectory folder;
};

TEST_F(StartupTest, OpensTheMainSceneWithoutABackendAndStartsTheGame) {
  Launch();
  EXPECT_TRUE(SceneController::IsMainScene());
  ASSERT_TRUE(GameLogic::IsAlive());
  EXPECT_TRUE(Logic().hasAppStarted);
  EXPECT_TRUE(GameData::IsAlive());
}

// The main scene's parts take their places only once the game has started in it: its first frames showed the quest
// tracker, which the first tutorial hides, and a block-sync label one letter wide.
TEST_F(StartupTest, TheLoadingScreenCoversTheMainSceneUntilTheGameHasStartedAndLaidItOut) {
  World::Get().LoadScene("__Scenes/LoadingScene");
  Frames::Run(1);
  Ref<GameObject> cover = SceneController::Instance->loadingCanvas;
  ASSERT_TRUE(cover);
  bool sawMainScene = false;
  for (int frame = 0; frame < 120 && cover && cover->ActiveInHierarchy(); ++frame) {
    Frames::Run(1);
    sawMainScene = sawMainScene || SceneController::IsMainScene();
  }
  ASSERT_TRUE(sawMainScene) << "the loading screen went with the loading scene";
  ASSERT_TRUE(!cover || !cover->ActiveInHierarchy()) << "the cover never lifted";
  EXPECT_TRUE(Logic().hasAppStarted);
  const UIChestDiscover* tracker = UIChestDiscover::Instance();
  ASSERT_NE(tracker, nullptr);
  EXPECT_FALSE(tracker->Object().ActiveInHierarchy()) << "seen before the first tutorial put it away";
}

TEST_F(StartupTest, TheFirstStartWaitsForTheAgeAndTheNextDoesNotAskAgain) {
  AgeGate::DebugClear();
  Launch();
  EXPECT_FALSE(SceneController::IsMainScene()) << "nothing loads before the answer";
  UIAgeGate* gate = World::Get().FindFirst<UIAgeGate>();
  ASSERT_NE(gate, nullptr);
  gate->ageSlider->SetValue(14);
  gate->Confirm();
  Frames::Run(10);
  EXPECT_TRUE(SceneController::IsMainScene());
  EXPECT_EQ(AgeGate::CurrentAge(), 14);
  // The desktop's store has no age signal and its consent needs nothing: both settle at once.
  EXPECT_TRUE(StoreAgeSignal::IsSettled);
  EXPECT_TRUE(ConsentPrompt::IsSettled);
  EXPECT_TRUE(ConsentPrompt::ConsentNotRequired);
  EXPECT_FALSE(AgeGate::StoreSaysChild());
  EXPECT_FALSE(AgeGate::IsUnderAge());

  SceneController::Instance->ReloadWithLoadingScene();
  for (int frame = 0; frame < 20; ++frame) {
    Frames::Step();
    ASSERT_EQ(World::Get().FindFirst<UIAgeGate>(), nullptr) << "asked again at frame " << frame;
  }
  EXPECT_TRUE(SceneController::IsMainScene());
}

// A reload is hidden behind one black cover that outlives the scene it was made in and goes once the loading scene
// stands; the next reload has a cover of its own.
TEST_F(StartupTest, AReloadIsCoveredInBlackAcrossTheSceneSwapAndTheCoverGoesAfter) {
  Launch();
  for (int reload = 0; reload < 2; ++reload) {
    SceneController::Instance->ReloadWithLoadingScene();
    Ref<GameObject> cover = GameObject::FindAnywhere("ReloadOverlay");
    ASSERT_TRUE(cover) << "reload " << reload;
    Frames::Step();
    EXPECT_TRUE(cover) << "kept through the swap, reload " << reload;
    Frames::Run(3);
    EXPECT_FALSE(cover) << "gone once the loading scene stands, reload " << reload;
    Frames::Run(10);
  }
}

TEST_F(StartupTest, PaysPicksPerSecondEveryFrameButNotAcrossLongGaps) {
  Launch();
  Data().picksPS = 10;
  const double before = Data().currentPicks();
  Frames::Run(60);
  EXPECT_NEAR(Data().currentPicks() - before, 10, 0.01);

  const double beforeGap = Data().currentPicks();
  Frames::Step(2.0);
  EXPECT_EQ(Data().currentPicks(), beforeGap);
  Frames::Step(1.999);
  EXPECT_NEAR(Data().currentPicks() - beforeGap, 19.99, 0.01);
}

TEST_F(StartupTest, PaysTheTimeAwayOnceAfterComingBack) {
  Launch();
  Data().SetRawPPS(10);
  Data().picksPS = 0;
  const double before = Data().currentPicks();
  Away(200);
  // The time away is measured by the resume step, a second after coming back.
  EXPECT_NEAR(Data().currentPicks() - before, 2010, 1);

  const double beforeShort = Data().currentPicks();
  Away(3);
  EXPECT_EQ(Data().currentPicks(), beforeShort);
  EXPECT_TRUE(Logic().saveRoutineEnabled);
}

// The host notices a sleep only after the machine woke, and pauses and resumes the game then, back to back.
TEST_F(StartupTest, AMachineThatSleptPaysTheSleepAsTimeAway) {
  Launch();
  Data().SetRawPPS(10);
  Data().picksPS = 0;
  const double before = Data().currentPicks();
  Clock::Advance(300);
  World::Get().Pause();
  World::Get().Resume();
  Frames::RunFor(1.5);
  EXPECT_NEAR(Data().currentPicks() - before, 3000, 20);
}

TEST_F(StartupTest, ComingBackTurnsTheScreenBackToTheWayUpThePlayerChose) {
  Launch();
  constexpr Vec2i UPRIGHT{540, 960}, SIDEWAYS{960, 540};
  struct Case {
    int32_t chosen;
    Vec2i screen;
    std::optional<Vec2i> asked;
  };
  for (const Case& c : {Case{ResolutionController::PORTRAIT, SIDEWAYS, UPRIGHT},
                        Case{ResolutionController::LANDSCAPE_LEFT, UPRIGHT, SIDEWAYS},
                        Case{ResolutionController::PORTRAIT, UPRIGHT, std::nullopt},
                        // Never chosen: the window's shape is the device's own.
                        Case{0, SIDEWAYS, std::nullopt}}) {
    Preferences::Shared().SetInt(ResolutionController::OrientationSettingString, c.chosen);
    Input::Resize(c.screen);
    Input::NextFrame();
    Application::TakeWindowSizeRequest();
    Away(3);
    EXPECT_EQ(Application::TakeWindowSizeRequest(), c.asked) << c.chosen << " on " << c.screen.x;
  }
}

TEST_F(StartupTest, AnAdvertThatTurnsTheScreenAsItClosesHasItTurnedBack) {
  AdService::Install(std::make_unique<LocalAdService>());
  Launch();
  Preferences::Shared().SetInt(ResolutionController::OrientationSettingString, ResolutionController::PORTRAIT);
  AdsController::Instance()->ShowAdForPlacement(AdPlacements::AdBoost, {}, {});
  Frames::RunFor(4);
  Application::TakeWindowSizeRequest();
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::RunFor(8);
  EXPECT_EQ(Application::TakeWindowSizeRequest(), (Vec2i{540, 960}));
}

TEST_F(StartupTest, PausingTwiceBeforeTheResumeStepKeepsTheFirstMomentOfLeaving) {
  Launch();
  World::Get().Pause();
  const double left = Logic().lastResumeTime;
  Clock::Advance(100);
  World::Get().Resume();
  Frames::Step();
  World::Get().Pause();
  EXPECT_EQ(Logic().lastResumeTime, left);
}

TEST_F(StartupTest, QuittingWhileInTheBackgroundKeepsTheSaveStampOfLeaving) {
  Launch();
  World::Get().Pause();
  const int64_t stamp = SaveData::Instance().lastSaveTime;
  Clock::Advance(3600);
  World::Get().Quit();
  EXPECT_EQ(SaveData::Instance().lastSaveTime, stamp) << "the hour away must still be paid at the next start";
}

TEST_F(StartupTest, AClockThatWentBackADayReloadsThroughTheLoadingScene) {
  Launch();
  StatController::UpdatePlayerStat(Stat::Luck, "artifact", 5, false);
  World::Get().Pause();
  World::Get().Resume();
  // Moving the mark of leaving two days ahead stands for a clock that went back as far.
  Logic().lastResumeTime += 2 * 86400;
  Frames::RunFor(1.5);
  EXPECT_EQ(StatController::Get(Stat::Luck), 0) << "a reload leaves no stat of the old save behind";
  Frames::Run(20);
  EXPECT_TRUE(SceneController::IsMainScene());
  EXPECT_EQ(World::Get().FindAll<SceneController>().size(), 1u);
  EXPECT_TRUE(Logic().hasAppStarted);
}

/// A disk with no room left for a save.
class FullDisk : public SaveFiles {
 public:
  void Write(const std::filesystem::path& file, std::string_view) override {
    throw DataError(file.filename().string() + ": cannot write: No space left on device");
  }
};

// On a disk that has filled up the routine saves fail: the second in a row tells the player, once, in a popup over
// whatever the screen shows, that progress is not being kept.
TEST_F(StartupTest, RoutineSavesThatKeepFailingTellThePlayerOnce) {
  Launch();
  ASSERT_TRUE(SceneController::IsMainScene());
  SaveSystem::Init(std::make_shared<FullDisk>());
  const auto told = [] {
    int popups = 0;
    for (UISimplePopup* popup : World::Get().FindAll<UISimplePopup>()) {
      popups += popup->messageText().Term() == "UI_POPUP/SAVES_FAILING_BODY";
    }
    return popups;
  };
  // The routine save is written beside the game, and heard of in a frame after its write.
  const auto saveRoutinely = [this] {
    Logic().SaveRoutine();
    SaveSystem::FinishWrites();
    Frames::Run(3);
  };
  saveRoutinely();
  EXPECT_EQ(told(), 0) << "one failure may be a blip";
  saveRoutinely();
  EXPECT_EQ(told(), 1);
  saveRoutinely();
  EXPECT_EQ(told(), 1);
}

TEST_F(StartupTest, TheVersionNewsIsRecordedSeenHoweverItIsClosedAndNotShownAgain) {
  const std::string name = "Version_" + QuorvelCoreData::Get().AppVersion;
  const std::vector<std::pair<const char*, std::function<void(UIScreen&)>>> routes = {
      {"its own button", [](UIScreen& popup) { popup.Remove(); }},
      {"the back key", [](UIScreen&) { UIScreenManager::Instance()->Back(); }},
      {"going back to the main view", [](UIScreen&) { UIScreenManager::Instance()->BackToRoot(); }},
      {"removing itself", [](UIScreen& popup) { popup.RemoveSelf(); }},
  };
  Launch();
  ASSERT_TRUE(UIScreenManager::ScreenPrefabExists(name)) << "the shipped notes hold this version";
  // The news waits for the desert, and is for a player who came from an older version.
  SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;
  SaveData::Instance().firstAppVersion = "0.9.0";
  for (const auto& [route, close] : routes) {
    SCOPED_TRACE(route);
    SaveData::Instance().VersionPopupsSeen.clear();
    UIScreenManager::Instance()->BackToRoot();
    Frames::RunFor(1);
    Logic().VersionCheckPopupCheck();
    UIScreen* popup = UIScreenManager::Instance()->GetActiveScreen(name);
    ASSERT_TRUE(popup);
    close(*popup);
    Frames::RunFor(1);
    EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen(name));
    EXPECT_EQ(SaveData::Instance().VersionPopupsSeen, std::vector<std::string>{name});
    Logic().VersionCheckPopupCheck();
    EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen(name)) << "shown once only";
  }
}

TEST_F(StartupTest, TheVersionNewsIsOnlyForAPlayerWhoFirstPlayedAnOlderVersion) {
  const std::string name = "Version_" + QuorvelCoreData::Get().AppVersion;
  struct Case {
    const char* first;
    std::string version;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"this version", QuorvelCoreData::Get().AppVersion, false},
      {"an older version", "0.9.0", true},
      {"a save from before the first version was kept", "", true},
  };
  Launch();
  EXPECT_EQ(SaveData::Instance().firstAppVersion, QuorvelCoreData::Get().AppVersion) << "a fresh install";
  SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    UIScreenManager::Instance()->BackToRoot();
    Frames::RunFor(1);
    SaveData::Instance().VersionPopupsSeen.clear();
    SaveData::Instance().firstAppVersion = c.version;
    Logic().VersionCheckPopupCheck();
    Frames::RunFor(1);
    EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen(name) != nullptr, c.shown);
  }
}

}  // namespace
