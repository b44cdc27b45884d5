#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Particles.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/VoxelUtil.h"

namespace {

const Color ink = Color::Hex(0x14121f);
const Color go = Color::Hex(0x3fb96b);
const Color warning = Color::Hex(0xf0594f);
const Color energy = Color::Hex(0x4db8ff);

/// Draws with a context of its own; skips when the machine can make none.
class RendererTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { context = OffscreenContext::Create({64, 64}).release(); }
  static void TearDownTestSuite() {
    delete context;
    context = nullptr;
  }
  void SetUp() override {
    if (!context) GTEST_SKIP() << "no GL context: " << OffscreenContext::Failure();
    renderer = std::make_unique<Renderer>();
  }
  void TearDown() override { renderer.reset(); }

  /// One world unit a pixel over a 64 x 64 surface, the origin in the middle.
  static Camera PixelCamera() {
    Camera camera;
    camera.projection = Camera::Projection::Orthographic;
    camera.orthographicSize = 32;
    camera.position = {0, 0, -10};
    camera.clearColor = ink;
    return camera;
  }

  static MaterialPtr Unlit(Color color) {
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor("color", color);
    return material;
  }

  static void ExpectColor(const Bitmap& picture, int x, int y, Color expected) {
    const Pixel actual = picture.At(x, y), wanted = expected.ToPixel();
    auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    EXPECT_TRUE(near(actual.r, wanted.r) && near(actual.g, wanted.g) && near(actual.b, wanted.b))
        << "at " << x << ", " << y << ": " << Color::FromPixel(actual).ToHexRgb() << " in place of "
        << expected.ToHexRgb();
  }

  static inline OffscreenContext* context = nullptr;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, DrawsAColouredQuadAndAnUprightSpriteIntoATarget) {
  // The sprite is red over blue, in a bitmap whose rows go down from the top.
  Bitmap pixels(4, 4, energy.ToPixel());
  pixels.Paste(Bitmap(4, 2, warning.ToPixel()), 0, 0);
  const auto texture = std::make_shared<Texture>(pixels);

  Camera camera = PixelCamera();
  camera.target = std::make_shared<RenderTarget>(Vec2i(64, 64));
  DrawList list;
  list.meshes.push_back({.mesh = std::make_shared<Mesh>(Mesh::Quad({20, 20})),
                         .material = Unlit(go),
                         .matrix = glm::translate(Mat4(1), Vec3(-16, 0, 0))});
  list.sprites.push_back({.sprite = {texture, {0, 0, 4, 4}}, .position = {16, 0, 0}, .size = {16, 16}});

  renderer->BeginFrame(context->DrawableSize());
  renderer->Draw(camera, list);
  renderer->EndFrame();
  const Bitmap picture = renderer->Read(*camera.target);
  picture.SavePng(testing::TempDir() + "quad-and-sprite.png");

  // Picture rows go down from the top: world y 0 is row 32, world x 0 is column 32.
  ExpectColor(picture, 16, 32, go);
  ExpectColor(picture, 48, 28, warning);
  ExpectColor(picture, 48, 36, energy);
  ExpectColor(picture, 2, 2, ink);
  ExpectColor(picture, 32, 32, ink);
  EXPECT_EQ(renderer->Stats().drawCalls, 2);
  EXPECT_EQ(renderer->Stats().textureUploads, 1);
}

// A page of pictures gains one after it was first drawn: only the rows of the new picture go up again, and they land
// where the picture was pasted, with the rest of the page as it was.
TEST_F(RendererTest, APictureAddedToADrawnTextureUploadsOnlyItsRows) {
  const auto texture = std::make_shared<Texture>(Bitmap(8, 8, energy.ToPixel()));
  Camera camera = PixelCamera();
  camera.target = std::make_shared<RenderTarget>(Vec2i(64, 64));
  DrawList list;
  // Each texel of the page is 8 x 8 pixels of the target, which it fills.
  list.sprites.push_back({.sprite = {texture, {0, 0, 8, 8}}, .position = {0, 0, 0}, .size = {64, 64}});
  const auto draw = [&] {
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(camera, list);
    renderer->EndFrame();
    return renderer->Read(*camera.target);
  };
  draw();
  EXPECT_EQ(renderer->Stats().textureRowsUploaded, 8);

  // Two pictures in two frames' time: rows 1 and 5 to 6, left half and right half.
  texture->Paste(Bitmap(4, 1, warning.ToPixel()), 0, 1);
  texture->Paste(Bitmap(4, 2, go.ToPixel()), 4, 5);
  const Bitmap picture = draw();
  EXPECT_EQ(renderer->Stats().textureUploads, 1);
  EXPECT_EQ(renderer->Stats().textureRowsUploaded, 6);
  ExpectColor(picture, 4, 12, warning);
  ExpectColor(picture, 44, 12, energy);
  ExpectColor(picture, 44, 44, go);
  ExpectColor(picture, 4, 44, energy);
  ExpectColor(picture, 4, 4, energy);
  ExpectColor(picture, 60, 60, energy);

  // More changes at once than are remembered: the whole page goes up again.
  for (int change = 0; change < 100; ++change) texture->Paste(Bitmap(1, 1, warning.ToPixel()), 0, 0);
  ExpectColor(draw(), 4, 4, warning);
  EXPECT_EQ(renderer->Stats().textureRowsUploaded, 8);

  // Nothing changed: nothing goes up.
  draw();
  EXPECT_EQ(renderer->Stats().textureUploads, 0);
}

// A see-through quad without a texture, as the canvases draw their plain panels, shows just what one over a white
// texture does: its tint times its vertex colours, blended over what lies behind.
TEST_F(RendererTest, AQuadWithoutATextureDrawsAsOneOverWhite) {
  const auto white = std::make_shared<Texture>(Bitmap(2, 2, Pixel{255, 255, 255, 255}));
  const auto shaded = std::make_shared<Mesh>(Mesh::Quad({20, 20}));
  shaded->SetColors(std::vector<Color>(4, Color(1, 0.5f, 0.25f, 1)));
  DrawList list;
  for (const float x : {-16.0f, 16.0f}) {
    auto material = std::make_shared<Material>("Unlit/Transparent");
    material->SetColor("color", Color(energy.r, energy.g, energy.b, 0.5f));
    if (x > 0) material->SetTexture("mainTexture", white);
    list.meshes.push_back({.mesh = shaded, .material = material, .matrix = glm::translate(Mat4(1), Vec3(x, 0, 0))});
  }
  Camera camera = PixelCamera();
  camera.target = std::make_shared<RenderTarget>(Vec2i(64, 64));
  renderer->BeginFrame(context->DrawableSize());
  renderer->Draw(camera, list);
  renderer->EndFrame();
  const Bitmap picture = renderer->Read(*camera.target);

  const Color shown(0.5f * energy.r + 0.5f * ink.r, 0.25f * energy.g + 0.5f * ink.g, 0.125f * energy.b + 0.5f * ink.b,
                    1);
  ExpectColor(picture, 16, 32, shown);
  EXPECT_EQ(picture.At(16, 32), picture.At(48, 32));
}

TEST_F(RendererTest, PixelArtSpritesShowEachOfTheirPixelsAtAWholeNumberOfScreenPixels) {
  // Four columns of alternating colours; a squash stretches it one way only and keeps the size asked for.
  Bitmap pixels(4, 4, energy.ToPixel());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; x += 2) pixels.At(x, y) = warning.ToPixel();
  }
  const auto texture = std::make_shared<Texture>(pixels);
  struct Case {
    const char* what;
    Vec2 size;
    std::vector<int> columns;
  };
  const std::vector<Case> cases = {
      {"asked for 2.25 screen pixels to each, drawn at 2", {9, 9}, {2, 2, 2, 2}},
      {"asked for 2.75, drawn at 3", {11, 11}, {3, 3, 3, 3}},
      {"squashed, as asked", {9, 12}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    list.sprites.push_back({.sprite = {texture, {0, 0, 4, 4}}, .position = {0.5f, 0.5f, 0}, .size = c.size});
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(PixelCamera(), list);
    renderer->EndFrame();
    const Bitmap picture = renderer->Capture();
    // The runs of one colour along the row through the middle.
    std::vector<int> runs;
    Pixel last = ink.ToPixel();
    for (int x = 0; x < picture.Width(); ++x) {
      const Pixel at = picture.At(x, 31);
      if (at == ink.ToPixel()) {
        last = at;
        continue;
      }
      if (runs.empty() || !(at == last)) runs.push_back(0);
      ++runs.back();
      last = at;
    }
    if (c.columns.empty()) {
      int drawn = 0;
      for (const int run : runs) drawn += run;
      EXPECT_EQ(drawn, static_cast<int>(c.size.x));
    } else {
      EXPECT_EQ(runs, c.columns);
    }
  }
}

TEST_F(RendererTest, CamerasFillTheirViewportsInDepthOrderAndPassTheirFilters) {
  Camera back = PixelCamera();
  back.depth = 0;
  Camera front = PixelCamera();
  front.depth = 1;
  front.viewport = {0.5f, 0, 0.5f, 1};
  front.clearColor = warning;
  auto grey = std::make_shared<Material>("Filter/Grayscale");
  front.filters.push_back(grey);
  const DrawList nothing;
  const View views[] = {{&front, &nothing}, {&back, &nothing}};

  renderer->BeginFrame(context->DrawableSize());
  renderer->Draw(views);
  renderer->EndFrame();
  const Bitmap picture = renderer->Capture();
  ASSERT_EQ(picture.Width(), 64);

  ExpectColor(picture, 10, 10, ink);
  const Pixel filtered = picture.At(50, 10);
  EXPECT_EQ(filtered.r, filtered.g);
  EXPECT_EQ(filtered.g, filtered.b);
  EXPECT_NEAR(filtered.r, 0.299 * 240 + 0.587 * 89 + 0.114 * 79, 3);
  EXPECT_EQ(renderer->Stats().cameras, 2);
}

// A camera of blended panels tests no depths and so need not clear them, but a camera after it that clears nothing
// draws over the depths it left: those are cleared all the same, and a quad behind the first camera's wall shows.
TEST_F(RendererTest, DepthsALaterCameraDrawsOverAreClearedBeforeIt) {
  const auto quad = std::make_shared<Mesh>(Mesh::Quad({16, 16}));
  const Camera scene = PixelCamera();
  Camera panels = PixelCamera();
  panels.clear = Camera::Clear::DepthOnly;
  panels.depth = 1;
  Camera later = PixelCamera();
  later.clear = Camera::Clear::Nothing;
  later.depth = 2;
  auto glass = std::make_shared<Material>("Unlit/Transparent");
  glass->SetColor("color", energy.WithAlpha(0.5f));
  DrawList wall, panel, behind;
  wall.meshes.push_back({.mesh = quad, .material = Unlit(go)});
  panel.meshes.push_back({.mesh = quad, .material = glass, .matrix = glm::translate(Mat4(1), Vec3(-20, 20, 0))});
  behind.meshes.push_back({.mesh = quad, .material = Unlit(warning), .matrix = glm::translate(Mat4(1), Vec3(0, 0, 1))});
  const View views[] = {{&scene, &wall}, {&panels, &panel}, {&later, &behind}};
  renderer->BeginFrame(context->DrawableSize());
  renderer->Draw(views);
  renderer->EndFrame();
  ExpectColor(renderer->Capture(), 32, 32, warning);
}

TEST_F(RendererTest, ARenderScaleDrawsCoarsePixelsThatFillTheWindow) {
  renderer->SetRenderScale(0.25f, Texture::Filter::Nearest);
  Camera camera = PixelCamera();
  DrawList list;
  // Covers world x from 0 to 2: a quarter of one coarse pixel of 4 x 4, which nearest sampling takes or leaves.
  list.meshes.push_back({.mesh = std::make_shared<Mesh>(Mesh::Quad({1, 64})),
                         .material = Unlit(go),
                         .matrix = glm::translate(Mat4(1), Vec3(2.5f, 0, 0))});
  renderer->BeginFrame(context->DrawableSize());
  renderer->Draw(camera, list);
  renderer->EndFrame();
  const Bitmap picture = renderer->Capture();
  ASSERT_EQ(picture.Width(), 64);
  // World x 2..3 lies in window columns 34..35, inside the coarse pixel of columns 32..35.
  for (const int x : {32, 33, 34, 35}) ExpectColor(picture, x, 20, go);
  ExpectColor(picture, 31, 20, ink);
  ExpectColor(picture, 36, 20, ink);
}

TEST_F(RendererTest, BatchesWhatSharesATextureOrMaterial) {
  const auto atlas = std::make_shared<Texture>(Bitmap(8, 8, Pixel{255, 255, 255, 255}));
  const auto other = std::make_shared<Texture>(Bitmap(8, 8, Pixel{255, 255, 255, 255}));
  const auto quad = std::make_shared<Mesh>(Mesh::Quad());
  const MaterialPtr wall = Unlit(go);
  ParticleSettings settings;
  settings.startSpeed = {0, 2};
  ParticleSystem sparks(settings);
  sparks.Emit(500);

  struct Case {
    const char* name;
    std::function<void(DrawList&)> fill;
    int drawCalls;
  };
  const Case cases[] = {
      {"sprites of one atlas",
       [&](DrawList& list) {
         for (int i = 0; i < 300; ++i) list.sprites.push_back({.sprite = {atlas, {0, 0, 4, 4}}, .order = i % 3});
       },
       1},
      {"sprites alternating between textures",
       [&](DrawList& list) {
         for (int i = 0; i < 6; ++i) list.sprites.push_back({.sprite = {i % 2 ? atlas : other, {0, 0, 4, 4}}});
       },
       6},
      {"small meshes of one material",
       [&](DrawList& list) {
         for (int i = 0; i < 200; ++i) list.meshes.push_back({.mesh = quad, .material = wall});
       },
       1},
      {"particles and lines",
       [&](DrawList& list) {
         list.particles.push_back({.system = &sparks, .material = std::make_shared<Material>("Particles/Additive")});
         list.lines.push_back({.points = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}});
         list.lines.push_back({.points = {{0, 5, 0}, {5, 5, 0}}});
       },
       2},
      {"layers the camera leaves out",
       [&](DrawList& list) { list.meshes.push_back({.mesh = quad, .material = wall, .layer = 5}); }, 0},
  };
  Camera camera = PixelCamera();
  camera.layerMask = ~(1u << 5);
  for (const Case& c : cases) {
    DrawList list;
    c.fill(list);
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(camera, list);
    renderer->EndFrame();
    EXPECT_EQ(renderer->Stats().drawCalls, c.drawCalls) << c.name;
  }
}

// The touching sides of a slab's boxes lie inside it and are left out of what is drawn; the sides round a hole stay.
TEST_F(RendererTest, ASlabOfBoxesIsDrawnWithoutTheWallsBetweenThem) {
  Bitmap picture(5, 4, go.ToPixel());
  picture.At(2, 2) = Pixel{0, 0, 0, 0};  // column 2, second row from the bottom
  const auto slab = std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(picture, true, 8));
  DrawList list;
  list.meshes.push_back({.mesh = slab, .material = Unlit(Color::White)});
  renderer->BeginFrame(context->DrawableSize());
  renderer->Draw(PixelCamera(), list);
  renderer->EndFrame();
  // 19 boxes of 12 triangles, less the 27 touching pairs of sides, two triangles each.
  EXPECT_EQ(renderer->Stats().triangles, 19 * 12 - 27 * 2 * 2);
  const Bitmap drawn = renderer->Capture();
  ExpectColor(drawn, 32, 36, ink);
  ExpectColor(drawn, 16, 44, go);
  ExpectColor(drawn, 48, 20, go);
}

// Leaving the touching sides out changes no pixel, from whatever side a lit slab is seen. The same boxes split
// between two sub-meshes like a chessboard keep every side, as no two boxes that touch share a sub-mesh.
TEST_F(RendererTest, ASlabLooksTheSameWithoutTheWallsBetweenItsBoxes) {
  Bitmap picture(6, 5, go.ToPixel());
  for (int x = 0; x < 6; ++x) picture.At(x, x % 5) = warning.ToPixel();
  picture.At(3, 2) = Pixel{0, 0, 0, 0};
  constexpr float scale = 6;
  const auto without = std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(picture, true, scale));
  const auto with = std::make_shared<Mesh>(*without);
  const std::vector<uint32_t>& all = without->Indices();
  std::array<std::vector<uint32_t>, 2> halves;
  constexpr size_t verticesPerBox = 24, indicesPerBox = 36;
  for (size_t box = 0; box * indicesPerBox < all.size(); ++box) {
    const Vec3 corner = without->Positions()[box * verticesPerBox];
    const long column = std::lround(corner.x / scale + 3), row = std::lround(corner.y / scale + 2.5f);
    auto& half = halves[static_cast<size_t>((column + row) % 2)];
    const auto first = all.begin() + static_cast<std::ptrdiff_t>(box * indicesPerBox);
    half.insert(half.end(), first, first + indicesPerBox);
  }
  with->SetIndices(halves[0], 0);
  with->SetIndices(halves[1], 1);

  Camera camera = PixelCamera();
  camera.projection = Camera::Projection::Perspective;
  camera.position = {0, 0, -60};
  camera.fieldOfView = 60;
  camera.farClip = 200;
  const auto draw = [&](const MeshPtr& mesh, const Mat4& turn) {
    DrawList list;
    list.lighting = {.kind = Lighting::Kind::Point, .position = {-10, 10, -20}, .range = 80};
    list.meshes.push_back({.mesh = mesh, .material = std::make_shared<Material>("Lit"), .matrix = turn});
    Renderer fresh;
    fresh.BeginFrame(context->DrawableSize());
    fresh.Draw(camera, list);
    fresh.EndFrame();
    return std::pair(fresh.Capture(), fresh.Stats().triangles);
  };
  const std::pair<float, Vec3> turns[] = {
      {0, {0, 1, 0}},          {0.7f, {0, 1, 0}}, {-1.2f, {1, 0, 0}},
      {2.6f, {0.3f, 1, 0.2f}}, {1.5f, {1, 1, 0}}, {-0.9f, {0.2f, -0.5f, 1}},
  };
  for (const auto& [angle, axis] : turns) {
    const Mat4 turn = glm::rotate(Mat4(1), angle, glm::normalize(axis));
    const auto [drawnWithout, fewer] = draw(without, turn);
    const auto [drawnWith, more] = draw(with, turn);
    EXPECT_LT(fewer, more) << angle;
    EXPECT_TRUE(drawnWithout == drawnWith) << "turned " << angle;
  }
}

// Closed boxes gathered into one batch show only their outsides, as each drawn alone does, whichever way their
// matrices turn them: boxes mirrored inside out keep their outsides too, and a batch mixing both kinds draws every
// face.
TEST_F(RendererTest, ABatchOfClosedBoxesLooksAsEachDrawnAlone) {
  const auto box = std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(1, 1, go.ToPixel()), true, 7));
  Camera camera = PixelCamera();
  camera.projection = Camera::Projection::Perspective;
  camera.position = {0, 0, -60};
  camera.fieldOfView = 60;
  camera.farClip = 200;
  const auto place = [](float x, bool mirrored) {
    const Mat4 turned = glm::rotate(glm::translate(Mat4(1), Vec3(x, 0, 0)), 0.8f, glm::normalize(Vec3(1, 1, 0.3f)));
    return mirrored ? glm::scale(turned, Vec3(-1, 1, 1)) : turned;
  };
  const auto draw = [&](std::array<bool, 2> mirrored, bool together) {
    const MaterialPtr shared = std::make_shared<Material>("Lit");
    DrawList list;
    list.lighting = {.kind = Lighting::Kind::Point, .position = {-10, 10, -20}, .range = 80};
    for (int b = 0; b < 2; ++b) {
      list.meshes.push_back({.mesh = box,
                             .material = together ? shared : std::make_shared<Material>("Lit"),
                             .matrix = place(b == 0 ? -12.0f : 12.0f, mirrored[b])});
    }
    Renderer fresh;
    fresh.BeginFrame(context->DrawableSize());
    fresh.Draw(camera, list);
    fresh.EndFrame();
    EXPECT_EQ(fresh.Stats().drawCalls, together ? 1 : 2);
    return fresh.Capture();
  };
  const std::array<bool, 2> cases[] = {{false, false}, {true, true}, {false, true}};
  for (const auto& mirrored : cases) {
    EXPECT_TRUE(draw(mirrored, true) == draw(mirrored, false)) << "mirrored " << mirrored[0] << ", " << mirrored[1];
  }
}

// A slab shaded on its own, as the pickaxe before the wall is, shows its picture's own colours on the face turned to
// the camera whatever the scene's light, and darker ones on a side turned towards it; a lit one follows the light.
TEST_F(RendererTest, AShadedSlabKeepsItsPicturesColoursUnderAnyLight) {
  const auto slab =
      std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(5, 5, energy.ToPixel()), true, 8));
  const auto shaded = std::make_shared<Material>("Shaded/Glow");
  const auto draw = [&](const MaterialPtr& material, const Lighting& lighting, const Mat4& turn) {
    DrawList list;
    list.lighting = lighting;
    list.meshes.push_back({.mesh = slab, .material = material, .matrix = turn});
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(PixelCamera(), list);
    renderer->EndFrame();
    return renderer->Capture();
  };
  const Lighting dimAmber = {.kind = Lighting::Kind::Point,
                             .position = {20, -20, -8},
                             .range = 40,
                             .color = Color::Hex(0xc08040),
                             .intensity = 0.8f,
                             .ambient = Color(0.1f, 0.1f, 0.2f, 1)};
  const Lighting lights[] = {{}, dimAmber, {.kind = Lighting::Kind::Point, .position = {0, 0, -4}, .intensity = 3}};
  for (const Lighting& lighting : lights) ExpectColor(draw(shaded, lighting, Mat4(1)), 32, 32, energy);

  const Pixel lit = draw(std::make_shared<Material>("Lit"), dimAmber, Mat4(1)).At(32, 32);
  EXPECT_LT(lit.b + 40, energy.ToPixel().b) << "the light this is checked under darkens a lit slab";

  // Turned a little, the slab shows one of its sides along an edge, darker than its face but still its colour.
  const Bitmap turned = draw(shaded, dimAmber, glm::rotate(Mat4(1), 0.5f, Vec3(0, 1, 0)));
  int darkest = 255;
  for (int x = 0; x < 64; ++x) {
    const int blue = turned.At(x, 32).b;
    if (blue > 2 * ink.ToPixel().b) darkest = std::min(darkest, blue);  // the slab, not the cleared ground
  }
  EXPECT_LT(darkest, energy.ToPixel().b - 20);
  EXPECT_GT(darkest, energy.ToPixel().b / 2);
}

// A glow of no strength adds nothing, so it is left out rather than paid for at every pixel it covers.
TEST_F(RendererTest, AGlowOfNoStrengthIsNotDrawnAndOneOfSomeStrengthShines) {
  const auto quad = std::make_shared<Mesh>(Mesh::Quad({40, 40}));
  auto glow = std::make_shared<Material>("Glow");
  glow->SetTexture("mainTexture", std::make_shared<Texture>(Bitmap(4, 4, Pixel{255, 255, 255, 255})));
  glow->SetColor("_MKGlowTexColor", warning);
  DrawList list;
  list.meshes.push_back({.mesh = quad, .material = Unlit(ink)});
  list.meshes.push_back({.mesh = quad, .material = glow, .matrix = glm::translate(Mat4(1), Vec3(0, 0, -1))});
  const Camera camera = PixelCamera();
  for (const float strength : {0.0f, -1.0f, 1.0f}) {
    glow->SetFloat("_MKGlowTexStrength", strength);
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(camera, list);
    renderer->EndFrame();
    const bool shines = strength > 0;
    EXPECT_EQ(renderer->Stats().drawCalls, shines ? 2 : 1) << "strength " << strength;
    ExpectColor(renderer->Capture(), 32, 32, shines ? Color::Hex(0xff6b6e) : ink);
  }
}

// Small meshes drawn together are kept on the card from frame to frame; one that moves or changes its shape shows
// where it now stands in the next frame, and the picture stays the same while nothing does.
TEST_F(RendererTest, AKeptBatchOfMeshesFollowsAMoveAndAReshape) {
  const auto left = std::make_shared<Mesh>(Mesh::Quad({8, 8}));
  const auto right = std::make_shared<Mesh>(Mesh::Quad({8, 8}));
  const MaterialPtr wall = Unlit(go);
  DrawList list;
  list.meshes.push_back({.mesh = left, .material = wall, .matrix = glm::translate(Mat4(1), Vec3(-16, 0, 0))});
  list.meshes.push_back({.mesh = right, .material = wall, .matrix = glm::translate(Mat4(1), Vec3(16, 0, 0))});
  Camera camera = PixelCamera();
  camera.target = std::make_shared<RenderTarget>(Vec2i(64, 64));
  const auto draw = [&] {
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(camera, list);
    renderer->EndFrame();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    return renderer->Read(*camera.target);
  };

  for (int frame = 0; frame < 2; ++frame) {
    const Bitmap picture = draw();
    ExpectColor(picture, 16, 32, go);
    ExpectColor(picture, 48, 32, go);
    ExpectColor(picture, 48, 16, ink);
  }

  list.meshes[1].matrix = glm::translate(Mat4(1), Vec3(16, 16, 0));
  Bitmap picture = draw();
  ExpectColor(picture, 48, 32, ink);
  ExpectColor(picture, 48, 16, go);

  // The same mesh object, reshaped: it now reaches down to world y -12.
  std::vector<Vec3> taller = left->Positions();
  for (Vec3& corner : taller) corner.y *= 3;
  left->SetPositions(taller);
  picture = draw();
  ExpectColor(picture, 16, 43, go);
  ExpectColor(picture, 48, 16, go);
}

// A line with a material repeats its texture once every width of its length, and the material's transform scrolls
// the texture along it.
// A wall drawn first into the window that stands still is put back from a copy rather than drawn again, under what
// moves in front of it; any change to it, its material or the light draws it anew, and so does a coarser render scale.
TEST_F(RendererTest, AWallThatStandsStillIsPutBackAndAChangedOneDrawnAnew) {
  const auto quad = std::make_shared<Mesh>(Mesh::Quad({8, 8}));
  const MaterialPtr wall = std::make_shared<Material>("Lit");
  wall->SetColor("color", go);
  DrawList list;
  list.lighting = {.kind = Lighting::Kind::None, .ambient = Color::White};
  for (const float x : {-16.0f, 16.0f}) {
    list.meshes.push_back({.mesh = quad, .material = wall, .matrix = glm::translate(Mat4(1), Vec3(x, 0, 0))});
  }
  // In front of the wall, then behind it, where the wall's depth must still hide it.
  list.meshes.push_back({.mesh = quad, .material = Unlit(energy), .order = 1});
  list.meshes.push_back(
      {.mesh = quad, .material = Unlit(warning), .matrix = glm::translate(Mat4(1), Vec3(16, 0, 1)), .order = 1});
  const Camera camera = PixelCamera();
  const auto draw = [&] {
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(camera, list);
    renderer->EndFrame();
    return std::pair(renderer->Capture(), renderer->Stats().openingsPutBack == 1);
  };

  const auto [first, firstPutBack] = draw();
  EXPECT_FALSE(firstPutBack);
  ExpectColor(first, 16, 32, go);
  ExpectColor(first, 48, 32, go);
  ExpectColor(first, 32, 32, energy);
  // Once it has stood still for a sixth of a second it is drawn and kept, and put back from the frame after.
  constexpr int stillFrames = 10;
  for (int frame = 1; frame <= stillFrames + 4; ++frame) {
    list.meshes[2].matrix = glm::translate(Mat4(1), Vec3(0, frame % 3, 0));
    const auto [picture, putBack] = draw();
    EXPECT_EQ(putBack, frame > stillFrames + 1) << "frame " << frame;
    ExpectColor(picture, 16, 32, go);
    ExpectColor(picture, 48, 32, go);
    ExpectColor(picture, 32, 32 - frame % 3, energy);
    ExpectColor(picture, 32, 40, ink);
  }

  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a moved tile", [&] { list.meshes[1].matrix = glm::translate(Mat4(1), Vec3(16, 16, 0)); }},
      {"a new colour", [&] { wall->SetColor("color", warning); }},
      {"a dimmer light", [&] { list.lighting.ambient = Color(0.5f, 0.5f, 0.5f, 1); }},
  };
  const Color dim(0.5f * warning.r, 0.5f * warning.g, 0.5f * warning.b, 1);
  const std::vector<std::pair<Vec2i, Color>> after = {{{48, 16}, go}, {{16, 32}, warning}, {{16, 32}, dim}};
  for (size_t c = 0; c < changes.size(); ++c) {
    SCOPED_TRACE(changes[c].first);
    changes[c].second();
    const auto [picture, putBack] = draw();
    EXPECT_FALSE(putBack);
    ExpectColor(picture, after[c].first.x, after[c].first.y, after[c].second);
  }

  // At half the window's size the frame keeps its own copy, which a copy of the full size cannot stand in for.
  for (int frame = 0; frame <= stillFrames + 1; ++frame) draw();
  EXPECT_TRUE(draw().second);
  renderer->SetRenderScale(0.5f);
  auto [coarse, putBack] = draw();
  EXPECT_FALSE(putBack);
  ExpectColor(coarse, 16, 32, dim);
  for (int frame = 0; frame <= stillFrames; ++frame) draw();
  std::tie(coarse, putBack) = draw();
  EXPECT_TRUE(putBack);
  ExpectColor(coarse, 16, 32, dim);
  ExpectColor(coarse, 32, 40, ink);
}

// Every frame of a still wall that is kept and put back, with a glowing tile and a sprite moving over it, is the very
// picture a renderer drawing the same frame afresh makes, to the last bit of every pixel and its alpha.
TEST_F(RendererTest, AWallPutBackLooksExactlyAsOneDrawnAfresh) {
  Bitmap stripes(8, 8, warning.ToPixel());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; x += 2) stripes.At(x, y) = Pixel{static_cast<uint8_t>(30 * y), 200, 90, 255};
  }
  const auto tile = std::make_shared<Texture>(stripes, Texture::Filter::Linear);
  const auto wall = std::make_shared<Material>("Lit");
  wall->SetTexture("mainTexture", tile);
  const auto quad = std::make_shared<Mesh>(Mesh::Quad({9, 9}));
  DrawList list;
  list.lighting = {.kind = Lighting::Kind::Point, .position = {0, 0, -12}, .range = 60};
  for (int y = -3; y <= 3; ++y) {
    for (int x = -3; x <= 3; ++x) {
      list.meshes.push_back({.mesh = quad, .material = wall, .matrix = glm::translate(Mat4(1), Vec3(x * 9, y * 9, 0))});
    }
  }
  auto veil = std::make_shared<Material>("Unlit/Transparent");
  veil->SetColor("color", Color(0.3f, 0.7f, 1, 0.5f));
  list.meshes.push_back(
      {.mesh = quad, .material = veil, .matrix = glm::translate(Mat4(1), Vec3(0, 0, -1)), .order = 1});
  list.sprites.push_back({.sprite = {tile, {0, 0, 8, 8}}, .position = {0, 0, -2}, .size = {12, 12}, .order = 2});
  Camera camera = PixelCamera();
  Camera ui = PixelCamera();
  ui.clear = Camera::Clear::DepthOnly;
  ui.depth = 1;
  DrawList panel;
  panel.sprites.push_back({.sprite = {tile, {0, 0, 8, 8}},
                           .position = {-20, 20, 0},
                           .size = {16, 8},
                           .tint = Color(1, 1, 1, 0.6f),
                           .material = std::make_shared<Material>("Unlit/Transparent")});
  const View views[] = {{&camera, &list}, {&ui, &panel}};
  const auto draw = [&](Renderer& by) {
    by.BeginFrame(context->DrawableSize());
    by.Draw(views);
    by.EndFrame();
    return by.Capture();
  };

  int putBack = 0;
  for (int frame = 0; frame < 24; ++frame) {
    list.sprites[0].position = {static_cast<float>(frame % 7) - 3, static_cast<float>(frame % 5), -2};
    veil->SetColor("color", Color(0.3f, 0.7f, 1, 0.3f + 0.02f * static_cast<float>(frame)));
    const Bitmap kept = draw(*renderer);
    putBack += renderer->Stats().openingsPutBack;
    Renderer fresh;
    EXPECT_TRUE(kept == draw(fresh)) << "frame " << frame;
  }
  EXPECT_GT(putBack, 10);

  // Behind the wall the sprite needs the wall's depths put back to stay hidden, which the window cannot take: those
  // frames are drawn through a picture of their own, and look the same all the same. The wall's depths are drawn into
  // it once, and the frames after put them back with the colours, drawing none of the wall's 98 triangles.
  putBack = 0;
  int wallDrawn = 0;
  for (int frame = 0; frame < 8; ++frame) {
    list.sprites[0].position = {static_cast<float>(frame % 3), 0, 1};
    const Bitmap kept = draw(*renderer);
    putBack += renderer->Stats().openingsPutBack;
    if (renderer->Stats().triangles >= 98) ++wallDrawn;
    Renderer fresh;
    EXPECT_TRUE(kept == draw(fresh)) << "frame " << frame << " behind the wall";
  }
  EXPECT_GT(putBack, 4);
  EXPECT_LE(wallDrawn, 1);

  // A wall that takes a new face every sixth frame, as the wall does for each block broken, is kept from the frame it
  // changes and put back in the five after, whether the sprite is in front of it or behind.
  const auto face = std::make_shared<Material>("Lit");
  face->SetTexture("mainTexture", tile);
  face->SetColor("color", go);
  putBack = 0;
  for (int frame = 0; frame < 48; ++frame) {
    if (frame % 6 == 0) {
      for (int m = 0; m < 49; ++m) list.meshes[m].material = frame % 12 ? face : wall;
    }
    list.sprites[0].position = {static_cast<float>(frame % 5) - 2, 0, frame % 8 < 4 ? -2.0f : 1.0f};
    const Bitmap kept = draw(*renderer);
    putBack += renderer->Stats().openingsPutBack;
    Renderer fresh;
    EXPECT_TRUE(kept == draw(fresh)) << "frame " << frame << " of a wall that changes";
  }
  EXPECT_GE(putBack, 36);
}

// A large mesh that stands still, as the pickaxe does between swings, comes back from a picture of it with its depths
// after a sixth of a second: it looks just as drawn afresh, hides what is drawn behind it later and shows what is in
// front, and any change to it, its material or the light draws it anew.
TEST_F(RendererTest, ALargeMeshThatStandsStillComesBackFromAPictureOfIt) {
  Bitmap picture(14, 14, go.ToPixel());
  for (int y = 0; y < 14; ++y) picture.At(y, y) = warning.ToPixel();
  const auto slab = std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(picture, true, 2.5f));
  ASSERT_GT(slab->Positions().size(), 2000u);
  const auto lit = std::make_shared<Material>("Lit");
  DrawList list;
  list.lighting = {.kind = Lighting::Kind::Point, .position = {-10, 10, -20}, .range = 80};
  list.meshes.push_back({.mesh = std::make_shared<Mesh>(Mesh::Quad({64, 64})),
                         .material = Unlit(energy),
                         .matrix = glm::translate(Mat4(1), Vec3(0, 0, 10))});
  const Mat4 turned = glm::rotate(Mat4(1), 0.6f, Vec3(0.3f, 1, 0.2f));
  list.meshes.push_back({.mesh = slab, .material = lit, .matrix = turned, .order = 1});
  // Drawn after the slab: one crossing it, partly behind it and partly in front, and one wholly in front.
  list.meshes.push_back({.mesh = std::make_shared<Mesh>(Mesh::Quad({40, 6})),
                         .material = Unlit(warning),
                         .matrix = glm::translate(Mat4(1), Vec3(0, 4, 0)),
                         .order = 2});
  list.sprites.push_back({.sprite = {std::make_shared<Texture>(Bitmap(2, 2, ink.ToPixel())), {0, 0, 2, 2}},
                          .position = {8, -8, -15},
                          .size = {6, 6},
                          .order = 3});
  Camera camera = PixelCamera();
  camera.projection = Camera::Projection::Perspective;
  camera.position = {0, 0, -60};
  camera.fieldOfView = 60;
  camera.farClip = 200;
  const auto draw = [&](Renderer& by) {
    by.BeginFrame(context->DrawableSize());
    by.Draw(camera, list);
    by.EndFrame();
    return std::pair(by.Capture(), by.Stats().picturesPutBack);
  };
  const auto same = [&](int frame) {
    const auto [kept, fromPicture] = draw(*renderer);
    Renderer fresh;
    EXPECT_TRUE(kept == draw(fresh).first) << "frame " << frame;
    return fromPicture;
  };

  constexpr int stillFrames = 10;
  for (int frame = 0; frame < stillFrames + 3; ++frame) {
    // What moves in front of it does not stop it being kept.
    list.sprites[0].position.x = static_cast<float>(frame % 6);
    EXPECT_EQ(same(frame), frame >= stillFrames ? 1 : 0) << "frame " << frame;
  }
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a turn", [&] { list.meshes[1].matrix = glm::rotate(turned, 0.1f, Vec3(0, 0, 1)); }},
      {"a new colour", [&] { lit->SetColor("color", Color(0.8f, 0.9f, 1, 1)); }},
      {"a moved light", [&] { list.lighting.position = {10, 10, -20}; }},
  };
  for (const auto& [change, make] : changes) {
    SCOPED_TRACE(change);
    make();
    for (int frame = 0; frame < stillFrames; ++frame) EXPECT_EQ(same(frame), 0) << "frame " << frame;
    EXPECT_EQ(same(stillFrames), 1);
  }
}

// A wall put back from its copy brings its depths back only for what could lie behind it. Each case ends with a pixel
// where the wall must hide a quad behind it, or where a quad in front must hide one farther off.
TEST_F(RendererTest, AWallPutBackStillHidesWhatLiesBehindIt) {
  const auto quad = std::make_shared<Mesh>(Mesh::Quad({8, 8}));
  const auto wide = std::make_shared<Mesh>(Mesh::Quad({24, 8}));
  const MaterialPtr wall = std::make_shared<Material>("Lit");
  wall->SetColor("color", go);
  const Camera camera = PixelCamera();
  Camera later = PixelCamera();
  later.clear = Camera::Clear::Nothing;
  later.depth = 1;
  // A quad turned edge-on to the view about the vertical, its centre in front of the right tile: its left half reaches
  // behind the wall, which must hide it, though the particle's centre lies in front.
  ParticleSettings flake;
  flake.shape = ParticleSettings::Shape::Mesh;
  flake.mesh = std::make_shared<Mesh>(Mesh::Quad({16, 16}));
  ParticleSystem tilted(flake);
  tilted.Emit(1);
  Particle& leaf = tilted.EditParticles()[0];
  leaf = {.position = {16, 0, -2}, .lifetime = 1e6f, .startColor = Color::White, .rotation = 60, .axis = {0, 1, 0}};
  struct Case {
    const char* name;
    std::vector<DrawList::MeshEntry> inFront, laterOn;
    Vec2i at;
    Color expected;
    std::vector<DrawList::ParticleEntry> particles = {};
  };
  const std::vector<Case> cases = {
      {"behind the wall, in the same camera",
       {{.mesh = quad, .material = Unlit(energy), .order = 1},
        {.mesh = quad, .material = Unlit(warning), .matrix = glm::translate(Mat4(1), Vec3(16, 0, 1)), .order = 1}},
       {},
       {48, 32},
       go},
      {"behind the wall, from a later camera that clears nothing",
       {{.mesh = quad, .material = Unlit(energy), .order = 1}},
       {{.mesh = quad, .material = Unlit(warning), .matrix = glm::translate(Mat4(1), Vec3(16, 0, 1))}},
       {48, 32},
       go},
      {"all in front, the nearer drawn first",
       {{.mesh = quad, .material = Unlit(energy), .matrix = glm::translate(Mat4(1), Vec3(16, 0, -2)), .order = 1},
        {.mesh = wide, .material = Unlit(warning), .matrix = glm::translate(Mat4(1), Vec3(8, 0, -1)), .order = 2}},
       {},
       {48, 32},
       energy},
      {"a mesh particle reaching behind the wall",
       {{.mesh = quad, .material = Unlit(energy), .matrix = glm::translate(Mat4(1), Vec3(0, 0, -1)), .order = 1}},
       {},
       {45, 32},
       go,
       {{.system = &tilted, .material = Unlit(warning), .order = 2}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    renderer = std::make_unique<Renderer>();
    DrawList list, laterList;
    list.lighting = {.kind = Lighting::Kind::None, .ambient = Color::White};
    for (const float x : {-16.0f, 16.0f}) {
      list.meshes.push_back({.mesh = quad, .material = wall, .matrix = glm::translate(Mat4(1), Vec3(x, 0, 0))});
    }
    list.meshes.insert(list.meshes.end(), test.inFront.begin(), test.inFront.end());
    list.particles = test.particles;
    laterList.meshes = test.laterOn;
    const View views[] = {{&camera, &list}, {&later, &laterList}};
    // Long enough for the wall to be kept and then put back a few times.
    for (int frame = 0; frame < 16; ++frame) {
      list.meshes[2].matrix[3].y = static_cast<float>(frame % 3);
      renderer->BeginFrame(context->DrawableSize());
      renderer->Draw(views);
      renderer->EndFrame();
      const Bitmap picture = renderer->Capture();
      ExpectColor(picture, test.at.x, test.at.y, test.expected);
      ExpectColor(picture, 16, 32, go);
    }
  }
}

// Rubble flying past a perspective camera reaches behind the eye, where depths tell nothing; what can be seen of it is
// still bounded by its farthest corner. A bar from behind the eye to before the wall needs none of the wall's depths,
// and one that reaches on behind the wall still needs them to be hidden there: either way a wall put back looks as one
// drawn afresh.
TEST_F(RendererTest, AWallPutBackUnderRubblePastTheEyeLooksAsOneDrawnAfresh) {
  const auto tile = std::make_shared<Mesh>(Mesh::Quad({20, 40}));
  const auto cube = std::make_shared<Mesh>(Mesh::Cube());
  const MaterialPtr wall = std::make_shared<Material>("Lit");
  wall->SetColor("color", go);
  Camera camera = PixelCamera();
  camera.projection = Camera::Projection::Perspective;
  camera.position = {0, 0, -20};
  camera.fieldOfView = 90;
  camera.nearClip = 0.5f;
  camera.farClip = 100;
  for (const auto& [name, nearZ, farZ] :
       {std::tuple("before the wall", -30.0f, -4.0f), std::tuple("on behind the wall", -30.0f, 8.0f)}) {
    SCOPED_TRACE(name);
    renderer = std::make_unique<Renderer>();
    DrawList list;
    list.lighting = {.kind = Lighting::Kind::None, .ambient = Color::White};
    for (const float x : {-10.0f, 10.0f}) {
      list.meshes.push_back({.mesh = tile, .material = wall, .matrix = glm::translate(Mat4(1), Vec3(x, 0, 0))});
    }
    const Mat4 bar = glm::scale(glm::translate(Mat4(1), Vec3(3, -3, (nearZ + farZ) / 2)), Vec3(2, 2, farZ - nearZ));
    list.meshes.push_back({.mesh = cube, .material = Unlit(warning), .matrix = bar, .order = 1});
    list.meshes.push_back({.mesh = std::make_shared<Mesh>(Mesh::Quad({2, 2})), .material = Unlit(energy), .order = 2});
    int putBack = 0;
    for (int frame = 0; frame < 16; ++frame) {
      list.meshes[3].matrix = glm::translate(Mat4(1), Vec3(static_cast<float>(frame % 4) - 8, 4, -2));
      // Drawn as the game draws its views, together, so that no later one is taken to read the depths.
      const View views[] = {{&camera, &list}};
      const auto draw = [&](Renderer& by) {
        by.BeginFrame(context->DrawableSize());
        by.Draw(views);
        by.EndFrame();
        return by.Capture();
      };
      const Bitmap kept = draw(*renderer);
      putBack += renderer->Stats().openingsPutBack;
      Renderer fresh;
      EXPECT_TRUE(kept == draw(fresh)) << "frame " << frame;
    }
    EXPECT_GT(putBack, 2);
  }
}

// Boxes of a batch that lie wholly outside the view leave no pixel and are left out of it; when the camera turns to
// them, with the boxes where they were, they are drawn, as a renderer drawing the frame afresh draws them.
TEST_F(RendererTest, ABatchLeavesOutWhatLiesOutsideTheViewUntilTheCameraComesToIt) {
  const auto cube = std::make_shared<Mesh>(Mesh::Cube(8));
  const MaterialPtr green = Unlit(go);
  DrawList list;
  for (const Vec3& at : {Vec3(0, 0, 0), Vec3(12, 0, 0), Vec3(60, 0, 0), Vec3(0, 0, -40)}) {
    list.meshes.push_back({.mesh = cube, .material = green, .matrix = glm::translate(Mat4(1), at)});
  }
  // Drawn after the wall, so that the batch is not the wall kept for the frames after.
  list.meshes.insert(list.meshes.begin(), {.mesh = std::make_shared<Mesh>(Mesh::Quad({4, 4})),
                                           .material = Unlit(energy),
                                           .matrix = glm::translate(Mat4(1), Vec3(0, 20, 0))});
  Camera camera = PixelCamera();
  const auto draw = [&](Renderer& by) {
    by.BeginFrame(context->DrawableSize());
    by.Draw(camera, list);
    by.EndFrame();
    return std::pair(by.Capture(), by.Stats().triangles);
  };
  const auto [near, nearTriangles] = draw(*renderer);
  ExpectColor(near, 32, 32, go);
  ExpectColor(near, 44, 32, go);
  // Of the four cubes only the two in view are drawn, behind the eye one and off to the right the other.
  EXPECT_EQ(nearTriangles, 2 + 2 * 12);
  for (const float x : {30.0f, 60.0f}) {
    camera.position.x = x;
    const auto [kept, triangles] = draw(*renderer);
    Renderer fresh;
    EXPECT_TRUE(kept == draw(fresh).first) << "turned to " << x;
    ExpectColor(kept, 32, 32, x == 60 ? go : ink);
  }
}

TEST_F(RendererTest, ATexturedLineRepeatsItsTextureAlongItsLengthAndScrolls) {
  Bitmap halves(2, 1, warning.ToPixel());
  halves.At(1, 0) = energy.ToPixel();
  auto material = std::make_shared<Material>("Unlit");
  material->SetTexture("mainTexture",
                       std::make_shared<Texture>(halves, Texture::Filter::Nearest, Texture::Wrap::Repeat));
  Camera camera = PixelCamera();
  camera.target = std::make_shared<RenderTarget>(Vec2i(64, 64));
  DrawList list;
  list.lines.push_back({.points = {{-16, 0, 0}, {16, 0, 0}}, .color = Color::White, .width = 8, .material = material});
  const auto draw = [&] {
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(camera, list);
    renderer->EndFrame();
    return renderer->Read(*camera.target);
  };
  // From x = -16: red over the first half of each width of 8, blue over the second.
  Bitmap picture = draw();
  for (const auto& [column, color] : {std::pair{18, warning}, {22, energy}, {26, warning}, {30, energy}})
    ExpectColor(picture, column, 32, color);
  ExpectColor(picture, 22, 22, ink);
  material->SetVector("textureTransform", Vec4(0.5f, 0, 1, 1));
  picture = draw();
  ExpectColor(picture, 18, 32, energy);
  ExpectColor(picture, 22, 32, warning);
}

TEST_F(RendererTest, SkipsAMeshThatCannotBeDrawnAndSaysWhy) {
  std::vector<std::string> errors;
  Log::SetListener([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  auto broken = std::make_shared<Mesh>();
  broken->SetPositions(std::vector<Vec3>(400));
  broken->SetIndices({0, 1, 400});
  DrawList list;
  list.meshes.push_back({.mesh = broken, .material = Unlit(go)});
  for (int frame = 0; frame < 2; ++frame) {
    renderer->BeginFrame(context->DrawableSize());
    renderer->Draw(PixelCamera(), list);
    renderer->EndFrame();
  }
  Log::SetListener(nullptr);
  EXPECT_EQ(renderer->Stats().drawCalls, 0);
  ASSERT_EQ(errors.size(), 1u) << "once, not every frame";
  EXPECT_NE(errors[0].find("vertex 400"), std::string::npos) << errors[0];
}

}  // namespace

namespace {

TEST_F(RendererTest, AWavyMeshSwaysItsFreeSideAndHoldsItsStaticOne) {
  // A 20 x 20 quad held at the bottom; a quarter wave at its top pushes the top edge 8 pixels to the right.
  auto wavy = std::make_shared<Material>("Custom/WavySprite");
  wavy->SetTexture("_MainTex", std::make_shared<Texture>(Bitmap(1, 1, Color::White.ToPixel())));
  wavy->SetColor("color", go);
  wavy->SetFloat("_WaveFrequency", 3.14159265f / 2);
  wavy->SetFloat("_WaveForce", 8);
  Camera camera = PixelCamera();
  camera.target = std::make_shared<RenderTarget>(Vec2i(64, 64));
  DrawList list;
  list.meshes.push_back({.mesh = std::make_shared<Mesh>(Mesh::Quad({20, 20})), .material = wavy, .matrix = Mat4(1)});
  renderer->BeginFrame(context->DrawableSize());
  renderer->Draw(camera, list);
  renderer->EndFrame();
  const Bitmap picture = renderer->Read(*camera.target);
  picture.SavePng(testing::TempDir() + "wavy.png");

  // Rows go down from the top: world y 8 is row 24, world y -8 row 40.
  ExpectColor(picture, 32 + 15, 24, go);
  ExpectColor(picture, 32 - 8, 24, ink);
  ExpectColor(picture, 32 - 8, 40, go);
  ExpectColor(picture, 32 + 12, 40, ink);
}

}  // namespace
