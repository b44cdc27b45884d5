#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class BlockData;
class Image;
class Label;

/// A price in blocks: the amount, worded by one term while the player holds enough and by another while not. It
/// follows the player's count as it changes, through `BlockCurrencyManager`. The ascension skills show their price in
/// crystals with it.
class UIBlockCostDisplay : public Component {
 public:
  Ref<Label> costLoc;
  std::string termEnough = "BLOCKS/CostEnough";
  std::string termNotEnough = "BLOCKS/CostNotEnough";

  void Setup(const BlockData& block, int64_t costToSet);
  void UpdateState();

 protected:
  void OnDestroy() override;

 private:
  void Unsubscribe();

  const BlockData* currentBlockData = nullptr;
  int64_t cost = 0;
};

/// A block's icon with how many the player owns, kept up to date through `BlockCurrencyManager`. The ascension tab
/// shows the crystals to spend with it.
class UIBlockDisplay : public Component {
 public:
  Ref<Image> blockIcon;
  Ref<Label> blockAmountText;

  void Setup(const BlockData& block);
  void UpdateState();

 protected:
  void OnDestroy() override;

 private:
  void Unsubscribe();

  const BlockData* blockData = nullptr;
};
