/*
 * Builds the prestige effect's template and plays it out. The pearl clip's closing event picks the
 * route by graphics quality: the portal routine above zero, otherwise a tinted fade of the screen
 * followed by a timed handover. Both routes hand back through `callback`.
 */
#include "presentation/particles/PrestigeEffect.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Sounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioBehaviours.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/PrestigePortal.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

void PrestigeEffectScript::PearlAnimationComplete() {
  if (GraphicsQuality() > 0) {
    StartRoutine(Portal());
    return;
  }
  if (UIMainCanvas* canvas = UIMainCanvas::instance()) {
    canvas->backgroundFadeGUI->FadeInWithHold(1.5f, 0.5f, Theme::Of(Tone::Runic));
  }
  // The clip's event comes at 1.5 seconds, so this route hands over about 3.1 seconds after the
  // pearl appears.
  if (callback) Invoke({this, &PrestigeEffectScript::PassThrough}, 1.6);
}

void PrestigeEffectScript::PassThrough() {
  AudioManager::Play(passThroughPortal, 0);
  // The callback is a member of this component, so it has to run before the object is destroyed.
  callback();
  Destroy(Object());
}

Routine PrestigeEffectScript::Portal() {
  if (portalEffect) portalEffect->SetActive(true);
  AudioManager::Play(portalJolt, 0);
  AudioManager::Play(portalBuzz, 0);
  co_await Wait::Seconds(1);
  if (UIMainCanvas* canvas = UIMainCanvas::instance()) {
    canvas->backgroundFadeGUI->FadeInWithHold(0.1f, 1, Color::White);
  }
  AudioManager::Play(passThroughPortal, 0);
  // The callback runs half a second into the white flash, 1.5 seconds after the portal opened.
  co_await Wait::Seconds(0.5);
  callback();
  Destroy(Object());
}

namespace {

void BuildPrestigeEffect(GameObject& root) {
  root.GetTransform().SetPosition({0, 0, -2});
  BuildPrestigePearl(root);
  auto& script = root.AddComponent<PrestigeEffectScript>();
  // The script must exist by now, because the portal's builder stores the portal in it.
  BuildPrestigePortal(root, script);
  script.passThroughPortal = AudioManager::ClipOrNone("portal_pass");
  script.portalBuzz = AudioManager::ClipOrNone("portal_buzz");
  script.portalJolt = AudioManager::ClipOrNone("portal_jolt");

  auto pearl = std::make_shared<Clip>();
  pearl->name = "Pearl";
  // The pearl overshoots to 1.4, then settles at 1 just as the event fires.
  pearl->tracks = {{"Pearl", "scale", {{0, 0.2f}, {1.2f, 1.4f}, {1.5f, 1}}}};
  pearl->events = {{1.5f, "PearlAnimationComplete"}};
  auto& animator = root.AddComponent<Animator>();
  animator.AddState({"Pearl", pearl});
  // The pearl hums up as it swells towards the portal.
  animator.AddStateBehaviour("Pearl", AudioOnStateChangeBehavior::Make(AudioManager::ClipOrNone("pearl_swell")));
  animator.OnEvent("PearlAnimationComplete", {script, &PrestigeEffectScript::PearlAnimationComplete});
}

}  // namespace

void RegisterPrestigeEffect() { Resources::RegisterTemplate(PrestigeEffectScript::TEMPLATE, BuildPrestigeEffect); }
