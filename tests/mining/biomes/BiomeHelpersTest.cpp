/*
 * Drives the biome-dependent components through whole frames on a live scene and reads what they
 * leave behind: fired events, a picture's UV window and the camera's screen filters. Since the
 * components act as frames pass, each test builds its object, steps the clock and only then looks.
 * The first test sets up just the content and the biome controller, while the other two run inside
 * a MainGame.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeHelpers.h"
#include "mining/wall/BlockLevelManager.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"

namespace {

TEST(BiomeSwitchHelper, FiresTheCurrentBiomesEventAtStartAndOnEveryChangeAndTheDefaultElsewhere) {
  TemporaryDataDirectory data;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  BlockLevelManager::Instance();
  const BiomeManagerData& config = *BiomeManagerData::Instance();
  const Ref<BiomeController> biomes = BiomeController::Instance();
  biomes->Setup();
  Frames::Step();

  auto& helper = GameObject::Create("Switch").AddComponent<BiomeSwitchHelper>();
  helper.BiomeEvents.resize(1);
  // The sun is the only biome given an event of its own, so the plains, at the start and on the
  // return, must fall through to DefaultBiomeEvent.
  helper.BiomeEvents[0].biomeDataLocation = config.sunBiome.Get();
  int sun = 0, other = 0;
  helper.BiomeEvents[0].OnBiomeSwitched += {helper, [&sun] { ++sun; }};
  helper.DefaultBiomeEvent += {helper, [&other] { ++other; }};
  // Both listeners are attached before this step because the helper fires for the current biome in
  // its first frame; attached later, they would miss that call and `other` would stay 0.
  Frames::Step();
  EXPECT_EQ(other, 1) << "once at start, for the plains";
  biomes->TravelTo(*biomes->GetBiome(config.sunBiome.Get()));
  EXPECT_EQ(sun, 1);
  biomes->TravelTo(*biomes->GetBiome(config.plainsBiome.Get()));
  EXPECT_EQ(other, 2);
  EXPECT_EQ(sun, 1);
}

TEST(BiomeButtonRawImageOffsetHelper, EveryMapButtonsWallDriftsAtItsRateAndPacksAsManyTilesAsItsWidthHolds) {
  MainGame game;
  GameObject& map = game.OpenMenu("BiomeScreen", 0);
  const std::vector<BiomeButtonRawImageOffsetHelper*> drifts =
      map.GetComponentsInChildren<BiomeButtonRawImageOffsetHelper>(true);
  ASSERT_FALSE(drifts.empty());
  const BiomeButtonRawImageOffsetHelper& drift = *drifts.front();
  ASSERT_GT(drift.OffsetRate.x, 0);
  const float before = drift.rawImage->UvRect().x;
  Frames::RunFor(1);
  const ::Rect window = drift.rawImage->UvRect();
  // The offset may wrap at 1 during the second, so the difference is taken modulo 1: from 0.95 to
  // 0.02 gives 0.02 - 0.95 + 1 = 0.07, and from 0.05 to 0.12 gives 1.07, again 0.07.
  EXPECT_NEAR(std::fmod(window.x - before + 1, 1.0f), drift.OffsetRate.x, 0.02f);
  EXPECT_FLOAT_EQ(window.width, drift.rectTransformToUseForAspectRatio->Size().x * drift.widthAspectRatio);
  EXPECT_GT(window.width, 1) << "a row holds several tiles";
}

TEST(BlackholeEffect, LeftAloneItPullsTheWallIntoAHoleThatStaysOnTheWallsMiddle) {
  MainGame game;
  GameObject& camera = CameraComponent::Main()->Object();
  const auto filter = [&camera](std::string_view shader) -> ScreenFilter* {
    // Only a filter that is showing counts, so the same lookup proves the effect is there now and,
    // by returning null, that it is gone at the end.
    for (ScreenFilter* candidate : camera.GetComponents<ScreenFilter>()) {
      if (candidate->IsShowing() && candidate->Pass().ShaderName() == shader) return candidate;
    }
    return nullptr;
  };
  GameObject* hole = Resources::Instantiate(BlackholeEffect::TEMPLATE);
  ASSERT_NE(hole, nullptr);
  Frames::Step();
  ScreenFilter* pull = filter("Filter/Suction");
  ScreenFilter* disc = filter("Filter/BlackHole");
  ASSERT_NE(pull, nullptr);
  ASSERT_NE(disc, nullptr);
  EXPECT_GT(pull->Pass().GetFloat("strength"), 0) << "seen without an animation to drive it";
  EXPECT_GT(disc->Pass().GetFloat("size"), 0);
  EXPECT_NEAR(disc->Pass().GetVector("center").x, 0.5f, 0.05f) << "upright the wall is the middle of the picture";

  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::RunFor(1);
  // Sideways the camera's picture is the wall's part, and the camera stands left of the wall's middle, so that the
  // pickaxe stands clear of the ability bar: the hole stays where the wall's middle shows.
  const float middle = CameraComponent::Main()->Placed().WorldToViewportPoint(Vec3(0), {960, 540}).x;
  // Guards the next check: with the middle beyond 0.55, a hole left at the picture's centre, 0.5,
  // would miss the 0.05 tolerance and fail.
  EXPECT_GT(middle, 0.55f);
  EXPECT_NEAR(disc->Pass().GetVector("center").x, middle, 0.05f) << "sideways the camera's picture is the wall's part";
  // A camera moved off the wall's middle (a quake, a power) leaves the hole on the wall.
  Transform& placed = camera.GetTransform();
  // Moving the camera one unit to the right slides the wall, and the hole with it, to the left in
  // the picture, hence the smaller x expected below.
  placed.SetPosition(placed.Position() + Vec3(1, 0, 0));
  Frames::Step();
  EXPECT_LT(disc->Pass().GetVector("center").x, middle - 0.05f);
  EXPECT_EQ(pull->Pass().GetVector("center"), disc->Pass().GetVector("center"));

  Destroy(*hole);
  Frames::Step();
  EXPECT_EQ(filter("Filter/Suction"), nullptr);
  EXPECT_EQ(filter("Filter/BlackHole"), nullptr);
}

}  // namespace
