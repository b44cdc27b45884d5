#include "progression/ascension/AscensionCutScene.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "abilities/AbilityController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/ascension/AscensionController.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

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

}  // namespace

void AscensionCutScene::Play() {
  if (playing) return;
  GameObject& root = GameObject::Create("AscensionCutScene");
  auto& scene = root.AddComponent<AscensionCutScene>();
  scene.leadingSteps = {Step<RegisterClickBlockerAnimationActionEntity>(),
                        AbilityUse(true),
                        Fade(true),
                        Pause(DARK_SECONDS),
                        Ascend(),
                        Fade(false)};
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
