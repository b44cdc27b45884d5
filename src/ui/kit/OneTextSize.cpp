#include "ui/kit/OneTextSize.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace kit {

namespace {

float ScaleOf(const Label& caption) {
  const Canvas* canvas = caption.GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace

void OneTextSize::Add(Label& caption) {
  if (!caption.Style().autoSize) return;
  for (const Member& member : members) {
    if (member.caption.Get() == &caption) return;
  }
  members.push_back({caption, caption.Style().maxSize});
  measured.clear();
}

namespace {

/// A caption's own box may follow its text; the part it stands in (its button) does not.
Vec2 RoomOf(const Label& caption) {
  GameObject* holder = caption.Object().Parent();
  return holder ? RectOf(*holder).Size() : caption.Rect().Size();
}

/// The very same figure: told apart as their written forms would be, a negative zero from zero among them.
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

}  // namespace

std::vector<OneTextSize::Measure> OneTextSize::Measures(bool withTexts) const {
  std::vector<Measure> found;
  for (const Member& member : members) {
    const Label& caption = *member.caption;
    if (!caption.Object().ActiveInHierarchy()) continue;
    Measure& measure = found.emplace_back();
    if (withTexts) {
      measure.text = caption.Text();
      measure.box = caption.Rect().Size();
      measure.maxSize = caption.Style().maxSize;
    }
    measure.room = RoomOf(caption);
    measure.scale = ScaleOf(caption);
  }
  return found;
}

bool OneTextSize::Still(const std::vector<Measure>& known, bool withTexts) const {
  size_t at = 0;
  for (const Member& member : members) {
    const Label& caption = *member.caption;
    if (!caption.Object().ActiveInHierarchy()) continue;
    if (at == known.size()) return false;
    const Measure& was = known[at++];
    if (withTexts && (caption.Text() != was.text || !Same(caption.Rect().Size(), was.box) ||
                      !Same(caption.Style().maxSize, was.maxSize))) {
      return false;
    }
    if (!Same(RoomOf(caption), was.room) || !Same(ScaleOf(caption), was.scale)) return false;
  }
  return at == known.size();
}

void OneTextSize::LateUpdate() {
  std::erase_if(members, [](const Member& member) { return !member.caption; });
  // Worked out again only when a caption changed: its text, its box, the screen's scale, or its style by another hand.
  if (Still(measured)) return;
  float least = std::numeric_limits<float>::infinity();
  for (const Member& member : members) {
    const Label& caption = *member.caption;
    if (!caption.Object().ActiveInHierarchy() || caption.Text().empty()) continue;
    TextStyle own = caption.Style();
    own.maxSize = member.builtMax;
    least = std::min(least, LayoutText(caption.Text(), own, caption.Rect().Size(), ScaleOf(caption)).size);
  }
  if (steady && std::isfinite(least)) {
    // Kept while the parts the figures stand in keep their size: a new size, or a new scale, starts again from what
    // the figures need there.
    if (Still(keptFor, false) && kept > 0) least = std::min(least, kept);
    kept = least;
    keptFor = Measures(false);
  }
  for (const Member& member : members) {
    TextStyle style = member.caption->Style();
    const float size = std::isfinite(least) ? std::clamp(least, style.minSize, member.builtMax) : member.builtMax;
    if (style.maxSize == size) continue;
    style.maxSize = size;
    member.caption->SetStyle(style);
  }
  measured = Measures();
}

}  // namespace kit
