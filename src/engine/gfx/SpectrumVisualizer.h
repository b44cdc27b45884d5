#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/gfx/RendererComponent.h"

/// A row of bars that leap at every beat of a tune and sink between beats, the low ones tallest, like the spectrum of
/// the music playing. It listens to no sound: a timer beats `BeatsPerSecond` times a second from when it is enabled,
/// and each beat throws every bar up to a height drawn at random. While enabled it also plays its clip, looped.
///
/// The bars stand on the object's x axis, from its position rightwards, and grow up its y axis; sizes are in world
/// units before the object's scale. The cameras that see the object's layer draw them.
class SpectrumVisualizer : public RendererComponent {
 public:
  const std::shared_ptr<const AudioClip>& Clip() const { return source.Clip(); }
  /// Starts playing it at once while enabled; none plays nothing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  /// 0 for no beat.
  float BeatsPerSecond() const { return beatsPerSecond; }
  void SetBeatsPerSecond(float beats) { beatsPerSecond = beats; }

  int BarCount() const { return static_cast<int>(levels.size()); }
  void SetBarCount(int count);
  /// The width of a bar and the height of a full one.
  Vec2 BarSize() const { return barSize; }
  void SetBarSize(Vec2 size) { barSize = size; }
  /// Between two bars.
  float Gap() const { return gap; }
  void SetGap(float width) { gap = width; }
  /// The first bar is in `first`, the last in `last`, those between in a blend.
  void SetColors(Color first, Color last);

  /// Each bar's height now, 0..1 of a full one.
  const std::vector<float>& Levels() const { return levels; }
  /// Throws the bars up now, as a beat does.
  void Beat();

  void Collect(DrawList& list, const Camera& camera) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  /// How tall bar `index` may leap, 0..1: the low notes carry the most.
  float Reach(int index) const;

  AudioSource source;
  float beatsPerSecond = 2;
  /// Real seconds to the next beat.
  double untilBeat = 0;
  std::vector<float> levels = std::vector<float>(12, 0.0f);
  Vec2 barSize{0.3f, 2};
  float gap = 0.1f;
  Color firstColor = Color::White;
  Color lastColor = Color::White;
};
