/*
 * Checks which reminders are planned when the world pauses and cleared when it resumes, which
 * payloads are refused, how often a due reminder counts as shown, when the player is asked about
 * reminders, and how emoji markers in texts are replaced. Pause and resume stand for the player
 * leaving and coming back. The fixture installs a notification service that writes a file, and the
 * tests look into its list of planned entries, mostly by their delay in seconds. Flags in the save
 * and the service's own switch decide what gets planned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/ChestSaveData.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "engine/data/Terms.h"
#include "platform/notifications/EmojiList.h"
#include "platform/notifications/NotificationController.h"
#include "platform/notifications/UIPushNotifPopup.h"
#include "save/SaveData.h"
#include "services/phone/LocalNotifications.h"
#include "tests/support/MainGame.h"
#include "tutorials/TutorialEntity.h"

namespace {

using Notification = LocalNotifications::Notification;

/// The game with the notification service of this desktop, writing its file in the test's data folder.
class NotificationsTest : public testing::Test {
 protected:
  // The member `game` is built before this body runs, so the texts and the service are put into a
  // game that has already started. Texts matter here, because a payload whose term is not found is
  // dropped.
  NotificationsTest() {
    Terms::LoadFolder(Paths::Asset("data/text"));
    LocalNotifications::Install(std::make_unique<LocalNotifications>(LocalNotifications::DefaultFile(), false));
  }
  // Runs before `game` is destroyed, so the service is already gone while the game is taken down,
  // and none is left installed for the next test.
  ~NotificationsTest() override { LocalNotifications::Install(nullptr); }

  // Hands out the service's own list by reference, so what it shows changes with each pause and
  // resume.
  static const std::vector<Notification>& Planned() { return LocalNotifications::Get().Notifications(); }

  // Finds the first entry due `delay` seconds after it was scheduled, or null if there is none.
  // The pointer leads into the planned list, so it must not be used once a resume has cleared that
  // list.
  static const Notification* At(int64_t delay) {
    const auto& planned = Planned();
    const auto found = std::find_if(planned.begin(), planned.end(), [&](const Notification& n) {
      // Both times carry the clock's fraction of a second, so their difference is a whole number only once rounded.
      return std::llround(n.fireTime - n.scheduledAt) == delay;
    });
    return found == planned.end() ? nullptr : &*found;
  }

  MainGame game;
};

TEST_F(NotificationsTest, GoingAwayWithAChestOnItsTimerPlansItsRemindersAndComingBackClearsThem) {
  SaveData& save = SaveData::Instance();
  save.chestNotifEnabled = save.hopperNotifEnabled = true;
  ChestController& chests = *ChestController::Instance();
  ASSERT_TRUE(chests.TryAddChest(ChestManagerData::Instance()->ironChestEntity.Get()));
  ChestData& slot = *chests.chestDatas().front();
  // The running timer is written straight into the slot's record. With 100 s left, the reminder
  // that the chest is ready is due at 100 + 15 = 115 s, and the next one two hours after the
  // timer's end, at 100 + 7200 = 7300 s.
  slot.Record().chestState = ChestState::Timer;
  slot.Record().timeLeft = 100;

  World::Get().Pause();
  const Notification* ready = At(115);
  ASSERT_TRUE(ready);
  EXPECT_NE(ready->text.find("\U0001F381"), std::string::npos) << "its marker became an emoji: " << ready->text;
  EXPECT_EQ(ready->text.find("{["), std::string::npos) << ready->text;
  EXPECT_FALSE(ready->repeatSeconds);
  ASSERT_TRUE(At(7300));
  EXPECT_NE(At(7300)->text, ready->text);
  const std::string chest = Terms::Get(ChestManagerData::Instance()->ironChestEntity->NameKey());
  // The later delays are checked by a window, not by an exact value: at least 22 hours after the
  // 7300 s one, and less than three times 26 hours after it, so from 86,500 s up to 288,100 s. The
  // chest's name in the text keeps other repeating reminders out of the count.
  const auto repeatingReminders = std::count_if(Planned().begin(), Planned().end(), [&](const Notification& n) {
    return n.repeatSeconds && n.text.find(chest) != std::string::npos && n.fireTime - n.scheduledAt >= 7300 + 79'200 &&
           n.fireTime - n.scheduledAt < 7300 + 3 * 93'600;
  });
  EXPECT_EQ(repeatingReminders, 3) << "the other three chest reminders, a day or so apart";
  // Seven days and 15 s: 7 * 86,400 + 15 = 604,815. It repeats at the same distance as its first
  // delay. The hopper flag governs this one, as the next test shows.
  const Notification* full = At(604'815);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->repeatSeconds, 604'815);
  EXPECT_TRUE(At(84'600)) << "the chest store is still to be shown, so the first-time reminders come too";
  for (const Notification& n : Planned()) {
    EXPECT_EQ(n.title, "Tunnelmancer");
    EXPECT_EQ(n.channel, NotificationController::ChannelId);
  }
  // Flushing before each read of the file keeps the check from depending on when the service
  // writes by itself.
  LocalNotifications::Get().Flush();
  const std::string file = ReadFile(LocalNotifications::DefaultFile());
  EXPECT_NE(file.find("\"delaySeconds\": 7300"), std::string::npos) << file;

  World::Get().Resume();
  EXPECT_TRUE(Planned().empty());
  LocalNotifications::Get().Flush();
  EXPECT_EQ(ReadFile(LocalNotifications::DefaultFile()).find("delaySeconds"), std::string::npos);
}

TEST_F(NotificationsTest, SwitchedOffOrWithoutPermissionNothingIsPlanned) {
  // Only the hopper flag is off, so only its reminder is looked for; the list as a whole need not
  // be empty.
  SaveData::Instance().hopperNotifEnabled = false;
  World::Get().Pause();
  EXPECT_FALSE(At(604'815));
  // Back to running first, so that the next pause is again a real departure and plans anew.
  World::Get().Resume();
  SaveData::Instance().hopperNotifEnabled = true;
  // The service's own switch overrules the flags in the save: with the hopper flag on again, still
  // nothing is planned.
  LocalNotifications::Get().SetEnabled(false);
  World::Get().Pause();
  EXPECT_TRUE(Planned().empty());
}

TEST_F(NotificationsTest, APayloadWithoutTextOrDueTooSoonIsDroppedAndADueOneIsShownOnce) {
  // Three payloads, each with one reason to be dropped: a term that does not exist, a delay of 4
  // s, and a direct text made of blanks only.
  NotificationController::ScheduleNotification({.textKey = "NOTIFY/NO_SUCH_TERM", .delaySeconds = 60});
  NotificationController::ScheduleNotification({.textKey = "NOTIFY/BOOST", .delaySeconds = 4});
  NotificationController::ScheduleNotification({.useDirectText = true, .textDirect = "   ", .delaySeconds = 60});
  EXPECT_TRUE(Planned().empty());
  // 5 s is accepted where 4 s was not, which pins the lower limit. As the payload repeats, the
  // same 5 s is also its period.
  NotificationController::ScheduleNotification({.textKey = "NOTIFY/BOOST", .delaySeconds = 5, .repeats = true});
  ASSERT_EQ(Planned().size(), 1u);
  LocalNotifications& service = LocalNotifications::Get();
  const double fire = Planned()[0].fireTime;
  service.ShowDue(fire - 1);
  EXPECT_EQ(Planned()[0].timesShown, 0);
  service.ShowDue(fire + 12);
  EXPECT_EQ(Planned()[0].timesShown, 3) << "at 0, 5 and 10 s: shown once for the three, not three times";
  service.RemoveShown();
  EXPECT_EQ(Planned().size(), 1u) << "a repeating one comes again";
}

// The first chest whose unlock the player starts, once the tutorials are done, brings the question whether to be
// reminded; yes turns the chest reminders on, and the question never comes again on this device.
TEST_F(NotificationsTest, StartingAnUnlockAsksOnceWhetherToRemindAndYesSwitchesTheRemindersOn) {
  ChestController& chests = *ChestController::Instance();
  // Takes the player's way through the screens: a chest is added, its widget tapped and the unlock
  // started from the popup, with two frames after each step for the screens to follow. The first
  // slot must be empty before each call. A failed ASSERT in here leaves only the lambda, not the
  // whole test.
  const auto startUnlock = [&] {
    EXPECT_TRUE(chests.TryAddChest(ChestManagerData::Instance()->ironChestEntity.Get()));
    game.OpenMenu("ChestScreen", 0);
    Frames::Run(2);
    const auto widgets = World::Get().FindAll<UIChestWidget>();
    ASSERT_FALSE(widgets.empty());
    widgets.front()->OnChestTap();
    Frames::Run(2);
    auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIChestInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnStartUnlockButton();
    Frames::Run(2);
  };
  startUnlock();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIPushNotifPopup>(), nullptr) << "not during the tutorials";
  // Closes what the first unlock left open, so that the second starts from the wall.
  UIScreenManager::Instance()->BackToRoot();
  for (const auto& tutorial : TutorialManagerData::Instance()->tutorialEntities) tutorial.Get()->SetAsUnlock();
  // Frees the first slot by hand, so that the next chest lands in it and the first widget is again
  // the one to tap.
  chests.chestDatas().front()->Record().chestState = ChestState::Empty;

  startUnlock();
  // One popup at a time: the offer waits behind the chest's popup, and comes up once that closes.
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIPushNotifPopup>(), nullptr);
  ASSERT_NE(UIScreenManager::Instance()->GetActiveScreen<UIChestInfoPopup>(), nullptr);
  UIScreenManager::Instance()->GetActiveScreen<UIChestInfoPopup>()->Remove();
  Frames::Run(2);
  auto* prompt = UIScreenManager::Instance()->GetActiveScreen<UIPushNotifPopup>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->pushLoc, UIPushNotifPopup::PushLoc::ChestUnlock);
  EXPECT_EQ(prompt->bodyLoc->Text(), Terms::Get("UI_POPUP/PUSH_CHESTUNLOCK"));
  GameObject::FindAnywhere("RemindMe")->GetComponent<Button>()->OnClick();
  Frames::Run(2);
  EXPECT_TRUE(SaveData::Instance().chestNotifEnabled);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIPushNotifPopup>(), nullptr);

  // Switched off again by hand: the player has answered, and is not asked again.
  SaveData::Instance().chestNotifEnabled = false;
  UIScreenManager::Instance()->BackToRoot();
  chests.chestDatas().front()->Record().chestState = ChestState::Empty;
  startUnlock();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UIPushNotifPopup>(), nullptr);
  // The answer about chests does not count for the furnace, whose question may still be offered.
  EXPECT_TRUE(UIPushNotifPopup::OfferFor(UIPushNotifPopup::PushLoc::Furnace)) << "each kind is asked about once";
}

TEST(EmojiList, MarkersBecomeTheirEmoji) {
  struct Case {
    const char* text;
    // Each result that is allowed. A marker with a slash names several emoji and may become one or
    // the other, so the test looks for the result in this list and does not compare with a single
    // text.
    std::vector<std::string> expected;
  };
  // The cases fix the rules: a name is matched whatever its case, a number can stand in for a
  // name, an unknown marker vanishes together with its brackets, and a marker that is never closed
  // stays as written.
  for (const Case& c : {
           Case{"a {[e_gift]} b", {"a \U0001F381 b"}},
           Case{"{[e_GIFT]}", {"\U0001F381"}},
           Case{"{[e_11]}", {"\U0001F381"}},
           Case{"{[e_shrugf]}", {"\U0001F937\u200D\u2640\uFE0F"}},
           Case{"{[e_fire/zap]}", {"\U0001F525", "\u26A1"}},
           Case{"x{[e_nothing]}y", {"xy"}},
           Case{"open {[e_gift", {"open {[e_gift"}},
           Case{"no markers", {"no markers"}},
           Case{"", {""}},
       }) {
    const std::string result = EmojiList::Emojify(c.text);
    EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), result), c.expected.end()) << c.text << " -> " << result;
  }
}

}  // namespace
