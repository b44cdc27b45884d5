#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Component.h"
#include "ui/kit/Room.h"
#include "ui/kit/Words.h"

class ScrollView;

namespace kit {

class RoomUnderList;

/// Where in its own row a toast about the control at the end of a row of a list stands (see `Toast`).
enum class RowPlace { OnItsControl, OverItsTexts };

/// A short message in a pill that fades in, stays a moment and fades away by itself. It stands in free room: beside
/// the thing it is about when there is one, off the thing and its line, else low on the screen, and where it would
/// cover a title, a tab, a heading or a control it takes another place, always within the screen's margins; about a
/// whole screen that has no place free of words (a full list upright), the screen's list makes room for it at its
/// foot, and scrolls, for as long as it shows. About the
/// control at the end of a row of a list, or of a row of words (a label and its button), it stands in that row, where
/// its words fit there, rather than over the rows and panels round it: in a list over the control itself, else over
/// the row's texts, and never over the row's picture, which says what row it is about. Sideways it keeps to the side
/// of the edge between the menus' column and the wall that holds what it is about, the thing or the screen it
/// explains. It goes with the screen it explains.
class Toast : public Component {
 public:
  /// Seconds it stays fully shown.
  static constexpr double Seconds = 2.2;
  /// The screen rectangles, y up, of every toast in sight now: a lesson's messages and hand wait for them to go.
  static std::vector<Rect> Shown();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  friend Toast& ShowToast(GameObject& canvas, const Words& words, GameObject* about, std::vector<Rect> clear);
  friend Toast& ShowToastBeside(GameObject& canvas, const Words& words, RectTransform& near, std::vector<Rect> clear);
  friend class SaysOnTap;
  friend Toast& ShowNoteByTheTap(GameObject& canvas, const Words& words, RectTransform& tapped);
  static inline std::vector<const Toast*> all;
  void FitTheRoom();
  /// Sized and placed for a screen that has since turned or changed its size: fits and places it anew in that room.
  void FitTheNewScreen();
  /// The span across the screen, in window pixels from the left, that a toast beside `thing` (none: about a whole
  /// screen, the one it explains when it has one) stands within.
  std::pair<float, float> Across(const Rect* thing) const;
  /// Takes the free place that covers least of the titles, tabs and headings on its canvas.
  void Stand();
  /// Weighs the free places for a toast of `size` beside `thing` (window pixels) and keeps the best.
  void Choose(const Rect& thing, Vec2 size);
  /// Gives `add` the places low on the screen and up from there (each centre, and how far it rose): those of a toast
  /// about a whole screen, and the last resort of one beside a thing whose every place near it would hide the thing
  /// or what must stay in sight.
  void AddPlacesAway(const std::function<void(Vec2, float)>& add) const;
  /// About a whole screen where every place would cover words: the screen's scrolling list under `place` (the best
  /// of them, in window pixels) gives up a band at its foot for the toast while it shows, and the rows there scroll
  /// rather than lie under it. False where the screen has no such list.
  bool MakeRoomInTheList(const Rect& place);
  /// The band its list gives up for it, while it stands there.
  const RoomUnderList* Band() const;
  void GiveTheBandBack();

  /// What it stands beside; none for a toast about a whole screen.
  Ref<RectTransform> beside;
  /// What it explains: once that is closed or hidden the toast goes too.
  Ref<GameObject> about;
  bool explains = false;
  /// Raised by a tap on the thing beside it (see `SaysOnTap`): it stands by that thing or nowhere, never across the
  /// screen, and clear of the header and the menu bar.
  bool byTheTap = false;
  /// Sized to stand in the row of a list its thing ends, and where there.
  std::optional<RowPlace> inItsRow;
  /// The place chosen (from the middle of the thing beside it, or on the screen), kept while that thing stays put.
  std::optional<Vec2> chosen;
  Rect placedBeside;
  /// What else it must leave in sight, in window pixels from the bottom left.
  std::vector<Rect> keepClear;
  Vec2 placedSize{0};
  /// The screen's size, in window pixels, that it was sized and placed for.
  Vec2 placedOn{0};
  /// The list that gave up a band at its foot, where it stands; none while it stands anywhere else.
  Ref<ScrollView> roomOf;
  /// Until the screen turns under it.
  bool mayTakeABand = true;
};

/// The line that `near` stands in, in window pixels from the bottom left: the row round it (a label beside a button),
/// or in a grid or a list the band across it at its height. A toast about `near` keeps off it all.
Rect LineOf(const RectTransform& near);
/// Shows `words` as a toast on `canvas`, over everything else on it. `about`, when given, is the screen or part it
/// explains, and the toast goes when that does. It stands clear of `clear` (window pixels from the bottom left: what
/// was just changed there, such as the row of what was bought).
Toast& ShowToast(GameObject& canvas, const Words& words, GameObject* about = nullptr, std::vector<Rect> clear = {});
/// Shows `words` as a toast next to `near` (the thing tapped) rather than low on the screen; it goes when `near` does.
/// It stands clear of `clear` as of `near` itself (window pixels from the bottom left: what points at `near`).
Toast& ShowToastBeside(GameObject& canvas, const Words& words, RectTransform& near, std::vector<Rect> clear = {});
/// A note that a tap on `tapped` raised: it stands right by the thing tapped, in the free room round it (under it, over
/// it or to a side, off the headings, tabs, controls and counts near it), else where it covers least of them there,
/// and never away across the screen. It is solid, so that what lies under it does not show through its words.
Toast& ShowNoteByTheTap(GameObject& canvas, const Words& words, RectTransform& tapped);

/// Answers a tap on the thing it sits on with a note beside it: what the thing is and what it does, worded afresh at
/// each tap from where the game stands then. For what shows a number or a state and has no button of its own. The
/// note stands by the thing tapped, so that it reads as about that thing, in the free room round it (see
/// `ShowNoteByTheTap`); it keeps inside the window.
class SaysOnTap : public Component {
 public:
  std::function<Words()> what;
  void Say();
};

/// Makes `thing` a tap target that says `what` beside it (see `SaysOnTap`). A thing that has no picture to catch the
/// tap gets a clear one.
SaysOnTap& SayOnTap(GameObject& thing, std::function<Words()> what);

}  // namespace kit
