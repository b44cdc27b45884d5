#include "ui/kit/ButtonLook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {

/// The thinnest a face's side inset gets as it gives way to its caption.
constexpr float THINNEST = 3;

void Recolor(Label& label, Color color) {
  TextStyle style = label.Style();
  style.color = color;
  label.SetStyle(style);
}

/// The narrowest box in which `text` takes two lines at most: the better of its breaks at a space, or one line.
/// A box that wide wraps it, line by line as far as each goes, into no more than two lines.
float TwoLineWidth(const std::string& text, const TextStyle& style, float scale) {
  float best = MeasureText(text, style, Unbounded, scale).x;
  const std::string_view words(text);
  std::vector<size_t> spaces;
  for (size_t space = words.find(' '); space != std::string_view::npos; space = words.find(' ', space + 1)) {
    spaces.push_back(space);
  }
  // The breaks nearest the middle first, as the best is most likely there. A break takes the wider of its two lines,
  // so once the one likely the wider (the second, for a break before the middle) is no narrower than the best so far,
  // the other need not be measured: the answer is the same, from fewer texts measured for the first time.
  const size_t middle = words.size() / 2;
  const auto fromMiddle = [middle](size_t at) { return std::pair(at < middle ? middle - at : at - middle, at); };
  std::ranges::sort(spaces, {}, fromMiddle);
  for (const size_t space : spaces) {
    const auto measure = [&](std::string_view part) { return MeasureText(part, style, Unbounded, scale).x; };
    const std::string_view first = words.substr(0, space), second = words.substr(space + 1);
    const bool secondWider = space < middle;
    const float wider = measure(secondWider ? second : first);
    if (wider >= best) continue;
    best = std::min(best, std::max(wider, measure(secondWider ? first : second)));
  }
  return best;
}

/// Whether two styles measure alike: everything but their colours.
bool MeasuresAlike(const TextStyle& a, const TextStyle& b) {
  return a.family == b.family && a.weight == b.weight && a.size == b.size && a.align == b.align &&
         a.anchor == b.anchor && a.lineSpacing == b.lineSpacing && a.wordSpacing == b.wordSpacing && a.wrap == b.wrap &&
         a.overflow == b.overflow && a.rich == b.rich && a.autoSize == b.autoSize && a.minSize == b.minSize &&
         a.maxSize == b.maxSize && a.outlineWidth == b.outlineWidth;
}

}  // namespace

void ButtonLook::Wire(Button& wiredButton, Image& wiredFace, Label& wiredCaption) {
  button = wiredButton;
  face = wiredFace;
  caption = wiredCaption;
}

void ButtonLook::LateUpdate() {
  if (!button || !face || !caption) return;
  // Held back for a moment, it shows faint over its own colours; only the button's own switch greys it.
  const bool held = button->Interactable() && (Pointers::HeldOff(button->Object()) || !button->IsInteractable());
  if (held != waiting) {
    waiting = held;
    auto* fade = Object().GetComponent<CanvasGroup>();
    if (!fade && held) fade = &Object().AddComponent<CanvasGroup>();
    if (fade) fade->SetAlpha(held ? WaitingAlpha : 1);
  }
  const bool off = !button->Interactable();
  if (off == quiet) return;
  quiet = off;
  if (off) {
    faceColor = face->GetColor();
    captionColor = caption->Style().color;
    face->SetColor(Theme::Of(Tone::Card));
    Recolor(*caption, Theme::Of(Tone::Muted));
  } else {
    // What the screen painted meanwhile stays.
    if (face->GetColor() == Theme::Of(Tone::Card)) face->SetColor(faceColor);
    if (caption->Style().color == Theme::Of(Tone::Muted)) Recolor(*caption, captionColor);
  }
}

float WholeFigure::MinWidth() const {
  const auto* figure = Object().GetComponent<Label>();
  return figure && !figure->Text().empty() ? figure->PreferredWidth() : -1;
}

void CaptionRoom::Wire(Label& wiredCaption) {
  caption = wiredCaption;
  settledAt.reset();
}

float CaptionRoom::Least(bool oneLine, bool atFloor, bool thinInsets, bool wordsWhole) const {
  // Read from the face's parts rather than from the face's group: the group may answer before it has measured them.
  const auto* face = Object().GetComponent<HorizontalLayoutGroup>();
  if (!face || !caption) return -1;
  float least = thinInsets ? 2 * THINNEST : static_cast<float>(face->GetPadding().left + face->GetPadding().right);
  int parts = 0;
  for (const GameObject* part : Object().Children()) {
    const auto* element = part->GetComponent<LayoutElement>();
    if (!part->ActiveSelf() || (element && element->IgnoreLayout())) continue;
    ++parts;
    if (part == &caption->Object()) continue;
    // What a price asks for given room keeps its words beside the figure on one line too.
    const LayoutSizes sizes = Layout::Sizes(*part, 0);
    least += wordsWhole && part->GetComponent<Label>() ? sizes.preferred : sizes.min;
  }
  least += face->Spacing() * static_cast<float>(std::max(0, parts - 1));
  const auto* element = Object().GetComponent<LayoutElement>();
  const float fixed = element ? element->MinWidth() : 0.0f;
  // A picture alone needs no room for words.
  if (!caption->Object().ActiveSelf()) return std::max({Selectable::MinimumTarget, least, fixed});
  // Room for the caption at the least size it may shrink to, no word cut: on one line, or in two lines at most.
  // Measured at the screen's scale, as the caption will be laid out: fonts snap to whole pixel sizes.
  const Canvas* canvas = caption->GetCanvas();
  least += CaptionLeast(oneLine || !atFloor, atFloor, canvas ? canvas->ScaleFactor() : 1.0f);
  // A width the button was fixed at stands, as the layout's own rule for the largest answer would have it.
  return std::max({Selectable::MinimumTarget, least, fixed});
}

float CaptionRoom::CaptionLeast(bool oneLine, bool atFloor, float scale) const {
  return Remembered(
      leastCaption[!atFloor  ? 2
                   : oneLine ? 1
                             : 0],
      scale,
      [&](const TextStyle& floor) {
        return oneLine ? MeasureText(caption->Text(), floor, Unbounded, scale).x
                       : TwoLineWidth(caption->Text(), floor, scale);
      },
      atFloor);
}

Padding CaptionRoom::InsetsForWidth(const HorizontalLayoutGroup& face) const {
  Padding insets = *built;
  if (!caption || !caption->Object().ActiveSelf() || caption->Text().empty()) return insets;
  const Canvas* canvas = caption->GetCanvas();
  const float word = WordRoom(canvas ? canvas->ScaleFactor() : 1.0f);
  float others = 0;
  int parts = 0;
  for (const GameObject* part : Object().Children()) {
    const auto* element = part->GetComponent<LayoutElement>();
    if (!part->ActiveSelf() || (element && element->IgnoreLayout())) continue;
    ++parts;
    if (part != &caption->Object()) others += Layout::Sizes(*part, 0).min;
  }
  others += face.Spacing() * static_cast<float>(std::max(0, parts - 1));
  const float sides = static_cast<float>(built->left + built->right);
  const float missing = word + others + sides - RectOf(Object()).Size().x;
  if (missing <= 0 || sides <= 0) return insets;
  // Both sides give way in proportion, down to a sliver of the face.
  const float kept = std::max(0.0f, sides - missing) / sides;
  insets.left = static_cast<int>(std::max(THINNEST, std::floor(static_cast<float>(built->left) * kept)));
  insets.right = static_cast<int>(std::max(THINNEST, std::floor(static_cast<float>(built->right) * kept)));
  return insets;
}

float CaptionRoom::WordRoom(float scale) const {
  // A figure is measured whole at its own size, which the insets give way to before it would shrink; a caption by
  // its longest word at the floor.
  return Remembered(
      measured, scale,
      [&](const TextStyle& floor) {
        return oneLine ? MeasureText(caption->Text(), floor, Unbounded, scale).x
                       : WidestWord(caption->Text(), floor, scale);
      },
      !oneLine);
}

float CaptionRoom::Remembered(std::optional<Measured>& known, float scale,
                              const std::function<float(const TextStyle&)>& measure, bool atFloor) const {
  const std::string& text = caption->Text();
  const TextStyle& style = caption->Style();
  // Fonts registered since may measure the words otherwise.
  if (!known || known->scale != scale || known->fonts != Fonts::Registrations() || known->text != text ||
      !MeasuresAlike(known->style, style)) {
    TextStyle floor = style;
    if (floor.autoSize && atFloor) floor.size = SmallestSize(floor, scale);
    floor.autoSize = false;
    const float room = std::ceil(measure(floor)) + 1;
    known = Measured{.text = text, .style = style, .scale = scale, .fonts = Fonts::Registrations(), .room = room};
  }
  return known->room;
}

void CaptionRoom::LateUpdate() {
  // Looked at again with nothing laid out changed since, nor the fonts, the button would come to what it did.
  const std::pair now{Layout::Changes(), Fonts::Registrations()};
  if (settledAt == now) return;
  LookAtFace();
  settledAt = {Layout::Changes(), Fonts::Registrations()};
}

void CaptionRoom::LookAtFace() {
  auto* face = Object().GetComponent<HorizontalLayoutGroup>();
  if (!face || !caption || !caption->Object().ActiveSelf() || caption->Text().empty()) return;
  // Insets that someone else set since (a picture alone centred in its face) are the ones to keep.
  const Padding now = face->GetPadding();
  if (!built || now != applied.value_or(*built)) {
    built = now;
    applied.reset();
  }
  const Padding wanted = InsetsForWidth(*face);
  if (wanted == now) return;
  face->SetPadding(wanted);
  applied = wanted;
  Layout::MarkDirty(RectOf(Object()));
}

void CaptionRoom::CalculateLayoutInputHorizontal() {
  room = shared = -1;
  // Buttons side by side share their row evenly, as the row gives it; the rule is for a button alone in its row, such
  // as the one at the end of a list's line, and for a figure wherever it stands. Beside a price, which asks for the
  // room its figure needs, a button asks for its words' room too: the row then shares what it lacks between them, and
  // neither caption is squeezed below the other's size.
  if (const GameObject* parent = Object().Parent();
      !oneLine && parent && parent->GetComponent<HorizontalLayoutGroup>()) {
    bool besideButton = false;
    for (const GameObject* sibling : parent->Children()) {
      if (sibling == &Object() || !sibling->ActiveSelf()) continue;
      if (const auto* other = sibling->GetComponent<CaptionRoom>(); other && !other->oneLine) besideButton = true;
    }
    if (besideButton) return;
  }
  // Squeezed, the caption may take two lines; given room, it asks for one. A figure never shrinks: a row short of
  // room narrows its other parts, or the face's insets, before the amount would be drawn smaller than the prices
  // beside it ("1300" among names at their own size in the menus' column sideways).
  room = oneLine ? Least(true, false, true) : Least(false);
  shared = Least(true, false, false, true);
  if (const auto* element = Object().GetComponent<LayoutElement>())
    shared = std::max(shared, element->PreferredWidth());
}

}  // namespace kit
