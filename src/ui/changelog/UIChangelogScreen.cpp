/*
 * Shows the release notes as a scrolling list of cards, a page at a time, and offers the running
 * version's notes as a popup. Load parses the text, renders the bodies and measures the first
 * page; the list then asks the screen for its cells through CellCount, CellHeight and CellView.
 * The state they share is _cellSizes: its length is the number of entries on show, and the index
 * just past it is the button that loads more. Heights depend on the width, so LateUpdate measures
 * again when that changes.
 */
#include "ui/changelog/UIChangelogScreen.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/Resources.h"
#include "platform/QuorvelCoreData.h"
#include "ui/about/TextAssets.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

// Opens a colour that the text using it has to close again.
constexpr std::string_view ACCENT = "<color=#FFD75E>";
// The kinds name the parts and also sort the recycled cells, so Dequeue and SetKind must be given
// the same one.
constexpr std::string_view LOAD_MORE_KIND = "LoadMore";
constexpr std::string_view ENTRY_KIND = "Entry";

constexpr float SLIDER_WIDTH = 12;

/// Half a gap on each side keeps a gap between neighbouring cards; on the right the cell also leaves room for the
/// slider down the list's edge, which shows how far the notes go. The list sizes its content to its full width, so the
/// room is kept in the cells.
void KeepClearOfTheSlider(kit::Stack& column) {
  // With a gap of 16, half is 8: the right side gets 8 + 12 + 8 = 28 and the other sides 8.
  const int half = static_cast<int>(Theme::Gap / 2);
  if (auto* group = column.Object().GetComponent<LinearLayoutGroup>()) {
    group->SetPadding(
        {.left = half, .right = half + static_cast<int>(SLIDER_WIDTH) + half, .top = half, .bottom = half});
  }
}

// Builds both the cells on show and the probe in Measure, which is why a measured height fits the
// real card. The texts start empty and are filled by SetData.
UIChangelogEntryCellView& BuildEntryCell(GameObject& parent) {
  GameObject& cell = kit::MakePart(parent, std::string(ENTRY_KIND));
  auto& view = cell.AddComponent<UIChangelogEntryCellView>();
  auto column = kit::Column(cell);
  KeepClearOfTheSlider(column);
  auto card = column.Card();
  auto top = card.Row();
  view.versionText = top.Heading(kit::Literal(""));
  view.dateText = top.Caption(kit::Literal(""));
  view.bodyText = card.Body(kit::Literal(""), Tone::Text);
  TextStyle style = view.bodyText->Style();
  style.align = TextAlign::Left;
  view.bodyText->SetStyle(style);
  return view;
}

// The button calls the cell's own view, not the screen, because the screen's callback is handed
// over later, through SetData.
GameObject& BuildLoadMoreCell(GameObject& parent) {
  GameObject& cell = kit::MakePart(parent, std::string(LOAD_MORE_KIND));
  auto& view = cell.AddComponent<UIChangelogLoadMoreCellView>();
  auto column = kit::Column(cell);
  KeepClearOfTheSlider(column);
  column.Button("CHANGELOG/LoadMore", {&view, &UIChangelogLoadMoreCellView::WhenLoadMore}, Tone::Edge);
  return cell;
}

/// The list fills what is left of the page's body.
RecyclingList& BuildList(kit::Stack& body) {
  GameObject& part = kit::MakePart(body.Object(), "Scroller");
  kit::Fix(part, {-1, 120}, {1, 1});
  part.AddComponent<UITouchable>();
  part.AddComponent<RectClip>();
  auto& list = part.AddComponent<RecyclingList>();
  part.AddComponent<UIScrollRectSensitivity>();
  GameObject& content = kit::MakePart(part, "Content");
  // The content spans the list's width and hangs from its top edge, so added height extends it
  // downwards.
  RectOf(content).SetAnchors(Vec2(0, 1), Vec2(1, 1));
  RectOf(content).SetPivot(Vec2(0.5f, 1));
  list.SetContent(&RectOf(content));
  list.SetDirections(false, true);
  auto [slider, handle] = kit::EdgeSlider(part, SLIDER_WIDTH);
  // The slider shows the position and is not there to be dragged.
  slider.SetInteractable(false);
  auto& follow = slider.Object().AddComponent<UIEnhancedScrollSlider>();
  follow.targetSlider = slider;
  follow.scrollRect = list;
  follow.handleImage = handle;
  return list;
}

void BuildChangelogScreen(GameObject& root) {
  auto& screen = kit::Page<UIChangelogScreen>(root, "CHANGELOG/Title");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  // The screen's methods test scroller before using it, and this is where it is set.
  screen.scroller = BuildList(body);
}

}  // namespace

// Recycled cells still hold another entry's words, so all three texts are written, with an empty
// date where there is none. AllCategoryText must have been filled beforehand, as Load does.
void UIChangelogEntryCellView::SetData(const ChangelogEntry& entry) {
  std::string version = entry.Version;
  if (entry.Title) version += "  " + std::string(ACCENT) + *entry.Title + "</color>";
  versionText->SetText(version);
  dateText->SetText(entry.Date.value_or(""));
  bodyText->SetText(entry.AllCategoryText);
}

// The width is set before the layout is rebuilt, because it decides where the words wrap and so
// how tall the card gets. The size delta equals the width only while the left and right anchors
// coincide, which Measure sees to.
float UIChangelogEntryCellView::MeasureHeight(float width) {
  RectTransform& rect = RectOf(Object());
  rect.SetSizeDelta(Vec2(width, rect.SizeDelta().y));
  Layout::ForceRebuild(rect);
  return Layout::Sizes(Object(), 1).preferred;
}

void UIChangelogLoadMoreCellView::WhenLoadMore() {
  if (_onLoadMore) _onLoadMore();
}

// Turns the bullets into rich text. A level 2 bullet has its dash at 1em and its words at 2em. The
// first '- ' in a line is the bullet's own, as nothing but blanks stands before it, and the words
// are wrapped so that markup in them is shown, not applied.
std::string UIChangelogScreen::CategoryText(const ChangelogEntry& entry) {
  std::string text;
  for (const auto& [name, bullets] : entry.Categories) {
    if (!text.empty()) text += "\n";
    text += std::string(ACCENT) + name + "</color>\n";
    for (const std::string& bullet : bullets) {
      const int level = ChangelogManager::ListItemLevel(bullet);
      const std::string words = bullet.substr(bullet.find("- ") + 2);
      text += "<indent=" + std::to_string(level - 1) + "em>-<indent=" + std::to_string(level) + "em><noparse>" + words +
              "</noparse></indent>\n";
    }
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void UIChangelogScreen::Start() { Load(TextAssets::Load(TextPath), QuorvelCoreData::Get().AppVersion); }

// The order matters: the bodies are rendered before Measure needs them for the heights, and the
// old heights are cleared so that measuring starts from the first entry. The source is set before
// the list reloads from it.
void UIChangelogScreen::Load(const std::string& text, const std::string& appVersion) {
  _changelog = ChangelogManager::Parse(text, appVersion, false);
  for (ChangelogEntry& entry : _changelog) entry.AllCategoryText = CategoryText(entry);
  _cellSizes.clear();
  Measure(PageSize);
  if (scroller) {
    scroller->SetSource(this);
    scroller->Reload();
  }
}

float UIChangelogScreen::CellWidth() const { return scroller ? scroller->Viewport().Size().x : 0; }

// Adds up to count heights after those already there: with 5 stored and a count of 3 it measures
// entries 5, 6 and 7, or fewer if the entries run out. The width is noted for LateUpdate to
// compare with.
void UIChangelogScreen::Measure(int count) {
  if (!scroller || !scroller->Content()) return;
  _measuredWidth = CellWidth();
  UIChangelogEntryCellView& probe = BuildEntryCell(scroller->Content()->Object());
  RectOf(probe.Object()).SetAnchors(Vec2(0, 1), Vec2(0, 1));
  for (int measured = 0; measured < count && HasMore(); ++measured) {
    probe.SetData(_changelog[_cellSizes.size()]);
    _cellSizes.push_back(probe.MeasureHeight(_measuredWidth));
  }
  // The probe was never given a kind and is no cell of the list, so it goes before the caller
  // reloads.
  DestroyImmediate(probe.Object());
}

void UIChangelogScreen::LoadMore() {
  if (!scroller) return;
  const Vec2 position = scroller->NormalizedPosition();
  // Measured before the reload, so that the list already finds the new cells when it asks for
  // their number and heights.
  Measure(PageSize);
  scroller->Reload();
  scroller->SetNormalizedPosition(position);
}

// With 5 heights and more entries waiting there are 6 cells, and index 5 is the button.
int UIChangelogScreen::CellCount() { return static_cast<int>(_cellSizes.size()) + (HasMore() ? 1 : 0); }

// The button's height is fixed and needs no measuring.
float UIChangelogScreen::CellHeight(int index) {
  if (static_cast<size_t>(index) == _cellSizes.size()) return Theme::ButtonHeight + Theme::Lip;
  return _cellSizes.at(static_cast<size_t>(index));
}

// Takes a spare cell of the right kind, or builds one and marks its kind so that it can be reused
// later. Either way the data is set afresh, since a spare cell may have shown another entry.
GameObject& UIChangelogScreen::CellView(RecyclingList& list, int index) {
  if (static_cast<size_t>(index) == _cellSizes.size()) {
    GameObject* cell = list.Dequeue(std::string(LOAD_MORE_KIND));
    if (!cell) {
      cell = &BuildLoadMoreCell(list.Content()->Object());
      list.SetKind(*cell, std::string(LOAD_MORE_KIND));
    }
    cell->GetComponent<UIChangelogLoadMoreCellView>()->SetData({this, &UIChangelogScreen::LoadMore});
    return *cell;
  }
  GameObject* cell = list.Dequeue(std::string(ENTRY_KIND));
  if (!cell) {
    cell = &BuildEntryCell(list.Content()->Object()).Object();
    list.SetKind(*cell, std::string(ENTRY_KIND));
  }
  cell->GetComponent<UIChangelogEntryCellView>()->SetData(_changelog.at(static_cast<size_t>(index)));
  return *cell;
}

void UIChangelogScreen::LateUpdate() {
  if (!scroller || _cellSizes.empty()) return;
  const float width = CellWidth();
  // The tolerance is relative, 0.001 for a width of 1000, so rounding doesn't set off a new
  // measurement. If the width was 0 when first measured, the tolerance is 0 and the first real
  // width triggers one.
  if (std::abs(width - _measuredWidth) <= std::abs(_measuredWidth) * 1e-6f) return;
  // The width changed (a rotation): measure what was shown again, and keep the reader's place.
  const Vec2 position = scroller->NormalizedPosition();
  const int shown = static_cast<int>(_cellSizes.size());
  _cellSizes.clear();
  // Measures as many entries as were on show, not just one page, so pages already loaded stay
  // loaded.
  Measure(shown);
  scroller->Reload();
  scroller->SetNormalizedPosition(position);
}

void UIChangelogScreen::RegisterTemplate() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, BuildChangelogScreen);
}

// Registers a popup only when the notes have a shipped entry for the running version.
// CompareVersions lets an entry '2.3' match an app at 2.3.0, while the template's name uses the
// app's own spelling.
void VersionNews::RegisterTemplate() {
  const std::string version = QuorvelCoreData::Get().AppVersion;
  const auto entries = ChangelogManager::Parse(TextAssets::Load(UIChangelogScreen::TextPath), version, false);
  const auto current = std::ranges::find_if(entries, [&version](const ChangelogEntry& entry) {
    return ChangelogManager::CompareVersions(entry.Version, version) == 0;
  });
  if (current == entries.end()) return;
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + "Version_" + version,
                              [entry = *current](GameObject& root) {
                                // The builder holds its own copy of the entry, because entries is
                                // gone once this method returns. Parse leaves AllCategoryText
                                // empty, so the body is rendered here.
                                auto& popup = kit::Popup<UIScreen>(root, "CHANGELOG/WhatsNew");
                                popup.isModal = true;
                                auto body = kit::Column(popup.Body());
                                std::string heading = entry.Version;
                                if (entry.Title) heading += "  " + *entry.Title;
                                body.Heading(kit::Literal(heading), Tone::Picks);
                                body.Body(kit::Literal(UIChangelogScreen::CategoryText(entry)), Tone::Text);
                                body.Button("UI_POPUP/OK", {&popup, &UIScreen::Remove}, Tone::Go);
                              });
}
