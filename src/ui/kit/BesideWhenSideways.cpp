/*
 * Moves registered parts between a row and that row's parent as the screen turns. Hold records
 * them on the parent, LateUpdate finds those standing in the wrong place, and Move reparents them.
 */
#include "ui/kit/BesideWhenSideways.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace kit {

void BesideWhenSideways::Keep(GameObject& part, GameObject& row) { Hold(part, row, true); }

void BesideWhenSideways::OwnLineSideways(GameObject& part, GameObject& row) { Hold(part, row, false); }

void BesideWhenSideways::Hold(GameObject& part, GameObject& row, bool besideSideways) {
  GameObject* home = row.Parent();
  if (!home) return;
  home->GetOrAddComponent<BesideWhenSideways>().held.push_back(
      {.part = part, .row = row, .besideSideways = besideSideways, .inRow = part.Parent() == &row});
}

void BesideWhenSideways::LateUpdate() {
  const Vec2 screen = Canvases::ScreenSize();
  const bool sideways = screen.x > screen.y;
  for (Held& one : held) {
    // At 1920 by 1080 a part from Keep gives true == true and belongs in the row; upright, or on a
    // square screen, it does not.
    if (one.part && one.row && one.inRow != (sideways == one.besideSideways)) Move(one, !one.inRow);
  }
}

void BesideWhenSideways::Move(Held& one, bool intoRow) {
  one.inRow = intoRow;
  if (intoRow) {
    one.part->SetParent(one.row.Get(), false);
    one.part->SetSiblingIndex(0);
  } else {
    // On its own line just over the row.
    const int over = one.row->SiblingIndex();
    // A row at index 3 gives the part 3 and moves down to 4.
    one.part->SetParent(&Object(), false);
    one.part->SetSiblingIndex(over);
  }
  Layout::MarkDirty(RectOf(*one.row));
  Layout::MarkDirty(RectOf(Object()));
}

}  // namespace kit
