/*
 * Runs cameras, renderers, lights, overlays and particle emitters through whole frames and looks
 * at what was gathered for drawing. A test builds game objects, steps the frame clock, then reads
 * the views: one for each enabled camera or overlay, with its draw list and lighting. Changes to
 * the scene show in the views only after a step, so the order of change, step and check matters.
 * The clock is virtual, which makes ages, tweens and shakes come out the same on every run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"

// Without a GL context: everything is gathered and nothing is drawn.
namespace {

// Being Tracked lets it own an overlay or a click handler, which ends when the counter is
// destroyed.
struct Counter : Tracked {
  int count = 0;
  void Count() { ++count; }
};

class GraphicsTest : public testing::Test {
 protected:
  void SetUp() override {
    // With real time, the particle ages and tween values below would depend on the speed of the
    // machine.
    Frames::UseVirtualClock();
    Input::Resize({540, 960});
    Input::NextFrame();
  }

  static CameraComponent& MakeCamera(const std::string& name, Vec3 position) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    return object.AddComponent<CameraComponent>();
  }

  static MeshRenderer& MakeMesh(const std::string& name, int layer = 0, GameObject* parent = nullptr) {
    GameObject& object = GameObject::Create(name, parent);
    object.SetLayer(layer);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(std::make_shared<Mesh>(Mesh::Quad()));
    renderer.SetSharedMaterial(std::make_shared<Material>("Unlit"));
    return renderer;
  }

  /// The draw list of the camera placed at `position` in the last frame.
  static const DrawList& ListAt(Vec3 position) {
    // Positions are compared exactly and the first match wins, so the cameras of one test must
    // stand in different places. Tests fetch the list again after a step.
    for (const View& view : Graphics::Views()) {
      if (view.camera->position == position) return *view.list;
    }
    throw std::out_of_range("no camera there");
  }

  // Press and release each get an input frame and a step of their own, so the scene sees both. The
  // point is in window pixels, counted from the top.
  static void Press(Vec2 window) {
    Input::PressFinger(0, window);
    Input::NextFrame();
    Frames::Step();
    Input::ReleaseFinger(0, window);
    Input::NextFrame();
    Frames::Step();
  }
};

TEST_F(GraphicsTest, EachCameraDrawsTheActiveRenderersOfTheLayersItSees) {
  CameraComponent& world = MakeCamera("MainCamera", {0, 0, -10});
  CameraComponent& ui = MakeCamera("UICamera", {0, 0, -20});
  ui.Settings().depth = 1;
  // The two masks are opposites: this camera sees only layer 5 and the other one everything else,
  // so each object below can show up in one list at most.
  ui.Settings().layerMask = 1u << 5;
  world.Settings().layerMask = ~(1u << 5);

  MeshRenderer& block = MakeMesh("block");
  block.GetTransform().SetPosition({2, 3, 0});
  block.SetSortingOrder(4);
  auto& badge = GameObject::Create("badge").AddComponent<SpriteRenderer>();
  badge.Object().SetLayer(5);
  // The sprite entry has no matrix to compare: scale must arrive as its size and the turn as its
  // rotation in degrees.
  badge.GetTransform().SetLocalScale({2, 3, 1});
  badge.GetTransform().SetLocalEulerAngles({0, 0, 90});
  badge.SetFlipX(true);
  // This and the next two meshes are on a layer the world camera sees, so only being switched off,
  // hidden by a parent or destroyed can keep them out of its list.
  MakeMesh("switched off").SetEnabled(false);
  GameObject& hidden = GameObject::Create("hidden");
  MakeMesh("under a hidden parent", 0, &hidden);
  hidden.SetActive(false);
  Destroy(MakeMesh("destroyed").Object());
  Frames::Step();
  Frames::Step();

  ASSERT_EQ(Graphics::Views().size(), 2u);
  // The lower depth draws first; each camera stands where its object is.
  EXPECT_EQ(Graphics::Views()[0].camera->position, Vec3(0, 0, -10));
  const DrawList& seen = ListAt({0, 0, -10});
  ASSERT_EQ(seen.meshes.size(), 1u);
  EXPECT_EQ(seen.meshes[0].matrix, block.GetTransform().LocalToWorld());
  EXPECT_EQ(seen.meshes[0].order, 4);
  EXPECT_TRUE(seen.sprites.empty());

  const DrawList& overlay = ListAt({0, 0, -20});
  EXPECT_TRUE(overlay.meshes.empty());
  ASSERT_EQ(overlay.sprites.size(), 1u);
  EXPECT_EQ(overlay.sprites[0].size, Vec2(2, 3));
  EXPECT_NEAR(overlay.sprites[0].rotation, 90, 1e-3);
  EXPECT_TRUE(overlay.sprites[0].flipX);
  EXPECT_EQ(overlay.sprites[0].layer, 5);

  // A camera that is switched off draws nothing; the other goes on.
  ui.SetEnabled(false);
  Frames::Step();
  EXPECT_EQ(Graphics::Views().size(), 1u);
}

// Renderers of one order stand in the order they were last enabled, through a burst's worth of them coming, going and
// being destroyed.
TEST_F(GraphicsTest, RenderersStandInTheOrderTheyWereLastEnabled) {
  MakeCamera("MainCamera", {0, 0, -10});
  constexpr int COUNT = 150;
  std::vector<MeshRenderer*> meshes;
  for (int index = 0; index < COUNT; ++index) {
    meshes.push_back(&MakeMesh("mesh " + std::to_string(index)));
    // The index is stored as the x position, so a draw entry can be traced back to its mesh
    // through the translation column of its matrix.
    meshes.back()->GetTransform().SetPosition({static_cast<float>(index), 0, 0});
  }
  Frames::Step();
  // Every third goes for good; of the others every second one is switched off and on again, which puts it last.
  std::vector<int> kept, again;
  // Of the 150 meshes, 50 are destroyed, 50 are switched off to come back later and 50 are left
  // alone.
  for (int index = 0; index < COUNT; ++index) {
    if (index % 3 == 0) {
      Destroy(meshes[index]->Object());
    } else if (index % 2 == 0) {
      meshes[index]->SetEnabled(false);
      again.push_back(index);
    } else {
      kept.push_back(index);
    }
  }
  Frames::Step();
  // Switched on in rising order, so they follow the untouched ones in that same order.
  for (const int index : again) meshes[index]->SetEnabled(true);
  kept.insert(kept.end(), again.begin(), again.end());
  // One switched off stays off, and one on its parent's going off.
  meshes[1]->SetEnabled(false);
  meshes[5]->Object().SetActive(false);
  // Erases by value, so this takes out mesh 1 and not the entry at place 1.
  std::erase(kept, 1);
  std::erase(kept, 5);
  Frames::Step();
  Frames::Step();
  std::vector<int> drawn;
  for (const DrawList::MeshEntry& mesh : ListAt({0, 0, -10}).meshes)
    drawn.push_back(static_cast<int>(mesh.matrix[3].x));
  EXPECT_EQ(drawn, kept);

  // One switched on and off many times over leaves holes enough for the list to be swept more than once; the others
  // keep their order through it, and one switched off after a sweep goes from where the sweep put it.
  for (int round = 0; round < 400; ++round) {
    // Every round takes the mesh out of its place and puts it last, leaving a hole behind.
    meshes[2]->SetEnabled(false);
    meshes[2]->SetEnabled(true);
  }
  meshes[4]->SetEnabled(false);
  std::erase(kept, 2);
  std::erase(kept, 4);
  // Mesh 2 left its old place and was enabled last, so it is expected at the end; mesh 4 is gone
  // altogether.
  kept.push_back(2);
  Frames::Step();
  drawn.clear();
  for (const DrawList::MeshEntry& mesh : ListAt({0, 0, -10}).meshes)
    drawn.push_back(static_cast<int>(mesh.matrix[3].x));
  EXPECT_EQ(drawn, kept);
}

TEST_F(GraphicsTest, ACameraTakesTheFirstLightItSeesPlacedByItsTransform) {
  MakeCamera("MainCamera", {0, 0, -10});
  // Hidden only from the side camera; the main camera sees layer 7, and as this light comes first
  // it wins until it is switched off.
  auto& hiddenLight = GameObject::Create("other layer").AddComponent<LightComponent>();
  hiddenLight.Object().SetLayer(7);
  hiddenLight.Settings().color = Color::Black;
  MakeCamera("side", {5, 0, -10}).Settings().layerMask = ~(1u << 7) & ~1u;  // sees neither light

  auto& lamp = GameObject::Create("lamp").AddComponent<LightComponent>();
  lamp.Settings().kind = Lighting::Kind::Point;
  lamp.GetTransform().SetPosition({1, 2, -3});
  // A light shines along its forward axis, and pitching +z by 90 degrees turns it to -y.
  lamp.GetTransform().SetEulerAngles({90, 0, 0});
  Frames::Step();

  const Lighting& lit = ListAt({0, 0, -10}).lighting;
  EXPECT_EQ(lit.color, Color::Black) << "the first enabled light the camera sees wins";
  hiddenLight.SetEnabled(false);
  Frames::Step();
  const Lighting& lamplit = ListAt({0, 0, -10}).lighting;
  EXPECT_EQ(lamplit.kind, Lighting::Kind::Point);
  EXPECT_EQ(lamplit.position, Vec3(1, 2, -3));
  EXPECT_NEAR(lamplit.direction.y, -1, 1e-5) << "pitched down by 90 degrees, it shines down";
  EXPECT_EQ(ListAt({5, 0, -10}).lighting.kind, Lighting{}.kind) << "without a light, the default one";
}

TEST_F(GraphicsTest, OverlaysDrawLastInTheirOrderAndGoWithTheirOwner) {
  // A high depth, to show that overlays still come after the last camera.
  MakeCamera("MainCamera", {0, 0, -10}).Settings().depth = 50;
  std::vector<int> filled;
  auto first = std::make_unique<Counter>(), second = std::make_unique<Counter>();
  // Added first but with the higher order, so it must be filled second. The owner named beside the
  // callback decides how long the overlay lasts.
  Graphics::AddOverlay(2, {*second, [&](DrawList& list) {
                             filled.push_back(2);
                             list.lines.push_back({.points = {{0, 0, 0}, {540, 960, 0}}});
                           }});
  Graphics::AddOverlay(1, {*first, [&](DrawList&) { filled.push_back(1); }});
  Frames::Step();
  // One camera and two overlays.
  ASSERT_EQ(Graphics::Views().size(), 3u);
  EXPECT_EQ(filled, (std::vector<int>{1, 2}));
  EXPECT_EQ(Graphics::Views()[2].list->lines.size(), 1u);
  // The overlay camera covers the screen in pixels from its bottom left.
  const Camera overlay = *Graphics::Views()[2].camera;
  // A point at (540, 960) in overlay space has to land on that same pixel, so one unit is one
  // pixel.
  EXPECT_NEAR(overlay.WorldToScreenPoint({540, 960, 0}, {540, 960}).x, 540, 1e-3);
  EXPECT_NEAR(overlay.WorldToScreenPoint({540, 960, 0}, {540, 960}).y, 960, 1e-3);
  EXPECT_NEAR(overlay.WorldToScreenPoint({0, 0, 0}, {540, 960}).y, 0, 1e-3);

  // Nothing removes the overlay by hand; the end of its owner is enough.
  second.reset();
  filled.clear();
  Frames::Step();
  EXPECT_EQ(filled, (std::vector<int>{1}));
  EXPECT_EQ(Graphics::Views().size(), 2u);
}

TEST_F(GraphicsTest, TheMainCameraLetsWorldCollidersTakePresses) {
  CameraComponent& main = MakeCamera("MainCamera", {0, 0, -10});
  // A second camera that does not show the block. It stays on when the main one is switched off,
  // and must not take over the presses.
  MakeCamera("elsewhere", {100, 0, -10});
  GameObject& block = GameObject::Create("block");
  block.GetTransform().SetPosition({3, 4, 0});
  auto& collider = block.AddComponent<Collider>();
  Counter clicks;
  collider.OnPointerClick += {clicks, &Counter::Count};
  Frames::Step();

  // Where the main camera shows the block, counted in window pixels from the top.
  const Vec3 shown = main.Placed().WorldToScreenPoint({3, 4, 0}, {540, 960});
  // Were the block at mid-height, the mirrored press below would hit it as well and prove nothing.
  ASSERT_GT(shown.y, 480) << "above the middle of the screen";
  // Screen points count y from the bottom and window points from the top, hence the flip.
  Press({shown.x, 960 - shown.y});
  EXPECT_EQ(clicks.count, 1);
  Press({shown.x, shown.y});
  EXPECT_EQ(clicks.count, 1) << "the same point mirrored misses";

  main.SetEnabled(false);
  Press({shown.x, 960 - shown.y});
  EXPECT_EQ(clicks.count, 1) << "no main camera, no presses";
}

TEST_F(GraphicsTest, AnEmitterStepsWithGameTimeInItsSpace) {
  GameObject& object = GameObject::Create("sparks");
  auto& emitter = object.AddComponent<ParticleEmitter>();
  emitter.SetPlayOnStart(false);
  // A reference to the live settings, so the change of space further down reaches the same
  // emitter.
  ParticleSettings& settings = emitter.System().settings;
  settings.lifetime = 1;
  // Without a speed of their own, particles can only change place through the object they came
  // from.
  settings.startSpeed = 0;
  settings.space = ParticleSettings::Space::World;
  object.GetTransform().SetPosition({5, 0, 0});
  Frames::Step();
  EXPECT_EQ(emitter.System().Count(), 0) << "told not to play";

  emitter.Emit(3);
  // Moved after letting the particles out but before the first step, so their place must have been
  // fixed by Emit itself.
  object.GetTransform().SetPosition({9, 0, 0});
  Frames::Run(6);
  ASSERT_EQ(emitter.System().Count(), 3);
  // Six frames of a sixtieth of a second make 0.1.
  EXPECT_NEAR(emitter.System().Particles()[0].age, 0.1f, 1e-4);
  EXPECT_EQ(emitter.System().WorldPosition(emitter.System().Particles()[0]), Vec3(5, 0, 0))
      << "world particles stay where they were let out";

  settings.space = ParticleSettings::Space::Local;
  emitter.Emit(1);
  object.GetTransform().SetPosition({12, 0, 0});
  Frames::Step();
  // The fourth particle is the local one. It was let out with the object at 9 and is found at 12,
  // where the object has gone.
  EXPECT_EQ(emitter.System().WorldPosition(emitter.System().Particles()[3]), Vec3(12, 0, 0))
      << "local particles move with the object";

  // One step of two seconds, longer than the one-second lifetime.
  Frames::Step(2);
  EXPECT_EQ(emitter.System().Count(), 0) << "particles die of age";
}

TEST_F(GraphicsTest, StoppingClearsOnRequestAndADoneEmitterCanDestroyItsObject) {
  MakeCamera("MainCamera", {0, 0, -10});
  auto& fountain = GameObject::Create("fountain").AddComponent<ParticleEmitter>();
  fountain.System().settings.rateOverTime = 60;
  auto& burst = GameObject::Create("burst").AddComponent<ParticleEmitter>();
  burst.SetDestroyWhenDone(true);
  // Lets out five particles at once, each living half a second, so the emitter is done only when
  // those are gone and not when its 0.2 seconds are over.
  burst.System().settings = {
      .duration = 0.2f, .looping = false, .rateOverTime = 0, .bursts = {{.time = 0, .count = 5}}, .lifetime = 0.5f};
  Frames::Run(4);
  EXPECT_TRUE(fountain.IsEmitting());
  EXPECT_GT(fountain.System().Count(), 0);
  EXPECT_EQ(burst.System().Count(), 5);
  EXPECT_EQ(ListAt({0, 0, -10}).particles.size(), 2u);

  fountain.Stop();
  Frames::Step();
  EXPECT_GT(fountain.System().Count(), 0) << "a plain stop lets them live";
  fountain.Stop(true);
  EXPECT_EQ(fountain.System().Count(), 0);

  // Turns false once the object is destroyed, so it can be asked afterwards without touching the
  // object.
  Ref<GameObject> burstObject(burst.Object());
  // Five frames have passed, about 0.08 seconds, so this ends near 0.48, just short of the
  // lifetime of 0.5. The next run passes it.
  Frames::RunFor(0.4);
  EXPECT_TRUE(burstObject) << "still has particles out";
  Frames::RunFor(0.3);
  EXPECT_FALSE(burstObject);
  // The fountain is stopped and empty as well, yet was not told to destroy its object.
  EXPECT_TRUE(fountain.Object().GetLifetime().IsLive()) << "without the option it stays";
}

TEST_F(GraphicsTest, AShakeJoltsTheCameraAndSettlesOverItsTime) {
  CameraComponent& camera = MakeCamera("MainCamera", {0, 0, -10});
  camera.Shake(0.5f, 1);
  float largest = 0;
  // Thirty frames are half of the one-second shake, so it is still going when the weak one is
  // asked for.
  for (int frame = 0; frame < 30; ++frame) {
    Frames::Step();
    const Vec3 moved = camera.Placed().position - Vec3(0, 0, -10);
    EXPECT_EQ(moved.z, 0) << "only across the view";
    // The strength bounds each axis by itself, so both at full reach the square root of two times
    // it, a little under 1.42.
    EXPECT_LE(glm::length(Vec2(moved)), 0.5f * 1.42f);
    largest = std::max(largest, glm::length(Vec2(moved)));
  }
  EXPECT_GT(largest, 0.1f);
  camera.Shake(0.01f, 5);
  EXPECT_GT(glm::length(camera.ShakeOffset()), 0.0f);
  // Brings the total to 1.1 seconds: the strong shake is over, while the weak one would have gone
  // on for five.
  Frames::RunFor(0.6);
  EXPECT_FALSE(camera.IsShaking()) << "the weak shake did not replace the strong one";
  // Compared exactly: the shake is an offset added on top, and no trace of it may stay in the
  // position.
  EXPECT_EQ(camera.Placed().position, Vec3(0, 0, -10));
}

TEST_F(GraphicsTest, CameraSettingsTweenAndTheTweenDiesWithTheCamera) {
  CameraComponent& camera = MakeCamera("MainCamera", {0, 0, -10});
  // The setting is picked by a pointer to the member, so fields of different types, here a float
  // and a color, can tween side by side.
  camera.TweenSetting(&Camera::fieldOfView, 30, 0.5);
  camera.TweenSetting(&Camera::clearColor, Color::White, 0.5);
  Frames::RunFor(0.25);
  EXPECT_GT(camera.Settings().fieldOfView, 30);
  EXPECT_LT(camera.Settings().fieldOfView, 60);
  Frames::RunFor(0.3);
  // At 0.55 seconds the tween is past its end and must have written the exact target, not a value
  // close to it.
  EXPECT_EQ(camera.Settings().fieldOfView, 30);
  EXPECT_EQ(camera.Settings().clearColor, Color::White);

  camera.TweenSetting(&Camera::orthographicSize, 50, 1);
  Destroy(camera);
  Frames::RunFor(1.1);  // the tween must not write into the destroyed camera
  EXPECT_EQ(Graphics::Views().size(), 0u);
}

}  // namespace
