/*
 * Turns a stored reward into what the player receives, and into the name and picture shown for it.
 * Collect, GetTerm and GetIcon each switch on rewardType and read just the fields of that type, so
 * the other fields may hold defaults. Chests, pickaxes and abilities are found through shared
 * helpers, which keeps the reward shown in step with the reward paid. When a lookup finds nothing,
 * Collect pays nothing and the display methods give an empty result.
 */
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
#include "foundation/Localizer.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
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
      // Gives at least one chest: an amount of 0, which is the default, still pays 1. Runic dust
      // and blocks have no such minimum.
      if (ChestEntity* chest = chestEntityToAward()) chest->Award(std::max<int64_t>(1, Saturate<int64_t>(amount)));
      break;
    case RewardType::pickaxe:
      // The amount plays no part here, and a pickaxe that is already unlocked pays nothing. A
      // caller that wants to give something in its place has to change the reward before
      // collecting it.
      if (PickaxeData* pickaxe = pickaxeDataToAward(); pickaxe && pickaxe->IsLocked())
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

PickaxeData* RewardData::pickaxeDataToAward() const {
  // Payloads of older servers name the pickaxe by its old number only.
  const std::string& id = pickaxeDataId.empty() ? LegacyContent::PickaxeId(pickaxeToAward) : pickaxeDataId;
  // The id is empty when neither field names a pickaxe, and then no lookup is made.
  return id.empty() ? nullptr : FEntityManager::Get<PickaxeData>(id);
}

ChestEntity* RewardData::chestEntityToAward() const {
  // A given id decides alone: if it finds no chest, the old number is not tried. That is why
  // SetRewardToChest has to clear the id for its number to count.
  if (!chestEntityId.empty()) return FEntityManager::Get<ChestEntity>(chestEntityId);
  const ChestManagerData* config = ChestManagerData::Instance();
  if (!config) return nullptr;
  ChestEntity* chest = config->GetChestEntityForOldEnum(chestSizeToAward);
  // The plain super magical chest is gone; the one the game still has stands in for it, so that the rewards turned
  // into it still pay.
  if (!chest && chestSizeToAward == ChestSize::supermagical) chest = config->superMagicalPremiumChestEntity.Get();
  return chest;
}

// Ids that find no ability are skipped, so the result can be shorter than abilityList or empty.
// Order and repeats are kept: an id listed twice with an amount of 5 gets 5 cards twice, 10 in
// all.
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

std::string RewardData::GetTerm() const {
  const FEntity* subject = nullptr;
  switch (rewardType) {
    case RewardType::runic:
      subject = BlockManagerData::Instance()->Runic.Get();
      break;
    case RewardType::chest:
      subject = chestEntityToAward();
      break;
    case RewardType::pickaxe:
      subject = pickaxeDataToAward();
      break;
    case RewardType::block:
      subject = FEntityManager::Get<BlockData>(blockDataId);
      break;
    case RewardType::other:
      // An item without a name key leaves the subject unset, so it ends in the empty term like an
      // unknown item.
      if (const ItemDefinition* item = ItemManager::GetItem(itemId); item && !item->NameKey.empty())
        return item->NameKey;
      break;
    case RewardType::ability:
    case RewardType::abilityList:
      // Just the first ability found gives the name, and likewise the picture in GetIcon, though
      // collecting adds cards for the whole list.
      if (const std::vector<AbilityEntity*> abilities = GetAbilityEntities(); !abilities.empty())
        subject = abilities.front();
      break;
  }
  return subject ? subject->NameKey() : std::string(Localizer::EMPTY_TERM);
}

std::string RewardData::GetIcon() const {
  switch (rewardType) {
    case RewardType::runic:
      if (const BlockData* runic = BlockManagerData::Instance()->Runic.Get()) return runic->Icon.Name();
      break;
    case RewardType::chest:
      if (const ChestEntity* chest = chestEntityToAward()) return chest->chestSprite.Name();
      break;
    case RewardType::pickaxe:
      if (const PickaxeData* pickaxe = pickaxeDataToAward())
        return PickaxeController::GetPickaxePicture(*pickaxe, true);
      break;
    case RewardType::block:
      if (const BlockData* block = FEntityManager::Get<BlockData>(blockDataId)) return block->Icon.Name();
      break;
    case RewardType::other:
      if (const ItemDefinition* item = ItemManager::GetItem(itemId)) return item->Icon.Name();
      break;
    case RewardType::ability:
    case RewardType::abilityList:
      if (const std::vector<AbilityEntity*> abilities = GetAbilityEntities(); !abilities.empty())
        return abilities.front()->abilityIcon.Name();
      break;
  }
  return {};
}

void RewardData::SetRewardToSmallMythicalChest() {
  SetRewardToChest(ChestSize::supermagical);
  // SetRewardToChest keeps the amount, so it is replaced here; otherwise a reward of 500 runic
  // dust would turn into 500 chests.
  amount = 1;
}

void RewardData::SetRewardToChest(ChestSize size) {
  rewardType = RewardType::chest;
  chestSizeToAward = size;
  // The chest is named by its old number from now on.
  chestEntityId.clear();
}

void RewardData::SetRewardToAbility(const AbilityEntity& entity) {
  rewardType = RewardType::ability;
  ability = entity.abilityType;
  // The list is not read for a single ability, but it would still be saved and would still add to
  // the text of GenerateHashString.
  abilityList.clear();
}

void RewardData::AddAbilityCards() const {
  if (!AbilityController::IsAlive()) return;
  for (const AbilityEntity* entity : GetAbilityEntities()) {
    // The amount is a double, so the sum is formed as a double and narrowed afterwards; adding to
    // a large quantity cannot wrap around int32_t.
    if (Ability* target = AbilityController::Instance()->GetAbilityForEntity(entity))
      target->SetQuantity(Saturate<int32_t>(target->Quantity() + amount));
  }
}

// Writing and reading use the same Save options, so the two must be changed together.
std::string RewardData::ToJson() const { return ::ToJson(*this, JsonOptions::Save()); }

RewardData RewardData::FromJson(std::string_view json, std::string_view sourceName) {
  RewardData reward;
  ::FromJson(json, reward, JsonOptions::Save(), sourceName);
  return reward;
}

// The order of the fields and the way each is written make up the text, so changing either gives
// the same rewards a different hash. Fields that the reward type does not use are included with
// their defaults: a plain runic reward also carries its old chest, block, pickaxe and ability
// values. Nothing separates the fields or the rewards.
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
