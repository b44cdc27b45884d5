#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/effects/SonoAudioTracks.h"
#include "pickaxes/power/PickaxePowerController.h"

class AudioSource;
class GameObject;
class SpectrumVisualizer;
class SpriteRenderer;

/// The record on the sono pickaxe's turntable. Its spin-up flicks through the labels at random and settles on one;
/// the spin's clip calls the two operations below.
class SonoRecordScript : public Component {
 public:
  /// One label colour and one track per record, given by the pickaxe.
  std::vector<Color> AudioRecordMaterials;
  std::vector<SonoAudioTracks> AudioRecordLabels;
  /// Told the track the record settled on.
  ::Callback<SonoAudioTracks> Callback;
  /// The record's label, tinted by the record drawn.
  Ref<SpriteRenderer> recordRenderer;
  int lastRandomIndex = 0;

  /// Draws a record at random and shows its label.
  void UpdateRandomTrack();
  /// Tells the pickaxe which track the last draw chose.
  void SetRandomTrackComplete();
};

/// The record-player pickaxe. A build-up loop starts as the meter reaches its second level; when the power comes a
/// record spins up and picks one of three soundtracks, and from then on every beat of the music breaks a block while
/// the bars dance. Each soundtrack heard is kept toward the music achievement.
class SonoPickaxeScript : public Component {
 public:
  /// Sound names: the build-up loop, the record starting, the scratch as the power ends.
  std::string LevelBuildUp = "sono_buildup", RecordRewind = "sono_record_rewind", RecordScratch = "sono_record_scratch";
  /// The record's spin-up, played from its start at each power.
  static constexpr const char* RecordSpinState = "Spin";
  /// One entry per record, all four lists of the same length. The bpm are beats per second.
  std::vector<Color> AudioRecordMaterials{Color::Hex(0xff5a5a), Color::Hex(0x55e0ff), Color::Hex(0xffd23f)};
  std::vector<std::string> AudioRecordSounds{"sono_track_one", "sono_track_two", "sono_track_three"};
  std::vector<SonoAudioTracks> AudioRecordLabels{SonoAudioTracks::SoundtrackOne, SonoAudioTracks::SoundtrackTwo,
                                                 SonoAudioTracks::SoundtrackThree};
  std::vector<float> AudioRecordBpm{2, 2.5f, 3};
  /// Found by name under the power object when not set: "MusicTrail", "SonoParticles", "Record", "Rhythm".
  Ref<GameObject> MusicTrail, SonoParticleEffect;
  Ref<SonoRecordScript> RecordScript;
  Ref<SpectrumVisualizer> RhythmScript;

  /// True for the frame of a beat.
  bool beat = false;
  /// The music runs: from the build-up to the end of the power.
  bool isPlaying = false;
  /// A soundtrack was chosen.
  bool hasActive = false;

  void CheckPowerState(PowerState state);
  /// The record settled on `track`: its music starts and its beat breaks blocks.
  void CallbackWithSongToPlay(SonoAudioTracks track);
  /// The source lent for the build-up, while one is held.
  AudioSource* HeldSource() const { return audioSource; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void ReturnSource();
  void Drop();
  Routine BeatCounter(float beatsPerSecond);

  AudioSource* audioSource = nullptr;
  RoutineHandle beatRoutine;
  /// The parts taken out of the pickaxe to stand in the world; they go with the script.
  std::vector<Ref<GameObject>> stage;
  /// Set by the power's start; an end without one changes nothing.
  bool powerRunning = false;
  bool subscribed = false;
};

/// Each of its powers takes an hour off the wait for the next boss.
class SonoChronPickaxeScript : public Component {
 public:
  std::string reloadAudio = "sono_reload";
  /// Seconds taken off the wait.
  static constexpr int HourOff = 3600;

  void CheckPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;
};
