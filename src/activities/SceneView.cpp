/*
 * Fits a scene camera to the on-screen size of a picture, remaking the render target when needed
 * and working out the vertical angle from the aspect.
 */
#include "activities/SceneView.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RenderTarget.h"
#include "presentation/camera/CameraHelpers.h"

void ShowCameraIn(RenderImage& image, std::shared_ptr<RenderTarget>& target, CameraComponent& camera,
                  float widthDegrees, float heightDegrees) {
  // Opposite corners give the size even when the picture is turned; at least one pixel a side
  // keeps the aspect from dividing by zero.
  const auto corners = RectOf(image.Object()).WorldCorners();
  const Vec2 extent = glm::abs(Vec2(corners[2]) - Vec2(corners[0]));
  const Vec2i size(std::max(1, static_cast<int>(std::lround(extent.x))),
                   std::max(1, static_cast<int>(std::lround(extent.y))));
  if (!target || target->Size() != size) {
    target = std::make_shared<RenderTarget>(size);
    image.SetPicture(target);
  }
  camera.Settings().target = target;
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  // For 62 by 40 degrees, a square picture gets 62 and one twice as wide as high would get 33.4,
  // so 40 applies.
  const float across = std::tan(glm::radians(widthDegrees / 2)) / aspect;
  if (auto* lens = camera.Object().GetComponent<FieldOfViewHelper>())
    lens->UpdateFieldOfView(std::max(heightDegrees, glm::degrees(2 * std::atan(across))));
}
