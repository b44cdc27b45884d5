#pragma once

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Words.h"

namespace kit {

/// A rounded bar filled from the left in one tone over a dark track, with an optional text across it: oil, health,
/// progress.
class Bar : public Component {
 public:
  /// Between the track's edge and the fill.
  static constexpr float FillInset = 3;
  /// A bar with a text across it is tall enough for the text's outline.
  static constexpr float TextBarHeight = 34;
  /// The fill's strip along the foot of a bar that carries a text: tall enough to read as a bar, not a line. The
  /// text stands above it, on the dark track, where it reads whatever the fill's tone; any bar with words across it
  /// keeps its fill to such a strip.
  static constexpr float StripHeight = 8;

  /// 0..1; anything outside is clamped.
  float Value() const { return value; }
  void SetValue(float value);
  Tone GetTone() const { return tone; }
  void SetTone(Tone tone);
  /// Shown centred on the bar. A bar that carries a text keeps its fill to a strip along its foot, so that the fill
  /// never stands behind the text's first figures.
  void SetText(const Words& words);

  void Wire(Image& track, Image& fill, Label& text, Tone tone);

  /// How long the fill of a track of that size is drawn: its share of the room inside the track, and once above
  /// zero never shorter than it is tall.
  static float FillWidth(float trackWidth, float trackHeight, float value, bool strip);

 protected:
  void LateUpdate() override;

 private:
  /// Lays the fill out over the whole track, or as a strip along its foot under a text.
  void PlaceFill();

  float value = 0;
  bool strip = false;
  float placedWidth = -1;
  Tone tone = Tone::Energy;
  Ref<Image> track;
  Ref<Image> fill;
  Ref<Label> text;
};

/// A line of progress: a bar taking the room the line has and, beside it, the count it stands for ("3 / 10"). Every
/// bar in a row or a list carries its count this way: the count keeps one width, so that the bars of a list start and
/// end together, and one line, shrinking towards the floor rather than pushing the bar out of its row.
class ProgressLine : public Component {
 public:
  /// Room for "1,000 / 1,000" at the floor.
  static constexpr float CountWidth = 100;

  kit::Bar& GetBar() const { return *bar; }
  Label& Count() const { return *count; }
  /// Fills the bar by `have` out of `whole` and writes the count, which never reads past the whole.
  void Show(double have, double whole);

  void Wire(kit::Bar& bar, Label& count);

 private:
  Ref<kit::Bar> bar;
  Ref<Label> count;
};

/// A small disc on the corner of something, with a count in it, to say that something there wants a look. It hides
/// at a count of 0; a count below 0 shows a plain dot.
class Badge : public Component {
 public:
  int Count() const { return count; }
  void SetCount(int count);

  void Wire(Image& disc, Label& text);

 private:
  int count = 0;
  Ref<Image> disc;
  Ref<Label> text;
};

/// Puts a badge on the top right corner of `object`, hidden until it has a count.
Badge& AddBadge(GameObject& object);

}  // namespace kit
