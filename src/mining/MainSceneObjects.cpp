#include "mining/MainSceneObjects.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/art/Art.h"
#include "engine/core/Color.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/WallFraming.h"
#include "mining/biomes/BiomeHelpers.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/wall/ActiveQuadManager.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWallEffects.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeGenerator.h"
#include "pickaxes/effects/PickaxeLevelObjects.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/animation/SceneBehaviours.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/Pixelation.h"
#include "presentation/camera/RainEffect.h"
#include "ui/TapClickHelper.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/legacy/LegacyGUI.h"

namespace {

/// The wall's columns: those the upright view shows and beyond its edges, and as many again at each side that only
/// the sideways view reaches, its camera standing left of the middle.
constexpr int MIDDLE_COLUMNS = 9;
constexpr int SIDE_COLUMNS = (MainSceneObjects::WallColumns - MIDDLE_COLUMNS) / 2;
static_assert(MIDDLE_COLUMNS + 2 * SIDE_COLUMNS == MainSceneObjects::WallColumns);
constexpr int WALL_ROWS = MainSceneObjects::WallRows;
constexpr float TILE_SIZE = MainSceneObjects::TileSize;
/// The crack pictures' pixels show at half the wall's size: 122 x 152 of them, outline included.
constexpr Vec2 CRACK_SIZE{2.94f, 3.66f};
constexpr Vec3 PICKAXE_PIVOT{MainSceneObjects::PickaxePivot[0], MainSceneObjects::PickaxePivot[1],
                             MainSceneObjects::PickaxePivot[2]};
constexpr float PICKAXE_HEIGHT = MainSceneObjects::PickaxeHeight;
/// The trim's set stones, in the slab's own units (32 to its height).
constexpr float TRIM_SIZE = 5;
constexpr Vec3 TRIM_PLACES[] = {{3.5f, 8.5f, 2.5f}, {-3.5f, 9.5f, 2.5f}};

/// The interface's camera. The canvases draw themselves over the world, so it draws no layer of its own: it carries
/// the screen-wide clips that play between the world and the menus, such as the dark that rises in the void.
CameraComponent& BuildUICamera() {
  GameObject& object = GameObject::Create("UICamera");
  auto& component = object.AddComponent<CameraComponent>();
  Camera& camera = component.Settings();
  camera.projection = Camera::Projection::Orthographic;
  camera.clear = Camera::Clear::Nothing;
  camera.layerMask = 0;
  camera.depth = 1;
  DarkMatterEffectHelper::AddIntroTo(object);
  return component;
}

void BuildCamera() {
  GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
  object.GetTransform().SetPosition(Vec3(0, 0, -MainSceneObjects::CameraDistance));
  auto& component = object.AddComponent<CameraComponent>();
  Camera& camera = component.Settings();
  camera.fieldOfView = 60;
  camera.clearColor = Color::Hex(0x14121f);
  object.AddComponent<WallFraming>();
  object.AddComponent<cameraAnimation>();
  CameraEffect::AddTo(object);
  Pixelation::AddTo(object);
  object.AddComponent<RainEffect>().SetEnabled(false);
  auto& controller = object.AddComponent<CameraController>();
  controller.CameraDefinitions = {{CameraController::CameraType::Main, component},
                                  {CameraController::CameraType::UI, BuildUICamera()}};
  controller.Register();
}

/// The scene's one light, just in front of the wall's middle: the centre is bright and the edges fall off into
/// shadow. The biome's look colours it and the lighting effects dim it through the master light beside it.
void BuildLight() {
  GameObject& object = GameObject::Create(std::string(LightComponent::mainName));
  object.GetTransform().SetPosition(Vec3(0, 0.4f, -3.2f));
  auto& component = object.AddComponent<LightComponent>();
  Lighting& light = component.Settings();
  light.kind = Lighting::Kind::Point;
  light.range = 9.5f;
  light.intensity = 1.35f;
  light.color = Color::Hex(0xfff3dc);
  light.ambient = Color(0.16f, 0.15f, 0.2f, 1);
  object.AddComponent<MasterLightScript>().NonShadowLightObject = component;
}

void BuildWall() {
  GameObject& wall = GameObject::Create("BlockWall");
  auto& quads = wall.AddComponent<ActiveQuadManager>();
  const auto tile = std::make_shared<Mesh>(Mesh::Quad(Vec2(TILE_SIZE)));
  std::vector<Ref<MeshRenderer>>* sections[] = {&quads.topQuads, &quads.middleTopQuads, &quads.middleBottomQuads,
                                                &quads.bottomQuads};
  const char* sectionNames[] = {"Top", "MiddleTop", "MiddleBottom", "Bottom"};
  const float left = -TILE_SIZE * (MIDDLE_COLUMNS - 1) / 2;
  const float top = TILE_SIZE * (WALL_ROWS - 1) / 2;
  GameObject* sectionObjects[4] = {};
  const auto place = [&](int s, int row, int column) {
    GameObject& quad = GameObject::Create("Quad", sectionObjects[s]);
    quad.GetTransform().SetPosition(Vec3(left + column * TILE_SIZE, top - row * TILE_SIZE, 0));
    auto& renderer = quad.AddComponent<MeshRenderer>();
    renderer.SetMesh(tile);
    sections[s]->push_back(renderer);
  };
  const auto rowsOf = [](int s) { return std::pair(WALL_ROWS * s / 4, WALL_ROWS * (s + 1) / 4); };
  for (int s = 0; s < 4; ++s) {
    sectionObjects[s] = &GameObject::Create(sectionNames[s], &wall);
    const auto [firstRow, endRow] = rowsOf(s);
    for (int row = firstRow; row < endRow; ++row) {
      for (int column = 0; column < MIDDLE_COLUMNS; ++column) place(s, row, column);
    }
  }
  // The side columns come after the middle ones, so the middle draws as it does without them.
  for (int s = 0; s < 4; ++s) {
    const auto [firstRow, endRow] = rowsOf(s);
    for (int row = firstRow; row < endRow; ++row) {
      for (int side = 1; side <= SIDE_COLUMNS; ++side) {
        place(s, row, -side);
        place(s, row, MIDDLE_COLUMNS - 1 + side);
      }
    }
  }
}

/// The crack lies on the wall where the pickaxe's head strikes: drawn after the tiles and before the pickaxe, and a
/// hair in front of the tiles so that it never fights them for depth.
void BuildCrack() {
  GameObject& crack = GameObject::Create(std::string(BlockLevelManager::CRACK_OVERLAY_NAME));
  crack.GetTransform().SetPosition(Vec3(0.3f, 0.5f, -0.01f));
  auto& renderer = crack.AddComponent<SpriteRenderer>();
  renderer.SetSize(CRACK_SIZE);
  renderer.SetSortingOrder(1);
  renderer.SetEnabled(false);
  UIWallOverlay::AddTo(crack);
}

/// The area that takes taps: its corners lie on the wall, around the origin.
void BuildTapArea() {
  GameObject& area = GameObject::Create("TapClickArea");
  area.GetTransform().SetPosition(Vec3(0, 0.3f, 0));
  auto& collider = area.AddComponent<Collider>();
  collider.size = Vec3(6.4f, 8.4f, 0.2f);
  area.AddComponent<TapClickArea>();
}

/// Stones set in the pickaxe's head, more of them at higher picture levels: none up to level 3, one from 4, two from
/// 7. They are cut gems rather than stars, so that nobody takes them for the star that marks a favourite pickaxe.
void BuildTrim(GameObject& graphic, PickaxeLevelGameObjectHelper& levels) {
  const SpritePtr gem = Art::Get("pickaxes/level_gem");
  std::vector<Ref<GameObject>> trims;
  for (int stars = 0; stars <= 2; ++stars) {
    GameObject& trim = GameObject::Create("Trim" + std::to_string(stars), &graphic);
    for (int i = 0; i < stars; ++i) {
      GameObject& shine = GameObject::Create("Gem", &trim);
      // In the slab's own units, before the template turns it: the head's upper end, just in front of the slab.
      shine.GetTransform().SetLocalPosition(TRIM_PLACES[i]);
      auto& renderer = shine.AddComponent<SpriteRenderer>();
      renderer.SetSprite(gem);
      renderer.SetSize(Vec2(TRIM_SIZE));
      renderer.SetSortingOrder(11);
    }
    trims.push_back(trim);
  }
  for (int level = 1; level <= 9; ++level) levels.LevelGameObjectDefinitions.push_back({level, trims[(level - 1) / 3]});
}

}  // namespace

void MainSceneObjects::BuildPickaxe(GameObject& root) {
  root.GetTransform().SetPosition(PICKAXE_PIVOT);
  auto& script = root.AddComponent<PickaxeScript>();
  GameObject& graphic = GameObject::Create("Graphic", &root);
  graphic.GetTransform().SetLocalScale(Vec3(PICKAXE_HEIGHT / PickaxeGenerator::ModelHeight));
  graphic.GetTransform().SetLocalEulerAngles(Vec3(0, 180, 0));
  auto& model = graphic.AddComponent<MeshRenderer>();
  model.SetSortingOrder(10);
  // The wall's light would darken and colour it; shaded on its own it shows the colours of its picture in Items.
  model.SetSharedMaterial(std::make_shared<Material>("Shaded/Glow"));
  GameObject& glowObject = GameObject::Create("Glow", &graphic);
  auto& halo = glowObject.AddComponent<MeshRenderer>();
  halo.SetSortingOrder(11);
  halo.SetSharedMaterial(std::make_shared<Material>("Glow"));
  auto& generator = graphic.AddComponent<PickaxeGenerator>();
  generator.combinedMeshRenderer = model;
  generator.haloRenderer = halo;
  script.pickaxeGenerator = generator;
  root.AddComponent<PickaxeGlowScript>().baseRenderers = {model, halo};
  BuildTrim(graphic, root.AddComponent<PickaxeLevelGameObjectHelper>());
  root.AddComponent<TapClickHelper>().OnTap += {script, [&script] { script.SwingPickaxe(); }};
}

void MainSceneObjects::RegisterTemplates() {
  Resources::RegisterTemplate(std::string(PickaxeScript::TEMPLATE), &MainSceneObjects::BuildPickaxe);
  RegisterBiomeEffectTemplates();
  RegisterBlockWallEffectTemplates();
  BlackholeEffect::RegisterTemplate();
}

void MainSceneObjects::Build() {
  BuildCamera();
  BuildLight();
  BuildWall();
  BuildCrack();
  BuildTapArea();
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  LegacyGUI::Build();
}
