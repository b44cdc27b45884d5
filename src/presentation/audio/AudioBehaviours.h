#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "presentation/audio/AudioManager.h"

class AudioSource;

/// Plays a clip when its object starts, after a delay, from the shared pool or on a source of its own borrowed from
/// the interruptible pool (then it can loop). Its entry points play, loop and stop more clips for the object; every
/// borrowed source goes back when the object goes.
class AudioDelayPlay : public Component {
 public:
  AudioClipPtr AudioClipToPlay;
  /// Game seconds.
  float DelayToPlayAudioClip = 0;
  bool IsInterruptableAudioSource = false;
  bool IsLoop = false;

  void AudioPlay(const AudioClipPtr& clip);
  /// A named sound of the library, played or stopped.
  void AudioControllerPlay(const std::string& id);
  void AudioControllerStop(const std::string& id);
  void PlayInterruptableAudio(const AudioClipPtr& clip);
  void PlayerInterruptableAudioLoop(const AudioClipPtr& clip);
  /// Stops and gives back every source the entry points borrowed.
  void StopInterruptableAudio();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine PlayLater(double delay);
  void Borrow(const AudioClipPtr& clip, bool loop);

  AudioSource* audioSourceToUse = nullptr;
  std::vector<AudioSource*> interruptableAudioSourceInstances;
};

/// Plays its clips in turn once its object starts, each after its own delay counted from the one before.
class AudibleSFX : public Component {
 public:
  std::vector<AudioClipPtr> EffectsToPlay;
  /// Game seconds, one for each clip.
  std::vector<float> Delays;

 protected:
  void Start() override;

 private:
  Routine PlayInTurn();
};

/// Plays and stops the library's named sounds and music for its object.
class AudioHelper : public Component {
 public:
  std::string AudioID;

  void PlayAudioID();
  void PlayAudio(const std::string& audioID);
  /// Heard from where the object stands.
  void PlayAudioAtTransform(const std::string& audioID);
  void StopAudio(const std::string& audioID);
  void PlayMusic(const std::string& musicID);
  void StopMusic();
};

/// Plays one of its clips, chosen at random each time, for animation events and controls: a sound that should not
/// repeat exactly.
class AudioRandomPlayHelper : public Component {
 public:
  std::vector<AudioClipPtr> AudioClips;

  void PlayRandomAudioClip();
};

/// A clip bound to an animation state: it plays as the state is entered. An interruptible one plays on a source of
/// its own, borrowed from the pool, which stops and goes back as the state is left.
///
///     animator.AddStateBehaviour("Intro", AudioOnStateChangeBehavior::Make(AudioManager::ClipOrNone("pop")));
class AudioOnStateChangeBehavior : public Animator::StateBehaviour {
 public:
  AudioClipPtr AudioToPlay;
  bool ShouldBeInterruptableAudio = false;

  static std::shared_ptr<AudioOnStateChangeBehavior> Make(AudioClipPtr clip, bool interruptable = false);
  ~AudioOnStateChangeBehavior() override;

  void OnStateEnter(Animator& animator, int layer) override;
  void OnStateExit(Animator& animator, int layer) override;

 private:
  void GiveBack();

  AudioSource* InterruptableAudioSource = nullptr;
};
