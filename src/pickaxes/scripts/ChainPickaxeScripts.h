#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/data/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class Animator;
class BlockData;
class GameObject;
class LineRenderer;
class RotateOverTime;

/// Powers that break wall blocks on their own, faster and faster, and show in the kill feed what the run earned.

/// Breaks a block after each wait, the waits shrinking every three breaks, up to `MaxCycleSpeed` breaks a second.
class ExponentialBlockBreakEffect : public Component {
 public:
  float MaxCycleSpeed = 5;
  /// 0 or less runs until stopped; otherwise the run ends once its breaks exceed it.
  float BlocksToBreak = 0;
  bool PickaxePowerListening = true;
  bool StartOnEnable = false;
  OrderedMap<const BlockData*, int64_t> m_blocksBroken;

  void CheckPowerState(PowerState state);
  void TrackBlockBreaks(const BlockData* block);
  void StartBlockExplodeCurve();
  /// Ends the run without showing its tally.
  void StopBlockExplodeCurve();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine Run();
  void Track(bool on);
  RoutineHandle run;
  bool tracking = false;
};

/// The divine pickaxe calls down beams of light and breaks blocks while its power runs, up to three a second.
class DivinePickaxeScript : public Component {
 public:
  /// Plays `AnimationIntroClip` and `AnimationOutroClip`.
  Ref<Animator> IntroAnimation;
  std::string AnimationIntroClip = "Intro", AnimationOutroClip = "Outro";
  std::vector<Ref<LineRenderer>> DivineLaserLineRenderers;
  /// The beams' width at a multiplier of 1.
  float beamWidth = 0.06f;
  OrderedMap<const BlockData*, int64_t> m_blocksBroken;

  void CheckPowerState(PowerState state);
  void TrackBlockBreaks(const BlockData* block);
  /// From the intro.
  void StartDivineLaser();
  void StopDivineLaser();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine StartBlockExplodeCurve();
  Routine Settle();
  void Track(bool on);
  void SetWidth(LineRenderer& beam, float multiplier);
  bool tracking = false, powerRunning = false;
};

/// The cursed pickaxe: the more cursed books the player holds, the faster its book spins and its chain breaker runs.
/// Its power darkens the scene and raises a skull over the wall.
class CursedPickaxeScript : public Component {
 public:
  Ref<RotateOverTime> CursedBookRotationSpeed;
  Ref<ExponentialBlockBreakEffect> ExpontentialBreakEffect;
  Ref<GameObject> CursedSkull;
  std::string cursedEffect = "Prefabs/PickaxePowers/CursedMist";
  std::string CursedLaughter = "cursed_laughter", CursedAmbiance = "cursed_ambiance";
  /// By curse level: the books needed (more than), the chain breaker's top speed, the book's spin.
  std::vector<int32_t> BlockRequirementLevel{0, 10, 50, 250};
  std::vector<int32_t> BreakLimitLevel{6, 8, 10, 12};
  std::vector<float> SpeedLevel{20, 45, 90, 180};

  void CheckPickaxePowerEvent(PowerState state);
  void CheckBlockInventoryCount(const BlockData& block, int64_t amount);
  void UpdateCurse();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine FadeSkull();
  bool powerRunning = false;
};
