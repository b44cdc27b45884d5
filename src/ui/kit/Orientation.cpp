#include "ui/kit/Orientation.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "ui/kit/Theme.h"

namespace kit {

void Orientation::Apply() {
  const Vec2 screen = Canvases::ScreenSize();
  const bool wide = screen.x > screen.y;
  if (applied && wide == landscape) return;
  applied = true;
  landscape = wide;
  if (role == Role::Canvas) {
    if (auto* scaler = Object().GetComponent<CanvasScaler>()) scaler->SetMatch(landscape ? 1.0f : 0.0f);
    return;
  }
  RectTransform& rect = RectOf(Object());
  rect.SetAnchors(Vec2(0), Vec2(landscape ? Theme::LandscapeMenuShare : 1.0f, 1));
  rect.SetOffsetMin(Vec2(0));
  rect.SetOffsetMax(Vec2(0));
}

}  // namespace kit
