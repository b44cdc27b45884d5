/*
 * Breaks wall blocks by themselves in routines that quicken as they go, and stages the beams,
 * light and skull that go with two of the powers. Power events start and stop the work: Active
 * begins a run, End closes it. While a run lasts, the script listens to the wall manager's
 * OnBlockBreak and adds up what the breaks paid, and a run that reaches its own end hands that
 * tally to the kill feed. The cursed script breaks nothing itself; it tunes the top speed of the
 * exponential breaker beside it. The static PickaxeScript::ShouldTrackSwinging is shared, so a
 * script that turns it off must turn it back on.
 */
#include "pickaxes/scripts/ChainPickaxeScripts.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "ui/behaviours/UITweenBehaviours.h"

using namespace PowerScriptHelpers;

namespace {

// Adds nothing to a tally itself: the tallies are fed by OnBlockBreak, so whatever else raises
// that event during a run is counted too.
void BreakOne() { BlockLevelManager::BreakBlocks(1, 0, false, "", false); }

/// What one break of `block` paid, added to `tally`.
void Tally(OrderedMap<const BlockData*, int64_t>& tally, const BlockData* block) {
  // Breaks of the same block add up under one key; a null block is skipped.
  if (block) tally[block] += BlockLevelManager::CalculateBlockAdder(1, false, block);
}

/// One kill-feed entry a block, then nothing left to show.
void ShowTally(OrderedMap<const BlockData*, int64_t>& tally) {
  BlockLevelManager::TriggerKillFeed(tally);
  tally.clear();
}

}  // namespace

void ExponentialBlockBreakEffect::Start() {
  // Read only here, so changing the flag after Start neither adds nor removes the subscription.
  if (PickaxePowerListening) {
    PickaxePowerController::PickaxePowerEvent += {this, &ExponentialBlockBreakEffect::CheckPowerState};
  }
}

void ExponentialBlockBreakEffect::OnEnable() {
  if (StartOnEnable) StartBlockExplodeCurve();
}

void ExponentialBlockBreakEffect::OnDisable() {
  if (StartOnEnable) StopBlockExplodeCurve();
}

void ExponentialBlockBreakEffect::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) {
    StartBlockExplodeCurve();
  } else if (state == PowerState::End) {
    StopBlockExplodeCurve();
  }
}

// Subscribes or unsubscribes at most once per change. Without the `tracking` check, a second
// Track(true) would add the handler again and a break could be tallied twice.
void ExponentialBlockBreakEffect::Track(bool on) {
  if (on == tracking || !BlockLevelManager::IsAlive()) return;
  tracking = on;
  Event<const BlockData*>& breaks = BlockLevelManager::Instance()->OnBlockBreak;
  if (on) {
    breaks += {this, &ExponentialBlockBreakEffect::TrackBlockBreaks};
  } else {
    breaks -= {this, &ExponentialBlockBreakEffect::TrackBlockBreaks};
  }
}

void ExponentialBlockBreakEffect::TrackBlockBreaks(const BlockData* block) { Tally(m_blocksBroken, block); }

void ExponentialBlockBreakEffect::StartBlockExplodeCurve() {
  // A second start replaces the run in progress, dropping its tally, instead of leaving two loops
  // breaking blocks side by side.
  StopBlockExplodeCurve();
  run = StartRoutine(Run());
}

void ExponentialBlockBreakEffect::StopBlockExplodeCurve() {
  if (run) StopRoutine(run);
  Track(false);
  m_blocksBroken.clear();
}

Routine ExponentialBlockBreakEffect::Run() {
  float speed = 1;
  int32_t step = 0, broken = 0;
  m_blocksBroken.clear();
  Track(true);
  while (true) {
    co_await Wait::Seconds(1.0 / speed);
    BreakOne();
    ++broken;
    ++step;
    // The test is strictly greater: with BlocksToBreak at 10 the run ends on its 11th break. Only
    // this exit shows the tally.
    if (BlocksToBreak > 0 && static_cast<float>(broken) > BlocksToBreak) {
      Track(false);
      ShowTally(m_blocksBroken);
      co_return;
    }
    if (step > 2) {
      step = 0;
      speed = std::clamp(speed + 1, 0.0f, MaxCycleSpeed);
      // A MaxCycleSpeed of 0 clamps the speed to 0, which would make the next wait 1 / 0; falling
      // back to 1 keeps the loop going.
      if (!(speed > 0)) speed = 1;
    }
  }
}

void ExponentialBlockBreakEffect::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &ExponentialBlockBreakEffect::CheckPowerState};
  Track(false);
}

void DivinePickaxeScript::Start() {
  if (!IntroAnimation) IntroAnimation = Object().GetComponentInChildren<Animator>(true);
  if (DivineLaserLineRenderers.empty()) {
    for (LineRenderer* beam : Object().GetComponentsInChildren<LineRenderer>(true))
      DivineLaserLineRenderers.push_back(*beam);
  }
  for (const Ref<LineRenderer>& beam : DivineLaserLineRenderers) {
    // Width 0 keeps the beams out of sight until StartDivineLaser widens them.
    if (beam) SetWidth(*beam, 0);
  }
  PickaxePowerController::PickaxePowerEvent += {this, &DivinePickaxeScript::CheckPowerState};
}

void DivinePickaxeScript::SetWidth(LineRenderer& beam, float multiplier) { beam.SetWidth(beamWidth * multiplier); }

void DivinePickaxeScript::CheckPowerState(PowerState state) {
  // `powerRunning` lets a repeated Active start no second loop, and an End with no power running
  // play no outro.
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    PickaxeScript::ShouldTrackSwinging = false;
    // Block breaking starts at once, but the beams wait for the animation: the intro built in
    // BuildDivine calls StartDivineLaser 0.8 seconds in.
    if (IntroAnimation) IntroAnimation->Play(AnimationIntroClip);
    StartRoutine(StartBlockExplodeCurve());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    StopDivineLaser();
  }
}

void DivinePickaxeScript::Track(bool on) {
  if (on == tracking || !BlockLevelManager::IsAlive()) return;
  tracking = on;
  Event<const BlockData*>& breaks = BlockLevelManager::Instance()->OnBlockBreak;
  if (on) {
    breaks += {this, &DivinePickaxeScript::TrackBlockBreaks};
  } else {
    breaks -= {this, &DivinePickaxeScript::TrackBlockBreaks};
  }
}

void DivinePickaxeScript::TrackBlockBreaks(const BlockData* block) { Tally(m_blocksBroken, block); }

// Ends by polling the controller rather than by being stopped, so the tally is shown after the
// power ends. The state is checked before the wait, so a power that ends during a wait still gets
// that last break. Two breaks come at 1 a second, two at 2, then the rest at 3.
Routine DivinePickaxeScript::StartBlockExplodeCurve() {
  float speed = 1;
  int32_t step = 0;
  constexpr float topSpeed = 3;
  m_blocksBroken.clear();
  Track(true);
  while (PickaxePowerController::CurrentPowerState() == PowerState::Active) {
    co_await Wait::Seconds(1.0 / speed);
    BreakOne();
    if (++step > 1) {
      step = 0;
      speed = std::clamp(speed + 1, 1.0f, topSpeed);
    }
  }
  Track(false);
  ShowTally(m_blocksBroken);
}

void DivinePickaxeScript::StartDivineLaser() {
  for (const Ref<LineRenderer>& beam : DivineLaserLineRenderers) {
    if (!beam) continue;
    const float x = beam->GetTransform().LocalPosition().x;
    const float end = Chance::Cosmetic().Range(-7.0f, -5.0f);
    SetWidth(*beam, 1);
    // The beam's lower end runs from y 5 down to its random end while the top stays put. Once
    // down, the beam swells from 1 to 15 times beamWidth over 5 seconds, 0.06 to 0.9 by default.
    // The tweens belong to the beam, which is how StopDivineLaser can cancel them.
    Tweens::Number(*beam, 5, end, Chance::Cosmetic().Range(0.75f, 2.5f), [beam, x](float y) {
      if (beam) beam->SetPoints({Vec3(x, 5, -1), Vec3(x, y, -1)});
    }).OnComplete({beam.Get(), [this, beam] {
                     if (!beam) return;
                     Tweens::Number(*beam, 1, 15, 5, [this, beam](float width) {
                       if (beam) SetWidth(*beam, width);
                     });
                   }});
  }
}

void DivinePickaxeScript::Update() {
  // The beams shimmer as if light ran down them.
  const float shimmer = 0.75f + 0.25f * std::sin(static_cast<float>(Time::Now()) * 15);
  for (const Ref<LineRenderer>& beam : DivineLaserLineRenderers) {
    // Alpha swings between 0.5 and 1, about 2.4 times a second. This overwrites the beam's colour
    // each frame, so a colour set elsewhere does not last.
    if (beam) beam->SetColor(Color(1, 0.95f, 0.7f, shimmer));
  }
}

void DivinePickaxeScript::StopDivineLaser() {
  for (const Ref<LineRenderer>& beam : DivineLaserLineRenderers) {
    if (!beam) continue;
    Tweens::CancelAll(*beam);
    // Turns the current width back into a multiplier, so the fade starts where the swelling was
    // cut off: a width of 0.45 gives 7.5 at the default beamWidth.
    const float from = beam->Width() / beamWidth;
    Tweens::Number(*beam, from, 0, 1, [this, beam](float width) {
      if (beam) SetWidth(*beam, width);
    });
  }
  if (IntroAnimation) IntroAnimation->Play(AnimationOutroClip);
  StartRoutine(Settle());
}

Routine DivinePickaxeScript::Settle() {
  // Longer than the one-second narrowing above, so the beams have closed before they are forced to
  // 0.
  co_await Wait::Seconds(1.5);
  Tweens::CancelAll(*this);
  for (const Ref<LineRenderer>& beam : DivineLaserLineRenderers) {
    if (!beam) continue;
    Tweens::CancelAll(*beam);
    SetWidth(*beam, 0);
  }
  PickaxeScript::ShouldTrackSwinging = true;
}

void DivinePickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &DivinePickaxeScript::CheckPowerState};
  Track(false);
  // Settle may not have run yet when the pickaxe goes, and the shared flag would stay off for
  // other pickaxes.
  PickaxeScript::ShouldTrackSwinging = true;
}

void CursedPickaxeScript::Start() {
  if (!ExpontentialBreakEffect) ExpontentialBreakEffect = Object().GetComponent<ExponentialBlockBreakEffect>();
  if (!CursedBookRotationSpeed) CursedBookRotationSpeed = Object().GetComponentInChildren<RotateOverTime>(true);
  if (!CursedSkull) CursedSkull = Object().Find("Skull/CursedSkull");
  if (CursedSkull) CursedSkull->SetActive(false);
  // Comes after the references are looked up, since it writes through them, and sets the level for
  // books already held before any BlockAddedEvent.
  UpdateCurse();
  PickaxePowerController::PickaxePowerEvent += {this, &CursedPickaxeScript::CheckPickaxePowerEvent};
  if (GameData::IsAlive())
    GameData::Instance()->BlockAddedEvent += {this, &CursedPickaxeScript::CheckBlockInventoryCount};
}

void CursedPickaxeScript::CheckBlockInventoryCount(const BlockData&, int64_t) { UpdateCurse(); }

void CursedPickaxeScript::UpdateCurse() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* book = blocks ? blocks->CursedBook.Get() : nullptr;
  const int64_t books = book ? GameData::GetInventoryCount(*book) : 0;
  float spin = 5;
  // Later levels overwrite earlier ones, so the requirements must ascend. By default 60 books pass
  // 0, 10 and 50, giving spin 90 and top speed 10; exactly 250 stays there, and 251 reaches 180
  // and 12. With no books the spin is 5 and MaxCycleSpeed is left as it was.
  for (size_t i = 0; i < BlockRequirementLevel.size(); ++i) {
    if (BlockRequirementLevel[i] >= books) continue;
    if (i < SpeedLevel.size()) spin = SpeedLevel[i];
    if (ExpontentialBreakEffect && i < BreakLimitLevel.size()) {
      ExpontentialBreakEffect->MaxCycleSpeed = static_cast<float>(BreakLimitLevel[i]);
    }
  }
  if (CursedBookRotationSpeed) CursedBookRotationSpeed->rotatePerSecond = Vec3(0, 0, spin);
}

void CursedPickaxeScript::CheckPickaxePowerEvent(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    FadeLight(1, 0.3f, false);
    Play(CursedLaughter);
    Play(CursedAmbiance);
    if (GameObject* mist = Resources::Instantiate(cursedEffect, &Object())) {
      DestroyAfter(*mist, std::max(PickaxePowerController::CurrentDuration, 0.1f));
    }
    PickaxeScript::ShouldTrackSwinging = false;
    if (!CursedSkull) return;
    CursedSkull->SetActive(true);
    // The last showing left the skull transparent, enlarged and tilted, so tint, scale and angle
    // are reset before it grows again.
    if (auto* picture = CursedSkull->GetComponent<SpriteRenderer>()) picture->SetTint(Color::White);
    Transform& skull = CursedSkull->GetTransform();
    skull.SetLocalScale(Vec3(1));
    skull.SetLocalEulerAngles(Vec3(0));
    Tweens::Number(*CursedSkull, 1, 10, 3, [&skull](float size) { skull.SetLocalScale(Vec3(size, size, 1)); })
        .Ease(Ease::InOutBounce)
        .RealTime();
    Tweens::Number(*CursedSkull, 0, 5, 3, [&skull](float turn) {
      skull.SetLocalEulerAngles(Vec3(0, 0, turn));
    }).RealTime();
    StartRoutine(FadeSkull());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    FadeLight(0.3f, 1, true);
  }
}

// Runs on real time like the growth tweens, so they stay in step. The fade begins at 2.5 seconds,
// while the 3-second growth is finishing, and the skull is hidden at 3.5. The reference is tested
// again after each wait because the skull may be gone by then.
Routine CursedPickaxeScript::FadeSkull() {
  co_await Wait::RealSeconds(2.5);
  if (CursedSkull) {
    if (auto* picture = CursedSkull->GetComponent<SpriteRenderer>()) {
      Tweens::Number(*picture, 1, 0, 1, [picture = Ref<SpriteRenderer>(*picture)](float alpha) {
        if (picture) picture->SetTint(Color(1, 1, 1, alpha));
      }).RealTime();
    }
  }
  co_await Wait::RealSeconds(1);
  PickaxeScript::ShouldTrackSwinging = true;
  if (CursedSkull) CursedSkull->SetActive(false);
}

void CursedPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &CursedPickaxeScript::CheckPickaxePowerEvent};
  if (GameData::IsAlive())
    GameData::Instance()->BlockAddedEvent -= {this, &CursedPickaxeScript::CheckBlockInventoryCount};
  if (GameLogic::IsQuitting) return;
  // If the pickaxe goes while its power runs, the End branch that brings the light back is never
  // reached.
  ResetLight();
  PickaxeScript::ShouldTrackSwinging = true;
}
