#include "ui/behaviours/UIHiddenUnderScreens.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ComponentCast.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"

namespace {

/// How far inside the edge of its target a marker beside it looks for what covers the target, in pixels.
constexpr float INSIDE_EDGE = 4;

}  // namespace

namespace {

const GameObject& TopOf(const GameObject& object) {
  const GameObject* top = &object;
  while (top->Parent()) top = top->Parent();
  return *top;
}

bool Within(const GameObject& object, const GameObject& ancestor) {
  return &object == &ancestor || object.IsDescendantOf(ancestor);
}

/// Whether `screen` is one that a pointer may be hidden under. Sideways the menus stand beside the wall as part of the
/// base view, like the bar under them: a finger that points at the bar, or at the wall beside a menu, stands over the
/// menu's edge, not under a screen opened over what it points at.
bool Hides(const UIScreen& screen) {
  return !screen.IsHud() && !(GUIextensions::IsLandscape() && screen.StaysBesideTheWall());
}

/// The order the object draws at, that of the canvas it draws with.
int DrawOrder(const GameObject& object) {
  Canvas* canvas = object.GetComponentInParent<Canvas>();
  return canvas ? canvas->EffectiveOrder() : 0;
}

/// Whether anything outside `ownLayer` could cover it: a screen open, or a canvas drawn over the click blocker that
/// takes hits (one without a raycaster takes none). Most frames have neither, and asking costs far less than the hit
/// test of every canvas.
bool AnythingCouldCover(const UIScreenManager& manager, const GameObject& ownLayer) {
  for (const Ref<UIScreen>& screen : manager.ActiveScreens()) {
    if (screen && !screen->IsHud()) return true;
  }
  for (Canvas* canvas : Canvases::All()) {
    if (!canvas->IsActiveAndEnabled() || canvas->EffectiveOrder() <= UIScreenManager::ClickBlockerOrder) continue;
    const auto* raycaster = FindComponent<CanvasRaycaster>(canvas->Object());
    if (raycaster && raycaster->Enabled() && !Within(canvas->Object(), ownLayer)) return true;
  }
  return false;
}

/// The root canvases whose hits can decide the test: those holding a screen, a layer drawn over the click blocker, or
/// the target. The test passes over every other hit, so the others need no walk: the bar and the wall under a popup
/// are the most of what there is to walk.
std::vector<const Canvas*> DecidingRoots(const UIScreenManager& manager, const GameObject& ownLayer,
                                         const GameObject* target) {
  std::vector<const Canvas*> roots;
  const auto add = [&roots](const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* at = &object; at; at = at->Parent()) {
      if (const auto* canvas = FindComponent<Canvas>(*at)) root = canvas;
    }
    if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  };
  for (Canvas* canvas : Canvases::All()) {
    if (canvas->IsActiveAndEnabled() && canvas->EffectiveOrder() > UIScreenManager::ClickBlockerOrder &&
        !Within(canvas->Object(), ownLayer)) {
      add(canvas->Object());
    }
  }
  for (const Ref<UIScreen>& screen : manager.ActiveScreens()) {
    if (screen && !screen->IsHud()) add(screen->Object());
  }
  if (target) add(*target);
  return roots;
}

}  // namespace

void UIHiddenUnderScreens::PointedAnew() {
  openWhenPointed.clear();
  if (!UIScreenManager::IsAlive()) return;
  for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
    if (screen && !screen->IsHud()) openWhenPointed.push_back(screen->Object());
  }
  openAtPointing = openWhenPointed;
  // A menu that was open before the first pointing (the player's statistics, when a lesson begins) is no step of
  // the lesson's: the pointer stands over it no more than over a menu opened later.
  if (!pointedOnce) {
    pointedOnce = true;
    openAtFirst = openWhenPointed;
  }
  std::erase_if(openWhenPointed, [this](const Ref<GameObject>& open) {
    return std::any_of(openAtFirst.begin(), openAtFirst.end(),
                       [&open](const Ref<GameObject>& first) { return first.Get() == open.Get(); });
  });
}

bool UIHiddenUnderScreens::IsCovered() const {
  const GameObject* pointed = target.Get();
  if (const GameObject* opened = givesWayTo.Get();
      opened && opened->ActiveInHierarchy() && !(pointed && Within(*pointed, *opened)) &&
      std::none_of(openAtPointing.begin(), openAtPointing.end(),
                   [opened](const Ref<GameObject>& open) { return open.Get() == opened; }))
    return true;
  if (IsCovered(Object(), pointed)) return true;
  const RectTransform* drawn = body.Get();
  if (!drawn || !drawn->Object().ActiveInHierarchy() || !UIScreenManager::IsAlive()) return false;
  const auto manager = UIScreenManager::Instance();
  const GameObject& ownLayer = TopOf(Object());
  if (!AnythingCouldCover(*manager, ownLayer)) return false;
  const auto corners = drawn->WorldCorners();
  const Vec3 middle = (corners[0] + corners[2]) * 0.5f;
  const Vec2 point(middle.x, Canvases::ScreenSize().y - middle.y);
  const std::vector<const Canvas*> roots = DecidingRoots(*manager, ownLayer, pointed);
  const auto deciding = [&roots](const Canvas& root) {
    return std::find(roots.begin(), roots.end(), &root) != roots.end();
  };
  // Only a screen other than the one the pointer points into: a hand beside a button of a popup lies on that popup.
  for (const CanvasHit& hit : Pointers::HitTestAll(point, deciding)) {
    if (!hit.object || Within(*hit.object, ownLayer)) continue;
    if (pointed && Within(*hit.object, *pointed)) return false;
    for (const Ref<UIScreen>& screen : manager->ActiveScreens()) {
      if (!screen || !Hides(*screen) || !Within(*hit.object, screen->Object())) continue;
      const bool before =
          std::any_of(openWhenPointed.begin(), openWhenPointed.end(),
                      [&screen](const Ref<GameObject>& open) { return open.Get() == &screen->Object(); });
      return !before && !(pointed && Within(*pointed, screen->Object()));
    }
  }
  return false;
}

bool UIHiddenUnderScreens::IsCovered(const GameObject& marker, const GameObject* target) {
  Vec3 at = marker.GetTransform().TransformPoint(Vec3(0));
  // A marker that points at a target from beside it stands just off its edge: what covers the target is looked for
  // on the target itself, at its point nearest the marker, a little inside its edge.
  if (const RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr) {
    const auto corners = rect->WorldCorners();
    const Vec3 low = glm::min(corners[0], corners[2]), high = glm::max(corners[0], corners[2]);
    const Vec3 inset = glm::min(Vec3(INSIDE_EDGE), (high - low) * 0.5f);
    at = glm::clamp(at, low + inset, high - inset);
  }
  return IsCoveredAt(marker, at, target);
}

bool UIHiddenUnderScreens::IsCoveredAt(const GameObject& marker, Vec3 at, const GameObject* target) {
  if (!UIScreenManager::IsAlive()) return false;
  const auto manager = UIScreenManager::Instance();
  const GameObject& ownLayer = TopOf(marker);
  if (!AnythingCouldCover(*manager, ownLayer)) return false;
  // Canvas space is the screen in pixels with y up; hit tests take window pixels with y down.
  const Vec2 point(at.x, Canvases::ScreenSize().y - at.y);
  const std::vector<const Canvas*> roots = DecidingRoots(*manager, ownLayer, target);
  const auto deciding = [&roots](const Canvas& root) {
    return std::find(roots.begin(), roots.end(), &root) != roots.end();
  };
  for (const CanvasHit& hit : Pointers::HitTestAll(point, deciding)) {
    if (!hit.object || Within(*hit.object, ownLayer)) continue;
    if (target && Within(*hit.object, *target)) return false;
    // A scene drawn over everything, the click blocker included (a chest opening), would only dim it.
    if (DrawOrder(*hit.object) > UIScreenManager::ClickBlockerOrder) return true;
    for (const Ref<UIScreen>& screen : manager->ActiveScreens()) {
      if (screen && Hides(*screen) && Within(*hit.object, screen->Object())) return true;
    }
  }
  return false;
}

void UIHiddenUnderScreens::LateUpdate() {
  // A menu of the player's that has closed since is theirs no longer: opened again through the steps, it may be what
  // they point over.
  if (!openAtFirst.empty() && UIScreenManager::IsAlive()) {
    const auto& active = UIScreenManager::Instance()->ActiveScreens();
    std::erase_if(openAtFirst, [&active](const Ref<GameObject>& first) {
      return std::none_of(active.begin(), active.end(),
                          [&first](const Ref<UIScreen>& screen) { return screen && &screen->Object() == first.Get(); });
    });
  }
  if (group) group->SetAlpha(IsCovered() ? 0.0f : 1.0f);
}
