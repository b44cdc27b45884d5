/*
 * Opens the gear tab, the item and machine popups and the store tab as whole screens and compares
 * what their labels, icons and switches show with the item and save data behind them. A test
 * usually writes a level into an item's save record first and opens the menu afterwards, so the
 * tab is built from that level. Tiles and sections are then found by object name, a tile's being
 * "GearItem-" followed by the item's id. Popups are reached through the screen manager's active
 * screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/machines/MythicalBlockController.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreItem.h"
#include "game/store/UIGearStoreTab.h"
#include "game/ui/UIGearInfoPopup.h"
#include "game/ui/UIGearInventoryTab.h"
#include "progression/SkillEntity.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Switch.h"

namespace {

class GearInventoryTabTest : public testing::Test {
 protected:
  // Test bodies take front() of the manager's item lists, which is undefined on an empty list, so
  // the manager is set up and initialised here, after the templates its screens are built from.
  void SetUp() override {
    PrepareProgressionMenus();
    RegisterGearInventoryTemplates();
    GameData::Instance();
    PPSItemManager::Instance()->Setup();
    PPSItemManager::Instance()->Init();
  }

  // Gear is the tab at index 2, counted from zero. A frame runs before the menu is returned, so
  // tiles are looked up only after the tab has had an update; levels are best written before this
  // call.
  GameObject& OpenGearTab() {
    GameObject& menu = OpenMenu("InventoryMenu");
    menu.GetComponentInChildren<UITabbedWindow>(true)->ShowTabIndex(2);
    Frames::Step();
    return menu;
  }

  /// The live descendant of that name, at any depth.
  static GameObject* Named(GameObject& root, const std::string& name) {
    // Depth first: a child is compared before its own subtree and before its next sibling, so
    // among equal names the first in that order wins. The root itself is not compared.
    for (GameObject* child : root.Children()) {
      if (child->Name() == name && !child->IsDoomed()) return child;
      if (GameObject* found = Named(*child, name)) return found;
    }
    return nullptr;
  }

  // Constructed with the fixture, so it exists before SetUp and lasts until the test's end.
  TemporaryDataDirectory folder;
};

TEST_F(GearInventoryTabTest, ShowsTheSectionsThatHaveSomethingAndATapExplainsTheItem) {
  PPSItemModel* treasure = PPSItemManager::Instance()->chestTreasures.front();
  // Level 1 in the save record is what makes the treasure owned: it brings up its section and
  // unlocks its tile.
  treasure->ppsItemSaveData->level = 1;
  GameObject& menu = OpenGearTab();
  // No armour is given in this test, so this section has to come from what a new game already
  // holds.
  EXPECT_NE(Named(menu, "GearGroup-GROUP_ARMOR"), nullptr);
  EXPECT_NE(Named(menu, "GearGroup-GROUP_TREASURES"), nullptr);
  EXPECT_EQ(Named(menu, "GearGroup-GROUP_COMPANIONS"), nullptr) << "no companion is owned";

  GameObject* icon = Named(menu, "GearItem-" + treasure->ppsItem->id);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->GetComponent<kit::IconCell>()->IsLocked());
  icon->GetComponent<kit::IconCell>()->OnClick();
  Frames::Step();
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIGearInfoPopup>();
  ASSERT_NE(popup, nullptr);
  // The name may stand in any of the popup's labels, so one match among them is enough.
  bool named = false;
  for (Label* label : popup->Object().GetComponentsInChildren<Label>()) {
    named = named || label->Text() == treasure->ppsItem->NameLocalized();
  }
  EXPECT_TRUE(named);
}

TEST_F(GearInventoryTabTest, APieceBoughtAgainGlowsInItsTiersColourAndAFirstCopyDoesNot) {
  PPSItemModel* again = PPSItemManager::Instance()->ModelFor(*PPSItemManagerData::Instance()->ppsItemForTutorial.Get());
  PPSItemModel* once = PPSItemManager::Instance()->ModelFor(*FEntityManager::Get<PPSItem>("clay_boots"));
  // Levels 3 and 1 stand for a piece bought again and a first copy; both are written before the
  // tab is built.
  again->ppsItemSaveData->level = 3;
  once->ppsItemSaveData->level = 1;
  GameObject& menu = OpenGearTab();
  // A failed ASSERT returns no value, which a lambda with a result cannot do, so the missing tile
  // is noted with EXPECT and the null cell is handled on the next line. An absent glow and an
  // inactive one both come back as null.
  const auto glowOf = [&menu](const PPSItemModel& piece) -> const Image* {
    GameObject* cell = Named(menu, "GearItem-" + piece.ppsItem->id);
    EXPECT_NE(cell, nullptr) << piece.ppsItem->id << " has a tile";
    GameObject* glow = cell ? Named(*cell, "Glow") : nullptr;
    return glow && glow->ActiveInHierarchy() ? glow->GetComponent<Image>() : nullptr;
  };
  EXPECT_EQ(glowOf(*once), nullptr) << "the first copy is of tier 0";
  const Image* glow = glowOf(*again);
  ASSERT_NE(glow, nullptr);
  // Colours are counted from the first tier that glows: tier 1 takes colour 0. Tier 0 would ask
  // for colour -1, but it has no glow.
  EXPECT_EQ(glow->GetColor(), ItemTiers::GetTierColor(again->GetTier() - 1));
}

TEST_F(GearInventoryTabTest, AnItemsCornerStaysClearWhateverItsLevel) {
  // Six levels of a biome item and three of a piece: neither icon counts its copies.
  PPSItemModel* biomeItem = PPSItemManager::Instance()->biomeItems.front();
  PPSItemModel* piece = PPSItemManager::Instance()->ModelFor(*PPSItemManagerData::Instance()->ppsItemForTutorial.Get());
  biomeItem->ppsItemSaveData->level = 6;
  piece->ppsItemSaveData->level = 3;
  GameObject& menu = OpenGearTab();
  for (const PPSItemModel* owned : {biomeItem, piece}) {
    GameObject* cell = Named(menu, "GearItem-" + owned->ppsItem->id);
    ASSERT_NE(cell, nullptr) << owned->ppsItem->id;
    // The count label is still there to be asked; it is its text that has to be empty.
    EXPECT_EQ(cell->GetComponent<kit::IconCell>()->Count().Text(), "") << owned->ppsItem->id;
  }
}

}  // namespace

namespace {

TEST_F(GearInventoryTabTest, AMachineTellsTheStoreOfItsNextLevelAndTheInventoryOfWhatItGivesNow) {
  MythicalBlockController::CreateSingleton();
  OpenGearTab();
  PPSItemModel* doodad = nullptr;
  for (PPSItemModel* model : PPSItemManager::Instance()->mythicalPPSItems) {
    // TypeOf reports success by its result and the type through its second argument, so the type
    // is compared only after a true result.
    MythicalPPSItemType type{};
    if (MythicalBlockController::TypeOf(*model->ppsItem, type) && type == MythicalPPSItemType::DaringDoodadOfDiscovery)
      doodad = model;
  }
  ASSERT_NE(doodad, nullptr);
  // Opens the popup, copies its texts and closes it again. The texts are copied as strings because
  // the labels go with the popup, and the 30 frames let it leave before the next call asks for the
  // active screen. With no popup the list is empty.
  const auto shown = [](bool fromInventory) {
    UIGearInventoryTab::ShowMachineInfo(*PPSItem::DaringDoodadOfDiscovery(), fromInventory);
    Frames::Step();
    auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIMythicalBlockPopup>();
    std::vector<std::string> texts;
    if (!popup) return texts;
    for (const Label* label : popup->Object().GetComponentsInChildren<Label>()) texts.push_back(label->Text());
    popup->RemoveSelf();
    Frames::Run(30);
    return texts;
  };
  const auto has = [](const std::vector<std::string>& texts, const std::string& part) {
    return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(part) != std::string::npos; });
  };
  // Fourteen characters are enough to recognise the sentence, whatever the rest of it is filled
  // with.
  const std::string discovery = Terms::Get("MYTHICAL_ITEMS/daringdoodadofdiscovery_DELTA").substr(0, 14);

  // The doodad is at level 0 here: the store names level 0 + 1 = 1 with its gain, the inventory
  // names level 0 and no gain.
  const auto store = shown(false);
  EXPECT_TRUE(has(store, Terms::Get("MYTHICAL_ITEMS/POPUP_MACHINE_LEVEL", {{"NUM", "1"}}))) << "the level it sells";
  EXPECT_TRUE(has(store, discovery)) << "and that level's gain";
  const auto unowned = shown(true);
  EXPECT_TRUE(has(unowned, Terms::Get("MYTHICAL_ITEMS/POPUP_MACHINE_LEVEL", {{"NUM", "0"}})));
  EXPECT_FALSE(has(unowned, discovery)) << "an unowned machine gives nothing yet";

  doodad->ppsItemSaveData->level = 2;
  const auto owned = shown(true);
  EXPECT_TRUE(has(owned, Terms::Get("MYTHICAL_ITEMS/POPUP_MACHINE_LEVEL", {{"NUM", "2"}})));
  EXPECT_TRUE(has(owned, discovery));
  EXPECT_TRUE(has(owned, Terms::Get("MYTHICAL_ITEMS/POPUP_PPS", {{"NUM", "2,000"}})));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Terms::MissingTerms().empty()) << Terms::MissingTerms().front();
}

TEST_F(GearInventoryTabTest, AMachinePopupIsLaidOutForItsTextsBeforeItsFirstFrame) {
  MythicalBlockController::CreateSingleton();
  OpenGearTab();
  const PPSItem& machine = *PPSItem::DaringDoodadOfDiscovery();
  UIGearInventoryTab::ShowMachineInfo(machine, false);
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIMythicalBlockPopup>();
  ASSERT_NE(popup, nullptr);
  const std::string text = Terms::Get(machine.NameKey() + "_DESCRIPTION");
  const Label* description = nullptr;
  for (const Label* label : popup->Object().GetComponentsInChildren<Label>()) {
    // The label is recognised by its whole text, since the popup has several; with two alike the
    // last would be kept.
    if (label->Text() == text) description = label;
  }
  ASSERT_NE(description, nullptr);
  // No frame has run since the texts went in, and the description already has the height they need.
  EXPECT_GT(description->PreferredHeight(), 0);
  // Both heights being zero would agree too, which is why the preferred one is checked to be
  // positive first.
  EXPECT_NEAR(RectOf(description->Object()).Size().y, description->PreferredHeight(), 0.5f);
}

TEST_F(GearInventoryTabTest, TheStoreShowsAnAutoBuySwitchOnlyWithItsSkillAndItSetsTheOptOut) {
  RegisterGearStoreTemplates();
  GameObject& store = OpenMenu("StoreScreen");
  UIGearStoreTab& tab = *store.GetComponentInChildren<UIGearStoreTab>(true);
  EXPECT_FALSE(tab.autoBuyBar->ActiveSelf()) << "the list fills the tab";

  // Indexing makes the skill's record if the save has none yet. The tab is already open, so it has
  // to be refreshed to take the skill into account.
  SaveData::Instance().skillTreeSkillSaveDatas[AscensionSkillEntity::AscensionSkill_MasterOfTheMarket()->id].level = 1;
  tab.RefreshState();
  EXPECT_TRUE(tab.autoBuyBar->ActiveSelf());
  EXPECT_TRUE(tab.autoBuyItemToggle->Object().ActiveSelf());
  EXPECT_FALSE(tab.autoBuyBiomeToggle->Object().ActiveSelf());
  EXPECT_TRUE(tab.autoBuyItemToggle->IsOn());
  // The handler is called by hand after the switch is set. The save keeps the opposite of the
  // switch: off is stored as disabled = true.
  tab.autoBuyItemToggle->SetOn(false);
  tab.WhenToggleAutoBuyItems();
  EXPECT_TRUE(SaveData::Instance().autoBuyStoreItemsDisabled);
}

}  // namespace
