/*
 * Tests a named pool that hands out copies of registered templates and takes them back for reuse.
 * Each test adds a type with a starting and a maximum capacity, then spawns and releases copies by
 * type name, either on the pool itself or through static calls that find the pool. The fixture
 * collects warnings from the log, while the copies write what they are told into a list shared by
 * the file.
 */
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "foundation/PoolController.h"
#include "tests/support/Frames.h"

namespace {

using M8::PoolController;

// Kept at file scope because pooled components and template callbacks write to it without access
// to the fixture.
std::vector<std::string> heard;

/// A pooled label that notes what the pool tells it.
class PopLabel : public Component, public M8::IPoolSpawned {
 public:
  void OnSpawned() override { heard.push_back("spawned " + Object().Name()); }
  void OnDespawned() override { heard.push_back("despawned " + Object().Name()); }
};

class PoolTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Log::SetListener([this](Log::Level level, std::string_view message) {
      if (level == Log::Level::Warning) warnings.emplace_back(message);
    });
    // The pool knows this type by the last part of the path, "PopLabel".
    Resources::RegisterTemplate("UI/PopLabel", [](GameObject& root) { root.AddComponent<PopLabel>(); });
    Resources::RegisterTemplate("Prefabs/Fading", [](GameObject& root) {
      root.AddComponent<M8::PoolDespawnDelay>().despawnCallback +=
          [](GameObject& copy) { heard.push_back("fading " + copy.Name()); };
    });
  }
  void TearDown() override { Log::SetListener(nullptr); }

  // Made together with the fixture, so before SetUp registers the templates; the types are added
  // later, in each test.
  PoolController& pool = PoolController::CreatePool("InventoryPop");
  std::vector<std::string> warnings;
};

TEST_F(PoolTest, ASpawnPastTheMaximumWarnsAndDoublesTheCapacity) {
  pool.AddType("UI/PopLabel", 1, 16, nullptr);
  EXPECT_EQ(pool.CapacityCount("PopLabel"), 1);
  // Growing from 1 to the maximum of 16 happens without a warning.
  for (int spawned = 1; spawned <= 16; ++spawned) ASSERT_NE(pool.Spawn("PopLabel", "", nullptr), nullptr);
  EXPECT_EQ(pool.CapacityCount("PopLabel"), 16);
  EXPECT_TRUE(warnings.empty());
  // The 17th copy goes past the maximum: the pool warns, doubles from 16 to 32 and has 32 - 17 =
  // 15 left.
  pool.Spawn("PopLabel", "", nullptr);
  EXPECT_EQ(warnings, (std::vector<std::string>{"PopLabel is expanding beyond max capacity: 16"}));
  EXPECT_EQ(pool.CapacityCount("PopLabel"), 32);
  EXPECT_EQ(pool.AvailableCount("PopLabel"), 15);
  EXPECT_EQ(pool.GetActiveCount("PopLabel"), 17);
}

// A screen destroyed with its pooled copies still on it gives none back: they stop counting as handed out, so
// spawning for the next screen neither warns nor grows the pool past what is really in use.
TEST_F(PoolTest, CopiesDestroyedWithTheirHolderNoLongerCountAsHandedOut) {
  // The maximum equals the number of copies spawned, so if the two destroyed ones still counted,
  // the next spawn would warn.
  pool.AddType("UI/PopLabel", 2, 2, nullptr);
  GameObject& screen = GameObject::Create("Screen");
  for (int spawned = 0; spawned < 2; ++spawned) ASSERT_NE(pool.Spawn("PopLabel", "", &screen), nullptr);
  Destroy(screen);
  // The frame step lets the destruction take effect before spawning goes on.
  Frames::Step();
  for (int spawned = 0; spawned < 2; ++spawned) ASSERT_NE(pool.Spawn("PopLabel", "", nullptr), nullptr);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(pool.GetActiveCount("PopLabel"), 2);
}

TEST_F(PoolTest, SpawnedCopiesAreNamedPlacedAndToldAndTheLastReleasedComesBackFirst) {
  pool.AddType("UI/PopLabel", 3, 3, nullptr);
  GameObject& parent = GameObject::Create("Row");
  GameObject* a = PoolController::Spawn("InventoryPop", "PopLabel", "", &parent, Vec2(4, 5));
  GameObject* b = pool.Spawn("PopLabel", "", nullptr);
  GameObject* c = pool.Spawn("PopLabel", "", nullptr);
  // An empty name is replaced by the type name and a running number.
  EXPECT_EQ(a->Name() + b->Name() + c->Name(), "PopLabel0PopLabel1PopLabel2");
  EXPECT_EQ(a->Parent(), &parent);
  // Without a parent, a copy is placed under the pool's own object.
  EXPECT_EQ(b->Parent(), &pool.Object());
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_EQ(a->GetTransform().Position(), Vec3(4, 5, 0));
  // The static call gets just the copy and finds the pool it belongs to.
  PoolController::ReleaseAuto(*b);
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_EQ(pool.Spawn("PopLabel", "again", nullptr), b);
  // The copy hears of its release under its old name and of the next spawn under the new one, so
  // it is renamed before it is told.
  EXPECT_EQ(heard, (std::vector<std::string>{"spawned PopLabel0", "spawned PopLabel1", "spawned PopLabel2",
                                             "despawned PopLabel1", "spawned again"}));
}

TEST_F(PoolTest, AnEmptyMaximumStillYieldsACopyAndASecondReleaseIsIgnored) {
  pool.AddType("UI/PopLabel", 0, 0, nullptr);
  GameObject* copy = pool.Spawn("PopLabel", "", nullptr);
  ASSERT_NE(copy, nullptr);
  pool.Release(*copy);
  // If the second release counted, the same object would be available twice and go to two holders;
  // the two spawns below check that it does not.
  pool.Release(*copy);
  EXPECT_EQ(pool.AvailableCount("PopLabel"), 1);
  EXPECT_EQ(pool.Spawn("PopLabel", "one", nullptr), copy);
  EXPECT_NE(pool.Spawn("PopLabel", "two", nullptr), copy);
}

TEST_F(PoolTest, ReleaseAllPutsEveryCopyBack) {
  pool.AddType("UI/PopLabel", 2, 2, nullptr);
  pool.Spawn("PopLabel", "", nullptr);
  pool.Spawn("PopLabel", "", nullptr);
  PoolController::ReleaseAllGroup();
  EXPECT_EQ(pool.GetActiveCount("PopLabel"), 0);
  EXPECT_EQ(pool.AvailableCount("PopLabel"), 2);
  // Release by group tells each copy, just as a single release does.
  EXPECT_EQ(std::ranges::count_if(heard, [](const std::string& line) { return line.starts_with("despawned"); }), 2);
}

TEST_F(PoolTest, LookupsAndMistakesAreQuiet) {
  EXPECT_EQ(&PoolController::CreatePool("InventoryPop"), &pool);
  EXPECT_EQ(World::Get().FindAll<PoolController>().size(), 1u);
  EXPECT_EQ(PoolController::Spawn("NoPool", "PopLabel", "", nullptr), nullptr);
  // Adding the same path again is accepted, but another path ending in the same name is refused,
  // since both would answer to "PopLabel".
  EXPECT_TRUE(pool.AddType("UI/PopLabel", 1, 1, nullptr));
  EXPECT_FALSE(pool.AddType("Other/PopLabel", 1, 1, nullptr));
  EXPECT_EQ(pool.Spawn("Nothing", "x", nullptr), nullptr);
  EXPECT_EQ(warnings, (std::vector<std::string>{"No such type: Nothing attempt to allocate: x"}));
  GameObject& stray = GameObject::Create("Stray");
  // An object that came from no pool is switched off but not destroyed.
  PoolController::ReleaseAuto(stray);
  EXPECT_FALSE(stray.ActiveSelf());
  EXPECT_FALSE(stray.IsDoomed());
  EXPECT_EQ(pool.GetFactoryType(stray), "");
  EXPECT_EQ(pool.GetFactoryType(*pool.Spawn("PopLabel", "", nullptr)), "PopLabel");
}

TEST_F(PoolTest, ADuplicateGroupIsRefusedAndADestroyedPoolUnregisters) {
  GameObject& duplicate = GameObject::Create("InventoryPop");
  duplicate.AddComponent<PoolController>();
  // The newcomer dooms its own object and leaves the registered pool in place.
  EXPECT_TRUE(duplicate.IsDoomed());
  EXPECT_EQ(warnings, (std::vector<std::string>{"PoolController for: InventoryPop already exists!"}));
  EXPECT_EQ(PoolController::GetPool("InventoryPop"), &pool);
  Destroy(pool.Object());
  Frames::Step();
  EXPECT_EQ(PoolController::GetPool("InventoryPop"), nullptr);
}

TEST_F(PoolTest, ADelayedCopyGoesBackAfterEachSpawnOnItsOwnSchedule) {
  // Timeline: the first copy is released by hand after 5 × 0.125 = 0.625 seconds and spawned
  // again. At 1.25 seconds the second spawn is just 0.625 old and must stay; 4 more frames bring
  // it to 1.125, past its delay of one second.
  pool.AddType("Prefabs/Fading", 1, 1, nullptr);
  GameObject* copy = pool.Spawn("Fading", "flash", nullptr);
  Frames::Run(5, 0.125);
  pool.Release(*copy);
  pool.Spawn("Fading", "again", nullptr);
  Frames::Run(5, 0.125);  // the first spawn's second has passed
  EXPECT_EQ(pool.GetActiveCount("Fading"), 1);
  Frames::Run(4, 0.125);
  EXPECT_EQ(pool.GetActiveCount("Fading"), 0);
  // The release by hand did not run the callback, so the one entry comes from the delay that ran
  // out.
  EXPECT_EQ(heard, (std::vector<std::string>{"fading again"}));
}

}  // namespace
