/*
 * Runs the powers of five pickaxes that change the scene around the player: a freeze, a tour of
 * random biomes, a swap of day and night, a second hammer that repeats hits, and an eruption of
 * spikes. Each script listens to PickaxePowerEvent, starts a routine on Active and, except for the
 * freeze, undoes its changes on End. In those four a running flag pairs the two states, so a
 * repeated Active or a stray End does nothing. Three of them turn off the shared
 * PickaxeScript::ShouldTrackSwinging during the show and have to turn it on again.
 */
#include "pickaxes/scripts/GlitchAndDayPickaxeScripts.h"

#include <algorithm>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/scripts/PowerParts.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/camera/FrostEffect.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/GUI_pointsHUD.h"

namespace {

void Play(const std::string& clip, float delay = 0) { AudioManager::Play(AudioManager::ClipOrNone(clip), delay); }

using PowerParts::BackgroundFade;
using PowerParts::FadeLight;
using PowerParts::Find;
using PowerParts::ResetLight;

void Shake(float magnitude, float roughness, float fadeIn, float fadeOut) {
  if (CameraShaker* shaker = CameraShaker::Default()) {
    shaker->ShakeOnce({.magnitude = magnitude, .roughness = roughness, .fadeIn = fadeIn, .fadeOut = fadeOut});
  }
}

/// Whether the game is going away, when clean-ups that reach other controllers are skipped.
bool Leaving() { return GameLogic::IsQuitting || GameLogic::IsLoadingScene; }

}  // namespace

// Frost.

void CopperShardPickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &CopperShardPickaxeScript::CheckPickaxePower};
}

void CopperShardPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &CopperShardPickaxeScript::CheckPickaxePower};
}

void CopperShardPickaxeScript::CheckPickaxePower(PowerState state) {
  // The routine's handle is not kept, so the freeze plays through even if the power ends first.
  if (state == PowerState::Active) StartRoutine(Freeze());
}

Routine CopperShardPickaxeScript::Freeze() {
  co_await Wait::Seconds(2);
  // The white flash hides the moment the frost appears: it comes up over 0.1 seconds, then fades
  // over 0.5 while the effect and the status begin behind it.
  if (FadeGUI* fade = BackgroundFade()) fade->FadeIn(0.1f, Color::White);
  co_await Wait::Seconds(0.1);
  if (FadeGUI* fade = BackgroundFade()) fade->FadeOut(0.5f);
  if (GraphicsQuality() > 0 && Resources::HasTemplate(FrostEffect::TEMPLATE))
    Resources::Instantiate(FrostEffect::TEMPLATE);
  const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
  // The status needs both its entity and a living controller; the flash, frost and sounds go ahead
  // without it.
  const StatusEffectEntity* cryo = effects ? effects->cryoStatusEffectEntity.Get() : nullptr;
  if (cryo && StatusEffectController::IsAlive())
    StatusEffectController::Instance()->SetStatusEffect(*cryo, CRYO_SECONDS, true);
  Play(frozenSound);
  Play(frozenEndSound, 3);
}

// The glitch.

void GlitchPickaxeScript::Start() {
  Find(Object(), "Glitch", AnimationPickaxePower);
  // Drawn up once, here: a biome that becomes obtainable later joins the tour only when the
  // pickaxe is next made.
  BiomeList = BiomeController::GetBiomesThatAreCurrentlyObtainable();
  PickaxePowerController::PickaxePowerEvent += {this, &GlitchPickaxeScript::CheckPickaxePower};
  subscribed = true;
}

void GlitchPickaxeScript::OnDestroy() {
  if (!subscribed) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &GlitchPickaxeScript::CheckPickaxePower};
  if (Leaving()) return;
  // Gone in the middle of its power, it still brings the player home.
  if (running) Undo(true);
  // Comes after Undo, so that this reset, and not the fade Undo starts, is the last request made
  // of the light.
  ResetLight();
  if (CameraEffect::Instance) CameraEffect::Instance->SetGlitchEffect(false);
}

void GlitchPickaxeScript::CheckPickaxePower(PowerState state) {
  if (state == PowerState::Active) {
    if (running) return;
    running = true;
    // The source is on loan and may be null. It loops until Undo stops it and hands it back.
    source = AudioManager::GetInterruptableAudioSource();
    if (source) {
      source->SetClip(AudioManager::ClipOrNone(GlitchIntro));
      source->SetLoop(true);
      source->Play();
    }
    PickaxeScript::ShouldTrackSwinging = false;
    if (AnimationPickaxePower) AnimationPickaxePower->Play(GlitchIntroAnimation);
    FadeLight(1, 0.3f, false);
    cycle = StartRoutine(Cycle());
  } else if (state == PowerState::End && running) {
    // There is no journey home while the scene is going away, but the rest of the undoing still
    // happens.
    Undo(!Leaving());
  }
}

Routine GlitchPickaxeScript::Cycle() {
  if (GraphicsQuality() > 0 && CameraEffect::Instance) CameraEffect::Instance->SetGlitchEffect(true);
  const Biome* current = BiomeController::CurrentBiome();
  const BiomeData* here = current ? current->biomeLocation : nullptr;
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  // Noted before the loop moves the player, as Undo has no other record of where home was. A
  // special non-cannon biome is replaced by the plains; only when BiomeManagerData is absent does
  // it stay the destination.
  previousBiome = here && !BiomeController::IsBiomeSpecialNonCannon(*here) ? here
                  : biomes                                                 ? biomes->plainsBiome.Get()
                                                                           : here;
  // Has no exit of its own; Undo stops it through the cycle handle.
  while (true) {
    if (!BiomeList.empty() && BiomeController::IsAlive()) {
      // The upper bound is excluded, so five biomes give an index from 0 to 4. The biome the
      // player is in is not ruled out, so the same one can come twice running.
      const BiomeData* next = BiomeList[Chance::Range(0, static_cast<int>(BiomeList.size()))];
      if (next) BiomeController::Instance()->SetBiome(*next, false, true, false);
    }
    co_await Wait::Seconds(SECONDS_PER_BIOME);
  }
}

void GlitchPickaxeScript::Undo(bool travel) {
  running = false;
  PickaxeScript::ShouldTrackSwinging = true;
  // Stopped before the journey home, or the loop's next pass would carry the player off again.
  if (cycle) StopRoutine(cycle);
  if (travel && previousBiome && BiomeController::IsAlive()) {
    BiomeController::Instance()->SetBiome(*previousBiome, false, true, false);
  }
  if (CameraEffect::Instance) CameraEffect::Instance->SetGlitchEffect(false);
  FadeLight(0.3f, 1, true);
  if (source) {
    source->Stop();
    // The exchange empties the member as the source is handed back, so a second Undo cannot stop
    // or return a source that has been lent out again since.
    AudioManager::ReturnInterruptableAudioSource(std::exchange(source, nullptr));
  }
}

void GlitchPickaxeScript::PlayLoopAnimation() {
  if (AnimationPickaxePower) AnimationPickaxePower->Play(GlitchLoopAnimation);
}

void GlitchPickaxeScript::LoopAnimationCheckIn() {
  // End does not touch the animation. The outro starts when this check finds the power no longer
  // active; until then the loop clip is left to run.
  if (AnimationPickaxePower && !PickaxePowerController::IsActive()) AnimationPickaxePower->Play(GlitchOutroAnimation);
}

// Day and night.

void CircadianPickaxeScript::Start() {
  Find(Object(), "Clock", ClockObject);
  Find(Object(), "Clock/Face", ClockBackgroundTransform);
  if (ClockObject) ClockObject->SetActive(false);
  PickaxePowerController::PickaxePowerEvent += {this, &CircadianPickaxeScript::CheckPickaxePower};
  subscribed = true;
}

void CircadianPickaxeScript::OnDestroy() {
  if (!subscribed) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &CircadianPickaxeScript::CheckPickaxePower};
  if (running && !Leaving()) CleanUp();
}

void CircadianPickaxeScript::CheckPickaxePower(PowerState state) {
  if (state == PowerState::Active) {
    if (running) return;
    running = true;
    swap = StartRoutine(Swap());
  } else if (state == PowerState::End && running) {
    CleanUp();
  }
}

void CircadianPickaxeScript::SetClockAlpha(float alpha) {
  // Swap first calls this with 0 while the clock is still switched off, so that it is already
  // transparent when it is shown.
  if (!ClockObject) return;
  for (SpriteRenderer* sprite : ClockObject->GetComponentsInChildren<SpriteRenderer>(true)) {
    sprite->SetTint(sprite->Tint().WithAlpha(alpha));
  }
}

Routine CircadianPickaxeScript::Swap() {
  PickaxeScript::ShouldTrackSwinging = false;
  SetClockAlpha(0);
  co_await Wait::EndOfFrame();
  // The fades, the spin and the waits that follow run in real time, so they stay in step with each
  // other even if game time is slowed.
  Tweens::Number(*this, 0, 1, 1, [this](float alpha) { SetClockAlpha(alpha); }).RealTime();
  const bool night = BiomeController::IsAlive() && BiomeController::Instance()->CurrentTimeOfDay() == TimeOfDay::Night;
  // An odd number of quarter turns, so the face ends a quarter turn from where it began. With
  // Spins at 2 this is 90 * 9 = 810 degrees, two full turns and a quarter; night turns it one way,
  // any other time the other.
  EndAngle = (night ? 90.0f : -90.0f) * static_cast<float>(4 * Spins + 1);
  if (ClockBackgroundTransform) {
    Transform& face = ClockBackgroundTransform->GetTransform();
    face.SetLocalEulerAngles(Vec3(0));
    Tweens::Number(*this, 0, EndAngle, 2.7, [&face](float z) { face.SetLocalEulerAngles(Vec3(0, 0, z)); })
        .Ease(Ease::OutCirc)
        .RealTime();
  }
  Play(ClockSpinEffect);
  if (ClockObject) ClockObject->SetActive(true);
  // Outlasts the 2.7 seconds of the spin, so the clock rests for half a second before the time of
  // day flips.
  co_await Wait::RealSeconds(3.2);
  // Stays set after the clock has faded, until CleanUp clears it at the power's end.
  if (BiomeController::IsAlive()) BiomeController::Instance()->OverrideOppositeTimeOfDay = true;
  Tweens::Number(*this, 1, 0, 1, [this](float alpha) { SetClockAlpha(alpha); }).RealTime();
  Play(ActivateTimeChangeEffect);
  co_await Wait::RealSeconds(1);
  // Reached about 4.2 real seconds in. If the power ends sooner the routine is stopped before this
  // line, and CleanUp restores the flag instead.
  PickaxeScript::ShouldTrackSwinging = true;
}

void CircadianPickaxeScript::CleanUp() {
  running = false;
  if (swap) StopRoutine(swap);
  // The tweens run apart from the routine, so stopping Swap does not stop them; left alone they
  // would go on turning and fading the clock into a following power.
  Tweens::CancelAll(*this);
  if (ClockObject) ClockObject->SetActive(false);
  if (BiomeController::IsAlive()) BiomeController::Instance()->OverrideOppositeTimeOfDay = false;
  PickaxeScript::ShouldTrackSwinging = true;
}

// The second hammer.

void MythicHammerScript::Start() {
  if (PickaxeScript* script = Object().GetComponentInParent<PickaxeScript>()) pickaxe = *script;
  // The resting place, read before a power moves the pickaxe; End slides it back to this x.
  initialPickaxePositionX = pickaxe ? pickaxe->GetTransform().Position().x : GetTransform().Position().x;
  PickaxePowerController::PickaxePowerEvent += {this, &MythicHammerScript::CheckPickaxePower};
  subscribed = true;
}

void MythicHammerScript::OnDestroy() {
  if (subscribed) PickaxePowerController::PickaxePowerEvent -= {this, &MythicHammerScript::CheckPickaxePower};
  Subscribe(false);
  // The second hammer lies outside the pickaxe and goes with it.
  if (dummy) Destroy(*dummy);
  if (running && !Leaving()) ResetLight();
}

void MythicHammerScript::Subscribe(bool on) {
  // Repeated calls leave a single subscription, where two would repeat a hit twice. It also lets
  // End and OnDestroy call Subscribe(false) when Power never got as far as subscribing.
  if (on == hitsSubscribed || !GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  if (on) {
    game.TouchPickEvent += {this, &MythicHammerScript::DoubleTouchPick};
    game.SwingPickEvent += {this, &MythicHammerScript::DoubleTouchPick};
  } else {
    game.TouchPickEvent -= {this, &MythicHammerScript::DoubleTouchPick};
    game.SwingPickEvent -= {this, &MythicHammerScript::DoubleTouchPick};
  }
  hitsSubscribed = on;
}

void MythicHammerScript::CheckPickaxePower(PowerState state) {
  if (state == PowerState::Active) {
    if (running) return;
    running = true;
    power = StartRoutine(Power());
  } else if (state == PowerState::End && running) {
    running = false;
    // When End comes within Power's first second, this keeps the routine from dimming the light
    // and subscribing to hits after the power is over.
    if (power) StopRoutine(power);
    if (pickaxe) pickaxe->MovePickaxeToDestination(initialPickaxePositionX, timePickaxePowerPosition);
    if (dummy) {
      Transform& moved = dummy->GetTransform();
      Tweens::Number(*dummy, moved.Position().x, initialDummyPickaxePositionX, timePickaxePowerPosition,
                     [&moved](float x) { moved.SetPosition(Vec3(x, moved.Position().y, moved.Position().z)); });
      // The member is emptied at once so that a new power can make its own hammer while this one
      // slides away. The local pointer carries the old one to its removal a second later, so a
      // timePickaxePowerPosition above 1 would cut the slide short.
      GameObject* leaving = dummy.Get();
      dummy = {};
      Tweens::Call(*leaving, 1, {*leaving, [leaving] { Destroy(*leaving); }});
    }
    FadeLight(0.6f, 1, true);
    Subscribe(false);
  }
}

Routine MythicHammerScript::Power() {
  if (pickaxe) pickaxe->MovePickaxeToDestination(pickaxePowerPosition, timePickaxePowerPosition);
  if (!dummy && Resources::HasTemplate(DUMMY_TEMPLATE)) {
    if (GameObject* made = Resources::Instantiate(DUMMY_TEMPLATE)) {
      dummy = *made;
      Transform& moved = made->GetTransform();
      const Vec3 rest = pickaxe ? pickaxe->GetTransform().Position() : GetTransform().Position();
      // Starts at the x it will later leave by, level with the pickaxe in height and depth.
      moved.SetPosition(Vec3(initialDummyPickaxePositionX, rest.y, rest.z));
      Tweens::Number(*made, initialDummyPickaxePositionX, dummyPickaxePosition, timePickaxePowerPosition,
                     [&moved](float x) { moved.SetPosition(Vec3(x, moved.Position().y, moved.Position().z)); });
    }
  }
  // Hits in this first second are not doubled: the subscription waits while the two hammers move
  // into place.
  co_await Wait::Seconds(1);
  FadeLight(1, 0.6f, false);
  Subscribe(true);
}

void MythicHammerScript::DoubleTouchPick(double picks, std::string text, bool critical, double damage) {
  if (pickaxe) {
    // Sound, shake and hit effect are handed to SwingPickaxe as its callback. The damage and pay
    // further down do not depend on it and go through even when no pickaxe was found.
    pickaxe->SwingPickaxe({this, [this] {
                             // The last clip is never played.
                             if (HitEffects.size() > 1)
                               Play(HitEffects[Chance::Range(0, static_cast<int>(HitEffects.size()) - 1)]);
                             Shake(1, 10, 0.1f, 0.1f);
                             if (Resources::HasTemplate(HIT_TEMPLATE)) {
                               if (GameObject* hit = Resources::Instantiate(HIT_TEMPLATE)) {
                                 // The callback may run after End has emptied dummy; the effect
                                 // then stays where its template puts it.
                                 if (dummy)
                                   hit->GetTransform().SetPosition(dummy->GetTransform().Position() +
                                                                   Vec3(0.6f, 3.2f, 1.5f));
                                 Tweens::Call(*hit, 2, {*hit, [hit] { Destroy(*hit); }});
                               }
                             }
                           }});
  }
  // Passes on the same damage, picks and text as the hit that raised the event, so the second
  // hammer repeats that hit instead of working out one of its own.
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->BlockLevelHit(damage, false, "", true, false);
  if (GameData::IsAlive()) GameData::Instance()->EarnPicks(picks);
  if (GUI_pointsHUD::Instance) GUI_pointsHUD::Instance->displayPickPlus(text, false, critical);
}

// The volcano.

namespace {

/// The glow over the molten pickaxe's head at each glow level: a little wider and brighter each step.
const std::vector<SpritePtr>& MoltenGlowLevels() {
  // Built on first use and kept, so later molten pickaxes do not draw the nine sprites again.
  static const std::vector<SpritePtr> levels = [] {
    std::vector<SpritePtr> made;
    for (int level = 1; level <= 9; ++level) {
      constexpr int SIZE = 24;
      Bitmap pixels(SIZE, SIZE);
      // Measured in half-widths of the sprite: 0.42 at level 1, 0.98 at level 9. Staying below 1
      // lets the glow fade out before the edge instead of being cut off square.
      const float reach = 0.35f + 0.07f * static_cast<float>(level);
      for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
          // Maps pixel centres to the range -1 to 1: x = 0 gives about -0.96 and x = 23 about
          // 0.96. The half pixel keeps the glow centred.
          const float dx = (x + 0.5f) / SIZE * 2 - 1, dy = (y + 0.5f) / SIZE * 2 - 1;
          const float r = std::sqrt(dx * dx + dy * dy) / reach;
          // Falls from the middle outwards and is 0 from r = 1 on. Beside the centre at level 9, r
          // is about 0.06, which gives 0.94 * 0.98, or about 0.92; at level 1 the same pixel gets
          // about 0.36.
          const float alpha = std::clamp(1 - r, 0.0f, 1.0f) * (0.35f + 0.07f * static_cast<float>(level));
          pixels.At(x, y) =
              Lerp(Color::Hex(0xffe060), Color::Hex(0xff3000), std::min(r, 1.0f)).WithAlpha(alpha).ToPixel();
        }
      }
      made.push_back(std::make_shared<Sprite>(
          Sprite{.texture = std::make_shared<Texture>(std::move(pixels)), .area = {0, 0, SIZE, SIZE}}));
    }
    return made;
  }();
  return levels;
}

}  // namespace

void MoltenPickaxeScript::Start() {
  Find(Object(), "MoltenGlow", GlowingMoltenSpriteRenderer);
  if (GlowingMoltenSpriteLevels.empty()) GlowingMoltenSpriteLevels = MoltenGlowLevels();
  if (spikes.empty()) {
    // Spikes are numbered from 0 without gaps: the search ends at the first missing number, so
    // Spike3 is not found if Spike2 is absent.
    for (int i = 0;; ++i) {
      GameObject* spike = Object().Find("Spikes/Spike" + std::to_string(i));
      if (!spike) break;
      spikes.emplace_back(*spike);
    }
  }
  PickaxePowerController::PickaxePowerEvent += {this, &MoltenPickaxeScript::CheckPickaxePower};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &MoltenPickaxeScript::UpdateMoltenSprite};
  }
  subscribed = true;
  // The event reports upgrades only, so the sprite for the present level has to be set here.
  UpdateMoltenSprite();
}

void MoltenPickaxeScript::OnDestroy() {
  if (!subscribed) return;
  PickaxePowerController::PickaxePowerEvent -= {this, &MoltenPickaxeScript::CheckPickaxePower};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &MoltenPickaxeScript::UpdateMoltenSprite};
  }
  // The spike tweens that would restore this flag belong to this component and may not finish once
  // it is gone.
  PickaxeScript::ShouldTrackSwinging = true;
}

void MoltenPickaxeScript::UpdateMoltenSprite() {
  const PickaxeControllerData* named = PickaxeControllerData::Instance();
  const PickaxeData* molten = named ? named->moltenPickaxe.Get() : nullptr;
  if (!molten || !GlowingMoltenSpriteRenderer) return;
  // Goes by the molten pickaxe's own level, whichever pickaxe is active. Glow levels count from 1,
  // so 1 shows sprite 0 and 9 shows sprite 8; a value outside the list leaves the sprite as it
  // was.
  const int32_t glow = PickaxeController::GetWrapAroundLevelForGlow(PickaxeController::GetLevel(*molten, true));
  if (glow >= 1 && glow <= static_cast<int32_t>(GlowingMoltenSpriteLevels.size())) {
    GlowingMoltenSpriteRenderer->SetSprite(GlowingMoltenSpriteLevels[glow - 1]);
  }
}

void MoltenPickaxeScript::CheckPickaxePower(PowerState state) {
  if (state == PowerState::Active) {
    if (running) return;
    running = true;
    erupt = StartRoutine(Erupt());
  } else if (state == PowerState::End && running) {
    running = false;
    if (erupt) StopRoutine(erupt);
    for (const Ref<GameObject>& spike : spikes) {
      if (!spike) continue;
      Transform& moved = spike->GetTransform();
      // Sinks from whatever height the spike has reached, since End may come in the middle of the
      // eruption. Swings are tracked again only once a slide completes.
      Tweens::Number(*this, moved.LocalPosition().y, SPIKE_DOWN_Y, 1, [&moved](float y) {
        moved.SetLocalPosition(Vec3(moved.LocalPosition().x, y, moved.LocalPosition().z));
      }).OnComplete({this, [] { PickaxeScript::ShouldTrackSwinging = true; }});
    }
    // With an empty list there is no slide to complete, so the flag is restored directly.
    if (spikes.empty()) PickaxeScript::ShouldTrackSwinging = true;
  }
}

Routine MoltenPickaxeScript::Erupt() {
  Shake(1, 10, 2, 0.1f);
  Play(StartUpEarthQuake);
  co_await Wait::Seconds(1);
  PickaxeScript::ShouldTrackSwinging = false;
  for (const Ref<GameObject>& spike : spikes) {
    if (!spike) continue;
    Transform& moved = spike->GetTransform();
    spike->SetActive(true);
    // The spike jumps to its full height at once; only the way down is tweened. The wait at the
    // end of the pass brings them up one a second.
    moved.SetLocalPosition(Vec3(moved.LocalPosition().x, SPIKE_UP_Y, moved.LocalPosition().z));
    Play(SpikeEffect);
    Shake(5, 16, 0.5f, 0.1f);
    co_await Wait::Seconds(1);
  }
  co_await Wait::Seconds(1);
  // With three spikes this comes 1 + 3 + 1 = 5 seconds in. The spikes stay up until End reaches
  // CheckPickaxePower, which lowers them.
  PickaxePowerController::CurrentDuration = 0;
}
