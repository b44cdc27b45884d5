#include "chests_bosses/chests/ui/ChestAnimationNew.h"

#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"

void ChestAnimationNew::SetupWithChestData(ChestDrops& drops) { m_drops = &drops; }

void ChestAnimationNew::ChestIntroComplete() { IntroComplete = true; }

void ChestAnimationNew::OpenChest() {
  if (!IntroComplete || ended) return;
  if (DropFinished) {
    EndChestAnimation();
    return;
  }
  DropStarted = true;
  DropStep();
}

void ChestAnimationNew::DropStep() {
  if (!m_drops) return;
  ChestDrops& drops = *m_drops;
  // Categories in the order they come out; each step takes one entry and removes it.
  if (!drops.generatedBlocks.empty()) {
    drops.generatedBlocks.erase(drops.generatedBlocks.begin());
    drops.blockQuantity.erase(drops.blockQuantity.begin());
  } else if (drops.companionPPSItem) {
    drops.companionPPSItem = nullptr;
  } else if (drops.genChestTreasure) {
    drops.genChestTreasure = nullptr;
  } else if (drops.genPickaxe) {
    drops.genPickaxe = nullptr;
  } else if (!drops.generatedAbilityEntities.empty()) {
    drops.generatedAbilityEntities.erase(drops.generatedAbilityEntities.begin());
    drops.abilityQuantity.erase(drops.abilityQuantity.begin());
  } else if (drops.skillPointsDrop) {
    drops.skillPointsDrop.reset();
  } else if (drops.enderPearlDrop) {
    drops.enderPearlDrop.reset();
  } else if (drops.runicDrop) {
    drops.runicDrop.reset();
  } else {
    DropFinished = true;
    return;
  }
  ++shown;
  // TODO(chests): the reward item flying out of the chest into the grid
  if (drops.numGenereatedItems() == 0) DropFinished = true;
}

void ChestAnimationNew::EndChestAnimation() {
  if (ended) return;
  ended = true;
  ChestAnimationNew* next = GameData::Instance()->OpenNextPendingChest(true);
  if (next) {
    next->Callback.insert(next->Callback.end(), Callback.begin(), Callback.end());
  } else {
    for (const auto& callback : Callback) callback();
    GameData::Instance()->ReturningFromChestAnimation();
  }
  Destroy(Object());
}

GameObject& BuildChestOpenScene(const ChestEntity& chest) {
  GameObject& root = GameObject::Create("ChestOpenScene");
  auto& animation = root.AddComponent<ChestAnimationNew>();
  // TODO(chests): the falling chest, the reward grid and the dimming, drawn above tutorial overlays
  (void)chest;
  animation.ChestIntroComplete();
  return root;
}
