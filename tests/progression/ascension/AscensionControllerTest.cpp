/*
 * Buys ascension items through the item manager and reads from the save which stances they unlock.
 * A plain item comes first, then two diverging ones of opposite stances.
 */
#include <gtest/gtest.h>

#include "game/PPSItem.h"
#include "game/items/PPSItemManager.h"
#include "progression/ascension/AscensionController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Gear.h"

namespace {

PPSItem AscensionItem(const char* id, bool diverging, RududozeState stance) {
  PPSItem item;
  item.id = id;
  item.IsAscensionItem = true;
  item.isDivergingAscensionItem = diverging;
  item.rududozeStateToInfluence = stance;
  return item;
}

TEST(AscensionControllerTest, TheFirstDivergingItemBoughtChoosesTheStanceForGood) {
  TemporaryDataDirectory folder;
  PrepareGear();
  // Held by reference, so each later check sees what the purchases before it wrote to the save.
  const auto& unlocked = SaveData::Instance().rududozeStatesUnlocked;
  PPSItemManager::IncrementItem(AscensionItem("plain", false, RududozeState::Evil), 1, false);
  EXPECT_TRUE(unlocked.empty()) << "an ascension item that does not diverge chooses nothing";
  PPSItemManager::IncrementItem(AscensionItem("good", true, RududozeState::Good), 1, false);
  PPSItemManager::IncrementItem(AscensionItem("evil", true, RududozeState::Evil), 1, false);
  // Good stands alone: the Evil item, bought second, neither replaces it nor joins it.
  EXPECT_EQ(unlocked, std::vector{RududozeState::Good});
}

}  // namespace
