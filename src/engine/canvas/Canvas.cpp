#include "engine/canvas/Canvas.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ComponentCast.h"

// Asked of every canvas on every frame: the root canvas, kept while the tree keeps its shape, answers it.
bool Canvas::IsRoot() const { return &RootCanvas() == this; }

Canvas& Canvas::SortingCanvas() {
  Canvas* at = this;
  while (!at->overrideSorting) {
    GameObject* parent = at->Object().Parent();
    Canvas* above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    if (!above) break;
    at = above;
  }
  return *at;
}

const Canvas& Canvas::RootCanvas() const {
  const uint64_t shape = GameObject::ShapeVersion();
  if (knownRootShape != shape) {
    knownRoot = this;
    for (GameObject* at = Object().Parent(); at; at = at->Parent()) {
      if (auto* canvas = FindComponent<Canvas>(*at)) knownRoot = canvas;
    }
    knownRootShape = shape;
  }
  return *knownRoot;
}

float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  if (const uint64_t shape = GameObject::ShapeVersion(); root.knownScalerShape != shape) {
    root.knownScaler = FindComponent<CanvasScaler>(root.Object());
    root.knownScalerShape = shape;
  }
  const CanvasScaler* scaler = root.knownScaler;
  return scaler && scaler->IsActiveAndEnabled() ? scaler->ScaleFor(Canvases::ScreenSize()) : 1.0f;
}

RectTransform& Canvas::Rect() const {
  if (RectTransform* known = knownRect.Get()) return *known;
  RectTransform& rect = RectOf(Object());
  knownRect = rect;
  return rect;
}

bool Canvas::IsShown() const {
  if (!IsActiveAndEnabled()) return false;
  for (GameObject* at = Object().Parent(); at; at = at->Parent()) {
    if (auto* canvas = FindComponent<Canvas>(*at); canvas && !canvas->Enabled()) return false;
  }
  return true;
}

void Canvas::Awake() {
  RectOf(Object());
  Canvases::Register(*this);
}

void Canvas::OnDestroy() { Canvases::Unregister(*this); }

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Every label asks at every measure, and the screen seldom changes: the last answer is kept with its question.
  struct Known {
    Vec2 screen{0}, reference{0};
    float match = 0, scale = 0;
  };
  static std::optional<Known> known;
  if (known && known->screen == screen && known->reference == referenceSize && known->match == match) {
    return known->scale;
  }
  // Mixing in log space keeps a 2x wider and 2x shorter screen at scale 1 with a match of 0.5.
  const float byWidth = std::log2(screen.x / referenceSize.x);
  const float byHeight = std::log2(screen.y / referenceSize.y);
  const float scale = std::exp2(byWidth + (byHeight - byWidth) * match);
  known = Known{screen, referenceSize, match, scale};
  return scale;
}

namespace {

/// The groups whose own switch holds presses back, wherever they are. Main thread only, like the objects; never
/// destroyed, since groups may outlive the statics.
std::vector<const CanvasGroup*>& SwitchedOff() {
  static auto* off = new std::vector<const CanvasGroup*>;
  return *off;
}

}  // namespace

CanvasGroup::~CanvasGroup() {
  if (!interactable) std::erase(SwitchedOff(), this);
}

void CanvasGroup::SetInteractable(bool on) {
  if (on == interactable) return;
  interactable = on;
  if (on) {
    std::erase(SwitchedOff(), this);
  } else {
    SwitchedOff().push_back(this);
  }
}

bool CanvasGroup::LetPressesThrough(const GameObject& object) {
  // Only a group switched off can hold presses back; one that is not over the object, or not live, is none of its.
  for (const CanvasGroup* group : SwitchedOff()) {
    const GameObject& owner = group->Object();
    if (group->IsActiveAndEnabled() && (&owner == &object || object.IsDescendantOf(owner))) {
      return Over(object).interactable;
    }
  }
  return true;
}

CanvasGroup::Effect CanvasGroup::Over(const GameObject& object) {
  Effect effect;
  for (const GameObject* at = &object; at; at = at->Parent()) {
    bool stop = false;
    for (const auto& component : at->Components()) {
      auto* group = ComponentCast<const CanvasGroup>(component.get());
      if (!group || !group->IsActiveAndEnabled()) continue;
      effect.alpha *= group->alpha;
      effect.interactable = effect.interactable && group->interactable;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return effect;
}
