#include "chests_bosses/mobs/MobEndEffects.h"

#include "abilities/kinds/EnchantSpell.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/BossSummonHelper.h"
#include "chests_bosses/mobs/MobSummonHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "ui/behaviours/UIGenericBehaviours.h"

namespace {

/// The end effect acts once, as soon as it starts, and goes.
template <typename Act>
void OnStart(GameObject& root, Act act) {
  auto& trigger = root.AddComponent<OnEnableEventTrigger>();
  trigger.triggerOnStart = true;
  trigger.ResponseCallback += {trigger, [act](GameObject& object) {
                                 act();
                                 Destroy(object);
                               }};
}

}  // namespace

void RegisterMobEndEffects() {
  // A unicorn's magic enchants the block being dug for three extra blocks.
  Resources::RegisterTemplate("Mobs/UnicornEnd", [](GameObject& root) {
    auto& enchant = root.AddComponent<BlockEnchantHelper>();
    enchant.amountOfBlocksToAdd = 3;
    OnStart(root, [&enchant] { enchant.WhenActivated(); });
  });
  // A fallen queen's workers swarm out.
  Resources::RegisterTemplate("Mobs/BeeQueenEnd", [](GameObject& root) {
    auto& swarm = root.AddComponent<MobSpawnerHelper>();
    swarm.mobDataToSpawn = ContentRef<MobData>("mobdata_beehoney");
    OnStart(root, [&swarm] { swarm.SpawnMobsWithDelay(3); });
  });
  // Knocking over one of his creeps wakes Rududoze.
  Resources::RegisterTemplate("Mobs/CreepRududozeEnd", [](GameObject& root) {
    auto& summon = root.AddComponent<BossSummonHelper>();
    summon.bossTypeToSummon = BossType::Rududoze;
    OnStart(root, [&summon] { summon.SummonBoss(); });
  });
}
