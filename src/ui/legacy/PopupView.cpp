/*
 * Runs one pass of a popup: it marks the popup layer busy, sets the drawing depth, starts the
 * entrance if that has not happened yet, and then lets the view draw itself through the virtual
 * `DrawView`. Entrance and drawing meet in the shared `TweenRect` objects, whose position and
 * alpha the tweens change while the drawing reads whatever they hold at the moment. Cleanup takes
 * back what the passes set up.
 */
#include "ui/legacy/PopupView.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "presentation/audio/AudioManager.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/mainGUI.h"

void PopupView::baseDrawView() {
  mainGUI::ToggleGUIState(mainGUI::GUIState::PopupViews, true);
  Gui::SetDepth(static_cast<int>(mainGUI::GUIdepths::popupView));
  // The flag turns true within the first pass on either branch, so the tap block is registered
  // once. `baseCleanup` reads the same flag, so a view removed before it ever drew does not
  // unregister a block it never took.
  if (!introAnimationsFired) {
    if (blocksCanvasTaps && UIScreenManager::IsAlive())
      UIScreenManager::Instance()->RegisterClickBlockSource(ClickBlockKey);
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
  if (blocksCanvasTaps && introAnimationsFired && UIScreenManager::IsAlive()) {
    UIScreenManager::Instance()->UnregisterClickBlockSource(ClickBlockKey);
  }
  Cleanup();
}

void PopupView::IntroAnimations() {
  introAnimationsFired = true;
  if (popupJingle) AudioManager::Play(*popupJingle, 0);
  // The resolved distance is stored back in the field: on a screen 2000 pixels high, -1 becomes
  // 200.
  if (animationDistance < 0) animationDistance = 0.1f * Canvases::ScreenSize().y;
  // Bounces overshoot, which an alpha cannot; those fade with a plain curve.
  const bool bounce =
      animationTween == Ease::InBounce || animationTween == Ease::OutBounce || animationTween == Ease::InOutBounce;
  for (TweenRect* rect : animationRects) {
    // The laid-out corner is saved before the shift and becomes the target, so the view must have
    // its final layout by its first pass. As y grows downwards, adding the distance starts the
    // rectangle below its place: with home y 480 and distance 200 it rises from 680.
    const Vec2 home = rect->rect.Min();
    rect->rect.y += animationDirectionUP ? animationDistance : -animationDistance;
    rect->MoveTo(home, animationSpeed).Ease(animationTween);
    rect->AlphaTo(1, animationSpeed).Ease(bounce ? Ease::OutCubic : animationTween);
  }
}

void PopupView::CalcOutsideRects(const Rect& p) {
  const Vec2 screen = Canvases::ScreenSize();
  // Left and right span only the popup's height, while above and below take the full width, so the
  // corners belong to one area each. On a 1000 by 2000 screen, a popup at (100, 480) sized 800 by
  // 600 gives a right area of {900, 480, 100, 600} and one below of {0, 1080, 1000, 920}.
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

void PopupView::DrawPanel(const TweenRect& area) {
  const Rect& r = area.rect;
  Gui::Box(r, Theme::Of(Tone::Ink).WithAlpha(0.95f * area.alpha));
  // The light edge, drawn as four thin bands inside the box.
  const float edge = std::max(2.0f, std::round(0.006f * Canvases::ScreenSize().y));
  const Color light = Theme::Of(Tone::Text).WithAlpha(0.8f * area.alpha);
  Gui::Box({r.x, r.y, r.width, edge}, light);
  Gui::Box({r.x, r.y + r.height - edge, r.width, edge}, light);
  // The side bands stop short of the top and bottom ones; overlapping corners would be blended
  // twice and look brighter, since the colour is translucent.
  Gui::Box({r.x, r.y + edge, edge, r.height - 2 * edge}, light);
  Gui::Box({r.x + r.width - edge, r.y + edge, edge, r.height - 2 * edge}, light);
}

bool PopupView::DrawButton(const TweenRect& area, std::string_view caption, const TextStyle& style) {
  const Rect& r = area.rect;
  // A button 100 pixels high gets a lip of 8 and a face of 92. The caption is centred on the face
  // alone, but the whole rectangle takes the tap.
  const float lip = std::round(0.08f * r.height);
  Gui::Box({r.x, r.y + r.height - lip, r.width, lip}, Theme::Shade(Tone::Go).WithAlpha(area.alpha));
  Gui::Box({r.x, r.y, r.width, r.height - lip}, Theme::Of(Tone::Go).WithAlpha(area.alpha));
  Gui::Label({r.x, r.y, r.width, r.height - lip}, caption, style, area.alpha);
  return Gui::Button(r);
}
