#include "engine/gfx/Graphics.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <stdexcept>
#include <type_traits>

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

/// What a frame's picture is made of, written out as bytes: two frames with equal fingerprints look the same. Meshes,
/// materials and textures count by their place in memory and their revision; the last drawn frame holds on to them, so
/// that no new one can take the place of one that went.
class Fingerprint {
 public:
  void Clear() {
    bytes.clear();
    held.clear();
    changing = false;
  }

  template <class T>
  void Add(const T& value) {
    // Plain numbers only (the maths types copy by hand, but hold nothing else).
    static_assert(std::is_standard_layout_v<T>);
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
  }

  void Add(const TexturePtr& texture) {
    Add(texture.get());
    if (texture) Add(texture->Revision());
    held.push_back(texture);
  }

  void Add(const MaterialPtr& material) {
    Add(material.get());
    if (!material) return;
    Add(material->Revision());
    held.push_back(material);
    // A texture's pixels may change under a material that stays as it was.
    for (const auto& [name, value] : material->Properties()) {
      if (const auto* source = std::get_if<TextureSource>(&value)) {
        if (const auto* texture = std::get_if<TexturePtr>(source)) Add(*texture);
        if (const auto* target = std::get_if<std::shared_ptr<RenderTarget>>(source)) Add(target->get());
      }
    }
  }

  void Add(const Camera& camera) {
    Add(camera.projection);
    Add(camera.position);
    Add(camera.rotation);
    Add(camera.fieldOfView);
    Add(camera.orthographicSize);
    Add(camera.nearClip);
    Add(camera.farClip);
    Add(camera.viewport);
    Add(camera.clear);
    Add(camera.clearColor);
    Add(camera.depth);
    Add(camera.layerMask);
    Add(camera.target.get());
    Add(camera.filters.size());
    for (const MaterialPtr& filter : camera.filters) Add(filter);
  }

  void Add(const DrawList& list) {
    Add(list.lighting.kind);
    Add(list.lighting.direction);
    Add(list.lighting.position);
    Add(list.lighting.range);
    Add(list.lighting.color);
    Add(list.lighting.intensity);
    Add(list.lighting.ambient);
    Add(list.meshes.size());
    for (const DrawList::MeshEntry& entry : list.meshes) {
      Add(entry.mesh.get());
      if (entry.mesh) Add(entry.mesh->Revision());
      held.push_back(entry.mesh);
      Add(entry.material);
      Add(entry.matrix);
      Add(entry.layer);
      Add(entry.order);
      Add(entry.submesh);
    }
    Add(list.sprites.size());
    for (const DrawList::SpriteEntry& entry : list.sprites) {
      Add(entry.sprite.texture);
      Add(entry.sprite.area);
      Add(entry.sprite.texelsPerPixel);
      Add(entry.position);
      Add(entry.size);
      Add(entry.pivot);
      Add(entry.rotation);
      Add(entry.tint);
      Add(entry.flipX);
      Add(entry.flipY);
      Add(entry.layer);
      Add(entry.order);
      Add(entry.material);
    }
    Add(list.lines.size());
    for (const DrawList::LineEntry& entry : list.lines) {
      Add(entry.points.size());
      for (const Vec3& point : entry.points) Add(point);
      Add(entry.color);
      Add(entry.width);
      Add(entry.layer);
      Add(entry.order);
      Add(entry.material);
    }
    // Particles move from frame to frame while any are alive.
    for (const DrawList::ParticleEntry& entry : list.particles) {
      if (entry.system && entry.system->Count() > 0) changing = true;
    }
  }

  /// A frame that moves however it is made, whose fingerprint need not be taken: no other looks like it.
  void SetChanging() { changing = true; }
  bool Changing() const { return changing; }

  /// Whether a frame of this fingerprint shows what one of `other` showed.
  bool LooksLike(const Fingerprint& other) const { return !changing && !other.changing && bytes == other.bytes; }

 private:
  std::vector<unsigned char> bytes;
  std::vector<std::shared_ptr<const void>> held;
  bool changing = false;
};

struct State {
  std::unique_ptr<Renderer> renderer;
  std::string deviceName;
  float renderScale = 1;
  std::vector<Overlay> overlays;
  /// The overlays being filled: a copy, so that an overlay may add or remove overlays while it is filled, kept from
  /// frame to frame so that copying allocates nothing.
  std::vector<Overlay> filling;
  /// The cameras' passes. A deque, so that the views' pointers into it hold while it grows. Kept from frame to frame,
  /// and only grown, so that a frame's lists take no memory anew; the first `camerasFilled` hold this frame's, and the
  /// rest are empty, holding on to nothing that went.
  std::deque<Pass> passes;
  size_t camerasFilled = 0;
  /// The overlays' passes, drawn after the cameras'. Kept from frame to frame, and only grown, so that a frame's
  /// overlays allocate nothing; the first `overlaysFilled` hold this frame's.
  std::deque<Pass> overlayPasses;
  size_t overlaysFilled = 0;
  std::vector<View> views;
  /// The cameras' passes are in `passes`. Without a context they are gathered only when asked for.
  bool camerasGathered = false;
  /// The frame on the screen, and the one being made.
  Fingerprint shown, next;
  /// The screen may not show the last frame drawn: the next must be drawn whatever it looks like.
  bool stale = true;
  bool drewLastFrame = false;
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
  for (size_t index = 0; index < state.camerasFilled; ++index) {
    const Pass& pass = state.passes[index];
    state.views.push_back({&pass.camera, &pass.list});
  }
  for (size_t index = 0; index < state.overlaysFilled; ++index) {
    const Pass& pass = state.overlayPasses[index];
    state.views.push_back({&pass.camera, &pass.list});
  }
}

/// Empties the cameras' passes from `from` on.
void ClearCameraPasses(size_t from) {
  State& state = TheState();
  for (size_t index = from; index < state.passes.size(); ++index) state.passes[index].list.Clear();
}

/// Puts a pass for each camera, with what it sees of this moment's scene, before the overlays' passes.
void GatherCameras() {
  State& state = TheState();
  state.camerasFilled = 0;
  const std::vector<RendererComponent*> renderers = Live(TheSceneParts().renderers);
  for (const CameraComponent* component : CamerasInDrawOrder()) {
    if (state.passes.size() == state.camerasFilled) state.passes.emplace_back();
    Pass& pass = state.passes[state.camerasFilled++];
    pass.camera = component->Placed();
    pass.list.Clear();
    pass.list.lighting = LightingFor(pass.camera);
    for (const RendererComponent* renderer : renderers) {
      if (renderer->IsSeenBy(pass.camera)) renderer->Collect(pass.list, pass.camera);
    }
  }
  ClearCameraPasses(state.camerasFilled);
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
  state.camerasFilled = 0;
  ClearCameraPasses(0);
  state.overlaysFilled = 0;
  state.camerasGathered = false;
  if (state.renderer) GatherCameras();
  FillOverlays();
  ListViews();
}

/// Draws the views, unless `always` is false and they look just as the frame on the screen did.
void Render(bool always) {
  State& state = TheState();
  state.drewLastFrame = false;
  if (!state.renderer) return;
  Fingerprint& next = state.next;
  next.Clear();
  // Particles alive move from frame to frame: such a frame looks like no other, and its fingerprint is not taken.
  for (const View& view : state.views) {
    for (const DrawList::ParticleEntry& entry : view.list->particles) {
      if (entry.system && entry.system->Count() > 0) next.SetChanging();
    }
  }
  if (!next.Changing()) {
    next.Add(Input::ScreenSize());
    next.Add(state.renderScale);
    for (const View& view : state.views) {
      next.Add(*view.camera);
      next.Add(*view.list);
    }
  }
  if (!always && !state.stale && next.LooksLike(state.shown)) return;
  std::swap(state.shown, next);
  state.stale = false;
  state.drewLastFrame = true;
  state.renderer->BeginFrame(Input::ScreenSize());
  // Together, so that each view's drawing knows what the views after it need.
  state.renderer->Draw(state.views);
  state.renderer->EndFrame();
}

void DrawScene() {
  Gather();
  Render(false);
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
  state.stale = true;
  state.deviceName = GlDevice::DeviceName();
}

void Graphics::Detach() {
  State& state = TheState();
  state.renderer.reset();
  state.shown.Clear();
  state.next.Clear();
  state.drewLastFrame = false;
}

bool Graphics::DrewLastFrame() { return TheState().drewLastFrame; }

void Graphics::DrawNextFrame() { TheState().stale = true; }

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
  Gather();
  Render(true);
  return state.renderer->Capture();
}

namespace {

std::function<Bitmap()>& CaptureOnDemand() {
  static std::function<Bitmap()> draw;
  return draw;
}

}  // namespace

void Graphics::SetCaptureOnDemand(std::function<Bitmap()> draw) { CaptureOnDemand() = std::move(draw); }

void Graphics::Capture(const std::filesystem::path& png) {
  if (!IsAttached() && CaptureOnDemand()) {
    const Bitmap picture = CaptureOnDemand()();
    if (picture.Width() == 0) throw std::runtime_error("nothing to capture: the picture could not be drawn");
    picture.SavePng(png);
    return;
  }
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
