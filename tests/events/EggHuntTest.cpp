#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ads/AdsController.h"
#include "economy/redeem/ZellCodes.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/Controls.h"
#include "engine/data/Enum.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/dailyrewards/ui/UIDailyRewards.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "online/servertime/PFServerTime.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "services/ads/AdService.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "tutorials/TutorialEntity.h"
#include "ui/legacy/FlybyPopup.h"

namespace {

constexpr int64_t NOW = 1'800'000'000;
constexpr int64_t DAY = 86400;

/// The game in an egg hunt of its own, past the tutorials that keep the eggs away.
class EggHuntTest : public testing::Test {
 protected:
  void SetUp() override {
    // A player past the tutorials, whose overlays would otherwise lie over the eggs.
    for (const ContentRef<TutorialEntity>& tutorial : TutorialManagerData::Instance()->tutorialEntities) {
      if (const TutorialEntity* entity = tutorial.Get()) entity->SetAsUnlock();
    }
    GameLogic::Instance()->Save(false);
    SceneController::Instance->ReloadWithLoadingScene();
    for (int frame = 0; frame < 600 && SceneController::IsMainScene(); ++frame) Frames::Step();
    for (int frame = 0; frame < 600 && !SceneController::IsMainScene(); ++frame) Frames::Step();
    Frames::Run(5);
    SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;
    SaveData::Instance().biomeSaveDatas[BiomeData::Desert()->id].unlocked = true;
    const std::string run = R"({"eventName":"egghunt","eventMonthYear":426,"eventStart":)" + std::to_string(NOW - DAY) +
                            R"(,"eventEnd":)" + std::to_string(NOW + 10 * DAY) +
                            R"(,"minAppVersion":{"minAppVersion":")" + QuorvelCoreData::Get().AppVersion + R"("}})";
    EventController::ApplyReceivedSchedule(R"({"eventPayloadList":[)" + run + "]}");
    EventController::Instance()->ProcessEventPayload(PFVersionCheck::isNewEvent);
    Frames::Run(2);
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(2);
  }

  static UIFestiveEggPopup* Popup() { return UIScreenManager::Instance()->GetActiveScreen<UIFestiveEggPopup>(); }
  static int64_t Carrots() {
    return static_cast<int64_t>(SaveData::Instance().blockSaveDatas[BlockManagerData::Instance()->Carrot->id].amount);
  }
  static int32_t RecordOf(Record record) { return RecordsController::GetIntRecord(record); }
  /// Taps egg `index` where it shows, through the same hit test as a finger, and lets the popup play out and go.
  static void Burst(UIFestiveEggPopup& popup, int32_t index) {
    ASSERT_TRUE(popup.Object().ActiveInHierarchy());
    Canvases::UpdateLayout();
    const CanvasQuery::TapPoint found = CanvasQuery::Locate("Egg" + std::to_string(index));
    ASSERT_EQ(found.problem, "") << "egg " << index;
    CanvasFixture::Tap(found.point);
    Frames::RunFor(8);
  }

  MainGame game;
};

// A player's first bundles have no golden egg and no advert; a tapped egg pays 4 to 8 carrots and the popup goes.
TEST_F(EggHuntTest, ATappedEggPaysCarrotsAndTheFirstBundlesHaveNoGoldOrAdvert) {
  for (int bundle = 0; bundle < 2; ++bundle) {
    ASSERT_TRUE(UIFestiveEggPopup::CreateFestiveEgg());
    Frames::Run(3);
    UIFestiveEggPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(UIFestiveEggPopup::EggsShown);
    EXPECT_TRUE(popup->goldPositions.empty()) << bundle;
    EXPECT_FALSE(popup->AdEnabled) << bundle;
    const int64_t before = Carrots();
    Burst(*popup, 1);
    EXPECT_GE(Carrots() - before, UIFestiveEggPopup::EGG_CARROT_LOW);
    EXPECT_LT(Carrots() - before, UIFestiveEggPopup::EGG_CARROT_HIGH);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(UIFestiveEggPopup::EggsShown);
  }
  EXPECT_EQ(RecordOf(Record::FestiveEggs), 2);
  EXPECT_EQ(RecordOf(Record::EggBundlesOpened), 2);
}

// Golden eggs pay 15 to 24; an advert opens all three eggs; past 200 eggs the bunny ears come, once.
TEST_F(EggHuntTest, GoldenEggsPayMoreTheAdvertOpensAllAndTheEarsComeOnce) {
  RecordsController::SetRecord(Record::FestiveEggs, 201);
  const PPSItem& ears = *PPSItemManagerData::Instance()->bunnyEars.Get();
  ASSERT_TRUE(UIFestiveEggPopup::CreateFestiveEgg());
  Frames::Run(3);
  UIFestiveEggPopup& popup = *Popup();
  popup.goldPositions = {0, 1, 2};
  const int64_t before = Carrots();
  popup.AdEnabled = true;
  popup.OpenAllEggs();
  Frames::RunFor(10);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(RecordOf(Record::FestiveEggs), 204);
  EXPECT_EQ(RecordOf(Record::GoldFestiveEggs), 3);
  EXPECT_GE(Carrots() - before, 3 * UIFestiveEggPopup::EGG_CARROT_GOLD_LOW);
  EXPECT_LT(Carrots() - before, 3 * UIFestiveEggPopup::EGG_CARROT_GOLD_HIGH);
  if (ears.IsAvailableToPurchase() || ears.GetLevel() > 0) EXPECT_EQ(ears.GetLevel(), 1) << "the ears come once";
}

// A watched advert opens all three eggs; one closed early leaves the offer to try again.
TEST_F(EggHuntTest, AWatchedAdvertOpensAllThreeEggs) {
  AdService::Install(std::make_unique<LocalAdService>());
  RecordsController::SetRecord(Record::FestiveEggs, 2);
  ASSERT_TRUE(UIFestiveEggPopup::CreateFestiveEgg());
  Frames::Run(3);
  UIFestiveEggPopup& popup = *Popup();
  ASSERT_TRUE(popup.AdEnabled);
  popup.AdOptionClicked();
  Frames::RunFor(1);
  ASSERT_NE(UIScreenManager::Instance()->GetActiveScreen(AdsController::CardScreen), nullptr);
  UIScreenManager::Instance()->GetActiveScreen(AdsController::CardScreen)->Remove();
  Frames::RunFor(2.5);
  EXPECT_TRUE(popup.AdButton->IsInteractable()) << "closed early: the offer comes back";
  EXPECT_TRUE(popup.Unopened());
  popup.AdOptionClicked();
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_FALSE(popup.Unopened());
  Frames::RunFor(10);
  EXPECT_EQ(RecordOf(Record::FestiveEggs), 5);
  EXPECT_EQ(Popup(), nullptr);
}

// Fault: a bundle asked for while an egg popup is unfinished waits among the pending ones and opens next.
TEST_F(EggHuntTest, ABundleAskedForDuringAnotherWaitsAndOpensAfterIt) {
  ASSERT_TRUE(UIFestiveEggPopup::CreateFestiveEgg());
  Frames::Run(3);
  EXPECT_FALSE(UIFestiveEggPopup::CreateFestiveEgg());
  EXPECT_EQ(GameData::Instance()->eggBundlesPending, 1);
  EXPECT_EQ(RecordOf(Record::EggBundlesOpened), 1) << "the waiting bundle is counted when it opens";
  Burst(*Popup(), 0);
  Frames::Run(30);
  ASSERT_NE(Popup(), nullptr) << "the waiting bundle opens once the first has gone";
  EXPECT_EQ(GameData::Instance()->eggBundlesPending, 0);
  EXPECT_EQ(RecordOf(Record::EggBundlesOpened), 2);
}

// A bundle won in a chest opens when the chest scene is over, ahead of the offers.
TEST_F(EggHuntTest, ChestBundlesOpenWhenTheChestsAreDone) {
  GameData::Instance()->eggBundlesPending = 1;
  GameData::Instance()->ReturningFromChestAnimation();
  Frames::Run(3);
  EXPECT_NE(Popup(), nullptr);
  EXPECT_EQ(GameData::Instance()->eggBundlesPending, 0);
}

// The about screen hides an egg during the hunt: a tap opens a bundle and counts the place; an egg found while a
// bundle is up waits for it. A place found twice counts once, each find counting as a find.
TEST_F(EggHuntTest, HiddenEggsOpenBundlesCountTheirPlaceOnceAndQueueBehindAPopup) {
  UIScreenManager& screens = *UIScreenManager::Instance();
  ASSERT_TRUE(GameData::IsEasterEggLocationEnabled(EasterEggUILocations::About));
  UIScreen* about = screens.Show(HiddenEggPlaces::ScreenOf(EasterEggUILocations::About));
  ASSERT_NE(about, nullptr);
  Frames::Run(3);
  auto* egg = about->Object().GetComponentInChildren<UIHiddenEggBundle>(true);
  ASSERT_NE(egg, nullptr);
  EXPECT_TRUE(egg->Shown());
  egg->EggClicked();
  Frames::Run(3);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(UIFestiveEggPopup::HiddenEggsCollectedProgress(), "1 / 28");
  EXPECT_FALSE(GameData::IsEasterEggLocationEnabled(EasterEggUILocations::About));

  // While that bundle is up, a second find waits; the same place again counts once.
  UIFestiveEggPopup::QueueHiddenEgg(EasterEggUILocations::Prestige);
  UIFestiveEggPopup::QueueHiddenEgg(EasterEggUILocations::Prestige);
  EXPECT_EQ(UIFestiveEggPopup::HiddenEggsCollectedProgress(), "2 / 28");
  Burst(*Popup(), 2);
  Frames::Run(3);
  ASSERT_NE(Popup(), nullptr) << "the queued find opens its bundle";
  Burst(*Popup(), 0);
  Frames::Run(3);
  ASSERT_NE(Popup(), nullptr) << "and so does the second";
  EXPECT_EQ(UIFestiveEggPopup::HiddenEggsCollectedProgress(), "2 / 28");
  EXPECT_EQ(RecordOf(Record::HiddenEggsCollected), 1);
}

// Every place has an egg in a screen the game has, or one of the places of their own.
TEST_F(EggHuntTest, EveryPlaceHidesItsEggSomewhere) {
  const std::vector<EasterEggUILocations> ownPlaces = {
      EasterEggUILocations::UpdatePopup, EasterEggUILocations::ClayPickInfo, EasterEggUILocations::GlassPickInfo,
      EasterEggUILocations::Flyby, EasterEggUILocations::DrillInfo};
  for (const EasterEggUILocations loc : EnumMembers<EasterEggUILocations>()) {
    const std::string screen = HiddenEggPlaces::ScreenOf(loc);
    if (std::ranges::find(ownPlaces, loc) != ownPlaces.end()) {
      EXPECT_TRUE(screen.empty()) << static_cast<int>(loc);
      continue;
    }
    EXPECT_TRUE(Resources::HasTemplate(UIScreenManager::PREFAB_LOCATION + screen))
        << static_cast<int>(loc) << " hides in " << screen;
  }
}

// An egg rides along with a fly-by message until it is found.
TEST_F(EggHuntTest, AFlyByMessageCarriesAnEggUntilItIsFound) {
  auto flyby = std::make_shared<FlybyPopup>("Title", "Message", 2.0f);
  ASSERT_TRUE(flyby->showEgg);
  flyby->EggTapped();
  Frames::Run(3);
  EXPECT_NE(Popup(), nullptr);
  EXPECT_FALSE(flyby->showEgg);
  EXPECT_FALSE(std::make_shared<FlybyPopup>("Title", "Message", 2.0f)->showEgg);
}

// During the hunt a day's reward brings a bundle along.
TEST_F(EggHuntTest, ADaysRewardBringsABundle) {
  PFServerTime::SetupServerTime(NOW + 3600);
  UIDailyRewards::ShowDailyReward(true);
  Frames::Run(3);
  auto* daily = UIScreenManager::Instance()->GetActiveScreen<UIDailyRewards>();
  ASSERT_NE(daily, nullptr);
  ASSERT_TRUE(daily->Data().hasReward);
  daily->OnMainButtonPress();
  Frames::Run(30);
  EXPECT_EQ(RecordOf(Record::EggBundlesOpened), 1);
}

// The redeem word opens one bundle, once.
TEST_F(EggHuntTest, TheRedeemWordOpensOneBundleOnce) {
  EXPECT_EQ(ZellCodes::Redeem("egg hunt"), ZellCodes::Result::Accepted);
  Frames::Run(3);
  EXPECT_NE(Popup(), nullptr);
  EXPECT_NE(ZellCodes::Redeem("egghunt"), ZellCodes::Result::Accepted);
}

}  // namespace
