#pragma once

#include <vector>

#include "engine/core/Tracked.h"

class CameraComponent;
class LightComponent;
class ParticleEmitter;
class RendererComponent;

/// The scene's drawing components that are enabled now, each list in the order they were enabled. The first use
/// hooks drawing and particle steps into the world's frame.
struct SceneParts {
  std::vector<Ref<CameraComponent>> cameras;
  std::vector<Ref<RendererComponent>> renderers;
  std::vector<Ref<LightComponent>> lights;
  std::vector<Ref<ParticleEmitter>> emitters;
};

SceneParts& TheSceneParts();

/// Puts `item` at the end of `list`, once.
template <class T>
void Enlist(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& held) { return !held || held.Get() == &item; });
  list.emplace_back(item);
}

template <class T>
void Dismiss(std::vector<Ref<T>>& list, const T& item) {
  std::erase_if(list, [&](const Ref<T>& held) { return !held || held.Get() == &item; });
}
