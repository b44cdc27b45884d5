#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/InventoryController.h"
#include "save/SaveSystem.h"
#include "services/backend/BackendStore.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// A player who finds a chest that the backend granted and one that the save's inbox holds, claims each by taps,
/// and starts the game again.
class InboxPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / fmt::format("inbox-play-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder);
  }

  fs::path Backend() const { return folder / "backend.sqlite"; }

  PlayOutcome Play(const std::string& script, const std::function<void()>& prepare = SkipTutorialsOnLoad) {
    return PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "phone").string(), "--seed", "1", "--backend",
                             Backend().string()},
                            script, folder / "answers", folder / "errors", prepare);
  }

  std::string Player() const {
    const std::string deviceId = ReadWholeFile(folder / "phone" / "device-id").substr(0, 16);
    return BackendStore(Backend()).LoginWithDevice({.deviceId = deviceId}, false).playerId;
  }

  fs::path folder;
};

/// Taps an opening chest through until it has paid out and gone; the taps after that land on the inbox's empty space.
std::string OpenTheChest() {
  std::string script;
  for (int tap = 0; tap < 12; ++tap) script += "tap 0.5 0.6\nwait 0.8\n";
  return script + "wait 3\n";
}

TEST_F(InboxPlayTest, AnItemFromTheBackendAndOneFromTheSaveAreEachClaimedOnceAcrossARestart) {
  const PlayOutcome first = Play("wait 12\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  std::string granted, kept;
  {
    BackendStore console(Backend());
    console.AddCatalogItem("PFGranted", {"DiamondChestPrize", "Diamond chest", "", "PFRedeem"});
    console.AddCatalogItem("PFGranted", {"GoldChestPrize", "Gold chest", "", ""});
    granted = console.GrantItem(Player(), "DiamondChestPrize", "", 1);
    // Left for later: once it shows after the restart, the backend has been read.
    kept = console.GrantItem(Player(), "DiamondChestPrize", "", 1);
    // Of no class that the inbox claims: it stays on the backend, unlisted.
    console.GrantItem(Player(), "GoldChestPrize", "", 1);
  }
  const std::string claimBackend = "Claim-DiamondChestPrize-" + granted;

  const PlayOutcome claimed = Play(fmt::format(R"(wait 8
press InboxButton
until 15 Diamond Chest
shot {0}
resize 960x540
wait 2
shot {1}
resize 540x960
wait 2
press {2}
until 15 Tap the chest
expect /chestSaveDatas/diamondchest/amountOpened == 1
{3}press InboxButton
wait 2
press Claim-GoldChestPrize
until 5 Tap the chest
expect /unclaimedInventoryItemBase/0/quantity == 0
expect /chestSaveDatas/goldchest/amountOpened == 1
{3}quit
)",
                                               (folder / "portrait.png").string(), (folder / "landscape.png").string(),
                                               claimBackend, OpenTheChest()),
                                   [] {
                                     SkipTutorialsOnLoad();
                                     // A prize a feature granted while the player was away.
                                     SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
                                       InventoryController::Instance()->AddUnclaimedItem("GoldChestPrize", 1, "");
                                     });
                                   });
  ASSERT_EQ(claimed.exitCode, 0) << claimed.errors << claimed.answers;

  const PlayOutcome again = Play("wait 8\npress InboxButton\nuntil 15 Diamond Chest\nui\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_NE(again.answers.find("Claim-DiamondChestPrize-" + kept), std::string::npos);
  EXPECT_EQ(again.answers.find(claimBackend), std::string::npos) << "a claimed prize never comes back";
  EXPECT_EQ(again.answers.find("Claim-GoldChestPrize"), std::string::npos);
  const Inventory left = BackendStore(Backend()).GetInventory(Player());
  ASSERT_EQ(left.items.size(), 2u) << "the claimed instance is used up on the backend";
  EXPECT_EQ(left.items[0].instanceId, kept);
  EXPECT_EQ(left.items[1].itemId, "GoldChestPrize");
}

}  // namespace
