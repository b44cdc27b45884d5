#pragma once

#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/core/Math.h"

/// A sleeping boss that can be won two ways: beaten by taps while it dozes and rolls about its bed, or spared by a
/// player who never touches it until its clock runs out. A spared Rududoze counts as a win.
class RududozeBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/Rududoze";

  /// The spared win, and the hint halfway through a fight without a hit.
  Event<> OnPacifist, OnHalfTimerPacifist;
  bool hasTriggeredHalfTimer = false, hasTriggeredPacifistRoute = false;
  Ref<BossHealthHelper> HealthHelperInstance;
  /// Where it lies; it rolls to another of them now and then, and cannot be hit on the way.
  std::vector<Vec3> BedSpots;
  /// Seconds it lies still between two rolls, and a roll's length.
  float DozeSeconds = 2.2f, RollSeconds = 0.45f;
  int DamagePerTap = 1;

  /// Once, when the clock ran out while the health is still full: the spared win. Runs on every tick, before the
  /// tick's own test for a lost fight.
  void CheckForPassivistRoute();
  /// Once, when half the clock has gone without a hit.
  void CheckForChatHalfHealthPassiveRoute();
  void EndBossSuccess() override;
  /// A tap on the boss; nothing while it rolls or once the fight is over.
  void TapRududoze();
  /// Whether a tap on it would hit now.
  bool CanBeHit() const { return playing && !rolling && !Success; }

  static void Build(GameObject& root);

 private:
  Routine Doze();

  Ref<GameObject> rududoze;
  bool playing = false, rolling = false;
  size_t spot = 1;
};
