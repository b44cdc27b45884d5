/*
 * Times drawing a composed phone screen offscreen and, separately, advancing a particle system
 * without drawing. The scene is built once before the timed loop, so an iteration covers only a
 * particle step and the drawing of two views, the wall and the interface over it. Counters read
 * after the loop go out with the timings, and the constants beside the registration set limits on
 * both.
 */
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/Figures.h"
#include "engine/core/Chance.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Particles.h"
#include "engine/gfx/Renderer.h"

namespace {

/// A phone screen: a lit wall of tiles with sparks in front, under a list of twenty rows of panels, icons and text.
struct PhoneScreen {
  PhoneScreen() {
    Chance::Seed(7);
    wallCamera.position = {0, 0, -20};
    wallCamera.fieldOfView = 60;
    wallCamera.clearColor = Color::Hex(0x14121f);
    const auto tile = std::make_shared<Texture>(Bitmap(24, 24, Color::Hex(0x4a4572).ToPixel()));
    const auto stone = std::make_shared<Material>("Lit");
    stone->SetTexture("mainTexture", tile);
    const auto quad = std::make_shared<Mesh>(Mesh::Quad());
    for (int y = -12; y < 12; ++y) {
      for (int x = -7; x < 7; ++x) {
        // The 24 rows of 14 tiles make 336 entries that share one mesh and one material.
        wall.meshes.push_back({.mesh = quad, .material = stone, .matrix = glm::translate(Mat4(1), Vec3(x, y, 0))});
      }
    }
    wall.lighting = {.kind = Lighting::Kind::Point, .position = {0, 0, -6}, .range = 16};

    ParticleSettings settings;
    // 100 sparks a second living 5 seconds sustain 500, the same as the cap and the opening burst,
    // so the load stays near full however long the loop runs.
    settings.rateOverTime = 100;
    settings.lifetime = 5;
    settings.startSize = {0.1f, 0.3f};
    settings.startSpeed = {0.5f, 2};
    settings.spread = 180;
    settings.maxParticles = 500;
    sparks = ParticleSystem(settings);
    sparks.SetTransform(glm::translate(Mat4(1), Vec3(0, 0, -1)));
    sparks.Emit(500);
    sparks.Play();
    // The list keeps a raw pointer to this object's own member, so a copied or moved screen would
    // still point at the old one's sparks.
    wall.particles.push_back({.system = &sparks, .material = std::make_shared<Material>("Particles/Additive")});

    uiCamera.projection = Camera::Projection::Orthographic;
    // Half of the 960 height; with the camera centred at (270, 480), one unit is one pixel and the
    // origin is a screen corner.
    uiCamera.orthographicSize = 480;
    uiCamera.position = {270, 480, -10};
    uiCamera.clear = Camera::Clear::DepthOnly;
    uiCamera.depth = 1;
    // Panels, icons and glyphs all come from one atlas, as the game's pictures do.
    const auto atlas = std::make_shared<Texture>(Bitmap(256, 256, Pixel{255, 255, 255, 255}));
    auto sprite = [&](Vec2 at, Vec2 size, Color tint, int order) {
      ui.sprites.push_back({.sprite = {atlas, {0, 0, 16, 16}},
                            .position = {at, 0},
                            .size = size,
                            .pivot = {0, 0},
                            .tint = tint,
                            .order = order});
    };
    for (int row = 0; row < 20; ++row) {
      // Rows step down from 900 to 26, each with 3 sprites and 28 glyphs, 620 sprites in all.
      const float y = 900 - row * 46.0f;
      sprite({10, y}, {520, 42}, Color::Hex(0x322e4f), 0);
      sprite({16, y + 4}, {34, 34}, Color::Hex(0xffc83d), 1);
      sprite({420, y + 4}, {104, 34}, Color::Hex(0x3fb96b), 1);
      for (int glyph = 0; glyph < 28; ++glyph) sprite({60 + glyph * 12.0f, y + 12}, {10, 18}, Color::Hex(0xf6f1e4), 2);
    }
  }

  Camera wallCamera, uiCamera;
  DrawList wall, ui;
  ParticleSystem sparks;
};

void BM_PhoneScreenFrame(benchmark::State& state) {
  const auto context = OffscreenContext::Create({540, 960});
  if (!context) return state.SkipWithError(OffscreenContext::Failure().c_str());
  Renderer renderer;
  // The argument is a percentage: 50 gives a scale of 0.5.
  renderer.SetRenderScale(static_cast<float>(state.range(0)) / 100);
  PhoneScreen screen;
  const View views[] = {{&screen.wallCamera, &screen.wall}, {&screen.uiCamera, &screen.ui}};
  for (auto _ : state) {
    screen.sparks.Step(1 / 60.0f);
    renderer.BeginFrame(context->DrawableSize());
    renderer.Draw(views);
    renderer.EndFrame();
    context->Finish();
  }
  state.counters["drawCalls"] = renderer.Stats().drawCalls;
  state.counters["triangles"] = renderer.Stats().triangles;
  state.counters["particles"] = screen.sparks.Count();
}
// The argument and the real-time setting become part of the reported name, which the targets below
// must match exactly.
BENCHMARK(BM_PhoneScreenFrame)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
const bool phoneScreenTargets[] = {
    Figures::ExpectMilliseconds("a drawn phone screen", "BM_PhoneScreenFrame/100/real_time", 8),
    Figures::ExpectMilliseconds("a drawn phone screen at half size", "BM_PhoneScreenFrame/50/real_time", 8),
    Figures::ExpectCounter("draw calls of a phone screen", "BM_PhoneScreenFrame/100/real_time", "drawCalls", 30,
                           "draw_calls"),
};

// Starts at the particle cap, with gravity on.
void BM_ParticleStep(benchmark::State& state) {
  ParticleSettings settings;
  settings.maxParticles = 500;
  settings.rateOverTime = 100;
  settings.gravityModifier = 1;
  ParticleSystem system(settings);
  system.Emit(500);
  system.Play();
  for (auto _ : state) system.Step(1 / 60.0f);
  state.counters["particles"] = system.Count();
}
BENCHMARK(BM_ParticleStep);

}  // namespace
