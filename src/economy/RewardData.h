#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "abilities/AbilitySaveData.h"
#include "chests_bosses/ChestSaveData.h"
#include "engine/data/Archive.h"
#include "mining/BlockSaveData.h"

class AbilityEntity;
class ChestEntity;
class PickaxeData;
enum class RunicRewardOrigins : int32_t;

// Rewards and store bookkeeping kept in the save.

/// What kind of thing a reward grants.
ENUM(RewardType, int32_t, runic, chest, pickaxe, block, other, abilityList, ability)

/// One reward: runic dust, a chest, a pickaxe, blocks, an item or abilities. Its fields are its JSON form, as the
/// inbox and older saves keep it.
struct RewardData {
  /// Grants the reward now. Rewards come through the inbox and the backend, so their runic dust counts as granted by
  /// it.
  void Collect() const;
  /// Grants it as a reward of `origin`.
  void Collect(RunicRewardOrigins origin) const;
  /// The reward as JSON, and back; reading throws `DataError` naming `sourceName` for text that is no reward.
  std::string ToJson() const;
  static RewardData FromJson(std::string_view json, std::string_view sourceName);
  /// The text that older saves hash for a list of rewards; empty for an empty list.
  static std::string GenerateHashString(const std::vector<RewardData>& rewards);
  /// The chest named by id, else the kind of the old chest number; none when neither is known.
  ChestEntity* chestEntityToAward() const;
  /// The pickaxe given: by its id, or else by its old number. None when neither names one.
  PickaxeData* pickaxeDataToAward() const;
  /// The abilities whose cards an ability reward adds: the one of the old ability number, or those of the list.
  std::vector<AbilityEntity*> GetAbilityEntities() const;
  /// The term naming what the reward gives (runic dust, the chest, pickaxe, block, item or first ability), or the
  /// empty term when that is unknown.
  std::string GetTerm() const;
  /// The picture of what it gives; empty when there is none.
  std::string GetIcon() const;

  /// Turns the reward into one supermagical chest, as a pickaxe already owned is replaced.
  void SetRewardToSmallMythicalChest();
  /// Turns it into chests of that old number, keeping the amount.
  void SetRewardToChest(ChestSize size);
  /// Turns it into cards of that ability, keeping the amount.
  void SetRewardToAbility(const AbilityEntity& entity);

  RewardType rewardType = RewardType::runic;
  double amount = 0;
  /// Old chest number.
  ChestSize chestSizeToAward = ChestSize::iron;
  /// Old block id.
  BlockIndex blockToAward = BlockIndex::Dirt;
  /// Old pickaxe number, for payloads that give no `pickaxeDataId`.
  int32_t pickaxeToAward = 0;
  std::string blockDataId;
  std::string pickaxeDataId;
  std::string chestEntityId;
  AbilityType ability = AbilityType::Drill;
  std::string itemId;
  std::vector<std::string> abilityList;

  void Describe(Archive& archive) {
    archive("rewardType", rewardType);
    archive("amount", amount);
    archive("chestSizeToAward", chestSizeToAward);
    archive("blockToAward", blockToAward);
    archive("pickaxeToAward", pickaxeToAward);
    archive("blockDataId", blockDataId);
    archive("pickaxeDataId", pickaxeDataId);
    archive("chestEntityId", chestEntityId);
    archive("ability", ability);
    archive("itemId", itemId);
    archive("abilityList", abilityList);
  }

 private:
  void AddAbilityCards() const;
};

/// A running special offer.
struct SpecialOfferSaveData {
  int32_t TimeRemaining = 0;
  /// The store product, kept as its number.
  int32_t SpecialOfferIAP = 0;

  void Describe(Archive& archive) {
    archive("TimeRemaining", TimeRemaining);
    archive("SpecialOfferIAP", SpecialOfferIAP);
  }
};

/// Adverts watched toward an item priced in adverts.
struct AdCostSaveData {
  std::string AdCostId;
  int32_t AdsWatched = 0;

  void Describe(Archive& archive) {
    archive("AdCostId", AdCostId);
    archive("AdsWatched", AdsWatched);
  }
};
