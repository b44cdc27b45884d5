/*
 * Drives the object world frame by frame on a virtual clock and checks when hooks run, when
 * objects die and where they stand. Diarists append their hooks to one shared diary; a test takes
 * the entries out with Heard and compares them, often with an exact list, so that an extra,
 * missing or misplaced hook fails. Make builds a labelled diarist inside a BuildScope, which holds
 * Awake and OnEnable back until the label is set. Frames::Step then runs a frame, with Start ahead
 * of Update and destruction at the end. The tests from the lookups on leave the diary alone and
 * compare objects, positions and times directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tests/support/Frames.h"

namespace {

/// Writes every hook it hears into one shared diary, as "name.Hook".
std::vector<std::string> diary;

class Diarist : public Component {
 public:
  // Kept apart from the object's name so that the diary shows whether a field set after
  // AddComponent was there in time: "?" marks a hook that ran before it was set.
  std::string label = "?";

  void Note(const std::string& what) { diary.push_back(label + "." + what); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  // The lifetime must still be live while OnDestroy runs; if it were not, the entry would read
  // differently and the exact comparisons would fail.
  void OnDestroy() override { Note(std::string("OnDestroy") + (GetLifetime().IsLive() ? "" : " (dead!)")); }
};

/// Has no frame hooks at all.
class Quiet : public Component {};

/// An object with a diarist that goes by the object's name.
Diarist& Make(const std::string& name, GameObject* parent = nullptr) {
  // Scopes nest: if the caller has one open too, the end of this one wakes nothing, and the hooks
  // wait for the outer one.
  const World::BuildScope building;  // so that Awake already knows the name
  auto& diarist = GameObject::Create(name, parent).AddComponent<Diarist>();
  diarist.label = name;
  return diarist;
}

class WorldTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    diary.clear();
  }

  // Empties the diary as it returns it, so a comparison covers only what happened since the last
  // call. A call whose result is dropped just discards the entries so far.
  std::vector<std::string> Heard() { return std::exchange(diary, {}); }
};

using Diary = std::vector<std::string>;

TEST_F(WorldTest, AwakeAndOnEnableRunInsideTheCreatingCallAndStartBeforeTheFirstUpdate) {
  GameObject& object = GameObject::Create("a");
  object.AddComponent<Diarist>();
  // With no BuildScope open, both hooks run inside AddComponent, before a caller could set the
  // label.
  EXPECT_EQ(Heard(), (Diary{"?.Awake", "?.OnEnable"}));
  Frames::Step();
  EXPECT_EQ(Heard(), (Diary{"?.Start", "?.Update", "?.LateUpdate", "?.OnGUI"}));
}

TEST_F(WorldTest, ATemplateIsWiredBeforeItsComponentsAwake) {
  {
    const World::BuildScope building;
    Diarist& parent = Make("parent");
    Make("child", &parent.Object());
    parent.label = "renamed";
    EXPECT_TRUE(Heard().empty());
  }
  // The hooks go object by object, parent first: the parent has both Awake and OnEnable before the
  // child gets its Awake. The label changed after Make is the one Awake sees.
  EXPECT_EQ(Heard(), (Diary{"renamed.Awake", "renamed.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(WorldTest, AnInactiveObjectAwakesWhenFirstActivated) {
  GameObject& parent = GameObject::Create("parent");
  parent.SetActive(false);
  // The scope inside Make ends here, but the child sits under an inactive parent, so its Awake is
  // put off further, even past a whole frame.
  Make("child", &parent);
  Frames::Step();
  EXPECT_TRUE(Heard().empty());
  parent.SetActive(true);
  EXPECT_EQ(Heard(), (Diary{"child.Awake", "child.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Heard(), (Diary{"child.OnDisable"}));
}

TEST_F(WorldTest, AnObjectBuiltHiddenAndShownDuringAnotherBuildAwakesWhenThatBuildEnds) {
  GameObject* parent = nullptr;
  {
    const World::BuildScope building;
    parent = &GameObject::Create("parent");
    Make("child", parent);
    // Hidden before the scope ends, so the end of this build finds nothing active to wake.
    parent->SetActive(false);
  }
  EXPECT_TRUE(Heard().empty());
  {
    const World::BuildScope building;
    // Activation alone would run the held-back hooks at once; the open scope delays them, even
    // though these objects come from an earlier build.
    parent->SetActive(true);
    EXPECT_TRUE(Heard().empty()) << "held back with the rest of the build";
  }
  EXPECT_EQ(Heard(), (Diary{"child.Awake", "child.OnEnable"}));
  Frames::Step();
  EXPECT_EQ(Heard(), (Diary{"child.Start", "child.Update", "child.LateUpdate", "child.OnGUI"}));
}

TEST_F(WorldTest, AFrameRunsItsPhasesInTheContractsOrder) {
  Diarist& diarist = Make("d");
  World& world = World::Get();
  world.AddSystem(World::Phase::Input, [] { diary.push_back("input"); });
  world.AddSystem(World::Phase::Dispatch, [] { diary.push_back("dispatch"); });
  world.AddSystem(World::Phase::Animate, [] { diary.push_back("animate"); });
  world.AddSystem(World::Phase::Layout, [] { diary.push_back("layout"); });
  world.AddSystem(World::Phase::Draw, [] { diary.push_back("draw"); });
  // Uses up the diarist's Start and the first run of the systems, so that the list below holds
  // exactly one frame.
  Frames::Step();
  Heard();

  MainThread::Post([] { diary.push_back("posted"); });
  // A delay of 0 still waits for the timed calls' turn in the next frame, which comes after
  // Dispatch and before the routines.
  diarist.Invoke([] { diary.push_back("timed"); }, 0);
  struct Waiter : Component {
    Routine Wait() {
      co_await Wait::NextFrame();
      diary.push_back("routine");
      co_await Wait::EndOfFrame();
      diary.push_back("end of frame");
    }
  };
  auto& waiter = diarist.Object().AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Wait());
  // Dooms the component alone, not its object, so the waiter beside it goes on. The diarist gets
  // no Update, LateUpdate or OnGUI in the coming frame, but its timed call still fires, because it
  // is only destroyed when the frame ends.
  Destroy(diarist);
  Frames::Step();
  EXPECT_EQ(Heard(), (Diary{"input", "posted", "dispatch", "timed", "routine", "animate", "layout", "draw",
                            "end of frame", "d.OnDisable", "d.OnDestroy"}));
}

TEST_F(WorldTest, DestroyWaitsForTheFrameEndAndTheDoomedGetNoMoreUpdates) {
  Diarist& diarist = Make("d");
  const Ref<Diarist> ref = diarist;
  Frames::Step();
  Heard();
  Destroy(diarist.Object());
  // Destroying twice is allowed: the hooks still appear once in the diary.
  Destroy(diarist.Object());
  // A doomed object still counts as alive until the frame ends, so a Ref turns empty only after
  // the step.
  EXPECT_TRUE(ref);
  Frames::Step();
  EXPECT_EQ(Heard(), (Diary{"d.OnDisable", "d.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::FindAnywhere("d"), nullptr);
}

TEST_F(WorldTest, ADoomedObjectGetsNoStartAndNoMoreUpdatesInTheFrameThatDoomsIt) {
  Destroy(Make("unborn").Object());
  // Drops the Awake and OnEnable that ran inside Make, before the object was doomed.
  Heard();
  struct Doomer : Component {
    void Update() override {
      if (GameObject* victim = GameObject::FindAnywhere("victim")) Destroy(*victim);
    }
  };
  Frames::Step();
  EXPECT_EQ(Heard(), (Diary{"unborn.OnDisable", "unborn.OnDestroy"}));

  // The doomer updates first, so the victim would update next in this very frame.
  GameObject::Create("doomer").AddComponent<Doomer>();
  Make("victim");
  Heard();
  Frames::Step();
  // Start is there because the frame's Starts come before its Updates, so the victim had its own
  // before the doomer acted. Update, LateUpdate and OnGUI are missing because it was doomed by
  // then.
  EXPECT_EQ(Heard(), (Diary{"victim.Start", "victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(WorldTest, OwnersAreWeakInEventsAndTimedCallsButInactiveOnesStillHear) {
  Diarist& asleep = Make("asleep");
  Diarist& gone = Make("gone");
  Event<> event;
  // The owner in front decides whether the call is made. The lambda holds a plain reference to the
  // diarist, so calling it after the owner's destruction would touch a dead object.
  event += {asleep, [&] { asleep.Note("heard"); }};
  event += {gone, [&] { gone.Note("heard"); }};
  asleep.Invoke({asleep, [&] { asleep.Note("timed"); }}, 0.1);
  gone.Invoke({gone, [&] { gone.Note("timed"); }}, 0.1);
  asleep.Object().SetActive(false);
  Destroy(gone.Object());
  // Ends the frame in which "gone" is destroyed, so both the event and the timed calls come due
  // after its death, while "asleep" is merely inactive.
  Frames::Step();
  Heard();
  event();
  Frames::RunFor(0.2);
  EXPECT_EQ(Heard(), (Diary{"asleep.heard", "asleep.timed"}));
}

TEST_F(WorldTest, DestroyImmediateRunsTheHooksNowAndKeepsTheMemoryUntilTheFrameEnds) {
  struct SelfDestroyer : Component {
    bool stillHere = false;
    void Update() override {
      // The child's OnDisable and OnDestroy run inside this call, which is why they stand before
      // "readable" in the diary. The child had its Start, but its Update would have come after
      // this one and is dropped.
      DestroyImmediate(Object());
      stillHere = !GetLifetime().IsLive() && Object().Name() == "gone";  // `this` is still readable
      diary.push_back(stillHere ? "readable" : "lost");
    }
  };
  GameObject::Create("gone").AddComponent<SelfDestroyer>();
  Make("child", GameObject::FindAnywhere("gone"));
  Heard();
  Frames::Step();
  EXPECT_EQ(Heard(), (Diary{"child.Start", "child.OnDisable", "child.OnDestroy", "readable"}));
}

TEST_F(WorldTest, AReplacedObjectIsDestroyedBeforeItsSuccessorStarts) {
  struct Replacer : Component {
    void Update() override {
      if (GameObject* old = GameObject::FindAnywhere("old")) {
        Destroy(*old);
        Make("new");
      }
    }
  };
  Make("old");
  GameObject::Create("replacer").AddComponent<Replacer>();
  Frames::Run(2);
  const Diary heard = Heard();
  const auto at = [&](const std::string& entry) {
    // An entry that is not in the diary gets the diary's size as its place, which puts it after
    // all that were found.
    return std::find(heard.begin(), heard.end(), entry) - heard.begin();
  };
  EXPECT_LT(at("new.Awake"), at("old.LateUpdate"));
  // The new object is made during the first frame's updates, so its Start falls in the second
  // frame, after the old one was destroyed at the end of the first.
  EXPECT_LT(at("old.OnDestroy"), at("new.Start"));
  // Proves that "new.Start" was really found; a missing one would also pass the comparison above.
  EXPECT_LT(at("new.Start"), static_cast<long>(heard.size()));
}

TEST_F(WorldTest, ASceneLoadDestroysTheOldSceneFirstAndKeepsKeptObjects) {
  World& world = World::Get();
  world.RegisterScene("__Scenes/Next", [](Scene&) { Make("successor"); });
  Make("old");
  Diarist& kept = Make("kept");
  // Without this the kept object would go with the old scene, and its OnDisable and OnDestroy
  // would show up near the end of the diary.
  kept.Object().KeepAcrossScenes();
  Frames::Step();
  Heard();
  world.LoadScene("__Scenes/Next");
  Frames::Step();
  const Diary heard = Heard();
  // Only the last four entries matter, since the updates of the same frame come before them. The
  // old scene is torn down completely before the new one's objects awake.
  const Diary tail(heard.end() - 4, heard.end());
  EXPECT_EQ(tail, (Diary{"old.OnDisable", "old.OnDestroy", "successor.Awake", "successor.OnEnable"}));
  EXPECT_EQ(world.ActiveScene().Name(), "Next");
  EXPECT_NE(GameObject::FindAnywhere("kept"), nullptr);
}

TEST_F(WorldTest, ObjectsMadeWhileTheOldSceneIsDestroyedGoWithIt) {
  struct Spawner : Component {
    Ref<GameObject>* spawned = nullptr;
    // Creates an object in the middle of the teardown. It must not slip into the next scene, so
    // the Ref ends up empty and the successor is the only root.
    void OnDestroy() override { *spawned = GameObject::Create("debris"); }
  };
  World& world = World::Get();
  world.RegisterScene("__Scenes/Next", [](Scene&) { Make("successor"); });
  Ref<GameObject> debris;
  GameObject::Create("spawner").AddComponent<Spawner>().spawned = &debris;
  world.LoadScene("__Scenes/Next");
  Frames::Step();
  EXPECT_FALSE(debris);
  EXPECT_EQ(world.ActiveScene().Roots().size(), 1u);
}

TEST_F(WorldTest, ABackgroundLoadIsInPlaceAtTheEndOfItsFrame) {
  World& world = World::Get();
  world.RegisterScene("__Scenes/Main", [](Scene&) { Make("main"); });
  // Asks for the load during a frame, as the game does, and is gone with the scene it was in.
  struct Asker : Component {
    std::shared_ptr<const SceneLoading>* loading = nullptr;
    float* progressWhenAsked = nullptr;
    void Update() override {
      // The result lives in the test, not in the component, because the component dies with its
      // scene. Once it is set, no second load is asked for.
      if (*loading) return;
      *loading = World::Get().LoadSceneAsync("__Scenes/Main");
      *progressWhenAsked = (*loading)->Progress();
    }
  };
  std::shared_ptr<const SceneLoading> loading;
  // Starts at -1 so that the 0 expected below can only come from the request itself.
  float progressWhenAsked = -1;
  Asker& asker = Make("old").Object().AddComponent<Asker>();
  asker.loading = &loading;
  asker.progressWhenAsked = &progressWhenAsked;
  Frames::Step();
  ASSERT_TRUE(loading);
  EXPECT_EQ(progressWhenAsked, 0);
  EXPECT_TRUE(loading->IsDone());
  EXPECT_EQ(loading->Progress(), 1);
  EXPECT_NE(GameObject::FindAnywhere("main"), nullptr);
  EXPECT_EQ(GameObject::FindAnywhere("old"), nullptr);
}

TEST_F(WorldTest, AComponentWithoutFrameHooksLeavesTheUpdateListAfterItsFirstFrame) {
  for (int i = 0; i < 100; ++i) GameObject::Create("quiet").AddComponent<Quiet>();
  Make("busy");
  Frames::Run(2);
  // Of the 101 components only the busy one is left.
  EXPECT_EQ(World::Get().UpdateListSize(), 1u);
  // One that joins later is dropped after its own first frame in the same way.
  GameObject::Create("late").AddComponent<Quiet>();
  Frames::Step();
  EXPECT_EQ(World::Get().UpdateListSize(), 1u);
}

TEST_F(WorldTest, AHookThatThrowsEndsOnlyItselfAndIsLogged) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  std::vector<std::string> errors;
  Log::SetListener([&](Log::Level level, std::string_view message) {
    if (level == Log::Level::Error) errors.emplace_back(message);
  });
  GameObject::Create("t").AddComponent<Thrower>();
  Make("after");
  Frames::Step();
  // The listener writes into a local vector and must not outlive it.
  Log::SetListener(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Thrower"), std::string::npos);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  // "after" was made behind the thrower, so its complete frame shows that the exception did not
  // stop the components next in line.
  EXPECT_EQ(Heard().back(), "after.OnGUI");
}

TEST_F(WorldTest, LookupsFindByNamePathTagAndType) {
  GameObject& root = GameObject::Create("Canvas");
  GameObject& body = GameObject::Create("Body", &root);
  GameObject& title = GameObject::Create("Title", &body);
  title.SetTag("heading");
  title.AddComponent<Quiet>();
  // A path given to Find leaves out the object it starts from, while FindAnywhere takes the path
  // from the root or the bare name.
  EXPECT_EQ(root.Find("Body/Title"), &title);
  EXPECT_EQ(GameObject::FindAnywhere("Canvas/Body/Title"), &title);
  EXPECT_EQ(GameObject::FindAnywhere("Title"), &title);
  EXPECT_EQ(GameObject::FindWithTag("heading"), &title);
  EXPECT_EQ(root.GetComponentInChildren<Quiet>(), title.GetComponent<Quiet>());
  // The search upwards begins with the object itself, so the title finds its own component.
  EXPECT_EQ(title.GetComponentInParent<Quiet>(), title.GetComponent<Quiet>());
  EXPECT_EQ(World::Get().FindAll<Quiet>().size(), 1u);
  // The title itself is not switched off, only its parent, and that is enough to hide it from
  // lookups that do not ask for inactive objects.
  body.SetActive(false);
  EXPECT_EQ(GameObject::FindAnywhere("Title"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Quiet>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Quiet>(true), nullptr);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPositionUnlessToldOtherwise) {
  GameObject& a = GameObject::Create("a");
  a.GetTransform().SetLocalPosition({10, 0, 0});
  a.GetTransform().SetLocalScale(Vec3(2));
  GameObject& b = GameObject::Create("b");
  b.GetTransform().SetLocalPosition({12, 4, 0});
  b.SetParent(&a);
  // The position is converted into the parent's space: (12 - 10) / 2 = 1 and 4 / 2 = 2.
  EXPECT_EQ(b.GetTransform().LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(b.GetTransform().Position(), Vec3(12, 4, 0));
  GameObject& c = GameObject::Create("c");
  c.GetTransform().SetLocalPosition({1, 1, 1});
  c.SetParent(&a, false);
  // With false the local position is kept and the object jumps: 10 + 2 * 1 = 12, and 2 * 1 = 2 on
  // the other axes.
  EXPECT_EQ(c.GetTransform().Position(), Vec3(12, 2, 2));
}

TEST_F(WorldTest, AChildMovesAmongItsSiblingsAndAMoveToWhereItStandsChangesNoShape) {
  struct Case {
    int moved;
    // The place the child holds after the move, not the one it is put in front of: moving "a" from
    // 0 to 1 gives "bac".
    int target;
    std::string order;
  };
  // -1 and any place past the last mean the end.
  for (const Case& move :
       {Case{0, 0, "abc"}, Case{2, 2, "abc"}, Case{2, -1, "abc"}, Case{2, 7, "abc"}, Case{1, 2, "acb"},
        Case{1, 7, "acb"}, Case{0, -1, "bca"}, Case{2, 0, "cab"}, Case{0, 1, "bac"}}) {
    GameObject& parent = GameObject::Create("parent");
    GameObject* children[] = {&GameObject::Create("a", &parent), &GameObject::Create("b", &parent),
                              &GameObject::Create("c", &parent)};
    // Read only after the children are made, so that building them cannot pass for a change by the
    // move.
    const uint64_t before = GameObject::ShapeVersion();
    children[move.moved]->SetSiblingIndex(move.target);
    std::string order;
    for (const GameObject* child : parent.Children()) order += child->Name();
    EXPECT_EQ(order, move.order) << move.moved << " to " << move.target;
    // Moving "c" from 2 to 7 means the end, where it already stands, so the version must stay the
    // same; a changed order must change it.
    EXPECT_EQ(GameObject::ShapeVersion() != before, order != "abc") << move.moved << " to " << move.target;
  }
}

TEST_F(WorldTest, AWorldPositionOnceReadFollowsEveryLaterMoveAbove) {
  GameObject& top = GameObject::Create("top");
  GameObject& middle = GameObject::Create("middle", &top);
  GameObject& leaf = GameObject::Create("leaf", &middle);
  leaf.GetTransform().SetLocalPosition({1, 0, 0});
  Transform& at = leaf.GetTransform();
  const auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; };
  EXPECT_EQ(at.Position(), Vec3(1, 0, 0));
  // Each move is read back through the leaf, whose world matrix the read before had worked out.
  top.GetTransform().SetLocalPosition({10, 0, 0});
  EXPECT_EQ(at.Position(), Vec3(11, 0, 0));
  middle.GetTransform().SetLocalScale(Vec3(3));
  // The leaf's local 1 is scaled by 3 and added to the top's 10.
  EXPECT_EQ(at.Position(), Vec3(13, 0, 0));
  top.GetTransform().Translate({0, 5, 0});
  EXPECT_EQ(at.Position(), Vec3(13, 5, 0));
  middle.GetTransform().Rotate({0, 0, 90});
  // The quarter turn swings the leaf's scaled offset from (3, 0, 0) to (0, 3, 0), so 10 and 5 + 3
  // = 8. Compared loosely because the rotation brings rounding.
  EXPECT_TRUE(near(at.Position(), Vec3(10, 8, 0)));
  middle.GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
  EXPECT_EQ(at.Position(), Vec3(13, 5, 0));
  GameObject& other = GameObject::Create("other");
  other.GetTransform().SetLocalPosition({0, 0, 7});
  // Middle keeps its own scale of 3 but loses the top's offset, so the leaf lands at (3, 0, 0)
  // plus the new parent's (0, 0, 7).
  middle.SetParent(&other, false);
  EXPECT_EQ(at.Position(), Vec3(3, 0, 7));
  EXPECT_EQ(Vec3(at.LocalToWorld()[3]), Vec3(3, 0, 7));
  at.SetPosition({4, 0, 7});
  // Setting a world position goes back through the parents: x of 4 divided by the scale of 3, and
  // z of 7 cancelled by the parent's own.
  EXPECT_TRUE(near(at.LocalPosition(), Vec3(4.0f / 3, 0, 0)));
}

TEST_F(WorldTest, APointTakenIntoAParentFollowsEveryLaterMoveOfIt) {
  GameObject& top = GameObject::Create("top");
  GameObject& parent = GameObject::Create("parent", &top);
  parent.GetTransform().SetLocalPosition({2, 0, 0});
  Transform& space = parent.GetTransform();
  const Vec3 point(5, 1, 0);
  const auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; };
  EXPECT_TRUE(near(space.InverseTransformPoint(point), Vec3(3, 1, 0)));
  // Asked again after each move, the answer is the moved parent's, not the one worked out before.
  const std::vector<std::pair<std::function<void()>, Vec3>> moves{
      {[&] { top.GetTransform().SetLocalPosition({0, 1, 0}); }, Vec3(3, 0, 0)},
      {[&] { space.SetLocalScale(Vec3(2)); }, Vec3(1.5f, 0, 0)},
      {[&] { top.GetTransform().Rotate({0, 0, 90}); }, Vec3(-1, -2.5f, 0)},
      {[&] { parent.SetParent(nullptr, false); }, Vec3(1.5f, 0.5f, 0)},
  };
  // The moves add up, so their order matters. After the third the parent stands at (0, 3, 0),
  // turned by 90 degrees and scaled by 2: the offset (5, -2) turns back to (-2, -5) and halves to
  // (-1, -2.5).
  for (size_t i = 0; i < moves.size(); ++i) {
    moves[i].first();
    EXPECT_TRUE(near(space.InverseTransformPoint(point), moves[i].second)) << i;
    EXPECT_TRUE(near(space.TransformPoint(space.InverseTransformPoint(point)), point)) << i;
  }
}

TEST_F(WorldTest, PostedActionsRunInALaterFrameInOrder) {
  Frames::Step();
  std::string order;
  MainThread::Post([&] {
    order += "a";
    // Posted while posted actions are running, so it waits for the next frame; an action that
    // posts itself again therefore cannot hold up a frame forever.
    MainThread::Post([&] { order += "c"; });
  });
  MainThread::Post([&] { order += "b"; });
  EXPECT_EQ(order, "");
  Frames::Step();
  EXPECT_EQ(order, "ab");
  Frames::Step();
  EXPECT_EQ(order, "abc");
}

TEST_F(WorldTest, TheFirstFrameAfterAPauseDoesNotCarryTheGap) {
  Frames::Step();
  World& world = World::Get();
  world.Pause();
  // These 100 seconds pass between Pause and Resume and must not count in the next delta, which is
  // the 0.02 of the step alone.
  Clock::Advance(100);
  world.Resume();
  Frames::Step(0.02);
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.02, 1e-9);
}

}  // namespace
