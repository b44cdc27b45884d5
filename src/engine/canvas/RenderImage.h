#pragma once

#include <memory>

#include "engine/canvas/Graphic.h"

class RenderTarget;
struct View;

/// Shows on the canvas what a camera draws into a render target: a scene of its own (a model on a stage, a garden, a
/// pond) in a window of the interface. Point a camera at the same target (`Camera::target`) and the image shows what
/// it saw in its last frame, stretched over the rectangle; with no picture it draws nothing.
class RenderImage : public Graphic {
 public:
  const std::shared_ptr<RenderTarget>& Picture() const { return picture; }
  void SetPicture(std::shared_ptr<RenderTarget> picture) { this->picture = std::move(picture); }

  /// The camera of the last draw that drew into the picture, with what it drew: what the image shows now. None while
  /// no enabled camera draws into it. It also answers without a GL context, which tests and the scripted player rely
  /// on. Valid until the next draw.
  const View* ShownView() const;

  void Build(std::vector<LocalQuad>& quads) override;

 private:
  std::shared_ptr<RenderTarget> picture;
};
