#include "presentation/animation/SceneBehaviours.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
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
  drops.System().settings.rateOverTime = 7;
  auto& rain = sky.AddComponent<RainController>();
  rain.particles = drops;
  rain.RainIntensity = GetParam().intensity;
  Frames::Step();
  EXPECT_EQ(drops.System().settings.rateOverTime, GetParam().rate);
  EXPECT_GT(drops.System().Count(), 0) << "already falling when it appears";
}

INSTANTIATE_TEST_SUITE_P(Table, Weather,
                         testing::Values(WeatherCase{WeatherIntensity::VeryLight, 30},
                                         WeatherCase{WeatherIntensity::Heavy, 200},
                                         WeatherCase{WeatherIntensity::Stormy, 600},
                                         WeatherCase{WeatherIntensity::Custom, 7}));

}  // namespace

namespace {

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
    EXPECT_EQ(wavy.GetMesh()->IndexCount(), static_cast<int>(grid.quads * 6)) << grid.divisions;
  }

  const auto picture = [](int width, int height) { return std::make_shared<Texture>(Bitmap(width, height)); };
  wavy.texture = picture(256, 128);
  Frames::Step();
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
  EXPECT_EQ(wavy.GetMaterial()->GetFloat("_StaticSide"), 0.0f);
  EXPECT_EQ(wavy.GetMaterial()->GetFloat("_WaveForce"), 0.2f);
  EXPECT_TRUE(wavy.GetMaterial()->GetTexture("_MainTex") == TextureSource(wavy.texture));
}

}  // namespace
