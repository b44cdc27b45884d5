#pragma once

#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "foundation/SingletonBehaviour.h"

class ChestAnimationNew;
class ChestData;
class ChestEntity;
class GameObject;
class SeasonEntity;

/// What one find gives: the chest that goes into the slot, the one drawn from the order, and whether the player's
/// stats raised its tier or took its large version.
struct ChestDiscoveryItem {
  ChestEntity* chestEntity = nullptr;
  ChestEntity* originalChestEntity = nullptr;
  bool isUpgraded = false;
  bool isLargeUpgraded = false;
};

/// Owns the chest bar and every opening. Found chests come in a fixed, seeded order (mostly iron, sometimes silver,
/// gold or diamond) and wait in the slots; every other chest (bought, won, awarded) goes through the pending queue.
///
/// An opening counts the chest, rolls its contents into the shared `ChestDrops`, pays them out and saves, and only
/// then creates the opening scene, which merely shows what was already paid. A chest that comes while another
/// opening runs is queued, never lost: the running scene opens the next one when it ends.
class ChestController : public SingletonBehaviour<ChestController> {
 public:
  static constexpr int32_t MAX_CHEST_SLOTS = 4;
  static constexpr int32_t MAX_TIMER_SLOTS = 1;
  static constexpr int32_t FREE_CHEST_SLOTS = 1;

  /// A found chest was put into a slot.
  Event<> OnChestAdded;
  /// Some slot became (or was found) Ready.
  Event<> OnChestReadyEvent;
  /// An opening scene was created.
  Event<> OnChestOpenEvent;

  ChestController();
  ~ChestController() override;

  /// Builds the slots from their records and the discovery order from the saved seed; once.
  void Init();
  const std::vector<std::unique_ptr<ChestData>>& chestDatas() const { return normalSlots; }
  /// Nothing in the game calls it yet.
  const std::vector<std::unique_ptr<ChestData>>& freeChests() const { return freeSlots; }
  /// The slot object of a slot id, normal or free; none when unknown.
  ChestData* SlotFor(const std::string& slotId) const;

  /// Rebuilds the discovery order from `seed`; the saved index stays.
  void ShuffleChestDropOrder(int32_t seed);
  const std::vector<ChestEntity*>& DiscoveryOrder() const { return m_shuffledChestRolls; }
  /// Takes the next chest of the order, upgraded by the player's stats. While a season runs, its own discoverable
  /// chest stands in for iron.
  ChestDiscoveryItem DiscoverNextChest();
  /// The free chest of `season` that stands in for the usual free chest while it runs; none when it has none.
  static ChestEntity* FreeChestSizeForSeason(const SeasonEntity* season);
  /// A season started or ended: the free slots take its free chest, and the discovery order is built again.
  void OnSeasonChange();
  /// Puts the chest into the first unlocked Empty normal slot; false when there is none.
  bool TryAddChest(ChestEntity* chest);
  bool CanAddChest() const;
  /// Nothing in the game calls it yet.
  void ResetDiscoveredChests();
  /// Counts the time away off every timing slot; `lastResume` in unix seconds on the unbiased clock.
  void UpdateTimersFromResume(double lastResume);
  void ResetFreeChestTimer();

  int32_t GetNumTimerChests() const;
  int32_t GetNumActiveChests() const;
  int32_t GetNumReadyChests() const;
  /// No normal slot with a chest is timing.
  static bool CanStartChestTimer();
  /// The configuration's default price (400) for none or a kind without a price of its own.
  static int32_t GetRunicCostForIAPChestSize(const ChestEntity* chest);
  static bool IsFreeChest(const ChestEntity& chest);
  /// Nothing in the game calls it yet.
  static bool IsBossChest(const ChestEntity& chest);
  static bool IsSpecialChest(const ChestEntity& chest);
  /// Nothing in the game calls it yet.
  static bool IsIAPChest(const ChestEntity& chest);
  /// Nothing in the game calls it yet.
  static bool IsDiscoveryChest(const ChestEntity& chest);
  /// Nothing in the game calls it yet.
  static bool CanGrantRunic(const ChestEntity& chest);

  /// Queues the chest that opening `slot` gives, to open after the slot's own.
  static void QueueTwinOf(const ChestData& slot);

  /// Opens one chest and gives its scene. While another scene runs, and neither `repeatChest` nor `force` is set, the
  /// opening is refused: a chest from the pending queue (one with `onOpenAccepted`) stays first in line, and any other
  /// chest is queued so that it opens after the running one. None when refused.
  ChestAnimationNew* StartChestOpen(ChestEntity* chest, bool repeatChest, bool force, Callback<> onOpenAccepted);
  bool IsChestInProgress() const;
  ChestAnimationNew* CurrentChestAnimation() const;

  // The queue of chests waiting to be opened, kept in the save as their ids.

  /// Appends the chest to the queue.
  static void QueuePendingChest(const ChestEntity& chest);
  static int32_t PendingChestCount();
  /// Opens the first queued chest; its id leaves the queue only when the opening is accepted. Unknown ids are dropped.
  static ChestAnimationNew* OpenNextPendingChest(bool repeatChest);
  /// In a later frame, opens the next queued chest unless one is being opened; `callback` runs when the chain ends.
  static void ProcessPendingQueue(Callback<> callback);
  /// Grants the achievements of the chests opened so far.
  static void CheckOpeningAchievements();

  /// The reward-item pool of the opening scene was made; once a run.
  bool hasInitPoolForDrops = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnChestDataReady(ChestData& slot);
  void OpenScene(ChestEntity& chest);

  std::vector<std::unique_ptr<ChestData>> normalSlots;
  std::vector<std::unique_ptr<ChestData>> freeSlots;
  /// The ids of the chests queued as the second of a doubled chest, still to open before the game closes.
  static inline std::vector<std::string> twinsPending;
  std::vector<ChestEntity*> m_shuffledChestRolls;
  Ref<GameObject> ChestOpenInstance;
  bool hasInit = false;
};
