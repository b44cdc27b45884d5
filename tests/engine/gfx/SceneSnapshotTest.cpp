// Builds a small scene of the game's kind and draws it offscreen at phone size, leaving "scene.png" in the test's
// temporary folder to look at: a lit wall of stone tiles, a pickaxe standing out of it, and a burst of chips.
#include <gtest/gtest.h>

#include "engine/art/Art.h"
#include "engine/core/Chance.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"

namespace {

const Vec2i phone{540, 960};

float Luminance(Pixel p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

/// The mean brightness of a square of the picture, `half` pixels each way from (x, y).
float MeanLuminance(const Bitmap& picture, int x, int y, int half) {
  float sum = 0;
  int count = 0;
  for (int dy = -half; dy <= half; ++dy) {
    for (int dx = -half; dx <= half; ++dx, ++count) sum += Luminance(picture.At(x + dx, y + dy));
  }
  return sum / static_cast<float>(count);
}

void BuildWall() {
  const MaterialPtr stone = SpriteMaterial(*Art::Get("blocks/stone/tile"), "Lit");
  const auto quad = std::make_shared<Mesh>(Mesh::Quad());
  GameObject& wall = GameObject::Create("Wall");
  for (int row = -7; row <= 7; ++row) {
    for (int column = -4; column <= 4; ++column) {
      GameObject& tile = GameObject::Create("Tile", &wall);
      tile.GetTransform().SetLocalPosition({column, row, 0});
      auto& renderer = tile.AddComponent<MeshRenderer>();
      renderer.SetMesh(quad);
      renderer.SetSharedMaterial(stone);
    }
  }
  // The wall is lit from the centre and falls off into shadow towards its edges.
  auto& light = GameObject::Create("WallLight").AddComponent<LightComponent>();
  light.GetTransform().SetPosition({0, 0, -3});
  light.Settings() = {
      .kind = Lighting::Kind::Point, .range = 8, .intensity = 1.1f, .ambient = {0.22f, 0.22f, 0.25f, 1}};
}

void BuildPickaxe() {
  const Bitmap picture = Art::Get("pickaxes/diamondpickaxe")->Pixels();
  Mesh mesh = Voxelizer::VoxelUtil::VoxelizeTexture2D(picture, false, 32.0f / static_cast<float>(picture.Height()));
  auto material = std::make_shared<Material>("Lit");
  material->SetTexture("mainTexture", Voxelizer::VoxelUtil::GenerateTextureMap(mesh, picture));

  GameObject& pickaxe = GameObject::Create("Pickaxe");
  pickaxe.GetTransform().SetPosition({0.6f, -0.8f, -1.5f});
  pickaxe.GetTransform().SetLocalScale(Vec3(0.12f));
  pickaxe.GetTransform().SetLocalEulerAngles({-10, 25, 0});
  auto& renderer = pickaxe.AddComponent<MeshRenderer>();
  renderer.SetMesh(std::make_shared<Mesh>(std::move(mesh)));
  renderer.SetSharedMaterial(material);
}

void BuildChips() {
  GameObject& chips = GameObject::Create("Chips");
  chips.GetTransform().SetPosition({-1, 1.5f, -0.5f});
  auto& emitter = chips.AddComponent<ParticleEmitter>();
  emitter.SetPlayOnStart(false);
  ParticleSettings& settings = emitter.System().settings;
  settings.lifetime = 2;
  settings.startSpeed = {1.5f, 3};
  settings.startSize = {0.12f, 0.25f};
  settings.startColorMin = Color::Hex(0x7a778c);
  settings.startColorMax = Color::Hex(0xc9c5d9);
  settings.gravityModifier = 0.3f;
  settings.spread = 180;
  settings.space = ParticleSettings::Space::World;
  emitter.Emit(40);
}

TEST(SceneSnapshot, DrawsALitWallAPickaxeAndChipsAtPhoneSize) {
  auto context = OffscreenContext::Create(phone);
  if (!context) GTEST_SKIP() << "no GL context: " << OffscreenContext::Failure();
  Frames::UseVirtualClock();
  Chance::Seed(7);
  Input::Resize(phone);
  Input::NextFrame();
  Graphics::Attach();
  EXPECT_FALSE(Graphics::DeviceName().empty()) << "the driver names the card the game asks about";

  auto& camera = GameObject::Create("MainCamera").AddComponent<CameraComponent>();
  camera.GetTransform().SetPosition({0, 0, -10});
  camera.Settings().clearColor = Color::Hex(0x14121f);
  BuildWall();
  BuildPickaxe();
  BuildChips();
  // The first frame draws every tile of the wall; the frames after may put the still wall back from a copy of it.
  Frames::Run(1);
  EXPECT_GT(Graphics::Stats().triangles, 9 * 15 * 2);
  Frames::Run(19);

  const Bitmap picture = Graphics::Capture();
  picture.SavePng(testing::TempDir() + "scene.png");
  ASSERT_EQ(picture.Width(), phone.x);
  ASSERT_EQ(picture.Height(), phone.y);

  // Tiles in the middle are lit; towards the corners they sink into shadow, and beyond the wall lies the background.
  const float middle = MeanLuminance(picture, 150, 420, 20), corner = MeanLuminance(picture, 30, 40, 20);
  EXPECT_GT(middle, corner * 1.5f) << middle << " in the middle, " << corner << " in a corner";

  // The pickaxe's crystal head stands up and to the right of its handle's end, as in its picture.
  const Vec3 head = camera.Placed().WorldToScreenPoint({1.9f, 0.5f, -1.5f}, Vec2(phone));
  const Vec3 foot = camera.Placed().WorldToScreenPoint({-0.7f, -2.1f, -1.5f}, Vec2(phone));
  EXPECT_GT(head.x, foot.x);
  EXPECT_GT(head.y, foot.y);

  Graphics::Detach();
}

}  // namespace
