#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "foundation/SingletonBehaviour.h"

class Biome;
class BiomeData;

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

  /// Invert day and night.
  bool OverrideOppositeTimeOfDay = false;

  /// Makes a run-time biome for every playable biome of the configuration, in its order, and travels to the home
  /// biome. Start-up calls it once.
  void Setup();

  /// The biome the player is in; none before the first travel.
  static Biome* CurrentBiome();

  /// Adds a run-time biome for a definition, in collection order.
  Biome& AddBiome(const BiomeData* definition, std::unique_ptr<Biome> biome);
  /// The run-time biome of a definition; none when it has none.
  Biome* GetBiome(const BiomeData* definition) const;
  const std::vector<std::pair<const BiomeData*, std::unique_ptr<Biome>>>& BiomeCollection() const {
    return biomeCollection;
  }

  /// Travels to a biome without the transition: the old one is left, the new one becomes current, `BiomeChange` is
  /// raised, the new one is entered and the wall shows its first block. Travelling to the current biome only
  /// refreshes it.
  void TravelTo(Biome& biome);

  TimeOfDay CurrentTimeOfDay() const { return m_CurrentTimeOfDay; }
  /// Raises `DayNightChange` when the value changes.
  void SetCurrentTimeOfDay(TimeOfDay value);
  /// Night from 18:00 to 05:59 by the local hour, inverted while `OverrideOppositeTimeOfDay`.
  static TimeOfDay TimeOfDayForHour(int hour, bool inverted);
  /// Once a second, by the device's local clock.
  void CheckDayNight();

  static void SignalBlockMaterialUpdate();

 protected:
  void OnDestroy() override;

 private:
  std::vector<std::pair<const BiomeData*, std::unique_ptr<Biome>>> biomeCollection;
  TimeOfDay m_CurrentTimeOfDay = TimeOfDay::Day;
  static inline Biome* _currentBiome = nullptr;
  static inline const BiomeController* _currentOwner = nullptr;
};
