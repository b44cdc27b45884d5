/*
 * Works out how one inventory tile looks from the item's saved level, the equipment chain it
 * belongs to, or the boss records. `UpdateItem` picks the rule by item type, which settles the
 * level, ownership, picture and the hidden and skipped flags, and raises `OnItemUpdated` last so
 * that listeners read finished values. A tile without an item takes an early way out that raises
 * the event as well.
 */
#include "game/items/GearItem.h"

#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "game/PPSItem.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/store/GearStoreItem.h"
#include "progression/SkillEntity.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillController.h"
#include "progression/trophies/TrophyController.h"

void GearItem::UpdateItem() {
  if (!ppsItemModel || !ppsItemModel->ppsItem) {
    hidden = skipped = true;
    OnItemUpdated();
    return;
  }
  const PPSItem& item = *ppsItemModel->ppsItem;
  switch (iType) {
    case ItemType::Equipment:
      UpdateEquipment();
      break;
    case ItemType::Boss:
      UpdateBoss();
      break;
    case ItemType::BiomeSpecific:
      if (PaidInBlockOfBiomeNotUpgraded(item)) {
        hidden = skipped = true;
        break;
      }
      UpdatePlain();
      break;
    case ItemType::Legacy:
      // Later updates leave a legacy tile as the first one found it and only raise the event.
      if (firstLoad) {
        UpdatePlain();
        skipped = level < 1;
      }
      break;
    case ItemType::RareKey:
      UpdatePlain();
      if (level < 1) skipped = true;
      break;
    case ItemType::MythicalItem:
      UpdatePlain();
      // An unowned mythical item is left out while both the prestige and the ascension level are
      // below 1.
      if (!unlocked && PrestigeController::Level() < 1 && AscensionController::Level() < 1) skipped = true;
      break;
    case ItemType::BossPPSItem:
      UpdatePlain();
      if (level < 1) hidden = true;
      break;
    default:
      UpdatePlain();
      if (item.shouldHideInInventory) hidden = skipped = true;
      break;
  }
  firstLoad = false;
  OnItemUpdated();
}

void GearItem::UpdatePlain() {
  const PPSItemSaveData* record = ppsItemModel->ppsItemSaveData;
  level = record ? record->level : 0;
  unlocked = level > 0;
  Img = ppsItemModel->ppsItem->itemSprite.Name();
}

void GearItem::UpdateEquipment() {
  PPSEquipmentModel* chain = ppsItemModel->parentPPSEquipment;
  if (!chain || !chain->ppsEquipmentData) {
    hidden = skipped = true;
    return;
  }
  const PPSEquipmentData& data = *chain->ppsEquipmentData;
  const SkillEntity* gate = data.skillEntityToUnlockFirst.Get();
  // A chain marked as gated but naming no skill stays out, just as one whose skill is locked.
  if (data.isGatedBySkillEntity && (!gate || !SkillController::IsSkillUnlocked(*gate))) {
    hidden = skipped = true;
    return;
  }
  // The tile moves on to the piece it now shows; the tier, the picture and later updates all start
  // from that piece.
  if (PPSItemModel* shown = chain->GetHighestUnlockablePPSItemInChain()) ppsItemModel = shown;
  hidden = false;
  level = chain->GetTotalAmountOfLevelsUnlocked();
  unlocked = level > 0;
  const int32_t tier = ppsItemModel->GetTier();
  const PPSGear::Textures textures = PPSGear::GetTextures(*ppsItemModel->ppsItem, tier);
  Img = textures.picture;
  GlowColor = textures.glow;
  // The latest copy's tier is one below the piece's: buying a copy raises the tier of the next.
  shouldGlow = tier - 1 > 0;
}

void GearItem::UpdateBoss() {
  const std::optional<BossType> type = ParseEnum<BossType>(ppsItemModel->ppsItem->bossRankType);
  const BossData* boss = type ? BossControllerNew::GetBossData(*type) : nullptr;
  if (!boss || !boss->HasTrophy || boss->TrophyAlreadyExists) {
    skipped = true;
    return;
  }
  const int32_t wins = RecordsController::GetIntRecord(boss->BossRecord);
  hidden = wins < 1;
  unlocked = wins > 0;
  // `level` starts at 0, so without the first-load test a boss never beaten would match it and get
  // neither picture nor count.
  if (firstLoad || wins != level) {
    level = wins;
    Img = TrophyController::Get(boss->Trophy).CurrentTrophySprite();
    countLabel = std::to_string(wins);
  }
}

// For equipment this is the saved level of the piece shown, not the chain's total in `level`: if
// the chain totals 7 and the shown piece is at 2, it gives 2.
int32_t GearItem::GetNumUnlocked() const {
  switch (iType) {
    case ItemType::Equipment:
    case ItemType::BiomeSpecific:
    case ItemType::SeasonalTreasure:
    case ItemType::OtherPPSItem:
      return ppsItemModel && ppsItemModel->ppsItemSaveData ? ppsItemModel->ppsItemSaveData->level : 0;
    default:
      return unlocked ? 1 : 0;
  }
}
