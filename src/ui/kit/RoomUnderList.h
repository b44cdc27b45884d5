#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class ScrollView;

namespace kit {

/// Room that a list made by `Stack::Scroll` gives up at its foot for a while, for something that belongs to the page
/// but finds no free place on it (the words of a lesson whose finger points into a full page): the list ends that
/// much higher, its rows still scroll in what is left, and nothing of the page lies under the room.
class RoomUnderList : public Component {
 public:
  /// Gives `height` screen pixels under `list` and returns the room's screen rectangle (y up), once the page is laid
  /// out again; the same room when it is given already. Empty, with nothing changed, where the list would keep less
  /// than `keep` pixels of its height, or where it stands in no column.
  static Rect Give(ScrollView& list, float height, float keep);
  /// Gives the room back to `list`, if it gave any.
  static void TakeBack(ScrollView& list);
  /// The room `list` gives up now; none while it gives none.
  static RoomUnderList* Under(const ScrollView& list);
};

}  // namespace kit
