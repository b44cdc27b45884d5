#include "ui/kit/Toast.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/ScrollView.h"
#include "engine/text/TextLayout.h"
#include "ui/behaviours/UIHiddenUnderScreens.h"
#include "ui/kit/FloatingWord.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/MenuBar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/RoomUnderList.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {
constexpr double FADE_SECONDS = 0.2;
/// Between the toast's sides and its text, and above and below it.
constexpr int PAD_ACROSS = 22;
constexpr int PAD_DOWN = 12;
/// The same for a toast that fills the control it is about, in the control's own shape.
constexpr int PAD_ON_CONTROL_ACROSS = 10;
constexpr int PAD_ON_CONTROL_DOWN = 4;
constexpr Padding PADDING{.left = PAD_ACROSS, .right = PAD_ACROSS, .top = PAD_DOWN, .bottom = PAD_DOWN};
/// Between a toast and the thing it stands beside.
constexpr float BESIDE_GAP = 6;
/// The opacity of its face, but where it stands over a row's own words.
constexpr float FACE_ALPHA = 0.92f;
/// A place that would lie over the thing it is about weighs more than covering every heading.
constexpr float OVER_ITS_THING = 1e9f;
/// A pixel of a heading covered weighs more than any distance on the screen.
constexpr float COVER_WEIGHT = 1e3f;
/// The farthest a toast beside a thing strays from it, as a share of the screen's height.
constexpr float MOST_STRAY = 0.2f;
/// Past its own height from the thing's line, another row may stand between them, and the toast reads as about that
/// row: there it weighs as much as covering half a control, more than grazing a line near the thing, less than hiding
/// a heading or a control there.
constexpr float PAST_THE_NEXT_ROW = 0.5f;
/// A pixel of any other line of text under a toast, counted over the whole line once it is touched at all (half a
/// line cannot be read), weighs more than any distance on the screen but less than a heading's.
constexpr float LINE_WEIGHT = 0.1f * COVER_WEIGHT;

/// A place away from the thing, taken only where every place near it would hide the thing itself or what must stay
/// in sight: it weighs more than covering any heading or control near the thing, less than hiding what it must not.
constexpr double AWAY_FROM_ITS_THING = 0.5 * OVER_ITS_THING * COVER_WEIGHT;

/// How far a toast's edge may lie over a word or a control beside it.
constexpr float GRAZE = 4;
/// What covering any of a control weighs, as an area of canvas units: about that of a heading's word.
constexpr float CONTROL_COVER = 3000;
/// A control larger than this share of the screen is a catcher of taps, not something to read.
constexpr float CONTROL_MOST_SHARE = 0.15f;
/// The nearest part round a control that is wider than it holds its line: a row up to this many times as tall as the
/// control is the line whole; of a taller one (a grid, a column) the line is the band at the control's height.
constexpr float ROW_MOST_HEIGHTS = 2;

float Area(const Rect& a, const Rect& b) {
  const Rect both = a.Intersection(b);
  return both.IsEmpty() ? 0 : both.width * both.height;
}

/// The row of a list that `near` is a part of (a row's button), if any: a toast about it may stand in the row itself.
const ListRow* ListRowAround(const RectTransform& near) {
  const ListRow* row = near.Object().GetComponentInParent<ListRow>();
  return row && &row->Object() != &near.Object() ? row : nullptr;
}

/// How far a toast that stands in a row keeps in from the row's edges.
constexpr float ROW_INSET = 4;

/// The row of words that `near`, a control, ends, as a label with its button: the nearest part round it laid out in a
/// row, no taller than a row, whose last part holds `near` and whose other parts hold words that are no control's.
/// None for a control with no words before it (one of a row of buttons, a tab), or in a row of a list.
const GameObject* WordsRowEndedBy(const RectTransform& near) {
  const Rect thing = ScreenRectOf(near);
  const GameObject* part = &near.Object();
  for (const GameObject* up = part->Parent(); up && !up->GetComponent<Canvas>(); part = up, up = up->Parent()) {
    const RectTransform* rect = up->GetComponent<RectTransform>();
    if (!rect) return nullptr;
    const Rect around = ScreenRectOf(*rect);
    if (around.width <= thing.width + 1) continue;
    if (around.height > thing.height * ROW_MOST_HEIGHTS || !up->GetComponent<HorizontalLayoutGroup>()) return nullptr;
    const GameObject* last = nullptr;
    bool words = false;
    for (const GameObject* child : up->Children()) {
      if (!child->ActiveInHierarchy()) continue;
      last = child;
      if (child == part) continue;
      for (const Label* label : child->GetComponentsInChildren<Label>()) {
        if (!label->Text().empty() && !label->Object().GetComponentInParent<Selectable>()) words = true;
      }
    }
    return last == part && words ? up : nullptr;
  }
  return nullptr;
}

/// The picture at the head of `row`, with the frame it sits in.
Rect PictureOfRow(const ListRow& row) {
  GameObject& picture = row.Picture().Object();
  return ScreenRectOf(RectOf(picture.Parent() ? *picture.Parent() : picture));
}

/// Where a toast about `near`, a control at the end of a row of a list, may stand in the row itself (window pixels
/// from the bottom left), its picture always left in sight: `OnItsControl`, over the control itself (a price then
/// says what it lacks), which leaves the row's name in sight too; `OverItsTexts`, over the row's texts from its
/// picture up to the controls at its end, or, in a row so narrow that those stand on a line of their own under the
/// texts, over the texts above them or beside the control, whichever leaves more room. A control that ends a row of
/// words elsewhere (a label and its button) has one place, over the words up to the control, whichever is asked for.
std::optional<Rect> PlaceInItsRow(const RectTransform& near, float scale, RowPlace where) {
  const float inset = ROW_INSET * scale, gap = BESIDE_GAP * scale;
  const ListRow* row = ListRowAround(near);
  if (!row) {
    const GameObject* words = WordsRowEndedBy(near);
    if (!words) return std::nullopt;
    const Rect area = ScreenRectOf(*words->GetComponent<RectTransform>()), end = ScreenRectOf(near);
    const Rect place{area.x + inset, area.y + inset, end.x - gap - area.x - inset, area.height - 2 * inset};
    if (place.IsEmpty()) return std::nullopt;
    return place;
  }
  if (!near.Object().IsDescendantOf(row->Trailing().Object())) return std::nullopt;
  if (where == RowPlace::OnItsControl) {
    const Rect thing = ScreenRectOf(near);
    return thing.IsEmpty() ? std::nullopt : std::optional<Rect>(thing);
  }
  const Rect area = ScreenRectOf(RectOf(row->Object())), end = ScreenRectOf(RectOf(row->Trailing().Object()));
  GameObject* texts = row->Title().Object().Parent();
  const Rect words = texts ? ScreenRectOf(RectOf(*texts)) : Rect{};
  const Rect picture = PictureOfRow(*row);
  const float left = std::max(area.x + inset, picture.x + picture.width + gap);
  Rect place{left, area.y + inset, end.x - gap - left, area.height - 2 * inset};
  if (words.x + words.width > end.x - gap) {
    // The control stands under the texts: over them, or beside the control from the row's top to its foot, whichever
    // is the larger.
    const float low = end.y + end.height + gap;
    const Rect over{left, low, area.x + area.width - inset - left, area.y + area.height - inset - low};
    if (over.width * over.height >= place.width * place.height) place = over;
  }
  if (place.IsEmpty()) return std::nullopt;
  return place;
}

/// Whether `inner` lies within `outer`, give or take a pixel.
bool Holds(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
         inner.y + inner.height <= outer.y + outer.height + 1;
}

/// Something on screen a toast would rather not cover.
struct Readable {
  Rect area;
  /// A control weighs the same however much of it a toast would cover: a toast is better beside its own line over
  /// the edge of one neighbour than far from it between two.
  bool control = false;
  /// A heading names what stands under it (a grid's section, a list's part): touched at all it cannot be read, and
  /// it weighs more than the edge of a cell or two beside the thing tapped.
  bool heading = false;
  /// Drawn in front of every toast (the menu bar): a toast there would be hidden, as over its own thing.
  bool inFront = false;
};

/// What covering any of a heading weighs, as a share of what covering a control does.
constexpr float HEADING_AS_CONTROLS = 2.5f;

/// What a toast must leave readable on screen, on its own canvas or any other in sight (a header drawn over the
/// menu it stands in): titles, headings and bold numbers, the rows of tabs and the menu bar, and the controls (a
/// price, a button, a cell of a grid) that the player may tap next; and, less, every other line of text (`lines`: a
/// row's price or what it gives).
std::vector<Readable> MustStayReadable(std::vector<Rect>& lines) {
  std::vector<Readable> found;
  std::vector<Rect> controls;
  std::vector<const Component*> rows;
  const float heading = Theme::Text(TextRole::Heading).size;
  const Vec2 screen = Canvases::ScreenSize();
  Canvases::Walk([&](const PlacedGraphic& placed) {
    if (placed.alpha < 0.05f) return;
    const GameObject& object = placed.graphic->Object();
    if (object.GetComponentInParent<Toast>()) return;
    const Component* row = object.GetComponentInParent<TabStrip>();
    if (!row) row = object.GetComponentInParent<MenuBar>();
    if (row) {
      if (std::find(rows.begin(), rows.end(), row) != rows.end()) return;
      rows.push_back(row);
      found.push_back(
          {.area = ScreenRectOf(RectOf(row->Object())), .inFront = dynamic_cast<const MenuBar*>(row) != nullptr});
      return;
    }
    // A control is read whether or not it takes a tap now: a price the player cannot pay yet is still its row's
    // price. A picture (a slot's, a row's, a currency's) is read as one too.
    const auto* picture = dynamic_cast<const Image*>(placed.graphic);
    const bool isPicture = picture && picture->GetSprite() && picture->GetType() == Image::Type::Simple &&
                           picture->PreserveAspect() && !object.GetComponentInParent<Selectable>();
    // A cell of a grid (a day's reward, a block) is read by its count: a toast about a neighbour may lie over its
    // picture for its moment, right by the cell it is about, as long as every count stays readable.
    if (const auto* cell = object.GetComponent<IconCell>()) {
      const Label& count = cell->Count();
      if (count.Object().ActiveInHierarchy() && !count.Text().empty()) {
        const Rect shown = ScreenRectOf(RectOf(count.Object())).Intersection(placed.clip);
        if (!shown.IsEmpty()) controls.push_back(shown);
      }
      return;
    }
    if (object.GetComponent<Selectable>() || isPicture) {
      // A catcher of taps over a whole screen or list is no control to read, nor one under the menu in front.
      const Rect drawn = DrawnRect(placed).Intersection(placed.clip);
      if (!drawn.IsEmpty() && drawn.width * drawn.height < CONTROL_MOST_SHARE * screen.x * screen.y &&
          !UIHiddenUnderScreens::IsCoveredAt(object, Vec3(drawn.Center(), 0), &object)) {
        controls.push_back(drawn);
      }
      return;
    }
    const auto* label = dynamic_cast<const Label*>(placed.graphic);
    if (!label || label->Text().empty()) return;
    // The words on a control weigh with it.
    if (object.GetComponentInParent<Selectable>()) return;
    const TextStyle& style = label->Style();
    const bool isHeading = style.weight == FontWeight::Bold && style.size >= heading;
    // Only where its letters are: a line's box, a heading's too, may be far wider, or taller, than what it says.
    const Rect area = label->Rect().LocalRect();
    for (const TextLine& line : const_cast<Label*>(label)->Laid().lines) {
      if (line.width <= 0 || line.height <= 0) continue;
      const float left = area.x + line.left, top = area.y + area.height - line.top;
      const Vec2 a(placed.toScreen * Vec4(left, top - line.height, 0, 1));
      const Vec2 b(placed.toScreen * Vec4(left + line.width, top, 0, 1));
      const Rect shown = Rect::FromCorners(glm::min(a, b), glm::max(a, b)).Intersection(placed.clip);
      if (shown.IsEmpty()) continue;
      if (isHeading) {
        found.push_back({.area = shown, .heading = true});
      } else {
        lines.push_back(shown);
      }
    }
  });
  // A row that takes a tap as a whole holds the controls to read (its price, its picture): only those count.
  for (const Rect& control : controls) {
    const bool holdsOthers = std::any_of(controls.begin(), controls.end(), [&control](const Rect& other) {
      return &other != &control && other.width * other.height < control.width * control.height &&
             control.Intersection(other) == other;
    });
    if (!holdsOthers) found.push_back({control, true});
  }
  return found;
}

}  // namespace

std::pair<float, float> Toast::Across(const Rect* thing) const {
  // Sideways the menus fill the left of the screen and the wall the rest: a toast stands on one side of the edge
  // between them, never across it, on the side of what it is about. One about a thing stands on the thing's side;
  // one about a whole screen on that screen's side, so that a word on what a menu in the column just did (a pickaxe
  // bought in the store) stands over that menu; one about nothing in particular stands over the wall.
  const Vec2 screen = Canvases::ScreenSize();
  if (screen.x <= screen.y) return {0.0f, screen.x};
  const float edge = screen.x * Theme::LandscapeMenuShare;
  std::optional<Rect> side;
  if (thing) {
    side = *thing;
  } else if (const GameObject* screenAbout = about.Get(); screenAbout && screenAbout->ActiveInHierarchy()) {
    if (const auto* rect = screenAbout->GetComponent<RectTransform>()) side = ScreenRectOf(*rect);
  }
  if (side && !side->IsEmpty() && side->Center().x < edge) return {0.0f, edge};
  return {edge, screen.x};
}

Rect LineOf(const RectTransform& near) {
  const Rect thing = ScreenRectOf(near);
  for (const GameObject* up = near.Object().Parent(); up && !up->GetComponent<Canvas>(); up = up->Parent()) {
    const RectTransform* rect = up->GetComponent<RectTransform>();
    if (!rect) break;
    const Rect around = ScreenRectOf(*rect);
    if (around.width <= thing.width + 1) continue;
    if (around.height <= thing.height * ROW_MOST_HEIGHTS) {
      return Rect::FromCorners(glm::min(around.Min(), thing.Min()), glm::max(around.Max(), thing.Max()));
    }
    return {std::min(around.x, thing.x), thing.y,
            std::max(around.x + around.width, thing.x + thing.width) - std::min(around.x, thing.x), thing.height};
  }
  return thing;
}

void Toast::Start() {
  FitTheRoom();
  auto* group = &Object().GetOrAddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  const auto fade = [group](float alpha) { group->SetAlpha(alpha); };
  Tweens::Number(*this, 0, 1, FADE_SECONDS, fade).RealTime();
  Tweens::Number(*this, 1, 0, FADE_SECONDS, fade).Delay(FADE_SECONDS + Seconds).RealTime().OnComplete({this, [this] {
                                                                                                         Destroy(
                                                                                                             Object());
                                                                                                       }});
}

void Toast::LateUpdate() {
  // A toast explains what is on screen now: once its screen or its thing has gone, so does it.
  if (explains && (!about || !about->ActiveInHierarchy())) {
    Destroy(Object());
    return;
  }
  Stand();
}

void Toast::OnDestroy() { GiveTheBandBack(); }

void Toast::OnEnable() {
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Toast::OnDisable() { std::erase(all, this); }

std::vector<Rect> Toast::Shown() {
  std::vector<Rect> found;
  for (const Toast* toast : all) {
    if (!toast->Object().ActiveInHierarchy()) continue;
    const auto* group = toast->Object().GetComponent<CanvasGroup>();
    if (group && group->Alpha() <= 0.01f) continue;
    const RectTransform* rect = toast->Object().GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect area = ScreenRectOf(*rect);
    if (area.width > 0 && area.height > 0) found.push_back(area);
  }
  return found;
}

void Toast::GiveTheBandBack() {
  if (roomOf) RoomUnderList::TakeBack(*roomOf);
  roomOf = nullptr;
}

const RoomUnderList* Toast::Band() const { return roomOf ? RoomUnderList::Under(*roomOf) : nullptr; }

bool Toast::MakeRoomInTheList(const Rect& place) {
  if (!about) return false;
  // The largest list on the screen under the place, in a column that gives it what the column's other parts leave.
  ScrollView* list = nullptr;
  float largest = 0;
  for (ScrollView* each : about->GetComponentsInChildren<ScrollView>()) {
    GameObject* column = each->Object().Parent();
    const auto* group = column ? column->GetComponent<VerticalLayoutGroup>() : nullptr;
    const Rect shown = ScreenRectOf(RectOf(each->Object()));
    // A list too short to give up the band and still show a row or two keeps its height.
    if (!group || !each->Object().ActiveInHierarchy() || shown.Intersection(place).IsEmpty() ||
        shown.height < 3 * place.height || shown.width * shown.height <= largest)
      continue;
    list = each;
    largest = shown.width * shown.height;
  }
  const Canvas* canvas = list ? list->Object().GetComponentInParent<Canvas>() : nullptr;
  if (!canvas || canvas->ScaleFactor() <= 0) return false;
  // The list ends on a whole line above the band: a row cut at its foot, its buttons half gone, would read as lying
  // under the toast, whose words it was never meant to stand beside.
  if (RoomUnderList::Give(*list, place.height + Theme::Gap * canvas->ScaleFactor(), 0, true).IsEmpty()) return false;
  roomOf = *list;
  return true;
}

void Toast::Stand() {
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  RectTransform& rect = RectOf(Object());
  if (!canvas || canvas->ScaleFactor() <= 0 || rect.Size().x <= 0 || rect.Size().y <= 0) return;
  // Worked out in window pixels from the bottom left, where a screen canvas's world points lie; the toast is anchored
  // there and placed by its middle.
  if (const Vec2 screen = Canvases::ScreenSize(); screen != placedOn) {
    // Turned, what fitted the old shape may run off the new one: it fits and stands anew in the room there is now.
    if (placedOn != Vec2(0)) FitTheNewScreen();
    placedOn = screen;
  }
  const float scale = canvas->ScaleFactor();
  const Vec2 size = rect.Size() * scale;
  Rect thing;
  if (beside) thing = ScreenRectOf(*beside);
  // The place is weighed again only when the thing beside it moves or the toast changes size.
  const RoomUnderList* band = Band();
  if (!band && (!chosen || thing != placedBeside || size != placedSize)) {
    Choose(thing, size);
  }
  Vec2 centre = chosen ? *chosen + (beside ? thing.Center() : Vec2(0)) : Vec2(0);
  // In the band its list gave up, across the screen's middle.
  if (band) {
    const auto [left, right] = Across(nullptr);
    centre = {(left + right) / 2, ScreenRectOf(RectOf(band->Object())).Center().y};
  }
  rect.SetAnchorMin(Vec2(0));
  rect.SetAnchorMax(Vec2(0));
  rect.SetPivot(Vec2(0.5f));
  rect.SetAnchoredPosition(centre / scale);
}

void Toast::Choose(const Rect& thing, Vec2 size) {
  const Rect line = beside ? LineOf(*beside) : Rect{};
  const float scale = Object().GetComponentInParent<Canvas>()->ScaleFactor();
  const Vec2 screen = Canvases::ScreenSize();
  const float margin = Theme::Margin * scale, gap = BESIDE_GAP * scale;
  const bool landscape = screen.x > screen.y;
  const auto [left, right] = Across(beside ? &thing : nullptr);
  // The header, drawn over every screen, and what hangs from its foot sideways, would hide a toast under it: a toast
  // keeps below it, as it keeps within the margins. A note by a tapped thing keeps off the menu bar too, which it
  // would hide rather than be read over: the header runs along the top of the screen upright and of the menus'
  // column sideways, the bar along the foot of either, and the wall's side has neither.
  const bool overTheWall = landscape && left > 0;
  const float floor = byTheTap && !overTheWall ? Theme::MenuBarHeightFor(landscape) * scale : 0;
  const float ceiling = screen.y - (byTheTap && overTheWall ? 0 : Theme::HeaderHeightFor(landscape) * scale);
  const Rect room{left, floor, right - left, ceiling - floor};
  // It keeps off the cards on the wall that the player reads as they play, unless it is about one of them.
  std::vector<Rect> apart = KeptInSight::Shown();
  std::erase_if(apart, [&](const Rect& card) { return beside && !card.Intersection(thing).IsEmpty(); });
  // And off the lines that stand over every screen (a lesson's words by its hand), with a gap, so that the two read
  // as two things said.
  for (const Rect& line : StandsOverScreens::Shown()) {
    const float pad = Theme::Gap * scale;
    apart.push_back({line.x - pad, line.y - pad, line.width + 2 * pad, line.height + 2 * pad});
  }
  // A note by a tapped thing is not pushed past the cards, which would take it away from its thing: it weighs what
  // it covers of them as it weighs a control.
  std::vector<Rect> cards;
  if (byTheTap) std::swap(cards, apart);
  const auto within = [&](Vec2 centre) {
    return KeepWithinMargins(Rect::FromCorners(centre - size / 2.0f, centre + size / 2.0f), room, margin, apart);
  };
  // Each place is weighed by what it covers (the thing itself above all), then by how far it strays from its first
  // choice, so that it stands as close as it can without hiding a title, a tab or a heading.
  struct Place {
    Rect area;
    float away;
    /// Over the thing's own row of a list, beside the thing.
    bool inItsRow = false;
    /// Away from the thing it is about, in free room elsewhere on the screen.
    bool farOff = false;
    /// Beside the thing, but more than its own height off the thing's line.
    bool strayed = false;
  };
  std::vector<Place> places;
  const float step = Theme::Gap * scale;
  // A toast sized to stand in its own row of a list stands there first (see `FitTheRoom`).
  std::optional<Rect> rowArea;
  Rect rowPicture;
  if (inItsRow && beside) rowArea = PlaceInItsRow(*beside, scale, *inItsRow);
  if (rowArea) {
    if (const ListRow* row = ListRowAround(*beside)) rowPicture = PictureOfRow(*row);
  }
  // In its row it covers the row's own words: the margins, which the row may reach into, do not push it onto the
  // control at the row's end.
  if (rowArea) {
    const bool onScreen = Holds(Rect{0, 0, screen.x, screen.y}, *rowArea) &&
                          glm::all(glm::lessThan(glm::abs(rowArea->Size() - size), Vec2(1)));
    places.push_back({onScreen ? *rowArea : within(rowArea->Center()), 0, true});
  }
  if (beside) {
    const Vec2 mid = thing.Center();
    // In the upper part of the screen, where titles and tabs are, below comes first; lower down, above.
    const bool belowFirst = mid.y > screen.y / 2;
    // Near it or not at all: a toast far from what was tapped reads as about something else, so it rather covers a
    // heading nearby for its moment than strays across the screen. It stands off the thing's line, above or below
    // it: centred on the thing, or flush with either of its ends, which keeps a wide toast off a neighbour the
    // centred one would hide.
    const float acrossFrom[] = {mid.x, thing.x + size.x / 2, thing.x + thing.width - size.x / 2};
    for (float shift = 0; shift < screen.y * MOST_STRAY; shift += step) {
      const float below = line.y - gap - size.y / 2 - shift, above = line.y + line.height + gap + size.y / 2 + shift;
      for (size_t way = 0; way < std::size(acrossFrom); ++way) {
        const float aside = way == 0 ? 0 : step / 4;
        const bool strayed = shift > size.y;
        places.push_back({.area = within({acrossFrom[way], below}),
                          .away = shift + aside + (belowFirst ? 0 : step / 2),
                          .strayed = strayed});
        places.push_back({.area = within({acrossFrom[way], above}),
                          .away = shift + aside + (belowFirst ? step / 2 : 0),
                          .strayed = strayed});
      }
    }
    places.push_back({within({thing.x + thing.width + gap + size.x / 2, mid.y}), step});
    places.push_back({within({thing.x - gap - size.x / 2, mid.y}), step});
  }
  // A note by a tapped thing stands by it or nowhere: one across the screen would read as about something else.
  if (!byTheTap || !beside) {
    AddPlacesAway([&](Vec2 centre, float shift) {
      places.push_back({.area = within(centre), .away = shift, .farOff = static_cast<bool>(beside)});
    });
  }
  {
    placedBeside = thing;
    placedSize = size;
    std::vector<Rect> lines;
    const std::vector<Readable> readable = MustStayReadable(lines);
    // A word floating over the wall (a lesson's instruction) was there first and is read as a whole: the toast keeps
    // off it as it keeps off what must stay in sight.
    const std::vector<Rect> words = FloatingWord::Shown();
    const float controlWeight = CONTROL_COVER * scale * scale, graze = GRAZE * scale;
    std::optional<double> least;
    bool coversWords = false;
    Rect best;
    for (const Place& each : places) {
      // In its own row it keeps off the thing alone, unless it stands for the thing's own words there; elsewhere off
      // the thing's whole line.
      const bool onItsThing = each.inItsRow && inItsRow == RowPlace::OnItsControl;
      float covered = beside && !onItsThing && Area(each.area, each.inItsRow ? thing : line) > 0 ? OVER_ITS_THING : 0;
      if (each.strayed) covered += PAST_THE_NEXT_ROW * controlWeight;
      for (const Rect& clear : keepClear) covered += Area(each.area, clear) > 0 ? OVER_ITS_THING : 0;
      for (const Rect& word : words) covered += Area(each.area, word) > 0 ? OVER_ITS_THING : 0;
      for (const Rect& card : cards) covered += Area(each.area, card) > 0 ? controlWeight : 0;
      // Its rounded ends and padding may graze what stands beside it.
      const Rect body{each.area.x + graze, each.area.y + graze, each.area.width - 2 * graze,
                      each.area.height - 2 * graze};
      // What the row itself says and shows is what the toast stands for there; another control in the row counts.
      const auto itsOwn = [&](const Rect& area, bool control) {
        return each.inItsRow && Holds(*rowArea, area) &&
               (!control || Holds(rowPicture, area) || (onItsThing && Holds(thing, area)));
      };
      for (const Readable& text : readable) {
        const float area = Area(body, text.area);
        if (area <= 0 || itsOwn(text.area, text.control)) continue;
        if (text.inFront) {
          covered += OVER_ITS_THING;
        } else if (text.control) {
          covered += controlWeight;
        } else if (text.heading) {
          covered += std::max(text.area.width * text.area.height, HEADING_AS_CONTROLS * controlWeight);
        } else {
          covered += area;
        }
      }
      float touched = 0;
      for (const Rect& other : lines) {
        if (!itsOwn(other, false)) touched += Area(body, other) > 0 ? other.width * other.height : 0;
      }
      const double weight = static_cast<double>(covered) * COVER_WEIGHT + static_cast<double>(touched) * LINE_WEIGHT +
                            each.away + (each.farOff ? AWAY_FROM_ITS_THING : 0);
      if (!least || weight < *least) {
        chosen = each.area.Center() - (beside ? thing.Center() : Vec2(0));
        least = weight;
        coversWords = covered > 0 || touched > 0;
        best = each.area;
      }
    }
    // Where no place on the screen is clear, the list under it gives up room at its foot: the list under the place
    // chosen, or else the one at the foot of the screen, where such a toast stands first (a full page whose parts
    // above its list are as crowded as the list).
    if (!beside && coversWords && mayTakeABand && !MakeRoomInTheList(best) && !places.empty())
      MakeRoomInTheList(places.front().area);
  }
}

void Toast::AddPlacesAway(const std::function<void(Vec2, float)>& add) const {
  // Low on the screen first, over the wall or the menu, rising a step at a time: where a toast about a whole screen
  // stands, and where one about a thing goes when no place near the thing is free.
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1;
  const Vec2 screen = Canvases::ScreenSize();
  Rect thing;
  if (beside) thing = ScreenRectOf(*beside);
  const auto [left, right] = Across(beside ? &thing : nullptr);
  const float across = (left + right) / 2, height = RectOf(Object()).Size().y * scale;
  const float low = (Theme::MenuBarHeight + Theme::Margin) * scale + height / 2;
  for (float shift = 0; low + shift < screen.y; shift += Theme::Gap * scale) add({across, low + shift}, shift);
}

void Toast::FitTheNewScreen() {
  inItsRow.reset();
  // The list has its band back at once. The screens take their places for a new shape only a while after it comes,
  // so a toast that has turned stands where it finds room and takes no band of a list.
  GiveTheBandBack();
  mayTakeABand = false;
  if (auto* fitter = Object().GetComponent<ContentSizeFitter>()) {
    fitter->SetFit(ContentSizeFitter::Fit::PreferredSize, ContentSizeFitter::Fit::PreferredSize);
  }
  if (auto* row = Object().GetComponent<HorizontalLayoutGroup>()) row->SetPadding(PADDING);
  if (auto* face = Object().GetComponent<Image>())
    face->SetColor(Theme::Of(Tone::Ink).WithAlpha(byTheTap ? 1 : FACE_ALPHA));
  RectTransform& rect = RectOf(Object());
  Layout::ForceRebuild(rect);
  FitTheRoom();
  // Its size for the new room is needed now, to choose where it stands in this frame.
  Layout::ForceRebuild(rect);
  chosen.reset();
}

void Toast::FitTheRoom() {
  // A long text wraps within the room there is rather than run off it; measured once the canvas has its scale.
  const Label* text = Object().GetComponentInChildren<Label>();
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  if (!text || !canvas || canvas->ScaleFactor() <= 0) return;
  Rect thing;
  if (beside) thing = ScreenRectOf(*beside);
  const auto [left, right] = Across(beside ? &thing : nullptr);
  const float scale = canvas->ScaleFactor();
  float room = (right - left) / scale - 2 * Theme::Margin;
  // About the control at the end of a row of a list, it stands in the row for its moment, where its words fit there:
  // the rows round it are others the player may act on next. The control itself comes first, which leaves the row's
  // picture and name in sight; it says what the control would, so it may fill it with less room round its words.
  for (const RowPlace where : {RowPlace::OnItsControl, RowPlace::OverItsTexts}) {
    const std::optional<Rect> plate = beside && !byTheTap ? PlaceInItsRow(*beside, scale, where) : std::nullopt;
    // What must stay in sight (a finger pointing at the control) keeps it off that place.
    if (!plate || std::any_of(keepClear.begin(), keepClear.end(),
                              [&plate](const Rect& clear) { return Area(*plate, clear) > 0; }))
      continue;
    const Vec2 size = plate->Size() / scale;
    const bool tight = where == RowPlace::OnItsControl;
    const int across = tight ? PAD_ON_CONTROL_ACROSS : PAD_ACROSS, down = tight ? PAD_ON_CONTROL_DOWN : PAD_DOWN;
    if (size.x > room || size.x <= 2 * across ||
        MeasureText(text->Text(), text->Style(), size.x - 2 * across, scale).y + 2 * down > size.y)
      continue;
    if (auto* fitter = Object().GetComponent<ContentSizeFitter>()) {
      fitter->SetFit(ContentSizeFitter::Fit::Unconstrained, ContentSizeFitter::Fit::Unconstrained);
    }
    if (auto* row = Object().GetComponent<HorizontalLayoutGroup>()) {
      row->SetPadding({.left = across, .right = across, .top = down, .bottom = down});
    }
    RectOf(Object()).SetSizeDelta(size);
    // Solid, so that the row's own words under it do not show through.
    if (auto* face = Object().GetComponent<Image>()) face->SetColor(Theme::Of(Tone::Ink));
    inItsRow = where;
    return;
  }
  if (text->PreferredWidth() + 2 * PAD_ACROSS <= room) return;
  if (auto* fitter = Object().GetComponent<ContentSizeFitter>()) {
    fitter->SetFit(ContentSizeFitter::Fit::Unconstrained, ContentSizeFitter::Fit::PreferredSize);
  }
  RectOf(Object()).SetSizeDelta(Vec2(room, RectOf(Object()).SizeDelta().y));
}

Toast& ShowToast(GameObject& canvas, const Words& words, GameObject* about, std::vector<Rect> clear) {
  // One toast at a time: a new one takes the place of any still showing, so quick taps do not pile them up. Toasts
  // stand right on the canvas, so only its own children are looked at, not the whole screen under it.
  std::vector<GameObject*> shown;
  if (canvas.ActiveInHierarchy()) {
    for (GameObject* child : canvas.Children()) {
      if (child->ActiveInHierarchy() && child->GetComponent<Toast>()) shown.push_back(child);
    }
  }
  for (GameObject* toast : shown) Destroy(*toast);
  GameObject& part = MakePart(canvas, "Toast");
  RectOf(part).Place(Vec2(0), Vec2(100, 50));
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(FACE_ALPHA));
  part.GetComponent<Image>()->SetRaycastTarget(false);
  auto& row = part.AddComponent<HorizontalLayoutGroup>();
  row.SetPadding(PADDING);
  part.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                                ContentSizeFitter::Fit::PreferredSize);
  MakeLabel(part, "Text", words, Theme::Text(TextRole::Body, Tone::Text));
  part.AddComponent<CanvasGroup>().SetAlpha(0);
  Toast& toast = part.AddComponent<Toast>();
  toast.about = about;
  toast.explains = about != nullptr;
  toast.keepClear = std::move(clear);
  return toast;
}

Toast& ShowToastBeside(GameObject& canvas, const Words& words, RectTransform& near, std::vector<Rect> clear) {
  Toast& toast = ShowToast(canvas, words, &near.Object(), std::move(clear));
  toast.beside = near;
  toast.Stand();
  return toast;
}

Toast& ShowNoteByTheTap(GameObject& canvas, const Words& words, RectTransform& tapped) {
  Toast& note = ShowToast(canvas, words, &tapped.Object());
  note.beside = tapped;
  note.byTheTap = true;
  // Solid: it may stand over a card's words for its moment, and those must not show through its own.
  if (auto* face = note.Object().GetComponent<Image>()) face->SetColor(Theme::Of(Tone::Ink));
  note.Stand();
  return note;
}

void SaysOnTap::Say() {
  if (!what) return;
  PlayClick();
  ShowNoteByTheTap(Object().Root(), what(), RectOf(Object()));
}

SaysOnTap& SayOnTap(GameObject& thing, std::function<Words()> what) {
  if (auto* face = thing.GetComponent<Graphic>()) {
    face->SetRaycastTarget(true);
  } else {
    thing.AddComponent<Image>().SetColor(Color::Clear);
  }
  auto& says = thing.AddComponent<SaysOnTap>();
  says.what = std::move(what);
  Button* tap = thing.GetComponent<Button>();
  if (!tap) tap = &thing.AddComponent<Button>();
  tap->OnClick += {says, &SaysOnTap::Say};
  return says;
}

}  // namespace kit
