#include "ui/kit/OneTextSize.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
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
  members.push_back({caption, caption.Style().maxSize});
  measured.clear();
}

std::string OneTextSize::Key(bool withTexts) const {
  std::string key;
  for (const Member& member : members) {
    const Label& caption = *member.caption;
    if (!caption.Object().ActiveInHierarchy()) continue;
    if (withTexts) {
      const Vec2 box = caption.Rect().Size();
      key += fmt::format("{}|{}x{}|{}|", caption.Text(), box.x, box.y, caption.Style().maxSize);
    }
    // A caption's own box may follow its text; the part it stands in (its button) does not.
    GameObject* holder = caption.Object().Parent();
    const Vec2 room = holder ? RectOf(*holder).Size() : caption.Rect().Size();
    key += fmt::format("{}x{}|{}\n", room.x, room.y, ScaleOf(caption));
  }
  return key;
}

void OneTextSize::LateUpdate() {
  std::erase_if(members, [](const Member& member) { return !member.caption; });
  // Worked out again only when a caption changed: its text, its box, the screen's scale, or its style by another hand.
  if (Key() == measured) return;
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
    const std::string boxes = Key(false);
    if (boxes == keptFor && kept > 0) least = std::min(least, kept);
    kept = least;
    keptFor = boxes;
  }
  for (const Member& member : members) {
    TextStyle style = member.caption->Style();
    const float size = std::isfinite(least) ? std::clamp(least, style.minSize, member.builtMax) : member.builtMax;
    if (style.maxSize == size) continue;
    style.maxSize = size;
    member.caption->SetStyle(style);
  }
  measured = Key();
}

}  // namespace kit
