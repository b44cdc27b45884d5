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
