#include "engine/gfx/Graphics.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/internal/GlDevice.h"
#include "engine/gfx/internal/SceneParts.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

struct Overlay {
  int order;
  Callback<DrawList&> fill;
};

/// One camera's share of a draw.
struct Pass {
  Camera camera;
  DrawList list;
};

struct State {
  std::unique_ptr<Renderer> renderer;
  std::string deviceName;
  float renderScale = 1;
  std::vector<Overlay> overlays;
  /// The overlays being filled: a copy, so that an overlay may add or remove overlays while it is filled, kept from
  /// frame to frame so that copying allocates nothing.
  std::vector<Overlay> filling;
  /// The cameras' passes. A deque, so that the views' pointers into it hold while it grows.
  std::deque<Pass> passes;
  /// The overlays' passes, drawn after the cameras'. Kept from frame to frame, and only grown, so that a frame's
  /// overlays allocate nothing; the first `overlaysFilled` hold this frame's.
  std::deque<Pass> overlayPasses;
  size_t overlaysFilled = 0;
  std::vector<View> views;
  /// The cameras' passes are in `passes`. Without a context they are gathered only when asked for.
  bool camerasGathered = false;
};

State& TheState() {
  static State state;
  return state;
}

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> live;
  for (const Ref<T>& held : list) {
    if (T* item = held.Get(); item && item->IsActiveAndEnabled()) live.push_back(item);
  }
  return live;
}

Lighting LightingFor(const Camera& camera) {
  for (LightComponent* light : Live(TheSceneParts().lights)) {
    if (camera.SeesLayer(light->Object().Layer())) return light->Placed();
  }
  return {};
}

/// Cameras with a target first, then from the lowest depth up; equal ones in the order they were enabled.
std::vector<CameraComponent*> CamerasInDrawOrder() {
  const std::vector<CameraComponent*> enabled = Live(TheSceneParts().cameras);
  std::vector<size_t> order(enabled.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto key = [&](size_t i) {
    const Camera& camera = enabled[i]->Settings();
    return std::tuple(camera.target == nullptr, camera.depth, i);
  };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
  std::vector<CameraComponent*> cameras;
  for (const size_t i : order) cameras.push_back(enabled[i]);
  return cameras;
}

void ListViews() {
  State& state = TheState();
  state.views.clear();
  for (const Pass& pass : state.passes) state.views.push_back({&pass.camera, &pass.list});
  for (size_t index = 0; index < state.overlaysFilled; ++index) {
    const Pass& pass = state.overlayPasses[index];
    state.views.push_back({&pass.camera, &pass.list});
  }
}

/// Puts a pass for each camera, with what it sees of this moment's scene, before the overlays' passes.
void GatherCameras() {
  State& state = TheState();
  std::deque<Pass> passes;
  const std::vector<RendererComponent*> renderers = Live(TheSceneParts().renderers);
  for (const CameraComponent* component : CamerasInDrawOrder()) {
    Pass& pass = passes.emplace_back(Pass{component->Placed(), {}});
    pass.list.lighting = LightingFor(pass.camera);
    for (const RendererComponent* renderer : renderers) {
      if (renderer->IsSeenBy(pass.camera)) renderer->Collect(pass.list, pass.camera);
    }
  }
  state.passes = std::move(passes);
  state.camerasGathered = true;
  ListViews();
}

/// Adds a pass for each overlay, filled now.
void FillOverlays() {
  State& state = TheState();
  std::erase_if(state.overlays, [](const Overlay& overlay) { return !overlay.fill; });
  state.filling.assign(state.overlays.begin(), state.overlays.end());
  while (state.overlayPasses.size() < state.filling.size()) state.overlayPasses.emplace_back();
  state.overlaysFilled = 0;
  for (const Overlay& overlay : state.filling) {
    Pass& pass = state.overlayPasses[state.overlaysFilled++];
    pass.camera = Graphics::OverlayCamera();
    pass.list.Clear();
    try {
      overlay.fill(pass.list);
    } catch (const std::exception& error) {
      Log::Error("an overlay of {} failed: {}", TypeName(overlay.fill.OwnerType()), error.what());
      pass.list.Clear();
    }
  }
  state.filling.clear();
}

/// Fills the passes and views of this moment's scene. Without a context nothing draws the cameras' lists, so they are
/// left until someone asks for them; the overlays are filled every frame all the same, since their owners may count
/// on it (the immediate-mode layer ends its frame there).
void Gather() {
  State& state = TheState();
  state.passes.clear();
  state.overlaysFilled = 0;
  state.camerasGathered = false;
  if (state.renderer) GatherCameras();
  FillOverlays();
  ListViews();
}

void Render() {
  State& state = TheState();
  if (!state.renderer) return;
  state.renderer->BeginFrame(Input::ScreenSize());
  for (const View& view : state.views) state.renderer->Draw(*view.camera, *view.list);
  state.renderer->EndFrame();
}

void DrawScene() {
  Gather();
  Render();
}

void StepEmitters() {
  const auto seconds = static_cast<float>(Time::DeltaTime());
  for (ParticleEmitter* emitter : Live(TheSceneParts().emitters)) emitter->Step(seconds);
}

}  // namespace

SceneParts& TheSceneParts() {
  static SceneParts& parts = []() -> SceneParts& {
    World::Get().AddSystem(World::Phase::Animate, StepEmitters);
    World::Get().AddSystem(World::Phase::Draw, DrawScene);
    return *new SceneParts;
  }();
  return parts;
}

void Graphics::Attach() {
  TheSceneParts();
  State& state = TheState();
  state.renderer = std::make_unique<Renderer>();
  state.renderer->SetRenderScale(state.renderScale);
  state.deviceName = GlDevice::DeviceName();
}

void Graphics::Detach() { TheState().renderer.reset(); }

std::string Graphics::DeviceName() { return TheState().deviceName; }

bool Graphics::IsAttached() { return TheState().renderer != nullptr; }

Camera Graphics::OverlayCamera() {
  const Vec2 screen(glm::max(Input::ScreenSize(), Vec2i(1)));
  Camera camera;
  camera.projection = Camera::Projection::Orthographic;
  camera.orthographicSize = screen.y / 2;
  camera.position = Vec3(screen / 2.0f, -1000);
  camera.nearClip = 0;
  camera.farClip = 2000;
  camera.clear = Camera::Clear::DepthOnly;
  camera.depth = std::numeric_limits<float>::max();
  return camera;
}

void Graphics::AddOverlay(int order, Callback<DrawList&> fill) {
  TheSceneParts();
  auto& overlays = TheState().overlays;
  const auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                                   [](int wanted, const Overlay& overlay) { return wanted < overlay.order; });
  overlays.insert(at, Overlay{order, std::move(fill)});
}

void Graphics::RemoveOverlay(const Callback<DrawList&>& fill) {
  std::erase_if(TheState().overlays, [&](const Overlay& overlay) { return overlay.fill == fill; });
}

std::span<const View> Graphics::Views() {
  if (!TheState().camerasGathered) GatherCameras();
  return TheState().views;
}

Bitmap Graphics::Capture() {
  State& state = TheState();
  if (!state.renderer) return {};
  DrawScene();
  return state.renderer->Capture();
}

void Graphics::Capture(const std::filesystem::path& png) {
  if (!IsAttached()) throw std::runtime_error("nothing to capture: no GL context is attached");
  Capture().SavePng(png);
}

float Graphics::RenderScale() { return TheState().renderScale; }

void Graphics::SetRenderScale(float scale) {
  State& state = TheState();
  state.renderScale = std::isnan(scale) ? 1 : std::clamp(scale, 0.01f, 1.0f);
  if (state.renderer) state.renderer->SetRenderScale(state.renderScale);
}

RenderStats Graphics::Stats() {
  const State& state = TheState();
  return state.renderer ? state.renderer->Stats() : RenderStats{};
}
