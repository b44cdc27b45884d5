#pragma once

#include <string>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/core/Math.h"

class Collider;
class RotateOverTime;
class UIChatBoxInstance;

/// A timing game on a record player: a needle sweeps round the record, and a tap while its tip lies in the glowing
/// groove hurts the boss, more with every match of an unbroken streak. A match turns the needle back and speeds it
/// up; a miss breaks the streak and stops the record for a moment.
class SonoBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/Sono";

  /// The target zone, turned to a new angle after each match.
  Ref<GameObject> SonoRecordHolder;
  /// The needle, turning about the record's middle; its tip is the child `SonoNeedleTip`.
  Ref<GameObject> SonoNeedle;
  Event<> OnRecordMatch, OnNeedleStop, OnRecordFail, OnSonoPickaxeEquipped, OnFirstTimeSeeingBoss, OnFirstFail;
  Ref<BossHealthHelper> HealthHelperInstance;
  /// The groove in which a tap matches.
  Ref<Collider> NeedleCollider;
  Ref<RotateOverTime> NeedleRotateOverTime;
  /// Degrees a second at a (re)start.
  float BaseRecordSpeed = 150;
  /// The needle's speed after a match, as a share of its speed before.
  float SpeedMultiplier = 1.12f;
  /// How far behind the needle, in degrees, the groove moves after a match.
  float MinZAngleOffset = 120, MaxZAngleOffset = 240;
  int BaseHealthToHitFor = 2;
  bool hasFailed = false;
  int hitStreak = 0;
  /// The needle's speed when it last stopped.
  float lastSpin = 0;

  /// The player's tap anywhere on the record.
  void OnPlayerTapNeedle();
  void CheckIfNeedleMatches();
  void IncrementNeedleSpin();
  void StopNeedleSpin();
  void StartNeedleSpin();
  void ResetNeedleSpin();
  void MoveTargetToNewPosition();
  void CheckForFirstTime();
  void CheckForSonoAchievement();
  /// Whether the needle's tip lies in the groove now.
  bool NeedleInGroove() const;
  /// Whether a tap now would hurt the boss: the record turns and the needle lies in the groove. The groove is lit
  /// while it does.
  bool CanHit() const;
  /// Whether the turning needle has still to reach the groove's middle, rather than having passed it.
  bool NeedleBeforeGroove() const;
  /// The word a tap at this moment earns, shown where the tap landed: on the beat, early, late, or a wait while the
  /// record stands still. Empty once the fight is over.
  std::string TapWord() const;

  /// What Sono says at the start of the fight, while it shows.
  const UIChatBoxInstance* OpeningWords() const { return greeting.Get(); }

  static void Build(GameObject& root);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float Spin() const;
  void SetSpin(float degreesPerSecond);
  /// Lights the groove for a moment: gold on a match, red on a miss.
  void FlashGroove(bool matched);

  /// Shows the word a tap earns, rising from where it landed.
  void ShowTapWord(Vec2 at) const;

  Ref<GameObject> needleTip, groove;
  /// The first fight's greeting: the needle waits, and the clock with it, until it has been read.
  Ref<UIChatBoxInstance> greeting;
  bool playing = false, over = false;
  /// Seconds left of a tap's flash of the groove.
  float flashLeft = 0;
};
