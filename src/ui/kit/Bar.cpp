/*
 * Sizes a bar's fill from a share of its track, pairs such a bar with a written count, and puts a
 * count disc on an object's corner. Each Wire has to run before the setters, which use the parts
 * it stores without checking them. A new value, or a text that appears or vanishes, leads to
 * PlaceFill, which reads the track's current size; LateUpdate repeats it when the width has
 * changed since.
 */
#include "ui/kit/Bar.h"

#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Parts.h"

namespace kit {

namespace {
constexpr float FILL_INSET = Bar::FillInset;
constexpr float TEXT_BAR_HEIGHT = Bar::TextBarHeight;
constexpr float STRIP_HEIGHT = Bar::StripHeight;
}  // namespace

void Bar::Wire(Image& track, Image& fill, Label& text, Tone tone) {
  this->track = &track;
  this->fill = &fill;
  this->text = &text;
  RectOf(fill.Object()).SetPivot(Vec2(0, 0.5f));
  SetTone(tone);
  SetValue(0);
}

void Bar::SetValue(float value) {
  this->value = Clamp01(value);
  PlaceFill();
  // Below the width of its two end caps the fill would fold over itself.
  fill->Object().SetActive(this->value > 0);
}

float Bar::FillWidth(float trackWidth, float trackHeight, float value, bool strip) {
  const float room = std::max(0.0f, trackWidth - 2 * FILL_INSET);
  if (value <= 0) return 0;
  // Any progress shows: at least as long as the fill is tall, so that a small share is a short bar and not a dot.
  const float tall = strip ? STRIP_HEIGHT : std::max(0.0f, trackHeight - 2 * FILL_INSET);
  // A plain track of 200 by 34 has room 194 and a fill 28 tall: 0.05 gives 9.7, raised to 28,
  // while 0.5 gives 97. The outer min keeps that raised length inside a very short track.
  return std::min(room, std::max(value * room, tall));
}

void Bar::PlaceFill() {
  RectTransform& rect = RectOf(fill->Object());
  const Vec2 size = RectOf(Object()).Size();
  placedWidth = size.x;
  // Both anchors sit on the left edge, so the offsets are lengths from there and the fill does not
  // stretch with the track by itself.
  rect.SetAnchors(Vec2(0), {0, strip ? 0.0f : 1.0f});
  rect.SetOffsetMin(Vec2(FILL_INSET));
  rect.SetOffsetMax(
      {FILL_INSET + FillWidth(size.x, size.y, value, strip), strip ? FILL_INSET + STRIP_HEIGHT : -FILL_INSET});
  RectTransform& words = RectOf(text->Object());
  words.SetOffsetMin({0, strip ? FILL_INSET + STRIP_HEIGHT : 0.0f});
}

void Bar::LateUpdate() {
  // The fill's length is set in units of the track, which a layout may resize after the value was set.
  if (RectOf(Object()).Size().x != placedWidth) PlaceFill();
}

void Bar::SetTone(Tone tone) {
  this->tone = tone;
  fill->SetColor(Theme::Of(tone));
}

void Bar::SetText(const Words& words) {
  words.ShowOn(*text);
  // True only when the text has just appeared or vanished, so changing one text for another does
  // not place the fill again.
  if (strip != !text->Text().empty()) {
    strip = !strip;
    PlaceFill();
  }
  if (auto* element = Object().GetComponent<LayoutElement>(); element && !text->Text().empty()) {
    // Heights are only raised here; clearing the text later does not lower them.
    element->SetPreferredHeight(std::max(element->PreferredHeight(), TEXT_BAR_HEIGHT));
    element->SetMinHeight(std::max(element->MinHeight(), TEXT_BAR_HEIGHT));
  }
}

void ProgressLine::Wire(kit::Bar& bar, Label& count) {
  this->bar = &bar;
  this->count = &count;
}

void ProgressLine::Show(double have, double whole) {
  // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
  // allow. 12 of 10 shows as 10.
  const double shown = std::clamp(have, 0.0, std::max(0.0, whole));
  bar->SetValue(whole > 0 ? static_cast<float>(shown / whole) : 0);
  count->SetText(GUIUtil::OutOf(shown, whole));
}

void Badge::Wire(Image& disc, Label& text) {
  this->disc = &disc;
  this->text = &text;
  SetCount(0);
}

void Badge::SetCount(int count) {
  this->count = count;
  // 150 is written as 99, though Count() still returns 150.
  text->SetText(count > 0 ? std::to_string(std::min(count, 99)) : "");
  RectOf(Object()).SetSizeDelta(Vec2(count > 0 ? Theme::BadgeSize : Theme::BadgeSize * 0.7f));
  Object().SetActive(count != 0);
}

Badge& AddBadge(GameObject& object) {
  GameObject& part = MakePart(object, "Badge");
  // Keeps a layout group on the object from placing the badge among its other children.
  part.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(part).SetAnchors(Vec2(1), Vec2(1));
  RectOf(part).SetPivot(Vec2(0.5f));
  RectOf(part).SetAnchoredPosition({-6, -6});
  RectOf(part).SetSizeDelta(Vec2(Theme::BadgeSize));
  Image& disc = part.AddComponent<Image>();
  Theme::Paint(disc, Theme::Disc(), Theme::Of(Tone::Warning));
  disc.SetRaycastTarget(false);
  TextStyle style = Theme::Text(TextRole::Number);
  style.size = Theme::SmallestText;
  Label& text = MakeLabel(part, "Count", Literal(""), style);
  RectOf(text.Object()).Fill();
  auto& badge = part.AddComponent<Badge>();
  badge.Wire(disc, text);
  return badge;
}

}  // namespace kit
