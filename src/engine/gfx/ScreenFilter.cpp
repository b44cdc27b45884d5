/*
 * Puts its own materials into the filter list of the camera on the same object when enabled, moves
 * their clock on each update, and takes the same materials out when disabled.
 */
#include "engine/gfx/ScreenFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {

// Noise in the shaders turns `time` through sines; wrapping keeps it small enough for their precision. An hour of
// filter is far past any pattern's repeat.
constexpr double wrapSeconds = 3600;

}  // namespace

ScreenFilter::ScreenFilter(std::string_view shader, int count) {
  const ShaderInfo* info = FindShader(shader);
  if (!info || !info->isFilter) throw std::invalid_argument("\"" + std::string(shader) + "\" is no screen filter");
  // A count of 0 or less still makes one pass.
  for (int pass = 0; pass < std::max(count, 1); ++pass) passes.push_back(std::make_shared<Material>(shader));
}

// A negative index turns into a huge size_t, so it throws std::out_of_range as one past the end
// does.
Material& ScreenFilter::Pass(int index) const { return *passes.at(static_cast<size_t>(index)); }

void ScreenFilter::SetFloat(std::string_view name, float value) {
  for (const MaterialPtr& pass : passes) pass->SetFloat(name, value);
}

void ScreenFilter::OnEnable() {
  CameraComponent* found = Object().GetComponent<CameraComponent>();
  if (!found) return;
  auto& filters = found->Settings().filters;
  filters.insert(filters.end(), passes.begin(), passes.end());
  camera = found;
}

void ScreenFilter::Update() {
  seconds = std::fmod(seconds + Time::DeltaTime(), wrapSeconds);
  SetFloat("time", static_cast<float>(seconds));
}

void ScreenFilter::OnDisable() {
  if (CameraComponent* holder = camera.Get()) {
    // Compares pointers, not shaders, so another component's filter with the same shader stays.
    std::erase_if(holder->Settings().filters, [&](const MaterialPtr& filter) {
      return std::find(passes.begin(), passes.end(), filter) != passes.end();
    });
  }
  camera = nullptr;
}
