#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/ResourceManager.h"
#include "presentation/audio/Bitcrusher.h"

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// One sound source of the manager's pool, on an object of its own that is active exactly while it is lent or
/// playing. It follows the global pitch at once, so sounds that play already change too, and each time it is enabled
/// it takes on the ocean's muffling and the retro pickaxe's crushing as they stand.
class AudioPoolChildScript : public Component {
 public:
  /// Source volume under water.
  float OceanVolume = 0.6f;

  AudioSource& Source() { return source; }
  /// Muffles and roughens the source while the ocean effect is on.
  void ShouldEnableOceanAudioFilters(bool status);
  /// Crushes while the retro pickaxe is the active one.
  void CheckSpecialPickaxe();
  void UpdatePitch(float pitch) { source.SetPitch(pitch); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  AudioSource source;
  Ref<Bitcrusher> BitCrusherScript;
};

/// The game's one player of short sounds. Every feature asks it to play a labelled sound or a clip; a request that
/// cannot be served (audio off, no clip, every source busy, or the pool not built yet in the first frame) is dropped
/// silently. It keeps 100 sources for plays and 10 to lend, built once and recycled, least recently returned first.
/// Music does not come here.
class AudioManager : public Component {
 public:
  static constexpr int AUDIO_SOURCE_POOL_COUNT = 100;
  static constexpr int INTERRUPTABLE_AUDIO_SOURCE_POOL_COUNT = 10;

  /// Raised with the new pitch before it is stored.
  static inline Event<float> PitchChange;

  /// Plays the label's clip, after `delay` seconds of game time when it is above 0.
  static void Play(AudioLabel aSelection, float delay);
  static void Play(const AudioClipPtr& aClip, float delay);
  /// Plays the clip up to three times, 0.1 s, 0.2 s and 0.3 s from now; never at once.
  static void PlayRepeated(const AudioClipPtr& audioClip, int64_t iterations);
  /// Lends a source for a sound the borrower starts, loops and stops itself; none when all are lent. Give it back
  /// exactly once.
  static AudioSource* GetInterruptableAudioSource();
  static void ReturnInterruptableAudioSource(AudioSource* audioSourceToDisable);

  /// The pitch of every sound, which follows the game's time scale. 1 at first.
  static float GlobalPitchSetting() { return m_globalPitchSetting; }
  static void SetGlobalPitchSetting(float pitch);

  /// One of the three runic-removal sounds, at random.
  static void PlayRunicRemove();
  /// The sound of runic dust arriving.
  static void PlayRunicAdd();

  /// The clip of a label: the sound recipe named by the label's path, when there is one.
  static AudioClipPtr LabelClip(AudioLabel label);
  /// The clip of the sound recipe `name`, or none when there is no such recipe.
  static AudioClipPtr ClipOrNone(std::string_view name);

  /// Sources ready to use, for the bench and tests.
  static size_t FreeSources();

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine GeneratePool();
  Ref<AudioPoolChildScript> GetFreeAudioSource(bool interruptible);
  void playMain(const AudioClipPtr& clip);
  Routine playDelayed(AudioClipPtr clip, double delay);
  Routine delayedSetInactive(Ref<AudioPoolChildScript> child, double seconds, bool interruptible);
  void MakeChildren(int count, std::vector<Ref<AudioPoolChildScript>>& pool);

  std::vector<Ref<AudioPoolChildScript>> AudioSourcePool;
  std::vector<Ref<AudioPoolChildScript>> InterruptableAudioSourcePool;

  static inline Ref<AudioManager> _instance;
  static inline float m_globalPitchSetting = 1;
};
