/*
 * Serves static play calls through one live manager, which takes child sources out of a pool while
 * they are in use and puts them back afterwards. A plain play goes through playMain, which takes a
 * child, starts the clip and leaves a routine to return the child after the clip's length. A lent
 * source stays out until its borrower returns it. Both ways end in delayedSetInactive, which
 * resets the child for its next use. A child is in its pool's vector only while it is free, so the
 * vector's size is the number of free sources.
 */
#include "presentation/audio/AudioManager.h"

#include <algorithm>
#include <array>

#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "mining/biomes/effects/OceanEffectScript.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "save/SaveData.h"

namespace {

/// Shared by every child, so the whole pool is switched at once.
const std::shared_ptr<const Distortion>& UnderwaterDistortion() {
  static const auto distortion = std::make_shared<const Distortion>(DistortionSettings{.edge = 0.15f, .gain = 0.2f});
  return distortion;
}

bool OceanEffectOn() { return OceanEffectScript::IsEnabled; }

}  // namespace

void AudioPoolChildScript::Awake() {
  AudioManager::PitchChange += {this, &AudioPoolChildScript::UpdatePitch};
  source.SetPitch(AudioManager::GlobalPitchSetting());
  // retroEffect only sets how strong the crushing is. The crusher leaves the mix untouched until
  // CheckSpecialPickaxe turns its state on.
  BitCrusherScript = Object().AddComponent<Bitcrusher>();
  // Crushed enough to hear; the retro pickaxe switches it on and off.
  BitCrusherScript->retroEffect(true);
}

void AudioPoolChildScript::Start() {
  OceanEffectScript::OceanEffectStatus += {this, &AudioPoolChildScript::ShouldEnableOceanAudioFilters};
  if (PickaxeController::IsAlive())
    PickaxeController::Instance()->PickaxeSwitched += {this, &AudioPoolChildScript::CheckSpecialPickaxe};
  // The event tells only of later changes, so the state at the time of subscribing has to be read
  // here.
  ShouldEnableOceanAudioFilters(OceanEffectOn());
}

void AudioPoolChildScript::OnEnable() {
  ShouldEnableOceanAudioFilters(OceanEffectOn());
  CheckSpecialPickaxe();
}

// The pitch and ocean events are static and can outlive this child, so each subscription must be
// taken off here. The pickaxe controller may already be gone, hence the check before its instance
// is used.
void AudioPoolChildScript::OnDestroy() {
  AudioManager::PitchChange -= {this, &AudioPoolChildScript::UpdatePitch};
  OceanEffectScript::OceanEffectStatus -= {this, &AudioPoolChildScript::ShouldEnableOceanAudioFilters};
  if (PickaxeController::IsAlive())
    PickaxeController::Instance()->PickaxeSwitched -= {this, &AudioPoolChildScript::CheckSpecialPickaxe};
}

void AudioPoolChildScript::ShouldEnableOceanAudioFilters(bool status) {
  source.SetVolume(status ? OceanVolume : 1);
  // A gain of 1 with a high gain of 0.08 keeps the low sounds and leaves the high ones at 8
  // percent. Out of the water the empty filter and the null send take both effects off.
  source.SetFilter(status ? std::optional<LowPass>(LowPass{.gain = 1, .highGain = 0.08f}) : std::nullopt);
  source.SetDistortionSend(status ? UnderwaterDistortion() : nullptr);
}

void AudioPoolChildScript::CheckSpecialPickaxe() {
  // The retro pickaxe sounds like an old game console while it is the one in hand.
  const PickaxeData* active = SaveData::HasInstance() ? PickaxeController::ActivePickaxe() : nullptr;
  const bool retro = PickaxeControllerData::Is(active, &PickaxeControllerData::retroPickaxe);
  if (BitCrusherScript) BitCrusherScript->SetState(retro);
}

void AudioManager::Awake() {
  // The first live manager serves every call; a later one is never used.
  if (!_instance) _instance = *this;
}

void AudioManager::Start() { StartRoutine(GeneratePool()); }

Routine AudioManager::GeneratePool() {
  co_await Wait::NextFrame();
  MakeChildren(AUDIO_SOURCE_POOL_COUNT, AudioSourcePool);
  MakeChildren(INTERRUPTABLE_AUDIO_SOURCE_POOL_COUNT, InterruptableAudioSourcePool);
}

void AudioManager::MakeChildren(int count, std::vector<Ref<AudioPoolChildScript>>& pool) {
  for (int made = 0; made < count; ++made) {
    GameObject& child = GameObject::Create("AudioPoolChild", &Object());
    pool.push_back(child.AddComponent<AudioPoolChildScript>());
    // A free child is an inactive one; GetFreeAudioSource activates it as it hands it out.
    child.SetActive(false);
  }
}

Ref<AudioPoolChildScript> AudioManager::GetFreeAudioSource(bool interruptible) {
  auto& pool = interruptible ? InterruptableAudioSourcePool : AudioSourcePool;
  if (pool.empty()) return nullptr;
  Ref<AudioPoolChildScript> child = pool.front();
  // Taking from the front while returns go to the back rotates the pool. A child that no longer
  // exists is removed here for good, and the request that drew it goes unserved.
  pool.erase(pool.begin());
  if (child) child->Object().SetActive(true);
  return child;
}

void AudioManager::playMain(const AudioClipPtr& clip) {
  // The setting is read when the sound is due, so a delayed play obeys a switch made during its
  // delay.
  if (!clip || !SaveData::Instance().audioEnabled) return;
  const Ref<AudioPoolChildScript> child = GetFreeAudioSource(false);
  if (!child) return;
  AudioSource& source = child->Source();
  source.SetPitch(m_globalPitchSetting);
  source.SetClip(clip);
  StartRoutine(delayedSetInactive(child, clip->Length(), false));
  source.Play();
}

// The clip is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time the delay ends.
Routine AudioManager::playDelayed(AudioClipPtr clip, double delay) {
  co_await Wait::Seconds(delay);
  playMain(clip);
}

Routine AudioManager::delayedSetInactive(Ref<AudioPoolChildScript> child, double seconds, bool interruptible) {
  if (!child) co_return;
  co_await Wait::Seconds(seconds);
  // Checked a second time because the child may have been destroyed during the wait.
  if (!child) co_return;
  AudioSource& source = child->Source();
  // Back in the pool it holds no sound, so that a long one is freed once nothing else plays it.
  source.SetClip(nullptr);
  // These undo what a borrower or the last play may have set, such as looping. A volume of 1 is
  // right even under water, since OnEnable applies the ocean volume again when the child is next
  // handed out.
  source.SetPitch(m_globalPitchSetting);
  source.SetLoop(false);
  source.SetVolume(1);
  // The child must be inactive before it is free again: the next activation is what runs OnEnable,
  // and with it the ocean and pickaxe checks.
  child->Object().SetActive(false);
  (interruptible ? InterruptableAudioSourcePool : AudioSourcePool).push_back(child);
}

AudioClipPtr AudioManager::LabelClip(AudioLabel label) { return ClipOrNone(ResourceManager::AudioPath(label)); }

AudioClipPtr AudioManager::ClipOrNone(std::string_view name) {
  // An unknown name becomes a null clip, which playMain drops, so callers can pass the result on
  // without checking it.
  return Sounds::Has(name) ? Sounds::Clip(name) : nullptr;
}

void AudioManager::Prepare(AudioLabel label) {
  const std::string_view name = ResourceManager::AudioPath(label);
  if (Sounds::Has(name)) Sounds::Prepare(name);
}

void AudioManager::Play(AudioLabel aSelection, float delay) {
  if (!_instance) return;
  // The label is turned into a clip as the argument is built, so the routine carries the clip and
  // not the label. A delay of 0 or below plays within this call.
  if (delay > 0) {
    // The clip is looked up when the delay ends.
    _instance->StartRoutine(_instance->playDelayed(LabelClip(aSelection), delay));
  } else {
    _instance->playMain(LabelClip(aSelection));
  }
}

void AudioManager::Play(const AudioClipPtr& aClip, float delay) {
  if (!_instance) return;
  if (delay > 0) {
    _instance->StartRoutine(_instance->playDelayed(aClip, delay));
  } else {
    _instance->playMain(aClip);
  }
}

void AudioManager::PlayRepeated(const AudioClipPtr& audioClip, int64_t iterations) {
  if (!_instance || iterations < 1) return;
  // Counting from 1 gives the first play its 0.1 s wait. Two iterations play at 0.1 s and 0.2 s;
  // ten still stop after 0.3 s, so a large count takes no more than three sources.
  for (int64_t play = 1; play <= std::min<int64_t>(iterations, 3); ++play) {
    _instance->StartRoutine(_instance->playDelayed(audioClip, 0.1 * static_cast<double>(play)));
  }
}

AudioSource* AudioManager::GetInterruptableAudioSource() {
  if (!_instance) return nullptr;
  const Ref<AudioPoolChildScript> child = _instance->GetFreeAudioSource(true);
  return child ? &child->Source() : nullptr;
}

void AudioManager::ReturnInterruptableAudioSource(AudioSource* audioSourceToDisable) {
  if (!_instance || !audioSourceToDisable) return;
  // The borrower knows only the source's address, so its child is found by comparing addresses; a
  // pointer that matches no child is ignored. Pass only sources that were lent, because the match
  // is put into the interruptible pool.
  for (GameObject* child : _instance->Object().Children()) {
    auto* script = child->GetComponent<AudioPoolChildScript>();
    if (script && &script->Source() == audioSourceToDisable) {
      _instance->StartRoutine(_instance->delayedSetInactive(*script, 0, true));
      return;
    }
  }
}

void AudioManager::SetGlobalPitchSetting(float pitch) {
  // Handlers must use the pitch passed to them, as GlobalPitchSetting still returns the old value
  // while they run. The stored value serves the sources set up or reset afterwards.
  PitchChange(pitch);
  m_globalPitchSetting = pitch;
}

size_t AudioManager::FreeSources() { return _instance ? _instance->AudioSourcePool.size() : 0; }

void AudioManager::PlayRunicRemove() {
  static constexpr std::array<const char*, 3> removals{"Audio/PrestigeAndRunic/RunicRemove1",
                                                       "Audio/PrestigeAndRunic/RunicRemove2",
                                                       "Audio/PrestigeAndRunic/RunicRemove3"};
  // The range's upper bound has to match the array's size, so another sound means changing both.
  Play(ClipOrNone(removals[static_cast<size_t>(Chance::Cosmetic().Range(0, 3))]), 0);
}

void AudioManager::PlayRunicAdd() { Play(ClipOrNone("Audio/PrestigeAndRunic/RunicPopupAdd"), 0); }
