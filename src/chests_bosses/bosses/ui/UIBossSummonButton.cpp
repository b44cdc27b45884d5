/*
 * Builds a canvas with one summon button and shows it while a boss is ready and no fight is on.
 * The controller's ready and start events, a finished save load and a press on the button each
 * lead to UpdateView, which reads the state afresh. The widget sits on the root and switches only
 * the holder below it, so hiding the button does not switch off the widget itself.
 */
#include "chests_bosses/bosses/ui/UIBossSummonButton.h"

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "save/SaveSystem.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {
constexpr float BUTTON_WIDTH = 220;
}  // namespace

void UIBossSummonButton::Build(GameObject& root) {
  // One below the HUD's order, so the HUD is drawn over the button where they meet.
  root.AddComponent<Canvas>().SetSortingOrder(UIHUDController::CanvasOrder - 1);
  root.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  root.AddComponent<CanvasRaycaster>();
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::Canvas);
  GameObject& canvas = root;
  auto& widget = root.AddComponent<UIBossSummonButton>();
  GameObject& holder = kit::MakePart(canvas, "Display");
  RectTransform& rect = RectOf(holder);
  rect.SetAnchors(Vec2(1, 1), Vec2(1, 1));
  rect.SetPivot(Vec2(1, 1));
  rect.SetSizeDelta({BUTTON_WIDTH, Theme::ButtonHeight});
  // Anchor and pivot are both the top right corner, so the negative offsets move the button left
  // by the margin and down past the header.
  rect.SetAnchoredPosition({-Theme::Margin, -(Theme::HeaderHeight + Theme::Gap)});
  kit::Row(holder).Button(kit::Literal("Summon boss"), {widget, &UIBossSummonButton::OnButtonPress}, Tone::Warning,
                          "bosses/mole");
  widget.displayRoot = holder;
}

void UIBossSummonButton::Start() {
  if (BossControllerNew::IsAlive()) {
    BossControllerNew& controller = *BossControllerNew::Instance();
    controller.OnBossReady += {this, &UIBossSummonButton::BossControllerNew_OnBossReady};
    controller.OnBossStart += {this, &UIBossSummonButton::BossControllerNew_OnBossStart};
  }
  // The load event does not belong to the controller, so it is subscribed, and later removed,
  // whether or not the controller is alive.
  SaveSystem::LoadCompletedEvent += {this, &UIBossSummonButton::BossControllerNew_OnBossReady};
  UpdateView();
}

void UIBossSummonButton::OnDestroy() {
  if (BossControllerNew::IsAlive()) {
    BossControllerNew& controller = *BossControllerNew::Instance();
    controller.OnBossReady -= {this, &UIBossSummonButton::BossControllerNew_OnBossReady};
    controller.OnBossStart -= {this, &UIBossSummonButton::BossControllerNew_OnBossStart};
  }
  SaveSystem::LoadCompletedEvent -= {this, &UIBossSummonButton::BossControllerNew_OnBossReady};
}

void UIBossSummonButton::UpdateView() {
  const bool ready = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossIsReady() &&
                     !BossControllerNew::Instance()->BossActive();
  if (displayRoot) displayRoot->SetActive(ready);
}

void UIBossSummonButton::OnButtonPress() {
  // A boss without a fight of its own gets the default fight.
  BossControllerNew::SummonBoss(BossType::Rududoze, true);
  // Reads the state again at once, without relying on the summon having raised an event.
  UpdateView();
}
