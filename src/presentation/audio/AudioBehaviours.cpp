/*
 * Turns object starts, animation states and direct calls into sounds. A sound goes one of three
 * ways: handed to AudioManager and left to finish, played by name through Sounds, or played on a
 * source borrowed from the interruptible pool. A borrower holds that source as a raw pointer, sets
 * it up, starts it, and later stops it before giving it back. Giving back goes together with
 * clearing the pointer or emptying the list, so a second call finds nothing to return.
 */
#include "presentation/audio/AudioBehaviours.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogicFlags.h"

void AudioDelayPlay::Start() {
  if (!AudioClipToPlay) return;
  // On this path nothing is kept, so destroying the object later does not stop the sound, and
  // IsLoop has no effect.
  if (!IsInterruptableAudioSource) {
    AudioManager::Play(AudioClipToPlay, DelayToPlayAudioClip);
    return;
  }
  // The source is taken before the delay, so it counts as lent while still silent. If none is free
  // now, the clip is skipped rather than tried again after the delay.
  audioSourceToUse = AudioManager::GetInterruptableAudioSource();
  if (!audioSourceToUse) return;
  audioSourceToUse->SetClip(AudioClipToPlay);
  audioSourceToUse->SetLoop(IsLoop);
  StartRoutine(PlayLater(DelayToPlayAudioClip));
}

Routine AudioDelayPlay::PlayLater(double delay) {
  co_await Wait::Seconds(delay);
  // OnDestroy clears the pointer, so a source already given back is not started here for its next
  // borrower.
  if (audioSourceToUse) audioSourceToUse->Play();
}

void AudioDelayPlay::OnDestroy() {
  if (audioSourceToUse && IsInterruptableAudioSource) {
    audioSourceToUse->Stop();
    AudioManager::ReturnInterruptableAudioSource(audioSourceToUse);
    audioSourceToUse = nullptr;
  }
  StopInterruptableAudio();
}

void AudioDelayPlay::AudioPlay(const AudioClipPtr& clip) {
  if (clip) AudioManager::Play(clip, 0);
}

void AudioDelayPlay::AudioControllerPlay(const std::string& id) { Sounds::Play(id); }
void AudioDelayPlay::AudioControllerStop(const std::string& id) { Sounds::Stop(id); }

void AudioDelayPlay::PlayInterruptableAudio(const AudioClipPtr& clip) { Borrow(clip, false); }
void AudioDelayPlay::PlayerInterruptableAudioLoop(const AudioClipPtr& clip) { Borrow(clip, true); }

void AudioDelayPlay::Borrow(const AudioClipPtr& clip, bool loop) {
  AudioSource* source = AudioManager::GetInterruptableAudioSource();
  if (!source) return;
  source->SetClip(clip);
  source->SetLoop(loop);
  source->Play();
  interruptableAudioSourceInstances.push_back(source);
}

void AudioDelayPlay::StopInterruptableAudio() {
  // The list is emptied before the loop, so each source goes back once however often this is
  // called. A source returned twice would sit in the pool twice and could be lent to two
  // borrowers.
  for (AudioSource* source : std::exchange(interruptableAudioSourceInstances, {})) {
    source->Stop();
    AudioManager::ReturnInterruptableAudioSource(source);
  }
}

void AudibleSFX::Start() { StartRoutine(PlayInTurn()); }

Routine AudibleSFX::PlayInTurn() {
  // Delays are authored one a clip; a clip without one plays at once after the one before.
  for (size_t at = 0; at < EffectsToPlay.size(); ++at) {
    // With three clips and delays of 1 and 2, the clips start at 1 s, 3 s and again 3 s. Delays
    // beyond the last clip are ignored.
    if (at < Delays.size()) co_await Wait::Seconds(Delays[at]);
    AudioManager::Play(EffectsToPlay[at], 0);
  }
}

void AudioHelper::PlayAudioID() { Sounds::Play(AudioID); }
void AudioHelper::PlayAudio(const std::string& audioID) { Sounds::Play(audioID); }
void AudioHelper::PlayAudioAtTransform(const std::string& audioID) {
  Sounds::PlayAt(audioID, Object().GetTransform().Position());
}
void AudioHelper::StopAudio(const std::string& audioID) { Sounds::Stop(audioID); }
void AudioHelper::PlayMusic(const std::string& musicID) { Sounds::PlayMusic(musicID, 1, 0, 0); }
void AudioHelper::StopMusic() { Sounds::StopMusic(); }

void AudioRandomPlayHelper::PlayRandomAudioClip() {
  if (AudioClips.empty()) return;
  AudioManager::Play(Chance::Cosmetic().Pick(AudioClips), 0);
}

std::shared_ptr<AudioOnStateChangeBehavior> AudioOnStateChangeBehavior::Make(AudioClipPtr clip, bool interruptable) {
  auto behaviour = std::make_shared<AudioOnStateChangeBehavior>();
  behaviour->AudioToPlay = std::move(clip);
  behaviour->ShouldBeInterruptableAudio = interruptable;
  return behaviour;
}

// Covers a behaviour destroyed while its state is still active; after a normal exit the pointer is
// already null and nothing happens.
AudioOnStateChangeBehavior::~AudioOnStateChangeBehavior() { GiveBack(); }

void AudioOnStateChangeBehavior::OnStateEnter(Animator&, int) {
  // A clip played this way runs to its end even if the state is left sooner.
  if (!ShouldBeInterruptableAudio) {
    AudioManager::Play(AudioToPlay, 0);
    return;
  }
  // A state entered again before it was left keeps the one source it already holds.
  if (!InterruptableAudioSource) InterruptableAudioSource = AudioManager::GetInterruptableAudioSource();
  if (!InterruptableAudioSource) return;
  InterruptableAudioSource->SetClip(AudioToPlay);
  InterruptableAudioSource->Play();
}

void AudioOnStateChangeBehavior::OnStateExit(Animator&, int) {
  if (ShouldBeInterruptableAudio) GiveBack();
}

void AudioOnStateChangeBehavior::GiveBack() {
  if (!InterruptableAudioSource) return;
  // While the scene goes the pool goes with it; there is nothing to give back to.
  if (!GameLogicFlags::IsQuitting && !GameLogicFlags::IsLoadingScene) {
    InterruptableAudioSource->Stop();
    AudioManager::ReturnInterruptableAudioSource(InterruptableAudioSource);
  }
  InterruptableAudioSource = nullptr;
}
