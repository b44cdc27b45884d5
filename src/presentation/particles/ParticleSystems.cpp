#include "presentation/particles/ParticleSystems.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "platform/PlatformController.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/particles/BlockBreakEffect.h"
#include "presentation/particles/BlockExplosionSpriteScript.h"
#include "presentation/particles/Emitters.h"
#include "save/SaveSystem.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

void ParticleSystemManager::Start() {
  if (auto biomes = BiomeController::Instance()) biomes->BiomeChange += {this, &ParticleSystemManager::OnBiomeChange};
  UpdateGravity();
}

void ParticleSystemManager::UpdateGravity() {
  const Ref<GameData> game = GameData::Instance();
  if (!game) return;
  // The moon, the ocean and mars set their own pull as their effects come up; every other biome has the standard one.
  const Biome* here = BiomeController::CurrentBiome();
  const BiomeData* kind = here ? here->biomeLocation : nullptr;
  const bool ownPull =
      kind && (kind->IsOfType(Biomes::Moon) || kind->IsOfType(Biomes::Ocean) || kind->IsOfType(Biomes::Mars));
  if (!ownPull) game->CurrentBiomeGravity = GameData::GRAVITY_CONSTANT;
  game->UpdateGravity();
}

void ParticleSystemManager::OnCreepExplosion() {
  if (GraphicsQuality() > 0) Resources::Instantiate(ParticleSystemManagerData::Instance()->CreepParticleSystem);
}

void ParticleSystemManager::OnPickaxeUnlock() {
  Resources::Instantiate(ParticleSystemManagerData::Instance()->PickUnlockStars);
}

void ParticleQualityGate::Start() {
  const int quality = GraphicsQuality();
  const bool wanted = (quality == 0 && LowQuality) || (quality == 1 && MediumQuality) || (quality == 2 && HighQuality);
  if (wanted && particleSystemTarget) particleSystemTarget->Play();
}

void ParticleSystemSpecialDeviceChange::Start() {
  const Ref<GameObject>& chosen = PlatformController::IsLowEndGraphicsDevice() ? SpecialDeviceParticleSystemEnable
                                                                               : RegularDeviceParticleSystemEnable;
  if (chosen) chosen->SetActive(true);
}

void SpriteRotator::Update() { GetTransform().Rotate({0, 0, rateOfRotation * static_cast<float>(Time::DeltaTime())}); }

bool RunicPurchasedParticleSystem::Spawn(int count) {
  if (GraphicsQuality() == 0 || !Resources::HasTemplate(TEMPLATE)) return false;
  GameObject* made = Resources::Instantiate(TEMPLATE);
  auto* shower = made ? made->GetComponent<RunicPurchasedParticleSystem>() : nullptr;
  if (!shower) return false;
  shower->StartRunicFlow(count);
  shower->Invoke({shower, [shower] { Destroy(shower->Object()); }}, Lifetime);
  return true;
}

void RunicPurchasedParticleSystem::StartRunicFlow(int count) {
  if (!runicParticleSystem) return;
  ParticleSettings& settings = runicParticleSystem->System().settings;
  settings.bursts = {{.time = 0, .count = std::min(count, 500)}};
  AudioManager::Play(runicFallAudio, 0);
  Invoke({this, &RunicPurchasedParticleSystem::Release}, 0.5);
}

void RunicPurchasedParticleSystem::OnParticleCollision() {
  if (isPlaying) return;
  isPlaying = true;
  Invoke({this, &RunicPurchasedParticleSystem::PopupSound}, 0.1);
}

void RunicPurchasedParticleSystem::PopupSound() {
  AudioManager::PlayRunicAdd();
  isPlaying = false;
}

void psSparkle::Start() {
  if (auto biomes = BiomeController::Instance()) {
    biomes->BlockMaterialUpdate -= {this, &psSparkle::RefreshParticleSystem};
    biomes->BlockMaterialUpdate += {this, &psSparkle::RefreshParticleSystem};
  }
  RefreshParticleSystem();
}

void psSparkle::OnDestroy() {
  if (World::Get().IsQuitting()) return;
  if (auto biomes = BiomeController::Instance())
    biomes->BlockMaterialUpdate -= {this, &psSparkle::RefreshParticleSystem};
}

void psSparkle::RefreshParticleSystem() {
  Biome* biome = BiomeController::CurrentBiome();
  const Block* block = biome ? biome->currentBlock.get() : nullptr;
  if (!SaveSystem::loadSucceeded || !block || !block->blockData || !block->blockData->isRareBlock) {
    Object().SetActive(false);
    return;
  }
  const auto look =
      BlockLevelManager::IsAlive() ? BlockLevelManager::Instance()->GetBlockWallResource(block->blockData) : nullptr;
  if (!look || !look->HasSparkleColors()) return;
  AudioManager::Play(discoverGem, 0);
  Object().SetActive(true);
  for (const Ref<ParticleEmitter>& emitter : {particleSystemSparkle, glowParticleSystemSparkle}) {
    if (emitter) emitter->System().settings.colorOverLifetime = look->gradientColor;
  }
}

void psChest::Awake() {
  if (Instance && Instance.Get() != this) {
    Destroy(Object());
    return;
  }
  Instance = *this;
}

void psChest::OnDestroy() {
  if (Instance.Get() == this) Instance = {};
}

namespace {

/// The cube a block's cubes take when its look has no break mesh of its own: a small block, its picture on every face.
const MeshPtr& StageCube() {
  static const MeshPtr cube = std::make_shared<Mesh>(Mesh::Cube());
  return cube;
}

}  // namespace

void psChest::SetBlockParticleSystems(const std::vector<const BlockData*>& blocks) {
  if (!BlockLevelManager::IsAlive()) return;
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  for (size_t i = 0; i < std::min(blocks.size(), ChestParticleSystems.size()); ++i) {
    const auto look = wall.GetBlockWallResource(blocks[i]);
    ParticleEmitter* emitter = ChestParticleSystems[i].Get();
    if (!look || !emitter) continue;
    ParticleSettings& settings = emitter->System().settings;
    settings.shape = ParticleSettings::Shape::Mesh;
    settings.mesh = look->BlockBreakMesh ? look->BlockBreakMesh : StageCube();
    for (const BlockWallConfig& config : look->blockWallConfigs) {
      if (config.blockBreakMaterial.empty()) continue;
      emitter->SetSharedMaterial(config.blockBreakMaterial.front());
      break;
    }
  }
}

void psChest::emissionRate(int rate) {
  for (const Ref<ParticleEmitter>& emitter : ChestParticleSystems) {
    if (emitter) emitter->System().settings.rateOverTime = static_cast<float>(rate);
  }
}

void psChest::play() {
  for (const Ref<ParticleEmitter>& emitter : ChestParticleSystems) {
    if (emitter) emitter->Play();
  }
}

void psChest::stop() {
  for (const Ref<ParticleEmitter>& emitter : ChestParticleSystems) {
    if (emitter) emitter->Stop();
  }
}

void psChest::clear() {
  for (const Ref<ParticleEmitter>& emitter : ChestParticleSystems) {
    if (emitter) emitter->System().Clear();
  }
}

void psChest::ShowIn(RenderImage& image, Vec2 area, Vec2 from) {
  if (!chestCamera || area.x <= 0 || area.y <= 0) return;
  const auto corners = RectOf(image.Object()).WorldCorners();
  const Vec2 extent = glm::abs(Vec2(corners[2]) - Vec2(corners[0]));
  const Vec2i size(std::max(1, static_cast<int>(std::lround(extent.x))),
                   std::max(1, static_cast<int>(std::lround(extent.y))));
  Camera& view = chestCamera->Settings();
  if (!view.target || view.target->Size() != size) view.target = std::make_shared<RenderTarget>(size);
  if (image.Picture() != view.target) image.SetPicture(view.target);
  // The picture has the area's shape, so its height alone sets the scale both ways: at rest the plane the cubes fly
  // in fills it exactly, and a closer view enlarges it about the middle, so the mouth is drawn in to stay on the chest.
  const float restSlope = std::tan(glm::radians(REST_FIELD_OF_VIEW) / 2);
  const float slope = std::tan(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)) / 2);
  const float halfHeight = area.y / 2 / UNITS;
  chestCamera->Object().GetTransform().SetLocalPosition(Vec3(0, 0, -halfHeight / restSlope));
  if (mouth) mouth->GetTransform().SetLocalPosition(Vec3(from / UNITS * (slope / restSlope), 0));
}

Color psBiomeChange::StartColorFor(const BiomeData& biome) {
  const Color fallback{0, 0.5f, 0, 1};
  if (!biome.hasBiomeTypeForBackwardsCompatibility) return fallback;
  switch (biome.biomeType) {
    case Biomes::Plain:
      return {0.08f, 0.5f, 0, 1};
    case Biomes::Desert:
      return {0.87f, 0.87f, 0.4f, 1};
    case Biomes::Snow:
      return {1, 1, 1, 1};
    case Biomes::Cave:
      return {0.5f, 0.5f, 0.5f, 1};
    case Biomes::Nether:
      return {0.32f, 0, 0.32f, 1};
    case Biomes::Jungle:
      return {0.49f, 1, 0, 1};
    default:
      return fallback;
  }
}

float psBiomeChange::SecondsBeforeChange(const BiomeData& biome) {
  if (biome.IsOfType(Biomes::Mesa)) return 1.0f;
  if (biome.IsOfType(Biomes::Moon)) return 2.25f;
  return 0.5f;
}

void psBiomeChange::changeBiome(const BiomeData& biome, float delay, Callback<> travel) {
  changing = true;
  StartRoutine(ChangeBiome(&biome, delay, std::move(travel)));
}

void psBiomeChange::SetMotesFree() {
  // The veil that carried the burst goes before the motes have flown: they finish on their own and then go too.
  Object().SetParent(nullptr, true);
  biomePS->SetDestroyWhenDone(true);
}

const std::string& psBiomeChange::ClipFor(const BiomeData& biome) const {
  if (!biome.hasBiomeTypeForBackwardsCompatibility) return plainBiomeAudioEffect;
  switch (biome.biomeType) {
    case Biomes::Desert:
      return desertBiomeAudioEffect;
    case Biomes::Snow: {
      const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
      return season && season == SeasonEntity::WinterSeasonEntity() ? winterBiomeAudioEffect : snowBiomeAudioEffect;
    }
    case Biomes::Cave:
      return caveBiomeAudioEffect;
    case Biomes::Nether:
      return netherBiomeAudioEffect;
    case Biomes::Jungle:
      return jungleBiomeAudioEffect;
    default:
      return plainBiomeAudioEffect;
  }
}

Routine psBiomeChange::ChangeBiome(const BiomeData* biome, float delay, Callback<> travel) {
  co_await Wait::Seconds(delay);
  const Color color = StartColorFor(*biome);
  if (biome->IsOfType(Biomes::Mesa)) {
    shouldPlayDefaultParticleSystem = false;
    Resources::Instantiate(MESA_EFFECT);
    co_await Wait::Seconds(0.5);
  } else if (biome->IsOfType(Biomes::Ocean)) {
    shouldPlayDefaultParticleSystem = false;
    if (!ResourceManager::OceanBiomeEffect) {
      if (GameObject* made = Resources::Instantiate(OCEAN_EFFECT)) ResourceManager::OceanBiomeEffect = *made;
    }
  } else if (biome->IsOfType(Biomes::Moon)) {
    shouldPlayDefaultParticleSystem = false;
    co_await Wait::Seconds(1.75);
  } else {
    if (biomePS) {
      ParticleSettings& settings = biomePS->System().settings;
      // A little spread about the kind's colour, so that the burst does not read as one flat blot.
      settings.startColorMin = (color * 0.75f).WithAlpha(1);
      settings.startColorMax = (color * 0.7f + Color::White * 0.3f).WithAlpha(1);
    }
    AudioManager::Play(AudioManager::ClipOrNone(ClipFor(*biome)), 0);
  }
  if (shouldPlayDefaultParticleSystem) {
    if (GraphicsQuality() > 0) {
      if (biomePS) {
        SetMotesFree();
        biomePS->Play();
      }
    } else if (UIMainCanvas* canvas = UIMainCanvas::instance(); canvas && canvas->backgroundFadeGUI) {
      canvas->backgroundFadeGUI->FadeInWithHold(0.25f, 0.5f, color);
    }
  }
  co_await Wait::Seconds(0.5);
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->ResetCrack();
  if (travel) {
    travel();
  } else if (BiomeController::IsAlive()) {
    BiomeController::Instance()->SetBiome(*biome, false, false, false);
  }
  shouldPlayDefaultParticleSystem = true;
  changing = false;
}

namespace {

/// Gold stars bursting outward when a pickaxe is unlocked.
void BuildStars(GameObject& root, int count, Color from, Color to, float speed) {
  root.GetTransform().SetPosition({0, 0, -1.5f});
  auto& stars = root.AddComponent<ParticleEmitter>();
  stars.SetSharedMaterial(std::make_shared<Material>("Particles/Additive"));
  stars.SetDestroyWhenDone(true);
  Emitters::SetSpray(stars, {.burst = count,
                             .duration = 0.2f,
                             .lifetime = {0.6f, 1.2f},
                             .speed = {speed * 0.5f, speed},
                             .size = {0.1f, 0.3f},
                             .spread = 180,
                             .colorMin = from,
                             .colorMax = to,
                             .gravity = 0.2f,
                             .world = false});
}

void BuildRunicShower(GameObject& root) {
  root.GetTransform().SetPosition({0, 5, -1});
  auto& grains = root.AddComponent<ParticleEmitter>();
  grains.SetPlayOnStart(false);
  grains.SetSharedMaterial(std::make_shared<Material>("Particles/Additive"));
  ParticleSettings& settings = grains.System().settings;
  settings.looping = false;
  settings.duration = 0.5f;
  settings.rateOverTime = 0;
  settings.maxParticles = 500;
  settings.lifetime = {2, 3};
  settings.radius = 2;
  settings.startSpeed = {0, 1};
  settings.spread = 180;
  settings.startSize = {0.06f, 0.14f};
  settings.startColorMin = Color::Hex(0xb678ff);
  settings.startColorMax = Color::Hex(0xe0c8ff);
  settings.gravityModifier = 0.5f;
  auto& shower = root.AddComponent<RunicPurchasedParticleSystem>();
  shower.runicParticleSystem = grains;
  if (Sounds::Has("runic_fall")) shower.runicFallAudio = Sounds::Clip("runic_fall");
}

}  // namespace

/// Glints over the wall's face and a slow glow behind them.
void BuildSparkle(GameObject& root) {
  root.GetTransform().SetPosition({0, 0, -1.2f});
  const auto additive = std::make_shared<Material>("Particles/Additive");
  auto& glints = GameObject::Create("Glints", &root).AddComponent<ParticleEmitter>();
  glints.SetSharedMaterial(additive);
  Emitters::SetSpray(glints, {.rate = 14,
                              .lifetime = {0.5f, 1.1f},
                              .speed = {0, 0.2f},
                              .size = {0.06f, 0.18f},
                              .radius = 1.8f,
                              .spread = 180,
                              .world = false,
                              .fades = false});
  GameObject& glow = GameObject::Create("Glow", &root);
  auto& glows = glow.AddComponent<ParticleEmitter>();
  // Each is a wide light that fades out to its rim: a plain square of that size would stand on the wall as a pale box.
  glows.SetSharedMaterial(Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(glows, {.rate = 2,
                             .lifetime = {1.5f, 2.5f},
                             .speed = {0, 0.05f},
                             .size = {1.2f, 2.0f},
                             .radius = 0.8f,
                             .colorMin = Color::White.WithAlpha(0.25f),
                             .colorMax = Color::White.WithAlpha(0.25f),
                             .world = false,
                             .fades = false});
  // A weak graphics device shows the glints alone: the glow's wide soft sprites cost it too much fill.
  glow.SetActive(false);
  root.AddComponent<ParticleSystemSpecialDeviceChange>().RegularDeviceParticleSystemEnable = glow;
  // It lights the block on the wall, so a fight's arena has none of it.
  UIWallOverlay::AddTo(root);
  auto& sparkle = root.AddComponent<psSparkle>();
  sparkle.particleSystemSparkle = glints;
  sparkle.glowParticleSystemSparkle = glows;
  if (Sounds::Has("discover_gem")) sparkle.discoverGem = Sounds::Clip("discover_gem");
}

/// A ring of motes thrown out from the middle of the wall.
void BuildBiomeChange(GameObject& root) {
  root.GetTransform().SetPosition({0, 0, -1.5f});
  auto& motes = root.AddComponent<ParticleEmitter>();
  motes.SetPlayOnStart(false);
  motes.SetSharedMaterial(Emitters::SoftDot("Particles/Alpha"));
  // The colours are the new biome's, set as the burst goes off.
  Emitters::SetSpray(motes, {.burst = 80,
                             .lifetime = {0.9f, 1.6f},
                             .speed = {3, 7},
                             .size = {0.15f, 0.45f},
                             .radius = 0.4f,
                             .spread = 180,
                             .gravity = 0.15f,
                             .world = false});
  ParticleSettings& settings = motes.System().settings;
  settings.colorOverLifetime.keys = {{0, Color::White}, {0.7f, Color::White}, {1, Color::Clear}};
  settings.sizeOverLifetime.keys = {{0, 1}, {1, 0.4f}};
  auto& change = root.AddComponent<psBiomeChange>();
  change.biomePS = motes;
  // What greets the player on arrival, by the kind of the biome.
  change.plainBiomeAudioEffect = "biome_arrive";
  change.desertBiomeAudioEffect = "biome_arrive_desert";
  change.snowBiomeAudioEffect = "biome_arrive_snow";
  change.winterBiomeAudioEffect = "biome_arrive_winter";
  change.caveBiomeAudioEffect = "biome_arrive_cave";
  change.netherBiomeAudioEffect = "biome_arrive_nether";
  change.jungleBiomeAudioEffect = "biome_arrive_jungle";
}

/// The mesa's own arrival, in place of the burst: a gust of red sand across the wall, and a haze of it over the view
/// that clears as the player arrives and then goes with the gust.
void BuildMesaArrival(GameObject& root) {
  constexpr float SECONDS = 3;
  root.GetTransform().SetPosition({-5, 0.5f, -2});
  auto& sand = root.AddComponent<ParticleEmitter>();
  sand.SetSharedMaterial(Emitters::SoftDot("Particles/Alpha"));
  Emitters::SetSpray(sand, {.rate = 160,
                            .lifetime = {1.2f, 1.9f},
                            .speed = {5, 9},
                            .size = {0.08f, 0.28f},
                            .radius = 4,
                            .spread = 12,
                            .colorMin = Color::Hex(0xb4502a),
                            .colorMax = Color::Hex(0xf0b070)});
  ParticleSettings& gust = sand.System().settings;
  gust.direction = {1, 0.1f, 0};
  // One gust, spent before the object goes.
  gust.looping = false;
  gust.duration = 1;
  GameObject& canvas = kit::MakeCanvas("MesaHaze", UIMainCanvas::BackgroundOrder - 1);
  canvas.SetParent(&root, false);
  GameObject& haze = kit::MakePart(canvas, "Haze");
  RectOf(haze).Fill();
  auto& tint = haze.AddComponent<Image>();
  tint.SetColor(Color::Hex(0xc8643c, 0.45f));
  tint.SetRaycastTarget(false);
  auto& lifetime = root.AddComponent<AutoDestroyGameObject>();
  lifetime.SecondsBeforeDestroyingGameObject = SECONDS;
  lifetime.FadeCanvasWithDelay = true;
  lifetime.CGtoFade = canvas.AddComponent<CanvasGroup>();
}

namespace {

/// Far from the wall and the activities' stages, where no other camera looks.
const Vec3 CHEST_STAGE_AT{-900, -800, 0};
/// One emitter a kind of block shown; a chest of fewer kinds gives them more than one each.
constexpr int CHEST_EMITTERS = 6;

/// The stage of a chest's blocks: a camera that films them against nothing, its own light, and the emitters, each
/// throwing one cube as it starts and then as many a second as the scene asks, up out of the chest's mouth and back
/// down past it, tumbling and shrinking away.
void BuildChestBlocks(GameObject& root) {
  root.GetTransform().SetPosition(CHEST_STAGE_AT);
  root.SetLayer(psChest::LAYER);
  GameObject& eye = GameObject::Create("ChestCamera", &root);
  eye.SetLayer(psChest::LAYER);
  eye.GetTransform().SetLocalPosition(Vec3(0, 0, -10));
  auto& camera = eye.AddComponent<CameraComponent>();
  Camera& view = camera.Settings();
  view.projection = Camera::Projection::Perspective;
  view.fieldOfView = psChest::REST_FIELD_OF_VIEW;
  view.nearClip = 0.1f;
  view.farClip = 30;
  view.clearColor = Color::Clear;
  view.layerMask = 1u << psChest::LAYER;
  // Never the window: until the scene shows it somewhere, it films into a picture of its own.
  view.target = std::make_shared<RenderTarget>(Vec2i(16));
  // The stage draws in on the cubes as they burst out.
  auto& closeUp = eye.AddComponent<ChangeSettingPerPlatform>();
  closeUp.CameraInstance = camera;
  closeUp.FieldOfView = psChest::OPEN_FIELD_OF_VIEW;
  closeUp.ShouldAnimate = true;
  closeUp.activeGooglePlay = true;
  GameObject& sun = GameObject::Create("ChestLight", &root);
  sun.SetLayer(psChest::LAYER);
  sun.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(40.0f), glm::normalize(Vec3(1, -0.7f, 0))));
  Lighting& light = sun.AddComponent<LightComponent>().Settings();
  light.ambient = Color(0.62f, 0.6f, 0.66f, 1);
  light.intensity = 0.75f;
  GameObject& mouth = GameObject::Create("Mouth", &root);
  mouth.SetLayer(psChest::LAYER);
  auto& chest = root.AddComponent<psChest>();
  chest.chestCamera = camera;
  chest.mouth = mouth;
  // Gold nuggets until the chest's blocks are known.
  auto gold = std::make_shared<Material>("Lit");
  gold->SetColor("color", Color::Hex(0xffc83d));
  for (int index = 0; index < CHEST_EMITTERS; ++index) {
    auto& emitter = Emitters::AddQuiet(mouth, "Blocks", Vec3(0), gold);
    emitter.Object().SetLayer(psChest::LAYER);
    Emitters::SetSpray(emitter, {.burst = 1,
                                 .duration = 0.6f,
                                 .lifetime = {1.5f, 2.1f},
                                 .speed = {4.5f, 7.0f},
                                 .size = {0.22f, 0.34f},
                                 .radius = 0.45f,
                                 .spread = 34,
                                 .gravity = 1.5f,
                                 .fades = false});
    ParticleSettings& settings = emitter.System().settings;
    settings.shape = ParticleSettings::Shape::Mesh;
    settings.mesh = StageCube();
    settings.startRotation = {0, 360};
    settings.rotationSpeed = {160, 520};
    settings.maxParticles = 80;
    // Out of the mouth growing, and away shrinking at the end of the fall.
    settings.sizeOverLifetime.keys = {{0, 0.3f}, {0.1f, 1}, {0.8f, 1}, {1, 0}};
    chest.ChestParticleSystems.emplace_back(emitter);
  }
}

}  // namespace

void RegisterParticleTemplates() {
  Resources::RegisterTemplate(psChest::TEMPLATE, BuildChestBlocks);
  Resources::RegisterTemplate(psBiomeChange::TEMPLATE, BuildBiomeChange);
  Resources::RegisterTemplate(psBiomeChange::MESA_EFFECT, BuildMesaArrival);
  Resources::RegisterTemplate(psSparkle::TEMPLATE, BuildSparkle);
  BlockBreakEffect::RegisterTemplate();
  BlockExplosionSpriteScript::RegisterTemplate();
  Resources::RegisterAsset<ParticleSystemManagerData>(ParticleSystemManagerData::Path(),
                                                      [] { return std::make_shared<ParticleSystemManagerData>(); });
  Resources::RegisterTemplate("Prefabs/PickUnlockStars", [](GameObject& root) {
    BuildStars(root, 60, Color::Hex(0xffc83d), Color::Hex(0xfff2c0), 6);
    // A shimmer as the stars fly out, and a chime as they fade.
    auto& chimes = root.AddComponent<AudibleSFX>();
    chimes.EffectsToPlay = {AudioManager::ClipOrNone("pickaxe_upgrade_shimmer"), AudioManager::ClipOrNone("level_up")};
    chimes.Delays = {0.05f, 0.6f};
  });
  Resources::RegisterTemplate("Prefabs/CreepExplosion", [](GameObject& root) {
    BuildStars(root, 120, Color::Hex(0x3fb96b), Color::Hex(0x1d5c33), 9);
  });
  Resources::RegisterTemplate(RunicPurchasedParticleSystem::TEMPLATE, BuildRunicShower);
}
