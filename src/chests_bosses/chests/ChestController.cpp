/*
 * Fills the chest slots from saved data, decides which chest the next find gives, and pays out and
 * shows a chest as it opens. Init builds the slots and a seeded shuffle; finds walk that shuffle
 * by a saved index, so the seed, the weights and the index together fix what comes next.
 * StartChestOpen is where a chest is counted, rolled, paid and given its scene, in that order. A
 * chest that arrives while another is open waits by id in the save's pending list, which
 * OpenNextPendingChest empties from the front.
 */
#include "chests_bosses/chests/ChestController.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ChestPayout.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "engine/canvas/Pointer.h"
#include "engine/core/Chance.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThread.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "foundation/Random.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "save/SaveData.h"

ChestController::ChestController() = default;
ChestController::~ChestController() = default;

void ChestController::Awake() {
  SingletonBehaviour::Awake();
  Init();
}

// Runs once, however often it is called: Awake and UpdateTimersFromResume both call it, and
// whichever comes first builds the slots. The slots must exist before their timers can be moved
// on.
void ChestController::Init() {
  if (hasInit) return;
  hasInit = true;
  normalSlots.clear();
  freeSlots.clear();
  const ChestManagerData* config = ChestManagerData::Instance();
  if (!config) return;
  for (const auto& ref : config->chestSlotEntities) {
    const ChestSlotEntity* slot = ref.Get();
    if (!slot) continue;
    auto data = std::make_unique<ChestData>();
    // Subscribed before the slot is initialised, so a chest that turns ready during Init is still
    // reported.
    data->OnChestReadyEvent += {this, &ChestController::OnChestDataReady};
    // Appended first, so that the slot's own first tick already sees itself among the slots.
    auto& list = slot->isFreeSlot ? freeSlots : normalSlots;
    ChestData& added = *list.emplace_back(std::move(data));
    added.Init(*slot->GetChestSlotSaveData(true));
    // A free slot whose save already names a chest keeps it; one without gets the standard free
    // chest.
    if (slot->isFreeSlot && !added.chestEntity()) added.SetChestEntity(config->freeChestEntity.Get());
  }
  SaveData& save = SaveData::Instance();
  // Zero stands for no seed drawn yet, so the draw starts at 1. The seed is kept in the save,
  // which gives the same order of finds on the next start.
  if (save.chestShuffleSeed == 0) save.chestShuffleSeed = Chance::Range(1, 2'147'483'647);
  ShuffleChestDropOrder(save.chestShuffleSeed);
  if (const Ref<EventController> events = EventController::Instance()) {
    // Removing first keeps a single subscription, so one season update does not shuffle twice.
    events->OnSpecialEventUpdate -= {this, &ChestController::OnSeasonChange};
    events->OnSpecialEventUpdate += {this, &ChestController::OnSeasonChange};
  }
}

void ChestController::OnDestroy() {
  // A twin still queued when the game goes opens, next time, as any chest left in the queue.
  twinsPending.clear();
  if (EventController::IsAlive())
    EventController::Instance()->OnSpecialEventUpdate -= {this, &ChestController::OnSeasonChange};
}

// Finds the chest that takes the standard free chest's place in a season. It must be seasonal,
// belong to this very season and name the standard free chest as the one it replaces; the first
// match wins. No season, or no match, gives null.
ChestEntity* ChestController::FreeChestSizeForSeason(const SeasonEntity* season) {
  const ChestManagerData* config = ChestManagerData::Instance();
  if (!config || !season) return nullptr;
  for (const auto& ref : config->freeChestEntities) {
    ChestEntity* chest = ref.Get();
    if (chest && chest->isSeasonal && chest->seasonEntity.Get() == season && chest->hasChestToReplaceDuringSeason &&
        chest->chestEntityToReplace.Get() == config->freeChestEntity.Get()) {
      return chest;
    }
  }
  return nullptr;
}

void ChestController::OnSeasonChange() {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (ChestEntity* seasonal = FreeChestSizeForSeason(season)) {
    for (const auto& slot : freeSlots) slot->SetChestEntity(seasonal);
  }
  // The saved seed is used again and the discover index is left alone, so with unchanged weights
  // the player keeps both the order and the place in it.
  ShuffleChestDropOrder(SaveData::Instance().chestShuffleSeed);
}

// The slot stays owned by the controller, so callers must not delete the result. An unknown id
// gives null.
ChestData* ChestController::SlotFor(const std::string& slotId) const {
  for (const auto* list : {&normalSlots, &freeSlots}) {
    for (const auto& slot : *list) {
      if (slot->Record().slotID == slotId) return slot.get();
    }
  }
  return nullptr;
}

// Rebuilds the order of finds from the seed alone: the same seed and weights give the same order.
// It does not touch the saved discover index.
void ChestController::ShuffleChestDropOrder(int32_t seed) {
  const ChestManagerData* config = ChestManagerData::Instance();
  const GameBalance& balance = GameBalance::gameBalance();
  // The bag's order decides which chest each key goes to, so it must stay iron, gold, silver, diamond.
  std::vector<ChestEntity*> bag;
  const std::pair<ChestEntity*, int32_t> tiers[] = {{config->ironChestEntity.Get(), balance.ironChestWeight},
                                                    {config->goldChestEntity.Get(), balance.goldChestWeight},
                                                    {config->silverChestEntity.Get(), balance.silverChestWeight},
                                                    {config->diamondChestEntity.Get(), balance.diamondChestWeight}};
  // Each chest goes in as many times as its weight, and a negative weight counts as zero. Weights
  // of 3, 1, 2 and 0 give iron, iron, iron, gold, silver, silver.
  for (const auto& [chest, weight] : tiers) bag.insert(bag.end(), std::max(0, weight), chest);
  Random random(seed);
  // Keyed by draw, then by place in the bag, so that equal draws keep their order.
  std::vector<std::pair<int32_t, size_t>> keyed;
  keyed.reserve(bag.size());
  // Exactly one draw per place, taken in bag order; an extra or skipped draw would change the
  // order that a saved seed stands for. Draws of 40, 10 and 40 for places 0, 1 and 2 sort to
  // places 1, 0, 2.
  for (size_t place = 0; place < bag.size(); ++place) keyed.emplace_back(random.Next(), place);
  std::sort(keyed.begin(), keyed.end());
  m_shuffledChestRolls.clear();
  for (const auto& entry : keyed) m_shuffledChestRolls.push_back(bag[entry.second]);
  // The first two finds are always iron.
  ChestEntity* iron = config->ironChestEntity.Get();
  // Irons are swapped forward, not added, so the number of each chest still matches the weights.
  // Gold, silver, iron, iron becomes iron, silver, gold, iron after the first pass and iron, iron,
  // gold, silver after the second.
  for (size_t place = 0; place < 2 && place < m_shuffledChestRolls.size(); ++place) {
    if (place == 1 && m_shuffledChestRolls.size() <= 1) break;
    if (m_shuffledChestRolls[place] == iron) continue;
    auto later = std::find(m_shuffledChestRolls.begin() + static_cast<std::ptrdiff_t>(place) + 1,
                           m_shuffledChestRolls.end(), iron);
    // No iron is left further on, so the rest stays as shuffled.
    if (later == m_shuffledChestRolls.end()) break;
    std::iter_swap(m_shuffledChestRolls.begin() + static_cast<std::ptrdiff_t>(place), later);
  }
}

ChestDiscoveryItem ChestController::DiscoverNextChest() {
  ChestDiscoveryItem item;
  if (m_shuffledChestRolls.empty()) return item;
  SaveData& save = SaveData::Instance();
  const auto length = static_cast<int32_t>(m_shuffledChestRolls.size());
  // Brings any saved index into range, even a negative one or one from a longer shuffle. With a
  // length of 10, 12 becomes 2, and -1 becomes -1 + 10 = 9.
  const int32_t index = ((save.chestDiscoverIndex % length) + length) % length;
  ChestEntity* chest = m_shuffledChestRolls[static_cast<size_t>(index)];
  save.chestDiscoverIndex = index + 1 >= length ? 0 : index + 1;
  // Kept as shuffled, before season or upgrades, while chestEntity receives the final chest.
  item.originalChestEntity = chest;
  const ChestManagerData* config = ChestManagerData::Instance();
  if (chest == config->ironChestEntity.Get() && EventController::IsAlive()) {
    if (ChestEntity* seasonal = config->GetChestForSeasonalDiscover(EventController::Instance()->ACTIVE_SEASON)) {
      chest = seasonal;
    }
  }
  // The stat is in percent: 25 gives a chance of 0.25.
  const float upgrade = StatController::Get(Stat::ChestTierUpgrade) / 100.0f;
  if (upgrade > 0 && chest->hasTierUpgrade && chest->tierNext.Get() && Chance::Range(0.0f, 1.0f) < upgrade) {
    chest = chest->tierNext.Get();
    item.isUpgraded = true;
    // A second step is tried only after the first succeeds, at the same chance. At 0.25, a chest
    // with two tiers above it climbs both with a chance of 0.25 × 0.25 = 0.0625; two steps are the
    // most one find can climb.
    if (chest->hasTierUpgrade && chest->tierNext.Get() && upgrade > Chance::Range(0.0f, 1.0f))
      chest = chest->tierNext.Get();
  }
  const float ascend = StatController::Get(Stat::ChestChanceToAscend) / 100.0f;
  if (chest->hasLargeChestVersion && chest->largeChestEntity.Get() && ascend > 0 &&
      ascend > Chance::Range(0.0f, 1.0f)) {
    chest = chest->largeChestEntity.Get();
    item.isLargeUpgraded = true;
  }
  item.chestEntity = chest;
  return item;
}

// Puts the chest in the first normal slot that is both empty and unlocked. False means no slot
// took it and nothing was changed, so the chest is still the caller's to deal with.
bool ChestController::TryAddChest(ChestEntity* chest) {
  for (const auto& slot : normalSlots) {
    if (slot->State() != ChestState::Empty || !slot->Record().isUnlocked) continue;
    slot->ActivateChest();
    slot->SetChestEntity(chest);
    OnChestAdded();
    return true;
  }
  return false;
}

// Uses the same test as TryAddChest; the two must change together, or this would promise room that
// the other does not find.
bool ChestController::CanAddChest() const {
  return std::ranges::any_of(
      normalSlots, [](const auto& slot) { return slot->State() == ChestState::Empty && slot->Record().isUnlocked; });
}

void ChestController::ResetDiscoveredChests() {
  for (const auto& slot : normalSlots) {
    if (slot->chestEntity()) slot->Clear();
  }
}

void ChestController::UpdateTimersFromResume(double lastResume) {
  Init();
  const double now = Clock::UnbiasedUtc();
  // A clock that stands before the last resume counts as no time passed, so timers are not pushed
  // back. The cap of 2.0e9 lies below the int32_t limit of 2,147,483,647, which keeps the cast in
  // range; fractions are dropped, so 90.7 becomes 90.
  const int32_t timeDiff = now > lastResume ? static_cast<int32_t>(std::min(now - lastResume, 2.0e9)) : 0;
  for (const auto* list : {&normalSlots, &freeSlots}) {
    for (const auto& slot : *list) {
      if (slot->State() == ChestState::Timer) slot->UpdateTimerFromResume(timeDiff);
    }
  }
}

void ChestController::ResetFreeChestTimer() {
  for (const auto& slot : freeSlots) {
    // Goes through the same path as a resume, with 86400 as the time passed.
    if (slot->State() == ChestState::Timer) slot->UpdateTimerFromResume(86400);
  }
}

// Free slots are left out, so their running timers do not count towards the limit in
// CanStartChestTimer.
int32_t ChestController::GetNumTimerChests() const {
  return static_cast<int32_t>(std::ranges::count_if(
      normalSlots, [](const auto& slot) { return slot->chestEntity() && slot->State() == ChestState::Timer; }));
}

int32_t ChestController::GetNumActiveChests() const {
  return static_cast<int32_t>(
      std::ranges::count_if(normalSlots, [](const auto& slot) { return slot->State() != ChestState::Empty; }));
}

// Free slots count here, unlike in the timer and active counts.
int32_t ChestController::GetNumReadyChests() const {
  int32_t ready = 0;
  for (const auto* list : {&normalSlots, &freeSlots}) {
    ready += static_cast<int32_t>(
        std::ranges::count_if(*list, [](const auto& slot) { return slot->State() == ChestState::Ready; }));
  }
  return ready;
}

// Without a living controller nothing is counted and the answer is yes.
bool ChestController::CanStartChestTimer() { return !IsAlive() || Instance()->GetNumTimerChests() < MAX_TIMER_SLOTS; }

// A cost below 1 means the chest sets none of its own, and the default applies, as it does for a
// null chest.
int32_t ChestController::GetRunicCostForIAPChestSize(const ChestEntity* chest) {
  if (chest && chest->runicCostAmount >= 1) return chest->runicCostAmount;
  return ChestManagerData::Instance()->defaultRunicCost;
}

bool ChestController::IsFreeChest(const ChestEntity& chest) { return chest.isFreeChest; }
bool ChestController::IsBossChest(const ChestEntity& chest) { return chest.isBossChest; }
bool ChestController::IsSpecialChest(const ChestEntity& chest) { return chest.isSpecialChest; }
bool ChestController::IsIAPChest(const ChestEntity& chest) { return chest.isIAPChest; }
bool ChestController::IsDiscoveryChest(const ChestEntity& chest) { return chest.canBeDiscovered; }
bool ChestController::CanGrantRunic(const ChestEntity& chest) { return chest.canDropRunic; }

// The twin is an ordinary entry in the saved queue; its id is also noted in twinsPending, so that
// OpenNextPendingChest can mark it when it comes up.
void ChestController::QueueTwinOf(const ChestData& slot) {
  const ChestEntity* chest = slot.GetChestSize();
  if (!chest) return;
  QueuePendingChest(*chest);
  twinsPending.push_back(chest->id);
}

void ChestController::OnChestDataReady(ChestData&) { OnChestReadyEvent(); }

bool ChestController::IsChestInProgress() const { return static_cast<bool>(ChestOpenInstance); }

ChestAnimationNew* ChestController::CurrentChestAnimation() const {
  return ChestOpenInstance ? ChestOpenInstance->GetComponent<ChestAnimationNew>() : nullptr;
}

// Returns the opening's animation, or null when the chest is null or another is still open.
// repeatChest and force both pass over that second check.
ChestAnimationNew* ChestController::StartChestOpen(ChestEntity* chest, bool repeatChest, bool force,
                                                   Callback<> onOpenAccepted) {
  if (!chest) return nullptr;
  if (IsChestInProgress() && !repeatChest && !force) {
    // A chest from the queue waits there; any other has already been taken from its slot, paid for or won.
    if (!onOpenAccepted) QueuePendingChest(*chest);
    return nullptr;
  }
  // Called once the opening is certain and before anything is counted or paid. For a queued chest
  // this takes it off the queue; a refused one keeps its place.
  onOpenAccepted();
  SaveData& save = SaveData::Instance();
  const ChestManagerData* config = ChestManagerData::Instance();
  if (chest == config->enderChestEntity.Get() || chest == config->enderspecialChestEntity.Get())
    RecordsController::IncrementRecord(Record::EnderChestsOpened);
  if (const SeasonEntity* season = chest->isSeasonal ? chest->seasonEntity.Get() : nullptr)
    season->GetSeasonSaveData(true)->seasonChestsOpened += 1;
  chest->GetChestSaveData(true)->amountOpened += 1;
  save.chestsOpened += 1;
  ChestDrops& drops = ChestDrops::Shared();
  // The drops object is shared between openings, so an override left from an earlier one is
  // cleared before rolling. Pay and the scene then both read these same rolls, so what is shown is
  // what was paid.
  drops.overrideDropData = nullptr;
  drops.CalculateRolls(*chest);
  ChestPayout::Pay(drops);
  OpenScene(*chest);
  // A chest that opens by itself (a boss's, a find's, the next of a chain) comes up under a finger that may still be
  // tapping what lay there: like any popup that comes up unasked, it takes no press for a moment, nor one begun before.
  if (repeatChest || !Pointers::AnsweringTap()) PressSettle::CameUp(*ChestOpenInstance);
  // Raised once the scene is set up, so a listener can already reach it through
  // CurrentChestAnimation.
  OnChestOpenEvent();
  return CurrentChestAnimation();
}

void ChestController::OpenScene(ChestEntity& chest) {
  GameObject& scene = BuildChestOpenScene(chest);
  // Set before the setup call, so the chest already counts as in progress while its scene is being
  // filled.
  ChestOpenInstance = scene;
  scene.GetComponent<ChestAnimationNew>()->SetupWithChestData(ChestDrops::Shared());
}

void ChestController::QueuePendingChest(const ChestEntity& chest) {
  SaveData::Instance().pendingChestIds.push_back(chest.id);
}

int32_t ChestController::PendingChestCount() {
  return static_cast<int32_t>(SaveData::Instance().pendingChestIds.size());
}

// Opens the first queued chest whose id is still known, dropping unknown ids ahead of it. Null
// means the queue ran out or StartChestOpen refused; a refused chest stays at the front.
ChestAnimationNew* ChestController::OpenNextPendingChest(bool repeatChest) {
  auto& queue = SaveData::Instance().pendingChestIds;
  while (!queue.empty()) {
    ChestEntity* chest = FEntityManager::Get<ChestEntity>(queue.front());
    if (chest) {
      // Copied because the callback erases the front entry during StartChestOpen; read afterwards,
      // the front would be the next chest's id or nothing.
      const std::string id = queue.front();
      ChestAnimationNew* opened =
          ChestController::Instance()->StartChestOpen(chest, repeatChest, false, Callback<>::Unowned([] {
                                                        auto& pending = SaveData::Instance().pendingChestIds;
                                                        if (!pending.empty()) pending.erase(pending.begin());
                                                      }));
      // The second of a doubled chest says so as it comes.
      if (const auto twin = std::ranges::find(twinsPending, id); opened && twin != twinsPending.end()) {
        // Erases a single note, so a second twin of the same chest still waiting keeps its own.
        twinsPending.erase(twin);
        opened->MarkAsTwin();
      }
      return opened;
    }
    Log::Error("Dropping pending chest with an unknown saved entity ID: {}", queue.front());
    queue.erase(queue.begin());
  }
  return nullptr;
}

// The opening is put off to a posted main-thread task, which holds its own copy of the callback.
// With an empty queue nothing is posted and the callback is not called.
void ChestController::ProcessPendingQueue(Callback<> callback) {
  if (SaveData::Instance().pendingChestIds.empty()) return;
  MainThread::Post([callback] {
    // The payout needs the game state, so a chest is not taken off the queue before it exists.
    if (!IsAlive() || !GameData::IsAlive()) return;
    // A chest already open gets the callback instead, and the queue is left as it is.
    ChestAnimationNew* animation = Instance()->CurrentChestAnimation();
    if (!animation) animation = OpenNextPendingChest(false);
    if (animation && callback) animation->Callback.push_back(callback);
  });
}

void ChestController::CheckOpeningAchievements() {
  const AchievementManagerData* named = AchievementManagerData::Instance();
  if (!named) return;
  const int64_t opened = RecordsController::GetIntRecord(Record::ChestsOpened);
  if (const AchievementEntity* first = named->firstChestAchievement.Get(); first && opened >= 1) first->Unlock();
  if (const AchievementEntity* hundred = named->hundredChestAchievement.Get(); hundred && opened >= 100)
    hundred->Unlock();
}
