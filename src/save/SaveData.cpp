/*
 * Holds the one live save of the game, makes it on first use, upgrades older saves and names each
 * member stored in the save file. A save that came from an older version passes through
 * CheckForSaveMigrations, which first runs the base class's repairs and then the version steps
 * still due. On the way out, PrepareSaveData refreshes the members that mirror outside state
 * before the base class builds the text. The static time queries work on the shared instance and,
 * apart from GetTotalPlayTime, move its lastResumeTime forward, so calling one changes what the
 * next call returns.
 */
#include "save/SaveData.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Archive.h"
#include "foundation/FEntityManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/creator/CreatorColors.h"
#include "save/SaveClock.h"

namespace {

// What the phone build reports as its platform; desktop builds play the phone game.
constexpr int32_t PHONE_PLATFORM_NUMBER = 11;

// Blocks a bowtie goal asks for, by its difficulty.
constexpr std::array<double, 5> BOWTIE_TARGETS = {1, 2, 3, 10, 25};

}  // namespace

// The slot is looked at anew on each call, so a save put there by a load is picked up, and an
// emptied slot is filled with a new player's save. Don't keep the returned reference across a load
// or a reset: the object behind it is replaced then.
SaveData& SaveData::Instance() {
  std::unique_ptr<SaveData>& instance = InstanceSlot();
  if (!instance) instance = std::make_unique<SaveData>();
  return *instance;
}

// Only looks at the slot. Going through Instance() here would make the very save that the caller
// is asking about.
bool SaveData::HasInstance() { return InstanceSlot() != nullptr; }

// An empty id skips the lookup. An id that finds nothing and one that finds a special biome both
// fall through to the plains. The result is null when the biome config is not there or names no
// plains, so callers must check it.
const BiomeData* SaveData::ActiveBiome() const {
  const BiomeData* biome = activeBiomeID.empty() ? nullptr : FEntityManager::Get<BiomeData>(activeBiomeID);
  if (biome && !BiomeController::IsBiomeSpecialNonCannon(*biome)) return biome;
  const BiomeManagerData* config = BiomeManagerData::Instance();
  return config ? config->plainsBiome.Get() : nullptr;
}

const BiomeData* SaveData::ActiveBiome() {
  // The const cast picks the other overload; without it this method would call itself without end.
  const BiomeData* biome = std::as_const(*this).ActiveBiome();
  // After a fallback the stored id becomes that of the plains, so the biome the save named before
  // is lost from it. With no biome at all the id is emptied, which the next call reads as having
  // none stored.
  activeBiomeID = biome ? biome->id : std::string();
  return biome;
}

SaveData::SaveData() {
  static uint64_t made = 0;
  // Counting up before the assignment gives the first save number 1, so 0, the member's default,
  // never names a constructed save, and a holder of a copy can use it for "nothing copied yet".
  instanceSerial = ++made;
  isBetaSave = false;
  // A new save starts at the current version, so neither of the version steps below applies to it.
  SAVE_VERSION = CURRENT_SAVE_VERSION;
  // Stamping the creation time gives GetSecondsFromLastSaveOrResume a recent moment to count from
  // on a save that was never written.
  lastSaveTime = SaveClock::GameUnixTime();
}

std::optional<std::string> SaveData::PrepareSaveData(bool isGameClosing, bool isCloud) {
  // Both this number and the creator colours must be in the members before the base call, or the
  // prepared text would carry the values from the previous time. The number replaces whatever
  // platform a loaded save came with.
  platformID = PHONE_PLATFORM_NUMBER;
  CreatorColors::WriteTo(*this);
  return QuorvelSaveData::PrepareSaveData(isGameClosing, isCloud);
}

// Prepares the save as for a game that goes on running. When preparing yields nothing the result
// is an empty string, so callers have to treat empty as "no save" and not as JSON.
std::string SaveData::ToJson(bool isCloud) { return PrepareSaveData(false, isCloud).value_or(""); }

// Each step asks for the version the save arrived with, so the number may change only after the
// last step. A save at version 1 takes both steps, one at 2 or 3 takes only the bowtie step, and
// one at 4 takes neither. If a step throws, SAVE_VERSION has not yet been raised here.
void SaveData::CheckForSaveMigrations() {
  QuorvelSaveData::CheckForSaveMigrations();
  if (SAVE_VERSION <= 1) {
    for (auto& [id, achievement] : achievementSaveDatas) {
      // Achievements already earned are left alone. The step only ever sets the flag, so it cannot
      // take an achievement away.
      if (achievement.earned) continue;
      for (const auto& [platform, record] : achievement.platformSaveData) {
        // One unlocked platform record is enough to count as earned. The records are pointers and
        // may be null, hence the test before the read.
        if (record && record->unlocked) achievement.earned = true;
      }
    }
  }
  if (SAVE_VERSION <= 3) MigrateBuffCurrencyGoalProgress();
  SAVE_VERSION = CURRENT_SAVE_VERSION;
}

// Open goals start again from zero, with today's lifetime total as their starting point. With
// difficulty 2 the target is 3: a goal at progress 2 and a lifetime total of 40 ends with progress
// 0 and startProgress 40. Running this again on an open goal would wipe what was gathered since,
// so the version check in CheckForSaveMigrations must keep it to one run per save.
void SaveData::MigrateBuffCurrencyGoalProgress() {
  for (MissionGoalSaveData& goal : missionGoals) {
    if (goal.enumID != "collect_blocks_buffcurrency" || goal.rewardCollected) continue;
    const int32_t difficulty = goal.difficultyIndex;
    // The range is checked while the number is still signed, since a negative one cast to size_t
    // would become a huge index. Such a goal keeps its values and the loop goes on with the
    // others.
    if (difficulty < 0 || difficulty >= static_cast<int32_t>(BOWTIE_TARGETS.size())) {
      Log::Warning("Cannot migrate Bowtie goal with unsupported saved difficulty: {}", difficulty);
      continue;
    }
    // A goal that has reached its target but was not collected stays complete, so the player can
    // still claim the reward. At difficulty 3, progress 10 is kept while 9 is reset.
    if (goal.progress >= BOWTIE_TARGETS[static_cast<size_t>(difficulty)]) continue;
    const auto bowtie = blockSaveDatas.find("bowtie");
    // A save without a bowtie entry counts as zero blocks, and looking it up with find leaves
    // blockSaveDatas without a new empty entry.
    const double total = bowtie == blockSaveDatas.end() ? 0 : static_cast<double>(bowtie->second.total.GetDecrypted());
    goal.progress = 0;
    goal.prevProgress = 0;
    goal.startProgress = total;
  }
}

void SaveData::OnLoaded() { QuorvelSaveData::OnLoaded(); }

// Each check can only rule the save out, and all have to pass. The limits leave room for a few
// minutes of play: 99 picks still count as fresh and 100 do not.
bool SaveData::IsFreshSave() const {
  if (prestigeLevel != 0 || ascensionLevel != 0) return false;
  if (runic >= 1 || enderPearls >= 1) return false;
  // Written so that NaN counts as not fresh.
  if (!(rawPPS < 10) || !(currentPicks < 100)) return false;
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* dirtBlock = blocks ? blocks->dirt.Get() : nullptr;
  // Without the dirt block's definition its count cannot be looked up, so the checks above decide
  // alone.
  if (!dirtBlock) return true;
  const auto dirt = blockSaveDatas.find(dirtBlock->id);
  // A save that never recorded dirt is fresh, and so is one with up to 99 blocks; the 100th ends
  // it.
  return dirt == blockSaveDatas.end() || dirt->second.total.GetDecrypted() <= 99;
}

int32_t SaveData::GetIntRecord(Record record) const {
  // Uses find because indexing would add an entry for each record merely asked about, and the
  // dictionary is part of the save file.
  const auto found = recordIntDictionary.find(record);
  return found == recordIntDictionary.end() ? 0 : found->second;
}

// With a last save at 1000, a last resume at 1600 and the clock at 1660, this returns 60 and
// stores 1660; a call ten seconds later returns 10. The result is negative when the clock reads
// earlier than the stored time.
int64_t SaveData::GetSecondsFromLastSaveOrResume() {
  SaveData& save = Instance();
  const int64_t now = SaveClock::GameUnixTime();
  // Has to be read before the stamp below, or the difference would come out as zero or less.
  const int64_t last = std::max(save.lastSaveTime, save.lastResumeTime);
  save.lastResumeTime = now;
  return now - last;
}

// Shares lastResumeTime with GetSecondsFromLastSaveOrResume, so a call to either one restarts the
// count for both.
int64_t SaveData::GetSecondsFromLastResume() {
  SaveData& save = Instance();
  const int64_t now = SaveClock::GameUnixTime();
  const int64_t seconds = now - save.lastResumeTime;
  save.lastResumeTime = now;
  return seconds;
}

// This is elapsed calendar time, so hours with the game closed count too.
int64_t SaveData::GetTotalPlayTime() { return SaveClock::GameUnixTime() - Instance().firstLaunchDate; }

// The quoted names are the keys in the save file. Renaming one cuts existing saves off from their
// value, and a new member persists only once it has a line here. The instance serial is left out
// on purpose, as it means nothing outside the running game.
void SaveData::Describe(Archive& archive) {
  DescribeBase(archive);
  archive("activePickaxeID", activePickaxeID);
  archive("activeBiomeID", activeBiomeID);
  archive("platformID", platformID);
  archive("customID", customID);
  archive("achievementSaveDatas", achievementSaveDatas);
  archive("pickaxeSaveDatas", pickaxeSaveDatas);
  archive("biomeSaveDatas", biomeSaveDatas);
  archive("blockSaveDatas", blockSaveDatas);
  archive("furnaceSaveDatas", furnaceSaveDatas);
  archive("lastSpookyCandyInChest", lastSpookyCandyInChest);
  archive("ppsItems", ppsItems);
  archive("dailyRewardSaveData", dailyRewardSaveData);
  archive("artifactSaveDatas", artifactSaveDatas);
  archive("artifactSlotSaveDatas", artifactSlotSaveDatas);
  archive("onFireCoolDown", onFireCoolDown);
  archive("rawPPS", rawPPS);
  archive("segments", segments);
  archive("gasCompressorCurrentFilled", gasCompressorCurrentFilled);
  archive("fishRodLevels", fishRodLevels);
  // This pointer starts null, unlike dailyRewardSaveData, which a new save already allocates, so
  // readers of it must allow for its absence.
  archive("buffStatusEffect", buffStatusEffect);
  archive("easterUIEggsCollected", easterUIEggsCollected);
  archive("IsLuckyPortalPending", IsLuckyPortalPending);
  archive("luckyPortalCurrentHealthRemaining", luckyPortalCurrentHealthRemaining);
  archive("bossRushBestTimeLeaderboardId", bossRushBestTimeLeaderboardId);
  archive("bossRushTimer", bossRushTimer);
  archive("bossRushLosses", bossRushLosses);
  archive("scrollsFound", scrollsFound);
  archive("snowmonVisitTimer", snowmonVisitTimer);
  archive("vororeUnlocked", vororeUnlocked);
  archive("BossSecretCodes", BossSecretCodes);
  archive("BossSeasonKills", BossSeasonKills);
  archive("lastSeasonalBossActive", lastSeasonalBossActive);
  archive("lastSeasonalBossName", lastSeasonalBossName);
  archive("bossBlocks", bossBlocks);
  archive("bossTimerRemaining", bossTimerRemaining);
  archive("bossSummons", bossSummons);
  archive("lastBossSeasonEndTime", lastBossSeasonEndTime);
  archive("lastBossSeasonId", lastBossSeasonId);
  archive("bossOverride", bossOverride);
  archive("SolarPickaxeCharges", SolarPickaxeCharges);
  archive("LunarPickaxeCharges", LunarPickaxeCharges);
  archive("RunicBuildUpForPickaxeExplosion", RunicBuildUpForPickaxeExplosion);
  archive("SonosTracksListenedTo", SonosTracksListenedTo);
  archive("PencilGestureUnlockedRegular", PencilGestureUnlockedRegular);
  archive("PencilGestureUnlockedDark", PencilGestureUnlockedDark);
  archive("SpecialZellCodesEntered", SpecialZellCodesEntered);
  archive("HasCollectedRunicFromDark", HasCollectedRunicFromDark);
  archive("HasCollectedEnderFromDark", HasCollectedEnderFromDark);
  archive("HasEnteredPencilSecretCode", HasEnteredPencilSecretCode);
  archive("enderPearlsFromEnderChestPickaxe", enderPearlsFromEnderChestPickaxe);
  archive("enderChestsFromEnderChestPickaxe", enderChestsFromEnderChestPickaxe);
  archive("chestSlotSaveDatas", chestSlotSaveDatas);
  archive("unixLastTimeSelectedATeam", unixLastTimeSelectedATeam);
  archive("lastTabSelectedHeart", lastTabSelectedHeart);
  archive("teamSelectedRecords", teamSelectedRecords);
  archive("teamSelectionPopupRunicPromotionClaimed", teamSelectionPopupRunicPromotionClaimed);
  archive("teamSaveData", teamSaveData);
  archive("gardenPotStates", gardenPotStates);
  archive("hasSeenGardenInfoPopup", hasSeenGardenInfoPopup);
  archive("audioVolume", audioVolume);
  archive("audioEnabled", audioEnabled);
  archive("discoveryBlockProgress", discoveryBlockProgress);
  archive("discoveryLastProcTime", discoveryLastProcTime);
  archive("runicMachineLastDay", runicMachineLastDay);
  archive("runicMachineWatchCount", runicMachineWatchCount);
  archive("specialOfferNextPrompt", specialOfferNextPrompt);
  archive("mergePickaxeLevel", mergePickaxeLevel);
  archive("mergePickaxeBlockCount", mergePickaxeBlockCount);
  archive("localInboxRewards", localInboxRewards);
  archive("unclaimedInventoryItemBase", unclaimedInventoryItemBase);
  archive("CTASeenEventSpecialOffers", CTASeenEventSpecialOffers);
  archive("CTAData", CTAData);
  archive("abilitySaveData", abilitySaveData);
  archive("biomeDurations", biomeDurations);
  archive("enderPearlHash", enderPearlHash);
  archive("enderPearls", enderPearls);
  archive("runicHash", runicHash);
  archive("runic", runic);
  archive("artifactDust", artifactDust);
  archive("artifactDustHash", artifactDustHash);
  archive("pickSyncSaveData", pickSyncSaveData);
  archive("ascensionCrystals", ascensionCrystals);
  archive("ascensionTotalEarned", ascensionTotalEarned);
  // An optional: having no value is a state of its own, distinct from zero picks earned.
  archive("picksEarnedThisAscension", picksEarnedThisAscension);
  archive("ascensionCarryFraction", ascensionCarryFraction);
  archive("ascensionHighestBalance", ascensionHighestBalance);
  archive("ascensionLevel", ascensionLevel);
  archive("ascensionHash", ascensionHash);
  archive("ascensionAnimationsSeen", ascensionAnimationsSeen);
  archive("currentAscensionAnimationLevel", currentAscensionAnimationLevel);
  archive("hasSeenSunOverheatPopup", hasSeenSunOverheatPopup);
  archive("lastScrollPositionAscension", lastScrollPositionAscension);
  archive("ascensionSkillTreeOpened", ascensionSkillTreeOpened);
  archive("lastColorsHexOfColorPicker", lastColorsHexOfColorPicker);
  archive("eventSaveDatas", eventSaveDatas);
  archive("pendingChestIds", pendingChestIds);
  archive("chestSaveDatas", chestSaveDatas);
  archive("chestMemorySaveDatas", chestMemorySaveDatas);
  archive("eventBadgeSaveDatas", eventBadgeSaveDatas);
  archive("lastEventUniqueId", lastEventUniqueId);
  archive("eventExpiringModalDayShown", eventExpiringModalDayShown);
  archive("eventOverride", eventOverride);
  // The three record dictionaries share the Record key type but hold separate values. GetIntRecord
  // looks only in this one, so a record kept as a double or a string reads as 0 there.
  archive("recordIntDictionary", recordIntDictionary);
  archive("recordDoubleDictionary", recordDoubleDictionary);
  archive("recordStringDictionary", recordStringDictionary);
  archive("mobDefeatRecords", mobDefeatRecords);
  archive("chestQuestTracked", chestQuestTracked);
  archive("bossQuestTracked", bossQuestTracked);
  archive("seasonalBossQuestTracked", seasonalBossQuestTracked);
  archive("statusEffects", statusEffects);
  archive("subLastDrawDate", subLastDrawDate);
  archive("chestFcycle", chestFcycle);
  archive("chestShuffleSeed", chestShuffleSeed);
  archive("chestDiscoverIndex", chestDiscoverIndex);
  archive("chestDiscoverProgress", chestDiscoverProgress);
  archive("artifactSlots", artifactSlots);
  archive("boostSecondsRemaining", boostSecondsRemaining);
  archive("lastAppVersionIOSRatePrompted", lastAppVersionIOSRatePrompted);
  archive("friendPickaxeInviteProgress", friendPickaxeInviteProgress);
  archive("checkedForContraptionUpdatePopup", checkedForContraptionUpdatePopup);
  archive("vSyncEnabled", vSyncEnabled);
  archive("audioBlockBreakDisabled", audioBlockBreakDisabled);
  archive("VersionPopupsSeen", VersionPopupsSeen);
  archive("offersPurchased", offersPurchased);
  archive("eventPopupsSeen", eventPopupsSeen);
  archive("pickFeatureHighlightNextPrompt", pickFeatureHighlightNextPrompt);
  archive("pickaxeFeaturesPurchased", pickaxeFeaturesPurchased);
  archive("purityValue", purityValue);
  archive("vibrateEnabled", vibrateEnabled);
  archive("pushNotifPermRequested", pushNotifPermRequested);
  archive("pushTokenRegistered", pushTokenRegistered);
  archive("pushIOSDialogPrompted", pushIOSDialogPrompted);
  archive("gfxQualitySetting", gfxQualitySetting);
  archive("pushNotifcationsEnabled", pushNotifcationsEnabled);
  archive("chestNotifEnabled", chestNotifEnabled);
  archive("hopperNotifEnabled", hopperNotifEnabled);
  archive("bossNotifEnabled", bossNotifEnabled);
  archive("abilityNotifEnabled", abilityNotifEnabled);
  archive("furnaceNotifEnabled", furnaceNotifEnabled);
  archive("currentSpecialOffers", currentSpecialOffers);
  archive("batterySaverEnabled", batterySaverEnabled);
  archive("vibrateCreepEnabled", vibrateCreepEnabled);
  archive("isPickSwingDisabled", isPickSwingDisabled);
  archive("isPickUpgradeFXDisabled", isPickUpgradeFXDisabled);
  archive("isFlybyErrorDisabled", isFlybyErrorDisabled);
  archive("adCostItemsWatched", adCostItemsWatched);
  archive("lastPurchaseDateUnix", lastPurchaseDateUnix);
  archive("ratePopupStatus", ratePopupStatus);
  archive("timeTravelCount", timeTravelCount);
  archive("achievementAuth", achievementAuth);
  archive("achievementPopup", achievementPopup);
  archive("pushDismissCount", pushDismissCount);
  archive("lastPushDayOfTheYear", lastPushDayOfTheYear);
  archive("user_guid", user_guid);
  archive("tutorialRunicClaimed", tutorialRunicClaimed);
  archive("furnaceTutorialDirtGiven", furnaceTutorialDirtGiven);
  archive("lastRatePopUpDayOfTheYear", lastRatePopUpDayOfTheYear);
  archive("rateDisabled", rateDisabled);
  archive("furnaceBiomeTabsExpanded", furnaceBiomeTabsExpanded);
  archive("blockInventoryBiomeTabsExpanded", blockInventoryBiomeTabsExpanded);
  archive("zellCodesPromptShown", zellCodesPromptShown);
  archive("blockBreakDisabled", blockBreakDisabled);
  archive("subRenewalDismissed", subRenewalDismissed);
  archive("missionGoals", missionGoals);
  archive("skillPointsEarned", skillPointsEarned);
  archive("skillPointsPending", skillPointsPending);
  archive("skillPointsPremiumPurchase", skillPointsPremiumPurchase);
  archive("skillTreeSkillSaveDatas", skillTreeSkillSaveDatas);
  archive("skillTreeSaveDatas", skillTreeSaveDatas);
  archive("prestigeLevel", prestigeLevel);
  archive("prestigeAmount", prestigeAmount);
  archive("chestsOpened", chestsOpened);
  archive("specialEventPayloadBundle", specialEventPayloadBundle);
  archive("previousSubscriber", previousSubscriber);
  archive("bossPayload", bossPayload);
  archive("currentPicks", currentPicks);
  archive("offerWallEligible", offerWallEligible);
  archive("autoBuyStoreItemsDisabled", autoBuyStoreItemsDisabled);
  archive("autoBuyBiomeDisabled", autoBuyBiomeDisabled);
  archive("hasBefriendedRududoze", hasBefriendedRududoze);
  archive("rududozeStatesUnlocked", rududozeStatesUnlocked);
  // The capital D differs from the key of rududozeStatesUnlocked above. Letter case belongs to the
  // key, so keep it as it is.
  archive("ruduDozeStateSelected", ruduDozeStateSelected);
}
