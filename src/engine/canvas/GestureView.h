#pragma once

#include <span>

#include "engine/canvas/GesturePattern.h"
#include "engine/canvas/Graphic.h"

/// Draws a pattern's shape in its colour, fitted into its rectangle and centred, its proportions kept: a picture of
/// what to draw, or of what was recognised.
class GestureView : public Graphic {
 public:
  const GesturePatternPtr& Pattern() const { return pattern; }
  /// None draws nothing.
  void SetPattern(GesturePatternPtr pattern) { this->pattern = std::move(pattern); }
  /// How thick the lines are, in canvas units.
  float InkWidth() const { return inkWidth; }
  void SetInkWidth(float width) { inkWidth = width; }

  void Build(std::vector<LocalQuad>& quads) override;

 private:
  GesturePatternPtr pattern;
  float inkWidth = 8;
};

/// Adds square dabs `width` across along each stroke, close enough to read as one line, in chunky pixels like the rest
/// of the art. Points are in the graphic's own space.
void AddInk(std::vector<LocalQuad>& quads, std::span<const GestureStroke> strokes, float width, Color color);
