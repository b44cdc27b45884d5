#pragma once

#include <memory>

#include "engine/core/Bitmap.h"

/// Pixels that the renderer can sample. They live in memory and reach the graphics card when first drawn, so textures
/// can be made and changed without a GL context.
class Texture {
 public:
  enum class Filter { Nearest, Linear };
  enum class Wrap { Clamp, Repeat };

  explicit Texture(Bitmap pixels, Filter filter = Filter::Nearest, Wrap wrap = Wrap::Clamp)
      : filter(filter), wrap(wrap), pixels(std::move(pixels)) {}

  const Bitmap& Pixels() const { return pixels; }
  /// Replaces the pixels under `patch`, whose top left goes to (x, y).
  void Paste(const Bitmap& patch, int x, int y) {
    pixels.Paste(patch, x, y);
    ++revision;
  }
  /// Goes up with every change.
  int Revision() const { return revision; }

  const Filter filter;
  const Wrap wrap;

 private:
  Bitmap pixels;
  int revision = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// A picture: a part of a texture.
struct Sprite {
  TexturePtr texture;
  PixelRect area;

  Vec2 Size() const { return Vec2(area.width, area.height); }
  Bitmap Pixels() const { return texture->Pixels().Crop(area); }
};

using SpritePtr = std::shared_ptr<const Sprite>;
