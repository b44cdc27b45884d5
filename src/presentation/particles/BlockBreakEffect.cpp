#include "presentation/particles/BlockBreakEffect.h"

#include <algorithm>

#include "engine/core/Chance.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockWall.h"

namespace {

constexpr float CUBE_SIZE = 0.24f;

/// The pixels a burst takes its colours from: the block's break material's picture, else grey stone.
Bitmap BreakPicture(const Block& block) {
  const BlockWallConfig* config = block.blockWallConfig;
  if (config && !config->blockBreakMaterial.empty()) {
    const TextureSource source = config->blockBreakMaterial.front()->GetTexture("mainTexture");
    if (const auto* texture = std::get_if<TexturePtr>(&source); texture && *texture) {
      const Vec4 area = config->blockBreakMaterial.front()->GetVector("textureTransform");
      const Bitmap& pixels = (*texture)->Pixels();
      const int x = static_cast<int>(area.x * static_cast<float>(pixels.Width()));
      const int w = std::max(1, static_cast<int>(area.z * static_cast<float>(pixels.Width())));
      const int h = std::max(1, static_cast<int>(area.w * static_cast<float>(pixels.Height())));
      // Uvs count from the bottom, rows from the top.
      const int y = pixels.Height() - static_cast<int>((area.y + area.w) * static_cast<float>(pixels.Height()));
      return pixels.Crop({x, y, w, h});
    }
  }
  return Bitmap(1, 1, Pixel{122, 119, 140, 255});
}

/// An opaque pixel of the picture, drawn at random; grey when there is none.
Pixel SomeColour(const Bitmap& picture) {
  Dice& dice = Chance::Cosmetic();
  for (int tries = 0; tries < 8 && picture.Width() > 0; ++tries) {
    const Pixel pixel = picture.At(dice.Range(0, picture.Width()), dice.Range(0, picture.Height()));
    if (pixel.a == 255) return pixel;
  }
  return Pixel{122, 119, 140, 255};
}

MaterialPtr CubeMaterial() {
  static const MaterialPtr material = std::make_shared<Material>("Lit");
  return material;
}

}  // namespace

void BlockBreakEffect::Burst(const Block& block, Vec3 origin) {
  const Bitmap picture = BreakPicture(block);
  Dice& dice = Chance::Cosmetic();
  for (int i = 0; i < CubesPerBurst; ++i) {
    GameObject& cube = GameObject::Create("BlockBreakCube");
    const Vec2 spread = dice.InsideUnitCircle();
    cube.GetTransform().SetPosition(origin + Vec3(spread.x * 1.2f, spread.y * 1.2f, -0.3f));
    cube.GetTransform().SetLocalEulerAngles(Vec3(dice.Range(0.0f, 360.0f), dice.Range(0.0f, 360.0f), 0));
    auto& renderer = cube.AddComponent<MeshRenderer>();
    const float size = CUBE_SIZE * dice.Range(0.7f, 1.3f);
    renderer.SetMesh(
        std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(1, 1, SomeColour(picture)), true, size)));
    renderer.SetSharedMaterial(CubeMaterial());
    renderer.SetSortingOrder(5);
    auto& body = cube.AddComponent<Body>();
    // Out of the wall towards the player, mostly up and to the sides, then down under gravity.
    body.velocity = Vec3(spread.x * 4.5f, 3.0f + dice.Range(0.0f, 3.5f), -dice.Range(0.8f, 2.2f));
    body.angularVelocity = Vec3(dice.Range(-540.0f, 540.0f), dice.Range(-540.0f, 540.0f), dice.Range(-360.0f, 360.0f));
    body.gravityScale = 1.6f;
    cube.AddComponent<BlockBreakEffect>();
  }
}

void BlockBreakEffect::Start() { Invoke({this, &BlockBreakEffect::Vanish}, CubeLifetime); }

void BlockBreakEffect::Vanish() { Destroy(Object()); }
