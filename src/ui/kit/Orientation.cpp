#include "ui/kit/Orientation.h"

#include <algorithm>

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
    // Scaled by the short side either way, so that a text is as tall turned as upright: the reference turns with the
    // screen, and the scale follows its height in landscape.
    if (auto* scaler = Object().GetComponent<CanvasScaler>()) {
      const Vec2 reference = scaler->ReferenceSize();
      const float shortSide = std::min(reference.x, reference.y), longSide = std::max(reference.x, reference.y);
      scaler->SetReferenceSize(landscape ? Vec2(longSide, shortSide) : Vec2(shortSide, longSide));
      scaler->SetMatch(landscape ? 1.0f : 0.0f);
    }
    return;
  }
  RectTransform& rect = RectOf(Object());
  rect.SetAnchors(Vec2(0), Vec2(landscape ? Theme::LandscapeMenuShare : 1.0f, 1));
  rect.SetOffsetMin(Vec2(0));
  rect.SetOffsetMax(Vec2(0));
}

}  // namespace kit
