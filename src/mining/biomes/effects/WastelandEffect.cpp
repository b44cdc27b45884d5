/*
 * Plays one arrival sound on an audio source borrowed from the audio manager's pool. Start borrows
 * and OnDestroy gives back, with `source` recording whether a loan is open.
 */
#include "mining/biomes/effects/WastelandEffect.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogicFlags.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"

void WastelandEffect::Start() {
  if (!SaveData::HasInstance() || !SaveData::Instance().audioEnabled) return;
  // Checked before borrowing, so a missing sound never takes a source out of the pool.
  if (AmbientAudioClip.empty() || !Sounds::Has(AmbientAudioClip)) return;
  source = AudioManager::GetInterruptableAudioSource();
  if (!source) return;
  source->SetClip(Sounds::Clip(AmbientAudioClip));
  source->SetLoop(false);
  source->Play();
}

void WastelandEffect::OnDestroy() {
  // While the scene goes the pool goes with it; there is nothing to give back to.
  if (source && !GameLogicFlags::IsQuitting && !GameLogicFlags::IsLoadingScene) {
    // Stopped before it goes back, so the next borrower does not get a source still playing this
    // clip.
    source->Stop();
    AudioManager::ReturnInterruptableAudioSource(source);
  }
  source = nullptr;
}

void BuildWastelandEffect(GameObject& root) { root.AddComponent<WastelandEffect>(); }
