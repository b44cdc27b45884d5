#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

/// A hidden window with a current GL ES 3.0 context, for tests, benchmarks and tools that draw without a display.
/// With no display it asks for the offscreen video driver (a software renderer). One at a time; main thread only.
class OffscreenContext {
 public:
  /// Null when no context can be made; `Failure` then says why.
  static std::unique_ptr<OffscreenContext> Create(Vec2i size);
  static const std::string& Failure();

  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  /// In pixels.
  Vec2i DrawableSize() const;
  /// Waits until every command given so far has been carried out, so that a timing covers the drawing itself.
  void Finish() const;
  void Present() const;

 private:
  struct Handles;

  explicit OffscreenContext(std::unique_ptr<Handles> handles);

  std::unique_ptr<Handles> handles;
};
