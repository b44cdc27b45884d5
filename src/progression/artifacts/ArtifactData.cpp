#include "progression/artifacts/ArtifactData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "engine/data/Files.h"
#include "foundation/Random.h"
#include "game/GameBalance.h"
#include "game/StatText.h"

void ArtifactStatRoll::Describe(Archive& archive) {
  archive("stat", stat);
  archive("perPower", perPower);
  archive("weight", weight);
}

void ArtifactKind::Describe(Archive& archive) {
  archive("nameKey", nameKey);
  archive("icon", icon);
}

void ArtifactManagerData::Describe(Archive& archive) {
  archive("kinds", kinds);
  archive("stats", stats);
  archive("rarityWeights", rarityWeights);
  archive("defaultSlots", defaultSlots);
  archive("maxSlots", maxSlots);
  archive("maxArtifacts", maxArtifacts);
}

const ArtifactManagerData& ArtifactManagerData::Get() {
  static const ArtifactManagerData data = [] {
    ArtifactManagerData read;
    FromJson(ReadFile(Paths::Asset("data/config/ArtifactManagerData.json")), read, JsonOptions::Content(),
             "ArtifactManagerData.json");
    if (read.kinds.empty() || read.stats.empty() || read.rarityWeights.empty())
      throw DataError("ArtifactManagerData.json: kinds, stats and rarityWeights must not be empty");
    return read;
  }();
  return data;
}

namespace {

/// An index drawn by weight; the weights are all positive.
size_t DrawWeighted(Random& random, const std::vector<int32_t>& weights) {
  int32_t total = 0;
  for (int32_t weight : weights) total += weight;
  int32_t draw = random.Next(total);
  for (size_t index = 0; index < weights.size(); ++index) {
    if (draw < weights[index]) return index;
    draw -= weights[index];
  }
  return weights.size() - 1;
}

int32_t StatWeight(const ArtifactStatRoll& roll) {
  if (roll.weight > 0) return roll.weight;
  const GameBalance& balance = GameBalance::gameBalance();
  const auto found = balance.ArtifactSkillWeight.find(std::string(EnumName(roll.stat)));
  const int32_t weight =
      found != balance.ArtifactSkillWeight.end() ? found->second : balance.DefaultArtifactSkillWeight;
  return std::max(1, weight);
}

}  // namespace

ArtifactData ArtifactData::Roll(int32_t seed, int32_t power) {
  const ArtifactManagerData& data = ArtifactManagerData::Get();
  Random random(seed);
  ArtifactData artifact;
  artifact.seed = seed;
  artifact.basePowerLevel = std::max(1, power);
  const ArtifactKind& kind = data.kinds[static_cast<size_t>(random.Next(static_cast<int32_t>(data.kinds.size())))];
  artifact.artifactNameKey = kind.nameKey;
  artifact.artifactIcon = kind.icon;
  artifact.rarity = static_cast<int32_t>(DrawWeighted(random, data.rarityWeights));

  // Each stat at most once: a drawn stat leaves the pool.
  std::vector<const ArtifactStatRoll*> pool;
  std::vector<int32_t> weights;
  for (const ArtifactStatRoll& roll : data.stats) {
    pool.push_back(&roll);
    weights.push_back(StatWeight(roll));
  }
  const size_t count = std::min(pool.size(), static_cast<size_t>(artifact.rarity) + 1);
  for (size_t n = 0; n < count; ++n) {
    const size_t index = DrawWeighted(random, weights);
    // Between three quarters and one and a quarter of the stat's worth at this power. A stat the game counts in
    // whole units takes its worth itself, whole and at least one: spread and cut to a whole, a stronger artifact
    // could read and give no more than a weaker one. The draw is made either way, so the stats after it stay put.
    const double spread = 0.75 + 0.5 * random.NextDouble();
    const double worth = static_cast<double>(pool[index]->perPower) * artifact.basePowerLevel;
    const float value = StatText::CountedWhole(pool[index]->stat) ? static_cast<float>(std::max(1.0, std::round(worth)))
                                                                  : static_cast<float>(worth * spread);
    artifact.bonuses.push_back({pool[index]->stat, value});
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return artifact;
}

std::string ArtifactData::RarityTerm() const { return "ARTIFACTS/Rarity" + std::to_string(rarity); }
