#include "tutorials/UIFTEFinger.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/SceneController.h"
#include "mining/wall/TapClickArea.h"
#include "tutorials/TutorialOverlay.h"
#include "ui/UIScreenManager.h"
#include "ui/behaviours/UIHiddenUnderScreens.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/Bar.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/InView.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/MenuBar.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Room.h"
#include "ui/kit/RoomUnderList.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/widgets/HoverOverHelper.h"

namespace {

/// Frames in which a newly opened list may still be laid out before its target is scrolled into view.
constexpr int REVEAL_FRAMES = 10;
/// Screen pixels round a pointed-at control within which a tap on a blocker still counts as on it.
constexpr float TAP_SLACK = 12;
/// What a refused tap is told: to tap the target, by its caption where it has a short one.
constexpr std::string_view TAP_CAPTION_FIRST = "TUTORIAL/TAP_CAPTION_FIRST",
                           TAP_WHERE_POINTED = "TUTORIAL/TAP_WHERE_POINTED";
/// What a finger with nothing else to say says beside its hand: to tap the target, by its caption where it has one.
constexpr std::string_view TAP_REMINDER = "TUTORIAL/TAP_REMINDER", TAP_HERE_REMINDER = "TUTORIAL/TAP_HERE_REMINDER";
/// The longest caption that names a target in that message.
constexpr size_t CAPTION_LENGTH = 24;
/// How much the finger's words grow for a moment when a tap is refused, and how fast they settle.
constexpr float REFUSED_POP = 1.12f, REFUSED_POP_SECONDS = 0.35f;

/// Screen rectangle, y up, from a rectangle's world corners.
Rect WorldRect(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
}

/// Whether the parts above `scroll` have folded into its top, the page being too short for them and the list.
bool LeadInFolded(const ScrollView& scroll) {
  const auto* fold = scroll.Object().GetComponent<kit::FoldingLeadIn>();
  return fold && fold->Folded();
}

/// Whether any of `target` shows: active, on the screen, and inside the list that holds it, if any.
bool OnScreen(const GameObject& target) {
  if (!target.ActiveInHierarchy()) return false;
  const RectTransform* rect = target.GetComponent<RectTransform>();
  if (!rect) return true;
  const Rect area = WorldRect(*rect);
  const GameObject* top = &target;
  while (top->Parent()) top = top->Parent();
  if (const RectTransform* root = top->GetComponent<RectTransform>()) {
    if (area.Intersection(WorldRect(*root)).IsEmpty()) return false;
  }
  if (auto* scroll = target.GetComponentInParent<ScrollView>()) {
    if (area.Intersection(WorldRect(scroll->Viewport())).IsEmpty()) return false;
  }
  return true;
}

/// Whether `text` is short enough, on one line, with a letter in it, to name what it stands on.
bool Names(const std::string& text) {
  if (text.empty() || text.size() > CAPTION_LENGTH || text.find('\n') != std::string::npos) return false;
  return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

/// The caption a player would call `target` by: its first line of text with a letter in it, short enough to name
/// it; else the name that a held finger shows on it (a block's cell, whose only line is its count); else the title of
/// the row it is in (a price in a store's row is named by what it buys). Empty where it has none of these (a slot).
std::string CaptionOf(const GameObject& target) {
  for (const Label* label : target.GetComponentsInChildren<Label>()) {
    if (Names(label->Text())) return label->Text();
  }
  if (const auto* named = target.GetComponent<HoverOverHelper>(); named && !named->TermID.empty()) {
    if (std::string name = Terms::Get(named->TermID); Names(name)) return name;
  }
  if (const auto* row = target.GetComponentInParent<kit::ListRow>(); row && Names(row->Title().Text())) {
    return row->Title().Text();
  }
  return {};
}

constexpr float FINGER_SIZE = 84;
/// The line beside the hand: its width, its gap from the hand, and how far it may lean off the hand's middle.
constexpr float SAYING_WIDTH = 250, SAYING_GAP = 4, SAYING_LEAN = 0.12f;
/// The room round the words inside their box, at their sides and above and below them.
constexpr int SAYING_PAD_SIDES = 10, SAYING_PAD_ENDS = 8;
/// How far the hand draws back from the target between taps.
constexpr float TAP_TRAVEL = 16;
/// How far back along its arm the hand slides in from: a little beyond where it draws back between taps, so that on
/// its way in it passes over nothing its place keeps clear of by more than that (the line beside block sync's tab,
/// the store's rows).
constexpr float SLIDE_TRAVEL = 2 * TAP_TRAVEL;
constexpr float TAP_SECONDS = 0.7f;
constexpr float ENTER_SECONDS = 0.45f;
/// Below this share of the screen's height the hand hangs above its target and points down.
constexpr float POINT_DOWN_BELOW = 0.3f;
/// How far outside the target's edge the tip stops, in pixels: the finger points at the target's face from beside
/// it, and never lies on it.
constexpr float TIP_GAP = 2;
/// Square pixels of covered controls a side must save to be taken over one preferred before it.
constexpr float SIDE_MARGIN = 200;
/// What a square pixel of hidden words costs against one of a hidden picture: a player asked to press one thing
/// may leave the other pictures for later, but not the words that say what is being pressed.
constexpr float WORD_WEIGHT = 2;
/// What a square pixel of another control under the hand or its words costs: a button they lie on is one the player
/// cannot press with confidence, nor tell from the target, so it weighs more than words under the hand. Neither
/// stands on a control where any place beside the target keeps them off every one.
constexpr float CONTROL_WEIGHT = 16;
/// What a square pixel of a line beside the target costs, under the hand or its words: more than a control, since the
/// line says what the tap on the target does (its count, its price, what it buys), and a control half covered can
/// still be pressed, but a line half covered cannot be read.
constexpr float NEAR_WORD_WEIGHT = 2 * CONTROL_WEIGHT;
/// What a square pixel of a heading or title under the finger's words costs: a heading says what the screen is, so
/// the words stand over one only where every other place would hide several controls.
constexpr float HEADING_WEIGHT = 12;
/// What a square pixel of a heading or title under the hand costs: a heading tells what the page or the section under
/// it is, so the hand leaves it readable where some place beside the target allows.
constexpr float HEADING_HAND_WEIGHT = 4 * WORD_WEIGHT;
/// What a square pixel of the finger's words over a panel of other controls (the next row of a list) costs: as much
/// as over a control, since what the words stand over in a row reads as about that row.
constexpr float ROW_WEIGHT = 1;
/// What a square pixel of the hand or its words off the screen costs: far more than anything they could cover, so
/// that they leave the screen only where no place keeps them on it.
constexpr float OFF_SCREEN_WEIGHT = 100;
/// How often the hand looks again at what it covers where it stands, and how much more that must hide than the best
/// place for it to move there: what stood beside the target may come or go (a card that fades in after a fight), but
/// the hand should not hop about at every flicker around it.
constexpr int LOOK_AGAIN_FRAMES = 10;
constexpr float MOVE_MARGIN = 1500;
/// How many more or fewer controls and lines in sight than when the place was chosen tell that a screen came or went.
constexpr int SCREEN_CHANGE = 8;
/// A backdrop that fills this share of the screen or more is the screen itself, not a panel on it.
constexpr float PANEL_SHARE = 0.9f;
/// A target this many hands wide and high, that holds a picture no more than this share of it, is pointed at by its
/// picture.
constexpr float AIM_INSIDE = 1.5f, PICTURE_SHARE = 0.35f;
/// How many hands wide a button is whose face the finger looks past, to its caption and picture.
constexpr float WIDE_FACE = 6;
constexpr std::string_view FINGER_PICTURE = "tutorials/finger";
/// What a square pixel of anything in sight under the fingertip costs: a tip resting on another control, a meter or
/// a line points at that rather than at its target, however little of it the rest of the hand covers.
constexpr float TIP_WEIGHT = 4 * CONTROL_WEIGHT;
/// A cover at least this opaque hides what lies under it; a fainter one (a popup's shade) dims it.
constexpr float OPAQUE_COVER = 0.95f;

/// What a square pixel of a control dimmed under a popup's shade costs under the fingertip: as much as a picture
/// under the hand, since the tip on it reads as pointing there. A free place on the popup is taken before it, but
/// not one on the popup's own buttons: those are pressed, the dimmed ones no longer.
constexpr float DIMMED_TIP_WEIGHT = 1;
/// The fingertip: how far back from the tip along the finger, and how far to each side of it, as shares of the hand.
constexpr float TIP_LENGTH = 0.45f, TIP_HALF_WIDTH = 0.15f;
/// Where along an edge the tip may rest, in the order tried: its middle, then leaning toward either end; and how far
/// the lean goes, as a share of the edge's length: a quarter of it, so the tip stays on the target's body.
constexpr float ALONG[] = {0.0f, -1.0f, 1.0f};
constexpr float ALONG_SHARE = 0.25f;
/// How much farther beyond the hand its words may stand, in hands, in the order tried, and what each hand farther
/// costs: words by the hand read as its own, so they stand off only to leave something clear.
constexpr float FARTHER[] = {0.0f, 0.6f, 1.2f, 1.8f, 2.4f};
constexpr float FARTHER_COST = 5 * SIDE_MARGIN;
/// Where every place beside the target lies on another control, the hand rests on the blank part of the target
/// beside its caption instead: how far inside the target the tip then rests, and how far it stays off the letters.
constexpr float REST_INSET = 6, OWN_CLEAR = 8;
/// How thick the strips along the edges of the panel holding the target are, in pixels, and what a square pixel of
/// the words over one costs: words across the edge cost about as much as standing a hand farther off.
constexpr float EDGE_THICKNESS = 2, EDGE_WEIGHT = NEAR_WORD_WEIGHT;
/// How much of its height, in hands, a list keeps when it gives up room for a lesson's words over it: enough for the
/// next step's hand to point into one of its rows.
constexpr float LIST_KEEP = 1.25f;
/// How far across from the hand, in hands, a step's words may stand beside the panel that holds its target.
constexpr float WORDS_AWAY_REACH = 2.5f;
/// How far up or down from its target, in lines of its words, room a panel keeps from a lesson's step before may stand
/// for the words of the next: across the one line between a block row and the buy button, not the length of a panel.
constexpr float ROOM_REACH = 2;
/// How far past the hand's edge, in lines of its words, a step's words may stand when no place beside the hand is
/// clear: close enough to be read with the hand.
constexpr float WORDS_BY_HAND_REACH = 1.5f;
/// How near the target, in hands, a row stands that reads as its neighbour (the row over it, the row under it): the
/// words never stand over one.
constexpr float NEIGHBOUR_REACH = 0.25f;
// How many lines past the hand's foot the words may stand over the empty part of a list under a target above it.
constexpr float WORDS_OVER_LIST_REACH = 6.0f;
/// How many times the taller of the target and the hand a list's line may be for the list to part under it for the
/// words: a row, not a grid of cards.
constexpr float LINE_ROOM_SHARE = 2.5f;

/// Where across the finger's picture its tip lies, from 0 at the left edge to 1 at the right: the middle of its
/// topmost row of painted pixels. The pointing finger of the glyph stands left of the picture's middle, and a tip
/// hung by the middle lands on the neighbour of a small button.
float TipAcross(std::string_view picture) {
  const Bitmap art = Art::Recipes().Draw(picture);
  for (int y = 0; y < art.Height(); ++y) {
    int sum = 0, count = 0;
    for (int x = 0; x < art.Width(); ++x) {
      if (art.At(x, y).a == 0) continue;
      sum += x;
      ++count;
    }
    if (count == 0) continue;
    const float middle = static_cast<float>(sum) / static_cast<float>(count) + 0.5f;
    return middle / static_cast<float>(art.Width());
  }
  return 0.5f;
}

/// Where the tip lies across the finger's own picture, found once.
float HandAcross() {
  static const float across = TipAcross(FINGER_PICTURE);
  return across;
}
constexpr std::string_view DONE = "Done";
/// Over the layer of popups, so that a step can point into one.
constexpr int ABOVE_POPUPS = 35;

/// The root canvas that `object` stands on, and the point's place on it as fractions of its rectangle.
struct OnCanvas {
  const RectTransform* root = nullptr;
  Vec2 fraction;
};

const RectTransform* RootCanvasRect(const GameObject& object) {
  const GameObject* top = &object;
  while (top->Parent()) top = top->Parent();
  return top->GetComponent<RectTransform>();
}

OnCanvas Locate(const GameObject& object, Vec3 world) {
  const RectTransform* root = RootCanvasRect(object);
  if (!root) return {};
  const Vec3 local = root->GetTransform().InverseTransformPoint(world);
  const Rect area = root->LocalRect();
  const Vec2 size = area.Size();
  if (size.x <= 0 || size.y <= 0) return {};
  return {root, Vec2((local.x - area.Min().x) / size.x, (local.y - area.Min().y) / size.y)};
}

/// The point of `parent`'s space that stands where a fraction of the screen is.
Vec2 FromFraction(const RectTransform& parent, Vec2 fraction) {
  const RectTransform* root = RootCanvasRect(parent.Object());
  if (!root) return {};
  const Rect area = root->LocalRect();
  const Vec2 onRoot = area.Min() + fraction * area.Size();
  const Vec3 world = root->GetTransform().TransformPoint(Vec3(onRoot, 0));
  const Vec3 local = parent.GetTransform().InverseTransformPoint(world);
  return {local.x, local.y};
}

Vec3 Centre(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

ClipPtr MakeClip(std::string name, std::vector<Clip::Track> tracks, bool loop, bool signalsEnd) {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->tracks = std::move(tracks);
  clip->loop = loop;
  if (signalsEnd) clip->events = {{clip->Length(), std::string(DONE)}};
  return clip;
}

void AddClips(Animator& animator) {
  animator.AddState({"Still", MakeClip("Still", {{"Hand/Bob", "y", Curve::Constant(0)}}, true, false)});
  animator.AddState({"FingerTap", MakeClip("FingerTap",
                                           {{"Hand/Bob",
                                             "y",
                                             {{0, -TAP_TRAVEL, Ease::InOutQuad},
                                              {TAP_SECONDS * 0.5f, 0, Ease::InOutQuad},
                                              {TAP_SECONDS, -TAP_TRAVEL}}}},
                                           true, false)});
  animator.AddState({"FingerSlideInFromBelow",
                     MakeClip("FingerSlideInFromBelow",
                              {{"Hand/Bob", "y", {{0, -SLIDE_TRAVEL, Ease::OutCubic}, {ENTER_SECONDS, -TAP_TRAVEL}}},
                               {"", "alpha", {{0, 0, Ease::OutQuad}, {ENTER_SECONDS, 1}}}},
                              false, true)});
  animator.AddState({"FingerFadeIn", MakeClip("FingerFadeIn",
                                              {{"Hand/Bob", "y", Curve::Constant(-TAP_TRAVEL)},
                                               {"", "alpha", {{0, 0, Ease::OutQuad}, {ENTER_SECONDS, 1}}}},
                                              false, true)});
}

}  // namespace

Vec2 PointInRect(const RectTransform& parent, const GameObject& target) {
  const RectTransform* rect = target.GetComponent<RectTransform>();
  const Vec3 world = rect ? Centre(*rect) : target.GetTransform().TransformPoint(Vec3(0));
  const OnCanvas located = Locate(target, world);
  if (!located.root) return {};
  return FromFraction(parent, located.fraction);
}

Vec2 SizeInRect(const RectTransform& parent, const GameObject& target) {
  const RectTransform* rect = target.GetComponent<RectTransform>();
  if (!rect) return {};
  const auto corners = rect->WorldCorners();
  const OnCanvas low = Locate(target, corners[0]);
  const OnCanvas high = Locate(target, corners[2]);
  if (!low.root) return {};
  return FromFraction(parent, high.fraction) - FromFraction(parent, low.fraction);
}

namespace {

/// On the hand's picture: passes a press on the hand on to what lies under the middle of the finger's target (the
/// target itself, or the blocker that takes its tap as the step), as a press there would go.
class FingerHandTaps : public Component, public PressHandler {
 public:
  Ref<UIFTEFinger> finger;

  void OnPointerDown(PointerEvent& event) override {
    handler = nullptr;
    if (!finger || !finger->HandTakesTaps()) return;
    const Vec2 point = finger->TapPointOfTarget();
    for (const CanvasHit& hit : Pointers::HitTestAll(point)) {
      if (!hit.object || hit.object == &Object()) continue;
      GameObject* owner = nullptr;
      handler = FindHandler<PressHandler>(hit.object, &owner);
      if (owner) receiver = *owner;
      break;
    }
    Forward(event, &PressHandler::OnPointerDown);
  }
  void OnPointerUp(PointerEvent& event) override { Forward(event, &PressHandler::OnPointerUp); }
  void OnPointerClick(PointerEvent& event) override { Forward(event, &PressHandler::OnPointerClick); }

 private:
  void Forward(PointerEvent& event, void (PressHandler::*step)(PointerEvent&)) {
    if (!handler || !receiver || !finger) return;
    PointerEvent there = event;
    there.position = there.pressPosition = finger->TapPointOfTarget();
    there.pressed = receiver;
    (handler->*step)(there);
  }

  PressHandler* handler = nullptr;
  /// The object `handler` is on; a handler whose object went is not called.
  Ref<GameObject> receiver;
};

}  // namespace

float UIFTEFinger::HandReach() { return FINGER_SIZE + TAP_TRAVEL; }

void UIFTEFinger::Awake() {
  Theme::RegisterAnimatedProperties();
  Reset();
  Pointers::Clicked += {this, &UIFTEFinger::HeardClick};
}

void UIFTEFinger::HeardClick(GameObject& clicked) {
  GameObject* target = followed.Get();
  if (!target || !HandTakesTaps()) return;
  // The step's own control, or a part of it, or something that holds it.
  if (&clicked == target || clicked.IsDescendantOf(*target) || target->IsDescendantOf(clicked)) return;
  // Only a part the lessons leave to the player (block sync) answers taps beside the step: anything else is under
  // the lesson's blocker, which answers them itself, or stands over the lesson (a popup), whose taps are its own.
  if (!clicked.GetComponentInParent<kit::OpenDuringLessons>()) return;
  RefuseTap();
}

void UIFTEFinger::OnDisable() {
  ForgetRefusal();
  LeaveRoom();
  GiveBackLineRoom();
  DisableClickBlocker();
  followed = Ref<GameObject>();
}

bool UIFTEFinger::InSight() const {
  // A finger that fades itself in counts once it starts to show; one that fades away, its tap made, no longer does.
  return Object().ActiveInHierarchy() && Hand && Hand->ActiveSelf() && !(cover && cover->IsCovered()) &&
         !(rootCG && rootCG->Alpha() <= 0.01f) && !fadingAway;
}

Rect UIFTEFinger::ShownArea() const {
  if (!InSight() || !FingerImg || (Hand && !Hand->ActiveInHierarchy())) return {};
  const Rect hand = kit::ScreenRectOf(RectOf(FingerImg->Object()));
  const float travel = TAP_TRAVEL * (hand.width / FINGER_SIZE);
  Rect shown{hand.x - travel, hand.y - travel, hand.width + 2 * travel, hand.height + 2 * travel};
  if (Saying && Saying->ActiveInHierarchy()) {
    const Rect words = kit::ScreenRectOf(RectOf(*Saying));
    shown = Rect::FromCorners(glm::min(shown.Min(), words.Min()), glm::max(shown.Max(), words.Max()));
  }
  return shown;
}

void UIFTEFinger::Reset() {
  AnimationQueue.clear();
  // A fade after the last tap, still running, would take the hand away again from where it points now.
  if (fadeTween != -1 && Tweens::IsTweening(fadeTween)) Tweens::Cancel(fadeTween);
  fadeTween = -1;
  if (BlinkImg) BlinkImg->Object().SetActive(UseBlink);
  if (rootCG) rootCG->SetAlpha(AwakeWithAlpha ? 1.0f : 0.0f);
  if (FingerImg) FingerImg->SetColor(Color::White);
  if (legacyAnimation) legacyAnimation->Play("Still");
  fadingAway = false;
  arriving = false;
  lastAlpha = rootCG ? rootCG->Alpha() : 1;
}

void UIFTEFinger::SetFingerPosition(Vec2 position) {
  followed = Ref<GameObject>();
  if (RootTransform) RootTransform->SetAnchoredPosition(position);
}

void UIFTEFinger::LateUpdate() {
  // A template that fades its finger out itself, once the tap it asked for is made, lets it go.
  if (rootCG) {
    if (rootCG->Alpha() < lastAlpha - 0.001f) fadingAway = true;
    if (rootCG->Alpha() > lastAlpha + 0.001f) fadingAway = false;
    if (rootCG->Alpha() > 0.01f) arriving = false;
    lastAlpha = rootCG->Alpha();
  }
  if (cover) {
    cover->target = followed;
    // A menu the player opened from the bar past the step is theirs to deal with first: the finger waits for it.
    GameObject* opened = TutorialTapArea::OpenedThrough();
    cover->givesWayTo = opened ? Ref<GameObject>(*opened) : Ref<GameObject>();
  }
  Ref<GameObject> target = followed;
  if (target && revealFrames > 0) {
    --revealFrames;
    kit::ScrollIntoView(*target);
  }
  // A target that is not on screen (its menu closed, its row scrolled away) has no finger until it comes back. A note
  // said on the wall where the hand would stand (a pickaxe just bought is in hand) is read first: the hand waits for
  // it to go.
  const bool shown = (!target || OnScreen(*target)) && !UnderANote();
  if (Hand && Hand->ActiveSelf() != shown) Hand->SetActive(shown);
  // While a screen lies over the finger the player deals with that screen first: the blocker would take its taps
  // unseen. It comes back when the finger shows again.
  if (blockerSetUp && ClickBlockerRoot && cover) ClickBlockerRoot->SetActive(shown && !cover->IsCovered());
  // The hand takes the taps on it only while it points at a control in sight; otherwise taps pass it by.
  const bool handTaps = HandTakesTaps();
  if (FingerImg && FingerImg->RaycastTarget() != handTaps) FingerImg->SetRaycastTarget(handTaps);
  if (rootCG && rootCG->BlocksRaycasts() != (blockerSetUp || handTaps))
    rootCG->SetBlocksRaycasts(blockerSetUp || handTaps);
  Remind();
  PlaceSaying(shown);
  if (!target) return;
  if (shown) PointAt(*target);
  followed = target;
  PlaceSaying(shown);
}

bool UIFTEFinger::UnderANote() const {
  if (!FingerImg) return false;
  const std::vector<Rect> notes = kit::Toast::Shown();
  if (notes.empty()) return false;
  const Rect hand = kit::ScreenRectOf(RectOf(FingerImg->Object()));
  return std::any_of(notes.begin(), notes.end(),
                     [&hand](const Rect& note) { return !hand.Intersection(note).IsEmpty(); });
}

void UIFTEFinger::Say(const kit::Words& words) {
  saysItsOwn = !words.IsEmpty();
  reminderDropped = false;
  remindedOf = Ref<GameObject>();
  ShowWords(words);
}

bool UIFTEFinger::MessageShows() const {
  if (!Messages || !Messages->ActiveInHierarchy()) return false;
  const auto* band = Messages->GetComponent<CanvasGroup>();
  if (band && band->Alpha() <= 0.01f) return false;
  for (const GameObject* message : Messages->Children()) {
    const auto* group = message->GetComponent<CanvasGroup>();
    if (message->ActiveSelf() && group && group->Alpha() > 0.01f) return true;
  }
  return false;
}

void UIFTEFinger::Remind() {
  if (!Messages || saysItsOwn) return;
  GameObject* target = followed.Get();
  const bool wanted = target && target->GetComponent<Selectable>() && InSight() && !MessageShows();
  GameObject* named = wanted ? target : nullptr;
  // What it is called may come after the finger points (a row named once its page is filled in): the reminder then
  // names it.
  const std::string caption = named ? CaptionOf(*named) : std::string();
  if (named == remindedOf.Get() && caption == remindedCaption) return;
  remindedOf = named;
  remindedCaption = caption;
  if (!named) {
    ShowWords({});
    return;
  }
  ShowWords(caption.empty() ? kit::Words(std::string(TAP_HERE_REMINDER))
                            : kit::Words(std::string(TAP_REMINDER), {{"NAME", caption}}));
}

void UIFTEFinger::ShowWords(const kit::Words& words) {
  // Other words find their own place; a room in the column the finger points into stays for them to find there.
  GiveBackRoomUnlessIn(followed.Get());
  if (!Saying || !SayingText) return;
  if (words.IsEmpty()) {
    kit::Literal("").ShowOn(*SayingText);
    Saying->SetActive(false);
    return;
  }
  words.ShowOn(*SayingText);
  Saying->SetActive(true);
  // Short words keep their box to their own width, so that they hide no more beside the hand than they must; longer
  // ones wrap at the full width.
  RectTransform& rect = RectOf(*Saying);
  const float wide = SayingText->PreferredWidth() + 2 * SAYING_PAD_SIDES;
  rect.SetSizeDelta({std::min(SAYING_WIDTH, wide), rect.SizeDelta().y});
  Layout::ForceRebuild(rect);
  // Where the hand stands depends on what its words would cover too.
  sideChosen = false;
}

void UIFTEFinger::PlaceSaying(bool shown) {
  if (!Saying || !RootTransform) return;
  if (SayingText && SayingText->Text().empty()) return;
  auto* group = Saying->GetComponent<CanvasGroup>();
  if (group) group->SetAlpha(shown && !(cover && cover->IsCovered()) ? 1.0f : 0.0f);
  const RectTransform* root = RootCanvasRect(Object());
  const Rect screen = root ? WorldRect(*root) : Rect{};
  const Rect own = WorldRect(*RootTransform);
  // Laid out in the finger's units from where `SayingBeside` puts it on screen, so that it stands where its place
  // was chosen for.
  const float unit = own.width > 0 ? own.width / FINGER_SIZE : 1;
  const Vec2 size = SayingSize();
  const Rect line = !wordsAway.IsEmpty()
                        ? wordsAway
                        : SayingBeside(own.Center(), place.side, screen, unit, size * unit, Theme::Margin * unit,
                                       place.spot, cardsWhenChosen, place.farther);
  RectTransform& rect = RectOf(*Saying);
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition((line.Min() - own.Center()) / unit);
}

Vec2 UIFTEFinger::SayingSize() const {
  if (!Saying || !Saying->ActiveSelf() || !SayingText || SayingText->Text().empty()) return Vec2(0);
  return {RectOf(*Saying).SizeDelta().x, Layout::Sizes(*Saying, 1).preferred};
}

void UIFTEFinger::SetFingerPosition(Vec3 worldPosition) {
  const RectTransform* parent = RootTransform ? RootTransform->ParentRect() : nullptr;
  if (!parent) return;
  const Vec3 local = parent->GetTransform().InverseTransformPoint(worldPosition);
  // The anchored position counts from the finger's anchor in its parent, wherever the parent's pivot lies.
  const Rect area = parent->LocalRect();
  const Vec2 anchor = area.Min() + RootTransform->AnchorMin() * area.Size();
  SetFingerPosition(Vec2(local.x, local.y) - anchor);
}

namespace {

bool Within(const GameObject& object, const GameObject& ancestor) {
  return &object == &ancestor || object.IsDescendantOf(ancestor);
}

float Overlap(const Rect& a, const Rect& b) {
  const float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

/// Whether a drawn graphic is a picture of something (a chest's card, a block), rather than a panel or a frame.
bool IsPicture(const Graphic& graphic) {
  const auto* image = dynamic_cast<const Image*>(&graphic);
  return image && image->PreserveAspect() && image->GetSprite() && image->GetColor().a >= 0.05f;
}

/// Whether a drawn graphic is the track of a meter (a chest meter, a boss bar), which the player reads as a picture.
bool IsMeter(const Graphic& graphic) { return graphic.Object().GetComponent<kit::Bar>() != nullptr; }

/// Where something drawn over the screen holding `target` hides what lies under it: every graphic drawn before the
/// target, in sight (half opaque or more), that is not the target or part of it, with its place in drawing order. A
/// popup's shade and panel hide the menu below them, and a menu's background the wall: what they hide is no longer
/// something the player reads, and a hand may lie over it. What is drawn inside a control (the ring round the menu
/// shown, its picture) is part of that control: it hides nothing of it.
struct Cover {
  Rect area;
  int sequence = 0;
  const Selectable* control = nullptr;
  /// Drawn solid: what it hides is out of sight, not merely dimmed as under a popup's shade.
  bool opaque = false;
};
std::vector<Cover> Covers(const GameObject& target, const GameObject& ownLayer) {
  std::vector<Cover> found;
  int targetAt = -1;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    const GameObject& object = placed.graphic->Object();
    if (Within(object, target)) {
      if (targetAt < 0) targetAt = placed.sequence;
      return;
    }
    if (Within(object, ownLayer) || dynamic_cast<const Label*>(placed.graphic)) return;
    if (placed.alpha * placed.graphic->GetColor().a < 0.5f) return;
    const Rect area = kit::DrawnRect(placed).Intersection(placed.clip);
    const bool opaque = placed.alpha * placed.graphic->GetColor().a >= OPAQUE_COVER;
    if (!area.IsEmpty()) found.push_back({area, placed.sequence, object.GetComponentInParent<Selectable>(), opaque});
  });
  if (targetAt < 0) return {};
  std::erase_if(found, [&](const Cover& cover) { return cover.sequence > targetAt; });
  return found;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

/// Whether something drawn after the graphic at `sequence` (a part of `control`, if any) hides all of `area`.
bool Hidden(const Rect& area, int sequence, const std::vector<Cover>& covers, const Selectable* control = nullptr) {
  return std::any_of(covers.begin(), covers.end(), [&](const Cover& cover) {
    return cover.sequence > sequence && (!control || cover.control != control) && Contains(cover.area, area);
  });
}

/// Whether what hides all of `area` (as `Hidden` finds it) lets it show through, dimmed: nothing solid hides it.
bool Dimmed(const Rect& area, int sequence, const std::vector<Cover>& covers, const Selectable* control = nullptr) {
  return std::none_of(covers.begin(), covers.end(), [&](const Cover& cover) {
    return cover.opaque && cover.sequence > sequence && (!control || cover.control != control) &&
           Overlap(cover.area, area) > 0;
  });
}

/// Whether a drawn graphic is the disc of a badge, which says that something wants a look.
bool IsBadge(const Graphic& graphic) { return graphic.Object().GetComponent<kit::Badge>() != nullptr; }

/// Whether `control` is the tab its strip shows already: a tap on it does nothing, so a hand over it hides it as it
/// would a picture, and is never read as asking for it.
bool IsShownTab(const GameObject& control) {
  const auto* strip = control.GetComponentInParent<kit::TabStrip>();
  return strip && strip->Current() >= 0 && strip->Current() < strip->Count() &&
         &strip->Tab(strip->Current()).Object() == &control;
}

/// What a hand pointing at `target` must leave uncovered: every control on screen that takes presses and is drawn
/// (`controls`), and every picture and every meter (`pictures`), other than the target, what holds it, the finger's
/// own layer and what the target's screen hides. A control drawn under the target that spans all of it (a tap
/// catcher over the whole screen) is what the target stands on, not a neighbour: no place beside the target leaves
/// it clear. A menu bar in sight frames the screen (`frame`), unless the target is in it.
void Neighbours(const GameObject& target, const Rect& targetArea, const GameObject& ownLayer,
                const std::vector<Cover>& covers, FingerSurroundings& around, std::vector<Rect>& boxes) {
  int targetAt = -1;
  const bool intoBar = target.GetComponentInParent<kit::MenuBar>() != nullptr;
  std::vector<const kit::MenuBar*> bars;
  std::vector<Rect> panels;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    const GameObject& object = placed.graphic->Object();
    if (targetAt < 0 && Within(object, target)) targetAt = placed.sequence;
    if (placed.alpha < 0.05f) return;
    // The target's own pictures (a button's icon): a hand resting on it weighs them as any picture.
    if (Within(object, target) && &object != &target && IsPicture(*placed.graphic)) {
      const Rect shown = kit::DrawnRect(placed).Intersection(placed.clip);
      if (!shown.IsEmpty()) around.ownPictures.push_back(shown);
    }
    if (Within(object, ownLayer) || Within(object, target) || target.IsDescendantOf(object)) return;
    const Selectable* control = object.GetComponentInParent<Selectable>();
    if (control && Within(target, control->Object())) return;
    const bool pressable =
        control && placed.raycastable && placed.graphic->RaycastTarget() && !IsShownTab(control->Object());
    if (!pressable && !IsPicture(*placed.graphic) && !IsMeter(*placed.graphic)) {
      // A panel clear of the target may be a row of its own: it is one if it holds something found here.
      if (!control && dynamic_cast<const Image*>(placed.graphic) &&
          placed.alpha * placed.graphic->GetColor().a >= 0.5f) {
        const Rect panel = kit::DrawnRect(placed).Intersection(placed.clip);
        if (!panel.IsEmpty() && Overlap(panel, targetArea) <= 0 && !Hidden(panel, placed.sequence, covers))
          panels.push_back(panel);
      }
      return;
    }
    Rect area = kit::DrawnRect(placed);
    const float left = std::max(area.x, placed.clip.x), bottom = std::max(area.y, placed.clip.y);
    const float right = std::min(area.x + area.width, placed.clip.x + placed.clip.width);
    const float top = std::min(area.y + area.height, placed.clip.y + placed.clip.height);
    if (right <= left || top <= bottom) return;
    const Rect shown = Rect::FromCorners({left, bottom}, {right, top});
    if (Hidden(shown, placed.sequence, covers, control)) {
      if (pressable && Dimmed(shown, placed.sequence, covers, control)) around.dimmed.push_back(shown);
      return;
    }
    if (!pressable) {
      (IsMeter(*placed.graphic) ? around.meters : around.pictures).push_back(shown);
    } else if (targetAt >= 0 || !Contains(shown, targetArea)) {
      around.controls.push_back(shown);
    }
    const kit::MenuBar* bar = intoBar ? nullptr : object.GetComponentInParent<kit::MenuBar>();
    if (bar && std::find(bars.begin(), bars.end(), bar) == bars.end()) {
      bars.push_back(bar);
      around.frame.push_back(WorldRect(RectOf(bar->Object())));
    }
  });
  // A panel that holds a control or a picture, but not the target, is another row; the frame is already kept clear.
  for (const Rect& panel : panels) {
    const auto holds = [&panel](const std::vector<Rect>& found) {
      return std::any_of(found.begin(), found.end(), [&panel](const Rect& one) { return Contains(panel, one); });
    };
    const auto inFrame = [&panel](const Rect& frame) { return Contains(frame, panel); };
    if (std::any_of(around.frame.begin(), around.frame.end(), inFrame)) continue;
    if (holds(around.controls) || holds(around.pictures) || holds(around.meters)) {
      around.rows.push_back(panel);
    } else {
      boxes.push_back(panel);
    }
  }
}

/// The screen rectangles, y up, of the lines that a drawn text shows: only where its letters are, not the whole
/// box it is laid out in, so that a wide caption with a short word leaves the rest of its box free.
void AddLines(Label& label, const PlacedGraphic& placed, const std::vector<Cover>& covers, std::vector<Rect>& found) {
  if (label.Text().empty()) return;
  const TextLayout& layout = label.Laid();
  const Rect area = label.Rect().LocalRect();
  const auto toScreen = [&](float x, float y) { return Vec2(placed.toScreen * Vec4(x, y, 0, 1)); };
  for (const TextLine& line : layout.lines) {
    if (line.width <= 0 || line.height <= 0) continue;
    // The layout runs down from the box's top left; the canvas runs up.
    const float left = area.x + line.left, top = area.y + area.height - line.top;
    const Vec2 a = toScreen(left, top - line.height), b = toScreen(left + line.width, top);
    Rect shown = Rect::FromCorners(glm::min(a, b), glm::max(a, b)).Intersection(placed.clip);
    if (!shown.IsEmpty() && !Hidden(shown, placed.sequence, covers, label.Object().GetComponentInParent<Selectable>()))
      found.push_back(shown);
  }
}

/// Whether `label` is a heading or a title of its screen, as the kit names them.
bool IsHeading(const Label& label) {
  const std::string& name = label.Object().Name();
  return name == "Heading" || name == "Title";
}

/// The texts on screen that a hand pointing at `target` should leave readable: every drawn line other than the
/// target's own caption (unless `ownToo`, where the hand points into the target), the finger's, its tutorial's
/// messages (`messages`, which give way to the finger) and what the target's screen hides; and every badge, the
/// target's own too, which is read like a word: it says why to look there. The lines of headings and titles go to
/// `headings` instead, and the target's own caption to `own`.
std::vector<Rect> Words(const GameObject& target, const GameObject& finger, const GameObject* messages,
                        const std::vector<Cover>& covers, bool ownToo, std::vector<Rect>& headings,
                        std::vector<Rect>& captions, std::vector<Rect>& counters, std::vector<Rect>& own) {
  std::vector<Rect> found;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    if (placed.alpha < 0.05f) return;
    if (IsBadge(*placed.graphic) && !Within(placed.graphic->Object(), finger)) {
      const Rect disc = kit::DrawnRect(placed).Intersection(placed.clip);
      if (!disc.IsEmpty() && !Hidden(disc, placed.sequence, covers)) found.push_back(disc);
      return;
    }
    auto* label = dynamic_cast<Label*>(placed.graphic);
    if (!label || label->GetColor().a < 0.05f) return;
    const GameObject& object = label->Object();
    if (Within(object, finger) || (messages && Within(object, *messages))) return;
    if (!ownToo && Within(object, target)) {
      AddLines(*label, placed, covers, own);
      return;
    }
    // The header's counts of picks are what the player watches as they play: they frame the screen.
    if (const auto* count = object.GetComponentInParent<UIPickCount>();
        count && (count->picksText.Get() == label || count->ppsText.Get() == label)) {
      AddLines(*label, placed, covers, counters);
      return;
    }
    // The caption of another control is read with it: the hand that covers one covers both. The name on the tab
    // shown, which no tap needs, is read as the page's title.
    const Selectable* control = object.GetComponentInParent<Selectable>();
    const bool caption = control && !Within(control->Object(), target);
    const bool title = IsHeading(*label) || (caption && IsShownTab(control->Object()));
    AddLines(*label, placed, covers, title ? headings : caption ? captions : found);
  });
  return found;
}

/// Where the tip goes and where the hand then stands, on screen, for the hand on `side` of `target`.
struct Placement {
  Vec2 tip;
  Rect hand;
};

/// Where a hand at `place` points: its target, or, resting on it, what the target shows, with a little room round
/// it so that the tip stops beside the letters rather than on them.
Rect AimOf(const Rect& target, const FingerPlace& place) {
  if (!place.onTarget) return target;
  const float keep = REST_INSET + OWN_CLEAR;
  return {target.x + place.content.x - keep, target.y + place.content.y - keep, place.content.width + 2 * keep,
          place.content.height + 2 * keep};
}

Placement PlaceBeside(const Rect& given, FingerPlace place, Vec2 hand) {
  const Rect target = AimOf(given, place);
  // The tip stops just outside the edge that faces the hand, so the hand points at the target without lying on any
  // of it; the hand's reach includes the way it draws back between taps. It points at the middle of that edge, or
  // leans a little off it, at the target's body and never one of its ends. The hand spreads across as its picture does
  // from the tip: less on the side of the pointing finger than on the side of the thumb and palm, a quarter turn round
  // for a hand that lies sideways.
  const float inset = place.onTarget ? REST_INSET : -TIP_GAP;
  const float insetX = std::min(inset, target.width * 0.5f), insetY = std::min(inset, target.height * 0.5f);
  const float reach = hand.y * (1 + TAP_TRAVEL / FINGER_SIZE);
  const float before = HandAcross() * hand.x, after = hand.x - before;
  const Vec2 centre = target.Center();
  const float alongX = place.along * target.width * ALONG_SHARE, alongY = place.along * target.height * ALONG_SHARE;
  switch (place.side) {
    case FingerSide::Below: {
      const Vec2 tip(centre.x + alongX, target.y + insetY);
      return {tip, Rect::FromCorners({tip.x - before, tip.y - reach}, {tip.x + after, tip.y})};
    }
    case FingerSide::Above: {
      const Vec2 tip(centre.x + alongX, target.y + target.height - insetY);
      return {tip, Rect::FromCorners({tip.x - before, tip.y}, {tip.x + after, tip.y + reach})};
    }
    case FingerSide::Left: {
      // Turned a quarter clockwise to point right: what lay right of the tip lies below it.
      const Vec2 tip(target.x + insetX, centre.y + alongY);
      return {tip, Rect::FromCorners({tip.x - reach, tip.y - after}, {tip.x, tip.y + before})};
    }
    case FingerSide::Right: {
      // Turned a quarter anticlockwise to point left: what lay right of the tip lies above it.
      const Vec2 tip(target.x + target.width - insetX, centre.y + alongY);
      return {tip, Rect::FromCorners({tip.x, tip.y - before}, {tip.x + reach, tip.y + after})};
    }
  }
  return {};
}

/// Shifts a hand that would reach past an edge of `screen` (a target by the window's edge, pointed at from the side
/// that faces it, or rested on near it) back inside, tip and all, so that it stays whole on the screen wherever it
/// stands. Places are weighed where they are meant to stand, the part past the edge costing as off the screen, so that
/// the hand turns to a side with room where one hides little; only where none does is it shifted.
Placement KeptOnScreen(Placement placed, const Rect& screen) {
  if (screen.IsEmpty()) return placed;
  const auto shift = [](float low, float size, float from, float room) {
    if (size >= room || low < from) return from - low;
    return std::min(0.0f, from + room - (low + size));
  };
  const Vec2 by(shift(placed.hand.x, placed.hand.width, screen.x, screen.width),
                shift(placed.hand.y, placed.hand.height, screen.y, screen.height));
  placed.tip += by;
  placed.hand.x += by.x;
  placed.hand.y += by.y;
  return placed;
}

/// Where a finger placed at `place` stands, as `PlaceFinger` has it, kept on the screen or where it is meant to stand.
FingerPlacement PlaceAt(const Rect& target, FingerPlace place, const Rect& screen, Vec2 hand, Vec2 saying,
                        const std::vector<Rect>& cards, bool keptOnScreen);

/// How much a hand, or its line of words, standing at `area` would hide: the controls (far worse under the hand),
/// pictures and words it covers, and worse than anything, the part of it off screen or on the screen's frame.
float Cost(const Rect& area, bool isHand, const Rect& screen, const FingerSurroundings& around, float headingWeight) {
  float covered = 0;
  // Words over a control leave it in sight but unreadable and hard to press, as badly as the hand does.
  for (const Rect& other : around.controls) covered += Overlap(area, other) * CONTROL_WEIGHT;
  for (const Rect& other : around.pictures) covered += Overlap(area, other);
  for (const Rect& other : around.meters) covered += Overlap(area, other);
  // A line that the hand touches at all can no longer be read: it costs as much as if the hand hid all of it.
  for (const Rect& line : around.words) {
    if (Overlap(area, line) > 0) covered += WORD_WEIGHT * line.width * line.height;
  }
  // The hand that covers a control's caption is charged for the control already; the words over one leave the
  // control in sight but unreadable, as bad as over a line beside the target.
  for (const Rect& line : around.captions) {
    if (Overlap(area, line) > 0) covered += (isHand ? WORD_WEIGHT : NEAR_WORD_WEIGHT) * line.width * line.height;
  }
  for (const Rect& line : around.headings) {
    if (Overlap(area, line) > 0) covered += headingWeight * line.width * line.height;
  }
  // The lines that tell what the target is weigh more than a control under the hand, for the words as well; a meter
  // beside it as much for what of it is hidden.
  for (const Rect& line : around.nearWords) {
    if (Overlap(area, line) > 0) covered += NEAR_WORD_WEIGHT * line.width * line.height;
  }
  for (const Rect& meter : around.nearMeters) covered += NEAR_WORD_WEIGHT * Overlap(area, meter);
  float offScreen = area.width * area.height - Overlap(area, screen);
  for (const Rect& frame : around.frame) offScreen += Overlap(area, frame);
  return covered + offScreen * OFF_SCREEN_WEIGHT;
}

/// The fingertip of a hand of size `hand` whose tip is at `tip`, on `side` of its target: the end of the finger,
/// drawn back between taps as well, that tells what it points at.
Rect Fingertip(Vec2 tip, FingerSide side, Vec2 hand) {
  const float length = hand.y * (TIP_LENGTH + TAP_TRAVEL / FINGER_SIZE), half = TIP_HALF_WIDTH * hand.x;
  switch (side) {
    case FingerSide::Below:
      return {tip.x - half, tip.y - length, 2 * half, length};
    case FingerSide::Above:
      return {tip.x - half, tip.y, 2 * half, length};
    case FingerSide::Left:
      return {tip.x - length, tip.y - half, length, 2 * half};
    case FingerSide::Right:
      return {tip.x, tip.y - half, length, 2 * half};
  }
  return {};
}

/// How much of what is in sight round the target lies in `area`.
float SeenIn(const Rect& area, const FingerSurroundings& around) {
  float seen = 0;
  for (const std::vector<Rect>* kind : {&around.controls, &around.pictures, &around.meters, &around.words,
                                        &around.captions, &around.nearWords, &around.headings, &around.nearMeters}) {
    for (const Rect& other : *kind) seen += Overlap(area, other);
  }
  return seen;
}

/// What a place hides: the hand, and the line of words beside it (`saying`, its size on screen; none while the finger
/// says nothing), which must no more cover the target, or the hand, than the hand covers the target. A fingertip on
/// anything else points at that instead.
float PlaceCost(const Rect& target, FingerPlace place, const Rect& screen, Vec2 hand, Vec2 saying,
                const FingerSurroundings& around) {
  // Weighed where it is meant to stand: a hand that would reach past the window's edge is shifted back inside only
  // as it is shown, and costs what it would hide there, off the screen, so that places with room come first.
  const FingerPlacement placed = PlaceAt(target, place, screen, hand, saying, around.cards, false);
  float cost = Cost(placed.hand, true, screen, around, HEADING_HAND_WEIGHT);
  // The hand points at its target from beside it: lying on any of its face, it hides what it points at, as badly as
  // the lines that say what the target is. So do the target's own lines and pictures, where the target is a part of
  // a larger card (its picture) and they stand round it.
  // Where it would reach past the window's edge it is shown shifted back inside, and there it may lie on the target
  // it was meant to stand beside: that costs as much.
  const Rect shown = KeptOnScreen({placed.tip, placed.hand}, screen).hand;
  if (!place.onTarget && (Overlap(placed.hand, target) > 0 || Overlap(shown, target) > 0))
    cost += NEAR_WORD_WEIGHT * target.width * target.height;

  for (const std::vector<Rect>* kind : {&around.own, &around.ownPictures}) {
    for (const Rect& shown : *kind) {
      if (Overlap(placed.hand, shown) > 0) cost += NEAR_WORD_WEIGHT * shown.width * shown.height;
    }
  }
  const Rect tip = Fingertip(placed.tip, place.side, hand);
  cost += TIP_WEIGHT * SeenIn(tip, around);
  // Out on the shade round a popup, a tip on a dimmed button points at it rather than into the popup.
  for (const Rect& other : around.dimmed) cost += DIMMED_TIP_WEIGHT * Overlap(tip, other);
  if (!placed.words.IsEmpty()) {
    // Words over the target hide what they point at, as badly as over the lines that say what it is.
    for (const Rect& row : around.rows) cost += ROW_WEIGHT * Overlap(placed.words, row);
    // Words across the edge of the panel holding the target belong neither to it nor to what lies outside it.
    for (const std::vector<Rect>* outline : {&around.edges, &around.holderEdges}) {
      for (const Rect& edge : *outline) cost += EDGE_WEIGHT * Overlap(placed.words, edge);
    }
    cost += Cost(placed.words, false, screen, around, HEADING_WEIGHT) +
            NEAR_WORD_WEIGHT * Overlap(placed.words, target) + 4 * Overlap(placed.words, placed.hand) +
            FARTHER_COST * place.farther;
  }
  return cost;
}

}  // namespace

FingerPlacement PlaceFinger(const Rect& target, FingerPlace place, const Rect& screen, Vec2 hand, Vec2 saying,
                            const std::vector<Rect>& cards) {
  return PlaceAt(target, place, screen, hand, saying, cards, true);
}

namespace {

FingerPlacement PlaceAt(const Rect& target, FingerPlace place, const Rect& screen, Vec2 hand, Vec2 saying,
                        const std::vector<Rect>& cards, bool keptOnScreen) {
  const Placement meant = PlaceBeside(target, place, hand);
  const Placement placed = keptOnScreen ? KeptOnScreen(meant, screen) : meant;
  FingerPlacement result{placed.tip, placed.hand, {}};
  if (saying.x > 0 && saying.y > 0)
    result.words = SayingBeside(placed.tip, place.side, screen, hand.x / FINGER_SIZE, saying,
                                Theme::Margin * hand.x / FINGER_SIZE, place.spot, cards, place.farther);
  return result;
}

}  // namespace

namespace {

Rect SayingOnHand(Vec2 tip, FingerSide side, const Rect& screen, float unit, Vec2 saying, SayingSpot spot,
                  float farther) {
  const bool sideways = side == FingerSide::Left || side == FingerSide::Right;
  const float half = FINGER_SIZE * 0.5f * unit, gap = SAYING_GAP * unit;
  // How far the hand spreads from the tip on the side of its pointing finger, and on the other.
  const float fingerSide = HandAcross() * FINGER_SIZE * unit, palmSide = FINGER_SIZE * unit - fingerSide;
  if (spot != SayingSpot::Beyond) {
    const bool before = spot == SayingSpot::Before;
    if (!sideways) {
      // Level with the hand, on its left or its right.
      const float middle = tip.y + (side == FingerSide::Above ? half : -half);
      const float left = before ? tip.x - fingerSide - gap - saying.x : tip.x + palmSide + gap;
      return {left, middle - saying.y * 0.5f, saying.x, saying.y};
    }
    // Under or over a hand that lies sideways.
    const float middle = tip.x + (side == FingerSide::Left ? -half : half);
    const float below = side == FingerSide::Left ? palmSide : fingerSide;
    const float above = side == FingerSide::Left ? fingerSide : palmSide;
    const float bottom = before ? tip.y - below - gap - saying.y : tip.y + above + gap;
    return {middle - saying.x * 0.5f, bottom, saying.x, saying.y};
  }
  // It leans towards the middle of the screen, so that a hand near an edge keeps its words on screen.
  const float across = screen.width > 0 ? Clamp01((tip.x - screen.x) / screen.width) : 0.5f;
  const float lean = std::clamp(across, SAYING_LEAN, 1 - SAYING_LEAN);
  // Beyond the hand from the target; a hand beside the target has its words above it low on the screen and below it
  // high up, where they keep off the menu bar and the header.
  const float up = screen.height > 0 ? (tip.y - screen.y) / screen.height : 0.5f;
  const bool above = side == FingerSide::Above || (sideways && up < 0.5f);
  const float aside = side == FingerSide::Left ? -FINGER_SIZE / 2 : side == FingerSide::Right ? FINGER_SIZE / 2 : 0;
  const float left = tip.x + aside * unit - lean * saying.x;
  const float edge = tip.y + (above ? 1 : -1) * ((1 + farther) * FINGER_SIZE + SAYING_GAP) * unit;
  return {left, above ? edge : edge - saying.y, saying.x, saying.y};
}

}  // namespace

Rect SayingBeside(Vec2 tip, FingerSide side, const Rect& screen, float unit, Vec2 saying, float margin, SayingSpot spot,
                  const std::vector<Rect>& cards, float farther) {
  // Like any bubble, the line keeps the screen's margins, and off the cards on the wall.
  return kit::KeepWithinMargins(SayingOnHand(tip, side, screen, unit, saying, spot, farther), screen, margin, cards);
}

namespace {

/// `around` with its lines and meters within a hand of `target` told apart as the target's own: they are its, or read
/// as about it (the count of blocks to a boss beside its Fight button, the chest meter under block sync's Buy).
FingerSurroundings WithNearWords(const Rect& target, Vec2 hand, FingerSurroundings around) {
  const Rect reach{target.x - hand.x, target.y - hand.y, target.width + 2 * hand.x, target.height + 2 * hand.y};
  const auto move = [&](std::vector<Rect>& from, std::vector<Rect>& to) {
    std::erase_if(from, [&](const Rect& line) {
      if (Overlap(line, reach) <= 0) return false;
      to.push_back(line);
      return true;
    });
  };
  move(around.words, around.nearWords);
  move(around.headings, around.nearWords);
  move(around.meters, around.nearMeters);
  return around;
}

}  // namespace

namespace {

/// The outermost backdrop drawn round `target` that is still smaller than the screen: the menu or panel it is in.
const GameObject* PanelObjectHolding(const GameObject& target, const Rect& screen) {
  const RectTransform* own = target.GetComponent<RectTransform>();
  if (!own) return nullptr;
  const Rect area = WorldRect(*own);
  const GameObject* panel = nullptr;
  for (const GameObject* up = target.Parent(); up; up = up->Parent()) {
    const auto* drawn = up->GetComponent<Image>();
    const RectTransform* rect = up->GetComponent<RectTransform>();
    if (!drawn || !rect || !up->ActiveInHierarchy() || drawn->GetColor().a < 0.05f) continue;
    const Rect held = WorldRect(*rect);
    if (!Contains(held, area) || held.width * held.height >= PANEL_SHARE * screen.width * screen.height) continue;
    panel = up;
  }
  return panel;
}

}  // namespace

Rect PanelHolding(const GameObject& target, const Rect& screen) {
  const GameObject* panel = PanelObjectHolding(target, screen);
  return panel ? WorldRect(*panel->GetComponent<RectTransform>()) : Rect{};
}

Rect WordsOutsidePanel(const Rect& panel, const Rect& target, const Rect& screen, Vec2 saying, float margin,
                       const Rect& hand, const FingerSurroundings& around) {
  if (panel.IsEmpty() || saying.x <= 0) return {};
  const float x = std::clamp(panel.Center().x - saying.x / 2, screen.x + margin,
                             std::max(screen.x + margin, screen.x + screen.width - margin - saying.x));
  const Rect below{x, panel.y - margin - saying.y, saying.x, saying.y};
  const Rect above{x, panel.y + panel.height + margin, saying.x, saying.y};
  // First on the side towards the middle of the screen, where there is more room.
  const bool high = panel.Center().y > screen.Center().y;
  for (const Rect& words : high ? std::array{below, above} : std::array{above, below}) {
    if (Overlap(words, panel) <= 0 && Overlap(words, hand) <= 0 && WordsStandClear(words, target, screen, around))
      return words;
  }
  // A panel that leaves room beside it (sideways, the menus' column by the wall) has the words beside it, level with
  // the target, where nothing above or below it is free; or, where something stands there too (the ability bar
  // beside the menu bar), as little higher up beside it as clears that. A hand in the panel has them level with
  // its target, read with the target's row; a hand that stands outside the panel (over the menus' column above the
  // menu bar) has them only by the side it is near: across the panel from it they read as the wall's, not as its.
  const float reach = WORDS_AWAY_REACH * std::max(hand.width, hand.height);
  const bool handInPanel = Overlap(hand, panel) * 2 >= hand.width * hand.height;
  const auto nearHand = [&](const Rect& words) {
    const float across = std::max({0.0f, words.x - (hand.x + hand.width), hand.x - (words.x + words.width)});
    return hand.IsEmpty() || handInPanel || across <= reach;
  };
  const float lowest = screen.y + margin, highest = std::max(lowest, screen.y + screen.height - margin - saying.y);
  const float level = std::clamp(target.Center().y - saying.y / 2, lowest, highest);
  const float step = std::max(1.0f, saying.y / 4);
  for (float y = level; y <= highest; y += step) {
    const Rect right{panel.x + panel.width + margin, y, saying.x, saying.y};
    const Rect left{panel.x - margin - saying.x, y, saying.x, saying.y};
    for (const Rect& words : {right, left}) {
      if (Overlap(words, panel) <= 0 && Overlap(words, hand) <= 0 && nearHand(words) &&
          WordsStandClear(words, target, screen, around))
        return words;
    }
  }
  return {};
}

Rect WordsByHand(const Rect& target, const Rect& screen, Vec2 saying, float margin, const Rect& hand, Vec2 handSize,
                 const FingerSurroundings& given) {
  if (saying.x <= 0 || saying.y <= 0 || hand.IsEmpty() || screen.IsEmpty()) return {};
  const FingerSurroundings around = WithNearWords(target, handSize, given);
  // The panels that touch the target's own, or nearly (the row over it and the row under it), read as belonging
  // with it: the words keep off them, and off every control, and stand over other rows only where they must.
  const float reach = NEIGHBOUR_REACH * std::max(handSize.x, handSize.y);
  const Rect near{target.x - reach, target.y - reach, target.width + 2 * reach, target.height + 2 * reach};
  const auto onAny = [](const Rect& words, const std::vector<Rect>& found) {
    return std::any_of(found.begin(), found.end(), [&words](const Rect& one) { return Overlap(words, one) > 0; });
  };
  const auto onNeighbour = [&](const Rect& words, const std::vector<Rect>& found) {
    return std::any_of(found.begin(), found.end(), [&](const Rect& one) {
      return Overlap(one, near) > 0 && Overlap(one, target) < one.width * one.height && Overlap(words, one) > 0;
    });
  };
  const Rect inside{screen.x + margin, screen.y + margin, screen.width - 2 * margin, screen.height - 2 * margin};
  const float lowest = inside.x, highest = std::max(lowest, inside.x + inside.width - saying.x);
  const float gap = Theme::Gap;
  const bool handBelow = hand.Center().y < target.Center().y;
  Rect best;
  float bestCost = std::numeric_limits<float>::max();
  // Beyond the hand from the target first, then on its near side; no farther than a line or so past its edge. Then
  // level with the hand, beside it, as far along it as its reach allows.
  std::vector<std::pair<Rect, float>> places;
  for (const bool below : {handBelow, !handBelow}) {
    for (float away = 0; away <= WORDS_BY_HAND_REACH * saying.y + 0.5f; away += saying.y / 4) {
      const float y = below ? hand.y - gap - away - saying.y : hand.y + hand.height + gap + away;
      for (const float left :
           {hand.Center().x - saying.x / 2, hand.x, hand.x + hand.width - saying.x, target.Center().x - saying.x / 2})
        places.emplace_back(Rect{std::clamp(left, lowest, highest), y, saying.x, saying.y}, away);
    }
  }
  const float levelReach = std::max(0.0f, hand.height - saying.y) / 2 + saying.y / 4;
  for (float shift = 0; shift <= levelReach + 0.5f; shift += saying.y / 4) {
    for (const float y : {hand.Center().y - saying.y / 2 + shift, hand.Center().y - saying.y / 2 - shift}) {
      for (const float left : {hand.x + hand.width + gap, hand.x - gap - saying.x}) {
        if (left < lowest - 0.5f || left > highest + 0.5f) continue;
        places.emplace_back(Rect{left, y, saying.x, saying.y}, shift);
      }
    }
  }
  for (const auto& [words, away] : places) {
    if (Overlap(words, inside) + 1 < words.width * words.height) continue;
    if (Overlap(words, target) > 0 || Overlap(words, hand) > 0 || onAny(words, around.frame) ||
        onAny(words, around.cards) || onAny(words, around.nearWords) || onAny(words, around.nearMeters) ||
        onAny(words, around.own) || onAny(words, around.ownPictures) || onAny(words, around.controls) ||
        onNeighbour(words, around.rows))
      continue;
    // What else they stand over is hidden as little as may be, and the nearer place wins a tie.
    float cost = Cost(words, false, screen, around, HEADING_WEIGHT);
    for (const Rect& row : around.rows) cost += ROW_WEIGHT * Overlap(words, row);
    for (const Rect& edge : around.edges) cost += EDGE_WEIGHT * Overlap(words, edge);
    cost += away + std::abs(words.Center().x - hand.Center().x) * 0.25f;
    if (cost < bestCost) {
      best = words;
      bestCost = cost;
    }
  }
  return best;
}

Rect WordsOverListUnder(const Rect& target, const Rect& list, Vec2 saying, const Rect& hand, Vec2 handSize,
                        const FingerSurroundings& given) {
  if (saying.x <= 0 || saying.y <= 0 || hand.IsEmpty() || list.IsEmpty() || saying.x > list.width) return {};
  const FingerSurroundings around = WithNearWords(target, handSize, given);
  const auto onAny = [](const Rect& words, const std::vector<Rect>& found) {
    return std::any_of(found.begin(), found.end(), [&words](const Rect& one) { return Overlap(words, one) > 0; });
  };
  const float gap = Theme::Gap;
  const float lowest = list.x + gap, highest = std::max(lowest, list.x + list.width - gap - saying.x);
  // Screen rectangles run up: under the hand is below its `y`.
  const float top = std::min(hand.y - gap, list.y + list.height - gap);
  const float bottom = std::max(list.y + gap, hand.y - WORDS_OVER_LIST_REACH * saying.y);
  // Down from the hand, the first clear place; along it, the one nearest under the hand.
  for (float y = top - saying.y; y >= bottom - 0.5f; y -= saying.y / 4) {
    Rect best;
    float bestShift = std::numeric_limits<float>::max();
    for (const float left : {hand.Center().x - saying.x / 2, hand.x, hand.x + hand.width - saying.x}) {
      const Rect words{std::clamp(left, lowest, highest), y, saying.x, saying.y};
      if (Overlap(words, target) > 0 || Overlap(words, hand) > 0 || SeenIn(words, around) > 0 ||
          onAny(words, around.frame) || onAny(words, around.cards) || onAny(words, around.own) ||
          onAny(words, around.ownPictures) || onAny(words, around.rows))
        continue;
      const float shift = std::abs(words.Center().x - hand.Center().x);
      if (shift < bestShift) {
        best = words;
        bestShift = shift;
      }
    }
    if (!best.IsEmpty()) return best;
  }
  return {};
}

bool WordsStandClear(const Rect& words, const Rect& target, const Rect& screen, const FingerSurroundings& around) {
  const auto onAny = [&words](const std::vector<Rect>& found) {
    return std::any_of(found.begin(), found.end(), [&words](const Rect& one) { return Overlap(words, one) > 0; });
  };
  const bool offScreen = Overlap(words, screen) + 1 < words.width * words.height;
  return !offScreen && SeenIn(words, around) <= 0 && Overlap(words, target) <= 0 && !onAny(around.rows) &&
         !onAny(around.frame) && !onAny(around.cards) && !onAny(around.holderEdges) && !onAny(around.edges);
}

namespace {

/// Takes into `best` a place for the hand resting on `target`, beside its line at `content`, where one hides less
/// than `bestCost` by a margin.
void OnTargetPlaces(const Rect& target, const Rect& content, const Rect& screen, Vec2 hand, Vec2 saying,
                    const FingerSurroundings& around, FingerPlace& best, float& bestCost) {
  const bool speaks = saying.x > 0 && saying.y > 0;
  for (const FingerSide side : {FingerSide::Right, FingerSide::Left, FingerSide::Below, FingerSide::Above}) {
    // Resting on the target, the hand never hides any of its lines (its price at its end) nor its pictures (the
    // chest a claim button gives): they say what the tap does, and a place over one is not taken however crowded
    // the rest is.
    const Rect shown = KeptOnScreen(PlaceBeside(target, {side, 0, {}, 0, true, content}, hand), screen).hand;
    const auto onIt = [&shown](const Rect& part) { return Overlap(shown, part) > 0; };
    if (std::any_of(around.own.begin(), around.own.end(), onIt) ||
        std::any_of(around.ownPictures.begin(), around.ownPictures.end(), onIt))
      continue;
    for (const SayingSpot spot : {SayingSpot::Beyond, SayingSpot::Before, SayingSpot::After}) {
      if (!speaks && spot != SayingSpot::Beyond) break;
      for (const float farther : FARTHER) {
        if (farther > 0 && (!speaks || spot != SayingSpot::Beyond)) break;
        const FingerPlace place{side, 0, spot, farther, true, content};
        const float cost = PlaceCost(target, place, screen, hand, saying, around);
        if (cost + SIDE_MARGIN < bestCost) {
          best = place;
          bestCost = cost;
        }
      }
    }
  }
}

}  // namespace

FingerPlace UIFTEFinger::ChoosePlace(const Rect& target, const Rect& screen, Vec2 hand,
                                     const std::vector<Rect>& neighbours, bool anyEdge, const std::vector<Rect>& words,
                                     Vec2 saying, const std::vector<Rect>& headings) {
  return ChoosePlace(target, screen, hand, {.controls = neighbours, .words = words, .headings = headings}, anyEdge,
                     saying);
}

FingerPlace UIFTEFinger::ChoosePlace(const Rect& target, const Rect& screen, Vec2 hand, const FingerSurroundings& given,
                                     bool anyEdge, Vec2 saying) {
  const FingerSurroundings around = WithNearWords(target, hand, given);
  // Below a target high on the screen and above one low on it, where a hand has room, unless that covers more than
  // a side does; the middle of an edge before its ends.
  const bool low = screen.height > 0 && target.Center().y - screen.y < screen.height * POINT_DOWN_BELOW;
  const FingerSide order[] = {low ? FingerSide::Above : FingerSide::Below, low ? FingerSide::Below : FingerSide::Above,
                              FingerSide::Left, FingerSide::Right};
  FingerPlace best{order[0]};
  float bestCost = std::numeric_limits<float>::max();
  // What holds controls without being one (a row of blocks) has them in its middle only: the tip stays there.
  const size_t sides = anyEdge ? std::size(order) : 2;
  const bool speaks = saying.x > 0 && saying.y > 0;
  for (const float along : ALONG) {
    // Off the middle only where every place at it hides something.
    if (along != 0 && (!anyEdge || bestCost <= 0)) break;
    for (const FingerSide side : std::span(order, sides)) {
      for (const SayingSpot spot : {SayingSpot::Beyond, SayingSpot::Before, SayingSpot::After}) {
        if (!speaks && spot != SayingSpot::Beyond) break;
        for (const float farther : FARTHER) {
          // Farther off is tried only for words beyond the hand.
          if (farther > 0 && (!speaks || spot != SayingSpot::Beyond)) break;
          const FingerPlace place{side, along, spot, farther};
          const float cost = PlaceCost(target, place, screen, hand, saying, around);
          // A place must hide clearly less to be taken over one before it.
          if (cost + SIDE_MARGIN < bestCost) {
            best = place;
            bestCost = cost;
          }
        }
      }
    }
  }
  // Where every place beside the target, at every size, lies on another control, the hand may rest on the target
  // itself instead, on its blank part beside its caption (a wide button has room there), pointing at the caption:
  // a control under the hand would take no taps of its own. Only a control, which the hand's own presses reach
  // through it.
  const Rect bestHand = PlaceFinger(target, best, screen, hand, saying, around.cards).hand;
  const bool onAControl = std::any_of(around.controls.begin(), around.controls.end(),
                                      [&bestHand](const Rect& other) { return Overlap(bestHand, other) > 0; });
  if (!onAControl || !anyEdge || !around.mayRest || around.own.empty()) return best;

  // It points at one of the target's lines (a caption over two, its price), or at all of them together.
  std::vector<Rect> aims;
  Rect all;
  for (const Rect& one : around.own) {
    const Rect in = one.Intersection(target);
    if (in.IsEmpty()) continue;
    aims.push_back(in);
    all = all.IsEmpty() ? in : Rect::FromCorners(glm::min(all.Min(), in.Min()), glm::max(all.Max(), in.Max()));
  }
  if (aims.size() > 1) aims.push_back(all);
  // Or at its face whole, its pictures with its lines, from the blank part beside them both.
  Rect face = all;
  for (const Rect& picture : around.ownPictures) {
    const Rect in = picture.Intersection(target);
    if (in.IsEmpty()) continue;
    face = Rect::FromCorners(glm::min(face.Min(), in.Min()), glm::max(face.Max(), in.Max()));
  }
  if (!aims.empty() && (face.width > all.width || face.height > all.height)) aims.push_back(face);
  for (const Rect& aim : aims) {
    const Rect content{aim.x - target.x, aim.y - target.y, aim.width, aim.height};
    OnTargetPlaces(target, content, screen, hand, saying, around, best, bestCost);
  }
  return best;
}

namespace {

/// What `target` draws inside `area` (its badge left out, and its own face where it is `wide`), and the largest
/// picture in it that stands for it where it is `large`; each empty where it draws none.
std::pair<Rect, Rect> DrawnIn(const GameObject& target, const Rect& area, bool large, bool wide) {
  // Across, what the control draws: a button laid out wider than its picture and caption (a cell of the menu bar)
  // is pointed at where it shows, never at the empty side of its cell. Its badge is left out: a dot on its corner.
  Rect drawn, best;
  // Only what is drawn inside the target counts, and it all stands on the layer that holds the target (or on one
  // inside it): the others need no walk.
  const auto holdsTarget = [&target](const Canvas& root) {
    return Within(target, root.Object()) || Within(root.Object(), target);
  };
  Canvases::WalkRoots(holdsTarget, [&](const PlacedGraphic& placed) {
    const GameObject& object = placed.graphic->Object();
    if (placed.alpha < 0.05f || placed.graphic->GetColor().a < 0.05f || !Within(object, target)) return;
    if (object.GetComponentInParent<kit::Badge>() || dynamic_cast<const UITouchable*>(placed.graphic)) return;
    // The face of a button far wider than the hand is its whole box (the buy button across a panel): it is pointed
    // at where its caption and picture are, not at an end of its face by the window's edge.
    if (wide && &object == &target && !IsPicture(*placed.graphic)) return;
    const Rect shown = kit::DrawnRect(placed).Intersection(area);
    if (shown.IsEmpty()) return;
    drawn = drawn.IsEmpty() ? shown
                            : Rect::FromCorners(glm::min(drawn.Min(), shown.Min()), glm::max(drawn.Max(), shown.Max()));
    if (!large || !IsPicture(*placed.graphic)) return;
    const float size = shown.width * shown.height;
    if (size > PICTURE_SHARE * area.width * area.height || size <= best.width * best.height) return;
    best = shown;
  });
  return {drawn, best};
}

/// What the finger points at in `target`: the picture that stands for a big card (a chest's picture on its card),
/// where it has one; otherwise the whole of it. A finger at the corner of a wide card points at nothing in it.
Rect AimIn(const GameObject& target, const Rect& area, Vec2 hand) {
  if (!target.GetComponent<Selectable>()) return area;
  const bool large = area.width >= AIM_INSIDE * hand.x && area.height >= AIM_INSIDE * hand.y;
  const auto [drawn, best] = DrawnIn(target, area, large, area.width >= WIDE_FACE * hand.x);
  if (!best.IsEmpty()) return best;
  return drawn.IsEmpty() ? area : Rect{drawn.x, area.y, drawn.width, area.height};
}

}  // namespace

namespace {

/// The lists of the open menus and popups that end above `target` (on screen), each in a column of its page, in the
/// order the screens opened: the pages whose foot a hand pointing up at `target` from below reaches into. A short
/// page's list whose lead-in has folded into its top is one of them: its foot is the page's all the same.
std::vector<ScrollView*> ListsEndingAbove(const Rect& target) {
  std::vector<ScrollView*> found;
  if (!UIScreenManager::IsAlive()) return found;
  for (const Ref<UIScreen>& open : UIScreenManager::Instance()->ActiveScreens()) {
    if (!open) continue;
    for (ScrollView* list : open->Object().GetComponentsInChildren<ScrollView>()) {
      if (!list->Vertical() || !list->Object().ActiveInHierarchy()) continue;
      const Rect shown = kit::ScreenRectOf(RectOf(list->Object()));
      if (target.y + target.height > shown.y + 1) continue;
      const GameObject* column = list->Object().Parent();
      if (column && column->GetComponent<VerticalLayoutGroup>()) found.push_back(list);
    }
  }
  return found;
}

/// Where a step's line of words (`saying`) about `target`, which stands on its page over a list and outside it, stands
/// over that list's empty room under the `hand`; empty where it does not.
Rect WordsOverListUnderHand(const GameObject& target, const Rect& area, Vec2 saying, const Rect& hand, Vec2 handSize,
                            const FingerSurroundings& around) {
  if (target.GetComponentInParent<ScrollView>()) return {};
  const auto* page = target.GetComponentInParent<UIScreen>();
  if (!page) return {};
  for (ScrollView* list : page->Object().GetComponentsInChildren<ScrollView>()) {
    if (!list->Vertical() || !list->Object().ActiveInHierarchy()) continue;
    const Rect view = kit::ScreenRectOf(list->Viewport());
    if (view.y + view.height > area.y + 1) continue;
    if (const Rect words = WordsOverListUnder(area, view, saying, hand, handSize, around); !words.IsEmpty())
      return words;
  }
  return {};
}

/// Whether `target` stands on a page laid out in the menus' share of the screen.
bool OnAMenuPage(const GameObject& target) {
  bool inMenuArea = false;
  for (const GameObject* at = &target; at; at = at->Parent()) {
    const auto* orientation = at->GetComponent<kit::Orientation>();
    if (orientation && orientation->GetRole() == kit::Orientation::Role::MenuArea) inMenuArea = true;
    if (at->GetComponent<UIScreen>()) return inMenuArea;
  }
  return false;
}

}  // namespace

void UIFTEFinger::PointAt(GameObject& target) {
  // What a lesson asks for is in sight: a part a short list folded away comes back.
  kit::FoldOnScroll::RevealHolder(target);
  const RectTransform* parent = RootTransform ? RootTransform->ParentRect() : nullptr;
  const RectTransform* rect = target.GetComponent<RectTransform>();
  if (!parent || !rect) {
    if (parent) SetFingerPosition(PointInRect(*parent, target));
    followed = target;
    return;
  }
  const Rect whole = WorldRect(*rect);
  const RectTransform* root = RootCanvasRect(parent->Object());
  const Rect screen = root ? WorldRect(*root) : Rect{};
  const Rect own = WorldRect(*RootTransform);
  const Vec2 hand(own.width, own.height);
  const Rect area = AimIn(target, whole, hand);
  const bool inside = area.width < whole.width || area.height < whole.height;
  // The side is chosen again when the target has moved; otherwise now and then, and taken only when it hides much
  // less, so that the hand does not hop about as the screen around it changes.
  const bool moved = !sideChosen || glm::distance(area.Center(), chosenFor.Center()) > 2 ||
                     std::abs(area.width - chosenFor.width) > 2 || std::abs(area.height - chosenFor.height) > 2;
  // While the hand comes in, faint, what stands round the target may still be settling (the step before it just
  // ended, its parts going): the place is looked at again in every frame, before the hand is seen where it stood.
  const bool entering = rootCG && !fadingAway && rootCG->Alpha() < 1;
  const bool lookAgain = !moved && (++framesSincePlaced >= LOOK_AGAIN_FRAMES || entering);
  if (moved || lookAgain) {
    // A reminder that found no clear place over one page is tried again over the next one opened above the target
    // (another tab, another menu), which may have room for it.
    if (reminderDropped) {
      const std::vector<ScrollView*> lists = ListsEndingAbove(area);
      if ((lists.empty() ? nullptr : lists.front()) != droppedOver.Get()) {
        reminderDropped = false;
        remindedOf = Ref<GameObject>();
      }
    }
    // The finger's own layer: its tutorial's overlay, up to what holds the target too. A finger built on the page it
    // points into (the furnace's lesson on its tab) still sees that page's controls round its target.
    const GameObject* top = &Object();
    while (top->Parent() && !target.IsDescendantOf(*top->Parent())) top = top->Parent();
    FingerSurroundings around;
    std::vector<Rect> counters;
    std::vector<Cover> covers;
    {
      // The three looks round the target read the screen and change nothing on it: one walk of the canvases serves
      // them all.
      const Canvases::HeldWalk looking;
      covers = Covers(target, *top);
      std::vector<Rect> boxes;
      Neighbours(target, whole, *top, covers, around, boxes);
      around.words = Words(target, Object(), Messages.Get(), covers, inside, around.headings, around.captions, counters,
                           around.own);
      // A box that holds only lines of text (a figure under its caption in a popup) reads as one thing: the words
      // keep off all of it, as off a row, not only off its letters.
      for (const Rect& box : boxes) {
        const auto inBox = [&box](const Rect& line) { return Contains(box, line); };
        if (std::any_of(around.words.begin(), around.words.end(), inBox) ||
            std::any_of(around.headings.begin(), around.headings.end(), inBox))
          around.rows.push_back(box);
      }
    }
    around.frame.insert(around.frame.end(), counters.begin(), counters.end());
    // A button of the menu bar stands in a row of its like: the hand that lay along the row would point at the next
    // one as much. The others frame the screen as the bar does while the finger points elsewhere, so the hand stands
    // over the bar, never beside the button, and never on it.
    const auto* bar = target.GetComponentInParent<kit::MenuBar>();
    const bool inBar = bar != nullptr;
    if (bar) {
      for (int at = 0; at < bar->Count(); ++at) {
        GameObject& other = bar->ButtonOf(at).Object();
        if (&other == &target || !other.ActiveInHierarchy()) continue;
        const Rect drawn = DrawnIn(other, WorldRect(RectOf(other)), false, false).first;
        if (!drawn.IsEmpty()) around.frame.push_back(drawn);
      }
      around.mayRest = false;
    }
    around.cards = kit::KeptInSight::Shown();
    cardsWhenChosen = around.cards;
    if (const Rect panel = PanelHolding(target, screen); !panel.IsEmpty()) {
      const float thick = EDGE_THICKNESS;
      around.edges = {{panel.x, panel.y - thick / 2, panel.width, thick},
                      {panel.x, panel.y + panel.height - thick / 2, panel.width, thick},
                      {panel.x - thick / 2, panel.y, thick, panel.height},
                      {panel.x + panel.width - thick / 2, panel.y, thick, panel.height}};
    }
    // The row that holds the target, as much of it as its list shows.
    for (const GameObject* at = target.Parent(); at; at = at->Parent()) {
      if (!at->GetComponent<Selectable>()) continue;
      Rect row = WorldRect(*at->GetComponent<RectTransform>());
      if (const auto* list = at->GetComponentInParent<ScrollView>())
        row = row.Intersection(WorldRect(list->Viewport()));
      if (!row.IsEmpty()) {
        const float thick = EDGE_THICKNESS;
        around.holderEdges = {{row.x, row.y - thick / 2, row.width, thick},
                              {row.x, row.y + row.height - thick / 2, row.width, thick},
                              {row.x - thick / 2, row.y, thick, row.height},
                              {row.x + row.width - thick / 2, row.y, thick, row.height}};
      }
      break;
    }
    // Words that stand outside the panel holding the target, by themselves, may stand on the wall beside the menus'
    // column; they keep off its cards as every bubble does.
    const FingerSurroundings outside = around;
    // Sideways a target on a page in the menus' column keeps the hand and its words in the column, off the wall's
    // cards beside it, which frames the column as the screen's edge does. The header's counters and the menu bar
    // over the column belong to the wall's view, and their finger may stand on the wall.
    if (screen.width > screen.height && OnAMenuPage(target)) {
      const float edge = screen.x + screen.width * Theme::LandscapeMenuShare;
      around.frame.push_back({edge, screen.y, screen.x + screen.width - edge, screen.height});
    }
    Vec2 saying = SayingSize() * (hand.x / FINGER_SIZE);
    const bool anyEdge = target.GetComponent<Selectable>() != nullptr;
    FingerPlace best = ChoosePlace(area, screen, hand, around, anyEdge, saying);
    // A step's own words that would hide something wherever they stand beside the hand (a crowded panel, every line
    // of it telling) stand apart from the hand, and the hand points alone. A panel standing by itself makes room for
    // them under the target's line, so that they stay by the hand; one that could not grow and stay on the screen
    // has them outside it, on free room. Where the panel fills the screen (a menu upright), the list that holds the
    // target gives room at its foot for them instead: the words then hide nothing of the page, its headings and the
    // rows round the target.
    wordsAway = {};
    bool inRoom = false;
    bool handRoomFirst = false;
    // Words that stand in room their panel made for them keep it while the step lasts: standing there, they would
    // find the room clear beside the hand, and the panel would shut and open it again.
    const bool clear =
        WordsStandClear(PlaceFinger(area, best, screen, hand, saying, around.cards).words, area, screen, around);
    // What the hand says to tap when the step's messages are out of sight is its words as much as the step's own:
    // it finds room as they do, rather than leaving the hand to stand alone.
    const bool speaks = (saysItsOwn || remindedOf) && saying.x > 0;
    if (speaks && roomRow && clear && best.farther <= 0) {
      // In the room made for them, the words stand by the hand as anywhere clear beside it.
      inRoom = true;
    } else if (speaks && inBar && !roomRow && !(cover && cover->IsCovered()) && [&] {
                 // A hand over a bar button stands by its words in room the page over the bar makes for both. It is
                 // decided once for the page: while the page keeps the room, the hand keeps the place and the size
                 // the room was made for, rather than choosing again round what the room itself moved.
                 if (HandRoomKeptFor(target)) {
                   best = place;
                   return true;
                 }
                 // The page makes room for the hand and its words, keeping its rows.
                 const FingerPlacement both = PlaceFinger(area, best, screen, hand, saying, around.cards);
                 return RoomForHand(both.hand, both.words, area, hand, WithNearWords(area, hand, around));
               }()) {
      handRoomFirst = true;
    } else if (speaks && (roomRow || wordsLineUnder || !clear || best.farther > 0)) {
      const float unit = hand.x / FINGER_SIZE;
      const FingerPlace alone = ChoosePlace(area, screen, hand, around, anyEdge);
      const Rect aloneHand = PlaceFinger(area, alone, screen, hand, Vec2(0)).hand;
      // First under the target's own line of its panel, by the hand. Words clear only hands away from the hand
      // stand there too, nearer.
      const bool hadRoom = static_cast<bool>(roomRow);
      // A target over its page's list and outside it (a menu's close button, over its tabs) has them over the list's
      // empty room straight under the hand, past the tabs and the rows in between, rather than at the page's foot.
      Rect away = WordsOverListUnderHand(target, area, saying, aloneHand, hand, outside);
      if (away.IsEmpty()) {
        away = WordsUnderRow(target, area, screen, saying, aloneHand, outside);
        inRoom = !away.IsEmpty();
      }
      // What stood under the target's line has moved down: the place is chosen again at once, in the next frame, for
      // the page as it now stands, before the hand has faded in.
      roomJustMade = !hadRoom && roomRow;
      // Sideways, words about a row of a menu's list keep to the menus' column, as its hand does: the list's foot
      // before the wall beside the column.
      const bool inColumn = screen.width > screen.height && OnAMenuPage(target);
      // In a list, the rows part by the target's row for them, by the hand, rather than have them stand past the
      // rows beyond the hand. Else, where nothing by the hand is clear, or clear only hands away past what lies
      // beyond it, they stand just under or over the hand, or level with it beside it, where they are read with it:
      // off the target, what stands next to it and every control, over what lies farther off as little as may be.
      // Sideways on a menu's page they keep to the menus' column.
      if (away.IsEmpty() && (!clear || best.farther > 0 || wordsLineUnder)) {
        away = WordsUnderLine(target, area, saying, aloneHand, alone.side);
        inRoom = !away.IsEmpty();
      }
      if (away.IsEmpty() && (!clear || best.farther > 0))
        away = WordsByHand(area, screen, saying, Theme::Margin * unit, aloneHand, hand, inColumn ? around : outside);
      if (away.IsEmpty() && !clear && inColumn) {
        // A short page sideways keeps room for the target alone, rather than a row's worth round it.
        const float keep = whole.height + 2 * Theme::Gap * unit;
        away = WordsUnderList(target, saying, Theme::Gap * unit, keep);
        inRoom = !away.IsEmpty();
      }
      if (away.IsEmpty() && !clear)
        away = WordsOutsidePanel(PanelHolding(target, screen), area, screen, saying, Theme::Margin * unit, aloneHand,
                                 outside);
      if (away.IsEmpty() && !clear && !inColumn) {
        away = WordsUnderList(target, saying, Theme::Gap * unit, 2 * whole.height);
        inRoom = !away.IsEmpty();
      }
      if (!away.IsEmpty()) {
        wordsAway = away;
        best = alone;
        saying = Vec2(0);
      }
    }
    // A hand that lies on the line of controls next to its target's wherever it stands has the list part the two
    // lines for it: the place is chosen again once the list is laid out afresh, with the target brought back whole.
    if (lineRoomUnder && lineRoomScreen != Input::ScreenSize()) GiveBackLineRoom();
    // Only once the target has been scrolled into view, for where it stands then.
    if (!lineRoomUnder && revealFrames == 0 &&
        RoomBesideLine(target, area, best.side, PlaceFinger(area, best, screen, hand, Vec2(0)).hand, around))
      roomJustMade = true;
    const FingerSurroundings told = WithNearWords(area, hand, around);
    const auto costAt = [&](FingerPlace at) { return PlaceCost(area, at, screen, hand, saying, told); };
    // A screen that came or went round the target (a popup closed over its menu) changes much of what is in sight:
    // the place is chosen afresh for what shows now.
    const int inSight = static_cast<int>(around.controls.size() + around.pictures.size() + around.words.size() +
                                         around.captions.size() + around.headings.size());
    const bool screenChanged = std::abs(inSight - inSightWhenChosen) > SCREEN_CHANGE;
    if (moved || screenChanged || handRoomFirst || costAt(place) > costAt(best) + MOVE_MARGIN) place = best;
    // The room is made for where the hand stands, which may be where it stood before; a hand hidden under a screen
    // opened over it (the menu upright) needs none, and the page has its height back.
    const FingerPlacement standing = PlaceFinger(area, place, screen, hand, saying, around.cards);
    const bool handRoom =
        !inRoom && !(cover && cover->IsCovered()) && RoomForHand(standing.hand, standing.words, area, hand, told);
    if (handRoom) {
      handRoomFor = target;
      handRoomScreen = Input::ScreenSize();
    }
    if (!inRoom && !handRoom) LeaveRoom();
    // The reminder stands only where it hides nothing: beside the hand, in room made for it, or apart. Where no
    // place is clear at all the hand alone points, and the step's messages say why.
    if (remindedOf && !saysItsOwn && saying.x > 0 && !handRoom) {
      const Rect words = PlaceFinger(area, place, screen, hand, saying, around.cards).words;
      if (!WordsStandClear(words, area, screen, around)) {
        ShowWords({});
        const std::vector<ScrollView*> lists = ListsEndingAbove(area);
        droppedOver = lists.empty() ? Ref<ScrollView>() : Ref<ScrollView>(*lists.front());
        reminderDropped = true;
      }
    }
    inSightWhenChosen = inSight;
    chosenFor = area;
    sideChosen = !roomJustMade;
    roomJustMade = false;
    framesSincePlaced = 0;
  }
  const Placement placed = KeptOnScreen(PlaceBeside(area, place, hand), screen);
  const FingerSide side = place.side;
  SetFingerPosition(Vec3(placed.tip, 0));
  // Placing the tip forgets what it followed; pointed at anew, the finger follows this target whoever moved it here.
  followed = target;
  if (!Hand) return;
  Transform& turn = Hand->GetTransform();
  turn.SetLocalScale(Vec3(1, side == FingerSide::Above ? -1 : 1, 1));
  // The picture points up from below its tip: a quarter turn lays it beside the target, pointing across.
  const float angle = side == FingerSide::Right ? 90.0f : side == FingerSide::Left ? -90.0f : 0.0f;
  turn.SetLocalEulerAngles({0, 0, angle});
}

Rect UIFTEFinger::WordsUnderRow(GameObject& target, const Rect& area, const Rect& screen, Vec2 saying, const Rect& hand,
                                const FingerSurroundings& around) {
  // Only in a panel that stands on the screen by itself and grows with what it holds, from a column inside it (not
  // a bar along the screen's edge, whose column is the screen's): a list gives room at its foot instead.
  const GameObject* panel = PanelObjectHolding(target, screen);
  if (!panel || target.GetComponentInParent<ScrollView>()) return {};
  GameObject* row = &target;
  while (row->Parent() && !row->Parent()->GetComponent<VerticalLayoutGroup>()) row = row->Parent();
  if (!row->Parent() || !Within(*row->Parent(), *panel)) return {};
  // A room taken away with its panel (closed since) is no longer there to keep.
  if (roomRow && !kit::RoomUnderList::Under(*roomRow)) GiveBackRoom();
  // A room the panel made for the words of a step before (still the finger's, or left standing in the open panel)
  // stays where it is: the panel's lines do not move under the player's finger from one step to the next, and the
  // words of this step stand in it while it lies near their target. One far off (the claim, once the meter has
  // filled) goes, and the room is made anew by the target.
  GameObject* kept = nullptr;
  if (roomRow && roomRow.Get() != row && PanelObjectHolding(*roomRow, screen) != panel) LeaveRoom();
  if (roomRow) kept = roomRow.Get();
  if (!kept) kept = RoomStandingIn(*panel);
  if (kept) {
    const Rect shown = kit::ScreenRectOf(RectOf(kit::RoomUnderList::Under(*kept)->Object()));
    const float apart = std::max(shown.y - (area.y + area.height), area.y - (shown.y + shown.height));
    if (apart <= ROOM_REACH * saying.y) {
      row = kept;
    } else if (roomRow.Get() == kept) {
      GiveBackRoom();
    } else {
      kit::RoomUnderList::TakeAwayUnder(*kept);
    }
  }
  Rect held = PanelHolding(target, screen);
  float before = held.height;
  // A page held to the height it has (a menu's column) may still give the room from a list under the row, which
  // then shows fewer rows and squeezes nothing.
  std::vector<std::pair<ScrollView*, float>> lists;
  for (ScrollView* list : row->Parent()->GetComponentsInChildren<ScrollView>()) {
    if (list->Vertical() && list->Object().ActiveInHierarchy())
      lists.emplace_back(list, kit::ScreenRectOf(RectOf(list->Object())).height);
  }
  // The column keeps its spacing round the room as round its other lines. A room kept from a step before only ever
  // grows, for longer words.
  float roomHeight = saying.y;
  if (const kit::RoomUnderList* standing = kit::RoomUnderList::Under(*row))
    roomHeight = std::max(roomHeight, kit::ScreenRectOf(RectOf(standing->Object())).height);
  const bool anew = !kit::RoomUnderList::Under(*row);
  Rect room = kit::RoomUnderList::MakeUnder(*row, roomHeight);
  if (room.IsEmpty()) return {};
  roomRow = *row;
  roomFor = target;
  // Where the panel, grown, would no longer stand whole on the screen (sideways, hanging from its top), the lines
  // under the row that say what the words say already give way to them, and the room is made again in their place.
  // Only a step's own words say that: a reminder of what to tap leaves such a line its place.
  if (const Rect tall = PanelHolding(target, screen);
      saysItsOwn && anew && !tall.IsEmpty() && !Contains(screen, tall)) {
    std::vector<kit::GivesWayToRoom*> notes;
    for (GameObject* line : row->Parent()->Children()) {
      auto* note = line->SiblingIndex() > row->SiblingIndex() && line->ActiveSelf()
                       ? line->GetComponent<kit::GivesWayToRoom>()
                       : nullptr;
      if (note) notes.push_back(note);
    }
    if (!notes.empty()) {
      kit::RoomUnderList::TakeAwayUnder(*row);
      for (kit::GivesWayToRoom* note : notes) {
        note->SetAway(true);
        gaveWay.emplace_back(note->Object());
      }
      held = PanelHolding(target, screen);
      before = held.height;
      room = kit::RoomUnderList::MakeUnder(*row, saying.y);
      if (room.IsEmpty()) {
        GiveBackRoom();
        return {};
      }
    }
  }
  const float keep = LIST_KEEP * hand.height;
  const bool listGave = std::any_of(lists.begin(), lists.end(), [&](const auto& list) {
    const float now = kit::ScreenRectOf(RectOf(list.first->Object())).height;
    return now <= list.second - room.height + 1 && now >= keep;
  });
  // The panel must have grown by the whole room, or a list in it given it up, and still stand whole on the screen:
  // a panel held to the room it has would squeeze its other lines instead.
  const Rect grown = PanelHolding(target, screen);
  if (grown.IsEmpty() || !Contains(screen, grown) || (anew && grown.height < before + room.height - 1 && !listGave)) {
    GiveBackRoom();
    return {};
  }
  // Nor may what it holds grow under what stands beside it on the wall (the ability slots under the block-sync
  // panel), which would then hide the panel's own lowest buttons. Its rim, the bare margin round what it holds, may
  // pass under them: it hides nothing the player reads or taps.
  if (anew && !held.IsEmpty()) {
    float rimBelow = 0, rimAbove = 0;
    if (const auto* column = panel->GetComponent<LinearLayoutGroup>()) {
      const RectTransform* frame = panel->GetComponent<RectTransform>();
      const float units = frame ? frame->Size().y : 0;
      const float pixels = units > 0 ? grown.height / units : 0;
      rimBelow = static_cast<float>(column->GetPadding().bottom) * pixels;
      rimAbove = static_cast<float>(column->GetPadding().top) * pixels;
    }
    // What it grew by, below its old foot or above its old top, short of its rim.
    const float left = grown.x, right = grown.x + grown.width;
    const float foot = grown.y + rimBelow;
    const Rect below = Rect::FromCorners({left, foot}, {right, std::max(foot, held.y)});
    const float top = held.y + held.height, grownTop = grown.y + grown.height - rimAbove;
    const Rect above = Rect::FromCorners({left, std::min(top, grownTop)}, {right, grownTop});
    const auto underIt = [&](const std::vector<Rect>& found) {
      return std::any_of(found.begin(), found.end(), [&](const Rect& one) {
        return (Overlap(one, below) > 0 || Overlap(one, above) > 0) && Overlap(one, held) <= 0;
      });
    };
    if (underIt(around.controls) || underIt(around.cards)) {
      GiveBackRoom();
      return {};
    }
  }
  // Under the hand, where it stands beside the target, as far across as the room allows; else beside the hand,
  // which may reach down into the room; else under the target.
  const float lowest = room.x, highest = std::max(lowest, room.x + room.width - saying.x);
  const float gap = SAYING_GAP * (hand.width > 0 ? hand.width / FINGER_SIZE : 1);
  for (const float left : {hand.Center().x - saying.x / 2, hand.x + hand.width + gap, hand.x - gap - saying.x,
                           area.Center().x - saying.x / 2}) {
    const Rect words{std::clamp(left, lowest, highest), room.Center().y - saying.y / 2, saying.x, saying.y};
    if (Overlap(words, hand) <= 0) return words;
  }
  if (anew) {
    GiveBackRoom();
  } else {
    LeaveRoom();
  }
  return {};
}

GameObject* UIFTEFinger::RoomStandingIn(const GameObject& panel) {
  for (GameObject* line : panel.Children()) {
    if (line->IsDoomed() || !line->ActiveSelf()) continue;
    if (line->GetComponent<kit::RoomUnderList>() && line->SiblingIndex() > 0)
      return &line->Parent()->Child(line->SiblingIndex() - 1);
    if (GameObject* inside = RoomStandingIn(*line)) return inside;
  }
  return nullptr;
}

Rect UIFTEFinger::WordsUnderLine(GameObject& target, const Rect& area, Vec2 saying, const Rect& hand, FingerSide side) {
  if (saying.y <= 0) return {};
  // Parting its rows takes none of the list's height: a list on a page too short for what stands above it parts
  // as any other.
  auto* list = target.GetComponentInParent<ScrollView>();
  if (!list || !list->Vertical() || !list->Content()) return {};
  GameObject& content = list->Content()->Object();
  const auto* column = content.GetComponent<VerticalLayoutGroup>();
  if (!column) return {};
  GameObject* line = &target;
  while (line->Parent() && line->Parent() != &content) line = line->Parent();
  if (line->Parent() != &content) return {};
  const Rect lineArea = kit::ScreenRectOf(RectOf(*line));
  const float reach = LINE_ROOM_SHARE * std::max(area.height, hand.height);
  // A hand over the target has the list part over the target's line, where the hand stands, for a target near the
  // top of its line; any other has it part under the line, for a target in a row rather than a grid of many.
  const bool above = side == FingerSide::Above;
  GameObject* under = line;
  bool inList = true;
  if (above) {
    // Under the line before the target's; for the list's first line, under what stands over the list in the page.
    under = nullptr;
    for (GameObject* at = line; at && at->Parent() && !under; at = at->Parent()) {
      const Rect atArea = kit::ScreenRectOf(RectOf(*at));
      if (atArea.y + atArea.height - (area.y + area.height) > hand.height) return {};
      if (!at->Parent()->GetComponent<VerticalLayoutGroup>()) continue;
      for (GameObject* part : at->Parent()->Children()) {
        if (part == at) break;
        if (part->ActiveSelf() && !part->IsDoomed() && !part->GetComponent<kit::RoomUnderList>()) under = part;
      }
      inList = at->Parent() == &content;
    }
    if (!under) return {};
  } else if (lineArea.height > reach) {
    return {};
  }
  const float pixels =
      RectOf(target).Size().y > 0 ? kit::ScreenRectOf(RectOf(target)).height / RectOf(target).Size().y : 1;
  const float gap = Theme::Gap * pixels;
  if (pixels <= 0) return {};
  const auto scrollOn = [&](const Rect& room, float by) {
    RectTransform& rows = *list->Content();
    const Rect shown = kit::ScreenRectOf(list->Viewport());
    const float onward = std::clamp(shown.y + shown.height - (room.y + room.height), 0.0f, by);
    rows.SetAnchoredPosition(rows.AnchoredPosition() + Vec2(0, onward / pixels));
    list->StopMovement();
    Layout::ForceRebuild(rows);
  };
  if (wordsLineUnder && wordsLineUnder.Get() != under) GiveBackRoom();
  // Level with the hand where the room beside it holds them; under a hand that reaches down into the room
  // otherwise, the room as deep as that takes.
  float height = saying.y + gap;
  const auto besideHand = [&](const Rect& room) -> Rect {
    const float lowest = room.x, highest = std::max(lowest, room.x + room.width - saying.x);
    for (const float left : {hand.Center().x - saying.x / 2, hand.x + hand.width + gap, hand.x - gap - saying.x}) {
      const Rect words{std::clamp(left, lowest, highest), room.y + (room.height - saying.y) / 2, saying.x, saying.y};
      if (Overlap(words, hand) <= 0) return words;
    }
    return {};
  };
  // Where the list parted there for the hand already, the words share the hand's room, level with it and beside it,
  // the room growing to hold them. The room stays the hand's, and goes with it.
  if (under == lineRoomUnder.Get()) {
    const kit::RoomUnderList* standing = kit::RoomUnderList::Under(*under);
    if (!standing) return {};
    const float had = kit::ScreenRectOf(RectOf(standing->Object())).height;
    const Rect shared = kit::RoomUnderList::MakeUnder(*under, std::max(had, height + gap));
    const Rect words = besideHand(shared);
    const Rect view = inList ? kit::ScreenRectOf(list->Viewport()) : shared;
    if (words.IsEmpty() || words.y < view.y - 1 || words.y + words.height > view.y + view.height + 1) {
      kit::RoomUnderList::MakeUnder(*under, had);
      return {};
    }
    return words;
  }
  const bool made = !kit::RoomUnderList::Under(*under);
  Rect room = kit::RoomUnderList::MakeUnder(*under, height);
  if (room.IsEmpty()) return {};
  wordsLineUnder = *under;
  Rect words = besideHand(room);
  if (words.IsEmpty() && !above) {
    height = std::max(height, room.y + room.height - hand.y + saying.y + gap);
    room = kit::RoomUnderList::MakeUnder(*under, height);
    words = {std::clamp(hand.Center().x - saying.x / 2, room.x, std::max(room.x, room.x + room.width - saying.x)),
             room.y, saying.x, saying.y};
  }
  // Room over the target's line would push it down: the list scrolls on by as much, so that the target stays where
  // it stood and the line over it moves up instead, as far as keeps the room in the list's view.
  if (above && inList && made) {
    scrollOn(room, room.height + column->Spacing() * pixels);
    room = kit::ScreenRectOf(RectOf(kit::RoomUnderList::Under(*under)->Object()));
    words = besideHand(room);
  }
  // The words must show in the list's view, or they would stand over what lies past the list.
  const Rect view = inList ? kit::ScreenRectOf(list->Viewport()) : room;
  if (words.IsEmpty() || words.y < view.y - 1 || words.y + words.height > view.y + view.height + 1) {
    GiveBackRoom();
    return {};
  }
  return words;
}

Rect UIFTEFinger::WordsUnderList(GameObject& target, Vec2 saying, float gap, float keep) {
  auto* list = target.GetComponentInParent<ScrollView>();
  // A list whose page is too short for what stands above it has no room to give.
  if (!list || !list->Vertical() || LeadInFolded(*list)) return {};
  if (roomList && roomList.Get() != list) GiveBackRoom();
  const Rect room = kit::RoomUnderList::Give(*list, saying.y + 2 * gap, keep, true);
  if (room.IsEmpty()) return {};
  roomList = *list;
  roomForHand = false;
  return {room.Center().x - saying.x / 2, room.Center().y - saying.y / 2, saying.x, saying.y};
}

bool UIFTEFinger::RoomForHand(const Rect& handArea, const Rect& wordsArea, const Rect& target, Vec2 hand,
                              const FingerSurroundings& around) {
  // The room stays while the page keeps it in sight: a page laid out afresh (the phone turned) has lost it, and one
  // put away (another tab shown) no longer stands under the hand.
  const auto keeps = [](const GameObject* part) {
    return part && part->ActiveInHierarchy() && kit::RoomUnderList::Under(*part);
  };
  const bool kept = keeps(roomList ? &roomList->Object() : nullptr) || keeps(roomFoot.Get());
  // The hand and the words beyond it, which need the room as much.
  const Rect reach = wordsArea.IsEmpty() ? handArea
                                         : Rect::FromCorners(glm::min(handArea.Min(), wordsArea.Min()),
                                                             glm::max(handArea.Max(), wordsArea.Max()));
  const float gap = Theme::Gap * (hand.x / FINGER_SIZE);
  // The list keeps a hand's height for its rows and scrolls the rest.
  const float keep = hand.y;
  if (roomForHand && kept) {
    // A hand that stands higher than the room it was given (larger, once the page made room) has it grow.
    GameObject& above = roomFoot ? *roomFoot : roomList->Object();
    const float lacking = reach.y + reach.height + gap - kit::ScreenRectOf(RectOf(above)).y;
    if (lacking > 1) {
      const float had = kit::ScreenRectOf(RectOf(kit::RoomUnderList::Under(above)->Object())).height;
      if (roomFoot) {
        kit::RoomUnderList::MakeUnder(above, had + lacking);
      } else {
        kit::RoomUnderList::Give(*roomList, had + lacking, keep, true);
      }
    }
    return true;
  }
  std::vector<Rect> hidden;
  for (const std::vector<Rect>* kind :
       {&around.words, &around.nearWords, &around.headings, &around.captions, &around.controls}) {
    for (const Rect& line : *kind) {
      if (Overlap(reach, line) > 0) hidden.push_back(line);
    }
  }
  // Over a gap between a list's rows the hand still hides the rows that scroll under it.
  for (ScrollView* list : ListsEndingAbove(target)) {
    const Rect view = kit::ScreenRectOf(list->Viewport());
    if (Overlap(reach, view) > 0) hidden.push_back(view);
  }
  if (hidden.empty()) return false;
  // Only a list that ends above the target, on a page whose foot the hand reaches up into.
  for (ScrollView* list : ListsEndingAbove(target)) {
    const Rect shown = kit::ScreenRectOf(RectOf(list->Object()));
    GameObject* column = list->Object().Parent();
    // What stands under the list on its page (the page's own button) is the page's as much as its rows: the room
    // goes under the page's last part, and the list gives up its height for it.
    GameObject* foot = &list->Object();
    for (GameObject* part : column->Children()) {
      if (part->ActiveSelf() && !part->IsDoomed() && !part->GetComponent<kit::RoomUnderList>() &&
          part->SiblingIndex() > foot->SiblingIndex())
        foot = part;
    }
    const Rect page = Rect::FromCorners({shown.x, kit::ScreenRectOf(RectOf(*foot)).y},
                                        {shown.x + shown.width, shown.y + shown.height});
    const bool overIt =
        std::any_of(hidden.begin(), hidden.end(), [&](const Rect& line) { return Overlap(line, page) > 0; });
    if (!overIt) continue;
    if ((roomList && roomList.Get() != list) || roomFoot) GiveBackRoom();
    const float height = reach.y + reach.height - page.y + gap;
    if (foot == &list->Object()) {
      if (kit::RoomUnderList::Give(*list, height, keep, true).IsEmpty()) continue;
      roomList = *list;
    } else {
      Rect room = kit::RoomUnderList::MakeUnder(*foot, height);
      // The list ends on a whole line above the page's foot, as it does where the room stands right under it.
      // A list that cannot shrink so far keeps the room it needs for the hand alone.
      const float cut = room.IsEmpty() ? 0 : kit::RoomUnderList::CutAtFoot(*list);
      if (cut > 0) {
        room = kit::RoomUnderList::MakeUnder(*foot, height + cut);
        if (kit::RoomUnderList::CutAtFoot(*list) > 0) room = kit::RoomUnderList::MakeUnder(*foot, height);
      }
      // The list keeps a row's worth round the target, and the page stands clear of the hand and its words.
      const bool kept = kit::ScreenRectOf(RectOf(list->Object())).height >= keep;
      if (room.IsEmpty() || !kept || kit::ScreenRectOf(RectOf(*foot)).y + 1 < reach.y + reach.height) {
        kit::RoomUnderList::TakeAwayUnder(*foot);
        continue;
      }
      roomFoot = *foot;
    }
    roomForHand = true;
    return true;
  }
  return false;
}

bool UIFTEFinger::RoomBesideLine(GameObject& target, const Rect& area, FingerSide side, const Rect& handArea,
                                 const FingerSurroundings& around) {
  if (side != FingerSide::Above && side != FingerSide::Below) return false;
  auto* list = target.GetComponentInParent<ScrollView>();
  if (!list || !list->Vertical() || !list->Content()) return false;
  GameObject& content = list->Content()->Object();
  if (!content.GetComponent<VerticalLayoutGroup>()) return false;
  // The line of the list that holds the target (a row, or the grid of cards it is one of).
  GameObject* line = &target;
  while (line->Parent() && line->Parent() != &content) line = line->Parent();
  if (line->Parent() != &content) return false;
  const Rect lineArea = kit::ScreenRectOf(RectOf(*line));
  const bool above = side == FingerSide::Above;
  // Only a target on the edge of its line that faces the hand: what lies between rows of a grid is the grid's.
  const float inward = above ? lineArea.y + lineArea.height - (area.y + area.height) : area.y - lineArea.y;
  if (inward > area.height / 2) return false;
  // How far the hand reaches over the controls it lies on, all of them on the next line beyond the target's.
  float lacking = 0;
  for (const Rect& other : around.controls) {
    if (Overlap(handArea, other) <= 0) continue;
    const bool beyond = above ? other.y >= lineArea.y + lineArea.height - 1 : other.y + other.height <= lineArea.y + 1;
    if (!beyond) return false;
    lacking = std::max(lacking, above ? handArea.y + handArea.height - other.y : other.y + other.height - handArea.y);
  }
  if (lacking <= 0) return false;
  // The room stands under the line before the target's for a hand above it, under the target's for one below.
  GameObject* under = line;
  if (above) {
    under = nullptr;
    for (GameObject* part : content.Children()) {
      if (part == line) break;
      if (part->ActiveSelf() && !part->IsDoomed() && !part->GetComponent<kit::RoomUnderList>()) under = part;
    }
    if (!under) return false;
  }
  // The room comes with the column's gap after it. The hand's reach counts the way it draws back between taps: no
  // more than that keeps it off the line it lay on, and a short list keeps as much as it can of that line in sight.
  const float height = RectOf(target).Size().y;
  const float pixels = height > 0 ? kit::ScreenRectOf(RectOf(target)).height / height : 1;
  const float spacing = content.GetComponent<VerticalLayoutGroup>()->Spacing() * pixels;
  const float room = std::max(1.0f, lacking + pixels - spacing);
  if (kit::RoomUnderList::MakeUnder(*under, room).IsEmpty()) return false;
  // Room the words had there is the hand's now: they find another place.
  if (wordsLineUnder.Get() == under) wordsLineUnder = Ref<GameObject>();
  lineRoomUnder = *under;
  lineRoomFor = target;
  lineRoomScreen = Input::ScreenSize();
  // Room over the target's line would push it down, out of a short list at its foot: the list scrolls on by as much,
  // so that the target stays where it stood and the line it is parted from moves up instead.
  if (above && pixels > 0) {
    RectTransform& rows = *list->Content();
    rows.SetAnchoredPosition(rows.AnchoredPosition() + Vec2(0, (room + spacing) / pixels));
    list->StopMovement();
  }
  return true;
}

void UIFTEFinger::GiveBackLineRoom() {
  if (GameObject* under = lineRoomUnder.Get()) kit::RoomUnderList::TakeAwayUnder(*under);
  lineRoomUnder = Ref<GameObject>();
  lineRoomFor = Ref<GameObject>();
}

bool UIFTEFinger::HandRoomKeptFor(const GameObject& target) const {
  // A turn of the phone lays the page out afresh: the room is made again for the page as it now stands.
  if (!roomForHand || handRoomFor.Get() != &target || handRoomScreen != Input::ScreenSize()) return false;
  const GameObject* above = roomFoot ? roomFoot.Get() : roomList ? &roomList->Object() : nullptr;
  return above && above->ActiveInHierarchy() && kit::RoomUnderList::Under(*above);
}

void UIFTEFinger::GiveBackRoom() {
  if (ScrollView* list = roomList.Get()) kit::RoomUnderList::TakeBack(*list);
  roomList = Ref<ScrollView>();
  roomForHand = false;
  handRoomFor = Ref<GameObject>();
  if (GameObject* row = roomRow.Get()) kit::RoomUnderList::TakeAwayUnder(*row);
  roomRow = Ref<GameObject>();
  for (const Ref<GameObject>& line : gaveWay) {
    if (auto* note = line ? line->GetComponent<kit::GivesWayToRoom>() : nullptr) note->SetAway(false);
  }
  gaveWay.clear();
  if (GameObject* foot = roomFoot.Get()) kit::RoomUnderList::TakeAwayUnder(*foot);
  roomFoot = Ref<GameObject>();
  if (GameObject* line = wordsLineUnder.Get()) kit::RoomUnderList::TakeAwayUnder(*line);
  wordsLineUnder = Ref<GameObject>();
}

void UIFTEFinger::LeaveRoom() {
  // A panel's room stays while the panel is open, for the words of the lesson's next step there; one that lines of
  // the panel gave way to goes at once, and they come back. A finger going with its lesson leaves none behind.
  if (GameObject* row = roomRow.Get(); row && row->ActiveInHierarchy() && gaveWay.empty() && !IsDoomed()) {
    kit::RoomUnderList::LeaveStanding(*row);
    roomRow = Ref<GameObject>();
    roomFor = Ref<GameObject>();
  }
  GiveBackRoom();
}

void UIFTEFinger::GiveBackRoomUnlessIn(const GameObject* target) {
  // The room a page made at its foot for the hand stays while the hand points at what it was made for: its words
  // coming or going leave the page as it stands, and the hand where it stood.
  if (target && roomForHand && handRoomFor.Get() == target && handRoomScreen == Input::ScreenSize()) return;
  const RectTransform* parent = RootTransform ? RootTransform->ParentRect() : nullptr;
  const RectTransform* root = parent ? RootCanvasRect(parent->Object()) : nullptr;
  if (target && roomRow && !roomList && !roomFoot && root) {
    const Rect screen = WorldRect(*root);
    const GameObject* panel = PanelObjectHolding(*target, screen);
    if (panel && panel == PanelObjectHolding(*roomRow, screen)) return;
  }
  LeaveRoom();
}

void UIFTEFinger::PointAtScreen(Vec2 fraction) {
  const RectTransform* parent = RootTransform ? RootTransform->ParentRect() : nullptr;
  if (!parent) return;
  SetFingerPosition(FromFraction(*parent, fraction));
  if (Hand) Hand->GetTransform().SetLocalScale(Vec3(1));
}

void UIFTEFinger::PlayFingerAnimation(FingerAnimation animation) {
  const auto name = AniStrings.find(animation);
  if (name == AniStrings.end() || !legacyAnimation) return;
  legacyAnimation->Play(name->second);
}

void UIFTEFinger::QueueFingerAnimation(FingerAnimation animation) { AnimationQueue.push_back(animation); }

void UIFTEFinger::AnimationCompleted(FingerAnimation) {
  if (AnimationQueue.empty()) return;
  const FingerAnimation next = AnimationQueue.front();
  AnimationQueue.pop_front();
  PlayFingerAnimation(next);
}

void UIFTEFinger::ActivateWithAnimation(Vec2 position, FingerAnimation animation) {
  Object().SetActive(true);
  Reset();
  SetFingerPosition(position);
  PlayFingerAnimation(animation);
  QueueFingerAnimation(FingerAnimation::Tap);
}

void UIFTEFinger::ActivateWithAnimationGlobalPosition(Vec3 worldPosition, FingerAnimation animation) {
  Object().SetActive(true);
  Reset();
  SetFingerPosition(worldPosition);
  PlayFingerAnimation(animation);
  QueueFingerAnimation(FingerAnimation::Tap);
}

void UIFTEFinger::ActivateAt(GameObject& target, FingerAnimation animation) {
  ForgetRefusal();
  if (lineRoomFor.Get() != &target) GiveBackLineRoom();
  GiveBackRoomUnlessIn(&target);
  Object().SetActive(true);
  Reset();
  sideChosen = false;
  if (Hand) Hand->SetActive(true);
  // What is open now is what the finger points over; a screen opened later, away from the target, hides it.
  if (cover) cover->PointedAnew();
  PointAt(target);
  followed = target;
  revealFrames = REVEAL_FRAMES;
  PlayFingerAnimation(animation);
  QueueFingerAnimation(FingerAnimation::Tap);
}

void UIFTEFinger::ArriveAt(GameObject& target) {
  ActivateAt(target, FingerAnimation::Tap);
  if (rootCG) rootCG->SetAlpha(0);
  lastAlpha = 0;
  arriving = true;
}

void UIFTEFinger::Hide() {
  // The words belong to the step the finger showed.
  Say({});
  ForgetRefusal();
  LeaveRoom();
  GiveBackLineRoom();
  DisableClickBlocker();
  Object().SetActive(false);
}

void UIFTEFinger::SetupClickBlocker(Callback<> callback) {
  if (callback) ClickBlockerCallback = std::move(callback);
  blockerSetUp = true;
  if (ClickBlockerRoot) ClickBlockerRoot->SetActive(true);
  if (rootCG) {
    rootCG->SetBlocksRaycasts(true);
    rootCG->SetInteractable(true);
  }
}

void UIFTEFinger::DisableClickBlocker() {
  ClickBlockerCallback = nullptr;
  blockerSetUp = false;
  if (rootCG) {
    rootCG->SetBlocksRaycasts(false);
    rootCG->SetInteractable(false);
  }
  if (ClickBlockerRoot) ClickBlockerRoot->SetActive(false);
}

bool UIFTEFinger::AsksForTapAt(Vec2 screenPoint) const {
  const GameObject* target = followed.Get();
  // A finger on its way in asks for its target already, as it will the moment it shows.
  const bool onItsWay =
      arriving && Object().ActiveInHierarchy() && Hand && Hand->ActiveSelf() && !(cover && cover->IsCovered());
  if (!target || !(InSight() || onItsWay) || !target->GetComponent<Selectable>()) return true;
  const RectTransform* rect = target->GetComponent<RectTransform>();
  if (!rect) return true;
  // A little slack round the control, so that a tap on its edge by the tip still counts.
  Rect area = WorldRect(*rect);
  area.x -= TAP_SLACK;
  area.y -= TAP_SLACK;
  area.width += 2 * TAP_SLACK;
  area.height += 2 * TAP_SLACK;
  return area.Contains(screenPoint);
}

bool UIFTEFinger::HandTakesTaps() const {
  const GameObject* target = followed.Get();
  return target && InSight() && target->GetComponent<Selectable>() && OnScreen(*target);
}

Vec2 UIFTEFinger::TapPointOfTarget() const {
  const GameObject* target = followed.Get();
  const RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
  if (!rect) return {};
  const Vec2 centre = WorldRect(*rect).Center();
  return {centre.x, Canvases::ScreenSize().y - centre.y};
}

void TutorialTapArea::OnPointerDown(PointerEvent& event) {
  relayed = nullptr;
  relayedTo = Ref<GameObject>();
  heldOff = false;
  // The blocker takes taps only: a drag from here is the list's beneath, as it would be without the lesson.
  if (GameObject* beneath = DraggedBeneath(event.position)) event.dragged = *beneath;
  // A press beside what the finger asks for, on a part the lesson leaves open, is that part's from its start.
  if (finger && !finger->AsksForTapAt(event.ScreenPosition())) relayed = OpenPartAt(event.position, relayedTo);
  if (relayed) {
    Relay(event, &PressHandler::OnPointerDown);
    return;
  }
  if (heldOff) return;
  Button::OnPointerDown(event);
}

void TutorialTapArea::OnPointerUp(PointerEvent& event) {
  if (relayed) {
    Relay(event, &PressHandler::OnPointerUp);
    return;
  }
  if (heldOff) return;
  Button::OnPointerUp(event);
}

PressHandler* TutorialTapArea::OpenPartAt(Vec2 windowPoint, Ref<GameObject>& owner) {
  const GameObject* ownLayer = &Object();
  while (ownLayer->Parent()) ownLayer = ownLayer->Parent();
  for (const CanvasHit& hit : Pointers::HitTestAll(windowPoint)) {
    if (!hit.object || hit.object == ownLayer || hit.object->IsDescendantOf(*ownLayer)) continue;
    // Only what the tap would land on without the lesson: the topmost graphic under it.
    if (!hit.object->GetComponentInParent<kit::OpenDuringLessons>()) return nullptr;
    // Come up by itself a moment ago (the wall, as a lesson closed the menu over it), it takes no press yet: the
    // press goes nowhere, as it would without the lesson.
    if (Pointers::HeldOff(*hit.object)) {
      heldOff = true;
      return nullptr;
    }
    GameObject* on = nullptr;
    PressHandler* handler = FindHandler<PressHandler>(hit.object, &on);
    if (on) owner = *on;
    return handler;
  }
  return nullptr;
}

void TutorialTapArea::Relay(PointerEvent& event, void (PressHandler::*step)(PointerEvent&)) {
  if (!relayed || !relayedTo) {
    relayed = nullptr;
    return;
  }
  PointerEvent there = event;
  there.pressed = relayedTo;
  (relayed->*step)(there);
}

void TutorialTapArea::OnPointerClick(PointerEvent& event) {
  if (relayed) {
    const GameObject* waitedFor = finger ? finger->Target() : nullptr;
    Relay(event, &PressHandler::OnPointerClick);
    relayed = nullptr;
    relayedTo = Ref<GameObject>();
    // The open part answered its tap, but the step still waits for its own control: the finger says so, as it does
    // for any tap beside it, rather than let the lesson stand still without a word.
    if (finger && waitedFor && finger->Target() == waitedFor && finger->HandTakesTaps()) finger->RefuseTap();
    return;
  }
  if (std::exchange(heldOff, false)) return;
  if (PassOn(event)) return;
  if (finger && !finger->AsksForTapAt(event.ScreenPosition())) {
    // While a fight holds the wall a tap beside the finger was the fight's, neither a dig nor a refusal.
    if (!TapClickArea::TakesTaps()) return;
    // A tap meant for the wall digs: the tutorial points elsewhere, but never takes the wall away.
    if (OnTheWall(event.position)) {
      TutorialOverlay::TapHit();
      return;
    }
    finger->RefuseTap();
    return;
  }
  Press();
}

void UIFTEFinger::RefuseTap() {
  // The hand taps again, unless it is still on its way in: cut short, its entrance would leave it unseen.
  if (AnimationQueue.empty()) PlayFingerAnimation(FingerAnimation::Tap);
  std::vector<Rect> clear;
  if (FingerImg) {
    Rect hand = kit::ScreenRectOf(RectOf(FingerImg->Object()));
    // With the way it draws back between taps.
    const float travel = TAP_TRAVEL * (hand.width / FINGER_SIZE);
    clear.push_back({hand.x - travel, hand.y - travel, hand.width + 2 * travel, hand.height + 2 * travel});
  }
  if (Saying && Saying->ActiveInHierarchy()) {
    // The words it says already pop, to be read again: they say what to tap, and a second bubble beside them would
    // show two of the lesson's lines at once, one of them over what lies round the target.
    Transform& pop = Saying->GetTransform();
    pop.SetLocalScale(Vec3(REFUSED_POP, REFUSED_POP, 1));
    Tweens::Value<Vec3>(
        *Saying, [&pop] { return pop.LocalScale(); }, [&pop](Vec3 scale) { pop.SetLocalScale(scale); }, Vec3(1),
        REFUSED_POP_SECONDS)
        .Ease(Ease::OutBack)
        .RealTime();
    ForgetRefusal();
    return;
  }
  GameObject* target = followed.Get();
  RectTransform* near = target ? target->GetComponent<RectTransform>() : nullptr;
  if (!near) return;
  const std::string caption = CaptionOf(*target);
  const kit::Words words = caption.empty() ? kit::Words(std::string(TAP_WHERE_POINTED))
                                           : kit::Words(std::string(TAP_CAPTION_FIRST), {{"NAME", caption}});
  // Drawn with the finger, over the menus and the header, or over the popup the finger is lifted into.
  const bool lifted = fingerVisualCanvas && fingerVisualCanvas->OverrideSorting();
  ForgetRefusal();
  refusal = kit::ShowToastBeside(lifted ? target->Root() : Object().Root(), words, *near, std::move(clear)).Object();
}

void UIFTEFinger::ForgetRefusal() {
  // What a refused tap was told belongs to the step it was refused in.
  if (refusal && !refusal->IsDoomed()) Destroy(*refusal);
  refusal = Ref<GameObject>();
}

void TutorialTapArea::OnScrollAt(Vec2 windowPoint, Vec2 delta) {
  const GameObject* ownLayer = &Object();
  while (ownLayer->Parent()) ownLayer = ownLayer->Parent();
  // The wheel never presses anything: it goes to what would hear it without the blocker, the topmost graphic under it.
  for (const CanvasHit& hit : Pointers::HitTestAll(windowPoint)) {
    if (!hit.object || hit.object == ownLayer || hit.object->IsDescendantOf(*ownLayer)) continue;
    if (ScrollHandler* handler = FindHandler<ScrollHandler>(hit.object)) handler->OnScrollAt(windowPoint, delta);
    return;
  }
}

GameObject* TutorialTapArea::DraggedBeneath(Vec2 windowPoint) {
  const GameObject* ownLayer = &Object();
  while (ownLayer->Parent()) ownLayer = ownLayer->Parent();
  for (const CanvasHit& hit : Pointers::HitTestAll(windowPoint)) {
    if (!hit.object || hit.object == ownLayer || hit.object->IsDescendantOf(*ownLayer)) continue;
    // Only what the finger would land on without the lesson, and not while it has only just come up by itself.
    if (Pointers::HeldOff(*hit.object)) return nullptr;
    if (InOpenedMenu(*hit.object)) {
      GameObject* owner = nullptr;
      FindHandler<DragHandler>(hit.object, &owner);
      return owner;
    }
    // Elsewhere the lesson still holds the controls (a slider, a drawing on the wall): only a list moves.
    ScrollView* list = hit.object->GetComponentInParent<ScrollView>();
    return list && list->IsActiveAndEnabled() ? &list->Object() : nullptr;
  }
  return nullptr;
}

bool TutorialTapArea::InOpenedMenu(const GameObject& object) {
  if (!openedThrough || !openedThrough->ActiveInHierarchy() || !UIScreenManager::IsAlive()) return false;
  const UIScreen* holder = object.GetComponentInParent<UIScreen>();
  bool above = false;
  for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
    if (!screen) continue;
    above = above || &screen->Object() == openedThrough.Get();
    if (above && screen.Get() == holder && !screen->IsHud()) return true;
  }
  return false;
}

bool TutorialTapArea::PassOn(PointerEvent& event) {
  if (!UIScreenManager::IsAlive()) return false;
  const GameObject* ownLayer = &Object();
  while (ownLayer->Parent()) ownLayer = ownLayer->Parent();
  // What a finger points at is the step's, and taken as the step: this blocker's finger, or the finger of a step
  // that takes any tap as its own.
  const auto pointedAt = [](const GameObject& owner) {
    return std::any_of(
        UIFTEFinger::Existing().begin(), UIFTEFinger::Existing().end(), [&owner](const UIFTEFinger* any) {
          const GameObject* target = any->Object().ActiveInHierarchy() ? any->Target() : nullptr;
          return target && (target == &owner || owner.IsDescendantOf(*target) || target->IsDescendantOf(owner));
        });
  };
  for (const CanvasHit& hit : Pointers::HitTestAll(event.position)) {
    if (!hit.object || hit.object == ownLayer || hit.object->IsDescendantOf(*ownLayer)) continue;
    // Only what is drawn first under the tutorial's layer may take the tap.
    GameObject* owner = nullptr;
    PressHandler* handler = FindHandler<PressHandler>(hit.object, &owner);
    if (owner && pointedAt(*owner)) return false;
    UIScreenManager& screens = *UIScreenManager::Instance();
    const UIHUDController* hud = TutorialOverlay::Hud();
    // A control that opens a menu of the bar from elsewhere goes as that menu's bar button does.
    const auto* shortcut = owner ? owner->GetComponent<kit::OpensBarMenu>() : nullptr;
    const bool barButton = owner && (shortcut || owner->GetComponentInParent<kit::MenuBar>());
    bool pass = barButton && hud && (shortcut ? hud->LeavesMenuOn(shortcut->screen) : hud->LeavesOn(*owner));
    // The menu opened through the tutorial, or a page opened over it since, takes every tap on it: on one of its
    // controls, or on nothing.
    if (!barButton) pass = pass || InOpenedMenu(*hit.object);
    if (!pass) return false;
    if (handler && owner) {
      PointerEvent there = event;
      there.pressed = *owner;
      handler->OnPointerClick(there);
    }
    if (barButton) {
      const UIScreen* opened = screens.GetActiveScreen();
      openedThrough = opened && !opened->IsHud() ? Ref<GameObject>(opened->Object()) : Ref<GameObject>();
    }
    return true;
  }
  return false;
}

GameObject* TutorialTapArea::OpenedThrough() {
  GameObject* opened = openedThrough.Get();
  return opened && opened->ActiveInHierarchy() ? opened : nullptr;
}

bool TutorialTapArea::OnTheWall(Vec2 windowPoint) {
  if (!TapClickArea::Instance || !SceneController::IsMainScene()) return false;
  const GameObject* ownLayer = &Object();
  while (ownLayer->Parent()) ownLayer = ownLayer->Parent();
  // The wall lies behind every canvas: any graphic outside the tutorial's own layer (a menu, the bar, the header)
  // takes the tap as its own.
  for (const CanvasHit& hit : Pointers::HitTestAll(windowPoint)) {
    if (hit.object && hit.object != ownLayer && !hit.object->IsDescendantOf(*ownLayer)) return false;
  }
  return true;
}

bool TutorialTapArea::UnderAPopup() {
  if (!UIScreenManager::IsAlive()) return false;
  Canvas* own = Object().GetComponentInParent<Canvas>();
  const int order = own ? own->EffectiveOrder() : 0;
  const GameObject* target = finger ? finger->Target() : nullptr;
  for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
    if (!screen || screen->IsHud() || !screen->IsModal() || !screen->Object().ActiveInHierarchy()) continue;
    // The step points into the popup: the blocker keeps its taps to the control it asks for.
    if (target && (target == &screen->Object() || target->IsDescendantOf(screen->Object()))) continue;
    // A popup drawn over the blocker takes its own taps already.
    Canvas* canvas = screen->Object().GetComponentInParent<Canvas>();
    if (canvas && canvas->EffectiveOrder() > order) continue;
    return true;
  }
  return false;
}

void TutorialTapArea::LateUpdate() {
  Button::LateUpdate();
  auto* graphic = Object().GetComponent<Graphic>();
  const bool aside = UnderAPopup();
  if (graphic && graphic->RaycastTarget() == aside) graphic->SetRaycastTarget(!aside);
}

void UIFTEFinger::OnClickBlockerClick() {
  if (ClickBlockerCallback) ClickBlockerCallback();
}

void UIFTEFinger::LiftAbovePopups(bool lift) {
  if (!fingerVisualCanvas) return;
  fingerVisualCanvas->SetOverrideSorting(lift);
  fingerVisualCanvas->SetSortingOrder(ABOVE_POPUPS);
}

void UIFTEFinger::QuickFadeFinger() {
  // The tap it asked for is made: its words have said what they had to.
  Say({});
  ForgetRefusal();
  fadingAway = true;
  if (!FingerImg) return;
  Image& image = *FingerImg;
  if (fadeTween != -1 && Tweens::IsTweening(fadeTween)) Tweens::Cancel(fadeTween);
  fadeTween = Tweens::Value<Color>(
      image, [&image] { return image.GetColor(); }, [&image](Color color) { image.SetColor(color); }, Color(1, 1, 1, 0),
      0.25);
}

Vec2 UIFTEFinger::DropHalfSize(Vec2 origin) const {
  const Vec2 size = FingerImg ? RectOf(FingerImg->Object()).Size() : Vec2(0);
  return origin + Vec2(size.x * 0.5f, -size.y * 0.5f);
}

Vec2 UIFTEFinger::DropThreeQuarterSize(Vec2 origin) const {
  const Vec2 size = FingerImg ? RectOf(FingerImg->Object()).Size() : Vec2(0);
  return origin + Vec2(size.x * 0.75f, -size.y * 0.75f);
}

UIFTEFinger& UIFTEFinger::Build(GameObject& parent) {
  GameObject& root = kit::MakePart(parent, "Finger");
  RectOf(root).Place({0.5f, 0.5f}, {FINGER_SIZE, FINGER_SIZE});
  auto& group = root.AddComponent<CanvasGroup>();
  // Draws with the tutorial's canvas until a step lifts it over a popup.
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasRaycaster>();

  // The blocker comes first so that the hand draws over it; it covers any screen from wherever the finger stands.
  GameObject& blocker = kit::MakePart(root, "ClickBlocker");
  RectOf(blocker).Place({0.5f, 0.5f}, {8000, 8000});
  blocker.AddComponent<Image>().SetColor(Color(0, 0, 0, 0));
  auto& blockerButton = blocker.AddComponent<TutorialTapArea>();

  GameObject& hand = kit::MakePart(root, "Hand");
  RectOf(hand).Place({0.5f, 0.5f}, {FINGER_SIZE, FINGER_SIZE});
  auto& cover = hand.AddComponent<UIHiddenUnderScreens>();
  cover.group = hand.AddComponent<CanvasGroup>();
  GameObject& bob = kit::MakePart(hand, "Bob");
  RectOf(bob).Place({0.5f, 0.5f}, {FINGER_SIZE, FINGER_SIZE});
  // The glyph's tip is on its top edge: hanging the picture below the pivot by the tip puts the tip on the point.
  GameObject& pictureObject = kit::MakePart(bob, "FingerImg");
  RectOf(pictureObject).Place({0.5f, 0.5f}, {FINGER_SIZE, FINGER_SIZE});
  RectOf(pictureObject).SetPivot({HandAcross(), 1});
  auto& picture = pictureObject.AddComponent<Image>();
  picture.SetSprite(kit::PictureOf(FINGER_PICTURE));
  picture.SetPreserveAspect(true);
  picture.SetRaycastTarget(false);
  auto& handTaps = pictureObject.AddComponent<FingerHandTaps>();

  GameObject& saying = kit::MakePart(root, "Saying");
  RectOf(saying).SetAnchors(Vec2(0.5f), Vec2(0.5f));
  RectOf(saying).SetSizeDelta({SAYING_WIDTH, 0});
  saying.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Image& shade = saying.AddComponent<Image>();
  // Solid: the words often stand over a menu's own texts, which would show through a see-through shade.
  Theme::Paint(shade, Theme::Rounded(), Theme::Of(Tone::Ink));
  shade.SetRaycastTarget(false);
  auto& lines = saying.AddComponent<VerticalLayoutGroup>();
  lines.SetPadding(
      {.left = SAYING_PAD_SIDES, .right = SAYING_PAD_SIDES, .top = SAYING_PAD_ENDS, .bottom = SAYING_PAD_ENDS});
  lines.SetChildForceExpand(true, false);
  // A single line stands in the middle of a box that its rounded frame keeps a little taller than the line.
  lines.SetChildAlignment(Alignment::MiddleCenter);
  saying.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                  ContentSizeFitter::Fit::PreferredSize);
  Label& sayingText = kit::MakeLabel(saying, "Text", kit::Literal(""), Theme::OnWorld(TextRole::Body, Tone::Text));
  sayingText.SetRaycastTarget(false);
  saying.SetActive(false);

  auto& animator = root.AddComponent<Animator>();
  AddClips(animator);
  animator.SetUnscaledTime(true);

  auto& finger = root.AddComponent<UIFTEFinger>();
  finger.RootTransform = RectOf(root);
  finger.rootCG = group;
  finger.fingerVisualCanvas = canvas;
  finger.ClickBlockerRoot = blocker;
  finger.FingerImg = picture;
  finger.Hand = hand;
  finger.legacyAnimation = animator;
  finger.cover = cover;
  cover.body = RectOf(pictureObject);
  finger.Saying = saying;
  // A note shown while the hand and its words stand (a block's name, tapped) keeps off them.
  saying.AddComponent<kit::StandsOverScreens>();
  finger.FingerImg->Object().AddComponent<kit::StandsOverScreens>();
  finger.SayingText = sayingText;
  blockerButton.OnClick += {finger, &UIFTEFinger::OnClickBlockerClick};
  blockerButton.finger = finger;
  handTaps.finger = finger;
  animator.OnEvent(std::string(DONE), {finger, [&finger] { finger.AnimationCompleted(FingerAnimation::Tap); }});
  finger.DisableClickBlocker();
  root.SetActive(false);
  return finger;
}
