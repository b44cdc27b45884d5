#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/canvas/Controls.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/data/Enum.h"
#include "engine/scene/Component.h"
#include "ui/kit/Words.h"

class Animator;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class ScrollView;
class UIHiddenUnderScreens;

ENUM(FingerAnimation, int32_t, Tap, SlideInFromBelow, FadeIn)

/// Where the hand stands beside what it points at.
enum class FingerSide { Below, Above, Left, Right };
/// Where the line of words stands against the hand: beyond it, away from the target, or beside it, before it (on its
/// left, or below a hand lying sideways) or after it (on its right, or above).
enum class SayingSpot { Beyond, Before, After };
/// What lies round what a finger points at, in screen pixels (y up), for its hand and its words to leave in sight.
struct FingerSurroundings {
  /// Controls that take presses: the hand lies on one only where every other place would hide far more.
  std::vector<Rect> controls;
  /// Pictures and meters, read rather than pressed.
  std::vector<Rect> pictures;
  /// Lines of text that stand by themselves: one that the hand or the words touch at all is left unread.
  std::vector<Rect> words;
  /// The lines of text on other controls, read with the control they are on: under the hand they go with it, and
  /// the words keep off them as off the lines beside the target.
  std::vector<Rect> captions;
  /// The lines that belong to the target or stand next to it (its count, a heading over it, what it buys): they say
  /// what a tap on it does, so the hand and its words keep off them even more than off other controls. Choosing a
  /// place moves here every line of `words` and `headings` within a hand of the target.
  std::vector<Rect> nearWords;
  /// The lines of a screen's headings and titles, the name of the tab shown among them: worse than other words under
  /// the hand, and far worse under the words.
  std::vector<Rect> headings;
  /// What frames the screen as its edges do (the menu bar, while the finger points elsewhere, and the header's counts
  /// of picks): neither the hand nor its words stand over it where any place keeps them off it.
  std::vector<Rect> frame;
  /// The cards on the wall that the player reads as they play: the words keep off them, as every bubble does.
  std::vector<Rect> cards;
  /// Meters (a boss's bar, a chest meter), read as pictures are; one that stands by the target, in the row or the
  /// panel it belongs to, says how near its tap is, and the hand and its words keep off it as off the target's lines.
  std::vector<Rect> meters;
  /// The meters that stand by the target: choosing a place moves here every meter within a hand of it.
  std::vector<Rect> nearMeters;
  /// The panels that hold other controls, apart from the target (the next row of a list, a card on the wall): what
  /// the words stand over in one reads as about that row, so they keep off it as the hand keeps off a control.
  std::vector<Rect> rows;
  /// The target's own lines (its caption, its price) and pictures (its icon): the hand keeps off them as off the lines
  /// beside it, and a hand that rests on the target, where every place beside it lies on another control, points at
  /// its caption from the blank rest of it.
  std::vector<Rect> own, ownPictures;
  /// Whether the hand may rest on the target itself where every place beside it lies on another control: not on a
  /// button of the menu bar, too small to hold the hand beside its picture, whose page makes room over it instead.
  bool mayRest = true;
  /// Controls that a popup or menu over them dims (the page under a popup's shade, seen through it): no longer
  /// pressed, but still read as there, so a fingertip on one points at it: the tip keeps off them where it can.
  std::vector<Rect> dimmed;
  /// The outline of the panel that holds the target (a popup, the block-sync panel), as thin strips along its edges:
  /// the words stand wholly inside it or wholly outside it, never across its edge, where any place allows.
  std::vector<Rect> edges;
  /// The outline of the control that holds the target (a row tapped for its details, with the target's button on it),
  /// as the same thin strips: its lines are the target's own, so the words may stand on it, but never across its
  /// edge, half on the row and half on what lies beyond it.
  std::vector<Rect> holderEdges;
};

/// The side of the target the hand stands on, and where along that edge its tip rests: 0 its middle, -1 and 1 a quarter
/// of the edge from the middle toward its ends (left or bottom first), still on the target's body; and where its words
/// stand. The hand is always at its full size.
struct FingerPlace {
  FingerSide side = FingerSide::Below;
  float along = 0;
  SayingSpot spot = SayingSpot::Beyond;
  /// How much farther than next to the hand its words stand beyond it, in hands: past a row of controls that lies
  /// beyond the hand (the ability slots over the menu bar, a panel's own buttons), onto free room.
  float farther = 0;
  /// Whether the hand rests on the blank part of its own target, beside its caption (`content`, from the target's
  /// bottom left corner), pointing at that: only where every place beside the target lies on another control.
  bool onTarget = false;
  Rect content;
};

/// The pointing finger of the tutorials, and of screens that point at something outside one. Its tip sits on the
/// point it is given, or just outside the edge of the control it points at, with the hand beside that control: below
/// or above it, or to a side, wherever the hand covers the fewest other controls and stays on screen; what the screen
/// holding the target hides (the menu under a popup's shade) is no longer in the way. It covers what it
/// points at only where every place beside it lies on another control, and then only the blank part of it, beside
/// its caption; and it hides while that is not on screen. Its click blocker covers the whole screen while it
/// is set up, and goes with the finger when the finger is hidden.
class UIFTEFinger : public Component {
 public:
  UIFTEFinger() { existing.push_back(this); }
  ~UIFTEFinger() override { std::erase(existing, this); }
  UIFTEFinger(const UIFTEFinger&) = delete;
  UIFTEFinger& operator=(const UIFTEFinger&) = delete;
  /// Every finger that exists, shown or not, in no particular order: while none of them is in an active tree, none
  /// can be on screen.
  static const std::vector<UIFTEFinger*>& Existing() { return existing; }

  /// Moved to where the finger points.
  Ref<RectTransform> RootTransform;
  Ref<CanvasGroup> rootCG;
  /// Sorts by itself while lifted over the popups.
  Ref<Canvas> fingerVisualCanvas;
  Ref<GameObject> ClickBlockerRoot;
  Ref<Image> FingerImg, BlinkImg, OverlayImg;
  /// The hand, turned over when it points down.
  Ref<GameObject> Hand;
  Ref<Animator> legacyAnimation;
  /// Hides the hand while a menu or popup lies over what it points at.
  Ref<UIHiddenUnderScreens> cover;
  bool UseBlink = false;
  bool AwakeWithAlpha = true;

  std::map<FingerAnimation, std::string> AniStrings = {{FingerAnimation::Tap, "FingerTap"},
                                                       {FingerAnimation::SlideInFromBelow, "FingerSlideInFromBelow"},
                                                       {FingerAnimation::FadeIn, "FingerFadeIn"}};
  std::deque<FingerAnimation> AnimationQueue;
  Callback<> ClickBlockerCallback;

  void Reset();
  /// The anchored position of `RootTransform`: where the tip goes.
  void SetFingerPosition(Vec2 position);
  void SetFingerPosition(Vec3 worldPosition);
  /// Puts the tip on the edge of `target` that faces the hand, and turns the hand to point at it; from then on the
  /// finger follows `target`.
  void PointAt(GameObject& target);
  /// The place beside `target` for a hand of size `hand` (all in screen pixels) that hides least of `around` and
  /// stays on `screen`, and off its frame; below the middle of a target in the upper part of the screen and above one
  /// near the bottom when no other place does clearly better. Only a target that takes presses itself (`anyEdge`)
  /// may be pointed at from its sides; what merely holds controls is pointed at the middle of its top or bottom. The
  /// tip points at the middle of the edge it faces, and leans toward one of its ends, no farther than a quarter of
  /// the edge, only where every place at the middle would hide something; the hand is always at its full size. A finger
  /// that says something (`saying`, the size of its line of words) weighs what that line would hide as well, the target
  /// above all, and may stand it beside the hand rather than beyond it; the line stands over a heading only where every
  /// other place would hide several controls. The hand points at the target from beside it, its tip just off the
  /// target's edge, and never lies on another control where any place keeps it off them all; only where every place
  /// does, it rests on the target's blank part by its caption, never over any of the target's lines.
  static FingerPlace ChoosePlace(const Rect& target, const Rect& screen, Vec2 hand, const FingerSurroundings& around,
                                 bool anyEdge = true, Vec2 saying = Vec2(0));
  /// The same with `neighbours` (controls), `words` and `headings` around the target.
  static FingerPlace ChoosePlace(const Rect& target, const Rect& screen, Vec2 hand, const std::vector<Rect>& neighbours,
                                 bool anyEdge = true, const std::vector<Rect>& words = {}, Vec2 saying = Vec2(0),
                                 const std::vector<Rect>& headings = {});
  /// Where the hand stands now.
  FingerSide Side() const { return place.side; }
  /// How far a hand at full size reaches from its tip, drawing back between taps included, in its canvas's units.
  static float HandReach();
  /// Puts the tip on a point of the screen given in fractions of it from the bottom left, pointing up.
  void PointAtScreen(Vec2 fraction);
  void PlayFingerAnimation(FingerAnimation animation);
  void QueueFingerAnimation(FingerAnimation animation);
  /// The finger's clips call it when they end: plays the next queued animation.
  void AnimationCompleted(FingerAnimation animation);
  /// Shows the finger at `position`, plays `animation`, then taps.
  void ActivateWithAnimation(Vec2 position, FingerAnimation animation);
  void ActivateWithAnimationGlobalPosition(Vec3 worldPosition, FingerAnimation animation);
  /// Shows the finger pointing at `target`, entering with `animation`, then tapping. It keeps pointing at it as the
  /// target moves (a menu laid out after it opened, a bar that slides), until it is given another point. A target in
  /// a scrolling list is scrolled into view once the list has been laid out.
  void ActivateAt(GameObject& target, FingerAnimation animation);
  /// Hides the finger, and with it its click blocker and its words.
  void Hide();
  /// Points at `target` still unseen, for a template that fades the finger in itself: from now on, before it shows,
  /// it already asks for the tap on `target`, so that a tap on what it is about to point at is never lost.
  void ArriveAt(GameObject& target);
  /// A short line beside the hand, on its far side from what it points at, that says what the tap does. Empty words
  /// take it away, and so does the end of its step: the finger fading once its tap is made, or hidden.
  void Say(const kit::Words& words);
  /// The messages of the tutorial the finger belongs to. While none of them shows, a finger in sight that points at
  /// a control, with nothing of its own to say, says what to tap in a short line beside the hand, so that a player
  /// who looked away while the step's words faded still knows what to do.
  Ref<GameObject> Messages;
  /// The line beside the hand, hidden while it says nothing.
  Ref<GameObject> Saying;
  Ref<Label> SayingText;
  /// The screen rectangle (y up) round the hand, drawing back between taps included, and its words, while the hand
  /// is in sight; empty otherwise.
  Rect ShownArea() const;
  /// What `ActivateAt` points at; none when the finger was given a point instead.
  GameObject* Target() const { return followed.Get(); }
  /// Whether a tap at `screenPoint` (screen space, y up) on a blocker under this finger is the tap the finger asks
  /// for: while the hand is in sight pointing at a control, only a tap on that control is; otherwise any tap is.
  bool AsksForTapAt(Vec2 screenPoint) const;
  /// The hand in sight, pointing at a control: a tap on the hand is then a tap on that control, whatever lies under
  /// the hand, so the hand never stands on a control that its step would refuse or that does something else.
  bool HandTakesTaps() const;
  /// Where a tap on the hand lands instead, in window pixels (y down): the middle of what it points at.
  Vec2 TapPointOfTarget() const;
  /// Answers a tap beside what the finger asks for, so that it is never lost unexplained: the hand taps again and its
  /// words, if it has any, pop; a finger with nothing to say has a short message beside the target say what to tap,
  /// clear of the hand.
  void RefuseTap();

  /// Keeps taps off everything under the finger; a tap runs `callback` (none keeps the one set before). While a
  /// menu or popup covers the finger, the blocker leaves that screen its taps.
  void SetupClickBlocker(Callback<> callback);
  void DisableClickBlocker();
  void OnClickBlockerClick();
  void QuickFadeFinger();
  /// Draws the finger over the popups (a step that points into one), or back with its tutorial.
  void LiftAbovePopups(bool lift);

  Vec2 DropHalfSize(Vec2 origin) const;
  Vec2 DropThreeQuarterSize(Vec2 origin) const;

  /// Builds a finger under `parent`, hidden, ready for `ActivateAt`.
  static UIFTEFinger& Build(GameObject& parent);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  /// A control of a part the lessons leave to the player (`kit::OpenDuringLessons`) took a tap beside the step's own
  /// control: it did its work, and while the step still waits for its control the finger says so, as for any tap
  /// beside it.
  void HeardClick(GameObject& clicked);
  /// Keeps the line beside the hand on its far side from the target, and out of sight with the hand.
  void PlaceSaying(bool shown);
  /// Shows `words` beside the hand, or takes the line away when they are empty.
  void ShowWords(const kit::Words& words);
  /// Says what to tap while the finger has nothing else to say and no message of its tutorial shows.
  void Remind();
  /// A message of the finger's tutorial is in sight.
  bool MessageShows() const;
  /// The size of the line of words in the finger's units; none while it says nothing.
  Vec2 SayingSize() const;
  /// Enabled, its hand shown, showing and no screen over it.
  bool InSight() const;
  /// A note in sight lies where the hand stands.
  bool UnderANote() const;

  /// Forgets what a refused tap was told, when the step it was told in ends.
  void ForgetRefusal();
  /// Where no place by the hand is clear, the panel that holds the target (one standing by itself on `screen`, not a
  /// list) makes room under the target's own line for the step's own words (`saying`, their size on screen), where it
  /// can grow by that much and still stand whole on the screen: their rectangle there, under the target or else
  /// beside the hand (at `hand`, on screen), or empty where it makes none. It makes none where growing would take it
  /// under a control or a card of `around` that stands outside it.
  Rect WordsUnderRow(GameObject& target, const Rect& area, const Rect& screen, Vec2 saying, const Rect& hand,
                     const FingerSurroundings& around);
  /// The line of a column of `panel` under which the panel still has room standing for the words of a step before;
  /// none where it has none.
  static GameObject* RoomStandingIn(const GameObject& panel);
  /// Where no place by the hand or outside the panel is clear, the list that holds the target gives room at its foot
  /// for the step's own words (`saying`, their size on screen, `gap` above and below them), keeping `keep` pixels of
  /// its height for its rows: their rectangle there, or empty where it has none.
  Rect WordsUnderList(GameObject& target, Vec2 saying, float gap, float keep);
  /// Where no place by the hand is clear and the target stands in a row of a list, the list parts under that row for
  /// the step's own words (`saying`, their size on screen), which stand there just under the hand (at `hand`, on
  /// `side` of the target): their rectangle, or empty where the list has no such row, or the room would not show.
  Rect WordsUnderLine(GameObject& target, const Rect& area, Vec2 saying, const Rect& hand, FingerSide side);
  /// Gives the list its room back, once the words that stood in it are gone or stand elsewhere.
  void GiveBackRoom();
  /// The same, except that room a panel made under one of its lines stays standing while the panel is open (unless
  /// lines of the panel gave way to it): the lesson's next step in the panel finds its words' place there, and the
  /// panel's lines stay where they stood.
  void LeaveRoom();
  /// The same, unless the room stands under a line of the column that holds `target`: pointed at next in the same
  /// panel, the finger keeps it there, so that nothing moves under the player's finger from one step to the next.
  void GiveBackRoomUnlessIn(const GameObject* target);
  /// Where the hand at `handArea` (on screen), with its words at `wordsArea` (empty for none), pointing up at `target`
  /// from below the foot of an open page (sideways, a bar button under the menus' column), would hide the page's
  /// last lines or controls wherever it stands, the page gives room at its foot for the hand and its words, its list
  /// giving up that height but keeping a hand's height, so that they hide none of the page: true while it gives it.
  /// The room stays until the finger points anew or hides.
  bool RoomForHand(const Rect& handArea, const Rect& wordsArea, const Rect& target, Vec2 hand,
                   const FingerSurroundings& around);
  /// Where the hand at `handArea` (on screen), on `side` of `target` in a list, still lies on the line of controls
  /// next to the target's line wherever it stands (a card in a grid's first row, under a row of slots too close for
  /// the hand), the list makes room between the two lines, as much as the hand lacks, and shows the
  /// target whole again: true when it made some. The room stays while the finger points at that target.
  bool RoomBesideLine(GameObject& target, const Rect& area, FingerSide side, const Rect& handArea,
                      const FingerSurroundings& around);
  /// Takes away the room a list made beside the target's line for the hand.
  void GiveBackLineRoom();

  Ref<GameObject> followed;
  /// The step gave the finger words of its own.
  bool saysItsOwn = false;
  /// What the reminder names, while it shows.
  Ref<GameObject> remindedOf;
  /// The name the reminder gave it.
  std::string remindedCaption;
  /// What the last refused tap was told, while it shows.
  Ref<GameObject> refusal;
  /// The hand's fade once its tap is made.
  TweenId fadeTween = -1;
  /// The hand fades away, its tap made: it asks for no tap until it is pointed anew.
  bool fadingAway = false;
  /// Placed by `ArriveAt` and not yet shown.
  bool arriving = false;
  float lastAlpha = 1;
  /// Frames left in which to scroll the target into view, while its list is still being laid out.
  int revealFrames = 0;
  /// The blocker is wanted, though it steps aside while the finger is covered.
  bool blockerSetUp = false;
  FingerPlace place;
  /// Where the target stood, on screen, when its side was chosen.
  Rect chosenFor;
  bool sideChosen = false;
  int framesSincePlaced = 0;
  /// How many controls and lines were in sight when the place was chosen.
  int inSightWhenChosen = 0;
  /// Where the step's own words stand, on screen, when no place beside the hand is clear: in room made for them
  /// under the target's line or at the foot of its list, or outside the panel that holds the target. Empty while they
  /// stand beside the hand.
  Rect wordsAway;
  /// The cards on the wall that the words kept off when the place was chosen.
  std::vector<Rect> cardsWhenChosen;
  /// The list that gave room at its foot for the words, while they stand there.
  Ref<ScrollView> roomList;
  /// The room at the list's foot is the hand's, not the words'.
  bool roomForHand = false;
  /// What the finger pointed at when the page made room at its foot for the hand.
  Ref<GameObject> handRoomFor;
  /// The screen's size when that room was made.
  Vec2i handRoomScreen;
  /// The reminder found no clear place and was taken away, over the list of the page then open above the target
  /// (none for no page).
  bool reminderDropped = false;
  Ref<ScrollView> droppedOver;
  /// The last part of a page under which the page made room for the hand, while it stands there.
  Ref<GameObject> roomFoot;
  /// The page over the bar still gives the room it made at its foot for the hand pointing at `target`.
  bool HandRoomKeptFor(const GameObject& target) const;
  /// The line of a list under which the list made room for the hand beside the target's line, what the finger
  /// pointed at then, and the screen's size then.
  Ref<GameObject> lineRoomUnder, lineRoomFor;
  Vec2i lineRoomScreen;
  /// The row of a list under which the list parted for the words, while they stand there.
  Ref<GameObject> wordsLineUnder;
  /// The line of a panel under which the panel made room for the words, while they stand there.
  Ref<GameObject> roomRow;
  /// What the finger pointed at when the room under `roomRow` was made for its words.
  Ref<GameObject> roomFor;
  /// The lines of the panel that gave way to that room, where the panel had no room to grow for it.
  std::vector<Ref<GameObject>> gaveWay;
  /// The room under `roomRow` was made as the place was chosen.
  bool roomJustMade = false;
  static inline std::vector<UIFTEFinger*> existing;
};

/// Where the line of words of a finger whose tip is at `tip`, with its hand on `side`, stands on `screen`: beyond the
/// hand, leaning towards the middle of the screen, or beside it (`spot`), kept within the screen's margins (`margin`
/// on screen) and off `cards`. `unit` is the size on screen of one of the hand's units, and `saying` the line's size
/// on screen.
Rect SayingBeside(Vec2 tip, FingerSide side, const Rect& screen, float unit, Vec2 saying, float margin,
                  SayingSpot spot = SayingSpot::Beyond, const std::vector<Rect>& cards = {}, float farther = 0);
/// Where a finger placed at `place` beside `target` stands on `screen`: its tip, its hand (a full-size hand being
/// `hand`, drawing back between taps included) and its line of words (`saying`, its size; empty when it has none).
struct FingerPlacement {
  Vec2 tip;
  Rect hand;
  Rect words;
};
FingerPlacement PlaceFinger(const Rect& target, FingerPlace place, const Rect& screen, Vec2 hand, Vec2 saying,
                            const std::vector<Rect>& cards = {});
/// Whether a finger's line of words at `words` (on screen, as `PlaceFinger` puts it) hides nothing round `target`: it
/// stands wholly on `screen`, off the target, the frame and the cards, and clear of every control, picture, meter,
/// line and row of `around`. A reminder of what to tap shows only where it does; crowded round, the hand points alone.
bool WordsStandClear(const Rect& words, const Rect& target, const Rect& screen, const FingerSurroundings& around);
/// The outermost panel drawn round `target` (a menu, the block-sync panel) that is smaller than `screen`; empty when
/// none holds it.
Rect PanelHolding(const GameObject& target, const Rect& screen);
/// Where a step's line of words (`saying`, its size on screen) stands clear, `margin` outside `panel`, beside its
/// edge towards the middle of `screen` or else the other, or else beside its right or left side level with `target`
/// (a menu's column sideways) where the `hand` is near that side, off the hand and hiding nothing of `around`; empty
/// when none is clear.
Rect WordsOutsidePanel(const Rect& panel, const Rect& target, const Rect& screen, Vec2 saying, float margin,
                       const Rect& hand, const FingerSurroundings& around);
/// Where a step's line of words (`saying`, its size on screen) stands when no place beside the hand hides nothing:
/// just under or just over the `hand` (on screen), beyond it from `target` first, whichever side has room, no more
/// than a line or so off its edge, or else level with the hand beside it. It stands within `margin` of the edges of
/// `screen`, never on the target, the hand, a control, the frame or the cards, nor on the lines, meters and rows next
/// to the target (`handSize`, a full hand, tells how near); what lies farther off it hides as little as it can. Empty
/// where neither side has room.
Rect WordsByHand(const Rect& target, const Rect& screen, Vec2 saying, float margin, const Rect& hand, Vec2 handSize,
                 const FingerSurroundings& around);
/// Where a step's line of words (`saying`) stands for a target over a list, in the list's empty room under the
/// `hand` (on screen): the nearest place straight down from the hand, within `list` (its view on screen, y up) and six
/// lines of the hand, clear of all that WordsByHand keeps off and of everything in sight. Empty where none is.
Rect WordsOverListUnder(const Rect& target, const Rect& list, Vec2 saying, const Rect& hand, Vec2 handSize,
                        const FingerSurroundings& around);
/// Where `target`'s centre falls in the space of `parent`, wherever on screen and on whichever canvas each stands.
Vec2 PointInRect(const RectTransform& parent, const GameObject& target);
/// The size of `target`'s rectangle in the units of `parent`'s canvas.
Vec2 SizeInRect(const RectTransform& parent, const GameObject& target);

/// A blocker that covers the screen for a tutorial and turns a tap into the tutorial's next step. While its finger
/// points at a control, a tap elsewhere (the wall, a menu's close button) is no press of that control: it takes no
/// step; a tap that lands on the wall still digs, as it would without the tutorial, one on a part left open during
/// lessons (`kit::OpenDuringLessons`) goes to that part and then, while the step still waits for its control, has the
/// finger say where to tap, as any other tap does (`UIFTEFinger::RefuseTap`). An open popup owns every tap: while one
/// stands under the blocker, the blocker lets taps through to it, unless the finger points into that popup. A button of
/// the menu bar that the tutorial leaves on (by the bar's mask) and does not point at opens its menu as it would
/// without the tutorial, and what that menu opens answers its own taps until it closes. A drag or the wheel is no tap:
/// it scrolls the list under it as it would without the tutorial (and in a menu opened through the blocker, it does
/// whatever it does there), so that no list stands still while a lesson waits.
class TutorialTapArea : public Button, public ScrollHandler {
 public:
  /// None takes every tap as a step.
  Ref<UIFTEFinger> finger;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerClick(PointerEvent& event) override;
  void OnScrollAt(Vec2 windowPoint, Vec2 delta) override;
  /// A popup the blocker would cover is open, and the finger points elsewhere.
  bool UnderAPopup();
  /// Nothing but the wall lies under `windowPoint` (window pixels, y down) once this blocker's layer is set aside.
  bool OnTheWall(Vec2 windowPoint);
  /// The menu a bar button opened through a tutorial's blocker, while it is open; none otherwise.
  static GameObject* OpenedThrough();

 protected:
  void LateUpdate() override;

 private:
  /// Hands the tap to what lies under it, when that is a bar button left on or lies in a menu one opened; true
  /// when it did.
  bool PassOn(PointerEvent& event);
  /// `object` lies in the menu a bar button opened through the blocker, or in a page opened over that menu since.
  static bool InOpenedMenu(const GameObject& object);
  /// What a drag from `windowPoint` (window pixels, y down) moves under this blocker's layer: in a menu opened through
  /// it, whatever takes the drag there; elsewhere only the list that holds what lies there. None where nothing would.
  GameObject* DraggedBeneath(Vec2 windowPoint);
  /// The menu a bar button opened through a tutorial's blocker, while it is open: it and what opens over it answer
  /// their own taps.
  static inline Ref<GameObject> openedThrough;

  /// The handler of the part left open during lessons that lies under `windowPoint`, once this blocker's layer is
  /// set aside, with the object it is on; none where the tap would land elsewhere.
  PressHandler* OpenPartAt(Vec2 windowPoint, Ref<GameObject>& owner);
  /// Hands a step of the press on to the open part it began on.
  void Relay(PointerEvent& event, void (PressHandler::*step)(PointerEvent&));

  /// The part left open that the press under way began on, while it lasts.
  PressHandler* relayed = nullptr;
  Ref<GameObject> relayedTo;
  /// The press fell on an open part that is still settling: it goes nowhere.
  bool heldOff = false;
};
