#include "ui/kit/Room.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "ui/behaviours/UIHiddenUnderScreens.h"

namespace kit {

Rect ScreenRectOf(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  Vec2 low(corners[0]), high(corners[0]);
  for (const Vec3& corner : corners) {
    low = glm::min(low, Vec2(corner));
    high = glm::max(high, Vec2(corner));
  }
  return Rect::FromCorners(low, high);
}

Rect DrawnRect(const PlacedGraphic& placed) {
  // A picture fitted into a wider or taller rectangle covers only the part its sprite fills.
  const auto* image = ComponentCast<Image>(placed.graphic);
  const Rect local = image ? image->DrawnArea() : placed.graphic->Rect().LocalRect();
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Vec2& corner :
       {local.Min(), local.Max(), Vec2(local.Min().x, local.Max().y), Vec2(local.Max().x, local.Min().y)}) {
    const Vec2 onScreen(placed.toScreen * Vec4(corner, 0, 1));
    low = glm::min(low, onScreen);
    high = glm::max(high, onScreen);
  }
  return Rect::FromCorners(low, high);
}

namespace {

/// Whether `object` is drawn at all: no canvas it stands on is switched off and no group over it fades it out.
bool Drawn(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* at = &object; at; at = at->Parent()) {
    if (const auto* canvas = at->GetComponent<Canvas>(); canvas && !canvas->Enabled()) return false;
    if (const auto* group = at->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha > 0.05f;
}

}  // namespace

std::vector<Rect> KeptInSight::Shown() { return ShownWithin(std::nullopt); }

std::vector<Rect> KeptInSight::Shown(const Rect& within) { return ShownWithin(within); }

std::vector<Rect> KeptInSight::ShownWithin(const std::optional<Rect>& within) {
  std::vector<Rect> found;
  for (const KeptInSight* card : all) {
    if (!card->Object().ActiveInHierarchy()) continue;
    const RectTransform* rect = card->Object().GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect area = ScreenRectOf(*rect);
    if (area.width <= 0 || area.height <= 0) continue;
    if (within && !(area.x < within->x + within->width && within->x < area.x + area.width &&
                    area.y < within->y + within->height && within->y < area.y + area.height)) {
      continue;
    }
    // A card stepped out of sight (under the open block-sync panel, through a fight) leaves its place free. Asked
    // only of the cards where they are wanted: the look goes up through every part above the card.
    if (!Drawn(card->Object())) continue;
    // A card under a menu or a popup is not in sight, and what stands over that screen may cover it: its middle
    // tells, as its edge may touch the menus beside it.
    if (UIHiddenUnderScreens::IsCoveredAt(card->Object(), Vec3(area.Center(), 0), &card->Object())) continue;
    found.push_back(area);
  }
  return found;
}

void KeptInSight::OnEnable() {
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void KeptInSight::OnDisable() { std::erase(all, this); }

std::vector<Rect> StandsOverScreens::Shown() {
  std::vector<Rect> found;
  for (const StandsOverScreens* line : all) {
    if (!line->Object().ActiveInHierarchy() || !Drawn(line->Object())) continue;
    const RectTransform* rect = line->Object().GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect area = ScreenRectOf(*rect);
    if (area.width > 0 && area.height > 0) found.push_back(area);
  }
  return found;
}

void StandsOverScreens::OnEnable() {
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void StandsOverScreens::OnDisable() { std::erase(all, this); }

namespace {

bool Apart(const Rect& box, const Rect& other, float margin) {
  return box.x + box.width + margin <= other.x || other.x + other.width + margin <= box.x ||
         box.y + box.height + margin <= other.y || other.y + other.height + margin <= box.y;
}

}  // namespace

float OverhangBelow(const RectTransform& rect) {
  const Rect box = ScreenRectOf(rect);
  if (box.height <= 0 || rect.Size().y <= 0) return 0;
  float lowest = box.y;
  for (const Graphic* drawn : rect.Object().GetComponentsInChildren<Graphic>()) {
    if (!drawn->Enabled()) continue;
    lowest = std::min(lowest, ScreenRectOf(RectOf(drawn->Object())).y);
  }
  // Screen pixels back to the card's own units.
  return (box.y - lowest) * rect.Size().y / box.height;
}

KeptInside& KeptInside::Place(GameObject& object, Vec2 anchor, Vec2 size, Vec2 position, float margin) {
  RectOf(object).Place(anchor, size, position);
  auto& inside = object.GetOrAddComponent<KeptInside>();
  inside.size = size;
  inside.position = position;
  inside.margin = margin;
  inside.Fit();
  return inside;
}

void KeptInside::Fit() {
  RectTransform& rect = RectOf(Object());
  const RectTransform* parent = rect.ParentRect();
  if (!parent) return;
  const Rect area = parent->LocalRect();
  const Vec2 room = glm::max(Vec2(0), area.Size() - 2 * margin);
  const Vec2 fitted = glm::min(size, room);
  if (rect.SizeDelta() != fitted) rect.SetSizeDelta(fitted);
  // Where the box would stand at its own place, in the parent's space, and the least move that keeps it inside.
  const Vec2 anchorAt = area.Min() + rect.AnchorMin() * area.Size();
  const Vec2 low = anchorAt + position - rect.Pivot() * fitted;
  const Rect box{low.x, low.y, fitted.x, fitted.y};
  const Rect kept = KeepWithinMargins(box, area, margin);
  const Vec2 at = position + Vec2(kept.x - box.x, kept.y - box.y);
  if (rect.AnchoredPosition() != at) rect.SetAnchoredPosition(at);
}

Rect KeepWithinMargins(Rect box, const Rect& area, float margin, const std::vector<Rect>& apart) {
  const auto keep = [margin](float at, float size, float from, float room) {
    const float least = from + margin, most = from + room - margin - size;
    return least <= most ? std::clamp(at, least, most) : from + (room - size) / 2;
  };
  box.x = keep(box.x, box.width, area.x, area.width);
  box.y = keep(box.y, box.height, area.y, area.height);
  const auto clear = [&](const Rect& at) {
    if (at.x < area.x + margin - 0.5f || at.x + at.width > area.x + area.width - margin + 0.5f) return false;
    if (at.y < area.y + margin - 0.5f || at.y + at.height > area.y + area.height - margin + 0.5f) return false;
    return std::all_of(apart.begin(), apart.end(), [&](const Rect& other) { return Apart(at, other, margin); });
  };
  if (apart.empty() || clear(box)) return box;
  // Each way out of each card in the way, and then out of the next one it meets: the shortest shift that clears
  // them all.
  std::optional<Rect> best;
  float shortest = std::numeric_limits<float>::max();
  std::vector<Rect> tried = {box};
  for (size_t round = 0; round <= apart.size() && !tried.empty(); ++round) {
    std::vector<Rect> next;
    for (const Rect& at : tried) {
      for (const Rect& other : apart) {
        if (Apart(at, other, margin)) continue;
        for (const Vec2& shift :
             {Vec2(other.x - margin - (at.x + at.width), 0), Vec2(other.x + other.width + margin - at.x, 0),
              Vec2(0, other.y - margin - (at.y + at.height)), Vec2(0, other.y + other.height + margin - at.y)}) {
          Rect moved = at;
          moved.x += shift.x;
          moved.y += shift.y;
          const float far = std::abs(moved.x - box.x) + std::abs(moved.y - box.y);
          if (far >= shortest) continue;
          if (clear(moved)) {
            best = moved;
            shortest = far;
          } else {
            next.push_back(moved);
          }
        }
      }
    }
    tried = std::move(next);
    if (tried.size() > 256) tried.resize(256);
  }
  return best.value_or(box);
}

namespace {

/// Whether `box` would meet `panel` going straight up or down.
bool Across(const Rect& box, const Rect& panel, float margin) {
  return box.x < panel.x + panel.width + margin && panel.x < box.x + box.width + margin;
}

/// The panels across a box's way up and down, lowest first, asked how far the box may rise from a start before its top
/// comes within `margin` of a panel over it or leaves `area`: none when it lies on a panel. Each start is answered by
/// two searches, not by a look at every panel: a label rising from a tap weighs dozens of starts against as many
/// panels.
class PanelsAcross {
 public:
  /// Keeps `across`, lowest first, and `reach` (of no matter what content) for as long as it lives.
  PanelsAcross(const std::vector<Rect>& across, std::vector<float>& reaches, float margin)
      : panels(across), reach(reaches), margin(margin) {
    // The highest that any panel from the lowest up to each reaches, with the margin.
    reach.clear();
    for (const Rect& panel : panels) {
      const float top = panel.y + panel.height + margin;
      reach.push_back(reach.empty() ? top : std::max(reach.back(), top));
    }
  }
  std::optional<float> RoomOver(const Rect& box, const Rect& area) const {
    const float top = box.y + box.height;
    // Across its way, a panel meets the box unless it stands wholly over or under it with the margin between.
    const auto under = std::ranges::partition_point(panels, [&](const Rect& panel) { return panel.y < top + margin; });
    const auto below = static_cast<size_t>(under - panels.begin());
    if (below > 0 && reach[below - 1] > box.y) return std::nullopt;
    float room = area.y + area.height - top;
    // The lowest panel over its top stops it first.
    const auto over = std::ranges::partition_point(panels, [&](const Rect& panel) { return panel.y < top; });
    if (over != panels.end()) room = std::min(room, over->y - margin - top);
    return room;
  }

 private:
  const std::vector<Rect>& panels;
  std::vector<float>& reach;
  float margin;
};

}  // namespace

PanelsToKeepOff::PanelsToKeepOff(std::vector<Rect> panels) : asFound(std::move(panels)) {
  std::vector<uint32_t> order(asFound.size());
  std::iota(order.begin(), order.end(), 0u);
  std::ranges::sort(order, {}, [this](uint32_t found) { return asFound[found].y; });
  lowestFirst.reserve(order.size());
  ranks.resize(order.size());
  for (uint32_t rank = 0; rank < order.size(); ++rank) {
    lowestFirst.push_back(asFound[order[rank]]);
    ranks[order[rank]] = rank;
  }
}

std::optional<Rising> RiseClear(const Rect& box, float rise, const Rect& area, float margin,
                                const std::vector<Rect>& panels) {
  return RiseClear(box, rise, area, margin, PanelsToKeepOff(panels));
}

std::optional<Rising> RiseClear(const Rect& box, float rise, const Rect& area, float margin,
                                const PanelsToKeepOff& panels) {
  // Where it is, just under each panel in its way (with the whole rise below it) and just over each (off the one it
  // would start on): the nearest start with the whole way clear, else the one with the most room.
  // It only moves up and down: a panel beside its way is apart from it wherever it starts, and can be left out.
  // A label's way is weighed at a dozen spots in a row: the lists are kept from one call to the next rather than
  // made anew each time, and the panels come sorted, so that those in the way are picked out lowest first. Which of
  // two panels level with each other comes first changes no answer. Main thread only, like the canvases it reads.
  // Those in the way are looked for once, in the order found, each marked by its place lowest first: the marks read
  // in turn give them sorted.
  static std::vector<Rect> across, sorted;
  static std::vector<float> reach, starts;
  static std::vector<uint64_t> marked;
  const std::vector<Rect>& found = panels.AsFound();
  const std::vector<uint32_t>& ranks = panels.Ranks();
  marked.assign((found.size() + 63) / 64, 0);
  across.clear();
  for (size_t index = 0; index < found.size(); ++index) {
    if (!Across(box, found[index], margin)) continue;
    across.push_back(found[index]);
    marked[ranks[index] / 64] |= uint64_t{1} << (ranks[index] % 64);
  }
  sorted.clear();
  for (size_t word = 0; word < marked.size(); ++word) {
    for (uint64_t bits = marked[word]; bits != 0; bits &= bits - 1) {
      sorted.push_back(panels.LowestFirst()[word * 64 + static_cast<size_t>(std::countr_zero(bits))]);
    }
  }
  const PanelsAcross inWay(sorted, reach, margin);
  starts.assign(1, box.y);
  for (const Rect& panel : across) {
    starts.push_back(panel.y - margin - rise - box.height);
    starts.push_back(panel.y + panel.height + margin);
  }
  std::optional<Rising> best;
  float bestAway = 0;
  for (const float y : starts) {
    if (y < area.y || y + box.height > area.y + area.height) continue;
    Rect at = box;
    at.y = y;
    const std::optional<float> room = inWay.RoomOver(at, area);
    if (!room) continue;
    const Rising way{at, std::min(rise, *room)};
    const float away = std::abs(y - box.y);
    if (!best || way.rise > best->rise + 0.5f || (way.rise > best->rise - 0.5f && away < bestAway)) {
      best = way;
      bestAway = away;
    }
  }
  return best;
}

std::vector<Rect> PanelsInSight() {
  std::vector<Rect> found;
  const Vec2 screen = Canvases::ScreenSize();
  Canvases::Walk([&](const PlacedGraphic& placed) {
    if (placed.alpha * placed.graphic->GetColor().a < 0.05f) return;
    const auto* label = ComponentCast<Label>(placed.graphic);
    if (label && label->Text().empty()) return;
    const Rect drawn = DrawnRect(placed).Intersection(placed.clip);
    if (drawn.width < 2 || drawn.height < 2) return;
    // A dim over the whole screen (under a popup) is no panel: what stands on the wall shows through it.
    if (drawn.width * drawn.height > 0.8f * screen.x * screen.y) return;
    found.push_back(drawn);
  });
  return found;
}

}  // namespace kit
