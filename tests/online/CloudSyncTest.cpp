/*
 * Plays the whole game against a local backend and checks how the phone's save and the cloud's are
 * kept in step: uploads, restarts, ports of old saves, conflicts between two phones, and failures.
 * Most tests launch from the loading scene, wait for the main scene, then change the save, the
 * cloud or the backend's faults and run frames until the effect shows. Much of the sync state is
 * static and outlives a scene reload, so a test that imitates a restart clears CloudReconciled
 * itself before reloading.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Features.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Chance.h"
#include "engine/core/Paths.h"
#include "engine/data/Preferences.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/SceneController.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/ui/UIBiomeSelectScreen.h"
#include "online/account/PFAuthController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/cloudsave/PFSaveMeta.h"
#include "online/conflicts/SaveConflictManager.h"
#include "online/conflicts/ui/UISaveConflict.h"
#include "online/servertime/PFServerTime.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "pickaxes/PickaxeSaveData.h"
#include "platform/AgeGate.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/BackendStore.h"
#include "services/backend/LocalBackend.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/Frames.h"
#include "tutorials/FTETutorial_1.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/VersionPopup.h"
#include "ui/popups/UILoadingTakeover.h"

namespace {

/// The whole game on the real local backend, from its loading scene.
class CloudSyncTest : public OnlineTest {
 protected:
  // The plain pointer is taken before the move, because Install takes the ownership. It stays
  // usable until TearDown installs null in its place.
  void SetUp() override {
    RegisterFeatures();
    auto local = std::make_unique<LocalBackend>(folder.Path() / "backend.sqlite", folder.Path() / "config");
    backend = local.get();
    Backend::Install(std::move(local));
  }
  /// The backend's worker must end inside the test, as on a phone it ends with the app.
  void TearDown() override { Backend::Install(nullptr); }

  /// The cloud summary as the backend holds it.
  std::unique_ptr<PFSaveMeta> CloudSummary() {
    // Stays null when the cloud has no summary or the request fails. Both callbacks set the flag,
    // so a refused request ends the wait as well.
    std::unique_ptr<PFSaveMeta> meta;
    bool answered = false;
    backend->GetPlayerData({PFCloudSave::SAVE_META_KEY},
                           Backend::OnResult<PlayerData>::Unowned([&](const PlayerData& data) {
                             if (data.contains(PFCloudSave::SAVE_META_KEY)) {
                               meta = PFSaveMeta::FromJson(data.at(PFCloudSave::SAVE_META_KEY).value);
                             }
                             answered = true;
                           }),
                           Backend::OnError::Unowned([&](const BackendError&) { answered = true; }));
    RunUntil([&] { return answered; });
    return meta;
  }

  /// Plays until the first upload has been made and its digest kept.
  void StartAndUpload() {
    // Pausing the game is what sends the save, and the digest appearing in lastSyncedCloudSha is
    // the sign that the upload was answered. Tests that need a known cloud save start from here.
    Launch();
    ASSERT_TRUE(RunUntilMainScene());
    ASSERT_TRUE(PFCloudSave::CloudReconciled);
    World::Get().Pause();
    ASSERT_TRUE(RunUntil([] { return PFCloudSave::lastSyncedCloudSha.has_value(); }));
    World::Get().Resume();
  }

  /// Another phone on the same account uploads a save as far as this one, but different, and this phone restarts.
  void AnotherPhoneUploadsAndThisOneRestarts() {
    // The phone's digest is read before the other save is written, since that write goes through
    // the same static state and would replace it. It is put back afterwards, both the stored copy
    // and the one in memory, so at the restart the cloud holds something this phone does not
    // remember uploading.
    const auto ownDigest = PFCloudSave::PersistedSyncedCloudSha();
    auto other = QuorvelSaveData::CreateFromJson(SaveData::Instance().ToJson(true));
    // Turning this one flag leaves the progress equal, so neither save is further along and the
    // game has to ask. The flag also marks which save is being played later on.
    other->rateDisabled = !SaveData::Instance().rateDisabled;
    bool written = false;
    PFCloudSave::WriteProtocolSave(other.get(), std::nullopt, Callback<bool>::Unowned([&](bool ok) { written = ok; }),
                                   nullptr);
    ASSERT_TRUE(RunUntil([&] { return written; }));
    // What this phone remembers is its own upload, not the other phone's.
    PFCloudSave::RecordSyncedCloudSha(ownDigest);
    PFCloudSave::lastSyncedCloudSha = ownDigest;
    PFCloudSave::CloudReconciled = false;
    SceneController::Instance->ReloadWithLoadingScene();
    // Leaving the main scene has to be seen first. Without this wait, the next one could be
    // satisfied by the old scene before the reload has begun.
    ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
    ASSERT_TRUE(RunUntilMainScene());
  }

  // Gives null both when there is no screen manager and when the screen is not up, so it can be
  // polled while scenes are changing.
  static UISaveConflict* ConflictScreen() {
    auto manager = UIScreenManager::Instance();
    return manager ? manager->GetActiveScreen<UISaveConflict>() : nullptr;
  }

  /// Taps the widget of the other save (0) or of this phone's (1) twice.
  static void Pick(UISaveConflict& screen, size_t widget) {
    // The first tap arms the widget and the second confirms the choice.
    screen.Widgets().at(widget)->WhenTap();
    screen.Widgets().at(widget)->WhenTap();
  }

  // Reads one raw value from the backend. A missing key and a failed request both come back as an
  // empty optional.
  std::optional<std::string> CloudValue(const std::string& key) {
    std::optional<std::string> value;
    bool answered = false;
    backend->GetPlayerData({key}, Backend::OnResult<PlayerData>::Unowned([&](const PlayerData& data) {
                             if (data.contains(key)) value = data.at(key).value;
                             answered = true;
                           }),
                           Backend::OnError::Unowned([&](const BackendError&) { answered = true; }));
    RunUntil([&] { return answered; });
    return value;
  }

  LocalBackend* backend = nullptr;
};

// Prestige 3 is set before the pause, so finding it in the cloud summary proves that the upload
// carried the current save and not an earlier one.
TEST_F(CloudSyncTest, APausedGameUploadsAndTheNextStartsFindTheCloudInStep) {
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  ASSERT_TRUE(PFCloudSave::CloudReconciled);
  EXPECT_FALSE(GameData::playfabID.empty());
  SaveData::Instance().prestigeLevel = 3;

  World::Get().Pause();
  ASSERT_TRUE(RunUntil([] { return PFCloudSave::lastSyncedCloudSha.has_value(); }));
  World::Get().Resume();
  const auto cloud = CloudSummary();
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->prestigeLevel, 3);
  EXPECT_EQ(cloud->sha256, PFCloudSave::PersistedSyncedCloudSha()) << "the digest must be kept for the next start";

  // Several restarts in a row, because each one compares the cloud with the kept digest again; a
  // start that spoiled the digest would show up as a conflict at the next.
  for (int restart = 0; restart < 3; ++restart) {
    PFCloudSave::CloudReconciled = false;
    SceneController::Instance->ReloadWithLoadingScene();
    ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
    ASSERT_TRUE(RunUntilMainScene());
    EXPECT_TRUE(PFCloudSave::CloudReconciled);
    EXPECT_FALSE(SaveConflictManager::ResolutionInFlight) << "a false conflict at restart " << restart;
    EXPECT_EQ(SaveData::Instance().prestigeLevel, 3);
  }
}

// Forty game minutes of waiting for the upload: played in the optimised build with the other long plays.
using LongCloudSync = CloudSyncTest;

// Blocks without any currency must still ask for an upload. The digest is compared before and
// after the chest, so the test fails if the blocks change the save but no upload follows.
TEST_F(LongCloudSync, AChestOfBlocksAloneReachesTheCloudWithTheNextSaveRound) {
  StartAndUpload();
  // The upload that the resume leaves pending goes first.
  ASSERT_TRUE(RunUntil([] { return !PFCloudSave::SavePending() && !PFCloudSave::SaveInFlight(); }, 40 * 60));
  const auto before = CloudSummary();
  ASSERT_TRUE(before);
  ChestDrops drops;
  drops.chestEntity = ChestManagerData::Instance()->ironChestEntity.Get();
  // The two lists run side by side: the block at index 0 is dirt and its quantity is 5.
  drops.generatedBlocks = {BlockManagerData::Instance()->dirt.Get()};
  drops.blockQuantity = {5};
  GameData::Instance()->handleChestDrops(drops);
  // Inside the window of the upload just made, the chest's upload waits for the save round.
  EXPECT_TRUE(PFCloudSave::SavePending()) << "no currency came with it to ask for one";
  Frames::RunFor(GameLogic::SAVEINTERVAL);
  // Both conditions are needed: a save can be no longer pending while its request is still under
  // way, and the summary would then be the old one.
  ASSERT_TRUE(RunUntil([] { return !PFCloudSave::SavePending() && !PFCloudSave::SaveInFlight(); }));
  const auto after = CloudSummary();
  ASSERT_TRUE(after);
  EXPECT_NE(after->sha256, before->sha256);
}

// The silent backend holds the game in the loading scene, so the test can hand over the version
// check's answer itself. The time "soon" cannot be read as a number, yet the game must open.
TEST_F(CloudSyncTest, AMalformedVersionCheckStillOpensTheMainScene) {
  backend->SetFaults({.silent = true});
  Launch();
  Frames::Run(30);
  // Had the main scene opened already, the wait for it below would prove nothing.
  ASSERT_FALSE(SceneController::IsMainScene());
  PFVersionCheck::OnVersionCheckResult(false, R"({"rateDisabled":true,"unixtime":"soon"})");
  EXPECT_TRUE(RunUntil([] { return SceneController::IsMainScene(); }, 300));
  EXPECT_TRUE(SaveData::Instance().rateDisabled) << "what came before the fault is kept";
}

// A time that is no whole number holds nothing back: the notice shows as if none were given.
TEST_F(CloudSyncTest, AnUpdateTimeThatIsNoWholeNumberStillShowsTheUpdateNotice) {
  backend->SetFaults({.silent = true});
  Launch();
  Frames::Run(30);
  // The server time is known here, so a missing clock cannot be the reason for showing or holding
  // back the notice.
  PFServerTime::SetupServerTime(1'800'000'000);
  PFVersionCheck::OnVersionCheckResult(
      false, R"({"UpdateAvailable":true,"latest":"1.2.0","latest-text":"New biomes.","latest-unix":"soon"})");
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene(); }, 300));
  EXPECT_TRUE(RunUntil(
      [] {
        // The popup controller may not exist yet in the first frames of the main scene, hence the
        // check for null. The queue is asked rather than the visible popup, so a notice waiting
        // its turn counts too.
        return ResourceManager::PopupViewController &&
               ResourceManager::PopupViewController->QueueContainsType(typeid(VersionPopup));
      },
      300));
}

TEST_F(CloudSyncTest, TheTitleDataSaysWhetherTheOfferwallMayShow) {
  backend->SetFaults({.silent = true});
  Launch();
  Frames::Run(30);
  // The flag has to start out true, or finding it false afterwards would not show that the title
  // data had changed it.
  ASSERT_TRUE(SaveData::Instance().offerWallEligible);
  PFVersionCheck::OnVersionCheckResult(false, R"({"OfferwallAvailable":false})");
  EXPECT_FALSE(SaveData::Instance().offerWallEligible);
}

// The failed port shows a popup with code 009 and two ways on. The cloud stays unreconciled, and
// tapping beside the popup must not dismiss it, so the player has to choose; cancelling means
// playing on.
TEST_F(CloudSyncTest, AnOlderCloudSaveThatCannotBePortedLetsThePlayerRetryOrPlayOn) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  backend->SetFaults({.silent = true});
  Launch();
  Frames::Run(30);
  // "not a save", which reads as no old record.
  PFVersionCheck::OnVersionCheckResult(false, R"({"needsv6port":true,"LoadData":"bm90IGEgc2F2ZQ=="})");
  ASSERT_TRUE(RunUntilMainScene(300));
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_TRUE(popup);
  EXPECT_NE(popup->messageText().Text().find("009"), std::string::npos) << popup->messageText().Text();
  EXPECT_EQ(popup->OkButton().Object().GetComponentInChildren<Label>(true)->Text(), "Retry");
  EXPECT_TRUE(popup->cancelButton().ActiveSelf()) << "the player may play on instead";
  EXPECT_FALSE(popup->allowBackgroundCancel);
  EXPECT_FALSE(PFCloudSave::CloudReconciled);
  popup->OnCancelButton();
  Frames::Run(120);
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()) << "playing on asks no more";
}

TEST_F(CloudSyncTest, AnOldAccountsCloudSaveIsPortedAndWrittenAsTheCloudSave) {
  StartAndUpload();
  // Empty until the callback comes, so a port answered with false ends the wait too and fails at
  // the check instead of running out of time.
  std::optional<bool> ported;
  PFCloudSave::PortOldSaveToV7(R"({"SaveVersion":"7.9","currentPicks":777,"runicDust":12,"prestigeLevel":3})",
                               Callback<bool>::Unowned([&](bool ok) { ported = ok; }));
  ASSERT_TRUE(RunUntil([&] { return ported.has_value(); }));
  EXPECT_TRUE(*ported);
  std::shared_ptr<SaveData> cloud;
  bool fetched = false;
  // The cloud save is fetched again, so the checks read what was really written. The old record's
  // runicDust of 12 arrives in the field runic, while currentPicks and prestigeLevel keep their
  // names.
  PFCloudSave::FetchCloudSave(
      PFCloudSave::OnFetched::Unowned([&](std::shared_ptr<SaveData> save, std::optional<std::string>) {
        cloud = std::move(save);
        fetched = true;
      }));
  ASSERT_TRUE(RunUntil([&] { return fetched; }));
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->currentPicks, 777);
  EXPECT_EQ(cloud->runic, 12);
  EXPECT_EQ(cloud->prestigeLevel, 3);
  // The phone's own save is not touched.
  EXPECT_NE(SaveData::Instance().currentPicks, 777);
}

// With the backend unreachable the game must open all the same. The save attempt has to call back
// even though it cannot upload, because a caller waiting on it would otherwise hang, and no digest
// may be kept.
TEST_F(CloudSyncTest, AnOfflineGameIsPlayableAndNeverUploads) {
  backend->SetFaults({.failWith = BackendCode::Unreachable});
  Launch();
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene(); }));
  EXPECT_FALSE(PFCloudSave::CloudReconciled);
  bool done = false;
  PFCloudSave::AttemptSave(true, false, Callback<>::Unowned([&] { done = true; }));
  EXPECT_TRUE(RunUntil([&] { return done; }, 300));
  EXPECT_FALSE(PFCloudSave::lastSyncedCloudSha);
}

// The account id may change when the backend has agreed and not before. The first attempt fails
// and must leave both the id and the linked flag alone; the second, with the faults cleared,
// replaces the id and clears the flag.
TEST_F(CloudSyncTest, AFailedDelinkKeepsTheAccountThePhoneHad) {
  Launch();
  // The id is waited for along with the scene, since the test needs one to compare with and the
  // scene alone does not promise it.
  ASSERT_TRUE(RunUntil([] { return SceneController::IsMainScene() && !SaveData::Instance().customID.empty(); }));
  SaveData::Instance().accountLinkedEmail = true;
  const std::string customId = SaveData::Instance().customID;
  backend->SetFaults({.failWith = BackendCode::Unreachable});
  DeviceSync::DeLinkToNewCustomID(false);
  // A failure changes nothing that could be waited for, so a fixed number of frames gives it time
  // to do harm.
  Frames::Run(60);
  EXPECT_EQ(SaveData::Instance().customID, customId);
  EXPECT_TRUE(SaveData::Instance().accountLinkedEmail);

  backend->SetFaults({});
  DeviceSync::DeLinkToNewCustomID(false);
  EXPECT_TRUE(RunUntil([&] { return SaveData::Instance().customID != customId; }));
  EXPECT_FALSE(SaveData::Instance().accountLinkedEmail);
}

// In the loading scene both times are reported as they come, 1000 and 2000. The main scene then
// hears 2000 once, not the whole history. Thirty seconds later the estimate is 2000 + 30 = 2030.
TEST_F(CloudSyncTest, ServerTimesFromTheLoadingSceneReachTheMainSceneOnceWithTheLatestTime) {
  backend->SetFaults({.silent = true});
  Launch();
  Frames::Run(5);
  std::vector<int64_t> seen;
  PFServerTime::OnServerTimeUpdated += Callback<int64_t>::Unowned([&](int64_t time) { seen.push_back(time); });
  // Each time leaves the shared randomness running on, rather than starting one sequence again.
  std::vector<uint64_t> draws;
  for (const int64_t time : {1000, 2000}) {
    PFServerTime::SetupServerTime(time);
    // One draw is taken after each time has been set. Equal draws would mean that setting the time
    // had restarted the sequence.
    draws.push_back(Chance::Gameplay().Bits());
  }
  EXPECT_NE(draws[0], draws[1]);
  EXPECT_EQ(seen, (std::vector<int64_t>{1000, 2000}));
  // Emptied here so that what follows holds just the reports made on the way into the main scene.
  seen.clear();
  PFVersionCheck::LoadMainSceneIfNeeded();
  ASSERT_TRUE(RunUntilMainScene(300));
  EXPECT_EQ(seen, std::vector<int64_t>{2000});
  Clock::Advance(30);
  EXPECT_EQ(PFServerTime::CurrentEstimatedServerUnixTime(), 2030);
}

// Fills two saves by hand and reads the screen's texts, then walks through the taps: arming one
// widget disarms the other, the back key and a press elsewhere choose nothing, and a second tap on
// an armed widget picks its save and closes the screen.
TEST_F(CloudSyncTest, TheConflictScreenArmsOneSaveAtATimeAndConfirmsOnTheSecondTap) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  SaveData cloud, device;
  cloud.lastSaveTime = 1'800'000'000;
  cloud.rawPPS = 0.5;
  // The saves are 35 hours apart. This one also names a pickaxe that does not exist and no biome,
  // so the lower widget shows how gaps in a save are presented.
  device.lastSaveTime = cloud.lastSaveTime + 35 * 3600;
  device.rawPPS = 1234.4;
  device.activePickaxeID = "no such pickaxe";
  cloud.activePickaxeID = SaveData::Instance().activePickaxeID;
  cloud.pickaxeSaveDatas[cloud.activePickaxeID] = PickaxeSaveData{.id = cloud.activePickaxeID, .level = 3};
  cloud.activeBiomeID = "desert";

  auto* screen = UIScreenManager::Instance()->Show<UISaveConflict>(UISaveConflict::ScreenName);
  ASSERT_TRUE(screen);
  // This phone's save is passed first, but the other one is shown on top: widget 0 holds the cloud
  // save and widget 1 the device's.
  screen->Setup(device, cloud);
  // Addresses are kept, not copies, so the check further down proves that the screen hands back
  // the very saves it was given, the picked one first.
  std::vector<std::pair<const SaveData*, const SaveData*>> chosen;
  int closed = 0;
  screen->OnSaveDataChose += Callback<const SaveData&, const SaveData&>::Unowned(
      [&](const SaveData& picked, const SaveData& other) { chosen.emplace_back(&picked, &other); });
  screen->OnScreenClosed += Callback<>::Unowned([&] { ++closed; });
  UISaveInfoWidget& top = *screen->Widgets().at(0);
  UISaveInfoWidget& bottom = *screen->Widgets().at(1);
  EXPECT_EQ(&top.CurrentSaveData(), &cloud) << "the other save comes first";
  EXPECT_EQ(top.LastPPS().Text(), "Picks per second: 0.5");
  EXPECT_EQ(bottom.LastPPS().Text(), "Picks per second: 1,234");
  EXPECT_FALSE(bottom.Pickaxe().Object().ActiveSelf()) << "an unknown pickaxe shows no name";
  EXPECT_TRUE(top.PickaxeImage().Object().ActiveSelf());
  EXPECT_TRUE(top.PickaxeImage().GetSprite()) << "a pickaxe the save holds shows its picture";
  EXPECT_GT(top.PickaxeImage().GetColor().a, 0) << "and the picture can be seen";
  EXPECT_EQ(top.BiomeName().Text(), "Desert");
  EXPECT_EQ(bottom.BiomeName().Text(), "Plains") << "a save that kept no biome was in the plains";
  ASSERT_TRUE(top.BiomeButton());
  EXPECT_EQ(top.BiomeButton()->biomeData, BiomeData::Desert()) << "the biome's own map button";
  EXPECT_FALSE(top.BiomeButton()->Name().Object().ActiveInHierarchy()) << "shown as a plain picture";
  EXPECT_FALSE(top.BiomeButton()->Status().Object().ActiveInHierarchy()) << "with no price, lock or travel";

  // Bottom and then top are tapped once each. The second tap must move the arming rather than
  // confirm anything.
  bottom.WhenTap();
  top.WhenTap();
  EXPECT_TRUE(top.IsArmed());
  EXPECT_FALSE(bottom.IsArmed());
  UIScreenManager::Instance()->OnBackButton();
  Frames::Run(2);
  ASSERT_EQ(ConflictScreen(), screen) << "the back key leaves it open";
  EXPECT_TRUE(chosen.empty());
  // A press anywhere but on the armed button takes the arming back; the screen stays.
  for (const bool down : {true, false}) {
    // The press and the release each get a frame of their own, so the game sees the finger go down
    // before it comes up.
    down ? Input::PressFinger(0, {4, 4}) : Input::ReleaseFinger(0, {4, 4});
    Input::NextFrame();
    Frames::Step();
  }
  EXPECT_FALSE(top.IsArmed());
  ASSERT_EQ(ConflictScreen(), screen);
  top.WhenTap();
  ASSERT_TRUE(top.IsArmed());
  top.WhenTap();
  Frames::Run(2);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], std::make_pair(static_cast<const SaveData*>(&cloud), static_cast<const SaveData*>(&device)));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ConflictScreen());
}

// The odd biome is put in the device save, which is widget 1. It is shown as the plains, but the
// id inside the save must stay, or merely looking at a conflict would alter the save.
TEST_F(CloudSyncTest, TheConflictScreenShowsThePlainsForABiomeOutsideTheMainChainOrRemoved) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  for (const char* biome : {"lucky", "a biome since removed"}) {
    SaveData cloud, device;
    device.activeBiomeID = biome;
    auto* screen = UIScreenManager::Instance()->Show<UISaveConflict>(UISaveConflict::ScreenName);
    ASSERT_TRUE(screen);
    screen->Setup(device, cloud);
    EXPECT_EQ(screen->Widgets().at(1)->BiomeName().Text(), "Plains") << biome;
    EXPECT_EQ(device.activeBiomeID, biome) << "a save that is only shown keeps its id";
    // The screen is taken down before the two saves go out of scope, and the next biome gets a
    // fresh one.
    UIScreenManager::Instance()->DestroyScreen(*screen);
    Frames::Run(2);
  }
}

// The incoming save is two prestige levels ahead, so keeping widget 1, this phone's own, would
// lose progress and needs a confirmation. Saying no must return to the choice with the conflict
// still open, not settle it.
TEST_F(CloudSyncTest, KeepingTheSaveThatGotLessFarAsksFirstAndCancellingAsksAgain) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  Launch();
  ASSERT_TRUE(RunUntilMainScene());
  // A reinstalled game shows the first tutorial beside the choice.
  FTETutorial_1::CreateTutorial();
  Frames::Run(2);
  auto current = QuorvelSaveData::CreateFromJson(SaveData::Instance().ToJson(true));
  auto incoming = QuorvelSaveData::CreateFromJson(SaveData::Instance().ToJson(true));
  incoming->prestigeLevel = current->prestigeLevel + 2;
  SaveConflictManager::ShowConflict(std::move(current), std::move(incoming));
  ASSERT_TRUE(ConflictScreen());
  Pick(*ConflictScreen(), 1);
  Frames::Run(2);
  auto* confirm = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_TRUE(confirm) << "overwriting the further save must be confirmed";
  EXPECT_FALSE(ConflictScreen());
  for (const char* answer : {"Yes", "No"}) {
    // An empty problem means that the button was found and can be tapped, so the tutorial does not
    // cover it.
    EXPECT_EQ(CanvasQuery::Locate(answer).problem, "") << "the question takes taps above the tutorial";
  }
  confirm->OnCancelButton();
  Frames::Run(2);
  EXPECT_TRUE(ConflictScreen()) << "cancelling goes back to the choice";
  EXPECT_TRUE(SaveConflictManager::ResolutionInFlight);
}

// Two separate errors are checked above the tutorial: the failed port with its two answers, then a
// failed reset of the cloud save.
TEST_F(CloudSyncTest, SyncErrorsOfAReinstallTakeTapsAboveTheFirstTutorial) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  backend->SetFaults({.silent = true});
  Launch();
  Frames::Run(30);
  // "not a save", which reads as no old record.
  PFVersionCheck::OnVersionCheckResult(false, R"({"needsv6port":true,"LoadData":"bm90IGEgc2F2ZQ=="})");
  ASSERT_TRUE(RunUntilMainScene(300));
  FTETutorial_1::CreateTutorial();
  Frames::Run(2);
  for (const char* answer : {"Retry", "Continue"}) {
    EXPECT_EQ(CanvasQuery::Locate(answer).problem, "") << "the failed port's " << answer;
  }
  UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()->OnCancelButton();
  Frames::Run(2);

  // The backend is still silent, so the popup with code 008 has to appear within two frames
  // without any answer from it.
  PFCloudSave::ResetPFCloudSave(false, false);
  Frames::Run(2);
  auto* failed = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->messageText().Text().find("008"), std::string::npos);
  EXPECT_EQ(CanvasQuery::Locate("OK").problem, "") << "the failed reset's popup";
}

// The limit lies between the tested gaps: 35 hours shows the time of day and 37 does not. The date
// alone takes 10 characters, and the time adds 6 to make 16.
TEST(SaveConflictText, ShowsTheTimeOfDayOnlyForSavesWithin36HoursAndTheRateInTheCompactStyle) {
  const int64_t at = 1'800'000'000;
  EXPECT_TRUE(SaveConflictText::ShowTimeOfDay(at, at + 35 * 3600));
  EXPECT_FALSE(SaveConflictText::ShowTimeOfDay(at, at + 37 * 3600));
  EXPECT_FALSE(SaveConflictText::ShowTimeOfDay(at, 0)) << "a save without a time";
  EXPECT_EQ(SaveConflictText::SaveTime(0, true), "");
  EXPECT_EQ(SaveConflictText::SaveTime(at, false).size(), 10u);
  EXPECT_EQ(SaveConflictText::SaveTime(at, true).size(), 16u);
  // Its rate reads as every screen's but the header's: compact, cut rather than rounded up, no float noise.
  for (const auto& [rate, text] : std::vector<std::pair<double, std::string>>{{0.5, "0.5"},
                                                                              {1, "1"},
                                                                              {1.0499999523162842, "1.05"},
                                                                              {5404.301, "5,404"},
                                                                              {54043.01, "54.0 K"},
                                                                              {1234567.5, "1.2 M"}}) {
    // 1.0499999523162842 is what 1.05 becomes when stored as a float and widened, so it must read
    // 1.05 although digits are otherwise cut. 5404.301 is still written out as 5,404, while
    // 54043.01 becomes 54.0 K.
    EXPECT_EQ(SaveConflictText::PicksPerSecond(rate), text) << rate;
  }
}

// Widget 0 is the cloud save, so the flag must end up the opposite of this phone's. The marker is
// copied at the start because the save it comes from is replaced by the reload.
TEST_F(CloudSyncTest, TwoPhonesThatConflictCanTakeTheCloudSaveAndBackUpTheirOwn) {
  StartAndUpload();
  const bool ownMarker = SaveData::Instance().rateDisabled;
  AnotherPhoneUploadsAndThisOneRestarts();
  ASSERT_TRUE(RunUntil([] { return ConflictScreen() != nullptr; }, 300)) << "the restart must prompt";
  EXPECT_TRUE(SaveConflictManager::ResolutionInFlight);
  Pick(*ConflictScreen(), 0);
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }, 600)) << "taking the cloud save reloads";
  ASSERT_TRUE(RunUntilMainScene());
  EXPECT_EQ(SaveData::Instance().rateDisabled, !ownMarker) << "the other phone's save is played";
  EXPECT_FALSE(SaveConflictManager::ResolutionInFlight);
  EXPECT_TRUE(CloudValue(PFCloudSave::SAVE_CONFLICT_BACKUP)) << "the loser is backed up";
  EXPECT_FALSE(ConflictScreen()) << "no second prompt after the choice";
}

// The cloud save chosen on the conflict screen does not arrive: refused (006) or never answered within the minute
// (010). Either way the choice ends with its code, the phone plays on with its own save, and its saves are written.
TEST_F(CloudSyncTest, AChosenCloudSaveThatDoesNotArriveEndsTheChoiceWithItsCodeAndThePhoneKeepsItsSave) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  StartAndUpload();
  const bool ownMarker = SaveData::Instance().rateDisabled;
  AnotherPhoneUploadsAndThisOneRestarts();
  const struct {
    ServiceFaults faults;
    const char* code;
  } cases[] = {{{.failWith = 1000}, "006"}, {{.silent = true}, "010"}};
  // Each pass ends with a restart that brings the conflict back, which is how the second case gets
  // a screen to choose on. That works as long as a failed choice leaves both saves as they were.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(RunUntil([] { return ConflictScreen() != nullptr; }, 300));
    // The fault is set once the conflict screen is up, so it strikes the fetch of the chosen save
    // and not the comparison that led to the question.
    backend->SetFaults(c.faults);
    Pick(*ConflictScreen(), 0);
    // Looks the popup up anew at each call, as it does not exist at first and is dismissed later
    // in the pass.
    const auto failed = [] { return UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(); };
    // The wait is long because the silent case gives up only after its minute has passed.
    ASSERT_TRUE(RunUntil([&] { return failed() != nullptr; }, 6000)) << "no word of the failure";
    EXPECT_NE(failed()->messageText().Text().find(c.code), std::string::npos) << failed()->messageText().Text();
    EXPECT_FALSE(SaveConflictManager::ResolutionInFlight);
    EXPECT_FALSE(SaveSystem::saveLocked) << "the phone's saves would be lost from here on";
    EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen<UILoadingTakeover>()) << "the cover stays down";
    failed()->OnOkayButton();
    // The backend must answer again before the restart, or the conflict could not be found a
    // second time.
    backend->SetFaults({});
    Frames::Run(120);
    EXPECT_TRUE(SceneController::IsMainScene()) << "nothing was adopted, so nothing reloads";
    EXPECT_EQ(SaveData::Instance().rateDisabled, ownMarker);
    EXPECT_TRUE(SaveSystem::Save(false));
    // The conflict stands: the next start asks again.
    PFCloudSave::CloudReconciled = false;
    SceneController::Instance->ReloadWithLoadingScene();
    ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
    ASSERT_TRUE(RunUntilMainScene());
  }
}

// The cloud save is one prestige level ahead and otherwise a copy, so there is nothing to ask. It
// must be in place before the main scene opens, even when the network is slower than the loading.
TEST_F(CloudSyncTest, ACloudSaveFurtherAlongIsTakenAtStartBeforeTheGameOpens) {
  StartAndUpload();
  const int prestige = SaveData::Instance().prestigeLevel;
  auto further = QuorvelSaveData::CreateFromJson(SaveData::Instance().ToJson(true));
  further->prestigeLevel = prestige + 1;
  bool written = false;
  PFCloudSave::WriteProtocolSave(further.get(), std::nullopt, Callback<bool>::Unowned([&](bool ok) { written = ok; }),
                                 nullptr);
  ASSERT_TRUE(RunUntil([&] { return written; }));
  PFCloudSave::CloudReconciled = false;
  // A slow network: the game is loaded well before the cloud save arrives.
  backend->SetFaults({.lagSeconds = 1});
  SceneController::Instance->ReloadWithLoadingScene();
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));

  bool openedOnTheOldSave = false;
  ASSERT_TRUE(RunUntil([&] {
    // The condition is also a watch: on each check it notes whether the main scene was open with
    // the old prestige, a state that would be gone by the time the wait ends.
    if (SceneController::IsMainScene() && SaveData::Instance().prestigeLevel == prestige) openedOnTheOldSave = true;
    return SceneController::IsMainScene() && SaveData::Instance().prestigeLevel == prestige + 1;
  })) << "the further cloud save is played";
  Frames::Run(3);
  EXPECT_FALSE(openedOnTheOldSave) << "the game opened on the save it was about to replace";
  EXPECT_FALSE(ConflictScreen()) << "a save that is simply further is taken without asking";
  EXPECT_TRUE(PFCloudSave::CloudReconciled);
}

// Widget 1 is this phone's save. Keeping it must upload it, so the summary's digest equals the
// stored one, and the other phone's save goes to the backup key.
TEST_F(CloudSyncTest, TwoPhonesThatConflictCanKeepThisPhonesSave) {
  StartAndUpload();
  const bool ownMarker = SaveData::Instance().rateDisabled;
  AnotherPhoneUploadsAndThisOneRestarts();
  ASSERT_TRUE(RunUntil([] { return ConflictScreen() != nullptr; }, 300));
  Pick(*ConflictScreen(), 1);
  ASSERT_TRUE(RunUntil([] { return !SaveConflictManager::ResolutionInFlight; }, 600));
  EXPECT_EQ(SaveData::Instance().rateDisabled, ownMarker);
  const auto cloud = CloudSummary();
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->sha256, PFCloudSave::PersistedSyncedCloudSha()) << "this phone's save is the cloud save now";
  EXPECT_TRUE(CloudValue(PFCloudSave::SAVE_CONFLICT_BACKUP)) << "the other phone's save is backed up";

  // With the digests in step, one more start must find nothing to ask about.
  PFCloudSave::CloudReconciled = false;
  SceneController::Instance->ReloadWithLoadingScene();
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
  ASSERT_TRUE(RunUntilMainScene());
  EXPECT_FALSE(ConflictScreen()) << "a settled conflict does not come back at the next start";
}

}  // namespace
