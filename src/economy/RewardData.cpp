#include "economy/RewardData.h"

#include <algorithm>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Math.h"
#include "engine/data/Numbers.h"
#include "foundation/FEntityManager.h"
#include "foundation/ItemDefinition.h"
#include "foundation/ItemManager.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "save/legacy/LegacyValues.h"

void RewardData::Collect() const { Collect(RunicRewardOrigins::Playfab); }

void RewardData::Collect(RunicRewardOrigins origin) const {
  switch (rewardType) {
    case RewardType::runic:
      RunicDust::Instance()->Award(Saturate<int32_t>(amount), origin);
      break;
    case RewardType::chest:
      if (ChestEntity* chest = chestEntityToAward()) chest->Award(std::max<int64_t>(1, Saturate<int64_t>(amount)));
      break;
    case RewardType::pickaxe:
      if (PickaxeData* pickaxe = pickaxeToAwardData(); pickaxe && pickaxe->IsLocked())
        PickaxeController::Instance()->UnlockPickaxe(*pickaxe, true);
      break;
    case RewardType::block:
      if (BlockData* block = FEntityManager::Get<BlockData>(blockDataId)) block->Award(Saturate<int64_t>(amount));
      break;
    case RewardType::other:
      if (ItemDefinition* item = ItemManager::GetItem(itemId))
        ItemManager::ProcessItem(*item, std::max(1, Saturate<int32_t>(amount)), "reward");
      break;
    case RewardType::ability:
    case RewardType::abilityList:
      AddAbilityCards();
      break;
  }
}

PickaxeData* RewardData::pickaxeToAwardData() const {
  // Payloads of older servers name the pickaxe by its old number only.
  const std::string& id = pickaxeDataId.empty() ? LegacyContent::PickaxeId(pickaxeToAward) : pickaxeDataId;
  return id.empty() ? nullptr : FEntityManager::Get<PickaxeData>(id);
}

ChestEntity* RewardData::chestEntityToAward() const {
  if (!chestEntityId.empty()) return FEntityManager::Get<ChestEntity>(chestEntityId);
  const ChestManagerData* config = ChestManagerData::Instance();
  return config ? config->GetChestEntityForOldEnum(chestSizeToAward) : nullptr;
}

std::vector<AbilityEntity*> RewardData::GetAbilityEntities() const {
  std::vector<AbilityEntity*> entities;
  if (rewardType == RewardType::ability) {
    if (const AbilityManagerData* config = AbilityManagerData::Instance())
      if (AbilityEntity* entity = config->GetAbilityEntityForEnum(ability)) entities.push_back(entity);
  } else if (rewardType == RewardType::abilityList) {
    for (const std::string& id : abilityList)
      if (AbilityEntity* entity = FEntityManager::Get<AbilityEntity>(id)) entities.push_back(entity);
  }
  return entities;
}

void RewardData::AddAbilityCards() const {
  if (!AbilityController::IsAlive()) return;
  for (const AbilityEntity* entity : GetAbilityEntities()) {
    if (Ability* target = AbilityController::Instance()->GetAbilityForEntity(entity))
      target->SetQuantity(Saturate<int32_t>(target->Quantity() + amount));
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
