#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// One line of a drawing, through its points in the order drawn.
using GestureStroke = std::vector<Vec2>;

/// A shape that drawings are recognised as: one stroke or several, in any units, y up.
///
/// Only the shape counts. Where it lies, how large it is, where each stroke starts, which way it runs and the order of
/// the strokes make no difference; its proportions and the way up it stands do, so a wide box is not a tall one.
struct GesturePattern {
  /// What the shape is called; unique among the patterns one recognizer knows.
  std::string name;
  std::vector<GestureStroke> strokes;
};

using GesturePatternPtr = std::shared_ptr<const GesturePattern>;

/// What a drawing was recognised as.
struct GestureMatch {
  /// The closest pattern, or none when nothing matched.
  GesturePatternPtr pattern;
  /// How far the drawing is from that pattern's shape: 0 for the very shape, growing as they differ, and exactly 1
  /// when nothing matched (no pattern near enough, none to compare with, or a drawing with no length).
  float score = 1;

  bool Matched() const { return score < 1; }
};

/// How unlike a pattern a drawing may be and still match it: the mean distance between their points, as a share of
/// their size, at which the score reaches 1.
inline constexpr float GestureTolerance = 0.11f;

/// Compares `drawing` with each pattern and gives the closest; of equally close ones, the first.
GestureMatch MatchGesture(std::span<const GestureStroke> drawing, std::span<const GesturePatternPtr> patterns,
                          float tolerance = GestureTolerance);
