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
  ///
  /// With `wholeLines` the room reaches up further where the list would end part way down a line (a grid's row with
  /// its numbers cut in half), so that the list ends on the whole line above, as long as it keeps a line's height:
  /// for room that stays while the player reads the page. Without, a line cut at the foot stays in sight in part, as
  /// a button the room's words speak of must.
  static Rect Give(ScrollView& list, float height, float keep, bool wholeLines = false);
  /// Screen pixels of the line that the foot of `list`'s view cuts, as far as it shows above the foot: what the list
  /// gives up to end on a whole line. 0 where the foot falls between lines or past the last, or where the list would
  /// keep less than a line's height.
  static float CutAtFoot(ScrollView& list);
  /// Gives the room back to `list`, if it gave any.
  static void TakeBack(ScrollView& list);
  /// The room `list` gives up now; none while it gives none.
  static RoomUnderList* Under(const ScrollView& list);

  /// Makes `height` screen pixels of room under `part`, a line of a column that grows with what it holds (a panel's
  /// row of blocks): the column, and whatever holds it, grow by that much, and nothing of them lies in the room.
  /// Returns the room's screen rectangle (y up), laid out; the same room when it is made already. Empty, with nothing
  /// changed, where `part` stands in no column that lines its parts up one under another.
  static Rect MakeUnder(GameObject& part, float height);
  /// Takes away the room made under `part`, if any.
  static void TakeAwayUnder(GameObject& part);
  /// Leaves the room made under `part` standing, empty, for as long as its column is in sight, and takes it away
  /// once the column is put away (its panel closed): a panel whose lines moved each time words came or went from its
  /// room would move under the player's finger.
  static void LeaveStanding(GameObject& part);
  /// Takes away every room left standing: the words it was kept for are done with (their lesson is over).
  static void TakeAwayStanding();
  /// The room made under `part` now; none while there is none.
  static RoomUnderList* Under(const GameObject& part);
  /// The room standing in `column` (among its own lines), or none.
  static RoomUnderList* In(const GameObject& column);

 protected:
  void OnDisable() override;

 private:
  /// Taken away once out of sight.
  bool leftStanding = false;
};

/// A line of a panel that steps aside for room made under the line above it, where the panel could not grow by that
/// room and still stand whole on the screen: a note that says what the words standing in the room say already (the
/// chest meter's note that it is full, under its claim button). Its owner shows and hides it through `Want`, which
/// keeps it hidden while it has given way.
class GivesWayToRoom : public Component {
 public:
  /// Shows the line or hides it, as its owner wants it; while it has given way it shows only once given back.
  void Want(bool shown);
  /// Steps aside (`away`), or comes back as its owner last wanted it; the panel is laid out again.
  void SetAway(bool away);
  bool Away() const { return away; }

 private:
  bool wanted = false;
  bool away = false;
};

}  // namespace kit
