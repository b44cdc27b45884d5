#pragma once

/// Muffles a source, as if heard through water or a wall. Gains are 0..1.
struct LowPass {
  /// Of the whole sound.
  float gain = 1;
  /// Of the high frequencies (above about 5 kHz), on top of `gain`.
  float highGain = 0.1f;
};

/// How a `Distortion` roughens what is sent to it.
struct DistortionSettings {
  /// 0..1: how hard the wave is clipped.
  float edge = 0.3f;
  /// 0.01..1: the loudness of the distorted sound.
  float gain = 0.3f;
  /// Hz, 80..24000: highs above this are cut before clipping.
  float lowpassCutoff = 8000;
  /// Hz: the band that is kept after clipping, by its centre and width.
  float bandCentre = 3600;
  float bandWidth = 3600;
};

/// A distortion that any number of sources can send to, so that a whole group of sounds is switched at once. The
/// distorted sound is added to each sender's own sound. Sources keep it alive while they send to it. Main thread.
class Distortion {
 public:
  explicit Distortion(DistortionSettings settings = {});
  ~Distortion();
  Distortion(const Distortion&) = delete;
  Distortion& operator=(const Distortion&) = delete;

  const DistortionSettings& Settings() const { return settings; }
  void SetSettings(DistortionSettings settings);

  /// The mixer's number for it.
  unsigned Slot() const { return slot; }

 private:
  DistortionSettings settings;
  unsigned slot = 0;
};
