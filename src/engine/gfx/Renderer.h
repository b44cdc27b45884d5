#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Bitmap.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"

/// What the last frame cost.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int cameras = 0;
  int textureUploads = 0;
  /// Of the textures uploaded, the rows that went up.
  int64_t textureRowsUploaded = 0;
  int meshUploads = 0;
  /// The first batch of the frame came back from its copy rather than being drawn again.
  int openingsPutBack = 0;
  /// Large meshes that came back from a picture of them rather than being drawn again.
  int picturesPutBack = 0;
};

/// One camera and what it draws.
struct View {
  const Camera* camera = nullptr;
  const DrawList* list = nullptr;
};

/// Draws cameras with their draw lists through the GL context that is current on this thread.
///
/// A frame is `BeginFrame`, any number of `Draw` calls, `EndFrame`; then `Capture` may read the frame back, and the
/// owner of the window shows it. Textures, meshes and render targets reach the graphics card when first drawn after a
/// change, and their card side goes when the last holder lets go of them. The renderer must be destroyed while its
/// context is still current.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The window's size in pixels.
  void BeginFrame(Vec2i drawableSize);
  /// Cameras with a target first, then from the lowest depth up, each in turn.
  void Draw(std::span<const View> views);
  void Draw(const Camera& camera, const DrawList& list);
  /// Brings the frame to the window, scaled up when the render scale is below 1.
  void EndFrame();

  /// The frame at the size of the window, top row first; right after `EndFrame`, before the window shows it.
  Bitmap Capture() const;
  /// What has been drawn into the target, top row first.
  Bitmap Read(const RenderTarget& target) const;

  /// Cameras drawing to the window draw at this fraction of its size (0..1], then are scaled up to fill it.
  float RenderScale() const { return renderScale; }
  void SetRenderScale(float scale, Texture::Filter upscale = Texture::Filter::Nearest);

  const RenderStats& Stats() const { return stats; }

 private:
  class Device;

  /// Draws the camera's items from `from` up to `until` in drawing order, as `Draw` sorted them for it.
  /// `viewportHeight` is the camera's viewport's height in pixels of the surface drawn into.
  void DrawItems(const Camera& camera, const DrawList& list, const Mat4& viewProjection, float viewportHeight,
                 size_t from = 0, size_t until = SIZE_MAX);

  /// Draws a large mesh that stood still from a picture of it, after drawing it into one; false when it is to be
  /// drawn as usual. Its material is in use.
  bool DrawFromPicture(const DrawList::MeshEntry& entry, const Mat4& viewProjection, const Lighting& lighting);

  std::unique_ptr<Device> device;
  RenderStats stats;
  float renderScale = 1;
  Texture::Filter upscaleFilter = Texture::Filter::Nearest;
};
