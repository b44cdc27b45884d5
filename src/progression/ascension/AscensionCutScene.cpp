#include "progression/ascension/AscensionCutScene.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "abilities/AbilityController.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/ascension/AscensionController.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

/// The ascension crystal, as the wall shows it.
constexpr std::string_view CRYSTAL_PICTURE = "blocks/ascensioncrystal";
/// How long the dark holds before the run starts again behind it, and how long the light takes to come back.
constexpr float DARK_SECONDS = 1.2f, LIGHT_SECONDS = 1;
/// The screen's closing fade, once the last step is over.
constexpr float CLEAR_SECONDS = 0.5f;

template <class Entity>
AnimationActionConfig Step() {
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<Entity>();
  return step;
}

AnimationActionConfig Fade(bool toBlack) {
  AnimationActionConfig step = Step<FadeAnimationActionEntity>();
  step.fadeToBlack = toBlack;
  return step;
}

AnimationActionConfig Pause(float seconds) {
  AnimationActionConfig step = Step<WaitAnimationActionEntity>();
  step.secondsToWait = seconds;
  return step;
}

AnimationActionConfig Chat(std::string line) {
  AnimationActionConfig step = Step<ChatAnimationActionEntity>();
  step.chatBoxData.name = std::move(line);
  return step;
}

/// One of the lines, picked as the step plays.
AnimationActionConfig AnyChat(std::initializer_list<const char*> lines) {
  AnimationActionConfig step = Step<ChatRandomAnimationActionEntity>();
  for (const char* line : lines) step.chatBoxDatas.push_back(ChatBoxData{.name = line});
  return step;
}

AnimationActionConfig AbilityUse(bool disable) {
  AnimationActionConfig step;
  auto entity = std::make_shared<SetAbilityUseStateAnimationActionEntity>();
  entity->shouldDisableAbilityUse = disable;
  step.animationActionEntity = std::move(entity);
  return step;
}

/// A copy of a template, made where the template stands and cleared away with the scene.
AnimationActionConfig Spawn(std::string path) {
  AnimationActionConfig step = Step<CustomGameObjectAnimationActionEntity>();
  step.customGameObject = std::move(path);
  return step;
}

AnimationActionConfig Ascend() {
  AnimationActionConfig step = Step<CustomFunctionAnimationActionEntity>();
  *step.customEvent += Callback<>::Unowned([] { AscensionController::ExecuteAscension(); });
  return step;
}

/// A step that calls `action` on the scene, while the scene lives.
AnimationActionConfig Call(AscensionCutScene& scene, void (*action)(AscensionCutScene&)) {
  AnimationActionConfig step = Step<CustomFunctionAnimationActionEntity>();
  *step.customEvent += {scene, [&scene, action] { action(scene); }};
  return step;
}

/// The wall wipes away to the heavens, seen in the wall's own part of the screen.
void IntoTheHeavens(AscensionCutScene& scene) {
  if (!scene.heavens || !scene.heavens->SceneCameraToTransitionTo) return;
  if (CameraComponent* wall = CameraController::GetCameraOfType(CameraController::CameraType::Main))
    scene.heavens->SceneCameraToTransitionTo->Settings().viewport = wall->Settings().viewport;
  scene.heavens->TransitionToNewCamera();
}

void BackToTheTunnel(AscensionCutScene& scene) {
  if (scene.heavens) scene.heavens->TransitionToMainCameraWithWipe();
}

/// Where the heavens stand: far above the wall, out of every other camera's sight.
constexpr Vec3 HEAVENS_AT{0, 5000, 0};
constexpr Color NIGHT = Color::Hex(0x0b1233);
/// The crystal's height at the start and at the end of its rise, and how long the rise takes.
constexpr Vec2 CRYSTAL_RISE{-1.6f, 0.8f};
constexpr double CRYSTAL_RISE_SECONDS = 6;

}  // namespace

void AscensionCutScene::Play() {
  if (playing) return;
  GameObject& root = GameObject::Create("AscensionCutScene");
  auto& scene = root.AddComponent<AscensionCutScene>();
  if (GameObject* sky = Resources::Instantiate(HEAVENS_TEMPLATE, &root)) {
    if (auto* wipe = sky->GetComponent<CameraTransitionHelper>()) scene.heavens = *wipe;
  }
  scene.leadingSteps = {Step<RegisterClickBlockerAnimationActionEntity>(),
                        AbilityUse(true),
                        Call(scene, IntoTheHeavens),
                        Pause(HEAVENS_SECONDS),
                        Fade(true),
                        Pause(DARK_SECONDS),
                        Ascend(),
                        Fade(false),
                        Pause(HEAVENS_AFTER_SECONDS),
                        Call(scene, BackToTheTunnel),
                        Pause(static_cast<float>(CameraTransitionHelper::WipeSeconds))};
  // Stars and a chime as the light comes back on the new run.
  if (ParticleSystemManager::IsAlive()) {
    if (const ParticleSystemManagerData* particles = ParticleSystemManagerData::Instance())
      scene.leadingSteps.push_back(Spawn(particles->PickUnlockStars));
  }
  scene.leadingSteps.push_back(Pause(LIGHT_SECONDS));
  scene.middleSteps = {std::vector{Chat("AscensionFirst")}, std::vector{Chat("AscensionAgain")},
                       std::vector{AnyChat({"AscensionMany", "AscensionMany2", "AscensionMany3"})}};
  scene.closingSteps = {AbilityUse(false), Step<DeregisterClickBlockerAnimationActionEntity>()};
  playing = scene;
}

size_t AscensionCutScene::MiddleFor(int64_t ascensionsBefore) {
  if (ascensionsBefore >= MANY_ASCENSIONS) return 2;
  return ascensionsBefore >= FEW_ASCENSIONS ? 1 : 0;
}

void AscensionCutScene::Start() {
  steps = leadingSteps;
  const std::vector<AnimationActionConfig>& middle = middleSteps[MiddleFor(AscensionController::Level())];
  steps.insert(steps.end(), middle.begin(), middle.end());
  steps.insert(steps.end(), closingSteps.begin(), closingSteps.end());
  StartRoutine(Run());
}

Routine AscensionCutScene::Run() {
  for (AnimationActionConfig& step : steps) co_await step.StartAnimation();
  Finish();
  Destroy(Object());
}

void AscensionCutScene::Finish() {
  if (finished) return;
  finished = true;
  // Cut short in the heavens, the wall's camera takes the screen back at once.
  if (heavens) heavens->TransitionToMainCamera();
  if (UIMainCanvas* canvas = UIMainCanvas::instance(); canvas && canvas->foregroundFadeGUI) {
    canvas->foregroundFadeGUI->FadeOut(CLEAR_SECONDS);
  }
  for (AnimationActionConfig& step : steps) step.CleanUp();
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource("ascension");
  if (AbilityController::IsAlive()) AbilityController::Instance()->EnableAbilityUsage();
}

void AscensionCutScene::OnDestroy() {
  if (World::Get().IsQuitting()) return;
  // Cut short, the scene still lets taps through and leaves no dark behind.
  Finish();
}

void BuildAscensionHeavens(GameObject& root) {
  root.GetTransform().SetPosition(HEAVENS_AT);
  GameObject& eye = GameObject::Create("HeavensCamera", &root);
  eye.GetTransform().SetLocalPosition(Vec3(0, 0, -10));
  auto& camera = eye.AddComponent<CameraComponent>();
  Camera& view = camera.Settings();
  view.fieldOfView = 60;
  view.clearColor = NIGHT;
  view.layerMask = 1u << AscensionCutScene::HEAVENS_LAYER;
  // Off until the wipe hands it the screen.
  camera.SetEnabled(false);

  // Faint stars drift up past the crystal, already across the whole sky when it first shows.
  auto& stars = Emitters::AddQuiet(root, "Stars", Vec3(0, -7, 2), Emitters::SoftDot("Particles/Additive"));
  stars.Object().SetLayer(AscensionCutScene::HEAVENS_LAYER);
  Emitters::SetSpray(stars, {.rate = 45,
                             .lifetime = {5, 7},
                             .speed = {1.2f, 2.4f},
                             .size = {0.05f, 0.16f},
                             .radius = 7,
                             .spread = 8,
                             .colorMin = Color::Hex(0x9fb8ff),
                             .colorMax = Color::Hex(0xfff4d6)});
  stars.Play();
  stars.Step(6);

  // The crystal rises slowly through the whole scene.
  GameObject& crystal = GameObject::Create("Crystal", &root);
  crystal.SetLayer(AscensionCutScene::HEAVENS_LAYER);
  auto& picture = crystal.AddComponent<SpriteRenderer>();
  picture.SetSprite(Art::Get(CRYSTAL_PICTURE));
  picture.SetSize(Vec2(2.2f));
  picture.SetTint(Color::Hex(0xc9d4ff));
  const Ref<GameObject> rising = crystal;
  Tweens::Number(crystal, CRYSTAL_RISE.x, CRYSTAL_RISE.y, CRYSTAL_RISE_SECONDS, [rising](float y) {
    if (rising) rising->GetTransform().SetLocalPosition(Vec3(0, y, 0));
  }).Ease(Ease::OutQuad);
  GameObject& glow = GameObject::Create("Glow", &crystal);
  glow.SetLayer(AscensionCutScene::HEAVENS_LAYER);
  auto& halo = Emitters::AddQuiet(glow, "Halo", Vec3(0, 0, 0.2f), Emitters::SoftDot("Particles/Additive"));
  halo.Object().SetLayer(AscensionCutScene::HEAVENS_LAYER);
  Emitters::SetSpray(halo, {.rate = 14,
                            .lifetime = {1.2f, 1.8f},
                            .speed = {0.1f, 0.3f},
                            .size = {1.2f, 2.2f},
                            .radius = 0.4f,
                            .spread = 180,
                            .colorMin = Color::Hex(0x4f5fd8, 0.18f),
                            .colorMax = Color::Hex(0x9d8cff, 0.28f),
                            .world = false});
  halo.Play();
  halo.Step(2);

  auto& wipe = root.AddComponent<CameraTransitionHelper>();
  wipe.SceneCameraToTransitionTo = camera;
}
