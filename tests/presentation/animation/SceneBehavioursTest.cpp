/*
 * Checks scene components by stepping frames on a virtual clock and reading back what they leave:
 * particle rates and counts, meshes, material values, light brightness and the place of a figure
 * on the screen. Changed fields take effect on a later frame, so the tests set them, step and then
 * assert. Rain and snow run from tables of cases, while the teaser tests share a fixture with a
 * lit scene and count the figure's departures through its event.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/Pointer.h"
#include "engine/gfx/LightComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "presentation/animation/PixelWater.h"
#include "presentation/animation/SceneBehaviours.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/Frames.h"

namespace {

struct WeatherCase {
  WeatherIntensity intensity;
  float rate;
};

class Weather : public testing::TestWithParam<WeatherCase> {};

TEST_P(Weather, RainStartsFallingAtItsIntensitysRate) {
  Frames::UseVirtualClock();
  GameObject& sky = GameObject::Create("Rain");
  auto& drops = sky.AddComponent<ParticleEmitter>();
  drops.System().settings.duration = 2;
  drops.System().settings.lifetime = 3;
  // A rate that none of the presets in the table has. The Custom row expects it back, which shows
  // that this intensity leaves the emitter's own setting alone.
  drops.System().settings.rateOverTime = 7;
  auto& rain = sky.AddComponent<RainController>();
  rain.particles = drops;
  rain.RainIntensity = GetParam().intensity;
  Frames::Step();
  EXPECT_EQ(drops.System().settings.rateOverTime, GetParam().rate);
  // One short frame at 7 drops a second would yield none, so a count above 0 means that the system
  // was run ahead.
  EXPECT_GT(drops.System().Count(), 0) << "already falling when it appears";
}

INSTANTIATE_TEST_SUITE_P(Table, Weather,
                         testing::Values(WeatherCase{WeatherIntensity::VeryLight, 30},
                                         WeatherCase{WeatherIntensity::Heavy, 200},
                                         WeatherCase{WeatherIntensity::Stormy, 600},
                                         WeatherCase{WeatherIntensity::Custom, 7}));

}  // namespace

namespace {

// For n divisions a side has n + 2 vertices and n + 1 quads: 0 gives 2 * 2 = 4 and 1, 10 gives 12
// * 12 = 144 and 11 * 11 = 121.
struct WavyGrid {
  int divisions;
  size_t vertices, quads;
};

TEST(WavySprite, BuildsAGridTwoVerticesWiderThanItsDivisionsAndKeepsThePicturesProportions) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create("Water");
  auto& renderer = object.AddComponent<MeshRenderer>();
  auto& wavy = object.AddComponent<WavySprite>();
  EXPECT_EQ(WavySprite::Instance.Get(), &wavy);
  EXPECT_EQ(renderer.GetMesh(), wavy.GetMesh()) << "the renderer draws the sprite's own mesh and material";
  EXPECT_EQ(renderer.SharedMaterial(), wavy.GetMaterial());

  for (const WavyGrid grid : {WavyGrid{0, 4, 1}, WavyGrid{10, 144, 121}}) {
    wavy.divisionsX = wavy.divisionsY = grid.divisions;
    Frames::Step();
    EXPECT_EQ(wavy.GetMesh()->Positions().size(), grid.vertices) << grid.divisions;
    // A quad is two triangles, so six indices: 121 quads make 726.
    EXPECT_EQ(wavy.GetMesh()->IndexCount(), static_cast<int>(grid.quads * 6)) << grid.divisions;
  }

  const auto picture = [](int width, int height) { return std::make_shared<Texture>(Bitmap(width, height)); };
  wavy.texture = picture(256, 128);
  Frames::Step();
  // The longer side of the picture becomes 1 and the other follows in proportion: 128 / 256 = 0.5.
  EXPECT_EQ(wavy.MeshSize(), Vec2(1, 0.5f));
  wavy.texture = picture(128, 256);
  Frames::Step();
  EXPECT_EQ(wavy.MeshSize(), Vec2(0.5f, 1));
  const auto& positions = wavy.GetMesh()->Positions();
  EXPECT_EQ(positions.front(), Vec3(-0.25f, 0, 0)) << "centred sideways, standing on the object";
  EXPECT_EQ(positions.back(), Vec3(0.25f, 1, 0));

  wavy.staticSide = WavySprite::objSides::None;
  wavy.waveForce = 0.2f;
  Frames::Step();
  // The enum reaches the material as a plain float, with None as 0.
  EXPECT_EQ(wavy.GetMaterial()->GetFloat("_StaticSide"), 0.0f);
  EXPECT_EQ(wavy.GetMaterial()->GetFloat("_WaveForce"), 0.2f);
  EXPECT_TRUE(wavy.GetMaterial()->GetTexture("_MainTex") == TextureSource(wavy.texture));
}

TEST(PixelWater, LaysAFlatGridOfAtLeastTwoCellsASideAndMakesItAgainWhenItsSizeChanges) {
  // With no mesh passed in, one is made. Two cells a side need 3 * 3 = 9 vertices and 4 quads, and
  // the sides of 2 and 4 put the corners at 1 and 2 from the centre.
  const MeshPtr small = PixelWaterController::CreateMesh(nullptr, 1, 2, 4);
  EXPECT_EQ(small->Positions().size(), 9u) << "one cell is taken as two";
  EXPECT_EQ(small->IndexCount(), 4 * 6);
  EXPECT_EQ(small->Positions().front(), Vec3(1, 0, 2)) << "centred, lying flat";
  EXPECT_EQ(small->Positions().back(), Vec3(-1, 0, -2));
  EXPECT_EQ(small->Normals().front(), Vec3(0, 1, 0));

  Frames::UseVirtualClock();
  GameObject& pool = GameObject::Create("Pool");
  auto& renderer = pool.AddComponent<MeshRenderer>();
  auto& water = pool.AddComponent<PixelWaterController>();
  water.material = std::make_shared<Material>("Custom/WavySprite");
  Frames::Step();
  ASSERT_TRUE(renderer.GetMesh());
  // A side has one vertex more than it has cells, so 21 stands for a default resolution of 20, and
  // the 4 set below gives 5 * 5 = 25.
  EXPECT_EQ(renderer.GetMesh()->Positions().size(), 21u * 21u);
  EXPECT_EQ(renderer.SharedMaterial(), water.material);
  water.resolution = 4;
  Frames::Step();
  EXPECT_EQ(renderer.GetMesh()->Positions().size(), 25u);
  EXPECT_GT(water.material->GetFloat("time"), 0) << "its wave runs";
}

}  // namespace

namespace {

struct SplashCase {
  int layer;
  bool ground, water;
};

class Splashes : public testing::TestWithParam<SplashCase> {};

TEST_P(Splashes, SnowPuffsOnlyWhereItMeetsTheGroundOrTheWater) {
  Frames::UseVirtualClock();
  GameObject& floor = GameObject::Create("Floor");
  floor.SetLayer(GetParam().layer);
  floor.GetTransform().SetPosition({0, -3, 0});
  floor.AddComponent<Collider>().size = Vec3(20, 1, 20);
  const auto splash = [](const char* name) -> ParticleEmitter& {
    auto& emitter = GameObject::Create(name).AddComponent<ParticleEmitter>();
    emitter.SetPlayOnStart(false);
    // With no rate of its own and no play on start, a splash emitter holds only the particles that
    // landings add, and the lifetime of 5 s keeps them countable to the end.
    emitter.System().settings.rateOverTime = 0;
    emitter.System().settings.lifetime = 5;
    return emitter;
  };
  ParticleEmitter& ground = splash("Ground");
  ParticleEmitter& water = splash("Water");
  GameObject& sky = GameObject::Create("Snow");
  auto& flakes = sky.AddComponent<ParticleEmitter>();
  flakes.SetPlayOnStart(false);
  ParticleSettings& settings = flakes.System().settings;
  settings.rateOverTime = 0;
  settings.lifetime = 5;
  settings.direction = {0, -1, 0};
  // No spread sends all the flakes straight down onto the floor.
  settings.spread = 0;
  settings.startSpeed = 10;
  settings.space = ParticleSettings::Space::World;
  flakes.collision.enabled = true;
  auto& landing = sky.AddComponent<SnowParticleCollisionProcess>();
  landing.SnowGroundSplash = ground;
  landing.SnowWaterSplash = water;
  Frames::Step();
  flakes.Emit(4);
  // At 10 units a second the 2.5 units down to the floor's top take about a quarter of a second,
  // so half a second is enough for the landing.
  Frames::RunFor(0.5);
  EXPECT_EQ(ground.System().Count(), GetParam().ground ? 4 : 0);
  EXPECT_EQ(water.System().Count(), GetParam().water ? 4 : 0);
  // The floor's centre at -3 plus half its height of 1 puts its top at -2.5.
  if (GetParam().ground) EXPECT_NEAR(ground.Object().GetTransform().Position().y, -2.5f, 1e-3f) << "where it landed";
}

// Layer 0 is neither ground nor water: flakes that meet it must leave no splash at all.
INSTANTIATE_TEST_SUITE_P(Layers, Splashes,
                         testing::Values(SplashCase{ParticleCollisionProcess::GroundLayer, true, false},
                                         SplashCase{ParticleCollisionProcess::WaterLayer, false, true},
                                         SplashCase{0, false, false}));

/// A lit scene and the teaser in it, on a 540x960 screen.
class VexmoorTeaserTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    CanvasFixture::MakeCanvas();
    // Lighting effects look the scene's light up by this name, so the light is made under it,
    // ahead of the teaser.
    light = GameObject::Create(std::string(LightComponent::mainName)).AddComponent<LightComponent>();
    light->Settings().intensity = 1.35f;
    GameObject& object = GameObject::Create("Teaser");
    teaser = object.AddComponent<VexmoorTeaser>();
    teaser->VexmoorBlackTexture = std::make_shared<Sprite>();
    teaser->VexmoorRegularTexture = std::make_shared<Sprite>();
    teaser->fadeSpeed = 2;
    teaser->OnFigureGone += {teaser, [this] { ++gone; }};
  }
  /// Runs until the figure stands at rest; false when it never comes.
  bool WaitForTheFigure() {
    // At 60 frames a second this gives up after 20 s, so a figure that never comes fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 60 * 20; ++frame) {
      Frames::Step();
      // At rest the figure's y is 0.3 of the screen height, 288 of 960, matched to within half a
      // pixel. The y axis runs downwards, so a value above 960 is below the screen.
      if (std::abs(teaser->FigureRect().y - 960 * 0.3f) < 0.5f) return true;
    }
    return false;
  }
  // Press and release are fed before the same frame, and the step afterwards lets the teaser see
  // them.
  static void Tap(Vec2 window) {
    Pointers::Feed({1, PointerInput::Phase::Began, window});
    Pointers::Feed({1, PointerInput::Phase::Ended, window});
    Frames::Step();
  }

  // References rather than plain pointers, as a test destroys the teaser's object while the
  // fixture lives on.
  Ref<LightComponent> light;
  Ref<VexmoorTeaser> teaser;
  int gone = 0;
};

TEST_F(VexmoorTeaserTest, TheLightFallsTheFigureRisesFlickersToItsShadowAndGoesWhenTapped) {
  Frames::RunFor(1.5);
  EXPECT_LE(light->Settings().intensity, 0.2f);
  // 15.5 s have passed by the end of this, and the wait below allows up to 20 s more.
  Frames::RunFor(14);
  EXPECT_GT(teaser->FigureRect().y, 960) << "still below the screen a while after the dark falls";
  ASSERT_TRUE(WaitForTheFigure());
  // Three quarters of the screen's width: 0.75 * 540 = 405.
  EXPECT_NEAR(teaser->FigureRect().width, 405, 0.5f);
  int litFrames = 0;
  // Three seconds outlast the flicker, so the texture checked after the loop is the one it settles
  // on.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    Frames::Step();
    if (teaser->ActiveTexture() == teaser->VexmoorRegularTexture) ++litFrames;
  }
  EXPECT_GT(litFrames, 0) << "it flickers into the light";
  EXPECT_EQ(teaser->ActiveTexture(), teaser->VexmoorBlackTexture) << "eight flickers end on the shadow";
  EXPECT_EQ(gone, 0);

  Tap(teaser->FigureRect().Center());
  Frames::RunFor(0.5);
  EXPECT_EQ(gone, 1);
  EXPECT_GT(teaser->FigureRect().y, 960) << "slid back below the screen";
  // The brightness is put back only as the teaser goes, so its object is destroyed before the
  // light is checked.
  Destroy(teaser->Object());
  Frames::Step();
  EXPECT_FLOAT_EQ(light->Settings().intensity, 1.35f) << "the light it found comes back";
}

TEST_F(VexmoorTeaserTest, ATapDuringTheFlickerSendsItAwayWhileTheFlickerRunsOn) {
  ASSERT_TRUE(WaitForTheFigure());
  // A tenth of a second after the figure comes to rest the flicker is still under way. The 3 s
  // after the tap let both the slide and the flicker finish, and the event must have come exactly
  // once.
  Frames::RunFor(0.1);
  Tap(teaser->FigureRect().Center());
  Frames::RunFor(3);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(teaser->ActiveTexture(), teaser->VexmoorBlackTexture);
}

}  // namespace
