#pragma once

#include "mining/biomes/Biome.h"

class BlightedBiomeData;

/// The blighted planet. Its purity, a saved number between 0 and 1, rises when a purifying pickaxe fires its power and
/// sinks slowly unless the purity totem and the dawn machine stand at their best level. The purer the planet, the more
/// often its blighted blocks come out cleansed.
class BlightedBiome : public Biome {
 public:
  const BlightedBiomeData* blightedBiomeData = nullptr;
  /// The cleansed replacements, made the first time a roll needs one.
  BlockPtr wizardWood;
  BlockPtr enchantedSoil;

  /// The saved purity.
  static float purityValue();
  /// Clamps to [0, 1] and saves; while the biome is current the purity status effect shows the value, and full purity
  /// unlocks its achievement.
  void SetPurityValue(float valueToSet);
  void AddPurityValue(float valueToAdd) { SetPurityValue(purityValue() + valueToAdd); }
  /// Lets `seconds` pass: purity decays by the factor for the missing item levels, raised to the seconds.
  void CalculatePurity(int seconds);

  /// The decay factor per second with the totem and the dawn machine so many levels short of their best. Exactly 1
  /// when neither is short, above 1 otherwise. Worked out in double: the three terms differ only in the fourth
  /// decimal and would lose their difference in single precision.
  static float PurityBase(int32_t totemMissingLevels, int32_t dawnMachineMissingLevels);
  /// What one activation of a purifying power adds: `step` × (1 + (2/3)^scepter missing levels), divided by three
  /// times the levels the pickaxe lacks of its maximum when it lacks any.
  static float PowerPurityGain(float step, int32_t scepterMissingLevels, int32_t pickaxeMissingLevels);

  void PassTime(int seconds) override { CalculatePurity(seconds); }
  void Init(const BiomeData* definition) override;
  void LeaveBiome() override;
  void EnterBiome() override;
  void ResetBiome() override;
  BlockPtr GetNextLevel() override;
  void Tick() override { CalculatePurity(1); }

  /// A power fired with the ivory wood or the purity pickaxe in hand purifies the planet, wherever the player is.
  void PickaxePowerChangeState(PowerState state) override;
  /// The purer the planet, the likelier a blighted creep comes as a unicorn and a blighted villager as a healthy one.
  MobData* GetNextMob() override;
  /// At full purity the planet takes its purified name and map card, the upgraded ones once it is upgraded, and the
  /// witch says her thanks instead of her usual lines.
  std::string GetBiomeNameTranslated() const override;
  Picture GetBiomeButtonPrefab() const override;
  const ChatBoxData* GetWitchQuote() override;

 private:
  /// The cleansed block for a rolled one, made on first need; none when the rolled block has no cleansed kind.
  BlockPtr Cleansed(const Block& rolled);
  void ShowPurityEffect(float purity) const;
};
