#include "ui/kit/FocusRing.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/TabNavigation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {

/// How far the ring stands out around the control, in canvas units.
constexpr float RING_OUTSET = 4;

bool IsBelow(const GameObject& object, const GameObject& scope) {
  for (const GameObject* at = &object; at; at = at->Parent()) {
    if (at == &scope) return true;
  }
  return false;
}

}  // namespace

void FocusRing::AddTo(GameObject& screen) {
  screen.AddComponent<TabNavigation>();
  screen.AddComponent<FocusRing>();
}

GameObject& FocusRing::Ring() {
  if (!ring) {
    GameObject& part = MakePart(Object(), "FocusRing");
    part.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    Image& image = part.AddComponent<Image>();
    Theme::Paint(image, Theme::Ring(), Theme::Of(Tone::Picks));
    image.SetRaycastTarget(false);
    ring = part;
  }
  return *ring;
}

void FocusRing::LateUpdate() {
  Selectable* chosen = Selectable::Selected();
  const bool shows = Selectable::SelectionShown() && chosen && IsBelow(chosen->Object(), Object());
  if (!shows) {
    if (ring && ring->ActiveSelf()) ring->SetActive(false);
    return;
  }
  GameObject& part = Ring();
  // It rides on the control, so that it scrolls, clips and fades with it, and is drawn over its face.
  if (part.Parent() != &chosen->Object()) {
    part.SetParent(&chosen->Object(), false);
    RectOf(part).Fill(-RING_OUTSET);
  }
  if (!part.ActiveSelf()) part.SetActive(true);
  GameObject& control = chosen->Object();
  if (&control.Child(control.ChildCount() - 1) != &part) part.SetAsLastSibling();
}

void FocusRing::OnDisable() {
  if (ring) ring->SetActive(false);
}

}  // namespace kit
