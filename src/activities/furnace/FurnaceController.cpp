/*
 * Runs a furnace's crafting order: ingredients are paid up front, time is counted down, and
 * finished blocks go to the inventory. ConvertNum charges and stores the order in the save record;
 * frame time and time away both enter through AdvanceOfflineTime, pass through AdvanceQueue to
 * CompleteQueuedCrafts and AwardCrafts, and whatever time the queue leaves goes to RunAutoSlots.
 * HandleIdleReturnTime replays an absence along that path, split where the boost ran out. The
 * flags changingIngredients and advancingQueue keep callbacks from entering these steps halfway,
 * and CraftDuration sets the length of a craft for all of them.
 */
#include "activities/furnace/FurnaceController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "activities/FurnaceEntity.h"
#include "activities/furnace/FurnaceIngredientMath.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Time.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "presentation/audio/AudioManager.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/UISimplePopup.h"

namespace {

// Up to this many crafts are rolled one by one; larger batches are drawn from a single
// approximated result.
constexpr int64_t MAX_INDIVIDUAL_DUPE_ROLLS = 100000;

int64_t InventoryCount(const BlockData& block) {
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(block.id);
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

std::optional<Decimal> CurrentMultiplier() {
  return FurnaceIngredientMath::TryGetMultiplier(StatController::Get(Stat::FurnaceRecipeDiscount));
}

// Relies on the order of the enumerators: a level counts as a boost only when its value lies from
// x2 to x10.
bool IsValidBoost(FurnaceBoostLevel level) { return level >= FurnaceBoostLevel::x2 && level <= FurnaceBoostLevel::x10; }

int64_t RollDupes(int64_t crafts, double chance) {
  auto& rand = ResourceManager::rand();
  if (crafts <= MAX_INDIVIDUAL_DUPE_ROLLS) {
    int64_t dupes = 0;
    for (int64_t i = 0; i < crafts; ++i) dupes += rand.NextDouble() <= chance ? 1 : 0;
    return dupes;
  }
  // A normal approximation of the binomial: rolling every craft of a long absence one by one would stall the return.
  const double u1 = std::max(4.9e-324, rand.NextDouble());
  const double u2 = rand.NextDouble();
  // Box-Muller turns two uniform draws into one standard normal value; the tiny floor on u1 keeps
  // the logarithm finite when the draw is zero.
  const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
  const double n = static_cast<double>(crafts);
  // Mean n * p and deviation sqrt(n * p * (1 - p)): a million crafts at 0.2 give 200000 give or
  // take 400. The clamp keeps the tails from yielding fewer than no dupes or more dupes than
  // crafts.
  const double x = std::clamp(n * chance + std::sqrt(n * chance * (1 - chance)) * z, 0.0, n);
  return static_cast<int64_t>(std::nearbyint(x));
}

// Saturates instead of wrapping: the added count is cut to the room left below INT32_MAX. A
// negative stored record counts as zero.
void AddFurnaceRecord(Record record, int64_t count) {
  const int32_t current = std::max(0, RecordsController::GetIntRecord(record));
  RecordsController::SetRecord(record,
                               static_cast<int32_t>(current + std::min<int64_t>(count, INT32_MAX - int64_t{current})));
}

void CheckAchievements() {
  if (!AchievementManager::IsAlive()) return;
  if (RecordsController::GetIntRecord(Record::FurnaceCrafts) > 4999) {
    AchievementManager::Instance()->UnlockAchievement(*AchievementEntity::Achievement_FurnaceCraft5000());
  }
  if (RecordsController::GetIntRecord(Record::FurnaceDupes) > 0) {
    AchievementManager::Instance()->UnlockAchievement(*AchievementEntity::Achievement_FurnaceAtomicDupe());
  }
}

}  // namespace

// Looks the record up again only when the mark of the save's furnace records has moved since the
// last lookup. The mark is read after the fetch, so a change made by the fetch itself does not
// cause another one.
FurnaceSaveData& FurnaceController::furnaceSaveData() {
  const auto& records = SaveData::Instance().furnaceSaveDatas;
  if (!keptRecord || keptMark != records.Mark()) {
    keptRecord = furnaceEntity->GetFurnaceSaveData(true);
    keptMark = records.Mark();
  }
  return *keptRecord;
}

// Null while no order exists. The record owns the order, so the pointer dies when CancelOps or
// CompleteQueuedCrafts resets it; read it again after calls that may finish or replace the order.
FurnaceOperationSaveData* FurnaceController::furnaceOperationSaveData() {
  return furnaceSaveData().furnaceOperationSaveData.get();
}

int64_t FurnaceController::CraftQueueSize() {
  const auto* order = furnaceOperationSaveData();
  return order ? order->RemainingBlocksToCraft : 0;
}

const BlockData* FurnaceController::SelectedBlock() {
  const auto* block = FEntityManager::Get<BlockData>(furnaceSaveData().selectedBlockDataID);
  return block ? block : BlockManagerData::Instance()->oak.Get();
}

void FurnaceController::SetSelectedBlock(const BlockData* block) {
  furnaceSaveData().selectedBlockDataID = block ? block->id : "";
  SelectedBlockChanged();
}

void FurnaceController::Start() {
  TimerController::AddStartTimer("FurnaceAnimation", 1, 0.25, false, {this, &FurnaceController::AnimationCheck});
  // A saved order decides the selection, so the furnace shows what it is making. This comes before
  // RefreshFurnace, which may complete and drop the order.
  if (const auto* order = furnaceOperationSaveData()) {
    SetSelectedBlock(FEntityManager::Get<BlockData>(order->furnaceBlockID));
  }
  RefreshFurnace();
  // Feeds the saved boost back through SetBoostState, because the save holds the seconds left but
  // the running timer has to be set up anew.
  if (furnaceSaveData().hasBoost)
    SetBoostState(furnaceSaveData().furnaceBoostTime, furnaceSaveData().furnaceBoostLevel);
}

void FurnaceController::Update() {
  if (PrestigeController::IsPrestiging() || AscensionController::ascensionInProgress()) return;
  AdvanceOfflineTime(Time::DeltaTime());
}

void FurnaceController::OnDestroy() {
  TimerController::UnsubscribeToTimer("FurnaceAnimation", {this, &FurnaceController::AnimationCheck});
  // Only a furnace that ran a boost has its timer to leave; by the time a scene goes, its entity may have gone first.
  if (!boostTimer.empty()) TimerController::UnsubscribeToTimer(boostTimer, {this, &FurnaceController::BoostTimerCheck});
}

// Brings the furnace to a consistent state from wherever it stands: an idle one has its selection
// checked, a craft with no time left is completed, and an inactive order is given its duration and
// started.
void FurnaceController::RefreshFurnace() {
  auto* order = furnaceOperationSaveData();
  if (!order) {
    // A seasonal output waits for its season; out of it, the furnace goes back to plain dirt.
    FurnaceSaveData& save = furnaceSaveData();
    const BlockData* chosen = FEntityManager::Get<BlockData>(save.selectedBlockDataID);
    if (chosen && chosen->IsSeasonal) {
      const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
      const bool inSeason = std::any_of(chosen->seasonEntities.begin(), chosen->seasonEntities.end(),
                                        [season](const auto& each) { return season && each.Get() == season; });
      if (!inSeason) save.selectedBlockDataID = BlockManagerData::Instance()->dirt->id;
    }
    return;
  }
  // CompleteQueuedCrafts calls back into this method, but by then the next craft has at least the
  // 0.01 seconds that CraftDuration guarantees, so the recursion ends.
  if (order->RemainingCraftTime <= 0) {
    CompleteCurrentOperation(1);
  } else if (!order->IsActive) {
    // The duration is worked out at the start of the order, so the boost and speed stats of that
    // moment apply rather than the plain duration ConvertNum stored.
    order->BoostedCraftTime = BoostedCraftTimeFromTotalTime(order->TotalBlockCraftTime);
    order->RemainingCraftTime = order->BoostedCraftTime;
    order->IsActive = true;
  }
}

void FurnaceController::RefreshUnstartedCraftDuration() {
  auto* order = furnaceOperationSaveData();
  // Equal times mean that nothing of this craft has run yet. Both fields were set from the same
  // value, so the exact comparison holds; a craft already under way keeps the duration it began
  // with.
  if (!order || order->RemainingCraftTime != order->BoostedCraftTime) return;
  order->BoostedCraftTime = BoostedCraftTimeFromTotalTime(order->TotalBlockCraftTime);
  order->RemainingCraftTime = order->BoostedCraftTime;
}

bool FurnaceController::IsValidRecipe(const BlockData* block) {
  if (!block || !block->HasRecipe || block->FurnaceRecipe.empty()) return false;
  std::vector<std::string> seen;
  for (const auto& component : block->FurnaceRecipe) {
    const BlockData* ingredient = component.blockData.Get();
    if (!ingredient || ingredient->id.empty() || component.number < 1) return false;
    // A repeated ingredient is refused because CanConvert checks components one at a time: two
    // entries of 6 would both pass against a stock of 10, though 12 are needed. It also means that
    // charging one component leaves the credit of the others alone.
    if (std::find(seen.begin(), seen.end(), ingredient->id) != seen.end()) return false;
    seen.push_back(ingredient->id);
  }
  return true;
}

// Credit is the fraction of an ingredient left over from earlier charges and refunds, kept per
// ingredient id in the save. It is normalized on reading, so a stored value is not used raw.
double FurnaceController::GetIngredientCredit(const BlockData& ingredient) {
  const auto& credits = furnaceSaveData().partialIngredientDictionary;
  const auto found = credits.find(ingredient.id);
  return found == credits.end() ? 0 : FurnaceIngredientMath::NormalizeCredit(found->second);
}

// The whole blocks to take for count crafts at the current discount, after the stored credit is
// used. None means that the cost can't be worked out, which callers must treat as unaffordable,
// not as free.
std::optional<int64_t> FurnaceController::TryGetIngredientCost(const FurnaceRecipeComponent& component, int64_t count) {
  const auto multiplier = CurrentMultiplier();
  const BlockData* ingredient = component.blockData.Get();
  if (!ingredient || count <= 0 || !multiplier) return std::nullopt;
  const auto charge =
      FurnaceIngredientMath::TryGetCharge(component.number, count, *multiplier, GetIngredientCredit(*ingredient));
  if (!charge) return std::nullopt;
  return charge->charge;
}

bool FurnaceController::CanConvert(const BlockData* block, int64_t count) {
  if (count <= 0 || !IsValidRecipe(block)) return false;
  for (const auto& component : block->FurnaceRecipe) {
    const auto cost = TryGetIngredientCost(component, count);
    if (!cost || InventoryCount(*component.blockData.Get()) < *cost) return false;
  }
  return true;
}

// The scarcest ingredient decides: stocks good for 12 and 7 crafts give 7. IsValidRecipe refuses
// an empty recipe, without which the starting INT64_MAX would be returned.
int64_t FurnaceController::ConvertableQuantity(const BlockData* block) {
  const auto multiplier = CurrentMultiplier();
  if (!IsValidRecipe(block) || !multiplier) return 0;
  int64_t most = INT64_MAX;
  for (const auto& component : block->FurnaceRecipe) {
    const BlockData& ingredient = *component.blockData.Get();
    most = std::min(most, FurnaceIngredientMath::GetMaximum(component.number, InventoryCount(ingredient), *multiplier,
                                                            GetIngredientCredit(ingredient)));
  }
  return most;
}

// Takes the ingredients for the whole count or nothing: CanConvert has to pass for the full recipe
// before the first block is removed. The discount used is handed back so that an order can
// remember it for a refund.
bool FurnaceController::TryChargeRecipe(const BlockData& block, int64_t count, float& discount) {
  discount = StatController::Get(Stat::FurnaceRecipeDiscount);
  const auto multiplier = FurnaceIngredientMath::TryGetMultiplier(discount);
  if (!multiplier || !CanConvert(&block, count)) return false;
  auto& credits = furnaceSaveData().partialIngredientDictionary;
  for (const auto& component : block.FurnaceRecipe) {
    const BlockData& ingredient = *component.blockData.Get();
    // Read without a check because CanConvert has just worked out the same charge from the same
    // inputs.
    const auto charge =
        FurnaceIngredientMath::TryGetCharge(component.number, count, *multiplier, GetIngredientCredit(ingredient));
    credits[ingredient.id] = charge->remainingCredit;
    if (charge->charge > 0) GameData::RemoveBlockFromInventory(ingredient, charge->charge);
  }
  return true;
}

// Pays for and starts an order; false means that nothing was taken. A running order is refused
// with a popup, so callers that should stay silent must check FurnaceActive first, as RunAutoSlots
// does.
bool FurnaceController::ConvertNum(const BlockData* block, int64_t count) {
  if (changingIngredients || !block) return false;
  if (FurnaceActive()) {
    UISimplePopup::CreatePopup("UI_POPUP/FURNACE_IN_USE_TITLE", "UI_POPUP/FURNACE_IN_USE_BODY", true);
    return false;
  }
  float discount = 0;
  {
    // While this is set, ConvertNum, CancelOps, CompleteQueuedCrafts and AdvanceQueue do nothing,
    // so a callback from an inventory change cannot act on a half-paid order. The guard clears it
    // on the early return as well.
    changingIngredients = true;
    ScopeGuard clear([this] { changingIngredients = false; });
    if (!TryChargeRecipe(*block, count, discount)) return false;
    auto order = std::make_unique<FurnaceOperationSaveData>();
    order->furnaceBlockID = block->id;
    order->CraftQueueTotalSize = order->RemainingBlocksToCraft = count;
    // CancelOps refunds at this rate. Using the discount of the moment of cancelling would give
    // back more or less than was paid once the stat had changed.
    order->furnaceDiscountPercent = discount;
    order->TotalBlockCraftTime = block->FurnaceConvertDuration();
    order->BoostedCraftTime = order->RemainingCraftTime = order->TotalBlockCraftTime;
    furnaceSaveData().furnaceOperationSaveData = std::move(order);
  }
  // Runs after the guard has cleared the flag: RefreshFurnace completes a craft of zero duration
  // at once, and CompleteQueuedCrafts refuses while the flag is set.
  RefreshFurnace();
  FurnaceTimerTick();
  return true;
}

// Refunds the crafts not yet finished, including the one under way, whose spent time is lost. If
// the saved discount gives no multiplier the order stays; if its block no longer exists, the order
// is dropped without a refund.
void FurnaceController::CancelOps() {
  auto* order = furnaceOperationSaveData();
  if (changingIngredients || !order) return;
  const auto multiplier = FurnaceIngredientMath::TryGetMultiplier(order->furnaceDiscountPercent);
  if (!multiplier) return;
  {
    changingIngredients = true;
    ScopeGuard clear([this] { changingIngredients = false; });
    // Holds a damaged count within 0 and the size paid for, so a refund can't exceed the purchase.
    // An order of 10 with 4 left refunds 4 crafts.
    const int64_t remaining = std::max<int64_t>(0, std::min(order->RemainingBlocksToCraft, order->CraftQueueTotalSize));
    auto& credits = furnaceSaveData().partialIngredientDictionary;
    if (const auto* block = FEntityManager::Get<BlockData>(order->furnaceBlockID)) {
      for (const auto& component : block->FurnaceRecipe) {
        const BlockData* ingredient = component.blockData.Get();
        if (!ingredient) continue;
        const auto refund = FurnaceIngredientMath::GetRefund(component.number, remaining, *multiplier,
                                                             GetIngredientCredit(*ingredient));
        credits[ingredient->id] = refund.remainingCredit;
        if (refund.charge > 0) GameData::AddBlockToInventory(*ingredient, refund.charge, false, 1, true);
      }
    }
    furnaceSaveData().furnaceOperationSaveData.reset();
  }
  // Announced with the order gone and the flag cleared, so a listener may start a new order right
  // away.
  FurnaceConversionDone();
}

void FurnaceController::CompleteCurrentOperation(int64_t crafts) {
  const auto* order = furnaceOperationSaveData();
  if (!order || order->RemainingBlocksToCraft < 1) return;
  const float next = BoostedCraftTimeFromTotalTime(order->TotalBlockCraftTime);
  CompleteQueuedCrafts(crafts, next, next);
}

// Awards a number of crafts together and sets up the next one with the given duration and time
// left. A count above the queue is cut to what remains.
void FurnaceController::CompleteQueuedCrafts(int64_t crafts, float nextDuration, float nextRemaining) {
  auto* order = furnaceOperationSaveData();
  if (changingIngredients || crafts < 1 || !order || order->RemainingBlocksToCraft < 1) return;
  crafts = std::min(crafts, order->RemainingBlocksToCraft);
  {
    changingIngredients = true;
    ScopeGuard clear([this] { changingIngredients = false; });
    // A saved order whose block has left the game pays nothing and is dropped, never crafted as nothing.
    if (const auto* block = FEntityManager::Get<BlockData>(order->furnaceBlockID)) {
      AwardCrafts(*block, crafts);
    } else {
      // Uses up the entire queue, so the order is removed below.
      crafts = order->RemainingBlocksToCraft;
    }
  }
  // Fetched again because awarding blocks can run other code, after which the earlier pointer may
  // no longer be valid.
  order = furnaceOperationSaveData();
  if (!order) return;
  order->RemainingBlocksToCraft -= crafts;
  order->BoostedCraftTime = nextDuration;
  order->RemainingCraftTime = nextRemaining;
  order->IsActive = true;
  // From here on the order pointer may be dangling; the code below asks the record instead.
  if (order->RemainingBlocksToCraft < 1) furnaceSaveData().furnaceOperationSaveData.reset();
  RefreshFurnace();
  // One of two events follows, depending on whether work remains after RefreshFurnace: one craft
  // step done, or the furnace finished.
  if (FurnaceActive()) {
    FurnaceOpComplete();
  } else {
    FurnaceConversionDone();
  }
}

void FurnaceController::AwardCrafts(const BlockData& block, int64_t crafts) {
  GameData::AddBlockToInventory(block, crafts, false, 1, false);
  AddFurnaceRecord(Record::FurnaceCrafts, crafts);
  const float chance = StatController::Get(Stat::FurnaceDupeChance);
  if (chance > 0) {
    // The stat gives diminishing returns: 25 becomes a chance of 0.2 and 100 becomes 0.5, and it
    // approaches 1 without a cap being needed.
    int64_t dupes = RollDupes(crafts, chance / (chance + 100.0));
    if (dupes > 0) {
      const SkillEntity* doubler = SkillControllerManagerData::Instance()->FurnaceDupeMultiplier();
      const bool doubled = doubler && SkillController::IsSkillUnlocked(*doubler);
      // Doubled before the award and the record, so both count the extra blocks.
      if (doubled) dupes *= 2;
      GameData::AddBlockToInventory(block, dupes, false, 1, false);
      if (!audioDisabled) {
        AudioManager::Play(AudioLabel::FurnaceDupe, 0);
        if (doubled) AudioManager::Play(AudioLabel::FuranceDoubleDupe, 0);
      }
      FurnaceDupeEvent();
      AddFurnaceRecord(Record::FurnaceDupes, dupes);
    }
  }
  // Comes last because it reads the records updated above.
  CheckAchievements();
}

// Spends seconds on the current order and returns what the queue could not use. An idle furnace
// returns the full amount; an order that goes on, or input that is refused, returns 0, which keeps
// RunAutoSlots from running.
double FurnaceController::AdvanceQueue(double seconds) {
  if (advancingQueue || changingIngredients || seconds < 0 || !std::isfinite(seconds)) return 0;
  if (!FurnaceActive()) return seconds;
  advancingQueue = true;
  ScopeGuard clear([this] { advancingQueue = false; });
  auto* order = furnaceOperationSaveData();
  if (!order->IsActive) {
    RefreshFurnace();
    // Starting the order may have completed or replaced it; the old pointer must not be used then,
    // so the rest of this time is given up.
    if (furnaceOperationSaveData() != order) return 0;
  }
  double remaining = order->RemainingCraftTime;
  if (!std::isfinite(remaining)) return 0;
  remaining = std::max(0.0, remaining);
  // A millionth of a craft, held between 1e-9 and 1e-5 seconds: 1e-6 for a craft of one second. A
  // remainder smaller than this counts as finished instead of leaving a sliver for another call.
  const double epsilon = std::max(1e-9, std::min(1e-5, order->BoostedCraftTime * 1e-6));
  if (remaining > seconds && remaining - seconds > epsilon) {
    order->RemainingCraftTime = static_cast<float>(remaining - seconds);
    FurnaceTimerTick();
    return 0;
  }
  // With 2 seconds left on this craft, 25 to spend, 10 per craft and 5 queued, 23 are over. The
  // ratio 2.3 gives 2 extra crafts, so 3 are completed and the next one begins with 3 seconds gone
  // and 7 to go.
  const double over = std::max(0.0, seconds - remaining);
  const double next = BoostedCraftTimeFromTotalTime(order->TotalBlockCraftTime);
  if (!std::isfinite(next) || next <= 0) return 0;
  double ratio = over / next;
  // Time that lands a hair off a craft boundary counts as on it, or float noise would lose a craft.
  if (std::abs(ratio - std::nearbyint(ratio)) < std::min(1e-6, 1e-5 / next)) ratio = std::nearbyint(ratio);
  // The current craft is counted separately, so the extra ones stop at one fewer than the queue.
  // Taking the minimum as doubles keeps a huge ratio from overflowing the cast.
  const double most = static_cast<double>(order->RemainingBlocksToCraft - 1);
  const int64_t extra = static_cast<int64_t>(std::min(std::floor(ratio), most));
  double leftover = std::max(0.0, over - next * static_cast<double>(extra));
  if (leftover < std::min(1e-5, next * 1e-6)) leftover = 0;
  const int64_t crafts = extra + 1;
  const bool finishes = crafts == order->RemainingBlocksToCraft;
  // When the queue ends, leftover belongs to no craft here and is returned instead. In the example
  // above with only 2 queued, 1 extra craft is made and 13 seconds remain.
  CompleteQueuedCrafts(crafts, static_cast<float>(next), static_cast<float>(finishes ? next : next - leftover));
  // If a listener started a new order on completion, the leftover is not offered to the auto
  // slots.
  return finishes && !FurnaceActive() ? leftover : 0;
}

// Shared by frames and absences, so both follow the same crafting rules. The closing
// RefreshFurnace picks up an order that is still inactive and checks the selection of an idle
// furnace.
void FurnaceController::AdvanceOfflineTime(double seconds) {
  const double left = AdvanceQueue(seconds);
  if (left > 0) RunAutoSlots(left);
  RefreshFurnace();
}

int32_t FurnaceController::GetAvailableAutoSlotCount() {
  const FurnaceSaveData& save = furnaceSaveData();
  if (!save.autoSmelt) return 0;
  const float n = StatController::Get(Stat::FurnaceAutoSlots);
  // Written as a negation so that NaN is refused too.
  if (!(n >= 1) || !std::isfinite(n)) return 0;
  if (!furnaceEntity->IsUnlocked()) return 0;
  // Before a first prestige or ascension, the slots also wait for the tutorial to enable the
  // furnace.
  if (PrestigeController::Level() == 0 && AscensionController::Level() == 0 && !TutorialController::FurnaceEnabled())
    return 0;
  const auto* slots = FEntityManager::GetAllItemsOfType<FurnaceAutoSlotEntity>();
  if (!slots) return 0;
  // A stat of 2.9 opens 2 slots, and no more than the game defines, so indexes below this count
  // are valid for the slot list.
  return static_cast<int32_t>(std::min<double>(std::trunc(n), static_cast<double>(slots->size())));
}

// A saved target has effect only while the stat allows specific amounts. Without it the slot works
// as an untargeted one, and the saved amount is left alone.
bool FurnaceController::HasTarget(const FurnacePrioritySlotSaveData& slot) {
  return slot.specificAmount && slot.amount > 0 && StatController::Get(Stat::FurnaceSpecificAmount) >= 1;
}

// Finds the saved setting and block of an open slot. On success slot points into the save record;
// on failure block may already have been overwritten, so neither output may be used.
bool FurnaceController::TryGetEligibleAutoSlot(int32_t index, FurnacePrioritySlotSaveData*& slot,
                                               const BlockData*& block) {
  if (index < 0 || index >= GetAvailableAutoSlotCount()) return false;
  const FEntity* definition = FEntityManager::GetAllItemsOfType<FurnaceAutoSlotEntity>()->at(index);
  if (!definition || definition->id.empty()) return false;
  auto& records = furnaceSaveData().furnacePrioritySlotSaveDatas;
  const auto found = records.find(definition->id);
  if (found == records.end()) return false;
  if (!found->second.slotID.empty() && found->second.slotID != definition->id) return false;
  block = FEntityManager::Get<BlockData>(found->second.blockID);
  if (!block) return false;
  // A targeted slot drops out once the inventory holds the wanted amount and becomes eligible
  // again when the stock falls below it.
  if (HasTarget(found->second)) {
    const int64_t held = InventoryCount(*block);
    if (held < 0 || held >= found->second.amount) return false;
  }
  slot = &found->second;
  return true;
}

// The smaller of what the ingredients allow and what fits whole into the time: 25 seconds at 10
// each give at most 2. Zero can therefore mean a lack of either, which RunAutoSlots tells apart by
// comparing the time.
int64_t FurnaceController::GetAmountCanMake(const BlockData* block, double seconds) {
  if (!block || !(seconds > 0) || !std::isfinite(seconds)) return 0;
  const double t = BoostedCraftTimeFromTotalTime(block->FurnaceConvertDuration());
  if (!std::isfinite(t) || t <= 0) return 0;
  return std::min<int64_t>(ConvertableQuantity(block), static_cast<int64_t>(std::floor(seconds / t)));
}

// Chooses how many of an affordable batch to make in one go. If another slot uses this output as
// an ingredient, making the full amount could leave no time for that slot, so the batch is cut to
// what both can use. The caller passes a canMake of at least 1, and at least 1 is returned, so
// each batch makes progress.
int64_t FurnaceController::OfflineBatch(int32_t index, const FurnacePrioritySlotSaveData& slot, const BlockData& output,
                                        int64_t canMake, double seconds, double timePerCraft) {
  const bool targeted = HasTarget(slot);
  const int64_t have = InventoryCount(output);
  const int64_t need = targeted ? slot.amount - have : 0;
  // Without a target only the slots ahead of this one are considered, as they have priority; a
  // targeted slot looks at the others on both sides.
  const int32_t end = targeted ? GetAvailableAutoSlotCount() : index;
  for (int32_t j = 0; j < end; ++j) {
    FurnacePrioritySlotSaveData* other = nullptr;
    const BlockData* consumer = nullptr;
    if (j == index || !TryGetEligibleAutoSlot(j, other, consumer) || !IsValidRecipe(consumer)) continue;
    const FurnaceRecipeComponent* feeding = nullptr;
    bool covered = true;
    for (const auto& component : consumer->FurnaceRecipe) {
      if (component.blockData.Get() == &output) {
        feeding = &component;
        continue;
      }
      // The consumer's other ingredients must cover at least one craft, or feeding it would be
      // pointless.
      const auto charge = TryGetIngredientCost(component, 1);
      if (!charge || InventoryCount(*component.blockData.Get()) < *charge) covered = false;
    }
    if (!covered || !feeding) continue;
    const auto per = TryGetIngredientCost(*feeding, 1);
    if (!per || *per < 1) continue;
    const double d = BoostedCraftTimeFromTotalTime(consumer->FurnaceConvertDuration());
    // After the slot's own need, one consumer craft costs the time to make its input plus its own
    // duration. With 100 seconds, no need, 2 seconds per output, 3 outputs per consumer craft and
    // 4 seconds for that craft, x is 100 / (6 + 4) = 10.
    int64_t x = static_cast<int64_t>(std::max(0.0, std::floor((seconds - static_cast<double>(need) * timePerCraft) /
                                                              (static_cast<double>(*per) * timePerCraft + d))));
    if (HasTarget(*other)) x = std::min(x, other->amount - InventoryCount(*consumer));
    // Priced for x crafts together rather than x times the price of one, because fractions carried
    // as credit make the two differ.
    const int64_t feed = x < 1 ? 0 : TryGetIngredientCost(*feeding, x).value_or(0);
    // Stock is subtracted only without a target, since need already accounts for it. If the 10
    // crafts above cost 30 outputs and none are held, 30 are made in 60 seconds, leaving 40 for
    // the consumer. The first consumer that fits decides.
    return std::min(canMake, std::max<int64_t>(1, feed + need - (targeted ? 0 : have)));
  }
  return targeted ? std::min(canMake, std::max<int64_t>(1, need)) : canMake;
}

// Spends leftover time on the automatic slots while no order runs. Whole crafts are paid and
// awarded directly, without an order. After each batch the search starts again from slot 0, so an
// earlier slot that has just gained ingredients comes first; maxOfflineRounds bounds the number of
// batches.
void FurnaceController::RunAutoSlots(double left) {
  for (int32_t rounds = 0; rounds < maxOfflineRounds && !FurnaceActive() && GetAvailableAutoSlotCount() > 0; ++rounds) {
    bool progressed = false;
    for (int32_t index = 0; index < GetAvailableAutoSlotCount(); ++index) {
      FurnacePrioritySlotSaveData* slot = nullptr;
      const BlockData* block = nullptr;
      if (!TryGetEligibleAutoSlot(index, slot, block)) continue;
      const int64_t canMake = GetAmountCanMake(block, left);
      const double t = BoostedCraftTimeFromTotalTime(block->FurnaceConvertDuration());
      if (canMake > 0) {
        const int64_t crafts = OfflineBatch(index, *slot, *block, canMake, left, t);
        float discount = 0;
        bool charged = false;
        {
          // Payment and award share one guarded step, so a callback between them can't start an
          // order of its own.
          changingIngredients = true;
          ScopeGuard clear([this] { changingIngredients = false; });
          charged = TryChargeRecipe(*block, crafts, discount);
          if (charged) AwardCrafts(*block, crafts);
        }
        // A refused charge moves on to the next slot without using any time.
        if (!charged) continue;
        left = std::max(0.0, left - t * static_cast<double>(crafts));
        progressed = true;
        break;
      }
      // Too little time for a whole craft: the rest starts one, which the next frames finish.
      if (left > 0 && left < t && ConvertNum(block, 1)) {
        AdvanceQueue(left);
        return;
      }
    }
    // A full pass without a batch means that no slot can use the remaining time, and another pass
    // would find the same.
    if (!progressed || left <= 0) return;
  }
}

int32_t FurnaceController::CalcRemainingSecondsOnOp() {
  const auto* order = furnaceOperationSaveData();
  if (!order) return 0;
  // The craft under way enters as time already fixed, and only those behind it are estimated. The
  // result is rounded up, so 0.2 seconds show as 1, and is capped where int32_t ends.
  const double total = EstimateCraftSeconds(order->TotalBlockCraftTime, order->RemainingBlocksToCraft - 1,
                                            std::max(0.0f, order->RemainingCraftTime));
  if (std::isnan(total)) return 0;
  return total >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(std::ceil(total));
}

// Adds count crafts to elapsed, at the boosted duration while the boost lasts and at the plain one
// after it.
double FurnaceController::EstimateCraftSeconds(float baseDuration, int64_t count, double elapsed) {
  const FurnaceSaveData& save = furnaceSaveData();
  const float speed = StatController::Get(Stat::FurnaceTimers);
  const float tempSpeed = StatController::Get(Stat::TempFurnaceTimers);
  const double boostLeft = save.hasBoost ? std::max(0, save.furnaceBoostTime) : 0;
  if (count > 0 && elapsed < boostLeft) {
    const double d = CraftDuration(baseDuration, save.furnaceBoostLevel, speed, tempSpeed);
    // Rounded up because a craft begun under the boost keeps its duration. With 60 seconds of
    // boost, 5 elapsed and 10 per boosted craft, 6 crafts run boosted and end at 65; of 10 crafts
    // the other 4 take 20 each, for 145 in total.
    const int64_t k =
        d <= 0 ? count : std::min<int64_t>(count, static_cast<int64_t>(std::ceil((boostLeft - elapsed) / d)));
    count -= k;
    elapsed += d * static_cast<double>(k);
  }
  return elapsed + CraftDuration(baseDuration, FurnaceBoostLevel::None, speed, tempSpeed) * static_cast<double>(count);
}

// A matching season's pot takes precedence over the look unlocked by the duping skill. The sets
// have the same number of frames, so animationFrame stays valid when the set changes in
// mid-animation.
const std::vector<std::string>& FurnaceController::CurrentFurnaceSpiteArray(const BlockData* relevant) {
  // Frame 0 is the cold furnace, shown while idle; a running order flickers over all of them.
  static const std::vector<std::string> lit = {"furnace/cold", "furnace/lit0", "furnace/lit1", "furnace/lit2"};
  static const std::vector<std::string> atomic = {"furnace/cold", "furnace/atomic0", "furnace/atomic1",
                                                  "furnace/atomic2"};
  // A seasonal treat cooks in the season's own pot.
  static const std::vector<std::string> cauldron = {"furnace/cauldron", "furnace/cauldron0", "furnace/cauldron1",
                                                    "furnace/cauldron2"};
  static const std::vector<std::string> oven = {"furnace/oven", "furnace/oven0", "furnace/oven1", "furnace/oven2"};
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (season && relevant && relevant->IsSeasonal) {
    if (season == SeasonEntity::SpookySeasonEntity()) return cauldron;
    if (season == SeasonEntity::HarvestSeasonEntity()) return oven;
  }
  const SkillEntity* duping = SkillControllerManagerData::Instance()->FurnaceDuping();
  return duping && SkillController::IsSkillUnlocked(*duping) ? atomic : lit;
}

const std::vector<std::string>& FurnaceController::FurnaceSprites() {
  const FurnaceOperationSaveData* order = furnaceOperationSaveData();
  // A running order decides the look even if another block has been selected since.
  const BlockData* relevant = order && order->IsActive && CraftQueueSize() > 0
                                  ? FEntityManager::Get<BlockData>(order->furnaceBlockID)
                                  : SelectedBlock();
  return CurrentFurnaceSpiteArray(relevant);
}

void FurnaceController::AnimationCheck() {
  const auto& frames = FurnaceSprites();
  if (!FurnaceActive()) {
    // Frame 0 is announced once when the furnace goes idle, not on each later tick.
    if (animationFrame == 0) return;
    animationFrame = 0;
    FurnaceAnimationEvent(frames.front());
    return;
  }
  animationFrame += animationBackwards ? -1 : 1;
  const int32_t length = static_cast<int32_t>(frames.size());
  if (animationFrame >= length) {
    // Turns around without showing the end frame twice: four frames play as 0 1 2 3 2 1 0 1. A set
    // therefore needs at least two frames.
    animationFrame = length - 2;
    animationBackwards = !animationBackwards;
  } else if (animationFrame < 0) {
    animationFrame = 1;
    animationBackwards = !animationBackwards;
  }
  if (animationFrame >= 0 && animationFrame < length) FurnaceAnimationEvent(frames[animationFrame]);
}

// The share of the craft still to go, not the share done: 30 of 40 seconds left give 0.75, and it
// falls to 0 at completion.
float FurnaceController::CurrentOpFloatProgress() {
  const auto* order = furnaceOperationSaveData();
  if (!order || order->BoostedCraftTime <= 0) return 0;
  const float fraction = order->RemainingCraftTime / order->BoostedCraftTime;
  return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0f, 1.0f);
}

// For a 3 second craft x10 gives 0.3, raised to 0.5, while a craft of 0.4 seconds stays at 0.4.
// Levels without a case leave the time as it is.
float FurnaceController::ReducedTimeFromBoost(float seconds, FurnaceBoostLevel level) {
  float reduced = seconds;
  switch (level) {
    case FurnaceBoostLevel::x2:
      reduced = seconds * 0.5f;
      break;
    case FurnaceBoostLevel::x3:
      reduced = seconds / 3;
      break;
    case FurnaceBoostLevel::x4:
      reduced = seconds * 0.25f;
      break;
    case FurnaceBoostLevel::x8:
      reduced = seconds * 0.125f;
      break;
    case FurnaceBoostLevel::x10:
      reduced = seconds / 10;
      break;
    default:
      return seconds;
  }
  // A boost never takes a craft under half a second, nor makes a short one longer.
  return std::min(std::max(reduced, 0.5f), seconds);
}

// Applies the boost first, then the lasting speed, then the temporary speed. 60 seconds at x2 with
// speed 100 and temporary speed 50 go to 30, then 15, then 10. The half-second limit belongs to
// the boost alone; the speeds may go below it.
float FurnaceController::CraftDuration(float totalCraftTime, FurnaceBoostLevel level, float speed, float tempSpeed) {
  // A subscriber crafts at the top speed whatever boost is running.
  if (EliteSubController::ShowSubscribedUI()) level = FurnaceBoostLevel::x10;
  float t = ReducedTimeFromBoost(totalCraftTime, level);
  if (speed > 0) t = t - speed / (speed + 100) * t;
  if (tempSpeed > 0) {
    const float factor = tempSpeed / 100 + 1;
    if (factor > 1) t = t / factor;
  }
  // A positive lower bound keeps durations usable as divisors in AdvanceQueue and GetAmountCanMake
  // and ends the recursion in RefreshFurnace.
  return std::max(t, 0.01f);
}

float FurnaceController::BoostedCraftTimeFromTotalTime(float totalCraftTime) {
  const FurnaceSaveData& save = furnaceSaveData();
  FurnaceBoostLevel level = save.hasBoost ? save.furnaceBoostLevel : FurnaceBoostLevel::None;
  // During a replayed absence, the save already holds the boost as it stands now, so the level
  // that applied back then takes its place.
  if (offlineBoostOverride) level = *offlineBoostOverride;
  return CraftDuration(totalCraftTime, level, StatController::Get(Stat::FurnaceTimers),
                       StatController::Get(Stat::TempFurnaceTimers));
}

// Built on first use from the entity's id, so furnaces have separate timers. OnDestroy takes an
// empty name as the sign that no boost timer was set up.
const std::string& FurnaceController::BoostTimerName() {
  if (boostTimer.empty()) boostTimer = "FurnaceBoost_" + furnaceEntity->id;
  return boostTimer;
}

// Writes the three boost fields together, so an invalid level or a time below one second switches
// the boost fully off. The save is updated even if no TimerController is alive to run the
// countdown.
void FurnaceController::SetBoostState(int32_t seconds, FurnaceBoostLevel level) {
  FurnaceSaveData& save = furnaceSaveData();
  const bool on = seconds >= 1 && IsValidBoost(level);
  save.furnaceBoostTime = on ? seconds : 0;
  save.furnaceBoostLevel = on ? level : FurnaceBoostLevel::None;
  save.hasBoost = on;
  if (!TimerController::IsAlive()) return;
  const std::string name = BoostTimerName();
  if (!on) {
    TimerController::Stop(name);
    return;
  }
  TimerController::AddTimer(name, 1, false, 0).lastRanTime = TimerController::Now();
  // Renewing a boost that is still running changes its time and level without adding the callback
  // a second time.
  if (!TimerController::IsRunning(name)) {
    TimerController::AddStartTimer(name, 0, 1, false, {this, &FurnaceController::BoostTimerCheck});
  }
}

// Sets the given time and level in place of the old ones; remaining seconds are not added up.
void FurnaceController::ActivateBoost(int32_t seconds, FurnaceBoostLevel level) {
  if (seconds < 1 || !IsValidBoost(level)) return;
  SetBoostState(seconds, level);
  if (auto* order = furnaceOperationSaveData()) {
    const float boosted = BoostedCraftTimeFromTotalTime(order->TotalBlockCraftTime);
    // The craft under way is cut to at most one boosted craft and is not lengthened: with a base
    // of 60 seconds at x4 and no speed stats, 50 left become 15, while 10 left stay 10.
    if (boosted < order->RemainingCraftTime) order->RemainingCraftTime = boosted;
  }
  FurnaceBoostTimerTick();
}

void FurnaceController::BoostTimerCheck() {
  FurnaceSaveData& save = furnaceSaveData();
  if (save.furnaceBoostTime > 0) --save.furnaceBoostTime;
  if (save.furnaceBoostTime < 1) {
    save.furnaceBoostTime = 0;
    save.furnaceBoostLevel = FurnaceBoostLevel::None;
    save.hasBoost = false;
    // A craft that has not begun loses the boosted duration; one already begun finishes at it.
    RefreshUnstartedCraftDuration();
  }
  FurnaceBoostTimerTick();
  // Checks the save again after the event, so a boost started by a listener keeps its timer.
  if (!save.hasBoost) TimerController::Stop(BoostTimerName());
}

// Draws from a pool in which a level appears as often as its weight, plus one x4 and one x8 entry
// for each roll since the last hit. Weights 5, 3, 1, 1 with 2 misses for x4 and 4 for x8 make 16
// entries, 3 of them x4 and 5 of them x8.
FurnaceBoostLevel FurnaceController::RollForBoostLevel() {
  const auto& weights = GameBalance::gameBalance().FurnaceAdBoostWeights;
  if (weights.size() < 4) return FurnaceBoostLevel::x2;
  std::vector<FurnaceBoostLevel> pool;
  const FurnaceBoostLevel levels[] = {FurnaceBoostLevel::x2, FurnaceBoostLevel::x3, FurnaceBoostLevel::x4,
                                      FurnaceBoostLevel::x8};
  for (size_t i = 0; i < 4; ++i) pool.insert(pool.end(), std::max(0, weights[i]), levels[i]);
  pool.insert(pool.end(), rollsSinceWeHitAFour, FurnaceBoostLevel::x4);
  pool.insert(pool.end(), rollsSinceWeHitAnEight, FurnaceBoostLevel::x8);
  // Raised after the pool is filled, so this roll uses the earlier misses; a hit then resets the
  // count below. An x8 resets both, an x4 only its own.
  ++rollsSinceWeHitAFour;
  ++rollsSinceWeHitAnEight;
  if (pool.empty()) return FurnaceBoostLevel::x2;
  const FurnaceBoostLevel result = pool[ResourceManager::rand().Next(0, static_cast<int32_t>(pool.size()))];
  if (result == FurnaceBoostLevel::x4) rollsSinceWeHitAFour = 0;
  if (result == FurnaceBoostLevel::x8) rollsSinceWeHitAFour = rollsSinceWeHitAnEight = 0;
  return result;
}

// Divides the saved boost between the time away and the time to come. With 100 seconds left and 30
// away, 30 are kept for HandleIdleReturnTime and 70 go on running; with 300 away, 100 are kept and
// the boost ends.
void FurnaceController::SetupBoostFromResume(double lastSession) {
  // A repeated call for the same session would take the absence off the boost twice.
  if (hasPendingBoostResume && pendingBoostResumeTime == lastSession) return;
  const FurnaceSaveData& save = furnaceSaveData();
  const int64_t elapsed = static_cast<int64_t>(std::max(0.0, std::floor(Clock::UnbiasedUtc() - lastSession)));
  const int64_t boostLeft = IsValidBoost(save.furnaceBoostLevel) ? std::max(0, save.furnaceBoostTime) : 0;
  pendingBoostResumeTime = lastSession;
  // Saved before SetBoostState, which clears the level in the record if the boost ran out while
  // away.
  pendingBoostLevel = save.furnaceBoostLevel;
  pendingBoostSeconds = static_cast<int32_t>(std::min(boostLeft, elapsed));
  hasPendingBoostResume = true;
  SetBoostState(elapsed >= boostLeft ? 0 : static_cast<int32_t>(boostLeft - elapsed), pendingBoostLevel);
  FurnaceBoostTimerTick();
}

// Replays an absence through AdvanceOfflineTime. SetupBoostFromResume should come first if a boost
// was running, as it records how much of the absence was boosted; that record is used up here by a
// single call.
void FurnaceController::HandleIdleReturnTime(int32_t seconds) {
  if (changingIngredients || advancingQueue || offlineBoostOverride) return;
  const bool pending = hasPendingBoostResume;
  hasPendingBoostResume = false;
  if (seconds <= 0) {
    if (pending) RefreshUnstartedCraftDuration();
    return;
  }
  const bool wasDisabled = audioDisabled;
  audioDisabled = true;
  // The override goes first, so the refreshed duration follows the boost that is live now and not
  // the last replayed stretch. Sound returns to its earlier setting, which may have been off
  // already.
  ScopeGuard restore([&] {
    offlineBoostOverride.reset();
    if (pending) RefreshUnstartedCraftDuration();
    audioDisabled = wasDisabled;
  });
  int32_t done = 0;
  while (done < seconds) {
    int32_t end = seconds;
    // An absence of 300 seconds with 100 boosted runs as 0 to 100 at the saved level and 100 to
    // 300 with no boost.
    if (pending && done < pendingBoostSeconds) {
      offlineBoostOverride = pendingBoostLevel;
      end = std::min(seconds, pendingBoostSeconds);
    } else {
      // Without a pending split the override stays empty, so the boost in the save applies to the
      // entire absence.
      offlineBoostOverride = pending ? std::optional(FurnaceBoostLevel::None) : std::nullopt;
    }
    // Gives a craft that has not begun the duration of this stretch before its time is spent.
    RefreshUnstartedCraftDuration();
    AdvanceOfflineTime(end - done);
    done = end;
  }
}
