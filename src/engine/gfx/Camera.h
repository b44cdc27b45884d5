#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

class Material;
class RenderTarget;

/// How one view of the world is drawn. A plain value: the renderer draws with whatever it is handed.
///
/// Three spaces meet here. A screen point is in pixels of the surface drawn to (the window, or the render target),
/// from its bottom left, y up. A viewport point is 0..1 across the camera's own viewport. In both, z is the distance in
/// world units in front of the camera, along the way it looks. The camera looks along its local +z, y up.
struct Camera {
  enum class Projection { Perspective, Orthographic };
  enum class Clear { ColorAndDepth, DepthOnly, Nothing };

  Projection projection = Projection::Perspective;
  Vec3 position;
  Quat rotation;
  /// Vertical, in degrees; perspective only.
  float fieldOfView = 60;
  /// Half the height of the view in world units; orthographic only.
  float orthographicSize = 5;
  float nearClip = 0.3f;
  float farClip = 1000;
  /// The part of the surface drawn to, in fractions of it from the bottom left.
  Rect viewport{0, 0, 1, 1};
  Clear clear = Clear::ColorAndDepth;
  Color clearColor = Color::Black;
  /// Cameras are drawn from the lowest depth up; those with a target come before those drawing to the window.
  float depth = 0;
  /// Bit n set: things on layer n are drawn.
  uint32_t layerMask = 0xffffffff;
  /// Draws into this in place of the window when set.
  std::shared_ptr<RenderTarget> target;
  /// Full-view passes the finished image goes through, in order, before it reaches the surface.
  std::vector<std::shared_ptr<Material>> filters;

  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (layerMask >> layer & 1u); }

  /// World to camera: the camera sits at the origin looking along +z.
  Mat4 View() const;
  Mat4 ProjectionMatrix(float aspect) const;
  /// The viewport in pixels of a surface of the given size, y up.
  Rect PixelViewport(Vec2 surface) const;
  /// Width over height of the viewport on that surface.
  float Aspect(Vec2 surface) const;

  Vec3 WorldToViewportPoint(Vec3 world, Vec2 surface) const;
  Vec3 ViewportToWorldPoint(Vec3 viewportPoint, Vec2 surface) const;
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 surface) const;
  Vec3 ScreenToWorldPoint(Vec3 screenPoint, Vec2 surface) const;
  Vec3 ScreenToViewportPoint(Vec3 screenPoint, Vec2 surface) const;
  Vec3 ViewportToScreenPoint(Vec3 viewportPoint, Vec2 surface) const;
  /// From the near plane through the point; parallel to the view for an orthographic camera.
  Ray ViewportPointToRay(Vec2 viewportPoint, Vec2 surface) const;
  Ray ScreenPointToRay(Vec2 screenPoint, Vec2 surface) const;
};
