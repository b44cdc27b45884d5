#include "chests_bosses/mobs/CreepChestMobItemRoll.h"

#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ui/UIChestDiscoverAnimation.h"
#include "engine/scene/GameObject.h"

void CreepChestMobItemRoll::Start() {
  if (ChestController::IsAlive()) {
    ChestController& chests = *ChestController::Instance();
    const ChestDiscoveryItem item = chests.DiscoverNextChest();
    if (item.chestEntity && chests.TryAddChest(item.chestEntity)) UIChestDiscoverAnimation::Present(item);
  }
  Destroy(Object());
}

void CreepChestMobItemRoll::Build(GameObject& root) { root.AddComponent<CreepChestMobItemRoll>(); }
