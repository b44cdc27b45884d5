#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"
#include "save/FObscured.h"

/// The prestige: the player trades the run's progress for a higher prestige level and ender pearls. The level is kept
/// in the save, so it can be read without the controller.
///
/// A prestige needs the biome that its level requires and the picks of its cost. It keeps the pickaxes, the items,
/// the records and the premium currencies; the game-state reset takes back the rest and pays the pearls.
class PrestigeController : public SingletonBehaviour<PrestigeController> {
 public:
  /// Raised after a prestige has been carried out.
  static inline Event<> PrestigeEvent;
  /// Raised whenever the prestige level changed, by a prestige or by an ascension that took levels away.
  static inline Event<> PrestigeLevelUpdateEvent;

  /// 0 before the first prestige.
  static int32_t Level();
  /// Stores the level and raises `PrestigeLevelUpdateEvent` when it changed. Negative levels become 0.
  static void SetLevel(int32_t level);
  /// True while a prestige is being carried out.
  static bool IsPrestiging() { return isPrestiging; }

  /// Pearls per prestige level before stats.
  FObscuredInt EnderPearlsPerPrestige;

  /// Pearls for `levels` prestige levels. `percent` is a plain factor (0.5 adds half of the base pearls) and `flat`
  /// a number of pearls: the stats `EnderPearlAdderPercent` and `EnderPearlAdderFlat`.
  int32_t EnderPearlsForPrestige(int32_t levels, float percent, float flat) const;
  /// Pearls for `levels` prestige levels with the player's pearl stats of the moment.
  int32_t PearlsForLevels(int32_t levels) const;
  /// A furnace is at work, which the prestige cancels with its refund: the confirmation warns of it.
  static bool CancelsRunningFurnaces();

  /// Picks that the prestige from `level` costs: the authored cost of that level, or else a day of the picks per
  /// second that the level is expected to reach.
  static double GetPrestigeCost(int32_t level);
  /// Takes the cost of the current level, for the screens and `CanPrestigeWithPicksCost`.
  void UpdatePrestigeCost();
  /// Empties every block a prestige dusts, seasonal and mythical ones aside, and drops the furnaces' part-payments
  /// toward it.
  static void BlockArrayReset();
  double CurrentPrestigeCost() const { return currentCost; }
  /// The price of the next level as it stands now: reckoned again, then read.
  double PriceNow() {
    UpdatePrestigeCost();
    return currentCost;
  }

  /// The biome that the next prestige requires is unlocked.
  bool CanPrestigeBiomeRequirement() const;
  /// The picks held cover the current cost, and no prestige is running.
  bool CanPrestigeWithPicksCost() const;

  /// Spends the cost, raises the level, resets the run and raises `PrestigeEvent`. False, with nothing changed, when
  /// either condition fails or a prestige is already running, so a second tap of the button does nothing.
  bool ExecutePrestige();

 protected:
  void Awake() override;

 private:
  static inline bool isPrestiging = false;
  double currentCost = 0;
};
