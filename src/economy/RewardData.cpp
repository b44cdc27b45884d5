#include "economy/RewardData.h"

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Math.h"
#include "engine/data/Numbers.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "mining/BlockData.h"

void RewardData::Collect() const {
  switch (rewardType) {
    case RewardType::runic:
      // Rewards come through the inbox and the backend, so their runic dust counts as granted by it.
      RunicDust::Instance()->Award(Saturate<int32_t>(amount), RunicRewardOrigins::Playfab);
      break;
    case RewardType::chest:
      // TODO(chests): queue the chest of chestEntityId, or of chestSizeToAward, `amount` times at least once
      break;
    case RewardType::pickaxe:
      // TODO(pickaxes): unlock the pickaxe of pickaxeDataId
      break;
    case RewardType::block:
      if (const BlockData* block = FEntityManager::Get<BlockData>(blockDataId)) {
        GameData::AddBlockToInventory(*block, ToLong(amount));
      }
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
