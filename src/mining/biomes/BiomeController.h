#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "engine/data/OrderedMap.h"
#include "foundation/SingletonBehaviour.h"
#include "pickaxes/power/PickaxePowerController.h"

class Biome;
class BiomeData;
class BlockData;
class SeasonEntity;
struct BiomeOptions;
struct BiomeSaveData;

ENUM(TimeOfDay, int32_t, Day = 0, Night = 1)

/// Owns every run-time biome and the one the player is in, travels between them and flips day and night. One per
/// main scene.
class BiomeController : public SingletonBehaviour<BiomeController> {
 public:
  /// After travelling to another biome, before that biome is entered.
  Event<> BiomeChange;
  Event<> DayNightChange;
  /// The wall's tiles were repainted.
  Event<> BlockMaterialUpdate;
  /// The biome map should rebuild its buttons: a biome was unlocked or upgraded.
  Event<> OnBiomeUIRefresh;
  /// A biome was unlocked; true the first time it ever was.
  Event<const BiomeData&, bool> OnBiomeUnlock;
  /// A biome's upgraded variant came or went.
  Event<const BiomeData&> OnBiomeUpgraded;

  /// Invert day and night.
  bool OverrideOppositeTimeOfDay = false;

  /// The block catalogue sorted into groups by `AssignBiomeAffiliations`: each biome's ordinary blocks, and the
  /// special, mythical, seasonal, soul and hidden ones apart. A seasonal block also stands under each of its seasons.
  OrderedMap<const BiomeData*, std::vector<const BlockData*>> BlockBiomeAffiliationDict;
  std::vector<const BlockData*> SpecialBlocks, MythicalBlocks, SeasonalBlocks, SoulBlocks, HiddenBlocks;
  OrderedMap<const SeasonEntity*, std::vector<const BlockData*>> EventBlocks;

  /// Sorts the block catalogue into its groups, makes a run-time biome for every playable biome of the configuration,
  /// in its order, and travels to the home biome. Start-up calls it once.
  void Setup();
  /// Fills the block groups from the block catalogue, in its order.
  void AssignBiomeAffiliations();

  /// The biome the player is in; none before the first travel.
  static Biome* CurrentBiome();
  /// The biome the save says the player is in: the home biome when the saved id is unknown.
  static const BiomeData* activeBiomeData();
  /// Keeps the biome's id in the save.
  static void SetActiveBiomeData(const BiomeData* biome);
  /// The biome's save record, made (unlocked only when the biome always is) when missing.
  static BiomeSaveData& Record(const BiomeData& biome);

  /// Adds a run-time biome for a definition, in collection order.
  Biome& AddBiome(const BiomeData* definition, std::unique_ptr<Biome> biome);
  /// The run-time biome of a definition; none when it has none.
  Biome* GetBiome(const BiomeData* definition) const;
  const std::vector<std::pair<const BiomeData*, std::unique_ptr<Biome>>>& BiomeCollection() const {
    return biomeCollection;
  }

  /// Travels to a biome without the transition: the old one is left, the new one becomes current with `options` (its
  /// own when none are given), `BiomeChange` is raised, the new one is entered and the wall shows its first block.
  /// Travelling to the current biome only gives it the options and refreshes it.
  void TravelTo(Biome& biome, const BiomeOptions* options = nullptr);

  /// Travels to an unlocked biome (any biome when `force`). With `useEffect` the transition runs first and the
  /// travel happens when it ends. The biome takes `options` for this stay, or its own when none are given.
  void SetBiome(const BiomeData& biome, bool useEffect, bool force, bool isUnlock,
                const BiomeOptions* options = nullptr);

  /// Neither disabled nor coming soon, and unlocked in the save (or always unlocked).
  static bool IsBiomeUnlocked(const BiomeData& biome);
  /// Marks the biome unlocked in the save and asks the map to refresh. Spends nothing: the callers pay first.
  void UnlockBiome(const BiomeData& biome);
  /// Nothing in the game calls it yet.
  void SignalBiomeUpgrade(const BiomeData& biome);
  /// Nothing in the game calls it yet.
  void SignalUIRefresh() { OnBiomeUIRefresh(); }

  /// Opens a biome for a number of seconds, replacing any time it had left.
  void SetupTimeLimitedBiome(const BiomeData& biome, int32_t timeSeconds);
  /// Starts the biome banner's countdown of a biome's time; nothing without a banner.
  static void SpawnUIBiomeTimer(const BiomeData& biome);
  /// Ends a biome's time at the next tick.
  /// Nothing in the game calls it yet.
  static void ResetTimeLimiteBiomes(const BiomeData& biome);
  /// Seconds left of a biome's time; 0 without a limit.
  static int32_t GetTimeRemainingBiome(const BiomeData& biome);
  /// Once a second: counts the time-limited biomes down and sends the player home when the current one runs out,
  /// unless a transition is under way; then ticks every biome.
  void CheckBiomeTimers();
  /// Time away: every limit loses it, and every biome hears of it.
  void UpdateTimers(int32_t timePassed);

  /// Prestige and ascension: every biome that was ever met is locked again.
  void ResetBiomes();
  static bool ShouldResetBiome(const BiomeData& biome);
  /// The player holds some of the biome's ordinary blocks; a seasonal one counts only while one of its seasons runs.
  static bool HasBlocksFromBiome(const BiomeData& biome);
  /// The player holds at least one of some block of the list.
  static bool HasBlocksFromList(const std::vector<const BlockData*>& blocks);
  /// A teleport, seasonal or ascension biome: outside the main chain of unlocks.
  static bool IsBiomeSpecialNonCannon(const BiomeData& biome);
  /// A prestige biome whose required prestige level is reached.
  static bool IsBiomePrestigeAvailable(const BiomeData& biome);
  /// Every main-chain biome before it is unlocked; true when it is not in the collection.
  bool HasPreviousBiomesUnlocked(const BiomeData& biome) const;
  /// The first locked main-chain biome that may be bought now; none when every biome is done.
  const BiomeData* GetNextBiomeToUnlock() const;
  /// The biomes still locked that can give blocks, in the collection's order.
  std::vector<const BiomeData*> GetAvailableLockedBiomes() const;
  /// Every authored biome that can give blocks now, locked or not, in the authored order.
  static std::vector<const BiomeData*> GetBiomesThatAreCurrentlyObtainable();
  /// The furthest unlocked main-chain biome that the prestige level allows; the home biome when none.
  static const BiomeData* TopBiomeUnlocked();
  /// The furthest main-chain biome that a prestige level asks to have reached and that yields blocks now.
  static const BiomeData* GetPrestigeRequirement(int32_t prestigeLevel);
  /// The main-chain biome furthest along.
  /// Nothing in the game calls it yet.
  static const BiomeData* GetLastBiome();

  TimeOfDay CurrentTimeOfDay() const { return m_CurrentTimeOfDay; }
  /// Raises `DayNightChange` when the value changes.
  void SetCurrentTimeOfDay(TimeOfDay value);
  /// Night from 18:00 to 05:59 by the local hour, inverted while `OverrideOppositeTimeOfDay`.
  static TimeOfDay TimeOfDayForHour(int hour, bool inverted);
  /// Once a second, by the device's local clock.
  void CheckDayNight();
  /// The twilight forest's dawn stones fall by day and its dusk stones at night.
  void UpdateBlocksBasedOnDayNightCycle();

  static void SignalBlockMaterialUpdate();
  /// Hands the power meter's state to every run-time biome.
  void PickaxePowerEvent(PowerState state);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Hands the travel to the biome's transition, which travels when it reaches its middle.
  void SetBiomeEffect(const BiomeData& biome, bool force, bool isUnlock, BiomeOptions options);

  std::vector<std::pair<const BiomeData*, std::unique_ptr<Biome>>> biomeCollection;
  TimeOfDay m_CurrentTimeOfDay = TimeOfDay::Day;
  static inline Biome* _currentBiome = nullptr;
  static inline const BiomeController* currentOwner = nullptr;
};
