#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"

/// A picture that a camera draws into in place of the window, and that materials can then sample. Its size and
/// settings are fixed; make a new one to change them. The graphics card's side is made on first use, and goes when the
/// last `RenderTargetPtr` to it does.
class RenderTarget : public std::enable_shared_from_this<RenderTarget> {
 public:
  RenderTarget(Vec2i size, Texture::Filter filter = Texture::Filter::Linear, bool hasDepth = true)
      : size(glm::max(size, Vec2i(1))), filter(filter), hasDepth(hasDepth) {}

  Vec2i Size() const { return size; }
  Texture::Filter GetFilter() const { return filter; }
  bool HasDepth() const { return hasDepth; }

 private:
  Vec2i size;
  Texture::Filter filter;
  bool hasDepth;
};

using RenderTargetPtr = std::shared_ptr<RenderTarget>;
