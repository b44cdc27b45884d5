#include "ui/kit/TabStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/ScrollView.h"
#include "engine/input/Input.h"
#include "ui/UITabArrowIndicator.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace kit {

namespace {

/// Whether the screen is turned sideways, where the menus' column is short.
bool Sideways() {
  const Vec2 screen = Canvases::ScreenSize();
  return screen.x > screen.y;
}

/// Whether a point in window pixels (y down) lies in the rectangle on screen.
bool Covers(const RectTransform& rect, Vec2 window) {
  const auto corners = rect.WorldCorners();
  const Vec2 screen(window.x, Canvases::ScreenSize().y - window.y);
  return screen.x >= corners[0].x && screen.x <= corners[2].x && screen.y >= corners[0].y && screen.y <= corners[2].y;
}

/// Whether a press there lands on a control that follows the finger, such as a slider or a drawing pad: its drags are
/// its own, not swipes. A scroll view's drags run along its list, so they may still turn the tabs.
bool LandsOnDragControl(Vec2 window) {
  const auto hit = Pointers::HitTest(window);
  if (!hit) return false;
  auto* handler = FindHandler<DragHandler>(hit->object);
  return handler && !dynamic_cast<ScrollView*>(handler);
}

/// The whole of the screen `object` is part of: its topmost part under the canvas that holds it.
const GameObject& ScreenOf(const GameObject& object) {
  const GameObject* part = &object;
  while (const GameObject* parent = part->Parent()) {
    const Canvas* canvas = parent->GetComponent<Canvas>();
    if (canvas && canvas->IsRoot()) break;
    part = parent;
  }
  return *part;
}

/// Whether a press there lands on another screen standing over `strip`'s, such as a popup: a drag that starts on it
/// is that screen's, however the strip's area lies under it.
bool LandsOnAnotherScreen(Vec2 window, const GameObject& strip) {
  const auto hit = Pointers::HitTest(window);
  return hit && hit->object && &ScreenOf(*hit->object) != &ScreenOf(strip);
}

/// Whether another screen, such as a popup, stands over the middle of the strip: the arrow keys are then that
/// screen's, as a drag begun on it would be.
bool CoveredByAnotherScreen(GameObject& strip) {
  const auto corners = RectOf(strip).WorldCorners();
  const Vec3 middle = (corners[0] + corners[2]) * 0.5f;
  return LandsOnAnotherScreen({middle.x, Canvases::ScreenSize().y - middle.y}, strip);
}

/// The marker hangs from the current face's lower edge, tucked a pixel under it so that no seam shows between them,
/// as wide as the edge runs straight between its rounded corners; a narrow tab still gets a lip that shows. It is the
/// face's colour in a darker shade, the lip under a button, so that the chosen tab stands up out of the strip.
constexpr float MARKER_HEIGHT = 5;
constexpr float MARKER_TUCK = 1;
constexpr float MARKER_LEAST_WIDTH = 16;
/// A shut tab's face takes the strip's own colour; its padlock hangs a little over its top right corner.
constexpr Tone SHUT_FACE = Tone::Panel;
constexpr float LOCK_SIZE = 28;
constexpr Vec2 LOCK_OVERHANG{10, 9};

}  // namespace

void TabStrip::AddTab(Button& button, Image& face, Label& caption) {
  const int index = Count();
  tabs.push_back({&button, &face, &caption, nullptr});
  button.OnClick += Callback<>(this, [this, index] { Tapped(index); });
  if (!indicator) {
    GameObject& marker = MakePart(Object(), "TabMarker");
    marker.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectOf(marker).Place({0.5f, 0}, {MARKER_LEAST_WIDTH, MARKER_HEIGHT});
    Image& bar = marker.AddComponent<Image>();
    Theme::Paint(bar, Theme::Rounded(), Theme::Shade(Tone::Picks));
    bar.SetRaycastTarget(false);
    indicator = Object().AddComponent<UITabArrowIndicator>();
    indicator->arrowIndicatorTransform = RectOf(marker);
  }
  indicator->tabTargetData.push_back({&RectOf(button.Object()), &face, face.GetColor()});
  ShowState();
}

void TabStrip::Show(int tab) {
  if (tab < 0 || tab >= Count() || tab == current) return;
  current = tab;
  // Why another tab is shut was said over the page that is going.
  if (shutNote && !shutNote->IsDoomed()) Destroy(*shutNote);
  shutNote = Ref<GameObject>();
  ShowState();
  PlayClick();
  OnTabChanged(tab);
}

void TabStrip::SetTabShown(int tab, bool shown) {
  if (shown) {
    indicator->EnableButton(tab);
  } else {
    indicator->DisableButton(tab);
  }
}

void TabStrip::SetTabOpen(int tab, bool open, const std::string& shutReason) {
  TabParts& parts = tabs.at(tab);
  const bool hearsTaps = open || !shutReason.empty();
  if (parts.open == open && parts.shutReason == shutReason && parts.button->Interactable() == hearsTaps) return;
  parts.open = open;
  parts.shutReason = shutReason;
  parts.button->SetInteractable(hearsTaps);
  ShowState();
}

void TabStrip::Tapped(int tab) {
  const TabParts& parts = tabs.at(tab);
  if (parts.open) {
    Show(tab);
  } else if (!parts.shutReason.empty()) {
    shutNote = ShowToastBeside(Object().Root(), Words(parts.shutReason), RectOf(parts.button->Object())).Object();
  }
}

void TabStrip::SetPanel(int tab, GameObject& panel) {
  tabs.at(tab).panel = &panel;
  panel.SetActive(tab == current);
}

void TabStrip::SetSwipeArea(RectTransform& area) { swipeArea = &area; }

void TabStrip::Step(int direction) {
  const int target = current + direction;
  // A hidden or shut tab cannot be reached by a swipe or a key either.
  if (target < 0 || target >= Count() || !tabs[target].button->Object().ActiveSelf() || !tabs[target].open) return;
  Show(target);
}

void TabStrip::Start() {
  if (indicator) {
    indicator->defaultTabIndex = current;
    indicator->Init();
  }
  ShowState();
}

void TabStrip::Update() {
  const int key = Input::WasKeyPressed("left") ? -1 : Input::WasKeyPressed("right") ? 1 : 0;
  if (key != 0 && !InputField::Focused() && !CoveredByAnotherScreen(Object())) Step(key);
  HearSwipe();
}

void TabStrip::LateUpdate() { HangMarker(); }

void TabStrip::HangMarker() {
  if (!indicator || !indicator->arrowIndicatorTransform || current >= Count()) return;
  RectTransform& marker = *indicator->arrowIndicatorTransform;
  const RectTransform& tab = RectOf(tabs[current].button->Object());
  const RectTransform* strip = marker.ParentRect();
  if (!strip || !tab.Object().ActiveInHierarchy()) return;
  // Both are children of the strip: the face's lower edge, measured from the strip's foot, where the marker's own
  // foot is anchored. On a strip of two rows this follows the current tab to its row.
  const Rect face = tab.LocalRect();
  const float edge = tab.GetTransform().LocalPosition().y + face.y - strip->LocalRect().y;
  const Vec2 size{std::max(MARKER_LEAST_WIDTH, face.width - 2 * Theme::Corner), MARKER_HEIGHT};
  const Vec2 at = marker.AnchoredPosition();
  const float y = edge - MARKER_HEIGHT + MARKER_TUCK;
  if (std::abs(marker.SizeDelta().x - size.x) > 0.01f || std::abs(marker.SizeDelta().y - size.y) > 0.01f)
    marker.SetSizeDelta(size);
  if (std::abs(at.y - y) > 0.01f) marker.SetAnchoredPosition({at.x, y});
}

void TabStrip::HearSwipe() {
  const Touch* finger = Input::Pointer();
  if (!hearsSwipes || !finger) return;
  if (finger->WasPressed()) {
    const RectTransform* area = SwipeArea();
    const bool swipes = area && Covers(*area, finger->position) && !LandsOnDragControl(finger->position) &&
                        !LandsOnAnotherScreen(finger->position, Object());
    swipeStart = swipes ? std::optional(finger->position) : std::nullopt;
    return;
  }
  if (!finger->WasReleased() || !swipeStart) return;
  const Vec2 travel = finger->position - *swipeStart;
  swipeStart.reset();
  if (std::abs(travel.x) < SwipeDistance || std::abs(travel.x) <= 2 * std::abs(travel.y)) return;
  // A finger that moves to the left brings in the tab to the right.
  Step(travel.x < 0 ? 1 : -1);
}

RectTransform* TabStrip::SwipeArea() const {
  if (swipeArea) return swipeArea.Get();
  GameObject* parent = Object().Parent();
  return parent ? &RectOf(*parent) : nullptr;
}

void TabStrip::ShowState() {
  for (int index = 0; index < Count(); ++index) {
    TabParts& parts = tabs[index];
    const bool on = index == current;
    TextStyle style = parts.caption->Style();
    const bool shut = !parts.open;
    style.color = Theme::Of(on ? Theme::TextOn(Tone::Picks) : Tone::Muted);
    // A shut tab reads as out of reach at a glance: no face of its own, so that it sinks into the strip, a caption
    // quieter than the open ones beside it that still reads, and a padlock on its corner.
    if (shut && !on) style.color = Theme::Dimmed(Tone::Muted, SHUT_FACE);
    parts.caption->SetStyle(style);
    if (indicator) indicator->ChangeButtonIndexDefaultColor(index, Theme::Of(shut ? SHUT_FACE : Tone::Card));
    if (shut && !parts.lock) {
      Image& padlock = MakePicture(parts.button->Object(), "ui/lock");
      padlock.SetRaycastTarget(false);
      padlock.Object().SetName("Lock");
      padlock.Object().AddComponent<LayoutElement>().SetIgnoreLayout(true);
      RectOf(padlock.Object()).Place({1, 1}, Vec2(LOCK_SIZE), LOCK_OVERHANG);
      parts.lock = &padlock.Object();
    }
    if (parts.lock) parts.lock->SetActive(shut);
    if (GameObject* panel = parts.panel.Get()) panel->SetActive(on);
  }
  // The marker tints the current face as it arrives.
  if (indicator) indicator->SelectTargetIndex(current);
}

void TabRoom::Wire(Label& label) {
  caption = &label;
  Layout::MarkDirty(RectOf(Object()));
}

float TabRoom::Word(bool atFloor) const {
  if (!caption || caption->Text().empty()) return 0;
  const Canvas* canvas = caption->GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Fonts snap to whole pixel sizes: the floor on this screen may lie a little above the floor in units.
  TextStyle floor = caption->Style();
  if (floor.autoSize && atFloor) floor.size = SmallestSize(floor, scale);
  floor.autoSize = false;
  return std::ceil(WidestWord(caption->Text(), floor, scale)) + 1;
}

void TabRoom::CalculateLayoutInputHorizontal() {
  least = std::max(Selectable::MinimumTarget, Word() + 2 * LeastBeside);
  // At its ease a tab asks for its caption's longest word at the caption's own size: a strip short of room then
  // shares what it has in proportion to the words, so that the longest names, which set the one size of the set,
  // are not held to the share of the shortest.
  ease = std::max(least, Word(false) + 2 * Beside);
  whole = std::clamp(Word(false) + 2 * LeastBeside, least, ease);
}

void TabRoom::LateUpdate() {
  if (!caption) return;
  const float word = Word();
  const float width = RectOf(Object()).Size().x;
  // The room beside gives way to the caption at its own size first, down to the least, and below that to its
  // longest word at the floor.
  const float own = Word(false);
  const float beside = std::clamp((width - own) / 2, std::clamp((width - word) / 2, 0.0f, LeastBeside), Beside);
  RectTransform& rect = RectOf(caption->Object());
  if (std::abs(rect.SizeDelta().x + 2 * beside) > 0.25f) rect.SetSizeDelta({-2 * beside, rect.SizeDelta().y});
  // A caption whose words changed (another language) asks its tab for new room.
  if (std::abs(std::max(Selectable::MinimumTarget, word + 2 * LeastBeside) - least) > 0.5f)
    Layout::MarkDirty(RectOf(Object()));
}

void TabRows::CalculateLayoutInputHorizontal() {
  tabs.clear();
  widths.clear();
  wholes.clear();
  for (GameObject* child : Object().Children()) {
    auto* rect = child->GetComponent<RectTransform>();
    const auto* element = child->GetComponent<LayoutElement>();
    if (!rect || !child->ActiveInHierarchy() || (element && element->IgnoreLayout())) continue;
    tabs.push_back(rect);
    widths.push_back(Layout::Sizes(*child, 0));
    const auto* room = child->GetComponent<TabRoom>();
    wholes.push_back(room ? room->WholeWidth() : widths.back().preferred);
  }
}

std::pair<size_t, size_t> TabRows::RowSpan(int row) const {
  const size_t first = rows == 1 ? tabs.size() : (tabs.size() + 1) / 2;
  return row == 0 ? std::pair<size_t, size_t>{0, first} : std::pair<size_t, size_t>{first, tabs.size()};
}

void TabRows::SetLayoutHorizontal() {
  const float room = RectOf(Object()).Size().x - 2.0f * Pad;
  float whole = Spacing * static_cast<float>(tabs.empty() ? 0 : tabs.size() - 1);
  for (const float width : wholes) whole += width;
  // Sideways the menus' column is short and every line of it is a line fewer of the page's list: the tabs keep to
  // one line as long as their captions can still shrink to fit it, and take two rows only where even the floor
  // would not.
  if (Sideways()) {
    whole = Spacing * static_cast<float>(tabs.empty() ? 0 : tabs.size() - 1);
    for (const LayoutSizes& width : widths) whole += width.min;
  }
  const int before = rows;
  rows = tabs.size() > 1 && whole > room + 0.5f ? 2 : 1;
  if (rows != before) Layout::NoteChange();
  for (int row = 0; row < rows; ++row) {
    const auto [first, end] = RowSpan(row);
    const float across = room - Spacing * static_cast<float>(end - first - 1);
    float least = 0, preferred = 0, flexible = 0;
    for (size_t at = first; at < end; ++at) {
      least += widths[at].min;
      preferred += widths[at].preferred;
      flexible += std::max(0.0f, widths[at].flexible);
    }
    float x = Pad;
    for (size_t at = first; at < end; ++at) {
      const LayoutSizes& width = widths[at];
      float size = width.min;
      if (across >= preferred) {
        size = width.preferred + (flexible > 0 ? (across - preferred) * std::max(0.0f, width.flexible) / flexible : 0);
      } else if (across > least && preferred > least) {
        size = width.min + (width.preferred - width.min) * (across - least) / (preferred - least);
      }
      tabs[at]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, x, size);
      x += size + Spacing;
    }
  }
}

void TabRows::CalculateLayoutInputVertical() {
  tabHeight = 0;
  for (const RectTransform* tab : tabs) tabHeight = std::max(tabHeight, Layout::Sizes(tab->Object(), 1).preferred);
  // Two rows stand closer, each a thumb's height, so that a short column still shows its list under them; so does
  // the one row of a strip turned sideways.
  const bool tight = rows > 1 || Sideways();
  if (tight) tabHeight = std::min(tabHeight, Selectable::MinimumTarget);
  const float edge = tight ? TightEdge : Pad;
  height = 2.0f * edge + static_cast<float>(rows) * tabHeight + static_cast<float>(rows - 1) * RowGap;
}

void TabRows::SetLayoutVertical() {
  const float edge = rows > 1 || Sideways() ? TightEdge : Pad;
  for (int row = 0; row < rows; ++row) {
    const auto [first, end] = RowSpan(row);
    for (size_t at = first; at < end; ++at) {
      tabs[at]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top,
                                              edge + static_cast<float>(row) * (tabHeight + RowGap), tabHeight);
    }
  }
}

}  // namespace kit
