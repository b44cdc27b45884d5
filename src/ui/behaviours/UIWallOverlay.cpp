#include "ui/behaviours/UIWallOverlay.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "ui/legacy/mainGUI.h"

UIWallOverlay& UIWallOverlay::AddTo(GameObject& object) {
  auto& overlay = object.AddComponent<UIWallOverlay>();
  if (object.GetComponent<RectTransform>()) overlay.group = object.GetOrAddComponent<CanvasGroup>();
  return overlay;
}

bool UIWallOverlay::FightShowing() { return mainGUI::GetGUIState(mainGUI::GUIState::BossEvent); }

void UIWallOverlay::OnEnable() { Apply(); }

void UIWallOverlay::LateUpdate() { Apply(); }

void UIWallOverlay::Apply() {
  const bool fight = FightShowing();
  if (!group) {
    // The owner's code switches its renderers as it goes (the crack as blocks are hit); while covered, what it asked
    // for waits until the fight is over.
    if (fight) {
      for (RendererComponent* renderer : Object().GetComponentsInChildren<RendererComponent>(true)) {
        if (!renderer->Enabled()) continue;
        renderer->SetEnabled(false);
        covered.emplace_back(*renderer);
      }
    } else {
      for (const Ref<RendererComponent>& renderer : covered) {
        if (renderer) renderer->SetEnabled(true);
      }
      covered.clear();
    }
  }
  if (fight == covering) return;
  covering = fight;
  if (group) {
    group->SetAlpha(fight ? 0 : 1);
    group->SetInteractable(!fight);
    group->SetBlocksRaycasts(!fight);
  }
}
