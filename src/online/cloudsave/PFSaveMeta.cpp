/*
 * Reduces a save to a small summary, moves that summary to and from JSON, and orders saves by
 * progress. Whole saves and summaries are both turned into SaveProgress first, so one comparison
 * serves either kind. FromSaveData fills the summary from a save and its packed text;
 * ToDisplayStub goes the other way but restores only part of a save.
 */
#include "online/cloudsave/PFSaveMeta.h"

#include "engine/data/Archive.h"
#include "foundation/FEntityManager.h"
#include "mining/BiomeData.h"
#include "online/cloudsave/PFSaveCodec.h"
#include "pickaxes/PickaxeController.h"
#include "platform/QuorvelCoreData.h"
#include "progression/SkillEntity.h"
#include "save/SaveData.h"

namespace {

double LifetimeBlocksOf(const SaveData& save) {
  const auto found = save.recordDoubleDictionary.find(Record::LifetimeBlocks);
  return found == save.recordDoubleDictionary.end() ? 0 : found->second;
}

/// The upgrade skill of a biome, when the biome is known and has one.
SkillEntity* BiomeUpgradeSkill(const std::string& biomeId) {
  // Both callers test the result for null before using it.
  const auto* biome = FEntityManager::Get<BiomeData>(biomeId);
  if (!biome || !biome->hasBiomeUpgrade) return nullptr;
  return biome->skillEntityForBiomeUpgrade.Get();
}

}  // namespace

SaveProgress SaveProgress::Of(const SaveData& save) {
  return {save.ascensionLevel, save.prestigeLevel, PickaxeController::AmountOfPickaxesUnlocked(save), save.chestsOpened,
          LifetimeBlocksOf(save)};
}

SaveProgress SaveProgress::Of(const PFSaveMeta& meta) {
  return {meta.ascensionLevel, meta.prestigeLevel, meta.pickaxesUnlocked, meta.chestsOpened, meta.lifetimeBlocks};
}

// A later figure counts only when the earlier ones are equal: ascension 2 with prestige 0 is
// further than ascension 1 with prestige 50.
bool SaveProgress::IsFurtherThan(const SaveProgress& other) const {
  if (ascensionLevel != other.ascensionLevel) return ascensionLevel > other.ascensionLevel;
  if (prestigeLevel != other.prestigeLevel) return prestigeLevel > other.prestigeLevel;
  if (pickaxesUnlocked != other.pickaxesUnlocked) return pickaxesUnlocked > other.pickaxesUnlocked;
  if (chestsOpened != other.chestsOpened) return chestsOpened > other.chestsOpened;
  return lifetimeBlocks > other.lifetimeBlocks;
}

std::unique_ptr<PFSaveMeta> PFSaveMeta::FromSaveData(const SaveData* data,
                                                     const std::optional<std::string>& compressedBlob) {
  if (!data) return nullptr;
  auto meta = std::make_unique<PFSaveMeta>();
  const SaveProgress progress = SaveProgress::Of(*data);
  meta->saveVersion = data->SAVE_VERSION;
  meta->ascensionLevel = progress.ascensionLevel;
  meta->prestigeLevel = progress.prestigeLevel;
  meta->pickaxesUnlocked = progress.pickaxesUnlocked;
  meta->chestsOpened = progress.chestsOpened;
  meta->lifetimeBlocks = progress.lifetimeBlocks;
  meta->lastSaveTimeUnix = data->lastSaveTime;
  meta->rawPPS = data->rawPPS;
  meta->activePickaxeID = data->activePickaxeID;
  // Without an active pickaxe or a record for it the level stays 0, and ToDisplayStub then adds no
  // pickaxe.
  if (const auto found = data->pickaxeSaveDatas.find(data->activePickaxeID);
      !data->activePickaxeID.empty() && found != data->pickaxeSaveDatas.end()) {
    meta->activePickaxeLevel = found->second.level;
  }
  meta->activeBiomeID = data->activeBiomeID;
  const SkillEntity* upgrade = BiomeUpgradeSkill(data->activeBiomeID);
  meta->activeBiomeUpgraded = upgrade && upgrade->IsUnlocked(*data);
  // Taken over the packed text, not the JSON, so the caller must pass the same text it stores; no
  // text gives no digest.
  meta->sha256 = PFSaveCodec::Sha256Hex(compressedBlob);
  meta->appVersion = QuorvelCoreData::Get().AppVersion;
  return meta;
}

std::unique_ptr<PFSaveMeta> PFSaveMeta::FromJson(std::string_view json) {
  if (json.empty()) return nullptr;
  try {
    auto meta = std::make_unique<PFSaveMeta>();
    ::FromJson(json, *meta, JsonOptions{.strict = false}, "save_meta");
    return meta;
  } catch (const std::exception&) {
    // Also drops a summary that was filled only in part before the error.
    return nullptr;
  }
}

std::string PFSaveMeta::ToJson() const { return ::ToJson(*this); }

bool PFSaveMeta::IsFurtherThan(const SaveData* local) const {
  // The null test comes first because the right side dereferences local.
  return !local || SaveProgress::Of(*this).IsFurtherThan(SaveProgress::Of(*local));
}

// The pickaxe count and lifetime blocks are not carried over, so a stub must not be compared by
// progress; the summary's own IsFurtherThan serves for that.
std::unique_ptr<SaveData> PFSaveMeta::ToDisplayStub() const {
  auto stub = std::make_unique<SaveData>();
  stub->ascensionLevel = ascensionLevel;
  stub->prestigeLevel = prestigeLevel;
  stub->chestsOpened = chestsOpened;
  stub->rawPPS = rawPPS;
  stub->lastSaveTime = lastSaveTimeUnix;
  stub->activePickaxeID = activePickaxeID;
  stub->activeBiomeID = activeBiomeID;
  if (!activePickaxeID.empty() && activePickaxeLevel > 0) {
    stub->pickaxeSaveDatas[activePickaxeID] = PickaxeSaveData{.id = activePickaxeID, .level = activePickaxeLevel};
  }
  if (const SkillEntity* upgrade = BiomeUpgradeSkill(activeBiomeID); activeBiomeUpgraded && upgrade) {
    SkillTreeSkillSaveData record;
    record.id = upgrade->id;
    // The summary holds a flag and no level, so level 1 stands for the unlocked upgrade.
    record.level = 1;
    stub->skillTreeSkillSaveDatas[upgrade->id] = record;
  }
  return stub;
}

// These names are the JSON keys of summaries already in the cloud; renaming one leaves that figure
// unread in them.
void PFSaveMeta::Describe(Archive& archive) {
  archive("saveVersion", saveVersion);
  archive("ascensionLevel", ascensionLevel);
  archive("prestigeLevel", prestigeLevel);
  archive("pickaxesUnlocked", pickaxesUnlocked);
  archive("chestsOpened", chestsOpened);
  archive("lifetimeBlocks", lifetimeBlocks);
  archive("lastSaveTimeUnix", lastSaveTimeUnix);
  archive("rawPPS", rawPPS);
  archive("activePickaxeID", activePickaxeID);
  archive("activePickaxeLevel", activePickaxeLevel);
  archive("activeBiomeID", activeBiomeID);
  archive("activeBiomeUpgraded", activeBiomeUpgraded);
  archive("sha256", sha256);
  archive("appVersion", appVersion);
}
