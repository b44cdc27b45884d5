#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Stat.h"

class Archive;

/// One stat an artifact can roll, with its value for each point of the artifact's power.
struct ArtifactStatRoll {
  Stat stat = Stat::Luck;
  float perPower = 0;
  /// How often the stat is drawn against the others; 0 takes the balance's default.
  int32_t weight = 0;

  void Describe(Archive& archive);
};

/// A kind of artifact: its name term and picture. The seed picks one.
struct ArtifactKind {
  std::string nameKey;
  std::string icon;

  void Describe(Archive& archive);
};

/// The authored artifact tables, from data/config/ArtifactManagerData.json.
struct ArtifactManagerData {
  std::vector<ArtifactKind> kinds;
  std::vector<ArtifactStatRoll> stats;
  /// The chance of each rarity, common first; a rarity brings one more stat than the one before.
  std::vector<int32_t> rarityWeights;
  /// Slots open from the start, and at most after buying.
  int32_t defaultSlots = 1;
  int32_t maxSlots = 3;
  /// The held artifacts a chest may add to; at this count chests give none.
  int32_t maxArtifacts = 100;

  void Describe(Archive& archive);

  /// Read once, on first use. Throws `DataError` when the file is missing or damaged.
  static const ArtifactManagerData& Get();
};

/// An artifact as the player sees it: everything is rolled again from its seed and power, so a save holds only
/// those two.
struct ArtifactData {
  struct Bonus {
    Stat stat = Stat::Luck;
    float value = 0;
  };

  int32_t seed = 0;
  int32_t basePowerLevel = 1;
  /// 0 common, 1 rare, 2 epic and so on.
  int32_t rarity = 0;
  std::string artifactNameKey;
  std::string artifactIcon;
  std::vector<Bonus> bonuses;

  /// The same seed and power always give the same artifact. A power below 1 counts as 1.
  static ArtifactData Roll(int32_t seed, int32_t power);
  /// The term naming the rarity.
  std::string RarityTerm() const;
};
