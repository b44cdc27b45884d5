#include "ui/kit/Orientation.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/scene/GameObject.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/kit/Theme.h"

namespace kit {

void Orientation::SetRole(Role role) {
  this->role = role;
  applied = false;
  Apply();
  Count(Enabled() && Object().ActiveInHierarchy());
}

void Orientation::Apply() {
  const Vec2 screen = Canvases::ScreenSize();
  if (applied && screen == appliedSize) return;
  applied = true;
  appliedSize = screen;
  landscape = screen.x > screen.y;
  if (role == Role::Canvas) {
    if (!shape) {
      shape = Object().GetOrAddComponent<UIAspectRatioAdjustHelper>();
      shape->OnTabletAdjust += {this, [this] { tablet = true; }};
    }
    tablet = false;
    shape->CheckForAdjustment();
    // One rule for a phone both ways: the screen's short side is as many units as an upright canvas is across, so a
    // text keeps its size in pixels when the game turns. Turned, the menus' column is narrower than an upright screen
    // in units; the screens built for it stretch to the width they are given. A tablet's short side would leave too
    // few units along its long side for what the screens hold there, so a tablet is laid out by its long side: its
    // height upright, its width on its side.
    const bool tabletSideways = landscape && screen.y >= screen.x * UIAspectRatioAdjustHelper::TABLET_RATIO;
    const bool byHeight = landscape ? !tabletSideways : tablet;
    if (auto* scaler = Object().GetComponent<CanvasScaler>()) {
      if (!referenceKept) portraitReference = scaler->ReferenceSize(), referenceKept = true;
      scaler->SetReferenceSize(landscape ? Vec2(portraitReference.y, portraitReference.x) : portraitReference);
      scaler->SetMatch(byHeight ? 1.0f : 0.0f);
    }
    return;
  }
  RectTransform& rect = RectOf(Object());
  if (role == Role::BetweenBars) {
    rect.SetOffsetMin(Vec2(0, Theme::MenuBarHeight));
    rect.SetOffsetMax(Vec2(0, -Theme::HeaderHeightFor(landscape)));
    return;
  }
  rect.SetAnchors(Vec2(0), Vec2(landscape ? Theme::LandscapeMenuShare : 1.0f, 1));
  rect.SetOffsetMin(Vec2(0));
  rect.SetOffsetMax(Vec2(0));
}

}  // namespace kit
