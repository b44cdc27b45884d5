/*
 * Pins down how three kinds of shared instance come into being, are found again and go:
 * `SingletonBehaviour`, `M8::SingletonBehaviour` and `ScriptableSingleton`. Small classes stand
 * for each, and the fixture gathers log messages other than Info so that a test can count the
 * reports. Much depends on timing, so the tests step a virtual clock by hand and look before and
 * after a frame's end. `heard` and `initialised` are not reset between tests, so their exact
 * comparisons need a process in which no earlier test has touched them.
 */
#include <gtest/gtest.h>

#include "foundation/ScriptableSingleton.h"
#include "foundation/SingletonBehaviour.h"
#include "game/GameLogic.h"
#include "tests/support/Frames.h"

namespace game {
// The object made for it drops the namespace: `game::Furnace` lives on "Furnace".
class Furnace : public SingletonBehaviour<Furnace> {};
}  // namespace game

namespace {

std::vector<std::string> heard;

class Garden : public M8::SingletonBehaviour<Garden> {
 protected:
  void OnInstanceInit() override {
    heard.push_back("init");
    M8::SingletonBehaviour<Garden>::OnInstanceInit();
  }
  void OnPostInstanceInit() override { heard.push_back("post"); }
  void OnInstanceDeinit() override { heard.push_back("deinit"); }
};

/// Notes when its Start runs, to order it against the post-initialisation.
class Neighbour : public Component {
 protected:
  void Start() override { heard.push_back("neighbour start"); }
};

class SingletonTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    Log::SetListener([this](Log::Level level, std::string_view message) {
      if (level != Log::Level::Info) logged.emplace_back(message);
    });
  }
  // The listener holds `this`, so it has to go before the fixture does.
  void TearDown() override { Log::SetListener(nullptr); }

  std::vector<std::string> logged;
};

TEST_F(SingletonTest, InstanceIsMadeOnceOnAnObjectNamedAfterTheClass) {
  const Ref<game::Furnace> furnace = game::Furnace::Instance();
  ASSERT_TRUE(furnace);
  EXPECT_EQ(furnace->Object().Name(), "Furnace");
  EXPECT_EQ(game::Furnace::Instance(), furnace);
  EXPECT_EQ(World::Get().FindAll<game::Furnace>().size(), 1u);
}

TEST_F(SingletonTest, ASecondComponentGoesAtTheFrameEndAndTheFirstStays) {
  game::Furnace::CreateSingleton();
  auto& second = GameObject::Create("Another").AddComponent<game::Furnace>();
  // The surplus component dooms its whole object as soon as it is added, but the object stays
  // until the frame ends, hence the step before counting.
  EXPECT_TRUE(second.Object().IsDoomed());
  Frames::Step();
  EXPECT_EQ(World::Get().FindAll<game::Furnace>().size(), 1u);
  EXPECT_EQ(game::Furnace::Instance()->Object().Name(), "Furnace");
}

TEST_F(SingletonTest, ADestroyedInstanceIsMadeAfreshWhileTheCachedOneReadsAsGone) {
  game::Furnace::CreateSingleton();
  const Ref<game::Furnace> first = game::Furnace::InstanceCached;
  Destroy(first->Object());
  Frames::Step();
  EXPECT_FALSE(game::Furnace::IsAlive());
  // The cached reference only reports what is there; it is `Instance()` that makes a new one.
  EXPECT_FALSE(game::Furnace::InstanceCached);
  const Ref<game::Furnace> second = game::Furnace::Instance();
  EXPECT_TRUE(second);
  EXPECT_NE(second, first);
}

TEST_F(SingletonTest, NothingIsMadeWhileQuitting) {
  GameLogic::IsQuitting = true;
  EXPECT_FALSE(game::Furnace::Instance());
  // An empty reference alone would not show that no object was left behind, so the name is looked
  // up as well.
  EXPECT_EQ(GameObject::FindAnywhere("Furnace"), nullptr);
}

TEST_F(SingletonTest, AnInstanceMadeInsideATemplateIsThereAtOnce) {
  // While the scope is open new components have not awoken, so `Instance()` cannot rely on their
  // waking to find what it has just made.
  const World::BuildScope building;
  EXPECT_TRUE(game::Furnace::Instance());
  EXPECT_EQ(game::Furnace::Instance(), game::Furnace::Instance());
}

TEST_F(SingletonTest, KeptSingletonTakesTheFirstOfSeveralAndDestroysTheOthersAtOnce) {
  Garden* first = nullptr;
  Garden* second = nullptr;
  {
    const World::BuildScope building;  // neither has awoken when the instance is first read
    first = &GameObject::Create("a").AddComponent<Garden>();
    second = &GameObject::Create("b").AddComponent<Garden>();
    EXPECT_EQ(Garden::instance().Get(), first);
  }
  // No frame has run since the scope closed, so the loser is doomed but can still be asked about
  // it.
  EXPECT_TRUE(second->Object().IsDoomed());
  EXPECT_FALSE(first->Object().IsDoomed());
  EXPECT_EQ(Garden::instance().Get(), first);
  // Only the kept instance is initialised; the rejected one never reaches the hook.
  EXPECT_EQ(std::ranges::count(heard, "init"), 1);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0],
            "There is more than one instance of Singleton of type \"(anonymous namespace)::Garden\". Keeping the "
            "first. Destroying the others.");
}

TEST_F(SingletonTest, KeptSingletonPostInitialisesAtTheFrameEndAndStaysGoneOnceDestroyed) {
  GameObject::Create("n").AddComponent<Neighbour>();
  const Ref<Garden> garden = Garden::instance();
  ASSERT_TRUE(garden);
  EXPECT_EQ(&garden->Object().GetScene(), &World::Get().KeptScene());
  Frames::Step();
  // "init" comes from the read of `instance()` itself, before any frame; "post" waits until the
  // other components' `Start` has run.
  EXPECT_EQ(heard, (std::vector<std::string>{"init", "neighbour start", "post"}));
  DestroyImmediate(garden->Object());
  EXPECT_EQ(heard.back(), "deinit");
  EXPECT_EQ(Garden::State(), M8::InstanceState::Destroyed);
  // Unlike `Furnace`, a destroyed `Garden` is not replaced by the next read: `instance()` stays
  // empty until `Reinstantiate()` lifts that state.
  EXPECT_FALSE(Garden::instance());
  Garden::Reinstantiate();
  EXPECT_TRUE(Garden::instance());
}

int initialised = 0;

class OvenManagerData : public ScriptableSingleton<OvenManagerData> {
 public:
  int heat = 0;

 protected:
  void OnInit() override { ++initialised; }
};

class MissingManagerData : public ScriptableSingleton<MissingManagerData> {};

TEST_F(SingletonTest, ConfigurationLoadsOnceFromItsPath) {
  int made = 0;
  Resources::RegisterAsset<OvenManagerData>("ScriptableObjects/(anonymous namespace)::OvenManagerData", [&] {
    ++made;
    auto data = std::make_shared<OvenManagerData>();
    data->heat = 7;
    return data;
  });
  EXPECT_EQ(OvenManagerData::Instance()->heat, 7);
  // `GenerateInstance()` hands back what is already loaded, so the factory runs once.
  EXPECT_EQ(OvenManagerData::Instance(), OvenManagerData::GenerateInstance());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(initialised, 1);
  // With the instance loaded there is nothing left to request, and null says so.
  EXPECT_EQ(OvenManagerData::LoadAsync(), nullptr);
}

TEST_F(SingletonTest, AMissingConfigurationIsReportedOnce) {
  EXPECT_EQ(MissingManagerData::Instance(), nullptr);
  // The second read gives null again but adds no second message.
  EXPECT_EQ(MissingManagerData::Instance(), nullptr);
  EXPECT_EQ(
      logged,
      (std::vector<std::string>{"Missing asset at path: ScriptableObjects/(anonymous namespace)::MissingManagerData"}));
}

TEST_F(SingletonTest, ABackgroundLoadOvertakenByAReadInitialisesTwice) {
  Resources::RegisterAsset<OvenManagerData>("ScriptableObjects/(anonymous namespace)::OvenManagerData",
                                            [] { return std::make_shared<OvenManagerData>(); });
  const auto request = OvenManagerData::LoadAsync();
  ASSERT_NE(request, nullptr);
  // This read does not wait for the request: it loads at once and initialises. The request still
  // finishes during the next frame and initialises again, which makes two.
  ASSERT_NE(OvenManagerData::Instance(), nullptr);
  EXPECT_EQ(initialised, 1);
  Frames::Step();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(initialised, 2);
}

}  // namespace
