#include "economy/RewardData.h"

#include <algorithm>

#include "chests_bosses/ChestEntity.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Math.h"
#include "engine/data/Numbers.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"

void RewardData::Collect() const { Collect(RunicRewardOrigins::Playfab); }

void RewardData::Collect(RunicRewardOrigins origin) const {
  switch (rewardType) {
    case RewardType::runic:
      RunicDust::Instance()->Award(Saturate<int32_t>(amount), origin);
      break;
    case RewardType::chest:
      // TODO(chests): the chest of chestSizeToAward for a reward that names no chest
      if (ChestEntity* chest = FEntityManager::Get<ChestEntity>(chestEntityId))
        chest->Award(std::max<int64_t>(1, Saturate<int64_t>(amount)));
      break;
    case RewardType::pickaxe:
      if (PickaxeData* pickaxe = FEntityManager::Get<PickaxeData>(pickaxeDataId); pickaxe && pickaxe->IsLocked())
        PickaxeController::Instance()->UnlockPickaxe(*pickaxe, true);
      break;
    case RewardType::block:
      if (BlockData* block = FEntityManager::Get<BlockData>(blockDataId)) block->Award(Saturate<int64_t>(amount));
      break;
    case RewardType::other:
      // TODO(items): grant the item of itemId through the item manager
      break;
    case RewardType::ability:
    case RewardType::abilityList:
      // TODO(abilities): add `amount` to the quantity of the ability, or of each ability of abilityList
      break;
  }
}

std::string RewardData::ToJson() const { return ::ToJson(*this, JsonOptions::Save()); }

RewardData RewardData::FromJson(std::string_view json, std::string_view sourceName) {
  RewardData reward;
  ::FromJson(json, reward, JsonOptions::Save(), sourceName);
  return reward;
}

std::string RewardData::GenerateHashString(const std::vector<RewardData>& rewards) {
  std::string text;
  for (const RewardData& reward : rewards) {
    text += EnumName(reward.rewardType);
    text += EnumName(reward.chestSizeToAward);
    text += EnumName(reward.blockToAward);
    text += std::to_string(reward.pickaxeToAward);
    text += reward.blockDataId;
    if (!reward.pickaxeDataId.empty()) text += reward.pickaxeDataId;
    text += EnumName(reward.ability);
    text += NumberText(reward.amount);
    if (!reward.itemId.empty()) text += reward.itemId;
    for (const std::string& ability : reward.abilityList) text += ability;
  }
  return text;
}
