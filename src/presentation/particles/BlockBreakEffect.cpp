#include "presentation/particles/BlockBreakEffect.h"

#include <algorithm>
#include <memory>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/EnchantSpell.h"
#include "engine/core/Chance.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockWall.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/MotionHelpers.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

namespace {

/// The enchant spell is on the block that broke: its cubes sparkle as they fly.
bool Enchanted() {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  if (!config || !AbilityController::IsAlive()) return false;
  const auto* spell = dynamic_cast<const EnchantSpell*>(
      AbilityController::Instance()->GetAbilityForEntity(config->enchantAbility.Get()));
  return spell && spell->IsCurrentlyEnchanted;
}

}  // namespace

namespace {

constexpr float CUBE_SIZE = 0.24f;
/// The push of the burst's centre on each cube, and how far it reaches.
constexpr float EXPLOSION_FORCE = 5;
constexpr float EXPLOSION_RADIUS = 3;
/// Light enough that the world's pull drops them out of sight before they go back to the pool.
constexpr float CUBE_MASS = 0.625f;
const Pixel STONE_GREY{122, 119, 140, 255};

/// The pixels the cubes take their colours from: a break material's picture, else grey stone.
Bitmap BreakPicture(const Material& material) {
  const TextureSource source = material.GetTexture("mainTexture");
  const auto* texture = std::get_if<TexturePtr>(&source);
  if (!texture || !*texture) return Bitmap(1, 1, STONE_GREY);
  const Vec4 area = material.GetVector("textureTransform");
  const Bitmap& pixels = (*texture)->Pixels();
  const int x = static_cast<int>(area.x * static_cast<float>(pixels.Width()));
  const int w = std::max(1, static_cast<int>(area.z * static_cast<float>(pixels.Width())));
  const int h = std::max(1, static_cast<int>(area.w * static_cast<float>(pixels.Height())));
  // Uvs count from the bottom, rows from the top.
  const int y = pixels.Height() - static_cast<int>((area.y + area.w) * static_cast<float>(pixels.Height()));
  return pixels.Crop({x, y, w, h});
}

/// A break material's picture as last cut out of its texture, and what it was cut from.
struct CutPicture {
  std::weak_ptr<const Material> material;
  int materialRevision = 0;
  std::weak_ptr<const Texture> texture;
  int textureRevision = 0;
  Bitmap pixels;
};

/// `BreakPicture`, cut out again only when the material or its texture has changed since: a wall breaks several
/// blocks a second, each of the same few materials.
const Bitmap& BreakPictureOf(const MaterialPtr& material) {
  static std::vector<CutPicture> cut;
  std::erase_if(cut, [](const CutPicture& known) { return known.material.expired(); });
  const TextureSource source = material->GetTexture("mainTexture");
  const auto* texture = std::get_if<TexturePtr>(&source);
  const std::shared_ptr<const Texture> from = texture ? *texture : nullptr;
  const int textureRevision = from ? from->Revision() : 0;
  const auto known =
      std::ranges::find_if(cut, [&](const CutPicture& picture) { return picture.material.lock() == material; });
  if (known != cut.end() && known->materialRevision == material->Revision() && known->texture.lock() == from &&
      (!from || known->textureRevision == textureRevision)) {
    return known->pixels;
  }
  CutPicture fresh{material, material->Revision(), from, textureRevision, BreakPicture(*material)};
  if (known != cut.end()) {
    *known = std::move(fresh);
    return known->pixels;
  }
  return cut.emplace_back(std::move(fresh)).pixels;
}

/// The voxeliser's box of one pixel of `colour` at `size`: the box of size 1 grown, which gives the same corners, as
/// halving and doubling lose nothing.
MeshPtr PlainCube(Pixel colour, float size) {
  static const Mesh unit = Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(1, 1, STONE_GREY), true, 1);
  auto cube = std::make_shared<Mesh>();
  std::vector<Vec3> positions;
  positions.reserve(unit.Positions().size());
  for (const Vec3& corner : unit.Positions()) positions.push_back(corner * size);
  cube->SetPositions(std::move(positions));
  cube->SetNormals(unit.Normals());
  cube->SetIndices(unit.Indices());
  cube->SetColors(std::vector<Color>(unit.Colors().size(), Color::FromPixel(colour)));
  cube->SetClosed(true);
  return cube;
}

/// An opaque pixel of the picture, drawn at random; grey when there is none.
Pixel SomeColour(const Bitmap& picture) {
  Dice& dice = Chance::Cosmetic();
  for (int tries = 0; tries < 8 && picture.Width() > 0; ++tries) {
    const Pixel pixel = picture.At(dice.Range(0, picture.Width()), dice.Range(0, picture.Height()));
    if (pixel.a == 255) return pixel;
  }
  return STONE_GREY;
}

MaterialPtr CubeMaterial() {
  static const MaterialPtr material = std::make_shared<Material>("Lit");
  return material;
}

void BuildBurst(GameObject& root) {
  auto& effect = root.AddComponent<BlockBreakEffect>();
  for (int i = 0; i < BlockBreakEffect::CubesPerBurst; ++i) {
    GameObject& cube = GameObject::Create("Cube", &root);
    auto& renderer = cube.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(CubeMaterial());
    renderer.SetSortingOrder(5);
    auto& body = cube.AddComponent<Body>();
    // The burst pulls its cubes itself, with the world's gravity of the moment.
    body.gravityScale = 0;
    auto& push = cube.AddComponent<RigidBodyExplosionHelper>();
    push.LocationOfExplosion = root;
    push.ExplosionForce = EXPLOSION_FORCE;
    push.ExplosionRadius = EXPLOSION_RADIUS;
    auto& script = cube.AddComponent<SingleCubeExplosionScript>();
    script.meshRenderer = renderer;
    script.rigidbody = body;
    script.rigidBodyExplosionHelper = push;
    effect.singleCubeExplosionScripts.emplace_back(script);
    cube.SetActive(false);
  }
}

}  // namespace

void SingleCubeExplosionScript::OnEnable() {
  const int quality = GraphicsQuality();
  if (quality == 1) Object().SetLayer(BlockBreakEffect::MediumQualityLayer);
  if (quality == 2) Object().SetLayer(0);
}

void BlockBreakEffect::changeMat(const Block& blockExploded) {
  AnnounceCheese(blockExploded);
  const BlockWallConfig* config = blockExploded.blockWallConfig;
  static const Bitmap stone(1, 1, STONE_GREY);
  std::vector<const Bitmap*> pictures;
  if (config) {
    for (const MaterialPtr& material : config->blockBreakMaterial) {
      if (material) pictures.push_back(&BreakPictureOf(material));
    }
  }
  if (pictures.empty()) pictures.push_back(&stone);
  Dice& dice = Chance::Cosmetic();
  for (const Ref<SingleCubeExplosionScript>& cube : singleCubeExplosionScripts) {
    if (!cube || !cube->meshRenderer) continue;
    if (blockExploded.BlockMesh) {
      cube->meshRenderer->SetMesh(blockExploded.BlockMesh);
      continue;
    }
    // Without a mesh of its own the block bursts into plain cubes, each in a colour of its picture.
    const Bitmap& picture = *pictures[dice.Range(0, static_cast<int>(pictures.size()))];
    const float size = CUBE_SIZE * dice.Range(0.7f, 1.3f);
    cube->meshRenderer->SetMesh(PlainCube(SomeColour(picture), size));
  }
}

void BlockBreakEffect::AnnounceCheese(const Block& blockExploded) {
  if (!blockExploded.blockData || blockExploded.blockData != BlockData::Cheese()) return;
  if (AchievementEntity::Achievement_FindCheese()->IsUnlocked()) return;
  // The voda pickaxe's power turns blocks to cheese by the dozen; a fanfare for each would drown it.
  if (PickaxePowerController::IsActive() &&
      PickaxeControllerData::Is(PickaxeController::ActivePickaxe(), &PickaxeControllerData::vodaPickaxe))
    return;
  AudioManager::Play(AudioLabel::CheeseFinding, 0);
  if (ResourceManager::imagePulse)
    ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(blockExploded.blockData->Icon.Name()), 0, {});
}

void BlockBreakEffect::startAnimation() {
  Dice& dice = Chance::Cosmetic();
  for (const Ref<SingleCubeExplosionScript>& cube : singleCubeExplosionScripts) {
    if (!cube || !cube->rigidbody) continue;
    cube->rigidbody->velocity = Vec3(0);
    cube->rigidbody->angularVelocity = dice.InsideUnitSphere() * 540.0f;
    cube->Object().SetActive(true);
  }
  if (Enchanted()) {
    for (const Ref<SingleCubeExplosionScript>& cube : singleCubeExplosionScripts) {
      if (cube) Resources::Instantiate(EnchantSpellInit::SPARKLE_TEMPLATE, &cube->Object());
    }
  }
  for (const Ref<SingleCubeExplosionScript>& cube : singleCubeExplosionScripts) {
    if (!cube || !cube->rigidbody) continue;
    const float x = dice.Range(-1.0f, 2.0f), y = dice.Range(-1.0f, 2.0f);
    cube->GetTransform().SetLocalPosition({x, y, -0.5f});
    cube->rigidbody->AddImpulse({x, y, -2});
  }
  for (const Ref<SingleCubeExplosionScript>& cube : singleCubeExplosionScripts) {
    if (cube && cube->rigidBodyExplosionHelper) cube->rigidBodyExplosionHelper->SummonExplosionAtPoint();
  }
  StartRoutine(End());
}

Vec3 BlockBreakEffect::CubePull(float gravity) {
  const Vec3 down{0, -gravity, 0};
  const std::optional<Vec3> sensed = Input::Gravity();
  if (GraphicsQuality() != 2 || !sensed) return down;
  const Vec3 g = *sensed;
  Vec3 pull{g.x * gravity, g.y * gravity, -(g.z * gravity)};
  if (pull.z > 0 && g.y < 0.2f) {
    pull.z = 0;
    pull.y = -gravity;
  } else if (g.y > 0.2f) {
    pull.y = gravity;
  }
  if (pull.x * pull.x + pull.y * pull.y + pull.z * pull.z <= 1e-10f) return down;
  return pull;
}

void BlockBreakEffect::Update() {
  if (SaveData::HasInstance() && SaveData::Instance().blockBreakDisabled) return;
  const float gravity = GameData::IsAlive() ? GameData::Instance()->CurrentGravity : GameData::GRAVITY_CONSTANT;
  const Vec3 change = CubePull(gravity) * (static_cast<float>(Time::DeltaTime()) / CUBE_MASS);
  for (const Ref<SingleCubeExplosionScript>& cube : singleCubeExplosionScripts) {
    if (cube && cube->rigidbody && cube->Object().ActiveInHierarchy()) cube->rigidbody->velocity += change;
  }
}

Routine BlockBreakEffect::End() {
  const bool active = PickaxePowerController::IsActive();
  secondsToWaitBeforeEnd = active && PickaxePowerController::InstantBlockBreakEnabled ? 1.0f : 2.5f;
  // Cubes sink slowly under water and in the moon's low pull, so they need longer to settle.
  const Biome* here = BiomeController::CurrentBiome();
  const BiomeData* kind = here ? here->biomeLocation : nullptr;
  if (kind && (kind->IsOfType(Biomes::Ocean) || (kind->IsOfType(Biomes::Moon) && !active))) secondsToWaitBeforeEnd = 4;
  co_await Wait::Seconds(secondsToWaitBeforeEnd);
  Object().SetActive(false);
  ResourceManager::BlockExplosionPool.emplace_back(Object());
}

void BlockBreakEffect::RegisterTemplate() { Resources::RegisterTemplate(TEMPLATE, BuildBurst); }
