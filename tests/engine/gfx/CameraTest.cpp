/*
 * Checks a camera's conversions between world, viewport and screen without drawing anything. Most
 * tests run on two cameras, a tilted perspective one and an orthographic one that fills only part
 * of the surface, so that rotation, projection and viewport offset all matter. Results are
 * compared by going there and back, or against the camera's own matrices.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"

namespace {

const Vec2 surface(540, 960);

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Off the origin and turned about all three axes, so a swapped axis or a wrong sign cannot cancel
// out.
Camera Perspective() {
  Camera camera;
  camera.position = {1, 2, -10};
  camera.rotation = FromEuler({10, 20, 5});
  return camera;
}

Camera Orthographic() {
  Camera camera;
  camera.projection = Camera::Projection::Orthographic;
  camera.orthographicSize = 8;
  camera.position = {0, 0, -5};
  camera.viewport = {0.6f, 0.1f, 0.4f, 0.5f};
  return camera;
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
  const Camera cameras[] = {Perspective(), Orthographic()};
  // Some of these lie outside the orthographic camera's viewport, which starts at x 324, so the
  // conversions must carry on past its edges and not clamp.
  const Vec3 screenPoints[] = {{0, 0, 1}, {270, 480, 12.5f}, {539, 959, 300}, {400, 100, 0.5f}};
  for (const Camera& camera : cameras) {
    for (const Vec3& screen : screenPoints) {
      const Vec3 world = camera.ScreenToWorldPoint(screen, surface);
      ExpectNear(camera.WorldToScreenPoint(world, surface), screen);
      // The depth is the distance along the way the camera looks.
      EXPECT_NEAR(glm::dot(world - camera.position, camera.rotation * Vec3(0, 0, 1)), screen.z, 1e-3f);
    }
  }
}

TEST(Camera, ViewportPointsFollowTheProjectionMatrix) {
  for (const Camera& camera : {Perspective(), Orthographic()}) {
    const Vec3 world = camera.ViewportToWorldPoint({0.25f, 0.8f, 20}, surface);
    const Vec4 clip = camera.ProjectionMatrix(camera.Aspect(surface)) * camera.View() * Vec4(world, 1);
    // Viewport 0..1 maps to clip -1..1: 0.25 * 2 - 1 is -0.5, and 0.8 * 2 - 1 is 0.6 below.
    EXPECT_NEAR(clip.x / clip.w, -0.5f, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, 0.6f, 1e-4f);
  }
}

TEST(Camera, APointAheadLandsInTheMiddleOfTheViewport) {
  Camera camera = Orthographic();
  // The camera is not turned, so this point lies on its axis and lands at ((324 + 540) / 2, (96 +
  // 576) / 2).
  const Vec3 screen = camera.WorldToScreenPoint(camera.position + Vec3(0, 0, 3), surface);
  // The viewport spans x 324..540 and y 96..576.
  ExpectNear(screen, {432, 336, 3});
}

TEST(Camera, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
  for (const Camera& camera : {Perspective(), Orthographic()}) {
    const Vec2 screen(100, 700);
    const Ray ray = camera.ScreenPointToRay(screen, surface);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    ExpectNear(camera.WorldToScreenPoint(ray.origin, surface), {screen, camera.nearClip}, 1e-2f);
    // Only x and y are compared: 50 along a slanted ray is less than 50 in depth.
    const Vec3 far = camera.WorldToScreenPoint(ray.GetPoint(50), surface);
    EXPECT_NEAR(far.x, screen.x, 1e-2f);
    EXPECT_NEAR(far.y, screen.y, 1e-2f);
  }
  const Camera flat = Orthographic();
  // Orthographic rays are parallel, so even a point far outside the viewport looks straight ahead.
  ExpectNear(flat.ScreenPointToRay({1, 2}, surface).direction, {0, 0, 1});
}

}  // namespace
