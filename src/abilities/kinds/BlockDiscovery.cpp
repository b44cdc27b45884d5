/*
 * Picks random blocks by weight and puts the chosen one on the wall. BlockCandidates gathers the
 * blocks of the obtainable biomes, draws among them and places the result. Discovery draws several
 * different blocks and offers them in a popup; the randomizer draws one and shows it in a
 * roulette, placing it when that popup completes. Both read the number of extra copies from the
 * ability's stats before a popup opens and use it later, when the block is placed.
 */
#include "abilities/kinds/BlockDiscovery.h"

#include "abilities/ui/UIBlockDiscoveryPopup.h"
#include "engine/anim/Tween.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "presentation/particles/Emitters.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "ui/UIScreenManager.h"

namespace {

constexpr double SMOKE_SECONDS = 3, PLACE_AFTER_SECONDS = 0.3;
/// The new block takes this many blows of the best pickaxe.
constexpr double HEALTH_IN_BLOWS = 6;

}  // namespace

// Candidates.

void BlockCandidates::Collect(bool skipDisabled, bool walkAuthoredOrder) {
  // Cleared before the first early return, so without a biome controller the set is empty and Draw
  // gives none.
  BlockCollection = {};
  totalWeight = 0;
  if (!BiomeController::IsAlive()) return;
  const BiomeController& controller = *BiomeController::Instance();
  const std::vector<const BiomeData*> obtainable = BiomeController::GetBiomesThatAreCurrentlyObtainable();
  const auto isObtainable = [&obtainable](const BiomeData* biome) {
    return std::ranges::find(obtainable, biome) != obtainable.end();
  };
  std::vector<Biome*> biomes;
  // The order of the biomes matters: a block found in several of them is taken from the first one
  // walked, with the weight it has there.
  if (walkAuthoredOrder) {
    if (const BiomeManagerData* authored = BiomeManagerData::Instance()) {
      for (const ContentRef<BiomeData>& ref : authored->biomeDataCollection) {
        if (!isObtainable(ref.Get())) continue;
        if (Biome* biome = controller.GetBiome(ref.Get())) biomes.push_back(biome);
      }
    }
  } else {
    for (const auto& [definition, biome] : controller.BiomeCollection()) {
      if (isObtainable(definition)) biomes.push_back(biome.get());
    }
  }
  const BlockManagerData* catalogue = BlockManagerData::Instance();
  const BlockData* runic = catalogue ? catalogue->Runic.Get() : nullptr;
  for (Biome* biome : biomes) {
    for (const BlockPtr& block : biome->GetBlocksToRoll()) {
      if (!block || !block->blockData) continue;
      const BlockData* data = block->blockData;
      if (data == runic || data->IsSeasonal || BlockCollection.contains(data)) continue;
      if (skipDisabled && block->isDisabled) continue;
      BlockCollection.emplace(data, block);
      // The total has to stay the sum of the weights in the collection, as Draw picks within it.
      // Remove therefore subtracts what is added here.
      totalWeight += block->BlockCurrentWeight;
    }
  }
}

const BlockData* BlockCandidates::Draw() const {
  if (totalWeight <= 0) return nullptr;
  // Walks the blocks, taking each weight off the drawn number until one exceeds what is left. With
  // weights 5, 3 and 2 and a draw of 6, the first block fails and leaves 1, and 3 > 1 picks the
  // second. A block of weight 0 can't be picked. The total is capped before the cast, so a huge
  // sum doesn't overflow the int.
  int64_t draw = Chance::Range(0, static_cast<int>(std::min<int64_t>(totalWeight, INT32_MAX)));
  for (const auto& [data, block] : BlockCollection) {
    if (block->BlockCurrentWeight > draw) {
      block->UpdateStats();
      return data;
    }
    draw -= block->BlockCurrentWeight;
  }
  return nullptr;
}

void BlockCandidates::Remove(const BlockData* block) {
  const auto found = BlockCollection.find(block);
  if (found == BlockCollection.end()) return;
  // Has to come before the erase, which makes the iterator invalid. A block that is not in the
  // collection has already returned above and leaves the total alone.
  totalWeight -= found->second->BlockCurrentWeight;
  BlockCollection.erase(found);
}

void BlockCandidates::PlaceChosenBlock(const BlockData& block, int32_t extraCopies) {
  if (GameObject* smoke = Resources::Instantiate(BlockDiscoveryAbility::SMOKE_TEMPLATE)) {
    Tweens::Call(*smoke, SMOKE_SECONDS, {*smoke, [smoke] { Destroy(*smoke); }});
  }
  // Health follows the best pickaxe at this moment: a maximum damage of 50 gives 50 * 6 = 300.
  auto placed = std::make_shared<Block>(&block, PickaxeController::GetMaxDamage() * HEALTH_IN_BLOWS);
  const AchievementManagerData* named = AchievementManagerData::Instance();
  if (const AchievementEntity* rare = named ? named->findRareBlockWithAbilityAchievement.Get() : nullptr;
      rare && block.isRareBlock) {
    rare->Unlock();
  }
  if (!GameLogic::IsAlive()) return;
  GameLogic& logic = *GameLogic::Instance();
  // The block goes up 0.3 seconds later, behind the smoke. The callback holds its own share of the
  // block, which keeps it alive until then, and asks again whether the wall exists, since it may
  // be gone by that time.
  logic.Invoke({logic,
                [placed, extraCopies] {
                  if (!BlockLevelManager::IsAlive()) return;
                  // The wall takes its next block from the stack: one copy for now, the extras after it.
                  BlockLevelManager::AddBlocksToStack(placed, extraCopies + 1);
                  BlockLevelManager::ChangeCurrentBlock(placed);
                }},
               PLACE_AFTER_SECONDS);
}

// Discovery.

bool BlockDiscoveryAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  RollRandomBlockChoices();
  return true;
}

void BlockDiscoveryAbility::RollRandomBlockChoices() {
  RandomChosenBlocks.clear();
  additionalBlocks = 0;
  // Collected afresh on each roll, because the last roll removed its picks from the set. Disabled
  // blocks are kept here, while the randomizer leaves them out.
  candidates.Collect(false, true);
  while (static_cast<int32_t>(RandomChosenBlocks.size()) < CHOICES) {
    const BlockData* drawn = candidates.Draw();
    // With fewer candidates than CHOICES the set runs dry and the popup offers what was drawn.
    if (!drawn) break;
    RandomChosenBlocks.push_back(drawn);
    // Taking the drawn block out keeps the choices different from one another and lowers the total
    // for the next draw.
    candidates.Remove(drawn);
  }
  // The cast drops the fraction: 2.9 gives 2 extra copies.
  additionalBlocks = static_cast<int32_t>(GetAbilityStatTypeValue(AbilityStatType::AdditionalBlock));
  if (RandomChosenBlocks.empty() || !UIScreenManager::IsAlive()) return;
  if (auto* popup = UIScreenManager::Instance()->Show<UIBlockDiscoveryPopup>(UIBlockDiscoveryPopup::ScreenName)) {
    popup->SetupBlocks(RandomChosenBlocks);
    popup->parentAbility = *this;
  }
}

void BlockDiscoveryAbility::StartEffectForBlock(const BlockData& blockDataToSet) {
  BlockCandidates::PlaceChosenBlock(blockDataToSet, additionalBlocks);
}

void BlockDiscoveryAbility::BuildSmoke(GameObject& root) {
  GameObject& puff = GameObject::Create("Smoke", &root);
  puff.GetTransform().SetLocalPosition(Vec3(0, 0.3f, -1.5f));
  auto& smoke = puff.AddComponent<ParticleEmitter>();
  smoke.SetSharedMaterial(Emitters::SoftDot("Particles/Alpha"));
  // One burst with no steady rate. The last puff is gone after at most 0.6 + 1.6 = 2.2 seconds,
  // within SMOKE_SECONDS.
  Emitters::SetSpray(smoke, {.burst = 60,
                             .duration = 0.6f,
                             .lifetime = {0.8f, 1.6f},
                             .speed = {0.4f, 1.6f},
                             .size = {0.3f, 0.7f},
                             .radius = 1.6f,
                             .spread = 180,
                             .colorMin = Color::Hex(0x8a8296),
                             .colorMax = Color::Hex(0xe6e0f0)});
  smoke.SetPlayOnStart(true);
}

// Randomizer.

bool BlockRandomizerAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  RollRandomBlock();
  return true;
}

void BlockRandomizerAbility::RollRandomBlock() {
  // Kept in a field because the block is placed only after the roulette, in BlockEffectFinish.
  AdditionalBlocks = static_cast<int32_t>(GetAbilityStatTypeValue(AbilityStatType::AdditionalBlock));
  candidates.Collect(true, false);
  if (const BlockData* drawn = candidates.Draw()) StartEffectForBlock(*drawn);
}

void BlockRandomizerAbility::StartEffectForBlock(const BlockData& blockData) {
  // Stored before the roulette opens, as BlockEffectFinish gets no argument and takes the block
  // from here. The result is settled by now; the popup is only told which block it is.
  randomizedBlock = &blockData;
  if (!UIScreenManager::IsAlive()) return;
  auto* roulette = UIScreenManager::Instance()->Show<UIBlockRoullettePopup>(UIBlockRoullettePopup::ScreenName);
  if (!roulette) return;
  roulette->SetBlock(blockData);
  roulette->OnPopupComplete += {this, &BlockRandomizerAbility::BlockEffectFinish};
}

void BlockRandomizerAbility::BlockEffectFinish() {
  if (randomizedBlock) BlockCandidates::PlaceChosenBlock(*randomizedBlock, AdditionalBlocks);
}
