#pragma once

#include <string_view>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "presentation/animation/MasterLight.h"
#include "ui/legacy/UIMainCanvas.h"

class FadeGUI;

/// What the scripts of light, sky and time share: finding their template's parts and dimming the scene.
namespace PowerParts {

/// Fills `part` from the object at `path` under `root` (the object itself, or its component of that kind), unless
/// the template already gave it one.
template <class T>
void Find(GameObject& root, std::string_view path, Ref<T>& part) {
  if (part) return;
  GameObject* found = root.Find(path);
  if (!found) return;
  if constexpr (std::is_same_v<T, GameObject>) {
    part = *found;
  } else if (T* component = found->GetComponent<T>()) {
    part = *component;
  }
}

inline void FadeLight(float from, float to, bool reset) {
  if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(from, to, reset);
}

inline void ResetLight() {
  if (MasterLightScript::Instance) MasterLightScript::Instance->ResetLightIntensity();
}

/// The fade over the world and under the menus; none outside the main scene.
inline FadeGUI* BackgroundFade() {
  UIMainCanvas* canvas = UIMainCanvas::instance();
  return canvas ? canvas->backgroundFadeGUI.Get() : nullptr;
}

}  // namespace PowerParts
