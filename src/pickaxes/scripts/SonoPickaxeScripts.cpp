/*
 * Runs a power set to music, and shortens a boss timer on power events. CheckPowerState starts a
 * borrowed build-up loop at LevelTwo and spins the record at Active; the record's draw then comes
 * back through CallbackWithSongToPlay, which starts the music and a BeatCounter that calls Drop on
 * each beat. powerRunning lets that callback and the End branch act only within a power, while
 * isPlaying keeps the beat loop alive. Swing tracking and the scene light are shared with other
 * code, so End and OnDestroy both give them back.
 */
#include "pickaxes/scripts/SonoPickaxeScripts.h"

#include <algorithm>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/SpectrumVisualizer.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogic.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"

namespace {

void PlaySound(const std::string& name) {
  if (const AudioClipPtr clip = AudioManager::ClipOrNone(name)) AudioManager::Play(clip, 0);
}

/// Shows or hides a part, its particles pouring while it shows.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (!object) return;
  object->SetActive(active);
  if (!active) return;
  if (auto* emitter = object->GetComponent<ParticleEmitter>()) emitter->Play();
}

// A field set beforehand wins over the search. When T is GameObject the found object itself is
// stored, otherwise its T component; the constexpr test keeps GetComponent from being compiled for
// GameObject. If nothing fits, the field stays empty, so code that uses it has to test it.
template <class T>
void FindUnder(GameObject& root, Ref<T>& field, std::string_view name) {
  if (field) return;
  if (GameObject* found = root.Find(name)) {
    if constexpr (std::is_same_v<T, GameObject>) {
      field = *found;
    } else if (T* component = found->GetComponent<T>()) {
      field = *component;
    }
  }
}

}  // namespace

void SonoRecordScript::UpdateRandomTrack() {
  if (AudioRecordMaterials.empty()) return;
  // The draw indexes the list directly, so it has to stay below the size: 0 to 2 for three
  // colours.
  lastRandomIndex = Chance::Range(0, static_cast<int>(AudioRecordMaterials.size()));
  if (recordRenderer) recordRenderer->SetTint(AudioRecordMaterials[lastRandomIndex]);
}

void SonoRecordScript::SetRandomTrackComplete() {
  // Labels and colours are separate lists, so an index drawn from a longer colour list is dropped
  // here.
  if (lastRandomIndex < 0 || lastRandomIndex >= static_cast<int>(AudioRecordLabels.size())) return;
  Callback(AudioRecordLabels[lastRandomIndex]);
}

void SonoPickaxeScript::Start() {
  FindParts();
  // The turntable and the bars stand still in front of the wall while the pickaxe swings.
  for (GameObject* part :
       {RecordScript ? &RecordScript->Object() : nullptr, RhythmScript ? &RhythmScript->Object() : nullptr}) {
    if (!part) continue;
    // Read before the part is taken out, then used as a world position: a part at local (0, 1, 0)
    // ends at world (0, 1, 0), wherever the pickaxe is.
    const Vec3 local = part->GetTransform().LocalPosition();
    PickaxeScript::StandApart(*part);
    part->GetTransform().SetPosition(local);
    // Once apart, the parts no longer go with the pickaxe, so OnDestroy destroys them from this
    // list.
    stage.emplace_back(*part);
  }
  PickaxePowerController::PickaxePowerEvent += {this, &SonoPickaxeScript::CheckPowerState};
  subscribed = true;
}

void SonoPickaxeScript::FindParts() {
  GameObject& root = Object();
  FindUnder(root, MusicTrail, "MusicTrail");
  FindUnder(root, SonoParticleEffect, "SonoParticles");
  FindUnder(root, RecordScript, "Record");
  FindUnder(root, RhythmScript, "Rhythm");
}

void SonoPickaxeScript::CheckPowerState(PowerState state) {
  // isPlaying keeps a repeated LevelTwo from restarting the loop.
  if (state == PowerState::LevelTwo && !isPlaying) {
    isPlaying = true;
    SetActive(MusicTrail, true);
    if (!audioSource) audioSource = AudioManager::GetInterruptableAudioSource();
    if (audioSource) {
      audioSource->SetClip(AudioManager::ClipOrNone(LevelBuildUp));
      audioSource->SetLoop(true);
      audioSource->Play();
    }
  } else if (state == PowerState::Active) {
    powerRunning = true;
    // The music may not have built up when the power was forced on.
    isPlaying = true;
    ReturnSource();
    // Off until the record settles; CallbackWithSongToPlay turns it on again.
    PickaxeScript::ShouldTrackSwinging = false;
    if (RecordScript) {
      RecordScript->Object().SetActive(true);
      RecordScript->AudioRecordMaterials = AudioRecordMaterials;
      RecordScript->AudioRecordLabels = AudioRecordLabels;
      RecordScript->Callback = {this, &SonoPickaxeScript::CallbackWithSongToPlay};
      if (auto* spin = RecordScript->Object().GetComponent<Animator>()) spin->Play(RecordSpinState);
    }
    PlaySound(RecordRewind);
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    PickaxeScript::ShouldTrackSwinging = true;
    // The counter may be stopped between setting beat and clearing it, so it is cleared here.
    beat = false;
    isPlaying = false;
    // Clearing isPlaying alone would not do: a counter still waiting could wake after the next
    // build-up had set it again, and go on breaking blocks.
    if (beatRoutine) StopRoutine(beatRoutine);
    ReturnSource();
    if (RhythmScript) RhythmScript->Object().SetActive(false);
    SetActive(SonoParticleEffect, false);
    if (RecordScript) RecordScript->Object().SetActive(false);
    SetActive(MusicTrail, false);
    if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(0.3f, 1, true);
    PlaySound(RecordScratch);
  }
}

void SonoPickaxeScript::CallbackWithSongToPlay(SonoAudioTracks track) {
  // The record can settle after the power has ended; its choice is then dropped.
  if (!powerRunning) return;
  hasActive = true;
  PickaxeScript::ShouldTrackSwinging = true;
  SetActive(SonoParticleEffect, true);
  if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(1, 0.3f, false);
  // The shortest list sets the limit: with 3 labels, 3 sounds and 2 tempos, the third record is
  // not looked at.
  const size_t records = std::min({AudioRecordLabels.size(), AudioRecordSounds.size(), AudioRecordBpm.size()});
  for (size_t i = 0; i < records; ++i) {
    if (AudioRecordLabels[i] != track) continue;
    if (RhythmScript) {
      RhythmScript->SetClip(AudioManager::ClipOrNone(AudioRecordSounds[i]));
      RhythmScript->SetBeatsPerSecond(AudioRecordBpm[i]);
    }
    // Two counters at once would break blocks at both tempos.
    if (beatRoutine) StopRoutine(beatRoutine);
    beatRoutine = StartRoutine(BeatCounter(AudioRecordBpm[i]));
  }
  if (RhythmScript) RhythmScript->Object().SetActive(true);
  std::vector<SonoAudioTracks>& heard = PickaxeController::SonosTracksHeard();
  // Each track is kept once, and added before the achievement is checked so that this one counts.
  if (std::ranges::find(heard, track) == heard.end()) heard.push_back(track);
  PickaxeController::CheckSonosAchievement();
}

Routine SonoPickaxeScript::BeatCounter(float beatsPerSecond) {
  if (beatsPerSecond <= 0) co_return;
  // 2 beats per second give 0.5 s between beats, 2.5 give 0.4 s. Zero has already returned above,
  // so the division is defined.
  const double period = 1.0 / beatsPerSecond;
  while (isPlaying) {
    co_await Wait::Seconds(period);
    if (!isPlaying) break;
    beat = true;
    Drop();
    co_await Wait::EndOfFrame();
    beat = false;
  }
}

void SonoPickaxeScript::Drop() {
  if (!hasActive) return;
  BlockLevelManager::BreakBlocks(1, 0, false, "", false);
  PowerScriptHelpers::ShakeOnce(
      {.magnitude = 0.8f, .roughness = 10, .fadeIn = 0.01f, .fadeOut = 0.01f, .position = Vec3(0.4f, 0.15f, 0)});
}

void SonoPickaxeScript::ReturnSource() {
  if (!audioSource) return;
  audioSource->Stop();
  AudioManager::ReturnInterruptableAudioSource(audioSource);
  // Clearing the pointer lets this be called again without returning the same source twice.
  audioSource = nullptr;
}

void SonoPickaxeScript::OnDestroy() {
  if (subscribed) PickaxePowerController::PickaxePowerEvent -= {this, &SonoPickaxeScript::CheckPowerState};
  isPlaying = false;
  for (const Ref<GameObject>& part : stage) {
    if (part) Destroy(*part);
  }
  if (GameLogic::IsQuitting) return;
  ReturnSource();
  if (powerRunning) {
    // Gone in the middle of its power: the pickaxe that follows swings again and the scene is lit again.
    PickaxeScript::ShouldTrackSwinging = true;
    if (MasterLightScript::Instance) MasterLightScript::Instance->ResetLightIntensity();
  }
}

void SonoChronPickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &SonoChronPickaxeScript::CheckPowerState};
}

void SonoChronPickaxeScript::CheckPowerState(PowerState state) {
  if (state != PowerState::Active || !BossControllerNew::IsAlive()) return;
  const int32_t remaining = BossControllerNew::bossSummonTimerRemaining();
  // With no wait left, nothing is shown or played.
  if (remaining < 1) return;
  if (UIChestDiscover* tracker = UIChestDiscover::Instance()) tracker->Show();
  // The timer stops at zero: 5000 s left become 1400, 1800 s become 0.
  BossControllerNew::Instance()->SetTimer(std::max(0, remaining - HourOff));
  PlaySound(reloadAudio);
}

void SonoChronPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &SonoChronPickaxeScript::CheckPowerState};
}
