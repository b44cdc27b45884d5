/*
 * Turns a camera's settings into matrices and converts points between world, viewport and screen.
 * World and screen points meet in viewport space, so the conversions between them are chains of
 * two steps, and the rays are built on the same steps. The point conversions compute with the
 * view's half extent instead of inverting the projection matrix, which keeps z a plain distance in
 * world units.
 */
#include "engine/gfx/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

// The inverse of the camera's own placement, rotation first and then translation; no scale takes
// part.
Mat4 Camera::View() const { return glm::inverse(glm::translate(Mat4(1), position) * glm::mat4_cast(rotation)); }

Mat4 Camera::ProjectionMatrix(float aspect) const {
  if (projection == Projection::Perspective) {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
  }
  const float halfWidth = orthographicSize * aspect;
  return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
}

Rect Camera::PixelViewport(Vec2 surface) const {
  return {viewport.x * surface.x, viewport.y * surface.y, viewport.width * surface.x, viewport.height * surface.y};
}

float Camera::Aspect(Vec2 surface) const {
  const Rect pixels = PixelViewport(surface);
  // A viewport without height gives 1 rather than a division by zero.
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

namespace {

/// Half the extent of the view in x and y, at a distance of 1 for a perspective camera, or at any distance otherwise.
Vec2 HalfExtent(const Camera& camera, float aspect) {
  // At 60 degrees the half height is tan(30), about 0.577; with an aspect of 2 the half width is
  // about 1.155.
  const float halfHeight = camera.projection == Camera::Projection::Perspective
                               ? std::tan(glm::radians(camera.fieldOfView) / 2)
                               : camera.orthographicSize;
  return {halfHeight * aspect, halfHeight};
}

}  // namespace

Vec3 Camera::WorldToViewportPoint(Vec3 world, Vec2 surface) const {
  const Vec3 local = Vec3(View() * Vec4(world, 1));
  Vec2 extent = HalfExtent(*this, Aspect(surface));
  // The perspective view widens with distance. Behind the camera z is negative and flips both
  // signs, so x and y come out mirrored; callers should look at z first.
  if (projection == Projection::Perspective) extent *= local.z;
  // A point exactly in the camera's plane has no perspective projection; it lands at the centre.
  const Vec2 ndc = extent.x != 0 && extent.y != 0 ? Vec2(local) / extent : Vec2(0);
  // Maps -1..1 to 0..1: with an orthographic size of 5, a point 2.5 above the centre has 0.5 here
  // and lands at 0.75.
  return {(ndc + 1.0f) / 2.0f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint, Vec2 surface) const {
  const Vec2 ndc = Vec2(viewportPoint) * 2.0f - 1.0f;
  Vec2 extent = HalfExtent(*this, Aspect(surface));
  if (projection == Projection::Perspective) extent *= viewportPoint.z;
  return position + rotation * Vec3(ndc * extent, viewportPoint.z);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screenPoint, Vec2 surface) const {
  const Rect pixels = PixelViewport(surface);
  // The tiny floor keeps a viewport of no size from dividing by zero.
  const Vec2 size = glm::max(pixels.Size(), Vec2(1e-6f));
  return {(Vec2(screenPoint) - pixels.Min()) / size, screenPoint.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewportPoint, Vec2 surface) const {
  const Rect pixels = PixelViewport(surface);
  return {pixels.Min() + Vec2(viewportPoint) * pixels.Size(), viewportPoint.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 surface) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world, surface), surface);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint, Vec2 surface) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint, surface), surface);
}

Ray Camera::ViewportPointToRay(Vec2 viewportPoint, Vec2 surface) const {
  const Vec3 near = ViewportToWorldPoint(Vec3(viewportPoint, nearClip), surface);
  // Perspective rays fan out from the camera's position, so `nearClip` must be above 0: at 0 the
  // two points coincide and leave no direction to normalize.
  const Vec3 direction =
      projection == Projection::Perspective ? glm::normalize(near - position) : rotation * Vec3(0, 0, 1);
  return {near, direction};
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint, Vec2 surface) const {
  return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(screenPoint, 0), surface)), surface);
}
