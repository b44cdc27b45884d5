#pragma once

#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class MobData;

/// Every mob of the game, and the few that code asks for by role.
class MobManagerData : public ScriptableSingleton<MobManagerData> {
 public:
  /// The controller rolls, clears and counts these.
  std::vector<ContentRef<MobData>> mobDataList;
  /// The harvest season's falling leaf.
  ContentRef<MobData> leafMobData;
  /// Its defeat puts a found chest into a slot.
  ContentRef<MobData> creepChestMobData;
  /// Its defeat counts as a discovery.
  ContentRef<MobData> discoveryMobData;
  /// The plain creep: a newcomer's first ones stay longer and say where to tap.
  ContentRef<MobData> creepMobData;
  ContentRef<MobData> ironCreepMobData, goldCreepMobData, diamondCreepMobData;
  ContentRef<MobData> asteroidMobData, starfishMobData, tumbleweedMobData;

  /// Every known mob, each id once (the content's own entry first), sorted by id without regard to case.
  const std::vector<MobData*>& GetAllMobData();

  void Describe(Archive& archive);

 private:
  std::vector<MobData*> m_allMobData;
};
