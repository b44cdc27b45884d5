#include "engine/canvas/CanvasSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/canvas/CanvasRenderer.h"
#include "engine/canvas/ComponentCast.h"
#include "engine/canvas/Gui.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Pointer.h"
#include "engine/gfx/Graphics.h"
#include "engine/input/Input.h"
#include "engine/scene/ShapeNotes.h"
#include "engine/scene/World.h"

namespace {

Vec2 screenSize{540, 960};
std::vector<Canvas*> canvases;
long nextSequence = 0;
CanvasDrawList drawList;
bool installed = false;

constexpr float Huge = std::numeric_limits<float>::max() / 4;
const Rect Everywhere{-Huge, -Huge, 2 * Huge, 2 * Huge};

/// A canvas that draws at its own order, and the state it starts from.
struct SortUnit {
  Canvas* canvas;
  Mat4 toScreen;
  Rect clip;
  CanvasGroup::Effect groups;
  long sequence;
};

Rect ScreenBounds(const RectTransform& rect, const Mat4& toScreen, Vec4 padding) {
  const Rect local = rect.LocalRect();
  const Vec2 min = local.Min() - Vec2(padding.x, padding.y), max = local.Max() + Vec2(padding.z, padding.w);
  Vec2 low(Huge), high(-Huge);
  for (Vec2 corner : {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}) {
    const Vec2 screen(toScreen * Vec4(corner, 0, 1));
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  }
  return Rect::FromCorners(low, high);
}

/// Where, in a component of some class, the parts a walk looks for begin; `NONE` for a part it is not. Worked out once
/// for each class: the walk asks it of every component of every object it passes.
struct Parts {
  static constexpr ptrdiff_t NONE = PTRDIFF_MIN;
  ptrdiff_t canvas = NONE, raycaster = NONE, group = NONE, rect = NONE, clip = NONE, graphic = NONE;
  /// Whether it is any of them, which a good many components of a canvas object are not.
  bool any = false;
};

template <class T>
ptrdiff_t OffsetOf(Component& component) {
  T* cast = dynamic_cast<T*>(&component);
  return cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(&component) : Parts::NONE;
}

const Parts& PartsOf(Component& component) {
  struct Slot {
    const std::type_info* type = nullptr;
    const Parts* parts = nullptr;
  };
  static Slot recent[64];
  static std::unordered_map<const std::type_info*, Parts> known;
  const std::type_info* type = &typeid(component);
  Slot& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % 64];
  if (slot.type != type) {
    auto found = known.find(type);
    if (found == known.end()) {
      Parts parts{.canvas = OffsetOf<Canvas>(component),
                  .raycaster = OffsetOf<CanvasRaycaster>(component),
                  .group = OffsetOf<CanvasGroup>(component),
                  .rect = OffsetOf<RectTransform>(component),
                  .clip = OffsetOf<RectClip>(component),
                  .graphic = OffsetOf<Graphic>(component)};
      parts.any = parts.canvas != Parts::NONE || parts.raycaster != Parts::NONE || parts.group != Parts::NONE ||
                  parts.rect != Parts::NONE || parts.clip != Parts::NONE || parts.graphic != Parts::NONE;
      found = known.emplace(type, parts).first;
    }
    // The map's nodes stay where they are as it grows.
    slot = {type, &found->second};
  }
  return *slot.parts;
}

template <class T>
T* PartAt(Component& component, ptrdiff_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
}

/// What a walk finds on one object, read in one pass over its components: the first live one of each part (as
/// `FindComponent` would give it), and the live groups and graphics in their order, as places in `Notes`' lists.
/// Which components an object has, and which of them are doomed, changes only with the shape of the tree; so this is
/// read once for each shape, and a walk reads only the parts' switches and values.
struct ObjectParts {
  Canvas* canvas = nullptr;
  CanvasRaycaster* raycaster = nullptr;
  RectTransform* rect = nullptr;
  RectClip* clip = nullptr;
  uint32_t groupsBegin = 0, groupsEnd = 0, graphicsBegin = 0, graphicsEnd = 0;
};

/// The parts of every object walked since the tree last changed shape, in a table that forgets them all at once when
/// it does: the walks of a frame read each object's components once rather than at every walk.
class Notes {
 public:
  /// Copied out, since reading the objects below may move the table.
  ObjectParts Of(const GameObject& object) {
    if (table.Renew()) {
      groups.clear();
      graphics.clear();
    }
    return table.Of(object, [this](const GameObject& read) { return Read(read); });
  }
  CanvasGroup* Group(uint32_t at) const { return groups[at]; }
  Graphic* GraphicAt(uint32_t at) const { return graphics[at]; }

 private:
  ObjectParts Read(const GameObject& object) {
    ObjectParts found;
    found.groupsBegin = static_cast<uint32_t>(groups.size());
    found.graphicsBegin = static_cast<uint32_t>(graphics.size());
    for (const auto& owned : object.Components()) {
      Component& component = *owned;
      const Parts& parts = PartsOf(component);
      if (!parts.any || component.IsDoomed()) continue;
      if (parts.canvas != Parts::NONE && !found.canvas) found.canvas = PartAt<Canvas>(component, parts.canvas);
      if (parts.raycaster != Parts::NONE && !found.raycaster) {
        found.raycaster = PartAt<CanvasRaycaster>(component, parts.raycaster);
      }
      if (parts.rect != Parts::NONE && !found.rect) found.rect = PartAt<RectTransform>(component, parts.rect);
      if (parts.clip != Parts::NONE && !found.clip) found.clip = PartAt<RectClip>(component, parts.clip);
      if (parts.group != Parts::NONE) groups.push_back(PartAt<CanvasGroup>(component, parts.group));
      if (parts.graphic != Parts::NONE) graphics.push_back(PartAt<Graphic>(component, parts.graphic));
    }
    found.groupsEnd = static_cast<uint32_t>(groups.size());
    found.graphicsEnd = static_cast<uint32_t>(graphics.size());
    return found;
  }

  ShapeNotes<ObjectParts> table;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;
};

Notes notes;

/// The groups' effect on what comes down from above.
CanvasGroup::Effect GroupsOf(const ObjectParts& parts, CanvasGroup::Effect effect) {
  bool anyGroup = false;
  for (uint32_t at = parts.groupsBegin; at < parts.groupsEnd; ++at) {
    const CanvasGroup& group = *notes.Group(at);
    if (!group.IsActiveAndEnabled()) continue;
    if (!anyGroup && group.IgnoreParentGroups()) effect = {};
    anyGroup = true;
    effect.alpha *= group.Alpha();
    effect.interactable = effect.interactable && group.Interactable();
    effect.blocksRaycasts = effect.blocksRaycasts && group.BlocksRaycasts();
  }
  return effect;
}

/// What a walk works in. Kept from walk to walk, lists and all, so that the walks of a frame allocate nothing once
/// the tree has settled; a walk begun while another is under way gets room of its own.
struct WalkRoom {
  std::vector<SortUnit> units;
  /// At least one list a unit, each emptied before the walk; a list may outlast its unit, keeping its room.
  std::vector<std::vector<PlacedGraphic>> placedByUnit;
  std::vector<size_t> order;
};

std::vector<std::unique_ptr<WalkRoom>> spareRooms;

std::unique_ptr<WalkRoom> TakeRoom() {
  if (spareRooms.empty()) return std::make_unique<WalkRoom>();
  std::unique_ptr<WalkRoom> room = std::move(spareRooms.back());
  spareRooms.pop_back();
  return room;
}

class Walker {
 public:
  explicit Walker(const std::function<void(const PlacedGraphic&)>& visit,
                  const std::function<bool(const Canvas&)>* keep = nullptr, const Vec2* hitPoint = nullptr)
      : visit(visit),
        keep(keep),
        hitPoint(hitPoint),
        room(TakeRoom()),
        units(room->units),
        placedByUnit(room->placedByUnit) {
    units.clear();
    for (std::vector<PlacedGraphic>& placed : placedByUnit) placed.clear();
  }
  ~Walker() { spareRooms.push_back(std::move(room)); }
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  void Run() {
    for (Canvas* canvas : canvases) {
      if (canvas->IsRoot() && canvas->IsActiveAndEnabled() && (!keep || (*keep)(*canvas))) {
        units.push_back({canvas, canvas->GetTransform().LocalToWorld(), Everywhere, {}, canvas->Sequence()});
      }
    }
    // Units found while walking join the queue; they are all collected first, then visited by order.
    for (size_t i = 0; i < units.size(); ++i) {
      current = i;
      const SortUnit unit = units[i];
      Visit(unit.canvas->Object(), unit.toScreen, unit.clip, unit.groups, false, true);
    }
    if (placedByUnit.size() < units.size()) placedByUnit.resize(units.size());
    std::vector<size_t>& order = room->order;
    order.resize(units.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const int x = units[a].canvas->SortingOrder(), y = units[b].canvas->SortingOrder();
      if (x != y) return x < y;
      return units[a].sequence != units[b].sequence ? units[a].sequence < units[b].sequence : a < b;
    });
    int sequence = 0;
    for (size_t unit : order) {
      for (PlacedGraphic& placed : placedByUnit[unit]) {
        placed.sequence = sequence++;
        visit(placed);
      }
    }
  }

 private:
  void Visit(GameObject& object, const Mat4& toScreen, Rect clip, CanvasGroup::Effect groups, bool raycastable,
             bool isUnitRoot) {
    const ObjectParts parts = notes.Of(object);
    if (Canvas* canvas = parts.canvas) {
      if (!canvas->Enabled()) return;
      if (!isUnitRoot && canvas->OverrideSorting()) {
        units.push_back({canvas, toScreen, clip, groups, canvas->Sequence()});
        return;
      }
      raycastable = parts.raycaster && parts.raycaster->Enabled();
    }
    groups = GroupsOf(parts, groups);
    if (parts.rect && parts.clip && parts.clip->IsActiveAndEnabled()) {
      clip = clip.Intersection(ScreenBounds(*parts.rect, toScreen, parts.clip->Padding()));
    }
    // A hit test finds nothing where the clipping leaves its point out, and that holds for all below, whose clipping
    // only narrows; of the rest it needs only the graphics that take hits.
    if (hitPoint && !clip.Contains(*hitPoint)) return;
    for (uint32_t at = parts.graphicsBegin; at < parts.graphicsEnd; ++at) {
      Graphic* graphic = notes.GraphicAt(at);
      if (!graphic->IsActiveAndEnabled()) continue;
      if (hitPoint && !(raycastable && groups.blocksRaycasts && graphic->RaycastTarget())) continue;
      if (placedByUnit.size() < units.size()) placedByUnit.resize(units.size());
      placedByUnit[current].push_back({graphic, units[current].canvas, toScreen, clip, groups.alpha,
                                       groups.interactable, raycastable && groups.blocksRaycasts,
                                       units[current].canvas->SortingOrder(), 0});
    }
    for (GameObject* child : object.Children()) {
      if (child->ActiveInHierarchy()) {
        // The canvases stand in screen space, so the child's world matrix is its parent's space times its own: kept
        // by the transform from walk to walk while nothing above it moves.
        Visit(*child, child->GetTransform().LocalToWorld(), clip, groups, raycastable, false);
      }
    }
  }

  const std::function<void(const PlacedGraphic&)>& visit;
  const std::function<bool(const Canvas&)>* keep;
  /// In screen pixels, for a walk that a hit test at this point asks for.
  const Vec2* hitPoint;
  std::unique_ptr<WalkRoom> room;
  std::vector<SortUnit>& units;
  std::vector<std::vector<PlacedGraphic>>& placedByUnit;
  size_t current = 0;
};

void SizeRoot(Canvas& canvas) {
  RectTransform& rect = canvas.Rect();
  const float scale = canvas.ScaleFactor();
  if (rect.AnchorMin() != Vec2(0) || rect.AnchorMax() != Vec2(1)) rect.SetAnchors(Vec2(0), Vec2(1));
  if (rect.Pivot() != Vec2(0)) rect.SetPivot(Vec2(0));
  if (rect.AnchoredPosition() != Vec2(0)) rect.SetAnchoredPosition(Vec2(0));
  rect.SetSizeDelta(Vec2(0));
  rect.SetRootSize(screenSize / scale);
  // Texts snap to screen pixels, so a new scale changes what every label measures, even where the root's size stays.
  if (canvas.GetTransform().LocalScale().x != scale) Layout::MarkAllDirty(rect);
  canvas.GetTransform().SetLocalScale(Vec3(scale, scale, 1));
  canvas.GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
}

}  // namespace

Vec2 Canvases::ScreenSize() { return screenSize; }

void Canvases::SetScreenSize(Vec2 pixels) { screenSize = pixels; }

void Canvases::UpdateLayout() {
  for (Canvas* canvas : canvases) {
    if (canvas->IsRoot() && canvas->Object().ActiveInHierarchy() && !canvas->IsDoomed()) SizeRoot(*canvas);
  }
  Layout::RebuildDirty();
}

namespace {

/// The held walk: how many hold it, and what it found, at which frame and shape of the tree.
struct Held {
  int holders = 0;
  bool taken = false;
  long frame = 0;
  uint64_t shape = 0;
  std::vector<PlacedGraphic> placed;
};

Held held;

}  // namespace

Canvases::HeldWalk::HeldWalk() { ++held.holders; }

Canvases::HeldWalk::~HeldWalk() {
  if (--held.holders > 0) return;
  held.taken = false;
  held.placed.clear();
}

void Canvases::Walk(const std::function<void(const PlacedGraphic&)>& visit) {
  if (held.holders == 0) {
    Walker(visit).Run();
    return;
  }
  const long frame = World::Get().FrameCount();
  const uint64_t shape = GameObject::ShapeVersion();
  if (!held.taken || held.frame != frame || held.shape != shape) {
    held.placed.clear();
    Walker([](const PlacedGraphic& placed) { held.placed.push_back(placed); }).Run();
    held.taken = true;
    held.frame = frame;
    held.shape = shape;
  }
  for (const PlacedGraphic& placed : held.placed) visit(placed);
}

void Canvases::WalkRoots(const std::function<bool(const Canvas&)>& keep,
                         const std::function<void(const PlacedGraphic&)>& visit) {
  Walker(visit, &keep).Run();
}

void Canvases::WalkHittable(Vec2 screenPoint, const std::function<bool(const Canvas&)>* keep,
                            const std::function<void(const PlacedGraphic&)>& visit) {
  // A held walk has every graphic already and answers the question by itself.
  if (!keep && held.holders > 0) {
    Walk(visit);
    return;
  }
  Walker(visit, keep, &screenPoint).Run();
}

const CanvasDrawList& Canvases::DrawList() { return drawList; }

const CanvasDrawList& Canvases::BuildDrawList() {
  // Kept from frame to frame, so that building a frame's quads allocates nothing once their number has settled.
  static CanvasBatcher batcher;
  static std::vector<LocalQuad> quads;
  // The graphics that made the list as it stands, in their order, each with the quads it keeps; empty when the list
  // holds quads of a graphic that keeps none. A frame whose graphics all kept their quads, the same graphics in the
  // same order, comes to that same list, and it stands as it is.
  static std::vector<KeptQuads*> madeFrom, walked, changedKept;
  static bool madeFromKept = false;
  const Rect screen{0, 0, screenSize.x, screenSize.y};
  bool allKept = true, adding = false;
  // From the first graphic that keeps no quads, those walked before it go to the batcher, in their order, and every
  // one after it as it comes. Until then the list may yet stand, or take the new quads of the graphics that changed in
  // their places.
  const auto startAdding = [&] {
    if (adding) return;
    adding = true;
    for (KeptQuads* kept : walked) batcher.AddKept(*kept);
  };
  const auto add = [&](const PlacedGraphic& placed) {
    Graphic& graphic = *placed.graphic;
    // Faded away to nothing it would add no quad, so it is not built either.
    if (placed.alpha <= 0) return;
    const Rect clip = placed.clip.Intersection(screen);
    quads.clear();
    if (!graphic.KeepsItsQuads()) {
      startAdding();
      allKept = false;
      graphic.Build(quads);
      batcher.Add(quads, placed.toScreen, placed.alpha, clip);
      return;
    }
    // A graphic whose look, rectangle and place are as they were draws the quads it came to then: an idle screen
    // builds only what moved.
    KeptQuads& kept = graphic.Kept();
    const Rect local = graphic.Rect().LocalRect();
    if (!kept.Holds(graphic.Look(), local, placed.toScreen, placed.alpha, clip)) {
      graphic.Build(quads);
      // Building may lay a text out again, which counts as a new look.
      kept.look = graphic.Look();
      kept.local = local;
      kept.toScreen = placed.toScreen;
      kept.alpha = placed.alpha;
      kept.clip = clip;
      batcher.Keep(quads, placed.toScreen, placed.alpha, clip, kept);
      if (!adding) changedKept.push_back(&kept);
    }
    walked.push_back(&kept);
    if (adding) batcher.AddKept(kept);
  };
  // A text laid out during the walk may grow its atlas page under the quads of the graphics added before it, whose
  // coordinates are in 0..1 of the page's old size: then the walk is made again, those graphics building anew. A page
  // grows a few times in a game, each time by twice its size.
  bool made = false;
  for (uint64_t resizes = UINT64_MAX; resizes != Texture::Resizes();) {
    resizes = Texture::Resizes();
    walked.clear();
    changedKept.clear();
    allKept = true;
    adding = false;
    Walk(add);
    // The same graphics in the same order as made the list, all keeping their quads: the list stands as it is, or
    // takes the changed graphics' new quads in their places when that is what making it anew would come to.
    if (!made && !adding && madeFromKept && walked == madeFrom && resizes == Texture::Resizes()) {
      if (changedKept.empty() || batcher.Change(drawList, changedKept)) return drawList;
    }
    startAdding();
    batcher.Finish(drawList);
    made = true;
  }
  ++drawList.version;
  madeFromKept = allKept;
  madeFrom.swap(walked);
  return drawList;
}

const std::vector<Canvas*>& Canvases::All() { return canvases; }

void Canvases::Install() {
  if (installed) return;
  installed = true;
  World& world = World::Get();
  world.AddSystem(World::Phase::Input, [] {
    // Before a window exists (in tests) the size stays as set.
    if (const Vec2i window = Input::ScreenSize(); window.x > 0 && window.y > 0) SetScreenSize(Vec2(window));
    Pointers::ProcessFrame();
  });
  world.AddSystem(World::Phase::Layout, [] { UpdateLayout(); });
  // The canvases and the immediate-mode layer are drawn over the world, in the frame's draw step.
  Graphics::AddOverlay(0, Callback<::DrawList&>::Unowned([](::DrawList& list) {
                         // Without a context nothing is drawn, so building the quads would be wasted; the
                         // immediate-mode layer still ends its frame, since its buttons answer the next taps.
                         if (!Graphics::IsAttached()) {
                           Gui::EndFrame();
                           return;
                         }
                         static CanvasRenderer& renderer =
                             *new CanvasRenderer;  // its meshes are kept from frame to frame
                         renderer.Begin();
                         // The canvases first: a text they lay out may grow the atlas page that the immediate
                         // layer's quads, worked out next, are in.
                         const CanvasDrawList& canvases = BuildDrawList();
                         const CanvasDrawList& over = Gui::Finish();
                         renderer.Fill(Gui::UnderList(), list);
                         renderer.Fill(canvases, list, static_cast<int>(list.meshes.size()));
                         renderer.Fill(over, list, static_cast<int>(list.meshes.size()));
                       }));
}

void Canvases::Register(Canvas& canvas) {
  Install();
  canvas.sequence = nextSequence++;
  canvases.push_back(&canvas);
}

void Canvases::Unregister(Canvas& canvas) { std::erase(canvases, &canvas); }
