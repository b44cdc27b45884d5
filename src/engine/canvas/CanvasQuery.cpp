#include "engine/canvas/CanvasQuery.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ComponentCast.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/scene/ShapeNotes.h"
#include "engine/text/Markup.h"

namespace {

Rect WindowArea(const RectTransform& rect, const Mat4& toScreen) {
  const Rect local = rect.LocalRect();
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (Vec2 corner :
       {local.Min(), local.Max(), Vec2(local.x, local.y + local.height), Vec2(local.x + local.width, local.y)}) {
    const Vec2 at(toScreen * Vec4(corner, 0, 1));
    low = glm::min(low, at);
    high = glm::max(high, at);
  }
  const float height = Canvases::ScreenSize().y;
  return {low.x, height - high.y, high.x - low.x, high.y - low.y};
}

Mat4 ToScreen(const GameObject& object) { return object.GetTransform().LocalToWorld(); }

/// An object's own controls that are not doomed. Which they are changes only with the shape of the tree, so each
/// object's components are looked through once for each shape rather than at every look at the screen.
struct OwnControls {
  Selectable* first = nullptr;
  /// More than one: each is asked in turn whether it is on.
  bool more = false;
};

/// The object's first control that is on, as `FindHandler` looks at the object's own components.
Selectable* OwnControl(GameObject& object) {
  static ShapeNotes<OwnControls> noted;
  noted.Renew();
  const OwnControls own = noted.Of(object, [](const GameObject& read) {
    OwnControls found;
    for (const auto& component : read.Components()) {
      auto* control = ComponentCast<Selectable>(component.get());
      if (!control || component->IsDoomed()) continue;
      if (found.first) {
        found.more = true;
        break;
      }
      found.first = control;
    }
    return found;
  });
  if (!own.more) return own.first && own.first->IsActiveAndEnabled() ? own.first : nullptr;
  for (const auto& component : object.Components()) {
    auto* control = ComponentCast<Selectable>(component.get());
    if (control && component->IsActiveAndEnabled() && !component->IsDoomed()) return control;
  }
  return nullptr;
}

/// `FindHandler<Selectable>` for graphics by the hundred, most of them side by side under a few parents: the answer for
/// each parent is kept in a small table placed by address, so that each graphic but looks at its own components.
class ControlFinder {
 public:
  Selectable* Find(GameObject& object, GameObject*& owner) {
    if (Selectable* own = OwnControl(object)) {
      owner = &object;
      return own;
    }
    GameObject* parent = object.Parent();
    if (!parent) return nullptr;
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(parent) >> 4) % slots.size()];
    if (slot.parent != parent) {
      slot = {parent, nullptr, nullptr};
      for (GameObject* at = parent; at; at = at->Parent()) {
        if (Selectable* control = OwnControl(*at)) {
          slot = {parent, control, at};
          break;
        }
      }
    }
    owner = slot.owner;
    return slot.control;
  }

 private:
  struct Slot {
    const GameObject* parent = nullptr;
    Selectable* control = nullptr;
    GameObject* owner = nullptr;
  };
  std::array<Slot, 64> slots{};
};

/// An object's canvas groups, doomed ones too, noted once for each shape of the tree as its controls are.
struct OwnGroups {
  const CanvasGroup* first = nullptr;
  /// More than one: each is looked at in turn.
  bool more = false;
};

OwnGroups OwnGroupsOf(const GameObject& object) {
  static ShapeNotes<OwnGroups> noted;
  noted.Renew();
  return noted.Of(object, [](const GameObject& read) {
    OwnGroups found;
    for (const auto& component : read.Components()) {
      const auto* group = ComponentCast<const CanvasGroup>(component.get());
      if (!group) continue;
      if (found.first) {
        found.more = true;
        break;
      }
      found.first = group;
    }
    return found;
  });
}

/// Whether the canvas groups over an object let presses through (`CanvasGroup::Over(...).interactable`), for controls
/// by the hundred that share most of their ancestors: the answer for each object is kept in a small table placed by
/// address, so that the groups of a list's parents are looked at once rather than once for every control in it.
class GroupsLetPresses {
 public:
  bool Over(const GameObject& object) {
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(&object) >> 4) % slots.size()];
    if (slot.object == &object) return slot.lets;
    bool lets = true, stop = false;
    const auto take = [&](const CanvasGroup& group) {
      if (!group.IsActiveAndEnabled()) return;
      lets = lets && group.Interactable();
      stop = stop || group.IgnoreParentGroups();
    };
    const OwnGroups own = OwnGroupsOf(object);
    if (own.more) {
      for (const auto& component : object.Components()) {
        if (const auto* group = ComponentCast<const CanvasGroup>(component.get())) take(*group);
      }
    } else if (own.first) {
      take(*own.first);
    }
    if (lets && !stop && object.Parent()) lets = Over(*object.Parent());
    slot = {&object, lets};
    return lets;
  }

 private:
  struct Slot {
    const GameObject* object = nullptr;
    bool lets = false;
  };
  std::array<Slot, 256> slots{};
};

/// Where each object met so far stands in a list, in an open table placed by address whose room is kept from one
/// look at the screen to the next: `try_emplace` of a map of objects to places, without a node for each.
class Places {
 public:
  Places() : slots(std::move(spare)) {
    // Room for as many as were met last time, at most half full.
    slots.assign(std::max<size_t>(256, std::bit_ceil(4 * lastHeld)), Slot{});
  }
  ~Places() {
    lastHeld = held;
    spare = std::move(slots);
  }
  Places(const Places&) = delete;
  Places& operator=(const Places&) = delete;

  /// The object's place and true when it is met for the first time, at `next` then; else where it was met first.
  std::pair<size_t, bool> try_emplace(const GameObject* object, size_t next) {
    if (2 * (held + 1) > slots.size()) Grow();
    size_t at = Home(object);
    for (; slots[at].object; at = (at + 1) & (slots.size() - 1)) {
      if (slots[at].object == object) return {slots[at].place, false};
    }
    slots[at] = {object, next};
    ++held;
    return {next, true};
  }

 private:
  struct Slot {
    const GameObject* object = nullptr;
    size_t place = 0;
  };

  size_t Home(const GameObject* object) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 32) &
           (slots.size() - 1);
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.assign(2 * old.size(), Slot{});
    for (const Slot& slot : old) {
      if (!slot.object) continue;
      size_t at = Home(slot.object);
      while (slots[at].object) at = (at + 1) & (slots.size() - 1);
      slots[at] = slot;
    }
  }

  /// The room of the last table, for the next.
  static inline std::vector<Slot> spare;
  static inline size_t lastHeld = 0;
  std::vector<Slot> slots;
  size_t held = 0;
};

/// The first `letters` code points of `text`, in UTF-8.
std::string FirstLetters(const std::string& text, size_t letters) {
  size_t end = 0;
  for (; end < text.size() && letters > 0; --letters) {
    const auto lead = static_cast<unsigned char>(text[end]);
    end += lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  }
  return text.substr(0, std::min(end, text.size()));
}

}  // namespace

namespace CanvasQuery {

std::vector<Item> Visible() {
  std::vector<Item> items;
  // Where each object met so far stands in the list: a menu shows hundreds, and the list is asked of every graphic.
  Places seen;
  ControlFinder controls;
  GroupsLetPresses groups;
  Canvases::Walk([&](const PlacedGraphic& placed) {
    GameObject& object = placed.graphic->Object();
    if (placed.alpha <= 0) return;
    GameObject* controlObject = nullptr;
    auto* control = controls.Find(object, controlObject);
    // Where the control stands in the list, when there is one.
    size_t controlAt = 0;
    if (control) {
      const auto [at, met] = seen.try_emplace(controlObject, items.size());
      controlAt = at;
      if (met) {
        items.push_back({controlObject, controlObject->Name(), "",
                         WindowArea(RectOf(*controlObject), ToScreen(*controlObject)), true,
                         control->Interactable() && groups.Over(*controlObject) && placed.interactable});
      }
    }
    auto* label = ComponentCast<Label>(placed.graphic);
    if (!label) return;
    std::string shown = Markup::Strip(label->Text());
    // A text being revealed a letter at a time reads as far as it has come.
    if (const std::optional<size_t> letters = label->ShownLetters()) shown = FirstLetters(shown, *letters);
    if (shown.empty()) return;
    if (control) {
      std::string& text = items[controlAt].text;
      if (!text.empty()) text += '\n';
      text += shown;
    }
    if (seen.try_emplace(&object, items.size()).second) {
      items.push_back(
          {&object, object.Name(), std::move(shown), WindowArea(label->Rect(), placed.toScreen), false, false});
    }
  });
  return items;
}

TapPoint Locate(std::string_view key) {
  const auto items = Visible();
  std::vector<const Item*> candidates;
  for (const Item& item : items) {
    if (!item.isControl) continue;
    const bool named = item.name == key;
    bool shows = false;
    for (size_t start = 0; start <= item.text.size();) {
      const size_t end = std::min(item.text.find('\n', start), item.text.size());
      shows = shows || std::string_view(item.text).substr(start, end - start) == key;
      start = end + 1;
    }
    if (named || shows) candidates.push_back(&item);
  }
  if (candidates.empty()) return {nullptr, {}, "no visible control is named or shows \"" + std::string(key) + "\""};
  std::string problem;
  for (const Item* item : candidates) {
    const Vec2 centre = item->area.Center();
    GameObject* target = Pointers::PressTarget(centre);
    if (target == item->object) {
      if (item->interactable) return {item->object, centre, {}};
      problem = "\"" + std::string(key) + "\" does not take presses now";
      continue;
    }
    problem =
        "a tap on \"" + std::string(key) + "\" would go to " + (target ? "\"" + target->Name() + "\"" : "nothing");
  }
  return {nullptr, {}, problem};
}

}  // namespace CanvasQuery
