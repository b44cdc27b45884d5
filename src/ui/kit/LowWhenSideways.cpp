/*
 * Caps the preferred and minimum heights of registered parts while the screen is wider than tall,
 * and gives them back their built heights otherwise, through one keeper on each parent.
 */
#include "ui/kit/LowWhenSideways.h"

#include <algorithm>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Theme.h"

namespace kit {

void LowWhenSideways::Keep(GameObject& part) {
  GameObject* home = part.Parent();
  const auto* element = part.GetComponent<LayoutElement>();
  if (!home || !element) return;
  auto& keeper = home->GetOrAddComponent<LowWhenSideways>();
  keeper.held.push_back({.part = part, .built = element->PreferredHeight()});
  // Makes the next Apply run even if the screen has not turned, so a part added late is fitted
  // too.
  keeper.placed = false;
}

void LowWhenSideways::Apply() {
  const Vec2 screen = Canvases::ScreenSize();
  const bool sideways = screen.x > screen.y;
  if (placed && sideways == low) return;
  placed = true;
  low = sideways;
  for (const Held& one : held) {
    auto* element = one.part ? one.part->GetComponent<LayoutElement>() : nullptr;
    if (!element || one.built < 0) continue;
    // Taking the smaller keeps a part built below the cap from growing sideways.
    const float height = sideways ? std::min(one.built, Selectable::MinimumTarget + Theme::Lip) : one.built;
    element->SetPreferredHeight(height);
    element->SetMinHeight(height);
    Layout::MarkDirty(RectOf(*one.part));
  }
}

}  // namespace kit
