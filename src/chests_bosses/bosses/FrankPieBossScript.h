#pragma once

#include <string>
#include <vector>

#include "chests_bosses/bosses/BossScript.h"
#include "engine/core/Math.h"

class SpriteRenderer;

/// Hide and seek in timed waves: FrankPie hides three pies under the covers of a long table, lets the player see
/// where for a moment, and shuts the covers. Finding all three before the wave clock runs out brings FrankPie out
/// from under a cover for a moment, where one tap hurts him; a wave that runs out costs time off the fight's clock.
class FrankPieBossScript : public BossScript {
 public:
  static constexpr const char* TEMPLATE = "Bosses/FrankPie";
  /// The cream a missed wave throws at the player.
  static constexpr const char* PIE_SPLAT_TEMPLATE = "Bosses/FrankPie/PieSplat";
  static inline const std::string WaveTimer = "frank";

  Ref<BossHealthHelper> bossHealth;
  std::vector<Ref<GameObject>> ListOfPieInstances;
  /// The hiding places still free in this hiding.
  std::vector<Ref<GameObject>> ListOfLocationsToPlacePies;
  /// Three pies found, the wave clock ran out, and the first-time help.
  Event<> OnBossShouldShow, OnTimerWaveUp, OnTutorialEnable;
  int PiesToFindThisWave = 0;
  /// Shows the wave clock in whole seconds.
  Ref<SpriteRenderer> WaveCountdownTimer;
  /// Seconds.
  float CurrentWaveTimer = 5;
  /// The wave's length while FrankPie was never beaten.
  float timeForFirstTutorial = 10;
  std::vector<Ref<GameObject>> InitialListOfTransformsToPlacePies;

  void StartHideWave() { PiesToFindThisWave = 3; }
  /// Puts each pie under a free place, then starts the wave clock.
  void HidePies();
  void StartWaveTimer();
  void PauseWaveTimer();
  void IncrementPieFound();

  /// A tap on a hiding place: lifts its cover, and finds the pie under it if there is one.
  void TapPlace(GameObject& place);
  /// A tap on FrankPie while he is out.
  void TapFrank();
  /// Whether the covers take taps now, and whether FrankPie is out to be hit.
  bool Seeking() const { return seeking; }
  bool FrankOut() const { return frankOut; }
  /// Whether the pie at a place was found in this wave.
  bool IsFound(const GameObject& place) const;
  /// The pie hidden at a place, if any.
  GameObject* PieAt(const GameObject& place) const;
  static GameObject* Cover(const GameObject& place);

  static void RegisterTemplates();
  static void Build(GameObject& root);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// One step of the wave clock, each real second.
  void timerUpdate();
  Routine Wave();
  Routine ShowFrank();
  void SetCovers(bool open);
  void SetCover(GameObject& place, bool open);
  void ShowWaveClock();
  /// His defeat throws the covers off the table, spinning.
  void BlowCoversAway();

  Ref<GameObject> frank;
  std::vector<Ref<GameObject>> found;
  bool seeking = false, frankOut = false, frankHit = false;
};
