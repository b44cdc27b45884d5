#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Event.h"
#include "foundation/Random.h"
#include "foundation/Rarity.h"
#include "foundation/ScriptableSingleton.h"
#include "foundation/SingletonBehaviour.h"
#include "game/Stat.h"

class Archive;
struct BuffStatusEffect;

/// One buff the buff season can hand out: the stat it raises, by how much (a fraction for percent stats, so 0.1 is
/// ten per cent), how rare it looks, and its relative chance in a draw.
struct WeightedBuffStatusEffect {
  Stat statToAffect = Stat::Luck;
  Rarity rarity = Rarity::Common;
  float amountToAffect = 0;
  int32_t weight = 0;
  Picture buffSprite;

  void Describe(Archive& archive);
  /// Makes this buff the active one, for the full time.
  void SetBuffStatus() const;
  /// The value its stat gets: percent stats and stats without rules take the fraction as a percentage.
  float StatValue() const;
  /// The sign and the number a player reads: "+10.00 %" or "+5".
  std::string AmountText() const;
};

/// The buffs of the buff season and how long a chosen one lasts.
class BuffEventControllerData : public ScriptableSingleton<BuffEventControllerData> {
 public:
  std::vector<WeightedBuffStatusEffect> weightedStatusEffects;
  int32_t secondsToKeepSelectedBuffActive = 3600;
  /// Seeded from the clock, so draws differ between players and runs.
  std::unique_ptr<Random> random;

  void Describe(Archive& archive);
  /// One weighted draw; none from an empty list or weights that add up to 0. The flag does not change the draw.
  const WeightedBuffStatusEffect* GetRandomBuff(bool isRunicRoll);
  /// The walk of a draw for a given number in [0, total weight).
  const WeightedBuffStatusEffect* PickForRoll(int32_t roll) const;
  int32_t IndexOf(const WeightedBuffStatusEffect& effect) const;

 protected:
  void OnInit() override;
};

/// The buff season's one active buff: applied as a stat bonus, counted down every second and over the time away, and
/// dropped as soon as the buff season is no longer the running one.
class BuffEventController : public SingletonBehaviour<BuffEventController> {
 public:
  static inline const std::string ORIGIN = "buffStat";
  static inline const std::string TIMER = "BuffEventCheck";

  /// Raised after every state update.
  Event<> OnBuffStateUpdated;

  /// The saved active buff; none without one.
  static BuffStatusEffect* currentBuffStatusEffect();
  /// The configured buff of the active one; none without one or when its index names none.
  static const WeightedBuffStatusEffect* CurrentWeightedBuff();

  /// Registers the second timer and applies the saved buff. Every game start calls it: the timers of the scene that
  /// was left behind are gone, while this controller may still be the same.
  void Setup();
  /// Drops a buff that has run out or no longer names a configured buff, applies the one left, and tells.
  void UpdateState();
  void UpdateTimer();
  void PassTimeSeconds(int64_t seconds);
  /// The time away since `lastResume`, in whole seconds.
  void PassTime(double lastResume);
  bool IsCurrentBuffStatusValid() const;
  void SetBuffEffect(const BuffStatusEffect& buff);
  void SetBuffEffect(const WeightedBuffStatusEffect& weighted);
  void RemoveBuffEffect();

 protected:
  void OnDestroy() override;

 private:
  void Apply();
};
