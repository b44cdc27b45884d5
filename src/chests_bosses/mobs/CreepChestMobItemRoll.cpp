#include "chests_bosses/mobs/CreepChestMobItemRoll.h"

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ui/UIChestDiscoverAnimation.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"

void CreepChestMobItemRoll::Start() {
  if (ChestController::IsAlive()) {
    ChestController& chests = *ChestController::Instance();
    const ChestDiscoveryItem item = chests.DiscoverNextChest();
    if (item.chestEntity && chests.TryAddChest(item.chestEntity)) UIChestDiscoverAnimation::Present(item);
  }
  Destroy(Object());
}

void CreepChestMobItemRoll::Build(GameObject& root) { root.AddComponent<CreepChestMobItemRoll>(); }

void OcelotActivated::Start() {
  const StatusEffectManagerData* config = StatusEffectManagerData::Instance();
  const StatusEffectEntity* crit = config ? config->ocelotCritBuffStatusEffectEntity.Get() : nullptr;
  if (crit && StatusEffectController::IsAlive())
    StatusEffectController::Instance()->SetStatusEffect(*crit, CRIT_SECONDS, true);
  Invoke({this, [this] { Destroy(Object()); }}, CRIT_SECONDS);
}

void OcelotActivated::Build(GameObject& root) { root.AddComponent<OcelotActivated>(); }

void CreepBunnyMobItemRoll::Start() {
  if (GameData::IsAlive()) {
    GameData::Instance()->eggBundlesPending += 1;
    GameData::Instance()->CheckForPendingEggBundlesToShow();
  }
  Destroy(Object());
}

void CreepBunnyMobItemRoll::Build(GameObject& root) { root.AddComponent<CreepBunnyMobItemRoll>(); }
