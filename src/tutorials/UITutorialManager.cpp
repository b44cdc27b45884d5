/*
 * Shows tutorial templates on two canvases made at wake-up, with `current` as the one record of
 * the overlay on screen. Showing consults that record to refuse or replace, and removal empties
 * it.
 */
#include "tutorials/UITutorialManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Stack.h"

void UITutorialManager::Awake() {
  SingletonBehaviour::Awake();
  tutorialLayer = kit::MakeCanvas("TutorialLayer", TutorialLayerOrder);
  topmostLayer = kit::MakeCanvas("TutorialTopLayer", TopmostLayerOrder);
}

void UITutorialManager::OnDestroy() {
  if (tutorialLayer) Destroy(*tutorialLayer);
  if (topmostLayer) Destroy(*topmostLayer);
}

bool UITutorialManager::ShowTutorial(const std::string& templateName, bool forceTakeover, bool useOverlayerMax) {
  // An overlay already doomed does not block a new one, even without `forceTakeover`.
  if (current && !current->IsDoomed() && !forceTakeover) return false;
  if (current) Destroy(*current);
  GameObject* layer = (useOverlayerMax ? topmostLayer : tutorialLayer).Get();
  // Emptied before the load, so a template that fails to instantiate leaves no overlay recorded,
  // even after a takeover.
  current = Ref<GameObject>();
  GameObject* shown = Resources::Instantiate(TemplateFolder + templateName, layer);
  if (!shown) return false;
  current = *shown;
  return true;
}

void UITutorialManager::DestroyTutorials() {
  if (current) Destroy(*current);
  current = Ref<GameObject>();
  if (UIHUDController::Instance) UIHUDController::Instance->ClearAllButtonStates();
}

void UITutorialManager::AfterDelay(Callback<> action, double seconds) {
  StartRoutine(Delayed(std::move(action), seconds));
}

// The action is taken by value so that the coroutine holds its own across the wait.
Routine UITutorialManager::Delayed(Callback<> action, double seconds) {
  co_await Wait::Seconds(seconds);
  action();
}
