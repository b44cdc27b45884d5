// Each screen filter is drawn over a small lit wall at phone size and left as "filter-<name>.png" in the test's
// temporary folder to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/art/Art.h"
#include "engine/core/Chance.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/Frames.h"

namespace {

const Vec2i phone{540, 960};

// The camera looks at the wall from ten units off on the z axis. Callers keep only the reference,
// which dangles once the component is destroyed.
CameraComponent& MakeCamera() {
  auto& camera = GameObject::Create("MainCamera").AddComponent<CameraComponent>();
  camera.GetTransform().SetPosition({0, 0, -10});
  camera.Settings().clearColor = Color::Hex(0x14121f);
  return camera;
}

// Follows the order of the camera's filter list, which holds plain materials and component passes
// side by side, through adding, disabling, destroying and finally losing the camera.
TEST(ScreenFilter, PutsItsPassesOnTheCameraWhileEnabledAndAdvancesTime) {
  Frames::UseVirtualClock();
  CameraComponent& camera = MakeCamera();
  auto grade = std::make_shared<Material>("Filter/ColorGrade");
  camera.Settings().filters.push_back(grade);

  auto& water = camera.Object().AddComponent<ScreenFilter>("Filter/Underwater", 2);
  auto& glass = camera.Object().AddComponent<ScreenFilter>("Filter/BrokenGlass");
  // A reference, not a copy, so every later check sees the list as it stands at that moment.
  auto& filters = camera.Settings().filters;
  ASSERT_EQ(filters.size(), 4u);
  EXPECT_EQ(filters[0], grade);
  EXPECT_EQ(filters[1].get(), &water.Pass(0));
  EXPECT_EQ(filters[2].get(), &water.Pass(1));
  EXPECT_EQ(filters[3].get(), &glass.Pass());

  // Switched off and on again, a filter goes after the others; destroyed, it leaves the rest as they were.
  water.SetEnabled(false);
  EXPECT_FALSE(water.IsShowing());
  ASSERT_EQ(filters.size(), 2u);
  water.SetEnabled(true);
  ASSERT_EQ(filters.size(), 4u);
  EXPECT_EQ(filters[1].get(), &glass.Pass());
  EXPECT_EQ(filters[3].get(), &water.Pass(1));

  // Thirty frames make about half a second of virtual time, and the tolerance of 0.02 leaves room
  // for one frame of 1/60 (about 0.017).
  Frames::Run(30);
  const float halfASecond = water.Pass(1).GetFloat("time");
  EXPECT_NEAR(halfASecond, 0.5f, 0.02f);
  Time::SetTimeScale(0);
  Frames::Run(30);
  // The earlier value came from pass 1 and this one from pass 0, so equality shows both that time
  // stood still and that the two passes share it.
  EXPECT_EQ(water.Pass(0).GetFloat("time"), halfASecond) << "a stopped game holds its filters still";
  Time::SetTimeScale(1);

  DestroyImmediate(water);
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0], grade);
  EXPECT_EQ(filters[1].get(), &glass.Pass());

  // The camera goes first: its filter must not reach for it afterwards.
  DestroyImmediate(camera);
  // Only the camera component is gone; the object and the glass on it live on. The step then runs
  // a frame in which the glass has no camera to turn to.
  EXPECT_FALSE(glass.IsShowing());
  Frames::Step();
}

TEST(ScreenFilter, WithoutACameraOnItsObjectShowsNothing) {
  auto& filter = GameObject::Create("Lonely").AddComponent<ScreenFilter>("Filter/Glitch");
  EXPECT_FALSE(filter.IsShowing());
}

// A shader name without the "Filter/" prefix and one with it are both turned down by an exception,
// on an object that has no camera either.
TEST(ScreenFilter, RefusesShadersThatAreNoFilters) {
  GameObject& object = GameObject::Create("Camera");
  EXPECT_THROW(object.AddComponent<ScreenFilter>("Unlit"), std::invalid_argument);
  EXPECT_THROW(object.AddComponent<ScreenFilter>("Filter/Nothing"), std::invalid_argument);
}

// --- Drawn ---

float Luminance(Pixel p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

/// The mean difference of two pictures of one size, over all channels, 0..255.
float MeanDifference(const Bitmap& a, const Bitmap& b) {
  // A double, because the sum can reach 540 * 960 * 3 * 255, about 397 million, and a float stops
  // counting in whole units past 16.7 million.
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Pixel p = a.At(x, y), q = b.At(x, y);
      // The channels widen to int before subtracting, so a negative difference doesn't wrap. Alpha
      // is left out.
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  }
  // Dividing by three channels per pixel means that one channel off by 9 everywhere gives 3.0,
  // just short of what EveryFilterChangesThePicture demands.
  return static_cast<float>(sum / (3.0 * a.Width() * a.Height()));
}

/// The mean of one colour channel over a square `half` pixels each way from (x, y).
float MeanChannel(const Bitmap& picture, int x, int y, int half, uint8_t Pixel::* channel) {
  // The caller keeps the square inside the picture: around (14, 14) with `half` 12 it covers 2 to
  // 26 each way, 625 pixels.
  float sum = 0;
  int count = 0;
  for (int dy = -half; dy <= half; ++dy) {
    for (int dx = -half; dx <= half; ++dx, ++count) sum += picture.At(x + dx, y + dy).*channel;
  }
  return sum / static_cast<float>(count);
}

void BuildWall() {
  const MaterialPtr stone = SpriteMaterial(*Art::Get("blocks/stone/tile"), "Lit");
  const MaterialPtr ore = SpriteMaterial(*Art::Get("blocks/emerald/tile"), "Lit");
  const auto quad = std::make_shared<Mesh>(Mesh::Quad());
  GameObject& wall = GameObject::Create("Wall");
  for (int row = -7; row <= 7; ++row) {
    for (int column = -4; column <= 4; ++column) {
      GameObject& tile = GameObject::Create("Tile", &wall);
      tile.GetTransform().SetLocalPosition({column, row, 0});
      auto& renderer = tile.AddComponent<MeshRenderer>();
      renderer.SetMesh(quad);
      // Ore lies on diagonals, such as columns -3, 0 and 3 of row 0. Negative sums are fine, since
      // a remainder of zero has no sign: row -7, column 4 gives -3 and is ore.
      renderer.SetSharedMaterial((row + column) % 3 == 0 ? ore : stone);
    }
  }
  auto& light = GameObject::Create("WallLight").AddComponent<LightComponent>();
  light.GetTransform().SetPosition({0, 0, -3});
  light.Settings() = {
      .kind = Lighting::Kind::Point, .range = 9, .intensity = 1.2f, .ambient = {0.25f, 0.25f, 0.28f, 1}};
}

struct DrawnFilter {
  const char* file;
  const char* shader;
  int passes;
  // May be nullptr, which leaves the shader at its defaults; Draw checks before calling it.
  std::function<void(ScreenFilter&)> setUp;
};

// Gives each test a GL context, a camera and the wall. Draw puts one filter at a time on that
// camera and takes it off again, so Plain and the next Draw start from a bare view.
class DrawnFilters : public testing::Test {
 protected:
  void SetUp() override {
    context = OffscreenContext::Create(phone);
    // Skipping leaves SetUp here and the test body doesn't run, but TearDown still does, with
    // `context` null; hence its check.
    if (!context) GTEST_SKIP() << "no GL context: " << OffscreenContext::Failure();
    Frames::UseVirtualClock();
    Chance::Seed(7);
    Input::Resize(phone);
    Input::NextFrame();
    Graphics::Attach();
    camera = &MakeCamera();
    BuildWall();
  }
  void TearDown() override {
    // Detaching comes while the context is still alive, as the fixture frees it only after
    // TearDown.
    if (context) Graphics::Detach();
  }

  /// The wall through the filter after half a second, saved to look at.
  Bitmap Draw(const DrawnFilter& drawn) {
    auto& filter = camera->Object().AddComponent<ScreenFilter>(drawn.shader, drawn.passes);
    if (drawn.setUp) drawn.setUp(filter);
    Frames::Run(30);
    Bitmap picture = Graphics::Capture();
    picture.SavePng(testing::TempDir() + "filter-" + drawn.file + ".png");
    // Destroyed only after the capture, which needs the filter in place. Left on, it would tint
    // every later picture of the same test.
    DestroyImmediate(filter);
    return picture;
  }

  Bitmap Plain() {
    Frames::Run(2);
    return Graphics::Capture();
  }

  std::unique_ptr<OffscreenContext> context;
  // Not owned; set by SetUp and null when the test is skipped.
  CameraComponent* camera = nullptr;
};

// Needs a filter made with two passes: the first shifts along x only, the second along y only.
void SetUnderwaterPasses(ScreenFilter& filter) {
  filter.Pass(0).SetVector("offsets", {0.1f, 0, 0, 0});
  filter.Pass(1).SetVector("offsets", {0, 0.1f, 0, 0});
}

/// A texture of noise: each pixel's channels drawn at random within `low` and `high`.
TexturePtr NoiseTexture(Pixel low, Pixel high, Texture::Wrap wrap = Texture::Wrap::Clamp) {
  Bitmap noise(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // `to + 1` lets `to` itself be drawn. It is computed as an int, so 255 becomes 256 instead
      // of wrapping to 0.
      auto roll = [](uint8_t from, uint8_t to) { return static_cast<uint8_t>(Chance::Cosmetic().Range(from, to + 1)); };
      noise.At(x, y) = {roll(low.r, high.r), roll(low.g, high.g), roll(low.b, high.b), roll(low.a, high.a)};
    }
  }
  return std::make_shared<Texture>(std::move(noise), Texture::Filter::Linear, wrap);
}

void SetFrost(ScreenFilter& filter, float amount) {
  filter.Pass().SetTexture("_BlendTex", NoiseTexture({200, 220, 240, 0}, {240, 250, 255, 255}));
  // Red and green run from 80 to 176, evenly about 128, so the bumps lean to no side on the whole.
  // The rain's normals do the same with 60 to 196.
  filter.Pass().SetTexture("_BumpMap", NoiseTexture({80, 80, 220, 255}, {176, 176, 255, 255}));
  filter.SetFloat("_BlendAmount", amount);
}

void SetRain(ScreenFilter& filter, float intensity) {
  filter.Pass().SetTexture("_NormalTex", NoiseTexture({60, 60, 255, 0}, {196, 196, 255, 255}, Texture::Wrap::Repeat));
  // A single grey texel reads the same wherever the shader samples it, so the overlay adds no
  // pattern of its own.
  filter.Pass().SetTexture("_OverlayTex", std::make_shared<Texture>(Bitmap(1, 1, Pixel{128, 128, 128, 255})));
  filter.SetFloat("_Pass", 3);
  // All four layers move together, so an intensity of 0 stills the whole rain, as the resting test
  // needs.
  for (const char* layer : {"_Intensity1", "_Intensity2", "_Intensity3", "_Intensity4"}) {
    filter.SetFloat(layer, intensity);
  }
}

TEST_F(DrawnFilters, EveryFilterChangesThePicture) {
  const Bitmap plain = Plain();
  plain.SavePng(testing::TempDir() + "filter-none.png");
  const DrawnFilter filters[] = {
      {"grayscale", "Filter/Grayscale", 1, nullptr},
      {"glitch", "Filter/Glitch", 1, nullptr},
      {"paper", "Filter/Paper", 1, nullptr},
      {"tvstatic", "Filter/TVStatic", 1, nullptr},
      {"filmnoise", "Filter/FilmNoise", 1, nullptr},
      {"auravision", "Filter/AuraVision", 1, nullptr},
      {"brokenglass", "Filter/BrokenGlass", 1, nullptr},
      {"suction", "Filter/Suction", 1, nullptr},
      {"blackhole", "Filter/BlackHole", 1, nullptr},
      {"underwater", "Filter/Underwater", 2, SetUnderwaterPasses},
      {"wipe", "Filter/Wipe", 1,
       [](ScreenFilter& f) {
         f.Pass().SetTexture("other", std::make_shared<Texture>(Bitmap(4, 4, Color::Hex(0xf0594f).ToPixel())));
         f.SetFloat("progress", 0.5f);
       }},
      {"frost", "Filter/Frost", 1, [](ScreenFilter& f) { SetFrost(f, 1); }},
      {"rain", "Filter/Rain", 1, [](ScreenFilter& f) { SetRain(f, 1); }},
      {"pixelate", "Filter/Pixelate", 1, [](ScreenFilter& f) { f.Pass().SetVector("cells", {36, 64, 0, 0}); }},
      {"psycho", "Filter/Psycho", 1, nullptr},
      {"drost", "Filter/Drost", 1, nullptr},
      {"artefact", "Filter/Artefact", 1, nullptr},
  };
  for (const DrawnFilter& filter : filters) {
    SCOPED_TRACE(filter.shader);
    // An expectation rather than an assertion, so one failing filter doesn't keep the rest from
    // being drawn and saved; the trace names the shader.
    EXPECT_GT(MeanDifference(plain, Draw(filter)), 3.0f);
  }
  EXPECT_LT(MeanDifference(plain, Plain()), 0.01f) << "every filter left the camera again";
}

TEST_F(DrawnFilters, DistortionsTurnedDownToNothingLeaveThePictureAsItIs) {
  const Bitmap plain = Plain();
  // Pixelate has no setup here: without "cells" it is expected to change nothing.
  const DrawnFilter resting[] = {
      {"brokenglass-rest", "Filter/BrokenGlass", 1, [](ScreenFilter& f) { f.SetFloat("bigCrack", 0); }},
      {"suction-rest", "Filter/Suction", 1, [](ScreenFilter& f) { f.SetFloat("strength", 0); }},
      {"blackhole-rest", "Filter/BlackHole", 1, [](ScreenFilter& f) { f.SetFloat("size", 0); }},
      {"frost-rest", "Filter/Frost", 1, [](ScreenFilter& f) { SetFrost(f, 0); }},
      {"rain-rest", "Filter/Rain", 1, [](ScreenFilter& f) { SetRain(f, 0); }},
      {"pixelate-rest", "Filter/Pixelate", 1, nullptr},
      {"psycho-rest", "Filter/Psycho", 1, [](ScreenFilter& f) { f.SetFloat("amount", 0); }},
      {"drost-rest", "Filter/Drost", 1, [](ScreenFilter& f) { f.SetFloat("amount", 0); }},
      {"artefact-rest", "Filter/Artefact", 1, [](ScreenFilter& f) { f.SetFloat("amount", 0); }},
  };
  for (const DrawnFilter& filter : resting) {
    SCOPED_TRACE(filter.shader);
    // Leaves room for rounding: one channel off by 1 everywhere gives 0.33 and passes, off by 2
    // gives 0.67 and fails.
    EXPECT_LT(MeanDifference(plain, Draw(filter)), 0.5f);
  }
}

TEST_F(DrawnFilters, TheBlackHoleIsBlackInItsMiddleAndTheDeepIsBlue) {
  const Bitmap plain = Plain();
  const Bitmap hole =
      Draw({"blackhole-middle", "Filter/BlackHole", 1, [](ScreenFilter& f) { f.SetFloat("size", 0.1f); }});
  EXPECT_LT(Luminance(hole.At(phone.x / 2, phone.y / 2)), 8.0f);

  const Bitmap deep = Draw({"underwater-deep", "Filter/Underwater", 2, [](ScreenFilter& f) {
                              SetUnderwaterPasses(f);
                              f.SetFloat("_UnderwaterColorFade", 0.5f);
                            }});
  const int x = phone.x / 2, y = phone.y / 2;
  // Blue minus red is compared with the same measure of the plain wall, so the tint of the stone
  // itself doesn't count; the water must add more than 30 levels.
  EXPECT_GT(MeanChannel(deep, x, y, 40, &Pixel::b) - MeanChannel(deep, x, y, 40, &Pixel::r),
            MeanChannel(plain, x, y, 40, &Pixel::b) - MeanChannel(plain, x, y, 40, &Pixel::r) + 30);
}

TEST_F(DrawnFilters, PixelsAreSquaresOfOneColourAndFrostLiesThickestAtTheRim) {
  // 27 x 48 cells over 540 x 960 pixels: squares of 20.
  const Bitmap pixels = Draw(
      {"pixelate-squares", "Filter/Pixelate", 1, [](ScreenFilter& f) { f.Pass().SetVector("cells", {27, 48, 0, 0}); }});
  // Cell (3, 5) starts at pixel (60, 100) and ends at (79, 119). Cell (26, 47) is the last, ending
  // at (539, 959), so a grid that drifts would show there.
  for (const Vec2i& cell : {Vec2i(3, 5), Vec2i(13, 24), Vec2i(26, 47)}) {
    const Pixel first = pixels.At(cell.x * 20, cell.y * 20);
    EXPECT_EQ(pixels.At(cell.x * 20 + 19, cell.y * 20 + 19), first);
    EXPECT_EQ(pixels.At(cell.x * 20 + 10, cell.y * 20 + 3), first);
  }

  // Taken after a Draw, which is fine because Draw has removed its filter.
  const Bitmap plain = Plain();
  const Bitmap half = Draw({"frost-half", "Filter/Frost", 1, [](ScreenFilter& f) { SetFrost(f, 0.5f); }});
  const auto change = [&](int x, int y) {
    return std::abs(MeanChannel(half, x, y, 12, &Pixel::b) - MeanChannel(plain, x, y, 12, &Pixel::b));
  };
  EXPECT_GT(change(14, 14), 40) << "a corner is iced over";
  EXPECT_LT(change(phone.x / 2, phone.y / 2), 2) << "the middle is still clear";
}

TEST_F(DrawnFilters, AWipeShowsTheOtherPictureBehindItsEdgeAndThisOneAhead) {
  // Two textures in one pass: each must reach its own sampler.
  const Bitmap plain = Plain();
  const Bitmap wiped =
      Draw({"wipe-halfway", "Filter/Wipe", 1, [](ScreenFilter& f) {
              f.Pass().SetTexture("other", std::make_shared<Texture>(Bitmap(4, 4, Color::Hex(0xf0594f).ToPixel())));
              f.SetFloat("progress", 0.5f);
            }});
  const int y = phone.y / 2;
  // Both probes, at x 67 and 472, lie well away from the edge of the half-done wipe, so the
  // colours must match exactly, with no blending.
  EXPECT_EQ(wiped.At(phone.x / 8, y), Color::Hex(0xf0594f).ToPixel());
  EXPECT_EQ(wiped.At(phone.x * 7 / 8, y), plain.At(phone.x * 7 / 8, y));
}

}  // namespace
