/*
 * Joins the registered mobs and the configured ones into one cached list, and ties the configured
 * fields to their archive keys. `GetAllMobData` does its work while the cache is empty; after that
 * it hands out the same vector by reference, so mobs added later do not appear in it.
 */
#include "chests_bosses/mobs/MobManagerData.h"

#include <algorithm>

#include "chests_bosses/MobData.h"
#include "engine/data/Archive.h"
#include "foundation/FEntityManager.h"

namespace {

// Goes through `unsigned char` because `std::tolower` is undefined for negative values, which a
// plain `char` above 127 can be.
std::string Folded(std::string_view id) {
  std::string folded(id);
  std::ranges::transform(folded, folded.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

}  // namespace

const std::vector<MobData*>& MobManagerData::GetAllMobData() {
  // An empty result is not kept: the next call gathers again.
  if (!m_allMobData.empty()) return m_allMobData;
  std::vector<std::string> seen;
  const auto add = [&](MobData* mob) {
    if (!mob || mob->id.empty()) return;
    // Compares folded ids, so "Creep" and "creep" count as one mob and the first one added stays.
    std::string key = Folded(mob->id);
    if (std::ranges::find(seen, key) != seen.end()) return;
    seen.push_back(std::move(key));
    m_allMobData.push_back(mob);
  };
  if (const auto* registered = FEntityManager::GetAllItemsOfType<MobData>()) {
    for (FEntity* entry : *registered) add(dynamic_cast<MobData*>(entry));
  }
  for (const auto& ref : mobDataList) add(ref.Get());
  std::ranges::sort(m_allMobData, [](const MobData* a, const MobData* b) { return Folded(a->id) < Folded(b->id); });
  return m_allMobData;
}

void MobManagerData::Describe(Archive& archive) {
  archive("mobDataList", mobDataList);
  archive("leafMobData", leafMobData);
  archive("creepChestMobData", creepChestMobData);
  archive("discoveryMobData", discoveryMobData);
  archive("creepMobData", creepMobData);
  archive("ironCreepMobData", ironCreepMobData);
  archive("goldCreepMobData", goldCreepMobData);
  archive("diamondCreepMobData", diamondCreepMobData);
  archive("asteroidMobData", asteroidMobData);
  archive("starfishMobData", starfishMobData);
  archive("tumbleweedMobData", tumbleweedMobData);
}
