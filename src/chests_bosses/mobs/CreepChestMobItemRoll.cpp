/*
 * Carries out what is left to do after certain mobs are defeated, in components that act from
 * Start and then destroy their own object. The chest and bunny parts hand their result to a
 * controller and go at once. The ocelot part has to outlive Start, because its object stays until
 * the timed burst is over.
 */
#include "chests_bosses/mobs/CreepChestMobItemRoll.h"

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ui/UIChestDiscoverAnimation.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "presentation/helpers/GameHelpers.h"

void CreepChestMobItemRoll::Start() {
  if (ChestController::IsAlive()) {
    ChestController& chests = *ChestController::Instance();
    const ChestDiscoveryItem item = chests.DiscoverNextChest();
    // The order matters: the discovery animation plays only once the chest has found a place, so a
    // full bar shows nothing.
    if (item.chestEntity && chests.TryAddChest(item.chestEntity)) UIChestDiscoverAnimation::Present(item);
  }
  Destroy(Object());
}

void CreepChestMobItemRoll::Build(GameObject& root) { root.AddComponent<CreepChestMobItemRoll>(); }

void OcelotActivated::Start() {
  if (!status) {
    auto* own = Object().GetComponent<StatusEffectHelper>();
    status = own ? *own : Object().AddComponent<StatusEffectHelper>();
  }
  if (!status->statusEffectEntity) {
    const StatusEffectManagerData* config = StatusEffectManagerData::Instance();
    status->statusEffectEntity = config ? config->ocelotCritBuffStatusEffectEntity.Get() : nullptr;
  }
  status->ApplyStatus(static_cast<int>(CRIT_SECONDS));
  // The wait equals the status length, 15 seconds for both, so the helper's object is not
  // destroyed while the burst still runs.
  Invoke({this, [this] { Destroy(Object()); }}, CRIT_SECONDS);
}

void OcelotActivated::Build(GameObject& root) {
  auto& ocelot = root.AddComponent<OcelotActivated>();
  // The burst is the configured crit effect, found when the end effect starts, once the content is loaded.
  ocelot.status = root.AddComponent<StatusEffectHelper>();
}

void CreepBunnyMobItemRoll::Start() {
  if (GameData::IsAlive()) {
    GameData::Instance()->eggBundlesPending += 1;
    GameData::Instance()->CheckForPendingEggBundlesToShow();
  }
  Destroy(Object());
}

void CreepBunnyMobItemRoll::Build(GameObject& root) { root.AddComponent<CreepBunnyMobItemRoll>(); }
