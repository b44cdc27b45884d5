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
    // Upright a canvas is a fixed number of units across. Turned, the menus' column keeps that width in units, so
    // every screen built upright fits across it and its text keeps its size against the column.
    if (auto* scaler = Object().GetComponent<CanvasScaler>()) {
      if (!referenceKept) portraitReference = scaler->ReferenceSize(), referenceKept = true;
      scaler->SetReferenceSize(landscape ? Vec2(portraitReference.x / Theme::LandscapeMenuShare, portraitReference.x)
                                         : portraitReference);
      scaler->SetMatch(0.0f);
    }
    return;
  }
  RectTransform& rect = RectOf(Object());
  rect.SetAnchors(Vec2(0), Vec2(landscape ? Theme::LandscapeMenuShare : 1.0f, 1));
  rect.SetOffsetMin(Vec2(0));
  rect.SetOffsetMax(Vec2(0));
}

}  // namespace kit
