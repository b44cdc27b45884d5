#include "engine/canvas/Layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/canvas/ComponentCast.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/ShapeNotes.h"

namespace {

/// Where a pass starts laying out again: the group nearest a change, or a layout root.
std::vector<Ref<RectTransform>> dirtyStarts;
/// Where each start stood in `dirtyStarts` when it was last put there, so that marking one again does not search them
/// all: a screen that comes on marks each of its hundreds of rectangles. A start is there only while its place holds
/// it, so the places outlive a pass (freeing and making them again each frame cost about what the search did) and are
/// forgotten only when they grow past what a few screens hold.
std::unordered_map<const RectTransform*, size_t> dirtyPlaces;
constexpr size_t KEPT_PLACES = 4096;
/// The enabled groups, whose children are compared each frame with those they last laid out, in the order they were
/// enabled. A screen that comes on or goes enables or disables its groups by the dozen among hundreds: one that goes
/// leaves a hole where it stood, found through its place without a search, and the holes are swept out once there are
/// about as many as groups.
std::vector<Ref<LinearLayoutGroup>> groups;
/// Where each enabled group stands in `groups`.
std::unordered_map<const LinearLayoutGroup*, size_t> groupPlaces;
/// The length of `groups` after its holes were last swept out.
size_t groupsWhenSwept = 0;
/// The shape of the tree when the groups were last compared and none had new children, or none; a group enabled since
/// is compared too. Every change to a list of children (an object made, moved, reordered or freed) changes the shape,
/// so while neither changes, comparing them again would find nothing.
std::optional<uint64_t> groupsSettledAt;
bool rebuilding = false;
/// Every mark made so far, ignored ones too: see `Layout::Changes`.
uint64_t marks = 0;
/// Layout roots whose room a pass changed: a root below a part that lays nothing out (a scrolling list's content
/// under its view) is not reached by its ancestor's pass, and is laid out again once that pass is done.
std::vector<Ref<RectTransform>> nestedStarts;
/// Rounds of nested roots laid out within one pass; what is left waits for the next frame.
constexpr int NESTED_ROUNDS = 4;

void EnlistGroup(LinearLayoutGroup& group) {
  const auto [place, added] = groupPlaces.try_emplace(&group, groups.size());
  if (!added) {
    if (place->second < groups.size() && groups[place->second].Get() == &group) return;
    place->second = groups.size();
  }
  groups.emplace_back(&group);
  if (groups.size() < 2 * groupsWhenSwept + 64) return;
  std::erase_if(groups, [](const Ref<LinearLayoutGroup>& held) { return !held; });
  groupsWhenSwept = groups.size();
  groupPlaces.clear();
  for (size_t at = 0; at < groups.size(); ++at) groupPlaces.emplace(groups[at].Get(), at);
}

void DismissGroup(const LinearLayoutGroup& group) {
  const auto place = groupPlaces.find(&group);
  if (place == groupPlaces.end()) return;
  if (place->second < groups.size() && groups[place->second].Get() == &group) groups[place->second] = nullptr;
  groupPlaces.erase(place);
}

void AddDirtyStart(RectTransform& start) {
  if (dirtyPlaces.size() > KEPT_PLACES) dirtyPlaces.clear();
  const auto [place, added] = dirtyPlaces.try_emplace(&start, dirtyStarts.size());
  if (!added) {
    if (place->second < dirtyStarts.size() && dirtyStarts[place->second] == &start) return;
    place->second = dirtyStarts.size();
  }
  dirtyStarts.emplace_back(&start);
}

bool IsLive(const Component& component) { return component.IsActiveAndEnabled() && !component.IsDoomed(); }

/// One component of an object that takes part in layout, as what it is to the layout: a source, a controller (a group
/// or a fitter), an element, or several of them.
struct LayoutPart {
  Component* component = nullptr;
  LayoutSource* source = nullptr;
  LayoutController* controller = nullptr;
  LayoutElement* element = nullptr;
  bool group = false;
};

/// Where, in a component of some class, its parts as a source and as a controller of layout begin; `NONE` for a part
/// it is not. Worked out once for each class, so that reading an object asks each component what it is in one look.
struct LayoutRoles {
  static constexpr ptrdiff_t NONE = PTRDIFF_MIN;
  ptrdiff_t source = NONE, controller = NONE, element = NONE;
};

template <class T>
ptrdiff_t RoleOffset(Component& component) {
  T* cast = dynamic_cast<T*>(&component);
  return cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(&component) : LayoutRoles::NONE;
}

LayoutRoles RolesOf(Component& component) {
  struct Slot {
    const std::type_info* type = nullptr;
    LayoutRoles roles;
  };
  static Slot recent[64];
  static std::unordered_map<const std::type_info*, LayoutRoles> known;
  const std::type_info* type = &typeid(component);
  Slot& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % 64];
  if (slot.type != type) {
    auto found = known.find(type);
    if (found == known.end()) {
      found = known
                  .emplace(type, LayoutRoles{.source = RoleOffset<LayoutSource>(component),
                                             .controller = RoleOffset<LayoutController>(component),
                                             .element = RoleOffset<LayoutElement>(component)})
                  .first;
    }
    slot = {type, found->second};
  }
  return slot.roles;
}

template <class T>
T* RoleAt(Component& component, ptrdiff_t offset) {
  return offset == LayoutRoles::NONE ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
}

/// The layout parts of every object looked at since the tree last changed shape, in a table that forgets them all at
/// once when it does. Which components an object has, which are doomed and what each is to the layout change only
/// with the shape; a pass, a mark and every question of what an object asks for read an object's parts many times
/// over, and so read them here rather than looking through all its components (most of which are no part of
/// layout). Whether a part is live is asked where it is used, as switching a component or an object on or off keeps
/// the shape.
class PartsTable {
 public:
  /// The object's parts, in its components' order, as places in `At`: the table may move as later objects are read,
  /// so whoever calls out to the parts copies what it needs first.
  std::pair<uint32_t, uint32_t> Of(const GameObject& object) {
    if (notes.Renew()) parts.clear();
    return notes.Of(object, [this](const GameObject& read) {
      const auto begin = static_cast<uint32_t>(parts.size());
      Read(read);
      return std::pair{begin, static_cast<uint32_t>(parts.size())};
    });
  }
  const LayoutPart& At(uint32_t at) const { return parts[at]; }

 private:
  void Read(const GameObject& object) {
    for (const auto& owned : object.Components()) {
      Component& component = *owned;
      const LayoutRoles roles = RolesOf(component);
      if (roles.source == LayoutRoles::NONE && roles.controller == LayoutRoles::NONE) continue;
      if (component.IsDoomed()) continue;
      LayoutPart part{.component = &component,
                      .source = RoleAt<LayoutSource>(component, roles.source),
                      .controller = RoleAt<LayoutController>(component, roles.controller),
                      .element = RoleAt<LayoutElement>(component, roles.element)};
      part.group = part.controller && part.controller->IsGroup();
      parts.push_back(part);
    }
  }

  ShapeNotes<std::pair<uint32_t, uint32_t>> notes;
  std::vector<LayoutPart> parts;
};

PartsTable partsTable;

/// Calls `visit` with each live part of the object, in its components' order.
template <class Visit>
void ForEachLivePart(const GameObject& object, Visit visit) {
  const auto [begin, end] = partsTable.Of(object);
  for (uint32_t at = begin; at < end; ++at) {
    const LayoutPart& part = partsTable.At(at);
    if (IsLive(*part.component)) visit(part);
  }
}

/// Whether a live controller (a group, with `groupsOnly`; a fitter, with `fittersOnly`) is on the object: the look
/// stops at the first, as marking a rectangle asks it of every parent up its chain of groups.
bool HasController(const GameObject& object, bool groupsOnly = false, bool fittersOnly = false) {
  const auto [begin, end] = partsTable.Of(object);
  for (uint32_t at = begin; at < end; ++at) {
    const LayoutPart& part = partsTable.At(at);
    if (part.controller && (!groupsOnly || part.group) && (!fittersOnly || !part.group) && IsLive(*part.component)) {
      return true;
    }
  }
  return false;
}

bool HasGroup(const GameObject& object) { return HasController(object, true); }

/// The highest rectangle up the chain of groups from `rect`, or none when nothing there lays anything out.
RectTransform* LayoutRoot(RectTransform& rect) {
  RectTransform* root = &rect;
  while (RectTransform* parent = root->ParentRect()) {
    if (!HasGroup(parent->Object())) break;
    root = parent;
  }
  if (root == &rect && !HasController(rect.Object())) return nullptr;
  return root;
}

/// Where a change of `rect` is laid out from: its parent's group, which places it by what it asks; else its layout
/// root, or none. Every source of layout marks its own rectangle when what it asks changes, so the parent of each
/// changed object is laid out again.
RectTransform* LayoutStart(RectTransform& rect) {
  RectTransform* parent = rect.ParentRect();
  if (parent && HasGroup(parent->Object())) return parent;
  // With no group above it, the rectangle is its own layout root if it lays anything out.
  return HasController(rect.Object()) ? &rect : nullptr;
}

/// Whether a fitter sizes the object itself, so that its size is not its parent's alone to give.
bool HasFitter(const GameObject& object) { return HasController(object, false, true); }

bool SameSizes(const GameObject& object, const std::array<LayoutSizes, 2>& sizes) {
  for (int axis = 0; axis < 2; ++axis) {
    const LayoutSizes now = Layout::Sizes(object, axis);
    if (now.min != sizes[axis].min || now.preferred != sizes[axis].preferred || now.flexible != sizes[axis].flexible) {
      return false;
    }
  }
  return true;
}

/// The part of a tree that a pass reaches, each object with its live layout parts, in the tree's order: an object's
/// descendants follow it up to `end`, and its parts are places in the pass's lists. Read once for the four steps of a
/// pass, which size and place rectangles but never switch an object or a component on or off, nor add or take away
/// children.
struct LayoutNode {
  uint32_t sourcesBegin = 0, sourcesEnd = 0, fittersBegin = 0, fittersEnd = 0, groupsBegin = 0, groupsEnd = 0;
  size_t end = 0;

  bool HasSources() const { return sourcesBegin != sourcesEnd; }
  bool HasFitters() const { return fittersBegin != fittersEnd; }
  bool HasGroups() const { return groupsBegin != groupsEnd; }
};

/// What a pass works in. Kept from pass to pass so that a pass allocates nothing once the screens have settled; a
/// pass begun while another is under way gets room of its own.
struct PassRoom {
  std::vector<LayoutNode> nodes;
  std::vector<LayoutSource*> sources;
  std::vector<LayoutController*> fitters, groups;
};

std::vector<std::unique_ptr<PassRoom>> spareRooms;

void ReadTree(GameObject& object, PassRoom& room) {
  const size_t at = room.nodes.size();
  LayoutNode node;
  node.sourcesBegin = static_cast<uint32_t>(room.sources.size());
  node.fittersBegin = static_cast<uint32_t>(room.fitters.size());
  node.groupsBegin = static_cast<uint32_t>(room.groups.size());
  ForEachLivePart(object, [&room](const LayoutPart& part) {
    if (part.source) room.sources.push_back(part.source);
    if (part.controller) (part.group ? room.groups : room.fitters).push_back(part.controller);
  });
  node.sourcesEnd = static_cast<uint32_t>(room.sources.size());
  node.fittersEnd = static_cast<uint32_t>(room.fitters.size());
  node.groupsEnd = static_cast<uint32_t>(room.groups.size());
  room.nodes.push_back(node);
  if (node.HasGroups() || node.HasSources() || node.HasFitters()) {
    for (GameObject* child : object.Children()) {
      if (child->ActiveInHierarchy()) ReadTree(*child, room);
    }
  }
  room.nodes[at].end = room.nodes.size();
}

/// Children first, then the object's own sources.
template <class Step>
void Calculate(const PassRoom& room, size_t at, Step step) {
  const LayoutNode& node = room.nodes[at];
  if (!node.HasGroups() && !node.HasSources()) return;
  for (size_t child = at + 1; child < node.end; child = room.nodes[child].end) Calculate(room, child, step);
  for (uint32_t source = node.sourcesBegin; source < node.sourcesEnd; ++source) step(*room.sources[source]);
}

/// The object's fitters, then its groups, then the children's.
template <class Step>
void Control(const PassRoom& room, size_t at, Step step) {
  const LayoutNode& node = room.nodes[at];
  if (!node.HasFitters() && !node.HasGroups()) return;
  for (uint32_t fitter = node.fittersBegin; fitter < node.fittersEnd; ++fitter) step(*room.fitters[fitter]);
  for (uint32_t group = node.groupsBegin; group < node.groupsEnd; ++group) step(*room.groups[group]);
  for (size_t child = at + 1; child < node.end; child = room.nodes[child].end) Control(room, child, step);
}

void Rebuild(RectTransform& root) {
  const auto guard = Raise(rebuilding);
  std::unique_ptr<PassRoom> room;
  if (spareRooms.empty()) {
    room = std::make_unique<PassRoom>();
  } else {
    room = std::move(spareRooms.back());
    spareRooms.pop_back();
  }
  room->nodes.clear();
  room->sources.clear();
  room->fitters.clear();
  room->groups.clear();
  ReadTree(root.Object(), *room);
  Calculate(*room, 0, [](LayoutSource& source) { source.CalculateLayoutInputHorizontal(); });
  Control(*room, 0, [](LayoutController& controller) { controller.SetLayoutHorizontal(); });
  Calculate(*room, 0, [](LayoutSource& source) { source.CalculateLayoutInputVertical(); });
  Control(*room, 0, [](LayoutController& controller) { controller.SetLayoutVertical(); });
  spareRooms.push_back(std::move(room));
}

/// Whether what the group at `start` asks of its parent came out as it was after its last pass, once it was laid
/// out again in the room it has; a fitter's group is not tried. A change to its own sources since its last pass has
/// marked its parent's group as well, which is laid out in turn.
bool RebuildAbsorbs(RectTransform& start) {
  if (HasFitter(start.Object())) return false;
  const std::array<LayoutSizes, 2> asked{Layout::Sizes(start.Object(), 0), Layout::Sizes(start.Object(), 1)};
  Rebuild(start);
  return SameSizes(start.Object(), asked);
}

/// Like `std::clamp`, but with a minimum above the maximum the minimum wins.
float ClampLow(float value, float min, float max) {
  if (value < min) return min;
  return value > max ? max : value;
}

}  // namespace

namespace Layout {

LayoutSizes Sizes(const GameObject& object, int axis) {
  // Each size is the answer of the highest priority with an opinion on it, the largest within that priority. The
  // sources are asked from the highest priority down, and a lower one only for what is still open, so that a text
  // whose width an element overrides is not measured for it.
  // An object carries one or two sources, so the list stays on the stack unless it is long.
  std::array<LayoutSource*, 8> few{};
  std::vector<LayoutSource*> many;
  size_t count = 0;
  const auto add = [&](const LayoutPart& part) {
    if (!part.source) return;
    if (count < few.size()) few[count] = part.source;
    ++count;
  };
  ForEachLivePart(object, add);
  std::span<LayoutSource*> sources(few.data(), std::min(count, few.size()));
  if (count > few.size()) {
    ForEachLivePart(object, [&](const LayoutPart& part) {
      if (part.source) many.push_back(part.source);
    });
    sources = many;
  }
  // Highest priority first, equal ones in the components' order: an insertion sort, as the list is short.
  for (size_t i = 1; i < count; ++i) {
    for (size_t at = i; at > 0 && sources[at - 1]->LayoutPriority() < sources[at]->LayoutPriority(); --at) {
      std::swap(sources[at - 1], sources[at]);
    }
  }
  const auto answer = [axis](const LayoutSource& source, int which) {
    switch (which) {
      case 0:
        return axis == 0 ? source.MinWidth() : source.MinHeight();
      case 1:
        return axis == 0 ? source.PreferredWidth() : source.PreferredHeight();
      default:
        return axis == 0 ? source.FlexibleWidth() : source.FlexibleHeight();
    }
  };
  float values[3] = {0, 0, 0};
  bool decided[3] = {false, false, false};
  for (size_t first = 0; first < count;) {
    const int priority = sources[first]->LayoutPriority();
    size_t end = first;
    while (end < count && sources[end]->LayoutPriority() == priority) ++end;
    for (int which = 0; which < 3; ++which) {
      if (decided[which]) continue;
      for (size_t i = first; i < end; ++i) {
        const float value = answer(*sources[i], which);
        if (value < 0) continue;
        values[which] = decided[which] ? std::max(values[which], value) : value;
        decided[which] = true;
      }
    }
    if (decided[0] && decided[1] && decided[2]) break;
    first = end;
  }
  return {values[0], std::max(values[0], values[1]), values[2]};
}

uint64_t Changes() { return marks + GameObject::ShapeVersion(); }

void NoteChange() { ++marks; }

void MarkDirty(RectTransform& rect) {
  ++marks;
  if (rebuilding || rect.IsDoomed()) return;
  RectTransform* start = LayoutStart(rect);
  if (!start) return;
  AddDirtyStart(*start);
}

void RoomChanged(RectTransform& rect) {
  // A group places its children itself; below a part without one, a child that lays itself out (a list's content,
  // stretched over its view) has been given other room without being told. So has one further down, under plain
  // parts stretched over the room: a list's rows, which the list places in its content, itself in its viewport.
  if (rect.IsDoomed() || HasGroup(rect.Object())) return;
  for (GameObject* child : rect.Object().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    auto* childRect = FindComponent<RectTransform>(*child);
    if (!childRect) continue;
    if (!HasController(*child)) {
      if (childRect->AnchorMin() != childRect->AnchorMax()) RoomChanged(*childRect);
      continue;
    }
    if (!rebuilding) {
      MarkDirty(*childRect);
    } else if (std::ranges::find(nestedStarts, childRect) == nestedStarts.end()) {
      nestedStarts.emplace_back(childRect);
    }
  }
}

void MarkAllDirty(RectTransform& rect) {
  if (HasController(rect.Object())) MarkDirty(rect);
  for (GameObject* child : rect.Object().Children()) {
    if (auto* childRect = child->GetComponent<RectTransform>(); childRect && child->ActiveInHierarchy()) {
      MarkAllDirty(*childRect);
    }
  }
}

void ForceRebuild(RectTransform& rect) {
  if (RectTransform* root = LayoutRoot(rect)) Rebuild(*root);
}

void RebuildDirty() {
  if (groupsSettledAt != GameObject::ShapeVersion()) {
    bool changed = false;
    for (const auto& group : groups) {
      if (group && IsLive(*group) && group->ChildrenChanged()) {
        MarkDirty(RectOf(group->Object()));
        changed = true;
      }
    }
    groupsSettledAt = changed ? std::nullopt : std::optional(GameObject::ShapeVersion());
  }
  // A marked group is laid out alone, and its layout root as a whole only when what the group asks of its parent
  // came out otherwise: a change that its group absorbs (a counter's new digits in a bar of fixed size) does not lay
  // out the whole screen again. Each root is laid out once, after the groups under it were tried.
  const auto starts = std::exchange(dirtyStarts, {});
  std::vector<RectTransform*> roots;
  const auto isRoot = [&roots](RectTransform* rect) { return std::ranges::find(roots, rect) != roots.end(); };
  std::vector<RectTransform*> groupsToTry;
  for (const auto& start : starts) {
    if (!start || !start->Object().ActiveInHierarchy()) continue;
    RectTransform* root = LayoutRoot(*start);
    if (root == start.Get() || !root) {
      if (!isRoot(start.Get())) roots.push_back(start.Get());
    } else {
      groupsToTry.push_back(start.Get());
    }
  }
  // A group under another marked one is laid out with it. When a whole tree is new, all its groups are marked.
  const std::unordered_set<const RectTransform*> marked(groupsToTry.begin(), groupsToTry.end());
  const auto underAnother = [&marked](RectTransform& group) {
    for (RectTransform* above = group.ParentRect(); above; above = above->ParentRect()) {
      if (marked.contains(above)) return true;
    }
    return false;
  };
  for (RectTransform* group : groupsToTry) {
    RectTransform* root = LayoutRoot(*group);
    if (isRoot(root) || underAnother(*group) || RebuildAbsorbs(*group)) continue;
    roots.push_back(root);
  }
  // A root under another is laid out after it, in the room that pass gives it, and so once: laid out first, it
  // would be laid out again as a nested root once its room changed.
  const auto depth = [](const RectTransform* rect) {
    int steps = 0;
    for (const RectTransform* above = rect->ParentRect(); above; above = above->ParentRect()) ++steps;
    return steps;
  };
  // By depth, and otherwise in the order they were marked.
  std::vector<std::pair<int, size_t>> order;
  order.reserve(roots.size());
  for (size_t at = 0; at < roots.size(); ++at) order.emplace_back(depth(roots[at]), at);
  std::ranges::sort(order);
  for (const auto& [steps, at] : order) {
    RectTransform* root = roots[at];
    std::erase_if(nestedStarts, [root](const Ref<RectTransform>& nested) { return nested == root; });
    Rebuild(*root);
  }
  // The roots nested in what was just laid out, with the room they now have; each round may find more further down.
  for (int round = 0; round < NESTED_ROUNDS && !nestedStarts.empty(); ++round) {
    for (const auto& nested : std::exchange(nestedStarts, {})) {
      if (nested && nested->Object().ActiveInHierarchy()) Rebuild(*nested);
    }
  }
  for (const auto& nested : std::exchange(nestedStarts, {})) {
    if (nested) AddDirtyStart(*nested);
  }
}

bool IsRebuilding() { return rebuilding; }

}  // namespace Layout

// LayoutElement

// A setter given the value already held changes nothing, and lays nothing out again: rows that show their figures
// afresh every frame would otherwise lay out their whole list each frame.

void LayoutElement::Changed() {
  if (RectTransform* parent = RectOf(Object()).ParentRect()) Layout::MarkDirty(*parent);
  Layout::MarkDirty(RectOf(Object()));
}

void LayoutElement::SetIgnoreLayout(bool on) {
  if (ignoreLayout == on) return;
  ignoreLayout = on;
  Changed();
}
void LayoutElement::SetMinSize(Vec2 size) {
  if (min == size) return;
  min = size;
  Changed();
}
void LayoutElement::SetPreferredSize(Vec2 size) {
  if (preferred == size) return;
  preferred = size;
  Changed();
}
void LayoutElement::SetFlexibleSize(Vec2 size) {
  if (flexible == size) return;
  flexible = size;
  Changed();
}
void LayoutElement::SetMinWidth(float width) { SetMinSize({width, min.y}); }
void LayoutElement::SetMinHeight(float height) { SetMinSize({min.x, height}); }
void LayoutElement::SetPreferredWidth(float width) { SetPreferredSize({width, preferred.y}); }
void LayoutElement::SetPreferredHeight(float height) { SetPreferredSize({preferred.x, height}); }
void LayoutElement::SetFlexibleWidth(float width) { SetFlexibleSize({width, flexible.y}); }
void LayoutElement::SetFlexibleHeight(float height) { SetFlexibleSize({flexible.x, height}); }
void LayoutElement::SetLayoutPriority(int value) {
  if (priority == value) return;
  priority = value;
  Changed();
}

// LinearLayoutGroup

void LinearLayoutGroup::SetChildForceExpand(bool width, bool height) {
  if (forceExpand[0] == width && forceExpand[1] == height) return;
  forceExpand[0] = width;
  forceExpand[1] = height;
  Layout::MarkDirty(RectOf(Object()));
}

void LinearLayoutGroup::SetChildControlSize(bool width, bool height) {
  if (controlSize[0] == width && controlSize[1] == height) return;
  controlSize[0] = width;
  controlSize[1] = height;
  Layout::MarkDirty(RectOf(Object()));
}

void LinearLayoutGroup::OnEnable() {
  EnlistGroup(*this);
  groupsSettledAt.reset();
  Layout::MarkDirty(RectOf(Object()));
}

void LinearLayoutGroup::OnDisable() {
  // Only live groups are watched for new children each frame; one enabled again is laid out afresh anyway.
  DismissGroup(*this);
  // Its children keep where they are; the layout around it may now differ.
  if (RectTransform* parent = RectOf(Object()).ParentRect()) Layout::MarkDirty(*parent);
}

void LinearLayoutGroup::OnDestroy() { DismissGroup(*this); }

bool LinearLayoutGroup::ChildrenChanged() const {
  const auto& now = Object().Children();
  if (now.size() != seenChildren.size()) return true;
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i] != seenChildren[i]) return true;
  }
  return false;
}

void LinearLayoutGroup::CollectChildren() {
  children.clear();
  seenChildren.assign(Object().Children().begin(), Object().Children().end());
  for (GameObject* child : Object().Children()) {
    auto* rect = FindComponent<RectTransform>(*child);
    if (!rect || !child->ActiveInHierarchy()) continue;
    bool ignored = false, kept = false;
    ForEachLivePart(*child, [&](const LayoutPart& part) {
      if (part.element) (part.element->IgnoreLayout() ? ignored : kept) = true;
    });
    if (ignored && !kept) continue;
    children.push_back(rect);
  }
}

void LinearLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
  MeasureAlongAxis(0);
}

void LinearLayoutGroup::CalculateLayoutInputVertical() { MeasureAlongAxis(1); }

float LinearLayoutGroup::PaddingSum(int axis) const {
  return static_cast<float>(axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
}

LayoutSizes LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  LayoutSizes sizes;
  if (controlSize[axis]) {
    sizes = Layout::Sizes(child.Object(), axis);
  } else {
    sizes.min = sizes.preferred = child.Size()[axis];
  }
  if (forceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void LinearLayoutGroup::MeasureAlongAxis(int axis) {
  const float paddingSum = PaddingSum(axis);
  LayoutSizes total{paddingSum, paddingSum, 0};
  const bool along = vertical == (axis == 1);
  for (const RectTransform* child : children) {
    const LayoutSizes sizes = ChildSizes(*child, axis);
    if (along) {
      total.min += sizes.min + spacing;
      total.preferred += sizes.preferred + spacing;
      total.flexible += sizes.flexible;
    } else {
      total.min = std::max(total.min, sizes.min + paddingSum);
      total.preferred = std::max(total.preferred, sizes.preferred + paddingSum);
      total.flexible = std::max(total.flexible, sizes.flexible);
    }
  }
  if (along && !children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.min, total.preferred);
  totals[axis] = total;
}

float LinearLayoutGroup::AlignmentOnAxis(int axis) const {
  const int index = static_cast<int>(alignment);
  return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

float LinearLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  const float required = requiredWithoutPadding + PaddingSum(axis);
  const float available = RectOf(Object()).Size()[axis];
  const float leading = static_cast<float>(axis == 0 ? padding.left : padding.top);
  return leading + (available - required) * AlignmentOnAxis(axis);
}

void LinearLayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) const {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

void LinearLayoutGroup::PlaceAlongAxis(int axis) {
  const float size = RectOf(Object()).Size()[axis];
  const float paddingSum = PaddingSum(axis);
  const float alignmentFactor = AlignmentOnAxis(axis);
  const bool control = controlSize[axis];

  if (vertical != (axis == 1)) {
    const float inner = size - paddingSum;
    for (RectTransform* child : children) {
      const LayoutSizes sizes = ChildSizes(*child, axis);
      const float required = ClampLow(inner, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
      const float start = StartOffset(axis, required);
      const float own = child->Size()[axis];
      if (control) {
        PlaceChild(*child, axis, start, required);
      } else {
        PlaceChild(*child, axis, start + (required - own) * alignmentFactor, own);
      }
    }
    return;
  }

  const LayoutSizes& total = totals[axis];
  float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
  if (total.flexible == 0 && total.preferred < size) position = StartOffset(axis, total.preferred - paddingSum);
  const float lerp = total.min == total.preferred ? 0 : Clamp01((size - total.min) / (total.preferred - total.min));
  const float extra = size > total.preferred && total.flexible > 0 ? (size - total.preferred) / total.flexible : 0;
  for (RectTransform* child : children) {
    const LayoutSizes sizes = ChildSizes(*child, axis);
    const float childSize = sizes.min + (sizes.preferred - sizes.min) * lerp + sizes.flexible * extra;
    const float own = child->Size()[axis];
    if (control) {
      PlaceChild(*child, axis, position, childSize);
    } else {
      PlaceChild(*child, axis, position + (childSize - own) * alignmentFactor, own);
    }
    position += childSize + spacing;
  }
}

// ContentSizeFitter

void ContentSizeFitter::SetFit(Fit horizontal, Fit vertical) {
  fit[0] = horizontal;
  fit[1] = vertical;
  Layout::MarkDirty(RectOf(Object()));
}

void ContentSizeFitter::Apply(int axis) {
  if (fit[axis] == Fit::Unconstrained) return;
  const LayoutSizes sizes = Layout::Sizes(Object(), axis);
  RectOf(Object()).SetSizeWithCurrentAnchors(axis, fit[axis] == Fit::MinSize ? sizes.min : sizes.preferred);
}
