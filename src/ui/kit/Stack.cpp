#include "ui/kit/Stack.h"

#include <cmath>

#include "engine/art/Art.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ColorPicker.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/ScrollView.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UIScrollSlider.h"
#include "ui/kit/Bar.h"
#include "ui/kit/ButtonLook.h"
#include "ui/kit/FitRows.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/Grid.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/OneTextSize.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/RestOnRows.h"
#include "ui/kit/ScrollToContent.h"
#include "ui/kit/ServiceWait.h"
#include "ui/kit/Switch.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/TimeUnderLead.h"
#include "ui/widgets/UIGridLayout.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace kit {

namespace {

constexpr float SMALL_PICTURE = 36;
/// The picture over a stacked button's caption.
constexpr float STACKED_PICTURE = 32;
constexpr float EDGE_HANDLE = 48;
constexpr float CARET_WIDTH = 2;
/// The narrowest a price button gets: its currency and a short amount.
constexpr float PRICE_LEAST = 100;

/// A caption in a narrow control (a tab, a button) that shrinks towards the floor rather than break a word.
TextStyle Shrinking(TextStyle style) {
  style.autoSize = true;
  style.maxSize = style.size;
  style.minSize = Theme::SmallestText;
  return style;
}

LinearLayoutGroup& Linear(GameObject& object, bool vertical, float spacing) {
  LinearLayoutGroup& group = vertical ? static_cast<LinearLayoutGroup&>(object.AddComponent<VerticalLayoutGroup>())
                                      : object.AddComponent<HorizontalLayoutGroup>();
  group.SetSpacing(spacing);
  group.SetChildControlSize(true, true);
  // Across a row, parts take the height they ask for: forcing them would make the row itself flexible.
  group.SetChildForceExpand(vertical, false);
  group.SetChildAlignment(vertical ? Alignment::UpperCenter : Alignment::MiddleCenter);
  return group;
}

/// A label stretched over its parent, for texts that sit inside a widget rather than in a stack.
Label& Overlay(GameObject& parent, std::string name, const Words& words, TextStyle style) {
  GameObject& object = MakePart(parent, std::move(name));
  RectOf(object).Fill();
  Label& label = object.AddComponent<Label>();
  label.SetStyle(style);
  label.SetRaycastTarget(false);
  words.ShowOn(label);
  return label;
}

}  // namespace

GameObject& Stack::Part(std::string_view name) const { return MakePart(*object, std::string(name)); }

// Texts

::Label& Stack::Text(const Words& words, TextRole role, Tone tone) {
  const char* name = role == TextRole::Title ? "Title" : role == TextRole::Heading ? "Heading" : "Text";
  return MakeLabel(*object, name, words, Theme::Text(role, tone));
}

::Label& Stack::Title(const Words& words, Tone tone) { return Text(words, TextRole::Title, tone); }
::Label& Stack::Heading(const Words& words, Tone tone) { return Text(words, TextRole::Heading, tone); }
::Label& Stack::Body(const Words& words, Tone tone) { return Text(words, TextRole::Body, tone); }
::Label& Stack::Caption(const Words& words, Tone tone) { return Text(words, TextRole::Caption, tone); }
::Label& Stack::Amount(const Words& words, Tone tone) { return Text(words, TextRole::Hero, tone); }

namespace {

/// A list row in `part`: the picture, the title over the subtitle, and the trailing control. Described, the subtitle
/// runs under the whole line instead, across the row.
kit::ListRow& BuildRow(GameObject& part, std::string_view picture, const Words& title, const Words& subtitle,
                       bool described) {
  constexpr int EDGE = 10;
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
  // At least a row's height, and taller when its texts need it, as in a narrow column.
  Fix(part, {-1, -1}, {1, 0});
  part.GetComponent<LayoutElement>()->SetMinHeight(Theme::RowHeight);
  // A described row is a column of the line and the description under it.
  GameObject& linePart = described ? MakePart(part, "Line") : part;
  if (described) {
    auto& lines = Linear(part, true, 6);
    lines.SetChildForceExpand(true, false);
    lines.SetPadding({.left = EDGE, .right = EDGE, .top = EDGE, .bottom = EDGE});
  }
  auto& line = Linear(linePart, false, 14);
  // The parts keep their own heights, centred down a row that grows with its texts.
  line.SetChildForceExpand(false, false);
  line.SetChildAlignment(Alignment::MiddleLeft);
  const int inset = described ? 0 : EDGE;
  line.SetPadding({.left = inset, .right = inset, .top = inset, .bottom = inset});
  GameObject& frame = MakePart(linePart, "Icon");
  Theme::Paint(frame.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel));
  // The square keeps its size in a narrow row: pixel art is shown at whole steps of its own pixels, and a square
  // narrowed by a third would halve the picture. The name and the trailing control give way instead.
  Fix(frame, Vec2(Theme::RowHeight - 20), {0, 0});
  frame.GetComponent<LayoutElement>()->SetMinWidth(Theme::RowHeight - 20);
  Image& glow = MakeGlow(frame);
  RectOf(glow.Object()).Fill(8);
  Image& image = MakePicture(frame, picture);
  RectOf(image.Object()).Fill(8);
  GameObject& texts = MakePart(linePart, "Texts");
  Fix(texts, {-1, -1}, {1, 1});
  // The texts ask for a fixed least room and take what the row has over, so that the trailing control keeps its width
  // from row to row and gives way only in a row too narrow for both, before a short name is broken word by word.
  texts.GetComponent<LayoutElement>()->SetPreferredWidth(0);
  texts.AddComponent<RowTextsRoom>();
  auto& column = Linear(texts, true, 2);
  column.SetChildForceExpand(true, false);
  column.SetChildAlignment(Alignment::MiddleLeft);
  TextStyle titleStyle = Shrinking(Theme::Text(TextRole::Heading));
  TextStyle subtitleStyle = Shrinking(Theme::Text(TextRole::Caption, Tone::Muted));
  titleStyle.align = subtitleStyle.align = TextAlign::Left;
  ::Label& titleLabel = MakeLabel(texts, "Title", title, titleStyle);
  GameObject& trailing = MakePart(linePart, "Trailing");
  Fix(trailing, {-1, -1}, {0, 0});
  auto& end = Linear(trailing, false, Theme::Gap);
  end.SetChildForceExpand(false, false);
  ::Label& subtitleLabel = MakeLabel(described ? part : texts, "Subtitle", subtitle, subtitleStyle);
  auto& row = part.AddComponent<kit::ListRow>();
  row.Wire(glow, image, titleLabel, subtitleLabel, trailing);
  // A list of described rows shows their descriptions only where it has room for two whole rows with them.
  if (described && part.Parent()) part.Parent()->GetOrAddComponent<DescriptionRoom>();
  if (!picture.empty()) row.SetPicture(picture);
  return row;
}

}  // namespace

// Controls

::Button& Stack::Button(const Words& caption, Callback<> onClick, Tone tone, std::string_view picture) {
  GameObject& part = Part("Button");
  Theme::Paint(part.AddComponent<Image>(), Theme::RoundedWithLip(), Theme::Of(tone));
  Fix(part, {Selectable::MinimumTarget, Theme::ButtonHeight + Theme::Lip}, {1, 0});
  auto& face = Linear(part, false, 8);
  face.SetChildForceExpand(false, false);
  face.SetPadding({.left = 16, .right = 16, .top = 0, .bottom = static_cast<int>(Theme::Lip)});
  if (!picture.empty()) Fix(MakePicture(part, picture).Object(), Vec2(SMALL_PICTURE), {0, 0});
  ::Label& label = MakeLabel(part, "Caption", caption, Shrinking(Theme::Text(TextRole::Heading, Theme::TextOn(tone))));
  // Buttons side by side in a row are one set: the one whose caption has to shrink to fit ("Max" beside "x25") is not
  // drawn smaller than its neighbours.
  if (object->GetComponent<HorizontalLayoutGroup>()) {
    auto* set = object->GetComponent<kit::OneTextSize>();
    (set ? *set : object->AddComponent<kit::OneTextSize>()).Add(label);
  }
  auto& button = part.AddComponent<::Button>();
  button.OnClick += std::move(onClick);
  ClickSound(button);
  part.AddComponent<ButtonLook>().Wire(button, *part.GetComponent<Image>(), label);
  part.AddComponent<CaptionRoom>().Wire(label);
  return button;
}

::Button& Stack::StackedButton(const Words& caption, Callback<> onClick, std::string_view picture, Tone tone) {
  GameObject& part = Part("Button");
  Theme::Paint(part.AddComponent<Image>(), Theme::RoundedWithLip(), Theme::Of(tone));
  Fix(part, {-1, Theme::ButtonHeight + Theme::Lip}, {0, 0});
  auto& face = Linear(part, true, 0);
  face.SetChildForceExpand(false, false);
  face.SetChildAlignment(Alignment::MiddleCenter);
  face.SetPadding({.left = 12, .right = 12, .top = 2, .bottom = static_cast<int>(Theme::Lip) + 2});
  Fix(MakePicture(part, picture).Object(), Vec2(STACKED_PICTURE), {0, 0});
  TextStyle words = Theme::Text(TextRole::Heading, Theme::TextOn(tone));
  words.size = Theme::SmallestText + 2;
  words.wrap = false;
  ::Label& label = MakeLabel(part, "Caption", caption, Shrinking(words));
  auto& button = part.AddComponent<::Button>();
  button.OnClick += std::move(onClick);
  ClickSound(button);
  part.AddComponent<ButtonLook>().Wire(button, *part.GetComponent<Image>(), label);
  return button;
}

::Button& Stack::Choice(const Words& caption, Callback<> onClick) {
  return Button(caption, std::move(onClick), Tone::Edge);
}

kit::PriceButton& Stack::PriceButton(const Words& caption, Callback<> onClick) {
  GameObject& part = Part("PriceButton");
  Image& face = part.AddComponent<Image>();
  Theme::Paint(face, Theme::RoundedWithLip(), Theme::Of(Tone::Card));
  Fix(part, {140, Theme::ButtonHeight + Theme::Lip}, {1, 0});
  // Several side by side in a narrow column give way to what a short price needs.
  part.GetComponent<LayoutElement>()->SetMinWidth(PRICE_LEAST);
  auto& row = Linear(part, false, 10);
  row.SetChildForceExpand(false, false);
  row.SetPadding({.left = 14, .right = 18, .top = 0, .bottom = static_cast<int>(Theme::Lip)});
  ::Label* captionLabel = nullptr;
  if (!caption.IsEmpty()) {
    // Short of room its words shrink on their one line rather than break beside the figure.
    TextStyle words = Shrinking(Theme::Text(TextRole::Heading));
    words.wrap = false;
    captionLabel = &MakeLabel(part, "Caption", caption, words);
    // Beside other buttons its words are of their set, as theirs are: one caption size along the row.
    if (object->GetComponent<HorizontalLayoutGroup>()) {
      auto* set = object->GetComponent<kit::OneTextSize>();
      (set ? *set : object->AddComponent<kit::OneTextSize>()).Add(*captionLabel);
    }
  }
  Image& currency = MakePicture(part, {});
  currency.Object().SetName("Currency");
  Fix(currency.Object(), Vec2(SMALL_PICTURE), {0, 0});
  TextStyle figures = Shrinking(Theme::Text(TextRole::Number));
  figures.wrap = false;
  ::Label& amount = MakeLabel(part, "Amount", Literal(""), figures);
  amount.Object().AddComponent<WholeFigure>();
  auto& button = part.AddComponent<::Button>();
  auto& room = part.AddComponent<CaptionRoom>();
  room.Wire(amount);
  room.KeepOnOneLine();
  auto& price = part.AddComponent<kit::PriceButton>();
  price.Wire(face, currency, amount, captionLabel, button);
  price.OnClick += std::move(onClick);
  return price;
}

kit::Bar& Stack::Bar(Tone tone) {
  GameObject& part = Part("Bar");
  Fix(part, {100, Theme::BarHeight}, {1, 0});
  Image& track = part.AddComponent<Image>();
  Theme::Paint(track, Theme::Rounded(), Theme::Of(Tone::Ink));
  GameObject& fillObject = MakePart(part, "Fill");
  Image& fill = fillObject.AddComponent<Image>();
  Theme::Paint(fill, Theme::Rounded(), Theme::Of(tone));
  fill.SetRaycastTarget(false);
  // A bar carries one line: a long count shrinks towards the floor rather than wrap over what stands above it.
  TextStyle numbers = Theme::OnWorld(TextRole::Number);
  numbers.size = Theme::SmallestText + 2;
  numbers.wrap = false;
  ::Label& text = Overlay(part, "Text", Literal(""), Shrinking(numbers));
  auto& bar = part.AddComponent<kit::Bar>();
  bar.Wire(track, fill, text, tone);
  return bar;
}

kit::ProgressLine& Stack::Progress(Tone tone) {
  GameObject& part = Part("Progress");
  Fix(part, {-1, -1}, {1, 0});
  auto& line = Linear(part, false, 8);
  line.SetChildForceExpand(false, false);
  Stack row(part);
  kit::Bar& bar = row.Bar(tone);
  TextStyle figures = Shrinking(Theme::Text(TextRole::Caption, Tone::Text));
  figures.wrap = false;
  figures.align = TextAlign::Left;
  ::Label& count = MakeLabel(part, "Count", Literal(""), figures);
  Fix(count.Object(), {kit::ProgressLine::CountWidth, -1}, {0, 0});
  auto& progress = part.AddComponent<kit::ProgressLine>();
  progress.Wire(bar, count);
  return progress;
}

kit::Switch& Stack::Switch(const Words& caption, Callback<> onClick) {
  GameObject& part = Part("Switch");
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
  Fix(part, {-1, Theme::ButtonHeight + 8}, {1, 0});
  auto& line = Linear(part, false, Theme::Gap);
  line.SetChildForceExpand(false, false);
  line.SetChildAlignment(Alignment::MiddleLeft);
  const int inset = static_cast<int>(Theme::Inset);
  line.SetPadding({.left = inset, .right = inset, .top = 4, .bottom = 4});
  TextStyle style = Theme::Text(TextRole::Heading);
  style.align = TextAlign::Left;
  ::Label& label = MakeLabel(part, "Caption", caption, style);
  Fix(label.Object(), {-1, -1}, {1, 0});
  // The toggle: a rounded track, dark while off and lit in the go tone while on, with a knob at the end the setting
  // stands at. The line keeps a thumb's height, the track a little less, so that it reads as a part of the line.
  constexpr Vec2 TRACK = {76, 40};
  GameObject& box = MakePart(part, "Box");
  Theme::Paint(box.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink));
  Fix(box, TRACK, {0, 0});
  GameObject& mark = MakePart(box, "Highlight");
  RectOf(mark).Fill();
  Image& lit = mark.AddComponent<Image>();
  Theme::Paint(lit, Theme::Rounded(), Theme::Of(Tone::Go));
  lit.SetRaycastTarget(false);
  GameObject& knob = MakePart(box, "Knob");
  RectOf(knob).SetSizeDelta(Vec2(TRACK.y - 2 * kit::Switch::KnobInset));
  Image& disc = knob.AddComponent<Image>();
  Theme::Paint(disc, Theme::Disc(), Theme::Of(Tone::Text));
  disc.SetRaycastTarget(false);
  // The whole line takes the tap, so a thumb need not find the box, and a script finds it by its name or caption.
  auto& button = part.AddComponent<::Button>();
  auto& toggle = part.AddComponent<kit::Switch>();
  mark.SetActive(false);
  toggle.Wire(label, button, mark, RectOf(knob));
  toggle.OnClick += std::move(onClick);
  return toggle;
}

::Slider& Stack::Slider(Callback<float> onChanged, Tone tone) {
  constexpr float KNOB = Selectable::MinimumTarget - 12;
  GameObject& part = Part("Slider");
  Fix(part, {-1, Selectable::MinimumTarget}, {1, 0});
  // The track runs the whole width. The knob's centre keeps half a knob from the ends, so that the knob never leaves
  // the line at 0 or 1, and the fill ends under it: it grows across that same inset span, and a cap in its tone fills
  // the half knob before it, so that the filled part starts at the track's left end.
  GameObject& track = MakePart(part, "Track");
  RectOf(track).SetAnchors(Vec2(0, 0.5f), Vec2(1, 0.5f));
  RectOf(track).SetSizeDelta({0, Theme::BarHeight});
  Theme::Paint(track.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink));
  GameObject& cap = MakePart(track, "FillStart");
  RectOf(cap).SetAnchors(Vec2(0), Vec2(0, 1));
  RectOf(cap).SetPivot(Vec2(0, 0.5f));
  RectOf(cap).SetSizeDelta({KNOB / 2 + Theme::Corner, 0});
  Image& capImage = cap.AddComponent<Image>();
  Theme::Paint(capImage, Theme::Rounded(), Theme::Of(tone));
  capImage.SetRaycastTarget(false);
  // The cap's round end and the fill's round start would leave a notch of track between them where they meet: a
  // square piece in the same tone covers that meeting, from past the cap's own round start to past the fill's.
  GameObject& join = MakePart(track, "FillJoin");
  RectOf(join).SetAnchors(Vec2(0), Vec2(0, 1));
  RectOf(join).SetPivot(Vec2(0, 0.5f));
  RectOf(join).SetAnchoredPosition({Theme::Corner, 0});
  RectOf(join).SetSizeDelta({KNOB / 2, 0});
  Image& joinImage = join.AddComponent<Image>();
  joinImage.SetColor(Theme::Of(tone));
  joinImage.SetRaycastTarget(false);
  GameObject& fillArea = MakePart(track, "FillArea");
  RectOf(fillArea).Fill();
  RectOf(fillArea).SetOffsetMin({KNOB / 2, 0});
  RectOf(fillArea).SetOffsetMax({-KNOB / 2, 0});
  GameObject& fill = MakePart(fillArea, "Fill");
  Image& fillImage = fill.AddComponent<Image>();
  Theme::Paint(fillImage, Theme::Rounded(), Theme::Of(tone));
  fillImage.SetRaycastTarget(false);
  GameObject& knobArea = MakePart(part, "KnobArea");
  RectOf(knobArea).Fill();
  RectOf(knobArea).SetOffsetMin({KNOB / 2, 0});
  RectOf(knobArea).SetOffsetMax({-KNOB / 2, 0});
  GameObject& handle = MakePart(knobArea, "Handle");
  RectOf(handle).SetSizeDelta({KNOB, KNOB - Selectable::MinimumTarget});
  Image& knob = handle.AddComponent<Image>();
  Theme::Paint(knob, Theme::Disc(), Theme::Of(Tone::Text));
  knob.SetRaycastTarget(false);
  // Presses anywhere on the line move the value, not only on the thin track.
  part.AddComponent<UITouchable>();
  auto& slider = part.AddComponent<::Slider>();
  slider.SetFill(&RectOf(fill));
  slider.SetHandle(&RectOf(handle));
  slider.OnValueChanged += std::move(onChanged);
  // A quick drag along the line moves the value; it must not also turn the menu's tab.
  part.AddComponent<MenuSwipeBlocker>();
  return slider;
}

::ColorPicker& Stack::ColorPicker() {
  constexpr float HUE_WIDTH = Selectable::MinimumTarget;
  constexpr float SHADES_HEIGHT = 280;
  constexpr float MARKER = 30;
  GameObject& part = Part("ColorPicker");
  Fix(part, {-1, SHADES_HEIGHT + Theme::Gap + Theme::FieldHeight}, {1, 0});
  // A marker of two rings, dark round light, which shows on any colour.
  auto marker = [](GameObject& parent, Vec2 size) -> RectTransform& {
    GameObject& object = MakePart(parent, "Marker");
    RectOf(object).SetSizeDelta(size);
    Image& outer = object.AddComponent<Image>();
    Theme::Paint(outer, Theme::Ring(), Theme::Of(Tone::Ink));
    outer.SetRaycastTarget(false);
    GameObject& inner = MakePart(object, "Inner");
    RectOf(inner).Fill(3);
    Image& ring = inner.AddComponent<Image>();
    Theme::Paint(ring, Theme::Ring(), Theme::Of(Tone::Text));
    ring.SetRaycastTarget(false);
    return RectOf(object);
  };

  // Half a marker of room round the square and the strip, so that a marker at their edge stays in sight.
  GameObject& shadesPart = MakePart(part, "Shades");
  RectOf(shadesPart).Fill();
  RectOf(shadesPart).SetOffsetMin({MARKER / 2, Theme::FieldHeight + Theme::Gap + MARKER / 2});
  RectOf(shadesPart).SetOffsetMax({-(HUE_WIDTH + Theme::Gap + MARKER / 2), -MARKER / 2});
  Image& shades = shadesPart.AddComponent<Image>();
  for (const auto& [name, shade] :
       {std::pair("Saturation", ::ColorPicker::SaturationShade()), std::pair("Value", ::ColorPicker::ValueShade())}) {
    GameObject& layer = MakePart(shadesPart, name);
    RectOf(layer).Fill();
    Image& image = layer.AddComponent<Image>();
    image.SetSprite(shade);
    image.SetRaycastTarget(false);
  }
  RectTransform& shadesMarker = marker(shadesPart, Vec2(MARKER));

  GameObject& huePart = MakePart(part, "Hues");
  RectOf(huePart).SetAnchors(Vec2(1, 0), Vec2(1, 1));
  RectOf(huePart).SetPivot(Vec2(1, 0.5f));
  RectOf(huePart).SetOffsetMin({-HUE_WIDTH, Theme::FieldHeight + Theme::Gap + MARKER / 2});
  RectOf(huePart).SetOffsetMax({0, -MARKER / 2});
  huePart.AddComponent<Image>().SetSprite(::ColorPicker::HueSprite());
  RectTransform& hueMarker = marker(huePart, Vec2(12, 20));

  GameObject& line = MakePart(part, "Line");
  RectOf(line).SetAnchors(Vec2(0), Vec2(1, 0));
  RectOf(line).SetPivot(Vec2(0.5f, 0));
  RectOf(line).SetSizeDelta({0, Theme::FieldHeight});
  Stack row = kit::Row(line);
  GameObject& swatchPart = row.Part("Swatch");
  Fix(swatchPart, Vec2(Theme::FieldHeight), {0, 0});
  Image& swatch = swatchPart.AddComponent<Image>();
  Theme::Paint(swatch, Theme::Rounded(), Color::White);
  swatch.SetRaycastTarget(false);
  ::InputField& text = row.Field(Literal("#RRGGBB"));
  text.SetCharacterLimit(9);

  auto& picker = part.AddComponent<::ColorPicker>();
  picker.SetParts({.field = shades,
                   .fieldMarker = shadesMarker,
                   .hueStrip = RectOf(huePart),
                   .hueMarker = hueMarker,
                   .swatch = &swatch,
                   .text = &text});
  return picker;
}

kit::Badge& Stack::Badge() { return AddBadge(*object); }

kit::IconCell& Stack::IconCell(std::string_view picture) {
  GameObject& part = Part("Cell");
  Fix(part, {Theme::CellSize, Theme::CellSize + 16}, {0, 0});
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
  constexpr float PICTURE = Theme::CellSize - 28, PICTURE_TOP = 8;
  Image& glow = MakeGlow(part);
  RectOf(glow.Object()).SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
  RectOf(glow.Object()).SetSizeDelta(Vec2(PICTURE));
  RectOf(glow.Object()).SetAnchoredPosition({0, -PICTURE_TOP - PICTURE / 2});
  GameObject& pictureObject = MakePart(part, "Picture");
  RectOf(pictureObject).SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
  RectOf(pictureObject).SetPivot(Vec2(0.5f, 1));
  RectOf(pictureObject).SetSizeDelta(Vec2(PICTURE));
  RectOf(pictureObject).SetAnchoredPosition({0, -PICTURE_TOP});
  Image& image = pictureObject.AddComponent<Image>();
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  ::Label& count = Overlay(part, "Count", Literal(""), Theme::Text(TextRole::Number));
  RectOf(count.Object()).SetAnchors(Vec2(0), Vec2(1, 0));
  RectOf(count.Object()).SetPivot(Vec2(0.5f, 0));
  RectOf(count.Object()).SetSizeDelta({0, 30});
  RectOf(count.Object()).SetAnchoredPosition({0, 4});
  GameObject& ringObject = MakePart(part, "Ring");
  RectOf(ringObject).Fill();
  Image& ring = ringObject.AddComponent<Image>();
  Theme::Paint(ring, Theme::Ring(), Theme::Of(Tone::Picks));
  ring.SetRaycastTarget(false);
  GameObject& lock = MakePart(part, "Lock");
  RectOf(lock).Fill();
  Theme::Paint(lock.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.7f));
  GameObject& padlock = MakePicture(lock, "ui/lock").Object();
  RectOf(padlock).Place(Vec2(0.5f), Vec2(32));
  auto& button = part.AddComponent<::Button>();
  auto& cell = part.AddComponent<kit::IconCell>();
  cell.Wire(glow, image, count, lock, ring, button);
  if (!picture.empty()) cell.SetPicture(picture);
  return cell;
}

UITextCountdownHelper& Stack::Countdown(const Words& lead, Tone tone) {
  // It lines up as the stack's other texts do: centred in a centred column, from the left in a row's texts. A column
  // that stretches its parts across and leaves its alignment as it comes (a popup's body) has its texts centred by
  // their own alignment, the kit's, and the time is centred there too.
  const auto* outer = object->GetComponent<LinearLayoutGroup>();
  const Alignment across = outer ? outer->ChildAlignment() : Alignment::UpperLeft;
  const bool stretched = dynamic_cast<const VerticalLayoutGroup*>(outer) && across == Alignment::UpperLeft &&
                         outer->ChildControlWidth() && outer->ChildForceExpandWidth();
  const bool centred = stretched || across == Alignment::UpperCenter || across == Alignment::MiddleCenter ||
                       across == Alignment::LowerCenter;
  Stack line = Row();
  line.Object().SetName("Countdown");
  auto& group = *line.Object().GetComponent<LinearLayoutGroup>();
  group.SetSpacing(Theme::Gap / 2);
  group.SetChildForceExpand(false, false);
  // Top to top, so that a time broken in two reads on from the lead.
  group.SetChildAlignment(centred ? Alignment::UpperCenter : Alignment::UpperLeft);
  TextStyle style = Theme::Text(TextRole::Caption, tone);
  style.align = TextAlign::Left;
  style.wrap = false;
  // The lead keeps its whole width: a crowded row squeezes the time, never the blank between the two.
  ::Label& leadLabel = MakeLabel(line.Object(), "Lead", lead, style);
  leadLabel.Object().GetOrAddComponent<LayoutElement>().SetMinWidth(std::ceil(leadLabel.PreferredWidth()) + 2);
  // The time reads whole, on one line: where the row is too narrow for the lead and the time side by side, the time
  // goes under the lead rather than break between its parts or run on under what stands beside the row's texts.
  ::Label& time = MakeLabel(line.Object(), "Time", Literal(""), style);
  auto& under = line.Object().AddComponent<TimeUnderLead>();
  under.lead = leadLabel;
  under.time = time;
  under.spacing = Theme::Gap / 2;
  auto& countdown = time.Object().AddComponent<UITextCountdownHelper>();
  countdown.TimerTextComponent = time;
  countdown.useDayStringFormat = true;
  return countdown;
}

kit::ListRow& Stack::ListRow(std::string_view picture, const Words& title, const Words& subtitle) {
  return BuildRow(Part("Row"), picture, title, subtitle, false);
}

kit::ListRow& Stack::DescribedRow(std::string_view picture, const Words& title, const Words& description) {
  return BuildRow(Part("Row"), picture, title, description, true);
}

kit::TabStrip& Stack::TabStrip(const std::vector<Words>& tabs) {
  GameObject& part = Part("Tabs");
  // Its height is its rows': one, or two where the tabs at their ease would not fit across.
  Fix(part, {-1, -1}, {1, 0});
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel));
  part.AddComponent<kit::TabRows>();
  auto& strip = part.AddComponent<kit::TabStrip>();
  // The tabs are one set: one that shrinks to fit its name shrinks the others' names with it.
  auto& oneSize = part.AddComponent<kit::OneTextSize>();
  for (size_t index = 0; index < tabs.size(); ++index) {
    GameObject& tab = MakePart(part, "Tab" + std::to_string(index));
    Image& face = tab.AddComponent<Image>();
    Theme::Paint(face, Theme::Rounded(), Theme::Of(Tone::Card));
    ::Label& caption = Overlay(tab, "Caption", tabs[index], Shrinking(Theme::Text(TextRole::Heading, Tone::Muted)));
    // The caption keeps clear of the face's rounded sides, so that even shrunk to fit it never runs edge to edge.
    RectOf(caption.Object()).SetSizeDelta({-2 * kit::TabRoom::Beside, 0});
    // Each tab is at least as wide as its caption's longest word at the smallest size, so that a strip of many tabs
    // in a narrow column gives the long names more room rather than break them; its height and its share of spare
    // room are fixed.
    Fix(tab, {-1, Theme::TabHeight}, {1, 1});
    tab.AddComponent<kit::TabRoom>().Wire(caption);
    oneSize.Add(caption);
    strip.AddTab(tab.AddComponent<::Button>(), face, caption);
  }
  return strip;
}

::InputField& Stack::Field(const Words& placeholder, bool password) {
  GameObject& part = Part("Field");
  Fix(part, {-1, Theme::FieldHeight}, {1, 0});
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink));
  GameObject& edge = MakePart(part, "Edge");
  RectOf(edge).Fill();
  Image& ring = edge.AddComponent<Image>();
  Theme::Paint(ring, Theme::Ring(), Theme::Of(Tone::Edge));
  ring.SetRaycastTarget(false);
  TextStyle style = Theme::Text(TextRole::Body, Tone::Text);
  style.align = TextAlign::Left;
  style.wrap = false;
  style.rich = false;
  ::Label& shown = Overlay(part, "Text", Literal(""), style);
  RectOf(shown.Object()).Fill(16);
  style.color = Theme::Of(Tone::Muted);
  ::Label& hint = Overlay(part, "Placeholder", placeholder, style);
  RectOf(hint.Object()).Fill(16);
  GameObject& caret = MakePart(part, "Caret");
  RectOf(caret).SetAnchors(Vec2(0, 0.5f), Vec2(0, 0.5f));
  RectOf(caret).SetSizeDelta({CARET_WIDTH, style.size * 1.2f});
  Image& caretImage = caret.AddComponent<Image>();
  caretImage.SetColor(Theme::Of(Tone::Picks));
  caretImage.SetRaycastTarget(false);
  auto& field = part.AddComponent<::InputField>();
  field.SetParts(shown, hint, RectOf(caret));
  field.SetPassword(password);
  return field;
}

::Image& Stack::Picture(std::string_view picture, float size) {
  Image& image = MakePicture(*object, picture);
  Fix(image.Object(), Vec2(size), {0, 0});
  return image;
}

// Notes

::Label& Stack::EmptyNote(const Words& howToFill) {
  Stack card = Card();
  card.Object().SetName("EmptyNote");
  card.Object().GetComponent<::Image>()->SetColor(Theme::Of(Tone::Panel));
  return card.Body(howToFill, Tone::Muted);
}

::Label& Stack::LockedNote(const Words& whatUnlocks) {
  Stack card = Card();
  card.Object().SetName("LockedNote");
  card.Object().GetComponent<::Image>()->SetColor(Theme::Of(Tone::Panel));
  card.Picture("ui/lock", SMALL_PICTURE);
  return card.Body(whatUnlocks, Tone::Muted);
}

::Label& Stack::WaitNote(const Words& waiting, const Words& unreachable) {
  ::Label& note = Body(waiting, Tone::Text);
  note.Object().SetName("WaitNote");
  note.Object().AddComponent<ServiceWait>().Set(note, waiting, unreachable);
  return note;
}

// Containers

Stack Stack::Row() {
  GameObject& part = Part("Row");
  Linear(part, false, Theme::Gap);
  return Stack(part);
}

Stack Stack::Column() {
  GameObject& part = Part("Column");
  Linear(part, true, Theme::Gap);
  return Stack(part);
}

Stack Stack::Card() {
  GameObject& part = Part("Card");
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Card));
  Linear(part, true, Theme::Gap);
  return Stack(part).PadAsCard();
}

Stack Stack::Grid(float cellSize) {
  GameObject& part = Part("Grid");
  auto& grid = part.AddComponent<kit::Grid>();
  grid.SetCellSize({cellSize, cellSize + 16});
  grid.SetSpacing(Theme::Gap);
  return Stack(part);
}

UIGridLayout& Stack::BalancedGrid(int rows, int perLine) {
  GameObject& part = Part("BalancedGrid");
  auto& column = Linear(part, true, Theme::Gap);
  column.SetChildForceExpand(false, false);
  column.SetChildControlSize(true, true);
  auto& grid = part.AddComponent<UIGridLayout>();
  grid.autoBalance = true;
  grid.numElementsPerLine = perLine;
  for (int index = 0; index < rows; ++index) AddBalancedRow(grid);
  return grid;
}

UIGridLayout& Stack::FittedGrid(Vec2 cellSize) {
  // Until its first layout the grid's width is unknown; it fits its rows once it has one.
  UIGridLayout& grid = BalancedGrid(1, 5);
  grid.Object().SetName("FittedGrid");
  // Four cells over a width of three read better as two and two.
  grid.minElementsBeforeAutobalance = 3;
  auto& fit = grid.Object().AddComponent<FitRows>();
  fit.grid = grid;
  fit.cellSize = cellSize;
  fit.spacing = Theme::Gap;
  // The grid asks for one cell's width and takes what it is given, so a narrower window can narrow it; its rows fit
  // themselves to that width.
  auto& element = grid.Object().AddComponent<LayoutElement>();
  element.SetMinWidth(cellSize.x);
  element.SetPreferredWidth(cellSize.x);
  element.SetFlexibleWidth(1);
  return grid;
}

void AddBalancedRow(UIGridLayout& grid) {
  GameObject& rowObject = MakePart(grid.Object(), "Row" + std::to_string(grid.layouts.size()));
  auto& row = Linear(rowObject, false, Theme::Gap);
  row.SetChildForceExpand(false, false);
  grid.layouts.emplace_back(row);
  rowObject.SetActive(false);
}

Stack GridSlot(UIGridLayout& grid) {
  const auto* fit = grid.Object().GetComponent<FitRows>();
  const Vec2 size = fit ? fit->cellSize : Vec2(Theme::CellSize, Theme::CellSize + 16);
  GameObject& slot = MakePart(grid.Object(), "Slot");
  Fix(slot, size, {0, 0});
  Linear(slot, false, 0);
  grid.AddObject(RectOf(slot), false);
  return Stack(slot);
}

Stack Stack::Scroll() {
  GameObject& part = Part("Scroll");
  Fix(part, {-1, 120}, {1, 1});
  // Invisible, but it takes the drags that land between rows.
  part.AddComponent<UITouchable>();
  part.AddComponent<RectClip>();
  auto& scroll = part.AddComponent<ScrollView>();
  GameObject& content = MakePart(part, "Content");
  RectOf(content).SetAnchors(Vec2(0, 1), Vec2(1, 1));
  RectOf(content).SetPivot(Vec2(0.5f, 1));
  RectOf(content).SetSizeDelta({0, 0});
  auto& column = Linear(content, true, Theme::Gap);
  column.SetPadding({.left = 0, .right = 0, .top = 2, .bottom = 8});
  content.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                   ContentSizeFitter::Fit::PreferredSize);
  scroll.SetContent(&RectOf(content));
  scroll.SetDirections(false, true);
  part.AddComponent<UIScrollRectSensitivity>();
  // A column too short for what stands above the list scrolls as one page instead of squeezing the list shut.
  part.AddComponent<FoldingLeadIn>();
  // Rows that change under a list left part way down (a reward collected) leave it at rest on whole rows.
  part.AddComponent<RestOnRows>();
  AddOverflowSlider(part);
  return Stack(content);
}

namespace {

/// The colour a list stands on: that of the nearest solid picture it lies in (a panel or a card), else the panel's.
Color Underneath(const GameObject& scrollPart) {
  for (const GameObject* above = scrollPart.Parent(); above; above = above->Parent()) {
    const auto* picture = above->GetComponent<Image>();
    if (picture && picture->GetColor().a > 0.99f) return picture->GetColor();
  }
  return Theme::Of(Tone::Panel);
}

/// Bands across the view's foot, each more solid than the one above, in the colour the list stands on.
GameObject& FootFade(GameObject& scrollPart) {
  constexpr int BANDS = 8;
  constexpr float BAND = 5;
  GameObject& fade = MakePart(scrollPart, "FootFade");
  RectTransform& rect = RectOf(fade);
  rect.SetAnchors(Vec2(0, 0), Vec2(1, 0));
  rect.SetPivot(Vec2(0.5f, 0));
  rect.SetOffsetMin(Vec2(0, 0));
  rect.SetOffsetMax(Vec2(0, BANDS * BAND));
  fade.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  const Color under = Underneath(scrollPart);
  for (int band = 0; band < BANDS; ++band) {
    GameObject& strip = MakePart(fade, "Band");
    RectTransform& at = RectOf(strip);
    at.SetAnchors(Vec2(0, 0), Vec2(1, 0));
    at.SetPivot(Vec2(0.5f, 0));
    at.SetOffsetMin(Vec2(0, static_cast<float>(band) * BAND));
    at.SetOffsetMax(Vec2(0, static_cast<float>(band + 1) * BAND));
    Image& shade = strip.AddComponent<Image>();
    shade.SetColor(under.WithAlpha(static_cast<float>(BANDS - band) / BANDS * 0.95f));
    shade.SetRaycastTarget(false);
  }
  fade.SetActive(false);
  return fade;
}

}  // namespace

OverflowSlider& AddOverflowSlider(GameObject& scrollPart) {
  // Where the rows run past the view (a page turned sideways, its lead-in folded in), they end at its edge: a slider
  // down the edge says that they go on and scroll. It shows only while they do, and the rows make way for it.
  constexpr float WIDTH = 8;
  auto [slider, knob] = EdgeSlider(scrollPart, WIDTH);
  auto& link = slider.Object().AddComponent<UIScrollSlider>();
  link.targetSlider = slider;
  link.scrollRect = *scrollPart.GetComponent<ScrollView>();
  link.handleImage = knob;
  link.initOnStart = true;
  slider.Object().SetActive(false);
  auto& overflow = scrollPart.AddComponent<OverflowSlider>();
  overflow.slider = slider.Object();
  overflow.room = WIDTH + Theme::Gap / 2;
  overflow.foot = FootFade(scrollPart);
  return overflow;
}

Stack Stack::FittedScroll() {
  Stack rows = Scroll();
  rows.Object().Parent()->AddComponent<kit::ScrollToContent>();
  return rows;
}

UIScrollSlider& Stack::ScrollSlider() const {
  constexpr float WIDTH = 12;
  GameObject& scrollPart = *object->Parent();
  // This slider shows always, in place of the one that shows only while the rows run past the view.
  if (auto* overflow = scrollPart.GetComponent<kit::OverflowSlider>()) {
    if (overflow->slider) Destroy(*overflow->slider);
    if (overflow->foot) Destroy(*overflow->foot);
    Destroy(*overflow);
  }
  // The rows keep clear of the slider.
  RectOf(*object).SetOffsetMax(Vec2(-(WIDTH + Theme::Gap / 2), RectOf(*object).OffsetMax().y));
  auto [slider, knob] = EdgeSlider(scrollPart, WIDTH);
  auto& link = slider.Object().AddComponent<UIScrollSlider>();
  link.targetSlider = slider;
  link.scrollRect = *scrollPart.GetComponent<ScrollView>();
  link.handleImage = knob;
  return link;
}

Stack& Stack::Pad(float units) {
  const int inset = static_cast<int>(units);
  if (auto* group = object->GetComponent<LinearLayoutGroup>()) {
    group->SetPadding({.left = inset, .right = inset, .top = inset, .bottom = inset});
  }
  return *this;
}

Stack& Stack::PadAsCard(float ends) {
  const int side = static_cast<int>(Theme::Inset), end = static_cast<int>(ends);
  if (auto* group = object->GetComponent<LinearLayoutGroup>()) {
    group->SetPadding({.left = side, .right = side, .top = end, .bottom = end});
  }
  return *this;
}

void Stack::Space(float size) {
  GameObject& part = Part("Space");
  if (size < 0) {
    Fix(part, {0, 0}, {1, 1});
  } else {
    Fix(part, Vec2(size), {0, 0});
  }
}

// Roots

EdgeSliderParts EdgeSlider(GameObject& scrollPart, float width) {
  GameObject& part = MakePart(scrollPart, "ScrollSlider");
  part.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(part).SetAnchors(Vec2(1, 0), Vec2(1, 1));
  RectOf(part).SetPivot(Vec2(1, 0.5f));
  RectOf(part).SetSizeDelta({width, 0});
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink));
  // The handle keeps half its length from the ends, so that it never leaves the track at the top or the bottom.
  GameObject& handleArea = MakePart(part, "HandleArea");
  RectOf(handleArea).Fill();
  RectOf(handleArea).SetOffsetMin({0, EDGE_HANDLE / 2});
  RectOf(handleArea).SetOffsetMax({0, -EDGE_HANDLE / 2});
  GameObject& handle = MakePart(handleArea, "Handle");
  RectOf(handle).SetSizeDelta({0, EDGE_HANDLE});
  Image& knob = handle.AddComponent<Image>();
  Theme::Paint(knob, Theme::Rounded(), Theme::Of(Tone::Edge));
  knob.SetRaycastTarget(false);
  auto& slider = part.AddComponent<::Slider>();
  slider.SetVertical(true);
  slider.SetHandle(&RectOf(handle));
  return {slider, knob};
}

Stack Column(GameObject& object) {
  if (!object.GetComponent<LinearLayoutGroup>()) Linear(object, true, Theme::Gap);
  return Stack(object);
}

Stack Row(GameObject& object) {
  if (!object.GetComponent<LinearLayoutGroup>()) Linear(object, false, Theme::Gap);
  return Stack(object);
}

GameObject& MakeCanvas(std::string_view name, int order) {
  GameObject& object = GameObject::Create(std::string(name));
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(order);
  object.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  object.AddComponent<CanvasRaycaster>();
  object.AddComponent<Orientation>().SetRole(Orientation::Role::Canvas);
  return object;
}

Stack MenuArea(GameObject& canvas) {
  GameObject& area = MakePart(canvas, "MenuArea");
  area.AddComponent<Image>().SetColor(Theme::Of(Tone::Panel));
  area.AddComponent<Orientation>().SetRole(Orientation::Role::MenuArea);
  auto& column = Linear(area, true, 0);
  column.SetChildForceExpand(true, false);
  return Stack(area);
}

void BetweenBars(GameObject& window) {
  window.GetOrAddComponent<Orientation>().SetRole(Orientation::Role::BetweenBars);
}

void ShowPayable(::Button& button, bool payable, Tone tone) {
  if (auto* face = button.Object().GetComponent<Image>()) face->SetColor(Theme::Of(payable ? tone : Tone::Edge));
  auto* caption = button.Object().GetComponentInChildren<::Label>(true);
  const Color text = Theme::Of(payable ? Theme::TextOn(tone) : Tone::Muted);
  // Screens call this every frame; an unchanged caption is left alone so that it is not laid out again.
  if (!caption || caption->Style().color == text) return;
  TextStyle style = caption->Style();
  style.color = text;
  caption->SetStyle(style);
}

void MarkChosen(::Button& choice, bool chosen) {
  const Tone tone = chosen ? Tone::Picks : Tone::Edge;
  if (auto* face = choice.Object().GetComponent<Image>()) face->SetColor(Theme::Of(tone));
  auto* caption = choice.Object().GetComponentInChildren<::Label>(true);
  const Color text = Theme::Of(Theme::TextOn(tone));
  if (!caption || caption->Style().color == text) return;
  TextStyle style = caption->Style();
  style.color = text;
  caption->SetStyle(style);
}

}  // namespace kit
