#include "mining/inventory/UIBlockDisplays.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Words.h"

namespace {

/// Hears every change of the inventory's counts: gains name their block, spending names none.
template <class T>
void Follow(T& display) {
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.BlockAddedEvent -= {display, &T::CountChanged};
  game.BlockAddedEvent += {display, &T::CountChanged};
  game.OnBlockSpentEvent -= {display, &T::UpdateState};
  game.OnBlockSpentEvent += {display, &T::UpdateState};
}

template <class T>
void Unfollow(T& display) {
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.BlockAddedEvent -= {display, &T::CountChanged};
  game.OnBlockSpentEvent -= {display, &T::UpdateState};
}

}  // namespace

void UIBlockCostDisplay::Setup(const BlockData& block, int64_t costToSet) {
  currentBlockData = &block;
  cost = costToSet;
  Follow(*this);
  UpdateState();
}

void UIBlockCostDisplay::UpdateState() {
  if (!currentBlockData || !costLoc) return;
  const bool enough = GameData::GetInventoryCount(*currentBlockData) >= cost;
  kit::Words(enough ? termEnough : termNotEnough, {{"NUM", std::to_string(cost)}}).ShowOn(*costLoc);
}

void UIBlockCostDisplay::CountChanged(const BlockData& block, int64_t /*count*/) {
  if (&block == currentBlockData) UpdateState();
}

void UIBlockCostDisplay::Unsubscribe() { Unfollow(*this); }

void UIBlockCostDisplay::OnDestroy() { Unsubscribe(); }

void UIBlockDisplay::Setup(const BlockData& block) {
  blockData = &block;
  Follow(*this);
  UpdateState();
}

void UIBlockDisplay::UpdateState() {
  if (!blockData) return;
  if (blockIcon) blockIcon->SetSprite(kit::PictureOf(blockData->Icon.Name()));
  if (blockAmountText) blockAmountText->SetText(std::to_string(GameData::GetInventoryCount(*blockData)));
}

void UIBlockDisplay::CountChanged(const BlockData& block, int64_t /*count*/) {
  if (&block == blockData) UpdateState();
}

void UIBlockDisplay::Unsubscribe() { Unfollow(*this); }

void UIBlockDisplay::OnDestroy() { Unsubscribe(); }
