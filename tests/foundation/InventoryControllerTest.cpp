/*
 * Tests item definitions from loading to lookup, and the inventory built on them: the inbox,
 * unique items and plain counts. The fixture registers a set of definitions as an asset and lets
 * ItemManager::Init read it; InventoryController then makes items from those definitions by id.
 * The inbox it fills is the very list held in SaveData, so the tests check both ends. Processing
 * an item is a separate path, in which ItemManager::ProcessItem passes the definition to each
 * listening handler.
 */
#include <gtest/gtest.h>

#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "engine/data/DataError.h"
#include "engine/scene/Resources.h"
#include "foundation/InventoryController.h"
#include "foundation/ItemManager.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

/// A definition of its own class, as a gift of picks would be. Outside the unnamed namespace, so that files can
/// name its class.
class GiftItem : public ItemDefinition {
 public:
  double picks = 0;
  void Describe(Archive& archive) override {
    // The base describes its fields first; leaving the call out would drop the fields that all
    // definitions share, such as the tags.
    ItemDefinition::Describe(archive);
    archive("picks", picks);
  }
};

namespace {

std::shared_ptr<ItemDefinition> Definition(std::string id, std::vector<ItemTag> tags = {}) {
  auto definition = std::make_shared<ItemDefinition>();
  definition->Id = id;
  // The asset name differs from the id because the message about a duplicate id quotes both.
  definition->SetName("asset_" + id);
  definition->ItemTags = std::move(tags);
  return definition;
}

/// Records what it hears.
class Recorder : public InventoryHandlerBase<Recorder> {
 public:
  std::vector<std::string> heard;
  void ProcessItem(ItemDefinition& item, int32_t quantity, const std::string& source) override {
    heard.push_back(item.Id + " x" + std::to_string(quantity) + " " + source);
  }
};

class InventoryTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    // The listener is in place before Init runs, so errors logged while the definitions load are
    // caught too.
    Log::SetListener([this](Log::Level level, std::string_view message) {
      if (level == Log::Level::Error) errors.emplace_back(message);
    });
    ItemManager::RegisterItemClass<GiftItem>();
    gift->Id = "gift";
    gift->ItemTags = {{"reward", "picks"}};
    // The set is uneven on purpose: the first chest_iron has two tags of one category and one
    // without a category, and a second definition repeats its id.
    Use({Definition("chest_iron", {{"reward", "chest"}, {"", "x"}, {"reward", "again"}}), gift,
         Definition("chest_iron"), Definition("medal", {{"badge", "gold"}})});
  }
  // The listener holds a pointer to this fixture, so it has to be gone before the fixture is
  // destroyed.
  void TearDown() override { Log::SetListener(nullptr); }

  void Use(std::vector<std::shared_ptr<ItemDefinition>> definitions) {
    // The loader captures the definitions by value because it can run after this function has
    // returned.
    Resources::RegisterAsset<ItemManager::ItemDefinitionSet>(ItemManager::FILE_PATH, [definitions] {
      return std::make_shared<ItemManager::ItemDefinitionSet>(ItemManager::ItemDefinitionSet{definitions});
    });
    ItemManager::Init(true);
  }

  std::vector<std::string> InboxIds() {
    std::vector<std::string> ids;
    for (const ItemBase& item : SaveData::Instance().unclaimedInventoryItemBase) ids.push_back(item.itemDefinitionId);
    return ids;
  }

  std::shared_ptr<GiftItem> gift = std::make_shared<GiftItem>();
  std::vector<std::string> errors;
};

TEST_F(InventoryTest, DefinitionsAreFoundByIdCategoryAndExactClass) {
  // Four definitions were given, but the repeated id appears once.
  EXPECT_EQ(ItemManager::GetAllItems(), (std::vector<std::string>{"chest_iron", "gift", "medal"}));
  EXPECT_EQ(ItemManager::GetItem("gift"), gift.get());
  // Item ids are matched with their case, so "GIFT" is unknown.
  EXPECT_EQ(ItemManager::GetItem("GIFT"), nullptr);
  EXPECT_EQ(ItemManager::GetItem<GiftItem>("nothing"), nullptr);
  // An unknown id gives null, whereas a known id of the wrong class throws.
  EXPECT_THROW(ItemManager::GetItem<GiftItem>("medal"), std::bad_cast);

  // Two tags of one category list a definition twice; a tag without a category lists nothing.
  const auto* rewards = ItemManager::GetAllItems("reward");
  ASSERT_NE(rewards, nullptr);
  // Three entries: chest_iron twice, for its two reward tags, and gift once.
  ASSERT_EQ(rewards->size(), 3u);
  EXPECT_EQ((*rewards)[0], (*rewards)[1]);
  EXPECT_EQ(ItemManager::GetAllItems(""), nullptr);
  EXPECT_EQ(ItemManager::GetAllItems<GiftItem>("reward"), (std::vector<GiftItem*>{gift.get()}));
  // The typed overload returns a list by value, so both a category without a GiftItem and an
  // unknown category give an empty list, not null.
  EXPECT_TRUE(ItemManager::GetAllItems<GiftItem>("badge").empty());
  EXPECT_TRUE(ItemManager::GetAllItems<GiftItem>("none").empty());
  EXPECT_EQ(ItemManager::GetAllItemsOfType<GiftItem>()->size(), 1u);
  // The class must match exactly, so gift is left out although it derives from ItemDefinition. The
  // duplicate chest_iron still counts here: it lost its id, not its place in the list of its
  // class.
  EXPECT_EQ(ItemManager::GetAllItemsOfType<ItemDefinition>()->size(), 3u);
}

TEST_F(InventoryTest, ADuplicateIdIsLoggedAndTheFirstKeepsIt) {
  EXPECT_EQ(errors, (std::vector<std::string>{"Duplicate item definition: chest_iron in asset_chest_iron"}));
  EXPECT_EQ(ItemManager::GetItem("chest_iron"), (*ItemManager::GetAllItemsOfType<ItemDefinition>())[0]);
}

TEST_F(InventoryTest, DefinitionsReadFromTextByClassAndRefuseUnknownFields) {
  // The text is nested by class name, then by id, then by field. The id is thus taken from the
  // key, not from a field of its own.
  const auto read = ItemManager::ReadDefinitions(
      R"({"ItemDefinition": {"box": {"NameKey": "ITEMS/BOX", "ItemTags": [{"Category": "c", "ContentName": "n"}]}},
          "GiftItem": {"small_gift": {"picks": 500}}})",
      "items.json");
  ASSERT_EQ(read->definitions.size(), 2u);
  EXPECT_EQ(read->definitions[0]->Id, "box");
  EXPECT_EQ(read->definitions[0]->GetItemTagFromCategory("c")->ContentName, "n");
  EXPECT_EQ(read->definitions[0]->GetItemTagFromCategory("C"), nullptr);
  EXPECT_EQ(dynamic_cast<GiftItem&>(*read->definitions[1]).picks, 500);
  EXPECT_THROW(ItemManager::ReadDefinitions(R"({"ItemDefinition": {"box": {"Colour": 1}}})", "items.json"), DataError);
  // A class name that was not registered is refused just like an unknown field.
  EXPECT_THROW(ItemManager::ReadDefinitions(R"({"Unheard": {}})", "items.json"), DataError);
}

TEST_F(InventoryTest, TheInboxIsSavedAndHoldsThirtyItems) {
  auto& inventory = *InventoryController::Instance();
  // These 29 and the gift below make 30, which fills the inbox.
  for (int i = 0; i < 29; ++i) inventory.AddUnclaimedItem("medal", 1, "");
  const ItemBase thirtieth = inventory.AddUnclaimedItem("gift", 3, "event");
  EXPECT_EQ(thirtieth.quantity, 3);
  EXPECT_EQ(inventory.GetUnClaimedInventoryCount(), 30);

  // With the inbox full, the item is still made and returned but not stored. The return value
  // therefore does not tell whether it was kept; the count does.
  const ItemBase refused = inventory.AddUnclaimedItem("chest_iron", 1, "");
  EXPECT_EQ(refused.itemDefinitionId, "chest_iron");
  EXPECT_EQ(inventory.GetUnClaimedInventoryCount(), 30);
  EXPECT_EQ(&inventory.GetUnclaimedItems(), &SaveData::Instance().unclaimedInventoryItemBase);
  EXPECT_EQ(SaveData::Instance().unclaimedInventoryItemBase.back().source, "event");

  // The unknown id throws even though the inbox is full, so it is not silently swallowed by the
  // limit.
  EXPECT_THROW(inventory.AddUnclaimedItem("unknown", 1, ""), std::invalid_argument);
  EXPECT_EQ(inventory.GetUnClaimedInventoryCount(), 30);
}

TEST_F(InventoryTest, RedeemingRemovesTheFirstMatchAndReachesEachHandlerOnce) {
  auto& inventory = *InventoryController::Instance();
  inventory.AddUnclaimedItem("medal", 1, "");
  inventory.AddUnclaimedItem("gift", 1, "");
  inventory.AddUnclaimedItem("medal", 2, "");

  // Nobody listens yet: processing does nothing.
  ItemManager::ProcessItem(*gift, 1, "");

  // A second Init must not subscribe the shared instance again, or it would hear the gift twice
  // below.
  Recorder::Init();
  Recorder::Init();
  // A handler made directly listens as well, without any call to Init.
  Recorder second;
  EXPECT_TRUE(inventory.RemoveClaimedItem("medal"));
  // The medal with quantity 1 went, being the first match; the one with quantity 2 keeps its place
  // behind the gift.
  EXPECT_EQ(InboxIds(), (std::vector<std::string>{"gift", "medal"}));
  EXPECT_EQ(SaveData::Instance().unclaimedInventoryItemBase.back().quantity, 2);
  EXPECT_TRUE(inventory.RemoveClaimedItem("medal"));
  EXPECT_FALSE(inventory.RemoveClaimedItem("medal"));
  EXPECT_EQ(InboxIds(), (std::vector<std::string>{"gift"}));

  ItemManager::ProcessItem(*gift, 1, "inbox");
  EXPECT_EQ(Recorder::Instance().heard, (std::vector<std::string>{"gift x1 inbox"}));
  EXPECT_EQ(second.heard, (std::vector<std::string>{"gift x1 inbox"}));
}

TEST_F(InventoryTest, UniqueItemsGatherTheirQuantityAndResetKeepsCounts) {
  auto& inventory = *InventoryController::Instance();
  inventory.SetItemCount("medal", 4);
  // The two grants of the same unique id merge into one item with 2 + 5 = 7.
  inventory.GrantUniqueItem(std::make_shared<ItemBase>(ItemManager::CreateItemFromDefinition("gift")), 2);
  inventory.GrantUniqueItem(std::make_shared<ItemBase>(ItemManager::CreateItemFromDefinition("gift")), 5);
  // GrantItem does not merge: it adds a second gift to the specific items and leaves the unique
  // one at 7.
  inventory.GrantItem(std::make_shared<ItemBase>(ItemManager::CreateItemFromDefinition(*gift)));
  ASSERT_NE(inventory.GetUniqueItem("gift"), nullptr);
  EXPECT_EQ(inventory.GetUniqueItem("gift")->quantity, 7);
  ASSERT_EQ(inventory.GetSpecificItems().size(), 2u);
  EXPECT_EQ(inventory.GetSpecificItems()[0]->quantity, 7);

  inventory.AddUnclaimedItem("medal", 1, "");
  inventory.ResetAllInventory();
  EXPECT_EQ(inventory.GetUniqueItem("gift"), nullptr);
  EXPECT_TRUE(inventory.GetSpecificItems().empty());
  EXPECT_EQ(inventory.GetUnClaimedInventoryCount(), 0);
  // The count of 4 set at the start survives the reset. The gift has no count although it was
  // granted three times, so grants of items do not feed the counts.
  EXPECT_EQ(inventory.GetItemCount("medal"), 4);
  EXPECT_EQ(inventory.GetItemCount("gift"), 0);

  ItemBase unique;
  unique.itemDefinitionId = "gift";
  unique.isUnique = true;
  // The arguments are the counts, the specific items and the inbox. Both unique gifts are listed,
  // and the first becomes the one found by id; the old medal count is gone, so loading replaces
  // counts instead of merging them.
  inventory.Deserialize({{"gift", 1}}, {unique, unique}, {unique});
  EXPECT_EQ(inventory.GetSpecificItems().size(), 2u);
  EXPECT_EQ(inventory.GetUniqueItem("gift"), inventory.GetSpecificItems()[0].get());
  EXPECT_EQ(inventory.GetUnClaimedInventoryCount(), 1);
  EXPECT_EQ(inventory.GetItemCount("medal"), 0);
}

// A missing value reads as 0, and AddData starts from there: 0 + 250 = 250. The unforced set is
// refused, the forced one replaces 250 with 1, and adding 0.5 gives 1.5.
TEST(ItemBase, DataIsSetOnlyWhenMissingOrForced) {
  ItemBase item;
  EXPECT_EQ(item.GetData("picks"), 0);
  EXPECT_EQ(item.AddData("picks", 250), 250);
  EXPECT_FALSE(item.CheckSetData("picks", 1, false));
  EXPECT_EQ(item.GetData("picks"), 250);
  EXPECT_TRUE(item.CheckSetData("picks", 1, true));
  EXPECT_EQ(item.AddData("picks", 0.5), 1.5);
  EXPECT_TRUE(item.CheckSetAttribute("colour", "red", false));
  EXPECT_FALSE(item.CheckSetAttribute("colour", "blue", false));
  EXPECT_EQ(item.attributes.at("colour"), "red");
}

}  // namespace

namespace {

TEST(ItemDefinitionsFile, TheShippedDefinitionsLoadWithoutErrors) {
  std::vector<std::string> errors;
  // The listener writes to a local list, so it is removed again before the test ends.
  Log::SetListener([&](Log::Level level, std::string_view message) {
    if (level == Log::Level::Error) errors.emplace_back(message);
  });
  // The game's own item classes are known before the file is read, as at start-up.
  TunnelmancerInventoryHandler::RegisterItemClasses();
  ItemManager::RegisterDefinitions();
  ItemManager::Init(true);
  Log::SetListener(nullptr);
  // The message is evaluated when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_NE(Resources::Load<ItemManager::ItemDefinitionSet>(ItemManager::FILE_PATH), nullptr);
}

}  // namespace
