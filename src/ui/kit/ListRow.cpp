#include "ui/kit/ListRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLayout.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace kit {

void ListRow::Wire(Image& glow, Image& picture, Label& title, Label& subtitle, GameObject& trailing) {
  this->glow = &glow;
  this->picture = &picture;
  this->title = &title;
  this->subtitle = &subtitle;
  this->trailing = &trailing;
}

void ListRow::SetPicture(std::string_view id) {
  pictureId = id;
  ShowPicture(*picture, id);
}

void ListRow::SetGlow(std::optional<Color> color) { ShowGlow(*glow, pictureId, color); }

namespace {

GameObject* TrailingOf(const GameObject& row) {
  for (GameObject* part : row.Children()) {
    if (part->Name() == "Trailing") return part;
  }
  return nullptr;
}

}  // namespace

float RowTextsRoom::Offered() const {
  GameObject* row = Object().Parent();
  float width = RectOf(*row).Size().x;
  // Each column the row stands in, inside the next: a list of rows within a longer list (the offers among the
  // store's rows) is itself made as wide as its rows ask, so it is the outer list that says how wide a row may be.
  float edges = 0;
  for (GameObject* list = row->Parent(); list; list = list->Parent()) {
    const auto* column = list->GetComponent<LinearLayoutGroup>();
    if (!column) break;
    const Padding& edge = column->GetPadding();
    edges += static_cast<float>(edge.left + edge.right);
    const float across = RectOf(*list).Size().x;
    if (across > 0) width = std::min(width, across - edges);
  }
  return width;
}

float RowTextsRoom::LeastOf(const GameObject& part) const {
  if (!lookingAtRow) return Layout::Sizes(part, 0).min;
  for (const auto& [measured, least] : leastOfParts) {
    if (measured == &part) return least;
  }
  const float least = Layout::Sizes(part, 0).min;
  leastOfParts.emplace_back(&part, least);
  return least;
}

float RowTextsRoom::Room() const {
  const auto* words = Object().GetComponent<VerticalLayoutGroup>();
  const float longestWord = words ? words->MinWidth() : 0;
  GameObject* row = Object().Parent();
  const auto* line = row ? row->GetComponent<HorizontalLayoutGroup>() : nullptr;
  if (!line) return longestWord;
  // The room the list offers the row, not the row's own width: a row too narrow for its parts' least widths is made
  // as wide as they ask, and that width would keep the room it was measured from.
  float left = Offered() - static_cast<float>(line->GetPadding().left + line->GetPadding().right);
  int parts = 0;
  for (const GameObject* part : row->Children()) {
    const auto* element = part->GetComponent<LayoutElement>();
    if (!part->ActiveSelf() || (element && element->IgnoreLayout())) continue;
    ++parts;
    if (part != &Object()) left -= LeastOf(*part);
  }
  left -= line->Spacing() * static_cast<float>(std::max(0, parts - 1));
  return std::max(longestWord, std::clamp(left, 0.0f, Least));
}

bool RowTextsRoom::FitsOnOneLine() const {
  const auto* words = Object().GetComponent<VerticalLayoutGroup>();
  GameObject* row = Object().Parent();
  const auto* line = row ? row->GetComponent<HorizontalLayoutGroup>() : nullptr;
  if (!words || !line) return true;
  // Measured as the row stood before it wrapped, with the trailing control in the line.
  float left = Offered() - static_cast<float>(unwrapped.left + unwrapped.right);
  int parts = 0;
  for (const GameObject* part : row->Children()) {
    if (!part->ActiveSelf()) continue;
    const auto* element = part->GetComponent<LayoutElement>();
    const bool trailing = part->Name() == "Trailing";
    if (element && element->IgnoreLayout() && !trailing) continue;
    ++parts;
    if (part != &Object()) left -= LeastOf(*part);
  }
  left -= line->Spacing() * static_cast<float>(std::max(0, parts - 1));
  // The name asks for a line of its own width, up to the least room a row keeps for it. A longer one shrinks, and
  // breaks in two, beside its control: a price put under one name reads as out of line with the list's others, and
  // costs the row a control's height. Only a name that would take more lines than two puts its control under it.
  const float longestWord = words->MinWidth();
  float name = longestWord;
  GameObject* title = Object().Find("Title");
  if (title && title->ActiveSelf()) name = std::max(name, std::min(Layout::Sizes(*title, 0).preferred, Least));
  const auto* label = title && title->ActiveSelf() ? title->GetComponent<Label>() : nullptr;
  const bool nameFits =
      left + 0.5f >= name || (label && left + 0.5f >= longestWord && InTwoLines(twoLines, *label, left));
  if (!nameFits) return false;
  // Squeezed below the room a row keeps for its texts (a wide control in the menus' column sideways), a subtitle of
  // more than two lines there (what unlocks a place, what a bundle holds) puts the control under it too, so that the
  // words take the row's width rather than a narrow column down its middle.
  if (left + 0.5f >= Least) return true;
  GameObject* subtitle = Object().Find("Subtitle");
  const auto* under = subtitle && subtitle->ActiveSelf() ? subtitle->GetComponent<Label>() : nullptr;
  return !under || under->Text().empty() || InTwoLines(subtitleLines, *under, left);
}

bool RowTextsRoom::InTwoLines(TwoLines& kept, const Label& label, float width) {
  if (label.Text() == kept.text && width == kept.width) return kept.fits;
  const TextStyle& style = label.Style();
  kept = {label.Text(), width, MeasureText(label.Text(), style, width).y <= MeasureText("M\nM", style).y + 0.5f};
  return kept.fits;
}

void RowTextsRoom::Wrap(bool on) {
  GameObject* row = Object().Parent();
  auto* line = row->GetComponent<HorizontalLayoutGroup>();
  GameObject* trailing = TrailingOf(*row);
  if (!trailing) return;
  // The other rows of the list read whether this one is wrapped.
  if (wrapped != on) Layout::NoteChange();
  wrapped = on;
  trailing->GetOrAddComponent<LayoutElement>().SetIgnoreLayout(on);
  Padding padding = unwrapped;
  // The line keeps room below the name for the control.
  if (on) padding.bottom += static_cast<int>(std::ceil(Layout::Sizes(*trailing, 1).preferred + line->Spacing() / 2));
  if (padding.bottom == line->GetPadding().bottom && padding.top == line->GetPadding().top) return;
  line->SetPadding(padding);
  Layout::MarkDirty(RectOf(*row));
}

namespace {

GameObject* LastShown(const GameObject& part) {
  GameObject* last = nullptr;
  for (GameObject* child : part.Children()) {
    if (child->ActiveSelf()) last = child;
  }
  return last;
}

/// The width the rows of `texts`' list that keep their control beside the name give the last of their controls (the
/// price), or none when every row has put its control under its name.
std::optional<float> BesideNameWidth(const GameObject& texts) {
  // A described row holds its line in a column with the description under it.
  const GameObject* row = texts.Parent();
  if (row && !row->GetComponent<ListRow>()) row = row->Parent();
  const GameObject* list = row ? row->Parent() : nullptr;
  if (!list) return std::nullopt;
  for (const GameObject* other : list->Children()) {
    const auto* line = other->GetComponent<ListRow>();
    if (other == row || !other->ActiveSelf() || !line) continue;
    const auto* room = line->Title().Object().Parent()->GetComponent<RowTextsRoom>();
    if (!room || room->Wrapped()) continue;
    if (GameObject* last = LastShown(line->Trailing().Object())) return RectOf(*last).Size().x;
  }
  return std::nullopt;
}

}  // namespace

void RowTextsRoom::PlaceUnder() const {
  GameObject* row = Object().Parent();
  GameObject* trailing = TrailingOf(*row);
  if (!trailing) return;
  const float inner = RectOf(*row).Size().x - static_cast<float>(unwrapped.left + unwrapped.right);
  const LayoutSizes across = Layout::Sizes(*trailing, 0);
  float asked = across.preferred;
  // Under its name the control keeps the width the list's other rows give theirs beside their names, so that the
  // prices down a list are of one width whichever line they stand on.
  const GameObject* last = LastShown(*trailing);
  if (const std::optional<float> beside = BesideNameWidth(Object()); beside && last) {
    const LayoutSizes price = Layout::Sizes(*last, 0);
    asked += std::max(*beside, price.min) - price.preferred;
  }
  const float width = std::clamp(asked, std::min(across.min, inner), std::max(inner, 0.0f));
  const float height = Layout::Sizes(*trailing, 1).preferred;
  RectTransform& rect = RectOf(*trailing);
  const Vec2 before = rect.SizeDelta();
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, static_cast<float>(unwrapped.right), width);
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, static_cast<float>(unwrapped.bottom), height);
  if (std::abs(before.x - width) > 0.5f || std::abs(before.y - height) > 0.5f) Layout::MarkDirty(rect);
}

void RowTextsRoom::LateUpdate() {
  // Looked at again with nothing laid out changed since, the row would come to what it did.
  if (settledAt == Layout::Changes()) return;
  leastOfParts.clear();
  lookingAtRow = true;
  const ScopeGuard done([this] { lookingAtRow = false; });
  GameObject* row = Object().Parent();
  auto* line = row ? row->GetComponent<HorizontalLayoutGroup>() : nullptr;
  if (line && !wrapped) unwrapped = line->GetPadding();
  if (line && TrailingOf(*row)) {
    // Each row by itself: one row with more controls than the column has room for (a question beside its price)
    // would otherwise double the height of every row, and a short list sideways would show one row and a half.
    const bool fits = FitsOnOneLine();
    // Wrapped again while wrapped, the room under the name follows the control's height, which a control built
    // with the row has only once it has been laid out.
    if (fits == wrapped || wrapped) Wrap(!fits);
    if (wrapped) PlaceUnder();
  }
  if (std::abs(Room() - room) > 0.5f) Layout::MarkDirty(RectOf(Object()));
  settledAt = Layout::Changes();
}

namespace {

/// Above and below the line of a described row shown without its description.
constexpr int LINE_ALONE_EDGE = 6;

/// The line of a described row, over its description.
GameObject* LineOf(const ListRow& row) {
  for (GameObject* part : row.Object().Children()) {
    if (part->Name() == "Line") return part;
  }
  return nullptr;
}

/// The described rows of a list, in sight or not.
std::vector<ListRow*> DescribedRows(const GameObject& list) {
  std::vector<ListRow*> rows;
  for (GameObject* part : list.Children()) {
    auto* row = part->GetComponent<ListRow>();
    if (row && LineOf(*row)) rows.push_back(row);
  }
  return rows;
}

}  // namespace

bool DescriptionRoom::RoomForTwo(float height) const {
  float tallest = 0;
  for (const ListRow* row : DescribedRows(Object())) {
    if (!row->Object().ActiveSelf()) continue;
    const auto* column = row->Object().GetComponent<VerticalLayoutGroup>();
    const Padding edge = column ? column->GetPadding() : Padding{};
    const float spacing = column ? column->Spacing() : 0;
    const Label& description = row->Subtitle();
    const float across = RectOf(row->Object()).Size().x - static_cast<float>(edge.left + edge.right);
    // The edge as built: a row shown as its line alone keeps a slimmer one.
    float full = RectOf(*LineOf(*row)).Size().y + static_cast<float>(edge.left + edge.right);
    if (!description.Text().empty()) full += spacing + MeasureText(description.Text(), description.Style(), across).y;
    tallest = std::max(tallest, std::max(full, Theme::RowHeight));
  }
  const auto* column = Object().GetComponent<VerticalLayoutGroup>();
  const float gap = column ? column->Spacing() : 0;
  return height + 0.5f >= 2 * tallest + gap;
}

void DescriptionRoom::Show(bool on) {
  shown = on;
  for (ListRow* row : DescribedRows(Object())) {
    row->Subtitle().Object().SetActive(on);
    // A row shown as its line alone is no taller than the line and a slim edge, so that a short view holds one more.
    if (auto* column = row->Object().GetComponent<VerticalLayoutGroup>()) {
      Padding edge = column->GetPadding();
      edge.top = edge.bottom = on ? edge.left : LINE_ALONE_EDGE;
      column->SetPadding(edge);
    }
    if (auto* element = row->Object().GetComponent<LayoutElement>()) element->SetMinHeight(on ? Theme::RowHeight : 0);
    if (on || row->Object().GetComponent<::Button>()) continue;
    // The row itself takes the tap: its picture and name have no press of their own, and its control keeps its own.
    auto& tap = row->Object().AddComponent<::Button>();
    tap.OnClick += {this, [this, row] { Describe(*row); }};
  }
  Layout::MarkDirty(RectOf(Object()));
}

void DescriptionRoom::Describe(ListRow& row) const {
  if (shown || row.Subtitle().Text().empty()) return;
  PlayClick();
  ShowToastBeside(Object().Root(), Literal(row.Subtitle().Text()), RectOf(row.Picture().Object()));
}

void DescriptionRoom::LateUpdate() {
  GameObject* view = Object().Parent();
  if (!view || !view->GetComponent<ScrollView>()) return;
  Vec2 size = RectOf(*view).Size();
  // The parts above a list that folds them give it their height only while they are folded: the rows keep what was
  // decided for the view with all of them in sight.
  if (const auto* fold = view->GetComponent<FoldOnScroll>()) {
    const std::optional<float> unfolded = fold->UnfoldedHeight();
    if (!unfolded) return;
    size.y = *unfolded;
  }
  const std::vector<ListRow*> rows = DescribedRows(Object());
  if (size.y <= 0 || rows.empty()) return;
  if (std::abs(size.x - decidedFor.x) <= 0.5f && std::abs(size.y - decidedFor.y) <= 0.5f &&
      rows.size() == rowsWhenDecided)
    return;
  // Rows not laid out yet have no line to measure.
  for (const ListRow* row : rows) {
    if (RectOf(*LineOf(*row)).Size().y <= 0) return;
  }
  decidedFor = size;
  rowsWhenDecided = rows.size();
  const bool room = RoomForTwo(size.y);
  if (room != shown) Show(room);
}

}  // namespace kit
