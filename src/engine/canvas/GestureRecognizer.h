#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/GesturePattern.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Pointer.h"
#include "engine/core/Event.h"

/// A pad that recognises the shapes drawn on it with a finger, against a list of patterns.
///
/// Each press on the pad starts a stroke that follows the finger until it lifts, shown in the pad's colour and kept
/// inside its rectangle. Once no finger has drawn for `RecognizeDelay` seconds, the drawing so far, of one stroke or
/// several, is matched against the patterns (`MatchGesture`), `OnRecognized` tells the result, and the ink fades; a
/// new stroke clears what is left. A drawing that fits inside `MinimumSize` on both sides is a tap and matches nothing
/// (a score of exactly 1).
class GestureRecognizer : public Graphic, public PressHandler, public DragHandler {
 public:
  /// Raised once for every finished drawing, matched or not.
  Event<const GestureMatch&> OnRecognized;

  const std::vector<GesturePatternPtr>& Patterns() const { return patterns; }
  void SetPatterns(std::vector<GesturePatternPtr> patterns) { this->patterns = std::move(patterns); }
  void AddPattern(GesturePatternPtr pattern);
  /// Removes every pattern of that name.
  void RemovePattern(std::string_view name);

  /// Real seconds the finger must stay off before a drawing counts as finished, so that a shape may take several
  /// strokes.
  double RecognizeDelay() const { return recognizeDelay; }
  void SetRecognizeDelay(double seconds) { recognizeDelay = seconds; }
  /// See `MatchGesture`.
  float Tolerance() const { return tolerance; }
  void SetTolerance(float value) { tolerance = value; }
  /// In canvas units.
  float MinimumSize() const { return minimumSize; }
  void SetMinimumSize(float units) { minimumSize = units; }
  float InkWidth() const { return inkWidth; }
  void SetInkWidth(float width) { inkWidth = width; }

  /// The strokes of the drawing under way, in the pad's own space.
  const std::vector<GestureStroke>& Strokes() const { return strokes; }
  /// A finger draws, or a finished drawing waits to be recognised.
  bool Drawing() const { return finger >= 0 || waiting; }
  /// Matches the drawing under way now, raises `OnRecognized` and lets the ink fade.
  void Recognize();
  /// Wipes the pad without recognising anything.
  void Clear();

  void Build(std::vector<LocalQuad>& quads) override;

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Follow(const PointerEvent& event);
  bool IsTap() const;

  std::vector<GesturePatternPtr> patterns;
  double recognizeDelay = 0.4;
  float tolerance = GestureTolerance;
  float minimumSize = 24;
  float inkWidth = 10;

  std::vector<GestureStroke> strokes;
  /// The finger drawing now, or -1.
  int finger = -1;
  /// Real seconds since a finger last lifted, while a drawing waits to be recognised.
  double idle = 0;
  bool waiting = false;
  /// The drawing was recognised and its ink fades, from 1 down to 0.
  bool fading = false;
  float inkAlpha = 1;
};
