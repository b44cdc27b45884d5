/*
 * Tests finding game entities by id and by class, and what a single entity says about equality,
 * names and validation. The fixture registers three kinds and adds three entries to a registry
 * that it never hands to the static lookups, which find it by themselves. The remaining tests work
 * on bare entities, except the last, which makes no registry and expects a lookup to throw.
 */
#include <gtest/gtest.h>

#include "foundation/FEntityManager.h"

namespace {

class BlockData : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "BLOCKS/"; }
};
class RunicBlockData : public BlockData {};
class BiomeData : public FEntity {};
class Unregistered : public FEntity {};

template <class T>
std::shared_ptr<T> Entry(std::string id, int32_t intID) {
  auto entry = std::make_shared<T>();
  entry->id = std::move(id);
  entry->intID = intID;
  return entry;
}

class FEntityManagerTest : public testing::Test {
 protected:
  // Kinds are registered before entries are added, since Add throws for an entry whose class is
  // unknown.
  void SetUp() override {
    RegisterContentKind<BlockData, FEntity>();
    RegisterContentKind<RunicBlockData, BlockData>();
    RegisterContentKind<BiomeData, FEntity>();
    registry.Add(stone);
    registry.Add(runestone);
    registry.Add(Entry<BiomeData>("Plains", 3));
  }

  FEntityManagerData registry;
  std::shared_ptr<BlockData> stone = Entry<BlockData>("Stone", 1);
  std::shared_ptr<RunicBlockData> runestone = Entry<RunicBlockData>("runestone", 2);
};

TEST_F(FEntityManagerTest, IdsAreFoundInAnyCaseAndOnlyAsTheirOwnKind) {
  EXPECT_EQ(FEntityManager::Get("STONE"), stone.get());
  // A lookup by a base kind also finds entries of a derived kind, here a RunicBlockData asked for
  // as BlockData.
  EXPECT_EQ(FEntityManager::GetItem<BlockData>("RuneStone"), runestone.get());
  // The id exists, but its entry is a block, so asking for a biome yields null instead of a
  // wrongly typed pointer.
  EXPECT_EQ(FEntityManager::Get<BiomeData>("stone"), nullptr);
  EXPECT_EQ(FEntityManager::Get(""), nullptr);
  EXPECT_EQ(FEntityManager::Get("granite"), nullptr);
}

TEST_F(FEntityManagerTest, EntriesAreListedUnderTheirClassAndEveryBase) {
  const auto* blocks = FEntityManager::GetAllItemsOfType<BlockData>();
  ASSERT_NE(blocks, nullptr);
  // The list keeps the order of adding and holds the registered objects themselves, not copies.
  EXPECT_EQ(*blocks, (std::vector<FEntity*>{stone.get(), runestone.get()}));
  EXPECT_EQ(FEntityManager::GetAllItemsOfType<RunicBlockData>()->size(), 1u);
  EXPECT_EQ(FEntityManager::GetAllFEntities()->size(), 3u);
  // A kind with no entries gives null, not an empty list, so callers must check before using the
  // result.
  EXPECT_EQ(FEntityManager::GetAllItemsOfType<DeviceEntity>(), nullptr);
}

TEST_F(FEntityManagerTest, AddRefusesTakenIdsOfAnyClassAndUnknownClasses) {
  // Ids share one namespace across classes: a biome cannot take the id of a block.
  EXPECT_THROW(registry.Add(Entry<BiomeData>("stone", 9)), std::invalid_argument);
  EXPECT_THROW(registry.Add(Entry<BlockData>("", 9)), std::invalid_argument);
  EXPECT_THROW(registry.Add(Entry<Unregistered>("odd", 9)), std::invalid_argument);
  // The three refused entries left nothing behind.
  EXPECT_EQ(registry.fEntityList().size(), 3u);
}

TEST(FEntity, EqualityAndHashingGoByTheIntegerId) {
  const auto a = Entry<BlockData>("a", 5);
  const auto b = Entry<BlockData>("b", 5);
  // All three entries carry the integer 5 under different text ids, so the results below depend on
  // the integer and, for EqualsSameClass, on the class.
  const auto biome = Entry<BiomeData>("c", 5);
  EXPECT_TRUE(*a == *b);
  EXPECT_TRUE(a->Equals(biome.get()));
  EXPECT_TRUE(a->EqualsSameClass(b.get()));
  EXPECT_FALSE(a->EqualsSameClass(biome.get()));
  EXPECT_FALSE(a->Equals(nullptr));
  EXPECT_TRUE(FEntity::Same(nullptr, nullptr));
  EXPECT_FALSE(FEntity::Same(a.get(), nullptr));
  EXPECT_EQ(std::hash<FEntity>()(*a), std::hash<FEntity>()(*b));
}

TEST(FEntity, NamesComeFromTheKindsFolderUnlessOverridden) {
  const auto block = Entry<BlockData>("stone", 1);
  // The key is the kind's prefix followed by the id as written: "BLOCKS/" and "stone".
  EXPECT_EQ(block->NameKey(), "BLOCKS/stone");
  EXPECT_EQ(block->NameLocalized(), "stone");
  block->HasNameTermOverride = true;
  EXPECT_EQ(block->NameKey(), "");
  EXPECT_EQ(Entry<FEntity>("x", 1)->NameKey(), "FENTITY/x");
}

class Picky : public FEntity {
 public:
  bool fail = false;
  void OnBuildValidate(const Report& onWarning, const Report& onFailure) const override {
    // The warning is reported on both runs, which proves that a warning alone does not count as a
    // failure.
    onWarning("just so");
    if (fail) onFailure("broken");
  }
};

TEST(FEntity, MockBuildValidateTellsWhetherAFailureWasReported) {
  Picky picky;
  EXPECT_FALSE(picky.MockBuildValidate());
  picky.fail = true;
  EXPECT_TRUE(picky.MockBuildValidate());
}

TEST(FEntityManagerData, WithoutARegistryLookupsThrow) {
  EXPECT_THROW(FEntityManager::Get("stone"), std::runtime_error);
}

}  // namespace
