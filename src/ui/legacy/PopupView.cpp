#include "ui/legacy/PopupView.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "presentation/audio/AudioManager.h"
#include "ui/legacy/mainGUI.h"

void PopupView::baseDrawView() {
  mainGUI::ToggleGUIState(mainGUI::GUIState::PopupViews, true);
  Gui::SetDepth(static_cast<int>(mainGUI::GUIdepths::popupView));
  if (!introAnimationsFired) {
    if (customAnimations) {
      introAnimationsFired = true;
      CustomAnimations();
    } else {
      IntroAnimations();
    }
  }
  DrawView();
}

void PopupView::baseCleanup() {
  mainGUI::ToggleGUIState(mainGUI::GUIState::PopupViews, false);
  Cleanup();
}

void PopupView::IntroAnimations() {
  introAnimationsFired = true;
  if (popupJingle) AudioManager::Play(*popupJingle, 0);
  if (animationDistance < 0) animationDistance = 0.1f * Canvases::ScreenSize().y;
  // Bounces overshoot, which an alpha cannot; those fade with a plain curve.
  const bool bounce =
      animationTween == Ease::InBounce || animationTween == Ease::OutBounce || animationTween == Ease::InOutBounce;
  for (TweenRect* rect : animationRects) {
    const Vec2 home = rect->rect.Min();
    rect->rect.y += animationDirectionUP ? animationDistance : -animationDistance;
    rect->MoveTo(home, animationSpeed).Ease(animationTween);
    rect->AlphaTo(1, animationSpeed).Ease(bounce ? Ease::OutCubic : animationTween);
  }
}

void PopupView::CalcOutsideRects(const Rect& p) {
  const Vec2 screen = Canvases::ScreenSize();
  OutsideRects = std::array<Rect, 4>{
      Rect{0, p.y, p.x, p.height},
      Rect{p.x + p.width, p.y, screen.x - (p.x + p.width), p.height},
      Rect{0, 0, screen.x, p.y},
      Rect{0, p.y + p.height, screen.x, screen.y - (p.y + p.height)},
  };
}

bool PopupView::ButtonOutsideRects() {
  if (!OutsideRects) return false;
  bool tapped = false;
  // Every button is made each pass, so that they keep their order from one pass to the next.
  for (const Rect& area : *OutsideRects) tapped = Gui::Button(area) || tapped;
  return tapped;
}
