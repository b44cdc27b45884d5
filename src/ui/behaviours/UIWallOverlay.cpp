#include "ui/behaviours/UIWallOverlay.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "ui/legacy/mainGUI.h"

UIWallOverlay& UIWallOverlay::AddTo(GameObject& object) {
  auto& overlay = object.AddComponent<UIWallOverlay>();
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
    overlay.sprite = *sprite;
  } else {
    overlay.group = object.GetOrAddComponent<CanvasGroup>();
  }
  return overlay;
}

bool UIWallOverlay::FightShowing() { return mainGUI::GetGUIState(mainGUI::GUIState::BossEvent); }

void UIWallOverlay::OnEnable() { Apply(); }

void UIWallOverlay::LateUpdate() { Apply(); }

void UIWallOverlay::Apply() {
  const bool fight = FightShowing();
  if (sprite) {
    // The wall's own code switches the sprite as blocks are hit; while covered, what it asked for waits.
    if (fight && sprite->Enabled()) {
      spriteWanted = true;
      sprite->SetEnabled(false);
    } else if (!fight && covering && spriteWanted) {
      sprite->SetEnabled(true);
      spriteWanted = false;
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
