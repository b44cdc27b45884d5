/*
 * Checks what the game exchanges with the backend about a player: the chat link code, granted
 * items and currency, statistics and segments. The fixture launches the full game, logs in and
 * lets its early checks pass, so the calls a test makes are not mixed with them. A test then
 * plants data through a second store opened on the backend's own database file, calls the game's
 * code and pumps frames until the answer arrives. Results land in static members and events, so
 * they are read only after the matching callback or count has been seen.
 */
#include <gtest/gtest.h>

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/inbox/InboxItemInstance.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/host/Clipboard.h"
#include "game/GameData.h"
#include "online/userdata/PFUserData.h"
#include "online/userdata/SegmentController.h"
#include "platform/social/UIDiscordLinkPopup.h"
#include "save/SaveClock.h"
#include "save/SaveData.h"
#include "services/backend/BackendStore.h"
#include "tests/online/GameOnBackend.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Toast.h"

namespace {

class PFUserDataTest : public GameOnBackend {
 protected:
  void SetUp() override {
    GameOnBackend::SetUp();
    Launch();
    ASSERT_TRUE(RunUntilMainScene());
    ASSERT_TRUE(RunUntil([] { return Backend::Get().IsLoggedIn(); }));
    // The game's own checks a few seconds in would race the ones each test makes.
    Frames::RunFor(12);
  }

  // Opens a new store on the same file at each call, so what a test plants is visible to the game
  // and what the game stored is visible to the test.
  BackendStore Console() { return BackendStore(folder.Path() / "backend.sqlite"); }

  // Turns the callback into a plain return value by running frames until it has fired. Empty means
  // that no value came within the time limit.
  std::optional<int> Statistic(const std::string& name) {
    std::optional<int> value;
    PFUserData::GetStatistic(name, Callback<int>::Unowned([&](int v) { value = v; }));
    RunUntil([&] { return value.has_value(); });
    return value;
  }
};

// The chat server's popup asks the backend for a code once and copies the line the bot reads, saying so beside the
// button; the code is the backend's own, which the player's data cannot forge.
TEST_F(PFUserDataTest, TheChatPopupCopiesTheLineWithACodeTheBackendKeeps) {
  auto* popup = UIScreenManager::Instance()->Show<UIDiscordLinkPopup>(UIDiscordLinkPopup::ScreenName);
  ASSERT_NE(popup, nullptr);
  popup->CopyCodeToClipboard();
  const std::string line = popup->Link();
  const std::string lead = "!discord_link " + GameData::playfabID + " ";
  // Searching backwards from position 0 can only match at the very start, so 0 means the line
  // begins with the lead and any other place gives npos.
  ASSERT_EQ(line.rfind(lead, 0), 0u) << line;
  const std::string code = line.substr(lead.size());
  EXPECT_EQ(code.size(), 16u);
  EXPECT_EQ(Clipboard::Text().value_or(""), line);
  const kit::Toast* told = popup->Object().Root().GetComponentInChildren<kit::Toast>();
  ASSERT_NE(told, nullptr) << "a note says the line is on the clipboard";
  EXPECT_EQ(told->Object().GetComponentInChildren<Label>()->Text(), Terms::Get("SOCIAL/CodeCopied"));
  // The line is ready as soon as the button is pressed, while the backend may show the code some
  // frames later, hence the wait.
  ASSERT_TRUE(RunUntil([&] { return Console().BackendValue(GameData::playfabID, "discord_link_code") == code; }));
  // A second press must reuse the code. A new request would bring another one and change the line.
  popup->CopyCodeToClipboard();
  EXPECT_EQ(popup->Link(), line) << "asked once";
}

TEST_F(PFUserDataTest, BackendRunicIsMovedIntoTheGameOnceAndItemsTakeTheirCatalogueData) {
  const std::string player = GameData::playfabID;
  // The catalogue says amount 25 and kind runic, and the granted item below says amount 30.
  // Merged, the item must read amount 30 and kind runic.
  Console().AddCatalogItem("PFGranted", {"gift", "Gift", R"({"amount":"25","kind":"runic"})"});
  // Valid JSON that is not an object: the item must end up with no custom data entry at all.
  Console().AddCatalogItem("PFGranted", {"plain", "Plain", "null"});
  Console().GrantItem(player, "gift", R"({"amount":"30"})", std::nullopt);
  Console().GrantCurrency(player, "RN", 40);
  // A second currency beside the first. The dust must rise by 40 and not by 47, so this one may
  // not be counted as dust.
  Console().GrantCurrency(player, "XP", 7);
  const int32_t before = RunicDust::Instance()->GetCount();

  int inventoryReads = 0;
  PFUserData::OnInventoryGet += Callback<>::Unowned([&] { ++inventoryReads; });
  // The currency check starts from the catalogue's callback, because items can take catalogue data
  // only once it has been read.
  PFUserData::GetCatalogs(Callback<>::Unowned([] { PFUserData::CheckVirtualCurrencies(false); }), false);
  ASSERT_TRUE(RunUntil([&] { return RunicDust::Instance()->GetCount() == before + 40; }));
  PFUserData::CheckVirtualCurrencies(false);
  ASSERT_TRUE(RunUntil([&] { return inventoryReads == 2; }));
  // Thirty further frames give a second payment time to show up, if one had been made by the
  // repeated check.
  Frames::Run(30);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), before + 40) << "the grant is paid once";

  ASSERT_TRUE(PFUserData::CatalogCustomData);
  EXPECT_FALSE(PFUserData::CatalogCustomData->contains("plain"));
  ASSERT_TRUE(PFUserData::Inventory);
  // Only the gift was granted; the plain item exists in the catalogue alone.
  ASSERT_EQ(PFUserData::Inventory->size(), 1u);
  const auto& data = PFUserData::Inventory->front().customData;
  EXPECT_EQ(data.at("amount"), "30") << "the item's annotation wins over the catalogue";
  EXPECT_EQ(data.at("kind"), "runic");
}

TEST_F(PFUserDataTest, AConsumedInboxItemLeavesTheInventoryReadAndAGoneOneFails) {
  const std::string player = GameData::playfabID;
  Console().AddCatalogItem("PFGranted", {"GoldChestPrize", "Gold chest", "", "PFRedeem"});
  // One instance with two uses, so the first consume leaves 1 and the second removes it.
  Console().GrantItem(player, "GoldChestPrize", "", 2);
  int reads = 0;
  PFUserData::OnInventoryGet += Callback<>::Unowned([&] { ++reads; });
  PFUserData::GetCatalogs(Callback<>::Unowned([] { PFUserData::CheckVirtualCurrencies(false); }), false);
  // A read the game began before the grant may come back first, without the item.
  ASSERT_TRUE(RunUntil([&] { return reads >= 1 && !InboxItemInstance::Entries().empty(); }));
  // A copy of the list, so the first entry can still be handed in after the backend has dropped
  // the instance it stands for.
  std::vector<InboxItemInstance> entries = InboxItemInstance::Entries();
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_TRUE(entries[0].FromBackend());

  int consumed = 0, failed = 0, changes = 0;
  PFUserData::OnInventoryChanged += Callback<>::Unowned([&] { ++changes; });
  const auto consume = [&](const InboxItemInstance& entry) {
    PFUserData::ConsumeItem(entry, Callback<const InboxItemInstance&>::Unowned([&](const auto&) { ++consumed; }),
                            Callback<>::Unowned([&] { ++failed; }));
  };
  consume(entries[0]);
  ASSERT_TRUE(RunUntil([&] { return consumed == 1; }));
  EXPECT_EQ(PFUserData::Inventory->at(0).remainingUses, 1) << "one unit of two is used";
  consume(entries[0]);
  ASSERT_TRUE(RunUntil([&] { return consumed == 2; }));
  EXPECT_TRUE(InboxItemInstance::Entries().empty()) << "the last unit takes the instance away";
  // One change for each unit that was used up.
  EXPECT_EQ(changes, 2);

  // The same entry a third time, now stale: only the failure callback may run.
  consume(entries[0]);
  ASSERT_TRUE(RunUntil([&] { return failed == 1; }));
  EXPECT_EQ(consumed, 2) << "the backend refuses an instance it no longer holds: nothing is granted";
  // Asked of the backend's own data, as the game's list could be empty for other reasons.
  EXPECT_TRUE(Console().GetInventory(player).items.empty());
}

TEST_F(PFUserDataTest, TheFullStatisticsPushWaitsTwoHoursAfterAnyPush) {
  SaveData& save = SaveData::Instance();
  save.prestigeLevel = 7;
  save.rawPPS = 1.5e12;
  // One second short of the window of 7200 seconds, so the push must be left out.
  save.statsPushed = SaveClock::GameUnixTime() - 7199;
  PFUserData::UpdateUserStats(false);
  Frames::Run(30);
  EXPECT_EQ(Statistic("currentPrestige"), 0);

  // Exactly the full window, which is already enough: the limit itself is included.
  save.statsPushed = SaveClock::GameUnixTime() - 7200;
  PFUserData::UpdateUserStats(false);
  ASSERT_TRUE(RunUntil([&] { return Statistic("currentPrestige") == 7; }, 300));
  // The rate is split into two numbers because it is too large for one int. 1.5e12 is 1500 units
  // of 1e9 with nothing left over, so the high part is 1500 and the low part 0.
  EXPECT_EQ(Statistic("ppsHi"), 1500);
  EXPECT_EQ(Statistic("ppsLo"), 0);

  // Set to zero so that any new stamp can be seen.
  save.statsPushed = 0;
  PFUserData::UpdateUserStat(R"({"bossRushElapsedTime":42})", false);
  ASSERT_TRUE(RunUntil([&] { return save.statsPushed != 0; }));
  EXPECT_EQ(Statistic("bossRushElapsedTime"), 42);
  // One second of slack, because the clock may tick between the stamp and this line.
  EXPECT_GE(save.statsPushed, SaveClock::GameUnixTime() - 1) << "a single statistic restarts the window too";
}

TEST_F(PFUserDataTest, SavedSegmentsBecomeSpenderCategoriesAtTheNextStart) {
  // This id belongs to a category the game knows, and the next one to none.
  Console().DefineSegment({"335A211C6ECD39B2", "Very high"}, false);
  Console().DefineSegment({"0000000000000000", "Unknown"}, false);
  Console().AddToSegment(GameData::playfabID, "335A211C6ECD39B2");
  Console().AddToSegment(GameData::playfabID, "0000000000000000");
  PFUserData::CheckPFSegements(false);
  // Both ids are saved, the unknown one too. It is dropped only when the categories are built from
  // the saved list.
  ASSERT_TRUE(RunUntil([] { return SaveData::Instance().segments.size() == 2; }));
  EXPECT_EQ(SegmentController::Instance()->IsPlayerInSegment(SegmentEnum::VeryHighSpender),
            SegmentController::SegmentStatus::False)
      << "the list is built once a run";

  // Going through the loading scene counts as a new start, so the categories are built again from
  // the ids saved above.
  SceneController::Instance->ReloadWithLoadingScene();
  ASSERT_TRUE(RunUntil([] { return !SceneController::IsMainScene(); }));
  ASSERT_TRUE(RunUntilMainScene());
  // Fetched after the reload, since the list from before it was built without the saved ids.
  const auto segments = SegmentController::Instance();
  EXPECT_EQ(segments->IsPlayerInSegment(SegmentEnum::VeryHighSpender), SegmentController::SegmentStatus::True);
  EXPECT_EQ(segments->IsPlayerInSegment(SegmentEnum::NonSpender), SegmentController::SegmentStatus::False);
  EXPECT_EQ(segments->CurrentSegments.size(), 1u) << "an id of no category is ignored";
}

}  // namespace
