#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chests_bosses/BossData.h"
#include "chests_bosses/BossRushPayload.h"
#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class AudioSource;
class BlockData;
class BossScript;
class UIBossTimer;

/// Counts block breaks toward the next boss, runs the wait between bosses on "BOSS_TIMER", builds the rotation and
/// starts and ends each fight. A fight owns the screen: while it runs, screens are closed and the "Boss" click block
/// is up, and both endings of the fight undo that through `FinishBoss`.
class BossControllerNew : public SingletonBehaviour<BossControllerNew> {
 public:
  static constexpr const char* BossTimer = "BOSS_TIMER";
  /// The click-block key held while a fight runs.
  static inline const std::string ClickBlockSource = "Boss";
  /// The fight every boss of the rotation uses until its own is built.
  static constexpr BossType DefaultFight = BossType::BoleMole;

  /// A fight has started; also raised by `SendBossStartEvent`.
  Event<BossScript&> OnBossStart;
  /// The last step of a fight's end.
  Event<BossType, bool> OnBossCompleted;
  Event<> OnBossSummonTimerChange, OnBossBlockIncrease, OnBossProgressWrongBiome;
  /// Readiness changed, as a timer step saw it.
  Event<> OnBossReady;

  std::vector<BossType> BossDefaultRotationList, BossRotationList;
  /// The running season's own rotation, set by the event schedule; used while a season runs and it has two bosses.
  std::vector<BossType> EventOverrideBossRotationList;
  bool BossWasReady = false;

  bool BossActive() const { return _bossActive; }
  BossScript* GetCurrentBoss() const;

  /// Breaks counted toward the summon, seconds still to wait, and the index of the next boss; all saved.
  static int32_t blocksForSummon();
  static int32_t bossSummonTimerRemaining();
  /// Nothing in the game calls it yet.
  static int32_t BossSummonIndex();
  /// 10 for a newcomer in the boss tutorial, else the balance's 100.
  static int32_t BossBlockRequirement();
  bool BossIsReady() const;
  static bool CanSummonBoss(BossType type);

  void StartTimer();
  void StopTimer();
  /// One step of the wait: a second off, the change announced, readiness checked.
  void OnTimerEvent();
  void ResetTimer();
  /// Nothing in the game calls it yet.
  void SetTimer(int seconds);
  void Reset();
  /// Takes the whole seconds since `lastResume` (unix seconds) off the wait.
  void UpdateTimerFromResume(double lastResume);
  /// The wait as "HH:mm:ss".
  static std::string GetSummonTimerString();
  /// Picks for skipping the wait: what the player's income could bring in over the seconds still to wait.
  static double GetBossResetPickCost();
  /// The wait can also be skipped with carrots, while the egg hunt runs.
  static bool CarrotResetOffered();

  void OnWallBreak(const BlockData* block);
  /// Rebuilds the rotation from the backend's payload, the season or the default list.
  void UpdateBossList();
  /// A season's extension: every season of the rotation's payload now ends that many seconds from now. The payload
  /// is kept as the saved override, which the rotation prefers while it is valid; the rotation is then rebuilt.
  void ExtendCurrentBossList(int64_t secondsToExtend);
  /// A boss season that is newer and ends later than the saved one starts the quest against its own boss: the last
  /// of the rotation that the default rotation lacks. The quest tab then shows it.
  void UpdateSeasonalBossQuest(int64_t currentBossSeasonEndTime, int32_t instanceId);
  static BossData* GetBossData(BossType type);
  /// The next boss of the rotation; moves the saved index past bosses that cannot be summoned now.
  BossType GetNextBossType();

  /// The player's summon: only when ready and the rotation has a boss.
  void SummonBoss();
  static BossScript* SummonBoss(BossType type, bool shouldPlayDefaultAudio);
  /// Starts a fight of that type at once. A type without a fight of its own gets the default fight; when even that
  /// cannot be made, everything the start raised is undone and none is returned.
  BossScript* summonBoss(BossType type, bool shouldPlayDefaultAudio);
  /// The same, for a fight that a template calls up between the player's own: the boss bar, the wait and the
  /// rotation stay as they were, whatever its end.
  static BossScript* SummonBossOutsideRotation(BossType type);
  void SendBossStartEvent();
  /// Ends the running fight: called once by its clean-up. Anything else is ignored.
  void FinishBoss(BossScript& boss);
  /// Opens the chest of a won fight, or queues it behind a running opening.
  void AwardBossChest(const BossData* data);
  // The boss rush: the fights of one order one after another against one clock, which each win carries into the next
  // fight with a bonus. Nothing of a running rush is saved.

  /// A rush fight starts with at most this many seconds.
  static constexpr float BossRushClockCap = 60;
  /// The order of a rush that the backend gives none for.
  static const std::vector<BossType>& DefaultBossRushList();

  bool isBossRush = false;
  /// The bosses still to fight, the current one first.
  std::vector<BossType> BossRushList;
  /// Seconds handed to the next fight.
  float BossRushTimeRemaining = BossRushClockCap;
  /// Unbiased UTC seconds at the rush's start, for its elapsed time.
  double BossRushStartDateTime = 0;
  /// The shared bars of a rush, in its canvas; none between rushes.
  Ref<UIBossTimer> bossRushTimer;
  /// The backend's orders; none until the version check delivered them.
  static inline std::optional<BossRushPayload> bossRushPayload;
  int32_t lastBossRushOrderId = 0;
  /// The running rush was continued after a loss.
  bool bossRushContinue = false;

  /// Sets and gives `BossRushList` for order `id`. Types without a boss definition are left out, and an order that
  /// leaves none, or a missing one, falls back to the default order.
  std::vector<BossType> GetBossTypesForBossRush(int id);
  /// Starts a rush of order `id`, unless the cooldown runs; `restart` continues the lost rush instead, with its list
  /// and start time.
  void StartBossRush(int id, bool restart);
  /// Ends a lost rush.
  void EndBossRush();

  /// The half hour of extra income that a win brings: a share of the whole income once the player's blocks per
  /// break reach 4, a boost of the base income before that. A new win restarts it.
  static void ProcessEpicVictoryStatusEffect();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  BossScript* spawnBoss(const BossData& data, const std::string& fightTemplate, bool shouldPlayDefaultAudio);
  /// Closes the screens and holds the click block for a fight; `ReleaseScreen` lets go of both.
  void TakeScreen();
  void ReleaseScreen();
  /// Turned upright mid-fight, the fight takes back the screen the menus had beside it.
  void OnScreenTurned();

  /// A lost fight's end: the player is told the boss got away and what brings it back, or for a rush, when the next
  /// one opens.
  void TellLoss(const BossData* data, bool rushFight, bool rotationHeld);
  /// A rush fight ended: the next one starts, or the rush is complete or lost.
  void FinishBossRushFight(const BossScript& boss, bool success);
  void CompleteBossRush();
  /// Takes back what a rush's start set up: its canvas and its music.
  void DismantleBossRush();

  AudioSource* audioSourceBossRush = nullptr;
  bool _bossActive = false;
  /// The running fight was called up outside the rotation.
  bool outsideRotation = false;
  Ref<BossScript> CurrentBossSpawned;
  static inline std::map<BossType, BossData*> _bossDataCollection;
};
