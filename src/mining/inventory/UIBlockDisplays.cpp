/*
 * Keeps two labels in step with the player's block count by subscribing UpdateState to
 * BlockCurrencyManager. Setup can be called again to show another block, and each component drops
 * its subscription when destroyed.
 */
#include "mining/inventory/UIBlockDisplays.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "game/GameData.h"
#include "mining/BlockCurrencyManager.h"
#include "mining/BlockData.h"
#include "progression/ascension/AscensionController.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Words.h"

namespace {

/// What the player holds of a block; the ascension crystals keep their own balance, apart from the block records.
int64_t Owned(const BlockData& block) {
  // The type decides, so crystals are recognised whichever AscensionBlockData is passed.
  if (dynamic_cast<const AscensionBlockData*>(&block)) return AscensionController::GetAmountOfAscensionCrystals();
  return GameData::GetInventoryCount(block);
}

}  // namespace

void UIBlockCostDisplay::Setup(const BlockData& block, int64_t costToSet) {
  // Must come before currentBlockData changes, because the old subscription is found through the
  // old block.
  Unsubscribe();
  currentBlockData = &block;
  cost = costToSet;
  BlockCurrencyManager::Instance()->SubscribeToUpdates(&block, {this, &UIBlockCostDisplay::UpdateState}, true);
}

void UIBlockCostDisplay::UpdateState() {
  if (!currentBlockData || !costLoc) return;
  // Holding exactly the price is enough: at a cost of 5, five blocks give termEnough and four give
  // termNotEnough.
  const bool enough = Owned(*currentBlockData) >= cost;
  kit::Words(enough ? termEnough : termNotEnough, {{"NUM", std::to_string(cost)}}).ShowOn(*costLoc);
}

void UIBlockCostDisplay::Unsubscribe() {
  // Does nothing before the first Setup, or once the manager is gone at shutdown.
  if (currentBlockData && BlockCurrencyManager::IsAlive())
    BlockCurrencyManager::Instance()->UnsubscribeFromUpdates(currentBlockData,
                                                             {this, &UIBlockCostDisplay::UpdateState});
}

void UIBlockCostDisplay::OnDestroy() { Unsubscribe(); }

void UIBlockDisplay::Setup(const BlockData& block) {
  Unsubscribe();
  blockData = &block;
  BlockCurrencyManager::Instance()->SubscribeToUpdates(&block, {this, &UIBlockDisplay::UpdateState}, false);
  // Draws the current count straight away, without waiting for a change.
  UpdateState();
}

void UIBlockDisplay::UpdateState() {
  if (!blockData) return;
  // Icon and amount are optional and tested separately, so a display may have just one.
  if (blockIcon) blockIcon->SetSprite(kit::PictureOf(blockData->Icon.Name()));
  if (blockAmountText) blockAmountText->SetText(std::to_string(Owned(*blockData)));
}

void UIBlockDisplay::Unsubscribe() {
  if (blockData && BlockCurrencyManager::IsAlive())
    BlockCurrencyManager::Instance()->UnsubscribeFromUpdates(blockData, {this, &UIBlockDisplay::UpdateState});
}

void UIBlockDisplay::OnDestroy() { Unsubscribe(); }
