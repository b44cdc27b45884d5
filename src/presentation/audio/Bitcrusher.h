#pragma once

#include <atomic>
#include <span>

#include "engine/scene/Component.h"

/// The retro pickaxe's sound: fewer bits and a lower sample rate, applied to the mix on the audio thread. The main
/// thread writes the settings, each an atomic word read once a buffer, so a change shows within a buffer or two.
/// The crusher that started last is the one that hears the mix.
class Bitcrusher : public Component {
 public:
  std::atomic<int> bitdepth{30};
  /// Frames each held sample lasts.
  std::atomic<int> sampleRateReduction{1};
  std::atomic<float> volume{1};
  /// 0 leaves the input, 1 is the crushed sound alone.
  std::atomic<float> dryWet{1};
  int bitDepthRetro = 8, sampleRateReductionRetro = 11;
  int bitDepthDefault = 30, sampleRateReductionDefault = 1;
  /// It acts only while true.
  std::atomic<bool> state{false};

  static inline Ref<Bitcrusher> bitCrusherInstance;

  /// The retro or the default pair, on the crusher that started last.
  /// Nothing in the game calls it yet.
  static void RetroEffect(bool shouldEnable);
  void retroEffect(bool shouldEnable);
  void SetState(bool stateToSet) { state = stateToSet; }

  /// Crushes interleaved samples in place. Holds carry over from one buffer to the next. Audio thread.
  void Process(std::span<float> samples, int channels);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Detach();

  // Written by the audio thread alone.
  float leftholdValue = 0, rightholdValue = 0;
  int holdCount = 0;
  int callback = -1;
};
