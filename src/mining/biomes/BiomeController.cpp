/*
 * Builds the run-time biomes from the configuration, moves the player between them and keeps
 * unlock records and time limits in the save. `Setup` fills the collection, starts two one-second
 * timers and enters the home biome before the saved one. `SetBiome` is the checked way in: it
 * travels at once through `TravelTo`, or hands over to a transition whose callback comes back to
 * `SetBiome` without the effect. The static queries read the save and the content catalogue, while
 * the member ones walk the collection in the order it was built.
 */
#include "mining/biomes/BiomeController.h"

#include <ctime>

#include "chests_bosses/mobs/MobControllerNew.h"
#include "engine/core/Clock.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/biomes/special/CreateBiome.h"
#include "mining/biomes/ui/UIBiomeIntro.h"
#include "mining/wall/BlockLevelManager.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "platform/rating/UIRatePopup.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/mainGUI.h"

namespace {

// Null when the configuration or its home entry is missing, so callers test the result.
const BiomeData* HomeBiome() {
  const BiomeManagerData* config = BiomeManagerData::Instance();
  return config ? config->plainsBiome.Get() : nullptr;
}

/// The main chain in unlock order.
template <class Visit>
void ForEachMainChainBiome(Visit visit) {
  // Disabled and coming-soon biomes are visited too; each visitor filters for itself.
  const BiomeManagerData* config = BiomeManagerData::Instance();
  if (!config) return;
  for (const ContentRef<BiomeData>& ref : config->biomeDataCollection) {
    const BiomeData* biome = ref.Get();
    if (biome && !BiomeController::IsBiomeSpecialNonCannon(*biome)) visit(*biome);
  }
}

}  // namespace

void BiomeController::Awake() {
  SingletonBehaviour::Awake();
  // Done on every start, so an empty save also has one unlocked biome to fall back on.
  if (const BiomeData* home = HomeBiome()) Record(*home).unlocked = true;
}

void BiomeController::Setup() {
  const BiomeManagerData* config = BiomeManagerData::Instance();
  if (!config) return;
  AssignBiomeAffiliations();
  // A repeated call keeps the existing biomes, and with them their run-time state and the pointers
  // others hold to them.
  if (biomeCollection.empty()) {
    for (const ContentRef<BiomeData>& ref : config->biomeDataCollection) {
      const BiomeData* definition = ref.Get();
      // A coming-soon biome gets a run-time side even when it is also disabled, although
      // `IsBiomeUnlocked` still refuses it.
      if (!definition || (definition->IsBiomeDisabled && !definition->IsComingSoon)) continue;
      AddBiome(definition, CreateBiome(*definition));
    }
  }
  // Removing the handler first leaves exactly one subscription when this runs again.
  PickaxePowerController::PickaxePowerEvent -= {this, &BiomeController::PickaxePowerEvent};
  PickaxePowerController::PickaxePowerEvent += {this, &BiomeController::PickaxePowerEvent};
  TimerController::AddStartTimer("CheckDayNight", 1, 1, true, {this, &BiomeController::CheckDayNight});
  TimerController::AddStartTimer("BiomeController", 1, 1, true, {this, &BiomeController::CheckBiomeTimers});
  DayNightChange += {this, &BiomeController::UpdateBlocksBasedOnDayNightCycle};
  // `DayNightChange` is raised only on a change, and the value starts as Day, so the stones are
  // set once by hand here.
  UpdateBlocksBasedOnDayNightCycle();
  Biome* home = GetBiome(config->plainsBiome.Get());
  if (!home) return;
  // Read before the home biome is entered, which writes the save's biome.
  const BiomeData* saved = activeBiomeData();
  home->InitBlockData();
  // The home biome is travelled to, not merely made current, so that the wall shows its first block.
  TravelTo(*home);
  // Not forced: when the saved biome is locked or has no run-time side, the player simply stays
  // home. When it is the home biome itself, this only refreshes it.
  if (saved) SetBiome(*saved, false, false, false);
}

const BiomeData* BiomeController::activeBiomeData() {
  const std::string& id = SaveData::Instance().activeBiomeID;
  const BiomeData* saved = id.empty() ? nullptr : FEntityManager::Get<BiomeData>(id);
  return saved ? saved : HomeBiome();
}

void BiomeController::SetActiveBiomeData(const BiomeData* biome) {
  if (biome) SaveData::Instance().activeBiomeID = biome->id;
}

// Asking for a record creates it, and `ShouldResetBiome` takes the mere presence of a record as
// "met". Use a plain lookup, as `IsBiomeUnlocked` does, when a query must not change the save.
BiomeSaveData& BiomeController::Record(const BiomeData& biome) {
  auto& records = SaveData::Instance().biomeSaveDatas;
  auto found = records.find(biome.id);
  if (found == records.end()) {
    found = records.insert_or_assign(biome.id, BiomeSaveData{.id = biome.id, .unlocked = biome.shouldAlwaysBeUnlocked})
                .first;
  }
  return found->second;
}

Biome* BiomeController::CurrentBiome() {
  // The biomes belong to the controller; once it is gone so is the current biome.
  return IsAlive() && Instance().Get() == currentOwner ? _currentBiome : nullptr;
}

// The returned reference points at the heap object, so it stays valid when the vector grows.
// Duplicates are not checked: a second biome for one definition would be ticked, but `GetBiome`
// would keep finding the first.
Biome& BiomeController::AddBiome(const BiomeData* definition, std::unique_ptr<Biome> biome) {
  biome->Init(definition);
  return *biomeCollection.emplace_back(definition, std::move(biome)).second;
}

// Compares addresses, not ids, so the definition must be the same object the collection was built
// with.
Biome* BiomeController::GetBiome(const BiomeData* definition) const {
  for (const auto& [data, biome] : biomeCollection) {
    if (data == definition) return biome.get();
  }
  return nullptr;
}

void BiomeController::TravelTo(Biome& biome, const BiomeOptions* options) {
  const BiomeOptions stay = options               ? *options
                            : biome.biomeLocation ? biome.biomeLocation->biomeOptions
                                                  : BiomeOptions{};
  // Already there: no leave, enter or `BiomeChange`, the save is not written and the wall keeps
  // its block.
  if (CurrentBiome() == &biome) {
    biome.biomeOptions = stay;
    biome.RefreshBiome();
    return;
  }
  // The order matters: the old biome is left while it is still current, and the new one is
  // current, with its options and tables in place, before `BiomeChange` listeners run and before
  // it is entered.
  if (Biome* current = CurrentBiome()) current->LeaveBiome();
  _currentBiome = &biome;
  currentOwner = this;
  biome.biomeOptions = stay;
  biome.RefreshBiome();
  SetActiveBiomeData(biome.biomeLocation);
  BiomeChange();
  biome.EnterBiome();
  // The wall is used without a null test, so it must exist before the first travel, which `Setup`
  // makes.
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  wall->setActiveLevel(biome);
  wall->ResetCrack();
  BlockLevelManager::ClearBlockStack(false);
}

// Returns silently when the biome is locked or has no run-time side. `isUnlock` matters only to
// the transition and is ignored by a direct travel.
void BiomeController::SetBiome(const BiomeData& biome, bool useEffect, bool force, bool isUnlock,
                               const BiomeOptions* options) {
  const BiomeOptions stay = options ? *options : biome.biomeOptions;
  if (!force && !IsBiomeUnlocked(biome)) return;
  Biome* target = GetBiome(&biome);
  if (!target) return;
  // With the target already current the transition is skipped and the travel becomes a refresh.
  if (useEffect && CurrentBiome() != target) {
    SetBiomeEffect(biome, force, isUnlock, stay);
    return;
  }
  TravelTo(*target, &stay);
}

void BiomeController::SetBiomeEffect(const BiomeData& biome, bool force, bool isUnlock, BiomeOptions options) {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
  MobControllerNew::ClearAllMobs();
  const BiomeData* target = &biome;
  // The callback passes false for the effect, so it travels instead of starting another
  // transition. `force` is carried along because the unlock check runs again at that point, and
  // the options are held by value because the caller's copy is gone by then.
  BiomeEffectController::TransitionEffect(
      biome,
      {this, [this, target, force, options = std::move(options)] { SetBiome(*target, false, force, false, &options); }},
      isUnlock);
  // A second after setting off, the rating check that counts travels.
  if (GameLogic::IsAlive()) {
    GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] { SocialEvent::RatePopUpCheck(); }), 1);
  }
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
  PlatformCloudSave::SaveToCloud(false);
}

// Disabled and coming soon win over everything else, even an unlocked record in the save.
bool BiomeController::IsBiomeUnlocked(const BiomeData& biome) {
  if (biome.IsBiomeDisabled || biome.IsComingSoon) return false;
  if (biome.shouldAlwaysBeUnlocked) return true;
  const auto& records = SaveData::Instance().biomeSaveDatas;
  const auto found = records.find(biome.id);
  return found != records.end() && found->second.unlocked;
}

void BiomeController::UnlockBiome(const BiomeData& biome) {
  auto& records = SaveData::Instance().biomeSaveDatas;
  auto found = records.find(biome.id);
  if (found == records.end()) found = records.insert_or_assign(biome.id, BiomeSaveData{.id = biome.id}).first;
  found->second.unlocked = true;
  // Read before the increment. `SetupTimeLimitedBiome` raises the same count, so a biome once
  // opened for a time has 1 here, is not reported as first, and goes to 2.
  const bool first = found->second.unlockedAmount == 0;
  ++found->second.unlockedAmount;
  if (first) PlexaAnalyticsEvent::LogUnlock("biome", biome.id);
  OnBiomeUnlock(biome, first);
  OnBiomeUIRefresh();
}

void BiomeController::SignalBiomeUpgrade(const BiomeData& biome) {
  OnBiomeUpgraded(biome);
  OnBiomeUIRefresh();
}

void BiomeController::SetupTimeLimitedBiome(const BiomeData& biome, int32_t timeSeconds) {
  SaveData::Instance().biomeDurations.insert_or_assign(
      biome.id, BiomeTimer{.timeRemainingSeconds = timeSeconds, .biomeDataId = biome.id});
  // Only the count rises; the record's unlocked flag stays as it was.
  ++Record(biome).unlockedAmount;
  SpawnUIBiomeTimer(biome);
}

void BiomeController::SpawnUIBiomeTimer(const BiomeData& biome) {
  if (!UIBiomeIntro::Instance) return;
  if (UIBiomeTimer* timer = UIBiomeIntro::Instance->Timer()) timer->SetupTimeToTickdown(biome);
}

// One second is enough: the next tick takes 1 to 0, which counts as ended. A biome that had no
// limit gets one, so a player inside it is sent home too.
void BiomeController::ResetTimeLimiteBiomes(const BiomeData& biome) {
  SaveData::Instance().biomeDurations.insert_or_assign(biome.id,
                                                       BiomeTimer{.timeRemainingSeconds = 1, .biomeDataId = biome.id});
}

// Can be zero or negative while an expired timer waits for its tick or for a transition to finish.
int32_t BiomeController::GetTimeRemainingBiome(const BiomeData& biome) {
  const auto& timers = SaveData::Instance().biomeDurations;
  const auto found = timers.find(biome.id);
  return found == timers.end() ? 0 : found->second.timeRemainingSeconds;
}

void BiomeController::CheckBiomeTimers() {
  auto& timers = SaveData::Instance().biomeDurations;
  std::vector<std::string> ended;
  for (const auto& [definition, run] : biomeCollection) {
    const auto found = timers.find(definition->id);
    if (found == timers.end()) continue;
    // A timer at 2 drops to 1 and goes on; at 1 it drops to 0 and ends.
    if (--found->second.timeRemainingSeconds > 0) continue;
    // The player is not sent home halfway through a travel: the timer waits below 0 for the next quiet tick.
    if (BiomeEffectController::HasCurrentTransition()) continue;
    // Only the current biome needs a trip home; for others the timer is just removed. The trip is
    // not forced, so it relies on the home biome being unlocked, as `Awake` leaves it.
    if (CurrentBiome() == run.get()) {
      if (const BiomeData* home = HomeBiome()) SetBiome(*home, true, false, false);
    }
    ended.push_back(definition->id);
  }
  for (const std::string& id : ended) timers.erase(id);
  for (const auto& [definition, run] : biomeCollection) run->Tick();
}

// Nothing ends here. With 100 seconds left and 250 away the timer stands at -150, and the next
// `CheckBiomeTimers` ends it and sends the player home if needed.
void BiomeController::UpdateTimers(int32_t timePassed) {
  for (auto& [id, timer] : SaveData::Instance().biomeDurations) timer.timeRemainingSeconds -= timePassed;
  for (const auto& [definition, run] : biomeCollection) run->PassTime(timePassed);
}

void BiomeController::ResetBiomes() {
  for (const auto& [definition, run] : biomeCollection) {
    if (ShouldResetBiome(*definition)) run->ResetBiome();
  }
}

// Disabled and coming-soon biomes keep their progress through a reset.
bool BiomeController::ShouldResetBiome(const BiomeData& biome) {
  return !biome.IsComingSoon && !biome.IsBiomeDisabled && SaveData::Instance().biomeSaveDatas.contains(biome.id);
}

// The last match wins, so "furthest" means latest in the authored list; `biomeOrder` is not
// consulted.
const BiomeData* BiomeController::TopBiomeUnlocked() {
  const BiomeData* top = nullptr;
  ForEachMainChainBiome([&](const BiomeData& biome) {
    if (IsBiomeUnlocked(biome) && biome.IsValidForPrestige()) top = &biome;
  });
  return top ? top : HomeBiome();
}

const BiomeData* BiomeController::GetPrestigeRequirement(int32_t prestigeLevel) {
  const BiomeData* required = nullptr;
  ForEachMainChainBiome([&](const BiomeData& biome) {
    // At prestige level 2 a prestige biome requiring 2 counts and one requiring 3 is passed over.
    // Whether the player has unlocked it plays no part.
    const bool allowed = !biome.IsPrestigeBiome || biome.PrestigeRequiredToUnlock <= prestigeLevel;
    if (allowed && biome.CanGetBlocksFromIt()) required = &biome;
  });
  return required ? required : HomeBiome();
}

const BiomeData* BiomeController::GetLastBiome() {
  const BiomeData* last = nullptr;
  ForEachMainChainBiome([&](const BiomeData& biome) {
    // The strict comparison keeps the earlier biome on a tie. Unlike its neighbours this has no
    // home fallback and returns null for an empty chain.
    if (!last || biome.biomeOrder > last->biomeOrder) last = &biome;
  });
  return last;
}

void BiomeController::AssignBiomeAffiliations() {
  BlockBiomeAffiliationDict.clear();
  SpecialBlocks.clear();
  MythicalBlocks.clear();
  SeasonalBlocks.clear();
  SoulBlocks.clear();
  HiddenBlocks.clear();
  EventBlocks.clear();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return;
  for (const ContentRef<BlockData>& ref : blocks->blockDataCollection) {
    const BlockData* block = ref.Get();
    if (!block) continue;
    const BiomeData* affinity = block->biomeDataAffinity.Get();
    // Creates the biome's entry even if all its blocks land in other groups, leaving an empty list
    // rather than a missing key.
    if (affinity) BlockBiomeAffiliationDict[affinity];
    // The first matching test decides, so a block both mythical and special joins only the
    // mythical group. A seasonal special block fails the second test and, unless it is a soul or
    // hidden, ends up only in the seasonal groups.
    if (block->isMythicalBlock) {
      MythicalBlocks.push_back(block);
    } else if (block->isSpecialBlock && !block->IsSeasonal) {
      SpecialBlocks.push_back(block);
    } else if (block->isBossSoul) {
      SoulBlocks.push_back(block);
    } else if (block->ShouldHideInInventory) {
      HiddenBlocks.push_back(block);
    } else if (!block->IsSeasonal) {
      if (affinity) BlockBiomeAffiliationDict[affinity].push_back(block);
      continue;
    }
    // A seasonal block, in whichever group it joined, also stands under each of its seasons.
    if (!block->IsSeasonal) continue;
    for (const auto& season : block->seasonEntities) {
      if (season.Get()) EventBlocks[season.Get()].push_back(block);
    }
    // Reached even when none of the block's seasons resolves, so it may stand here and under no
    // season.
    SeasonalBlocks.push_back(block);
  }
}

bool BiomeController::HasBlocksFromBiome(const BiomeData& biome) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return false;
  const auto found = blocks->allBiomeBlockDictionary.find(&biome);
  if (found == blocks->allBiomeBlockDictionary.end()) return false;
  // Without an event controller no season counts as running, and seasonal blocks are then ignored.
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  return std::ranges::any_of(found->second, [season](const BlockData* block) {
    if (GameData::GetInventoryCount(*block) <= 0) return false;
    if (!block->IsSeasonal) return true;
    return season && std::ranges::any_of(block->seasonEntities,
                                         [season](const auto& ref) { return FEntity::Same(ref.Get(), season); });
  });
}

bool BiomeController::HasBlocksFromList(const std::vector<const BlockData*>& blocks) {
  return std::ranges::any_of(blocks,
                             [](const BlockData* block) { return block && GameData::GetInventoryCount(*block) >= 1; });
}

bool BiomeController::IsBiomeSpecialNonCannon(const BiomeData& biome) {
  return biome.isTeleportBiome || biome.IsSeasonalBiome || biome.IsAscensionBiome;
}

bool BiomeController::IsBiomePrestigeAvailable(const BiomeData& biome) {
  return biome.IsPrestigeBiome && biome.PrestigeRequiredToUnlock <= PrestigeController::Level();
}

bool BiomeController::HasPreviousBiomesUnlocked(const BiomeData& biome) const {
  for (const auto& [definition, run] : biomeCollection) {
    // The walk stops at the biome itself, so its own lock is not tested. A coming-soon main-chain
    // biome ahead of it makes the answer false, since that never counts as unlocked.
    if (definition == &biome) return true;
    if (!IsBiomeSpecialNonCannon(*definition) && !IsBiomeUnlocked(*definition)) return false;
  }
  return true;
}

const BiomeData* BiomeController::GetNextBiomeToUnlock() const {
  for (const auto& [definition, run] : biomeCollection) {
    if (IsBiomeSpecialNonCannon(*definition) || IsBiomeUnlocked(*definition)) continue;
    // A prestige biome still out of reach is stepped over, not a stop, so a later biome can be the
    // answer.
    if (!definition->IsPrestigeBiome || IsBiomePrestigeAvailable(*definition)) return definition;
  }
  return nullptr;
}

std::vector<const BiomeData*> BiomeController::GetAvailableLockedBiomes() const {
  std::vector<const BiomeData*> locked;
  for (const auto& [definition, run] : biomeCollection) {
    // Teleport, seasonal and ascension biomes are included here, unlike in `GetNextBiomeToUnlock`.
    if (!IsBiomeUnlocked(*definition) && definition->CanGetBlocksFromIt()) locked.push_back(definition);
  }
  return locked;
}

void BiomeController::SetCurrentTimeOfDay(TimeOfDay value) {
  if (value == m_CurrentTimeOfDay) return;
  // Stored before the event is raised, because the stone handler reads the field instead of
  // receiving the value.
  m_CurrentTimeOfDay = value;
  DayNightChange();
}

TimeOfDay BiomeController::TimeOfDayForHour(int hour, bool inverted) {
  const bool night = hour < 6 || hour >= 18;
  // The inequality flips the result when inverted: hour 20 is night, and inverted it gives Day;
  // hour 6 is day, and inverted it gives Night.
  return night != inverted ? TimeOfDay::Night : TimeOfDay::Day;
}

void BiomeController::CheckDayNight() {
  const auto seconds = static_cast<std::time_t>(Clock::Utc());
  std::tm local{};
  localtime_r(&seconds, &local);
  SetCurrentTimeOfDay(TimeOfDayForHour(local.tm_hour, OverrideOppositeTimeOfDay));
  // Runs on every check, changed or not, so switching the stones must stay harmless to repeat.
  UpdateBlocksBasedOnDayNightCycle();
}

void BiomeController::UpdateBlocksBasedOnDayNightCycle() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!biomes || !blocks) return;
  const BiomeData* forest = biomes->twilightForest.Get();
  const bool night = m_CurrentTimeOfDay == TimeOfDay::Night;
  // Both stones are set each time, so a flip leaves no trace of the earlier state: by day dawn is
  // enabled and dusk disabled, at night the reverse.
  BlockLevelManager::EnableBlockFromBiome(forest, night ? blocks->DuskStone.Get() : blocks->DawnStone.Get());
  BlockLevelManager::DisableBlockFromBiome(forest, night ? blocks->DawnStone.Get() : blocks->DuskStone.Get());
}

void BiomeController::SignalBlockMaterialUpdate() {
  if (IsAlive()) Instance()->BlockMaterialUpdate();
}

void BiomeController::PickaxePowerEvent(PowerState state) {
  for (auto& [definition, biome] : biomeCollection) biome->PickaxePowerChangeState(state);
}

void BiomeController::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &BiomeController::PickaxePowerEvent};
  // The biomes die with this controller, so the shared pointer must not outlive it. The owner test
  // spares a newer controller that has already travelled.
  if (currentOwner == this) {
    _currentBiome = nullptr;
    currentOwner = nullptr;
  }
}
