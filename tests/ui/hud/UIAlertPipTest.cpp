/*
 * Checks two marks on the main scene's header bar: the dot on the mailbox and the picture on the
 * hero button. The dot is fed from two sources, unclaimed items in the save and the backend
 * inventory held in PFUserData, and it refreshes on their events. The hero button instead reads
 * the chosen look when it is told to update. Content, items and templates are registered in SetUp,
 * and each test builds its own bar, so that it can change state first.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Resources.h"
#include "foundation/InventoryController.h"
#include "foundation/ItemManager.h"
#include "online/userdata/PFUserData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/hud/UIAlertPip.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Parts.h"

namespace {

/// The header's mailbox and its dot, and the hero button, on the bar the main scene builds.
class HUDMarksTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Canvases::SetScreenSize({540, 960});
    ContentLoader::RegisterContent();
    TunnelmancerInventoryHandler::RegisterItemClasses();
    ItemManager::RegisterDefinitions();
    UIHUDController::RegisterTemplates();
  }
  // These optionals are static and outlive a test; left filled, they could light the dot in the
  // next one.
  void TearDown() override {
    PFUserData::Inventory.reset();
    PFUserData::CatalogCustomData.reset();
  }

  UIHUDController& BuildBar() {
    auto& hud = *Resources::Instantiate(UIHUDController::TEMPLATE)->GetComponent<UIHUDController>();
    // Lets the new components start before a test reads them.
    Frames::Run(2);
    return hud;
  }
  static UIAlertPip& Pip(UIHUDController& hud) { return *hud.Object().GetComponentInChildren<UIAlertPip>(); }
  static GameObject& Dot(UIHUDController& hud) { return *Pip(hud).targetGO; }

  TemporaryDataDirectory folder;
};

TEST_F(HUDMarksTest, TheMailboxDotFollowsTheSavesInboxFromTheStartAndEveryChange) {
  InventoryController::Instance()->AddUnclaimedItem("GoldChestPrize", 1, "");
  UIHUDController& hud = BuildBar();
  EXPECT_TRUE(Dot(hud).ActiveSelf()) << "a prize kept over a restart shows before any event";

  // No frame runs between the change and the check, so the dot must update within the call itself.
  EXPECT_TRUE(InventoryController::Instance()->RemoveClaimedItem("GoldChestPrize"));
  EXPECT_FALSE(Dot(hud).ActiveSelf());
  InventoryController::Instance()->AddUnclaimedItem("DiamondChestPrize", 1, "");
  EXPECT_TRUE(Dot(hud).ActiveSelf());

  // The diamond prize is still waiting, so only this flag can explain a dark dot. Setting it
  // raises no event, hence the one fired next.
  Pip(hud).dontShowDuringBeta = true;
  PFUserData::FireInventoryChangedEvent();
  EXPECT_FALSE(Dot(hud).ActiveSelf()) << "held back whatever waits";
}

TEST_F(HUDMarksTest, ABackendItemLightsTheDotOnlyWhenTheInboxClaimsItsClass) {
  UIHUDController& hud = BuildBar();
  // Only the class differs between the items built here, so it alone decides whether the dot
  // lights.
  const auto instance = [](std::string itemClass) {
    return ItemInstance{.itemId = "GoldChestPrize", .instanceId = "1", .itemClass = std::move(itemClass)};
  };
  PFUserData::Inventory = std::vector{instance("PFRedeem")};
  PFUserData::FireInventoryGetEvent();
  EXPECT_FALSE(Dot(hud).ActiveSelf()) << "not before the catalogue has been read too";

  // Creates an empty but present catalogue: being there is what counts as read, even with no
  // entries.
  PFUserData::CatalogCustomData.emplace();
  PFUserData::FireInventoryGetEvent();
  EXPECT_TRUE(Dot(hud).ActiveSelf());

  PFUserData::Inventory = std::vector{instance("Currency")};
  PFUserData::FireInventoryChangedEvent();
  EXPECT_FALSE(Dot(hud).ActiveSelf());
}

TEST_F(HUDMarksTest, TheHeroButtonWearsThePictureOfTheChosenShieldLook) {
  UIHUDController& hud = BuildBar();
  HUDButtonHighlight& hero = *hud.playerHighlight;
  const auto shows = [&](std::string_view picture) { return hero.buttonImage->GetSprite() == kit::PictureOf(picture); };
  EXPECT_TRUE(shows("ui/hero"));

  // Writing the save does not redraw the button; the update call that follows does.
  SaveData::Instance().ruduDozeStateSelected = RududozeState::Evil;
  hero.UpdateShieldState();
  EXPECT_TRUE(shows("ui/hero_evil"));
  hero.SetHighlight(true);
  EXPECT_TRUE(shows("ui/hero_evil")) << "the outline keeps the look";

  // Evil is on show beforehand, so the check can tell a button left alone from one reset to the
  // plain hero.
  SaveData::Instance().ruduDozeStateSelected = static_cast<RududozeState>(9);
  hero.UpdateShieldState();
  EXPECT_TRUE(shows("ui/hero_evil")) << "a look with no pictures leaves the button as it was";
}

}  // namespace
