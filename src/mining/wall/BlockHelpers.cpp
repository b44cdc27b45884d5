/*
 * Small components that tie blocks to the scene: weighted awards, a block's sprite, its wall
 * effect and its held count, plus a list of block ids. An award sums the weights, draws a roll,
 * picks entries and passes them to MobControllerNew. The wall effect and the count follow events,
 * subscribing in Start and unsubscribing in OnDestroy unless the world is quitting or the event's
 * owner is gone. Wall effects also share a static map keyed by block.
 */
#include "mining/wall/BlockHelpers.h"

#include <algorithm>

#include "chests_bosses/mobs/MobControllerNew.h"
#include "engine/art/Art.h"
#include "engine/canvas/Label.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "events/EventController.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"

// Leaves out the always-drop entries just as Pick does; if the two disagreed, the odds would no
// longer follow the weights.
int BlockAwardHelper::TotalWeight(const std::vector<BlockIndexQuantityMap>& list) {
  int total = 0;
  for (const BlockIndexQuantityMap& entry : list) {
    if (!entry.ShouldAlwaysDrop) total += entry.Weight;
  }
  return total;
}

// Takes each weight off the roll until one exceeds what is left. With weights 5, 3 and 2 the total
// is 10: a roll of 6 misses the first, becomes 1 and takes the second, which thus wins on 5 to 7.
// Always-drop entries leave the roll alone and are still gathered after the weighted one is found.
std::vector<const BlockIndexQuantityMap*> BlockAwardHelper::Pick(const std::vector<BlockIndexQuantityMap>& list,
                                                                 int roll) {
  std::vector<const BlockIndexQuantityMap*> picked;
  bool weightedTaken = false;
  for (const BlockIndexQuantityMap& entry : list) {
    if (entry.ShouldAlwaysDrop) {
      picked.push_back(&entry);
    } else if (!weightedTaken) {
      if (roll < entry.Weight) {
        picked.push_back(&entry);
        weightedTaken = true;
      } else {
        roll -= entry.Weight;
      }
    }
  }
  return picked;
}

const std::vector<BlockIndexQuantityMap>& BlockAwardHelper::ListNow() const {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  // The event list replaces the normal one rather than adding to it, even when it is empty.
  if (shouldAwardCurrencyDuringEvent && season && std::ranges::find(seasonEntities, season) != seasonEntities.end()) {
    return eventBlockTypeAward;
  }
  return blockTypeAward;
}

void BlockAwardHelper::AwardBlock(int amount) {
  const std::vector<BlockIndexQuantityMap>& list = ListNow();
  const int roll = ResourceManager::rand().Next(0, TotalWeight(list));
  const Vec3 from = Object().GetTransform().Position();
  // Pick returns pointers into the list, so the list must not change during this loop. Each picked
  // entry is awarded with the full amount.
  for (const BlockIndexQuantityMap* entry : Pick(list, roll)) {
    const BlockData* block = entry->blockData.Get();
    // An entry without a block still counts in the weights, so drawing it awards nothing.
    if (!block) continue;
    const int count = MobControllerNew::AwardBlocksFromMob(block, amount, entry->SkipMobDropAdder);
    MobControllerNew::BlockDropAnimation(block, count, from);
  }
}

void BlockDisplay::Setup(const BlockData* blockData) {
  if (blockSpriteRenderer && blockData && blockData->Icon.IsSet())
    blockSpriteRenderer->SetSprite(Art::Get(blockData->Icon.Name()));
}

void BlockEffectGameObject::Start() {
  // The map is keyed by block, so blockDataAffinity must be set before Start and stay the same
  // until OnDestroy looks it up.
  if (auto older = blockEffectsSpawned.find(blockDataAffinity); older != blockEffectsSpawned.end()) {
    if (older->second && older->second.Get() != &Object()) Destroy(*older->second);
    blockEffectsSpawned.erase(older);
  }
  blockEffectsSpawned[blockDataAffinity] = Object();
  if (BiomeController::IsAlive()) {
    BiomeController& biomes = *BiomeController::Instance();
    biomes.BlockMaterialUpdate -= {this, &BlockEffectGameObject::CheckForBlockUpdate};
    biomes.BlockMaterialUpdate += {this, &BlockEffectGameObject::CheckForBlockUpdate};
    biomes.BiomeChange -= {this, &BlockEffectGameObject::BiomeChangeUpdate};
    biomes.BiomeChange += {this, &BlockEffectGameObject::BiomeChangeUpdate};
  }
  CheckForBlockUpdate();
}

void BlockEffectGameObject::CheckForBlockUpdate() {
  const Biome* biome = BiomeController::CurrentBiome();
  const Block* current = biome ? biome->currentBlock.get() : nullptr;
  // No biome or no current block hides the effect.
  if (biomeChildEffect) biomeChildEffect->SetActive(current && current->blockData == blockDataAffinity);
}

void BlockEffectGameObject::BiomeChangeUpdate() { Destroy(Object()); }

void BlockEffectGameObject::OnDestroy() {
  // The entry may already belong to a newer effect for the same block, and then it stays. This
  // comes before the early return because the static map outlives the component.
  if (auto mine = blockEffectsSpawned.find(blockDataAffinity);
      mine != blockEffectsSpawned.end() && mine->second.Get() == &Object())
    blockEffectsSpawned.erase(mine);
  if (World::Get().IsQuitting() || !BiomeController::IsAlive()) return;
  BiomeController& biomes = *BiomeController::Instance();
  biomes.BlockMaterialUpdate -= {this, &BlockEffectGameObject::CheckForBlockUpdate};
  biomes.BiomeChange -= {this, &BlockEffectGameObject::BiomeChangeUpdate};
}

void BlockQuantityDisplay::Start() {
  if (GameData::IsAlive()) {
    GameData& game = *GameData::Instance();
    game.BlockAddedEvent += {this, &BlockQuantityDisplay::checkBlockQuantity};
    // A spend names no block, so any spend redraws the count.
    game.OnBlockSpentEvent += {this, &BlockQuantityDisplay::updateBlockQuantity};
  }
  updateBlockQuantity();
}

void BlockQuantityDisplay::OnEnable() { updateBlockQuantity(); }

void BlockQuantityDisplay::checkBlockQuantity(const BlockData& block, int64_t) {
  if (&block == blockDataToTrack) updateBlockQuantity();
}

void BlockQuantityDisplay::updateBlockQuantity() {
  // Prints plain digits: 12345, not the 12,345 of a block widget.
  if (quantityText && blockDataToTrack)
    quantityText->SetText(std::to_string(GameData::GetInventoryCount(*blockDataToTrack)));
}

void BlockQuantityDisplay::OnDestroy() {
  if (World::Get().IsQuitting() || !GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.BlockAddedEvent -= {this, &BlockQuantityDisplay::checkBlockQuantity};
  game.OnBlockSpentEvent -= {this, &BlockQuantityDisplay::updateBlockQuantity};
}

void BlockTrackerHelper::RemoveBlockFromBiome() {
  if (BlockLevelManager::IsAlive())
    BlockLevelManager::Instance()->RemoveBlockFromBiomeForBlockTracker(biomeData, blockData, amountToTrack);
}

std::vector<std::string> BlockIDDropdown::GetIDDropdown() {
  std::vector<std::string> ids;
  // Without a list of blocks the result is empty.
  if (const auto* blocks = FEntityManager::GetAllItemsOfType<BlockData>()) {
    for (const FEntity* block : *blocks) ids.push_back(block->id);
  }
  return ids;
}
