#pragma once

#include <string>

#include "chests_bosses/ChestSaveData.h"
#include "engine/core/Event.h"
#include "engine/core/Tracked.h"

class ChestEntity;
class ChestSlotEntity;

/// What opening a slot's chest offers before it opens.
enum class ChestDoubling {
  /// The chest opens as it is.
  None,
  /// A subscriber gets its twin at once.
  Twin,
  /// The player is asked whether an advert should give the twin.
  AskAdvert,
};

/// One chest slot while the game runs: a found chest waits (Active), its unlock timer counts down once a second on
/// "ChestTimer" (Timer), and then it may be opened (Ready). Every bit of state lives in the slot's save record.
///
/// Only one normal slot may time at once; the free slot always times, and starts again as soon as it is opened.
class ChestData : public Tracked {
 public:
  /// Seconds of unlock time that one runic dust skips.
  static constexpr int32_t SECONDS_PER_RUNIC = 720;
  static constexpr const char* timerName = "ChestTimer";

  /// After every timer step and resume update, and at initialisation.
  Event<> OnTimerChangeEvent;
  /// The chest left the slot: opened or cleared.
  Event<> OnChestOpenEvent;
  /// A step or a resume update left the slot Ready.
  Event<ChestData&> OnChestReadyEvent;

  /// Binds the record; the record must outlive this object (it lives in the save).
  void Init(ChestSlotSaveData& record);

  ChestSlotSaveData& Record() const { return *chestSlotSaveData; }
  ChestState State() const { return chestSlotSaveData->chestState; }
  int32_t TimeLeft() const { return chestSlotSaveData->timeLeft; }
  ChestEntity* chestEntity() const;
  void SetChestEntity(const ChestEntity* chest);
  ChestSlotEntity* chestSlotEntity() const;
  bool IsFreeSlot() const;

  /// Starts the countdown unless another normal slot is timing or this one is empty; the free slot needs neither.
  void StartChestTimer();
  /// One tick of the countdown.
  void OnTimerEvent();
  /// The chest's unlock time less the player's reduction; 0 without a chest.
  int32_t GetTotalUnlockDuration() const;
  /// rating / (rating + 200), in single precision.
  static float GetTimerReductionFraction(float rating);
  bool HasReducedDuration() const;
  /// "Empty", "Tap to unlock", "Open!", or the countdown while timing.
  std::string GetTimeStatusString() const;
  /// "HH:mm:ss" of the time left (hours wrap at 24); the full duration when the time left is negative.
  std::string GetTimeCountdownString() const;
  static std::string CountdownText(int32_t seconds);

  void ActivateChest();
  void Clear();
  /// Cuts the countdown, then ticks once.
  void TimerReduction(int32_t seconds);
  /// Makes the slot Ready now.
  void ForceToOpen();
  /// Opens a Ready chest; nothing in other states.
  void OpenChest();
  void OpenChestFinal();
  /// The chest that opening this slot gives: the free slot's depends on the tutorial and the season.
  ChestEntity* GetChestSize() const;
  /// Runic dust that opens the chest now: one per 720 s of the time left (of the whole unlock while not timing),
  /// to the nearest with halves to even, at least 1.
  int32_t RunicCostToOpenNow() const;
  static int32_t RunicCostFor(int32_t seconds);
  /// Whether starting an unlock opens the chest at once instead: chance k / (k + 100) for the player's stat k.
  static bool RollInstantUnlock();
  /// Free chests may come twice: to a subscriber always, to anyone else for an advert once past the first few.
  ChestDoubling Doubling() const;
  /// The free slot shows the chest it will give; other slots keep theirs.
  void RefreshFreeChest();
  /// Takes `timeDiff` seconds away off the countdown.
  void UpdateTimerFromResume(int32_t timeDiff);

 private:
  void Unsubscribe();

  ChestSlotSaveData* chestSlotSaveData = nullptr;
};
