#include "ui/kit/Orientation.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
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
    // in units; the screens built for it stretch to the width they are given. A screen squarer than the shape the
    // canvas was built for (a wide phone or a tablet upright, a 16:10 screen or a tablet on its side) would leave too
    // few units along its long side for what stands there over the wall, which keeps its size by the screen's
    // height upright and its width sideways: such a screen is laid out by its long side, and the wall's parts keep
    // the room they were built in beside it.
    if (auto* scaler = Object().GetComponent<CanvasScaler>()) {
      if (!referenceKept) portraitReference = scaler->ReferenceSize(), referenceKept = true;
      const Vec2 built = landscape ? Vec2(portraitReference.y, portraitReference.x) : portraitReference;
      const bool widerThanBuilt = screen.x * built.y >= screen.y * built.x;
      const bool tabletSideways = landscape && screen.y >= screen.x * UIAspectRatioAdjustHelper::TABLET_RATIO;
      const bool byHeight = landscape ? widerThanBuilt && !tabletSideways : widerThanBuilt || tablet;
      scaler->SetReferenceSize(built);
      scaler->SetMatch(byHeight ? 1.0f : 0.0f);
    }
    return;
  }
  RectTransform& rect = RectOf(Object());
  if (role == Role::BetweenBars) {
    rect.SetOffsetMin(Vec2(0, Theme::MenuBarHeightFor(landscape)));
    rect.SetOffsetMax(Vec2(0, -Theme::HeaderHeightFor(landscape)));
    // Sideways the column is short and its title hidden: the window's margins narrow to a gap, so that its rows have
    // the room, and come back as built upright.
    if (auto* column = Object().GetComponent<VerticalLayoutGroup>()) {
      if (!builtMargins) builtMargins = column->GetPadding();
      const int gap = static_cast<int>(Theme::Gap);
      const Padding margins = landscape ? Padding{.left = gap, .right = gap, .top = gap, .bottom = gap} : *builtMargins;
      if (column->GetPadding() != margins) {
        column->SetPadding(margins);
        Layout::MarkDirty(rect);
      }
    }
    return;
  }
  rect.SetAnchors(Vec2(0), Vec2(landscape ? Theme::LandscapeMenuShare : 1.0f, 1));
  rect.SetOffsetMin(Vec2(0));
  rect.SetOffsetMax(Vec2(0));
}

}  // namespace kit
