#pragma once

#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class BiomeData;

/// The boss feature's settings: where the witch may hide, and what a boss rush looks and sounds like.
class BossManagerData : public ScriptableSingleton<BossManagerData> {
 public:
  /// The biomes the witch may flee to, when the player has unlocked them.
  std::vector<ContentRef<BiomeData>> witchWhiteList;
  /// The canvas that carries the rush's shared timer.
  std::string bossRushCanvasPrefab;
  /// Looped through a whole rush.
  std::string BossRushMusic;

  void Describe(Archive& archive);
};
