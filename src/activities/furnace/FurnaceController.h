#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activities/ActivitySaveData.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class BlockData;
class FurnaceEntity;
struct FurnaceRecipeComponent;

/// Runs one furnace: an order of N crafts of one block is paid for at once, then completes one craft after another in
/// game time, each finished block going to the inventory. All order state lives in the furnace's save record, so the
/// controller can be rebuilt at any start. Made by `FurnaceManager`, which sets `furnaceEntity` right after creation.
class FurnaceController : public Component {
 public:
  /// An order started or the current craft's time went down.
  Event<> FurnaceTimerTick;
  /// Crafts completed and the order goes on.
  Event<> FurnaceOpComplete;
  /// The order ended, finished or cancelled.
  Event<> FurnaceConversionDone;
  Event<> SelectedBlockChanged;
  /// Duplicates were awarded.
  Event<> FurnaceDupeEvent;
  /// The boost started, ticked or ended.
  Event<> FurnaceBoostTimerTick;
  /// The furnace picture's next frame, an art id.
  Event<const std::string&> FurnaceAnimationEvent;

  const FurnaceEntity* furnaceEntity = nullptr;

  /// The furnace's save record, made when missing. Asked many times a frame, it is kept at hand while the save's
  /// furnace records stay as they were; a load, a reset or a removed record has it looked up again.
  FurnaceSaveData& furnaceSaveData();
  /// None while idle.
  FurnaceOperationSaveData* furnaceOperationSaveData();
  /// Crafts left in the order, the current one included.
  int64_t CraftQueueSize();
  bool FurnaceActive() { return CraftQueueSize() > 0; }
  /// The chosen output; oak when the saved id no longer names a block.
  const BlockData* SelectedBlock();
  void SetSelectedBlock(const BlockData* block);
  /// True while the time away is being caught up: sounds stay off and screens redraw once afterwards.
  bool IsOfflineCatchingUp() const { return audioDisabled; }

  // Recipes and orders.

  /// The block has a recipe of distinct ingredients, each at least one a craft.
  static bool IsValidRecipe(const BlockData* block);
  /// The part of a block already paid toward the next charge of this ingredient.
  double GetIngredientCredit(const BlockData& ingredient);
  bool CanConvert(const BlockData* block, int64_t count);
  /// The whole blocks of one ingredient that `count` crafts charge now; none when it cannot be computed.
  std::optional<int64_t> TryGetIngredientCost(const FurnaceRecipeComponent& component, int64_t count);
  /// The most crafts of `block` the inventory pays for now.
  int64_t ConvertableQuantity(const BlockData* block);
  /// Charges the ingredients and starts an order; false, with nothing charged, when it cannot be paid or an order runs.
  bool ConvertNum(const BlockData* block, int64_t count);
  /// Stops the order and hands back the ingredients of every unfinished craft, the current one included.
  void CancelOps();
  /// Finishes `crafts` crafts now.
  void CompleteCurrentOperation(int64_t crafts);

  // Time.

  /// Spends elapsed seconds on the order; returns the seconds left once it finished, else 0.
  double AdvanceQueue(double seconds);
  /// The per-frame advance, also used in large steps for the time away.
  void AdvanceOfflineTime(double seconds);
  // Auto slots.

  /// The slots that may craft now: none unless auto-smelt is on, the skill allows some and the furnace is open.
  int32_t GetAvailableAutoSlotCount();
  /// The slot aims for an amount, and the skill allows aiming.
  static bool HasTarget(const FurnacePrioritySlotSaveData& slot);
  /// The slot at `index` has a block to craft, and its target, if any, is not reached.
  bool TryGetEligibleAutoSlot(int32_t index, FurnacePrioritySlotSaveData*& slot, const BlockData*& block);
  /// The crafts of `block` that `seconds` and the inventory allow.
  int64_t GetAmountCanMake(const BlockData* block, double seconds);
  /// How many of `output` the slot at `index` makes in one go: what a higher slot that uses it can consume in the
  /// time, or up to its target.
  int64_t OfflineBatch(int32_t index, const FurnacePrioritySlotSaveData& slot, const BlockData& output, int64_t canMake,
                       double seconds, double timePerCraft);

  /// Seconds until the whole order is done, as shown and notified.
  int32_t CalcRemainingSecondsOnOp();
  /// Seconds that `count` further crafts take once `elapsed` seconds are booked, the running boost counted.
  double EstimateCraftSeconds(float baseDuration, int64_t count, double elapsed);
  /// The frames of the furnace picture: lit, or atomic once crafts can duplicate.
  static const std::vector<std::string>& CurrentFurnaceSpiteArray(const BlockData* relevant = nullptr);
  /// The frames for this furnace now: its order's block, else the block it has selected, decides a seasonal pot.
  const std::vector<std::string>& FurnaceSprites();
  /// The fraction of the current craft still to go, 0 to 1.
  float CurrentOpFloatProgress();

  // Boosts.

  static float ReducedTimeFromBoost(float seconds, FurnaceBoostLevel level);
  /// One craft's seconds under a boost and the speed stats (percentages).
  static float CraftDuration(float totalCraftTime, FurnaceBoostLevel level, float speed, float tempSpeed);
  float BoostedCraftTimeFromTotalTime(float totalCraftTime);
  /// Starts or replaces a boost; a shorter craft time cuts the current craft at once.
  void ActivateBoost(int32_t seconds, FurnaceBoostLevel level);
  /// The level an ad boost gives: weighted, with a growing chance of the rarer levels after each miss.
  static FurnaceBoostLevel RollForBoostLevel();
  /// Takes the time away off a running boost, remembering how much of the time away it covered.
  void SetupBoostFromResume(double lastSession);
  /// Crafts through the time away: first the part the old boost covered, at its level, then the rest.
  void HandleIdleReturnTime(int32_t seconds);

  /// The draws since the ad roll last gave x4 and x8; shared by all furnaces, not saved.
  static inline int32_t rollsSinceWeHitAFour = 0;
  static inline int32_t rollsSinceWeHitAnEight = 0;
  /// A bound on the batches one advance awards, so that a zero-time recipe cannot spin.
  static constexpr int32_t maxOfflineRounds = 10000;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshFurnace();
  void AnimationCheck();
  /// Spends time the order left over on the auto slots, in priority order; returns whether an order took the rest.
  void RunAutoSlots(double left);
  void RefreshUnstartedCraftDuration();
  void CompleteQueuedCrafts(int64_t crafts, float nextDuration, float nextRemaining);
  void AwardCrafts(const BlockData& block, int64_t crafts);
  bool TryChargeRecipe(const BlockData& block, int64_t count, float& discount);
  void SetBoostState(int32_t seconds, FurnaceBoostLevel level);
  void BoostTimerCheck();
  /// The name of the furnace's boost timer, kept from its first use.
  const std::string& BoostTimerName();
  std::string boostTimer;

  /// The save record at hand and the mark of the furnace records it was found under.
  FurnaceSaveData* keptRecord = nullptr;
  uint64_t keptMark = 0;
  bool audioDisabled = false;
  int32_t animationFrame = 0;
  bool animationBackwards = false;
  bool advancingQueue = false;
  bool changingIngredients = false;
  bool hasPendingBoostResume = false;
  double pendingBoostResumeTime = 0;
  int32_t pendingBoostSeconds = 0;
  FurnaceBoostLevel pendingBoostLevel = FurnaceBoostLevel::None;
  std::optional<FurnaceBoostLevel> offlineBoostOverride;
};
