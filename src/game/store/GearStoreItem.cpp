/*
 * Decides what a gear store row offers, what it costs and what happens when it is bought.
 * `UpdateItem` picks the updater for the row's type, which either marks the row `skipped` or fills
 * in its price and texts; the cost labels are then worked out from that price. `AttemptPurchase`
 * pays along a path of the same type, updates the row again so that it offers the next level, and
 * only then tells the listeners. Store power-ups differ: they are paid for in a confirmation
 * popup. The free functions supply tier names and colours, price building and the row order.
 */
#include "game/store/GearStoreItem.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "activities/machines/MythicalBlockController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "engine/data/Enum.h"
#include "engine/data/Numbers.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemSaveData.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreManager.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

std::string ItemTiers::GetTierName(int32_t tier) {
  // Tiers 1 to 150 have a term each. Any other number, 0 and below included, takes the shared term
  // with its first mark replaced by the number; a text without the mark is returned as it is.
  if (tier >= 1 && tier <= 150) return Terms::Get("TIER/T" + std::to_string(tier));
  std::string text = Terms::Get("TIER/T_BEYOND");
  const std::string mark = "{[NUM]}";
  if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), std::to_string(tier));
  return text;
}

Color ItemTiers::GetTierColor(int32_t tier) {
  if (tier < 0) return Color::White;
  // The two seeds start the chain of colours. As tier 0 is in the map and nothing is removed,
  // there is always an entry to step back to for a tier not yet worked out.
  static std::map<int32_t, Color> cache = {{0, Color{1, 1, 1, 0}}, {1, Color{0, 1, 1, 1}}};
  if (const auto found = cache.find(tier); found != cache.end()) return found->second;
  // Each tier is the one before it shifted, so the walk starts from the highest tier worked out so far.
  auto from = std::prev(cache.upper_bound(tier));
  // The hue moves by 0.27 and wraps at 1; only a wrap touches the saturation, and only a
  // saturation overflow touches the brightness. Tier 1 has hue 0.5 with both others at 1, so tier
  // 2 has hue 0.77. Tier 3 reaches 1.04 and wraps to 0.04, its saturation goes 1.05 to 0.45 and
  // its brightness 1.05 to 0.55.
  for (int32_t next = from->first + 1; next <= tier; ++next) {
    Hsv hsv = from->second.ToHsv();
    hsv.h += 0.27f;
    if (hsv.h > 1) {
      hsv.h -= 1;
      hsv.s += 0.05f;
      if (hsv.s > 1) {
        hsv.s -= 0.6f;
        hsv.v += 0.05f;
        if (hsv.v > 1) hsv.v -= 0.5f;
      }
    }
    // Each step is stored, so the map has no gaps and a later call for a higher tier goes on from
    // here.
    from = cache.emplace(next, Color::FromHsv(hsv)).first;
  }
  return from->second;
}

PPSGear::Textures PPSGear::GetTextures(const PPSItem& item, int32_t tierToSet) {
  // `tierToSet` is one above the tier whose colour is used: 2 gives the colour of tier 1, and
  // anything lower is plain white.
  return {item.itemSprite.Name(), tierToSet < 2 ? Color::White : ItemTiers::GetTierColor(tierToSet - 1)};
}

ItemCost PPSGear::GetCostForPPS(const PPSItem& item) {
  const int32_t tier = item.GetTier();
  // The override applies only to the first purchase, at tier 0. From tier 1 on, the curve starts
  // from the regular `blockCost`.
  const int32_t base = tier == 0 && item.hasFirstTimeItemCostOverride ? item.firstTimeBlockCost : item.blockCost;
  // The curve counts from 1, so the tier held is raised by one: an item at tier 0 is priced at
  // level 1, which is the base price itself.
  return ItemCost(item.blockDataCost.Get(), ItemCostTiers::ScaledCostForItem(base, tier + 1, true), true, true);
}

ItemCost PPSBiomeItems::GetCost(const PPSItem& item) {
  const int32_t level = item.GetLevel() + 1;
  return ItemCost(item.blockDataCost.Get(), ItemCostTiers::ScaledCostForItem(item.blockCost, level, true), true, true);
}

bool PaidInBlockOfBiomeNotUpgraded(const PPSItem& item) {
  const BlockData* price = item.blockDataCost.Get();
  if (!price || !price->isUpgradedBiomeBlock) return false;
  const BiomeData* biome = price->biomeDataAffinity.Get();
  const SkillEntity* upgrade = biome ? biome->skillEntityForBiomeUpgrade.Get() : nullptr;
  // A block without a biome, or a biome without an upgrade skill, counts as not upgraded, so what
  // it prices is held back.
  return !(upgrade && upgrade->IsUnlocked());
}

namespace {

/// One level of a seasonal treasure; one that brings runic dust pays it too.
bool AttemptTreasurePurchase(const PPSItem& item, const ItemCost& price) {
  // Payment comes first: a refusal returns before any dust or level has been given.
  if (!GameData::AttemptToSpendCurrency(price, "gear:" + item.id)) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  if (item.doesAwardRunic) {
    // The 50 here, in the particle burst below and in the "+50 Runic" label of
    // `UpdateSeasonalTreasure` are separate literals and have to change together.
    if (RunicDust::IsAlive()) RunicDust::Instance()->Award(50, RunicRewardOrigins::BossRushEvent);
    AudioManager::Play(AudioLabel::IAPBuy, 0);
    // At the lowest quality there is no shower: the runic pile pulses instead.
    if (!RunicPurchasedParticleSystem::Spawn(50) && ResourceManager::imagePulse)
      ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf("ui/runic"), 0, {});
  }
  PPSItemManager::IncrementItem(item, 1, false);
  AudioManager::Play(AudioLabel::ChestItemSpecial, 0);
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
  return true;
}

}  // namespace

GearStoreItem::GearStoreItem(ItemType type, PPSItemModel* model) : iType(type), ppsItemModel(model) { UpdateItem(); }

bool GearStoreItem::affordable() const {
  // A row without a price counts as affordable, which also places it among the affordable rows in
  // `GearStoreOrder`.
  if (!iCost) return true;
  return iCost->Holdings() >= iCost->cost();
}

void GearStoreItem::UpdateItem() {
  // Cleared on each update so that a row hidden earlier can come back once its conditions are met.
  // The updaters only ever set it.
  skipped = false;
  const PPSItem* item = ppsItemModel ? ppsItemModel->ppsItem : nullptr;
  if (!item) {
    skipped = true;
    return;
  }
  if (item->hasAscensionLevelRequirement && item->ascensionLevelRequirement > AscensionController::Level()) {
    skipped = true;
    return;
  }
  switch (iType) {
    case ItemType::Equipment:
      UpdateEquipment();
      break;
    case ItemType::BiomeSpecific:
      UpdateBiomeItem();
      break;
    case ItemType::BossPPSItem:
      UpdateBossItem();
      break;
    case ItemType::SeasonalTreasure:
      UpdateSeasonalTreasure();
      break;
    case ItemType::MythicalItem:
      UpdateMythicalMachine();
      break;
    case ItemType::StorePowerup:
      UpdateStorePowerup();
      break;
    default:
      skipped = true;
      break;
  }
  // A skipped row returns before its labels are refreshed and may still hold an old price, so
  // `skipped` has to be checked before `iCost` is used.
  if (skipped) return;
  // Stays set until the first update that is not skipped, so texts written only on the first load
  // are still written for a row that starts out hidden.
  firstLoad = false;
  UpdateCostProgress();
}

void GearStoreItem::UpdateEquipment() {
  PPSEquipmentModel* chain = ppsItemModel->parentPPSEquipment;
  if (!chain) {
    skipped = true;
    return;
  }
  // The chain is asked again on every update, not only when the shown item's level moved: a row skipped while
  // its chain had nothing to sell, or shown from a stale item, must come back with the item the chain sells now.
  PPSItemModel* next = chain->GetNextPPSItemAvailable();
  if (!next) {
    skipped = true;
    return;
  }
  // The row moves along its chain: from here on the model is the item sold now, which may not be
  // the one the row was made with.
  ppsItemModel = next;
  const PPSItem& item = *ppsItemModel->ppsItem;
  const int32_t tier = ppsItemModel->GetTier();
  // An item beyond the prestige level waits for the next prestige.
  if (PrestigeController::Level() < tier) {
    // At prestige 1 an item of tier 1 is still sold, while one of tier 2 hides the row.
    skipped = true;
    return;
  }
  if (PaidInBlockOfBiomeNotUpgraded(item)) {
    skipped = true;
    return;
  }
  level = ppsItemModel->ppsItemSaveData->level;
  nextLevel = level + 1;
  const std::string chainName = chain->ppsEquipmentData->NameLocalized();
  const std::string material = Terms::Get(item.gearTierTerm.Name());
  if (tier >= 1) {
    multiTerms = {ItemTiers::GetTierName(tier), material, chainName};
  } else {
    multiTerms = {material, chainName};
  }
  iCost = PPSGear::GetCostForPPS(item);
  // `GetTextures` takes one more than the tier whose colour it returns, hence the + 1: an item at
  // tier 1 glows in the colour of tier 1.
  GlowColor = PPSGear::GetTextures(item, tier + 1).glow;
  shouldGlow = tier > 0;
  subLabel = GUIUtil::PlusPPS(item.itemDamage);
  fullsizeRow = item.itemDamage == 0;
}

void GearStoreItem::UpdateBiomeItem() {
  const PPSItem& item = *ppsItemModel->ppsItem;
  const int32_t saved = ppsItemModel->ppsItemSaveData->level;
  // The cap is the number of levels that can be held: at prestige 2 it is 3, so the row sells up
  // to level 3 and is hidden once that is saved. Ascension items count ascension levels in the
  // same way.
  const int32_t cap =
      item.IsAscensionItem ? static_cast<int32_t>(AscensionController::Level()) + 1 : PrestigeController::Level() + 1;
  const bool limited = item.hasLimitedLevels && saved >= item.levelLimit;
  const BiomeData* biome = item.biomeData.Get();
  bool reachable = item.showAlwaysForBiomeItem;
  if (!reachable && biome) {
    if (BiomeController::IsBiomeSpecialNonCannon(*biome)) {
      // Outside the main chain a biome item shows once some of its price has been found.
      const BlockData* price = item.blockDataCost.Get();
      reachable = price && GameData::GetInventoryCount(*price) >= 1;
    } else {
      reachable = BiomeController::IsBiomeUnlocked(*biome) &&
                  (!biome->IsPrestigeBiome || PrestigeController::Level() >= biome->PrestigeRequiredToUnlock);
    }
  }
  // The row waits only when the item's own biome has an upgrade as well; otherwise a price in an
  // upgraded block does not hide it.
  const bool waitsForUpgrade = PaidInBlockOfBiomeNotUpgraded(item) && biome && biome->hasBiomeUpgrade;
  if (!reachable || waitsForUpgrade || limited || saved >= cap) {
    skipped = true;
    return;
  }
  level = saved;
  nextLevel = saved + 1;
  multiTerms = level >= 1 ? std::vector<std::string>{item.NameLocalized(), std::to_string(nextLevel)}
                          : std::vector<std::string>{item.NameLocalized()};
  const auto rate = [&item](int32_t atLevel) {
    // The total is cut to a whole number at each level before the difference is taken, so the gain
    // shown can vary between levels. With `itemDamage` 2.5, level 1 gives 2 and level 2 gives 5,
    // so the second level shows a gain of 3.
    return static_cast<int64_t>(item.itemDamage * static_cast<float>(atLevel));
  };
  subLabel = GUIUtil::PlusPPS(static_cast<double>(rate(nextLevel) - rate(level)));
  iCost = PPSBiomeItems::GetCost(item);
}

void GearStoreItem::UpdateBossItem() {
  const PPSItem& item = *ppsItemModel->ppsItem;
  if (!item.ShowInStore()) {
    skipped = true;
    return;
  }
  level = ppsItemModel->ppsItemSaveData->level;
  nextLevel = level + 1;
  multiTerms = level >= 1 ? std::vector<std::string>{item.NameLocalized(), std::to_string(nextLevel)}
                          : std::vector<std::string>{item.NameLocalized()};
  // The gain is the difference between two level values, as the item's value need not grow by the
  // same amount each level.
  const double gain = item.GetPPSItemValueForLevel(nextLevel) - item.GetPPSItemValueForLevel(level);
  subLabel = GUIUtil::PlusPPS(gain);
  // The boss's price grows with its own levels, and takes no store discount.
  iCost = ItemCost(item.blockDataCost.Get(), item.GetBlockCost(), false, false);
}

void GearStoreItem::UpdateSeasonalTreasure() {
  const PPSItem& item = *ppsItemModel->ppsItem;
  const SeasonEntity* running = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  std::optional<ItemCost> price = item.GetItemCost();
  // All conditions are tested before the price is moved into the row, so `iCost` changes only when
  // the treasure is really on offer.
  if (!running || item.seasonEntity.Get() != running || !price || !TutorialController::ShouldOpenNormalChests() ||
      !item.IsAvailableToPurchase()) {
    skipped = true;
    return;
  }
  iCost = std::move(price);
  if (item.doesAwardRunic) {
    subLabel = "+50 Runic";
  } else if (firstLoad) {
    subLabel = GUIUtil::PlusPPS(item.GetPPSItemValueForLevel(1));
  }
  // The name carries no level number, so writing it once is enough; only the price is taken anew
  // on each update.
  if (firstLoad) multiTerms = {item.NameLocalized()};
}

void GearStoreItem::UpdateMythicalMachine() {
  const PPSItem& item = *ppsItemModel->ppsItem;
  if (!MythicalBlockController::CanUpgradeItem(item) || !MythicalBlockController::CanShowItemForPurchase(item)) {
    skipped = true;
    return;
  }
  const int32_t saved = item.GetPPSItemSaveData(true)->level;
  // The price is rebuilt on each update, outside the level test below. It is the plain `blockCost`
  // with the store discount and does not rise with the level.
  iCost = ItemCost(item.blockDataCost.Get(), item.blockCost, true, false);
  // The texts depend only on the level, so they are rebuilt on the first load and when the saved
  // level has moved.
  if (firstLoad || saved != level) {
    level = saved;
    nextLevel = saved + 1;
    multiTerms = level >= 1 ? std::vector<std::string>{item.NameLocalized(), std::to_string(nextLevel)}
                            : std::vector<std::string>{item.NameLocalized()};
    subLabel = GUIUtil::PlusPPS(item.itemDamage);
    usesSpecialSubLabelColor = true;
    showGUIpop = true;
  }
}

void GearStoreItem::UpdateStorePowerup() {
  const PPSItem& item = *ppsItemModel->ppsItem;
  // Three of the power-ups are priced in this block whatever currency their item names; only
  // `CooldownRefresh` uses the item's own. None takes the store discount.
  const BlockData* runic = BlockManagerData::Instance()->Runic.Get();
  switch (item.storePowerUp) {
    case StorePowerups::CooldownRefresh:
      iCost = ItemCost(item.blockDataCost.Get(), item.blockCost, false, false);
      break;
    case StorePowerups::InstantMob:
      iCost = ItemCost(runic, GameBalance::gameBalance().mobSummonCost, false, false);
      break;
    case StorePowerups::LeafFall:
      if (!GameData::StorePowerup_available(StorePowerups::LeafFall)) {
        skipped = true;
        return;
      }
      iCost = ItemCost(runic, 15, false, false);
      break;
    case StorePowerups::GiftOfPicks:
      iCost = ItemCost(runic, 25, false, false);
      break;
  }
  if (firstLoad) {
    label = item.NameLocalized();
    multiTerms = {label};
    subLabel = Terms::Get(item.NameKey() + "_DESC");
  }
}

void GearStoreItem::OfferStorePowerup() {
  const PPSItem& item = *ppsItemModel->ppsItem;
  const StorePowerups powerup = item.storePowerUp;
  // Availability is checked before the balance, so a player is not offered more dust for a
  // power-up that cannot be used now.
  if (!GameData::StorePowerup_available(powerup)) {
    UISimplePopup::CreatePopup("UI_POPUP/STORE_ERROR_TITLE", "UI_POPUP/STORE_ERROR_BODY", true);
    return;
  }
  // A copy, because the callback below runs later, when the row may have been updated. The
  // callback captures this copy and the power-up, and nothing of the row itself.
  const ItemCost price = *iCost;
  if (price.Holdings() < price.cost()) {
    // Short of dust: offer the pack that covers it rather than a dead end.
    UISpendRunicPopup::CreateBuyMorePopup(price.cost(), false);
    return;
  }
  UISpendRunicPopup::CreateModal(item.NameKey(), "UI_POPUP/SPENDRUNIC_GENERIC_BODY", price.cost(),
                                 Callback<>::Unowned([powerup, price] {
                                   // The game data may be gone by the time the player confirms;
                                   // the press then does nothing.
                                   if (GameData::IsAlive()) {
                                     GameData::Instance()->attemptStorePowerupPurchase(powerup, price);
                                   }
                                 }),
                                 std::string(PlexaAnalyticsParams::Sink_StorePowerup) + std::string(EnumName(powerup)),
                                 item.NameLocalized(), false, true);
}

void GearStoreItem::UpdateCostProgress() {
  if (!iCost) return;
  const int32_t price = iCost->cost();
  costLabelDenomenator = GUIUtil::Amount(price);
  // A runic price is shown alone, even when the player is short. Other currencies show the
  // holdings before the price while short.
  if (iCost->IsRunic()) {
    costLabel = GUIUtil::SuffixifyDoubleWithComma(price);
    return;
  }
  const int64_t holdings = iCost->Holdings();
  costLabel = holdings < price ? GUIUtil::OutOf(static_cast<double>(holdings), price) : costLabelDenomenator;
}

bool GearStoreItem::AttemptPurchase(bool withAudio) {
  // The price of a skipped row may be out of date, so it is refused before any spending.
  if (skipped || !iCost) return false;
  bool paid = false;
  switch (iType) {
    case ItemType::StorePowerup:
      // Paid, if at all, in the confirmation: the row itself reports no purchase.
      OfferStorePowerup();
      return false;
    case ItemType::Equipment:
      // `UpgradePPSItem` gets the row and its price and handles both the payment and the level, so
      // nothing is added here.
      paid = GameData::IsAlive() && GameData::Instance()->UpgradePPSItem(*this, *iCost, withAudio);
      break;
    case ItemType::BiomeSpecific:
      paid = GameData::AttemptToSpendCurrency(*iCost, "gear:" + ppsItemModel->ppsItem->id);
      if (paid) {
        PPSItemManager::IncrementItem(*ppsItemModel->ppsItem, 1, false);
        // `IncrementItem` is told to play no sound because this branch plays its own, and only
        // when `withAudio` is set.
        if (withAudio) AudioManager::Play(AudioLabel::ChestItemSpecial, 0);
      } else if (withAudio) {
        AudioManager::Play(AudioLabel::InsufficientFunds, 0);
      }
      break;
    case ItemType::SeasonalTreasure:
      paid = AttemptTreasurePurchase(*ppsItemModel->ppsItem, *iCost);
      break;
    case ItemType::MythicalItem:
      // `ItemCost::AttemptPurchase` handles the refusal sound itself, so this case and the boss
      // case have no branch for a failed payment.
      paid = iCost->AttemptPurchase("gearUpgrade:" + ppsItemModel->ppsItem->id);
      if (paid) {
        if (MythicalBlockController::IsAlive()) {
          MythicalBlockController::Instance()->UpgradeMythicItem(*ppsItemModel->ppsItem);
        }
        if (withAudio) AudioManager::Play(AudioLabel::ChestItemSpecial, 0);
      }
      break;
    case ItemType::BossPPSItem:
      paid = iCost->AttemptPurchase("gearUpgrade:" + ppsItemModel->ppsItem->id);
      if (paid) {
        // The level is raised on the record directly rather than through `IncrementItem`, so the
        // income has to be recomputed here.
        ppsItemModel->ppsItemSaveData->level += 1;
        if (GameData::IsAlive()) GameData::Instance()->updatePPS();
        if (withAudio) AudioManager::Play(AudioLabel::ChestItemSpecial, 0);
      }
      break;
    default:
      break;
  }
  if (!paid) return false;
  // Updated before the listeners are told, so they see the row with its next level and price, or
  // already skipped if nothing is left to sell. An equipment row may by then point at another item
  // of its chain.
  UpdateItem();
  OnPurchase(*this);
  if (GearStoreManager::IsAlive()) GearStoreManager::Instance()->SignalPurchase(*this);
  return true;
}

bool GearStoreOrder(const GearStoreItem& a, const GearStoreItem& b) {
  // A strict order on a key of its own, so that equal rows keep their list order and every pair compares the same
  // both ways round.
  const auto group = [](const GearStoreItem& row) {
    // Tutorial items come first whatever they cost, then rows that can be paid, then those that
    // cannot, and runic rows last whether or not they can be paid. An affordable row with list
    // index 9 therefore stands before an unaffordable one with index 2.
    if (row.ppsItemModel && row.ppsItemModel->ppsItem->isTutorialItem) return 0;
    if (row.isRunicCurrency()) return 3;
    // Read from the live balance on each comparison, so holdings must not change while a sort is
    // running.
    return row.affordable() ? 1 : 2;
  };
  return std::make_tuple(group(a), a.originalListIndex) < std::make_tuple(group(b), b.originalListIndex);
}
