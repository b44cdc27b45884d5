#pragma once

#include <memory>

class CameraComponent;
class RenderImage;
class RenderTarget;

/// Shows what a small activity scene's camera sees in a picture of a screen. The picture is drawn with as many pixels
/// as it holds on screen, so that it keeps its shape: `target` is made anew whenever that size changes. A narrow
/// picture (a column, turned sideways) widens the view so that `widthDegrees` stay in sight from side to side; the
/// view never takes in less than `heightDegrees` from top to bottom; the camera's field-of-view helper, which its
/// template gives it, sets the angle.
void ShowCameraIn(RenderImage& image, std::shared_ptr<RenderTarget>& target, CameraComponent& camera,
                  float widthDegrees, float heightDegrees);
