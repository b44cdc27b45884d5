/*
 * Breaks a number of blocks through BlockLevelManager after a delay and tallies what broke. Spawn
 * fills in the numbers, Start launches the routine, and the routine subscribes CountBreak for as
 * long as it hits the wall. StopCounting ends the subscription, whether the run finishes or the
 * object is destroyed first.
 */
#include "presentation/particles/ExplodeBlocks.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/ResourceManager.h"
#include "ui/legacy/InventoryPop.h"

ExplodeBlocks* ExplodeBlocks::Spawn(int32_t blocks, float delay) {
  GameObject* made = Resources::Instantiate(TEMPLATE);
  auto* blast = made ? made->GetComponent<ExplodeBlocks>() : nullptr;
  if (!blast) return nullptr;
  // These must be set before Start runs, as the routine reads the delay when it begins.
  blast->BlocksToBreak = blocks;
  blast->DelayExplodeSeconds = delay;
  return blast;
}

void ExplodeBlocks::Start() { StartRoutine(Explode()); }

Routine ExplodeBlocks::Explode() {
  co_await Wait::Seconds(DelayExplodeSeconds);
  if (BlockLevelManager::IsAlive()) {
    counting = BlockLevelManager::Instance();
    m_blocksBroken.clear();
    // Removing the handler before adding it keeps it from being subscribed twice, which would
    // double the counts.
    counting->OnBlockBreak -= {this, &ExplodeBlocks::CountBreak};
    counting->OnBlockBreak += {this, &ExplodeBlocks::CountBreak};
    const std::string noTag;
    // The manager can go away during a wait, so the reference is tested again before each hit.
    for (int32_t i = 0; i < BlocksToBreak && counting; ++i) {
      counting->BlockLevelHit(-1, true, noTag, true, false);
      co_await Wait::Seconds(delayBetweenBreaks);
    }
    if (ResourceManager::inventoryPop) {
      for (const auto& [block, count] : m_blocksBroken) {
        if (block) ResourceManager::inventoryPop->TweenKillFeedPopCanvas(*block, count);
      }
    }
    StopCounting();
  }
  if (destroyWhenDone) Destroy(Object());
}

void ExplodeBlocks::CountBreak(const BlockData* block) {
  if (block) m_blocksBroken[block] += BlockLevelManager::CalculateBlockAdder(1, false, block);
}

void ExplodeBlocks::StopCounting() {
  // Does nothing once the reference is empty, so the call from OnDestroy after a finished run is
  // harmless.
  if (counting) counting->OnBlockBreak -= {this, &ExplodeBlocks::CountBreak};
  counting = {};
}

void ExplodeBlocks::OnDestroy() { StopCounting(); }

void RegisterExplodeBlocks() {
  Resources::RegisterTemplate(std::string(ExplodeBlocks::TEMPLATE),
                              [](GameObject& root) { root.AddComponent<ExplodeBlocks>().destroyWhenDone = true; });
}
