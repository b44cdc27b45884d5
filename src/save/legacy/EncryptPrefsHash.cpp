// The digest of an old save record: each release appended its newer members to the end of one chain of texts, so a
// record's text starts at its release's place in the chain and runs to the end.

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <unordered_map>

#include "abilities/status/StatusEffectController.h"
#include "activities/machines/MythicalBlockController.h"
#include "economy/RewardData.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/DataError.h"
#include "engine/data/Digest.h"
#include "engine/data/Files.h"
#include "save/SaveData.h"
#include "save/legacy/EncryptPrefs.h"

namespace {

/// The texts mixed into the digest. Settings, so that they live with the other secrets of the data and not here.
struct LegacySaveSettings {
  // Both texts go into `core` twice, in the mirrored order salt, pepper, pepper, salt, between the
  // current and the true picks.
  std::string salt;
  std::string pepper;
  // The offsets are added to `totalPicks` and `picksPS` before these become text, so the digest
  // holds the shifted numbers and not those the record shows.
  double picksOffset = 0;
  double ppsOffset = 0;
  void Describe(Archive& archive) {
    archive("salt", salt);
    archive("pepper", pepper);
    archive("picksOffset", picksOffset);
    archive("ppsOffset", ppsOffset);
  }
};

// The file is read on the first call and kept for the rest of the run, so a later change to it has
// no effect until a restart. If reading throws, the static stays uninitialized and the next call
// tries again.
const LegacySaveSettings& Settings() {
  static const LegacySaveSettings settings = [] {
    LegacySaveSettings read;
    FromJson(ReadFile(Paths::Asset("data/config/LegacySaveSettings.json")), read, JsonOptions::Content(),
             "LegacySaveSettings.json");
    return read;
  }();
  return settings;
}

/// A number in the general form of the old releases: up to `digits` significant digits, trailing zeros dropped,
/// scientific ("1E+16", "1E-05") when the exponent is below -4 or reaches `digits`.
std::string General(double value, int digits) {
  // NaN and the infinities must leave before the split below: their formatted text has no 'e', so
  // there would be no exponent to parse.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // This also catches negative zero, which would otherwise keep its sign and come out as "-0".
  if (value == 0) return "0";
  // One digit stands before the point, hence `digits - 1` after it: 1234.5 with 7 digits gives
  // "1.234500e+03", which splits into the mantissa "1.234500" and the exponent 3.
  std::string scientific = fmt::format("{:.{}e}", value, digits - 1);
  const size_t e = scientific.find('e');
  const int exponent = std::stoi(scientific.substr(e + 1));
  std::string mantissa = scientific.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    // "1.234500" becomes "1.2345". A round mantissa such as "1.000000" is cut to "1." first and
    // then loses its point too.
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  if (exponent < -4 || exponent >= digits)
    return fmt::format("{}E{}{:02}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
  // Rounded to the digits first, so that the fixed form shows no more than the scientific one held.
  const double rounded = std::stod(scientific);
  // The decimals are what the digits before the point leave over: 1234.5 with 7 digits has
  // exponent 3, so 7 - 1 - 3 = 3 decimals give "1234.500", which is trimmed below to "1234.5".
  std::string fixed = fmt::format("{:.{}f}", rounded, std::max(0, digits - 1 - exponent));
  // Zeros are trimmed only behind a point. 1000000 with 7 digits is printed with no decimals, and
  // without this check it would shrink to "1".
  if (fixed.find('.') != std::string::npos) {
    fixed.erase(fixed.find_last_not_of('0') + 1);
    if (fixed.back() == '.') fixed.pop_back();
  }
  return fixed;
}

// 15 digits hide the last bits of binary rounding: the sum 0.1 + 0.2 is written as "0.3", not
// "0.30000000000000004".
std::string Text(double value) { return General(value, 15); }
// The float is widened to a double first, which exposes its rounding error (0.1f is about
// 0.10000000149); cutting to 7 digits gives "0.1" again. A float member sent through the double
// overload would get a different text and so a different digest.
std::string Text(float value) { return General(value, 7); }
// The capital letters are part of the digested text; "true" or "1" would change the digest.
std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(int32_t value) { return std::to_string(value); }
std::string Text(int64_t value) { return std::to_string(value); }
// A missing text and an empty one add the same nothing to the digest, unlike most lists, where a
// missing one throws.
std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }
std::string Text(const std::string& value) { return value; }
// Dates take their numeric form here. `runicThreshold` is the exception: step V calls
// `GeneralText` on it directly.
std::string Text(const LegacyDate& value) { return value.NumericText(); }
template <LegacyEnumeration E>
std::string Text(const LegacyMember<E>& value) {
  return value.ToArchive();
}
template <NamedEnum E>
std::string Text(E value) {
  // A value read from a file may lie outside the enumeration. It is then written as its number, so
  // the computation goes on instead of failing for want of a name.
  return IsEnumMember(value) ? std::string(EnumName(value)) : std::to_string(static_cast<int32_t>(value));
}

/// 32-bit sums wrap, as the old releases' did.
std::string Sum(std::initializer_list<int32_t> values) {
  // The addition is done unsigned because signed overflow is undefined in C++. 2147483647 and 1
  // add up to 2147483648, which converts back to -2147483648.
  uint32_t sum = 0;
  for (const int32_t value : values) sum += static_cast<uint32_t>(value);
  return std::to_string(static_cast<int32_t>(sum));
}

/// The items' texts joined with commas. A missing list fails the computation, unless `missingIsEmpty`.
template <class T, class F>
std::string Join(const LegacyArray<T>& list, std::string_view name, F&& itemText, bool missingIsEmpty = false) {
  // An empty list also gives an empty text but never throws; only a missing one gets here.
  if (!list) {
    if (missingIsEmpty) return "";
    throw DataError(fmt::format("{} is missing", name));
  }
  std::string text;
  for (size_t i = 0; i < list->size(); ++i) {
    // The comma goes before every item but the first, so the values 1, 2, 3 give "1,2,3" with none
    // at the end.
    if (i) text += ',';
    text += itemText((*list)[i]);
  }
  return text;
}

template <class T>
std::string Join(const LegacyArray<T>& list, std::string_view name, bool missingIsEmpty = false) {
  // For items that have a `Text` overload of their own; records with several fields pass their own
  // function to the `Join` above.
  return Join(list, name, [](const T& item) { return Text(item); }, missingIsEmpty);
}

// The texts that the records of other features give the digest, as the old releases wrote them.

std::string TeamRecordText(const TeamTrackSaveData& record) {
  // The four fields run together without a separator. Commas appear only between records, put
  // there by `Join`.
  return Text(record.teamID) + Text(record.teamScore) + Text(record.timeStampSelected) +
         Text(record.leaderboardVersion);
}

std::string BadgesText(const std::vector<EventBadgeSaveData>& badges) {
  std::string text;
  // Unlike the joined lists, badges follow each other with nothing between them, and an empty list
  // leaves no trace in the digest.
  for (const auto& badge : badges)
    text += Text(badge.uniqueId) + Text(badge.specialEvent) + Text(badge.level) + Text(badge.missionsCompleted);
  return text;
}

std::string MissionsText(const std::vector<MissionGoalSaveData>& goals) {
  std::string text;
  for (const auto& goal : goals) text += goal.enumID + Text(goal.progress) + Text(goal.startProgress);
  return text;
}

std::string PPSItemsText(const LegacyArray<PPSItemSaveData>& items) {
  std::string text;
  // A missing list counts as an empty one here, so it does not fail the computation as `Join` or
  // `value()` would.
  if (items)
    for (const auto& item : *items) text += item.itemId + Text(item.level);
  return text;
}

std::string CallsToActionText(const LegacyArray<ConditionalCTAData>& list) {
  std::string text;
  if (list)
    for (const auto& cta : *list) text += Text(cta.ctaType) + Text(cta.completed);
  return text;
}

/// The last pot alone, as JSON with its numbers for enumerations: the old releases hashed no more.
std::string GardenText(const LegacyArray<GardenPotState>& pots) {
  if (!pots || pots->empty()) return "";
  // The digest takes in the exact JSON text, so the member order, spacing and number format that
  // `ToJson` produces are all part of it.
  std::string json = ToJson(pots->back(), JsonOptions{.enumsAsNumbers = true});
  // An empty block id has to appear as null in the digested text. The replacement looks for the
  // member exactly as spelled here, without a space after the colon; if `ToJson` wrote it
  // otherwise, the text would stay as it is.
  if (pots->back().blockDataID.empty()) {
    constexpr std::string_view EMPTY = R"("blockDataID":"")";
    if (const size_t at = json.find(EMPTY); at != std::string::npos)
      json.replace(at, EMPTY.size(), R"("blockDataID":null)");
  }
  return json;
}

std::string RecordsText(const EncryptPrefs& record) {
  std::string text;
  // Only the values are digested, not which record they belong to, and the order is fixed:
  // integers, doubles, then texts. `value()` throws `std::bad_optional_access` on a missing list,
  // not the `DataError` that `Join` throws.
  for (const auto& entry : record.RecordIntList.value()) text += Text(entry.rDat);
  for (const auto& entry : record.RecordDoubleList.value()) text += Text(entry.rDat);
  for (const auto& entry : record.RecordStringList.value()) text += entry.rDat;
  return text;
}

std::string SlotsText(const LegacyArray<EncryptPrefs::AbilitySlotStruct>& slots) {
  std::string text;
  // The unlocked flag comes before the origin, the reverse of their order in the struct. A missing
  // list throws.
  for (const auto& slot : slots.value()) text += Text(slot.IsUnlocked) + Text(slot.originSlot);
  return text;
}

std::string AbilitiesText(const EncryptPrefs& record) {
  std::string text;
  for (const auto& container : record.AbilityContainers.value())
    text += Text(container.level) + Text(container.quantity) + Text(container.abilityType) + Text(container.usages);
  // The ability slots come before the artifact slots. Both use the same text form, so swapping
  // them would change the digest without any other sign.
  return text + SlotsText(record.AbilityAdditionalSlots) + SlotsText(record.ArtifactAdditionalSlots) +
         Text(record.BucketState);
}

/// The running buff of the loaded save, which the old releases mixed into every record's digest.
std::string RunningBuffText() {
  // This reads the global save and not the record, so one record can give different digests
  // depending on what is loaded. With no save loaded, or no buff running in it, nothing is added.
  // `HasInstance` has to be asked before `Instance` is used.
  if (!SaveData::HasInstance() || !SaveData::Instance().buffStatusEffect) return "";
  const BuffStatusEffect& buff = *SaveData::Instance().buffStatusEffect;
  return Text(buff.remainingTimeToBeActive) + Text(buff.indexOfBuff);
}

}  // namespace

// The function first prepares the shared texts, then finds the row for `SaveVersion` in `points`,
// and finally appends that row's own text and the steps from its letter through 'Y'. It is not
// const: it fills `beforeHash`, and an unknown release resets members. It can also throw when a
// list is missing, so a caller has to expect that besides an empty result.
std::optional<std::string> EncryptPrefs::EncryptSalt() {
  // The text is built by appending further down, so what an earlier call left must go first. An
  // unknown release therefore leaves `beforeHash` empty.
  beforeHash.clear();
  const LegacySaveSettings& settings = Settings();
  // Lists that every release's text needs; a missing one fails the computation for every release.
  const std::string lastAbilitiesText = Join(lastAbilitiesUsed, "lastAbilitiesUsed");
  const std::string totalLongText = Join(totalBlockInventoryLong, "totalBlockInventoryLong");
  const std::string brokenText = Join(totalBlocksBrokenArray, "totalBlocksBrokenArray");
  const std::string timeUnlockedText = Join(biomesTimeUnlocked, "biomesTimeUnlocked");
  const std::string eventChestsText = Join(eventChestsOpened, "eventChestsOpened");
  const std::string eventMobsText = Join(eventMobsDefeated, "eventMobsDefeated");
  const std::string specificChestsText = Join(specificChestsOpened, "specificChestsOpened");
  const std::string firstTimeText = Join(biomesFirstTimeUnlocked, "biomesFirstTimeUnlocked");
  const std::string biomeItemsText = Join(biomeItems, "biomeItems");
  const std::string pickaxeLevelsText = Join(pickaxeLevels, "pickaxeLevels");
  const std::string equipmentText = Join(ppsEquipmentLevels, "ppsEquipmentLevels");
  const std::string companionText = Join(ppsCompanionLevels, "ppsCompanionLevels");
  const std::string seasonalLevelsText = Join(seasonalItemLevels, "seasonalItemLevels");
  const std::string chestTreasuresText = Join(chestTreasures, "chestTreasures");
  const std::string seasonalTreasuresText = Join(seasonalTreasures, "seasonalTreasures");
  const std::string easterText = Join(easterUIEggsCollected, "easterUIEggsCollected");
  const std::string offersText = Join(currentSpecialOffers, "currentSpecialOffers", [](const SpecialOfferSaveData& o) {
    return Text(o.SpecialOfferIAP) + Text(o.TimeRemaining);
  });
  // Each level is written twice in a row: levels 1 and 2 give "11,22".
  const std::string fishRodText = Join(fishRodLevelArray, "fishRodLevelArray",
                                       [](int32_t level) { return std::to_string(level) + std::to_string(level); });
  const std::string unclaimedText = Join(unclaimedInventory, "unclaimedInventory");
  const std::string teamRecordsText = Join(teamSelectedRecords, "teamSelectedRecords", TeamRecordText);
  // Missing badges are accepted as none, while missing mission goals, just below, fail the
  // computation for every release.
  const std::string badgesText = eventBadges ? BadgesText(*eventBadges) : std::string();
  if (!missionGoals) throw DataError("missionGoals is missing");
  const std::string missionsText = MissionsText(*missionGoals);

  // The members every chain shares. It is built before the release is looked up, so a missing list
  // among them throws even for an unknown release. The three joined with `true` may be missing.
  // The order of the terms is the format: moving one changes every digest.
  const std::string core =
      Text(totalPicks + settings.picksOffset) + Text(currentPicks) + settings.salt + settings.pepper + settings.pepper +
      settings.salt + Text(truePicks) + Text(activePickaxe) + Join(ppsItemLevels, "ppsItemLevels", true) +
      Text(firstLaunch) + Text(picksPS + settings.ppsOffset) + Text(lastSaveTime) + Text(totalBlocks) +
      Text(lastAdDayOfTheYear) + Join(activeBlockInventory, "activeBlockInventory") +
      Join(achievementsEarned, "achievementsEarned") + Text(lastShareDayOfTheYear) +
      Join(totalBlockInventory, "totalBlockInventory") + Join(GachievementsEarned, "GachievementsEarned") +
      Join(biomesUnlocked, "biomesUnlocked") + Text(randPPSitem) + Text(platformID) +
      Join(pickAxesUnlocked, "pickAxesUnlocked") + Join(upgradeItemsUnlocked, "upgradeItemsUnlocked", true) +
      Join(ppsUnlocksLevels, "ppsUnlocksLevels", true) + Text(randBlockPPSitemIndex) + Text(randPPSitemCost) +
      Text(totalBlocksBroken) + Text(chestsOpened) + Text(glassPicksBroken) + Text(onFireCount) +
      Text(creepersExploded) + Text(currentSMChestCostText) + Text(currentSMChestCost) + Text(IsChestPending) +
      Text(blockDoublerEnabled) + Text(FuelMultiplier) + Text(LighterMultiplier) + Text(onFireCoolDown);

  using Step = std::function<std::string()>;
  // The letters run from the newest additions at 'A' to the oldest at 'Y'. A step is computed only
  // when a chain reaches it, so a list used in one step alone can be missing from a record whose
  // release starts further down.
  const std::unordered_map<char, Step> steps = {
      {'A', [&] { return RunningBuffText(); }},
      {'B',
       [&] {
         // Only chains that start at 'A' or 'B' need the inbox list; a missing one throws there.
         // Release 7.6 starts at 'C' and adds the merge level by itself, without the block count.
         return RewardData::GenerateHashString(localInboxRewards.value()) + Text(mergePickaxeBlockCount) +
                Text(mergePickaxeLevel);
       }},
      {'C', [&] { return Join(scrollsFound, "scrollsFound") + GardenText(gardenPotStates) + Text(lastEventUniqueId); }},
      {'D', [&] { return firstTimeText + unclaimedText + teamRecordsText + eventMobsText; }},
      {'E',
       [&] {
         return Text(hasGasCompressed) + Text(currentGasCompressorBlockType) + Text(currentGasCompressorCharge) +
                PPSItemsText(ppsItems);
       }},
      {'F',
       [&] {
         return (bossOverride ? ToJson(*bossOverride) : std::string()) + Text(lastBossSeasonId) +
                Text(skillPointsPremiumPurchase);
       }},
      {'G',
       [&] {
         return Join(SpecialZELLCodesEntered, "SpecialZELLCodesEntered") + fishRodText +
                Text(bossRushBestTimeLeaderboardId);
       }},
      {'H', [&] { return Text(wasteLandTracker) + Text(skyTracker) + Text(umbraelTracker); }},
      {'I', [&] { return eventOverride ? ToJson(*eventOverride) : std::string(); }},
      {'J', [&] { return offersText + totalLongText + lastAbilitiesText; }},
      {'K',
       [&] {
         return Text(luckyPortalCurrentHealthRemaining) + eventChestsText + specificChestsText +
                Text(isLuckyPortalPending) + brokenText + timeUnlockedText + missionsText + badgesText +
                Join(biomeTimers, "biomeTimers",
                     [](const BiomeTimer& timer) { return Text(timer.biome) + Text(timer.timeRemainingSeconds); });
       }},
      {'L',
       [&] {
         return Join(offersPurchased, "offersPurchased") + Join(eventPopupsSeen, "eventPopupsSeen") +
                Join(teamSelectionPopupRunicPromotionClaimed, "teamSelectionPopupRunicPromotionClaimed") +
                Join(adCostItemsWatched, "adCostItemsWatched",
                     [](const AdCostSaveData& item) { return Text(item.AdsWatched) + Text(item.AdCostId); }) +
                Text(teamSaveData.lastTeamSelected) + Text(teamSaveData.lastTeamSelectedUTCTicks);
       }},
      {'M',
       [&] {
         return Join(newsMessagesPopupsSeen, "newsMessagesPopupsSeen") + Text(brSpecialOffer2019Claimed) +
                Text(winterOfferSmClaimed) + Text(winterOfferLgClaimed) + Text(harvestOfferSmClaimed) +
                Text(harvestOfferLgClaimed);
       }},
      {'N', [&] { return Text(spookySpecialOfferClaimed) + Text(lastSpookyCandyInChest); }},
      {'O',
       [&] {
         return Text(mlpSpecialOfferClaimed) + Text(lastPurchaseDateUnix) +
                Join(pickaxeFeaturesPurchased, "pickaxeFeaturesPurchased") + Join(segments, "segments");
       }},
      {'P',
       [&] {
         return Text(lastBossSeasonEndTime) + Text(BossSeasonKills) + Text(lastSeasonalBossName) +
                Text(lastSeasonalBossActive) + Text(brSpecialOfferClaimed) + Text(friendPickaxeInviteProgress) +
                Text(enderChestsFromEnderChestPickaxe) + Text(enderPearlsFromEnderChestPickaxe) +
                Text(runicMachineLastDay) + Text(runicMachineWatchCount);
       }},
      {'Q',
       [&] {
         return Join(PencilGesturesUnlocked, "PencilGesturesUnlocked") +
                Join(DarkPencilGesturesUnlocked, "DarkPencilGesturesUnlocked") + Text(HasCollectedEnderFromDark) +
                Text(HasCollectedRunicFromDark) + Text(HasEnteredPencilSecretCode) + Text(boostSecondsRemaining) +
                Text(specialOfferClaimed);
       }},
      {'R',
       [&] {
         // The stored entries are copied into the machine controller's own struct, with the level
         // before the type, because its text function takes that form. A missing list throws.
         std::vector<MythicalStruct> machines;
         for (const MythicalEntry& entry : mythicalItems.value()) machines.push_back({entry.Level, entry.Type});
         // `core` sits in the middle of the chain here, so a chain that starts at 'R' or earlier
         // picks it up on the way and must not get it in front as well.
         return core + Text(SolarPickaxeCharges) + Text(LunarPickaxeCharges) +
                StatusEffectController::GetHashString(&StatusEffects.value()) + CallsToActionText(CTAList) +
                Text(bossQueueList) + MythicalBlockController::GenerateRealStringFromSerializing(machines) +
                Text(tutorialRunicClaimed) + MythicalBlockController::GenerateStringFromSerializing() +
                Text(pickSinkBlocksLeft) + Text(pickSinkLastBlockEmpty) + Text(pickSinkFreeRefills) + Text(GOCPending) +
                Text(pickSyncPicks) + Text(discoveryLastProcTime) + Text(discoveryBlockProgress) +
                Text(RunicBuildUpForPickaxeExplosion) + Text(previousSubscriber) + Text(lastSessionSubscribed) +
                Join(vororeUnlocked, "vororeUnlocked") + Join(lastGemRewardArray, "lastGemRewardArray") +
                Text(snowmonVisitTimer) + Text(subStartDate) + Text(subEndDate) + Text(subLastDrawDate) +
                Text(furnaceBoostLevel) + Text(chestFcycle) + RecordsText(*this);
       }},
      {'S', [&] { return Join(SonosTracksListenedTo, "SonosTracksListenedTo") + Text(AnvilStackCount); }},
      {'T',
       [&] {
         // Pearls and dust enter as one number: 3 and 4 add "7", and so do 5 and 2. The hash texts
         // that follow stay separate.
         return Join(legacyRelicLevels, "legacyRelicLevels") + Sum({enderPearls, artDust}) + Text(enderPearlHash) +
                Text(artDustHash) + Text(isBetaSave) + Join(skillLevels, "skillLevels") + Text(skillPointsEarned) +
                Text(skillPointsPending) + Text(LastAbilityUsed) + Join(AbilitiesEquipped, "AbilitiesEquipped") +
                Join(AbilityCooldowns, "AbilityCooldowns") + Join(rareKeyLevels, "rareKeyLevels") +
                AbilitiesText(*this) + Text(furnaceBlock) + Text(furnaceQueueCount) +
                Text(furnaceRemainingSecondsOnOp) + Text(furnaceWasActive) +
                Sum({chestShuffleSeed, chestDiscoverIndex, chestDiscoverProgress, artifactSlots}) +
                Join(chestMemory, "chestMemory") + Join(chestTimers, "chestTimers") + Join(chestSizes, "chestSizes") +
                Join(freeChestTimers, "freeChestTimers") + Join(artifactSeeds, "artifactSeeds") +
                Join(artifactPower, "artifactPower") + Join(artifactState, "artifactState") +
                Join(artifactCreateId, "artifactCreateId") + Join(skillTreePrestigeLevels, "skillTreePrestigeLevels") +
                Text(furnaceBoostTime) + Text(furnaceQueueTotal) + easterText + Text(bunnyDefeats) +
                Text(ocelotsPetted);
       }},
      {'U',
       [&] {
         return Text(customID) + Text(totalRunicEarnedFromOfferwall) +
                Sum({daysRewardedStreak, lastDailyDayRewarded, maxRewardStreak}) + Text(chestMemPickaxeLg) +
                Text(HopperLevel);
       }},
      {'V',
       [&] {
         // The sum covers the potion, spell and TNT counters only; the drill counter is a separate
         // text in step W.
         return Text(totalRunicFound) + Text(runicFoundInThreshold) + Text(validIAPsPurchased) +
                runicThreshold.GeneralText() + Text(chestMemPickaxe) + Text(chestMemUpgrade) + Text(totalAdViews) +
                Sum({potionUsageCounter, spellUsageCounter, tntUsageCounter}) + Text(touchPicks) + Text(critStrikes);
       }},
      {'W',
       [&] {
         return Text(runicSaleOffered) + Text(runicSaleEnabled) + Text(critHitPotionCounter) + Text(drillUsageCounter) +
                Sum({tumbleweedKilled, starfishKilled, guardianKilled, asteroidKilled}) + Text(pendingPicks) +
                pickaxeLevelsText + equipmentText + companionText + seasonalLevelsText + chestTreasuresText +
                seasonalTreasuresText + Text(prestigeLevel) + Text(BlockDoublerLevel) + Text(tntLevel) +
                Text(potionLevel) + Text(enchantLevel) + Text(drillLevel) +
                Sum({potionCoolDown, enchantCoolDown, tntCoolDown, drillCoolDown}) + biomeItemsText +
                Text(totalRunicEarned) + Text(runicDust) + Text(runicHash) + Text(AppVersion) +
                Text(validatedIAPpurchased) + Text(processingPendingIAPS);
       }},
      {'X', [&] { return Text(user_guid) + Text(updateRequired) + Text(specialEventList) + Text(magicCrumbs); }},
      {'Y', [&] { return Text(SaveVersion) + Text(iAPsPurchased) + Text(timeTravelCount); }},
  };

  // What each release appends before its first step.
  using Own = std::function<std::string()>;
  // For a release whose text begins exactly at a step, with nothing of its own in front.
  const auto none = [] { return std::string(); };
  // One row of the table below: the release texts it serves, what they put in front, and the
  // letter of their first step.
  struct Point {
    std::initializer_list<std::string_view> releases;
    Own own;
    char first;
  };
  // A release that holds only part of a step writes that part itself and starts at the next one.
  // 7.6 writes `mergePickaxeLevel`, then runs 'C' to 'Y', since step B would also bring in the
  // inbox rewards and the block count.
  const Point points[] = {
      {{"8.0", "8.1"}, [&] { return Text(unixLastSelectedTeamTime); }, 'A'},
      {{"7.9"}, none, 'A'},
      {{"7.7", "7.8"}, none, 'B'},
      {{"7.6"}, [&] { return Text(mergePickaxeLevel); }, 'C'},
      {{"7.5"}, none, 'C'},
      {{"7.4"}, [&] { return GardenText(gardenPotStates) + Text(lastEventUniqueId); }, 'D'},
      {{"7.2", "7.3"}, [&] { return Text(lastEventUniqueId); }, 'D'},
      {{"6.8", "6.9", "7.0", "7.1"}, none, 'D'},
      {{"6.7"}, [&] { return unclaimedText + teamRecordsText + eventMobsText; }, 'E'},
      {{"6.6"}, [&] { return eventMobsText; }, 'E'},
      {{"6.5"}, none, 'E'},
      {{"6.3", "6.4"}, none, 'F'},
      {{"6.2"}, [&] { return Text(skillPointsPremiumPurchase); }, 'G'},
      {{"6.0", "6.1"}, none, 'G'},
      {{"5.9"}, [&] { return fishRodText + Text(bossRushBestTimeLeaderboardId); }, 'H'},
      {{"5.8"}, [&] { return Text(bossRushBestTimeLeaderboardId); }, 'H'},
      {{"5.7"}, none, 'H'},
      {{"5.6"}, none, 'I'},
      {{"5.5"}, none, 'J'},
      {{"5.4"}, none, 'K'},
      {{"5.3"}, none, 'L'},
      {{"5.2"}, none, 'M'},
      {{"5.0", "5.1"},
       [&] {
         // The last four texts of step M, in the same order, without the popups and the 2019 offer
         // that step M puts before them.
         return Text(winterOfferSmClaimed) + Text(winterOfferLgClaimed) + Text(harvestOfferSmClaimed) +
                Text(harvestOfferLgClaimed);
       },
       'N'},
      {{"4.9"}, [&] { return Text(harvestOfferSmClaimed) + Text(harvestOfferLgClaimed); }, 'N'},
      {{"4.8"}, none, 'N'},
      {{"4.7"}, none, 'O'},
      {{"4.5", "4.6"}, none, 'P'},
      {{"4.4"},
       [&] {
         // The last four texts of step P; release 4.3 takes only the last two of them.
         return Text(enderChestsFromEnderChestPickaxe) + Text(enderPearlsFromEnderChestPickaxe) +
                Text(runicMachineLastDay) + Text(runicMachineWatchCount);
       },
       'Q'},
      {{"4.3"}, [&] { return Text(runicMachineLastDay) + Text(runicMachineWatchCount); }, 'Q'},
      {{"4.2"}, none, 'Q'},
      {{"4.1"}, [&] { return Text(boostSecondsRemaining) + Text(specialOfferClaimed); }, 'R'},
      {{"4.0"}, none, 'R'},
      {{"3.4", "3.5", "3.6", "3.7", "3.8", "3.9"}, none, 'S'},
      {{"3.1"}, [&] { return Text(AnvilStackCount); }, 'T'},
      {{"3.0"}, none, 'T'},
      {{"2.23"}, [&] { return easterText + Text(bunnyDefeats) + Text(ocelotsPetted); }, 'U'},
      {{"2.19", "2.20", "2.22"}, [&] { return Text(ocelotsPetted); }, 'U'},
      {{"2.18"}, none, 'U'},
      {{"2.15"}, [&] { return Text(chestMemPickaxeLg) + Text(HopperLevel); }, 'V'},
      {{"2.14"}, none, 'V'},
      {{"2.00"}, none, 'W'},
      {{"1.15", "1.16", "1.17", "1.18"},
       [&] { return Text(validatedIAPpurchased) + Text(processingPendingIAPS); },
       'X'},
      {{"1.13", "1.14"}, none, 'X'},
      {{"1.09", "1.10", "1.11", "1.12"}, [&] { return Text(magicCrumbs); }, 'Y'},
      {{"1.06", "1.07", "1.08"}, none, 'Y'},
  };

  // Stays null when `SaveVersion` is missing or matches no row. The match is on the exact text, so
  // "2.0" does not find "2.00". No release stands in two rows, so the order of the rows does not
  // matter.
  const Point* point = nullptr;
  for (const Point& candidate : points) {
    if (SaveVersion &&
        std::ranges::find(candidate.releases, std::string_view(*SaveVersion)) != candidate.releases.end())
      point = &candidate;
  }
  if (!point) {
    // An unknown release: its members are not trusted, and no digest can match it.
    ResetNewVariables();
    // `beforeHash` is still empty at this point, but the record has been changed by the reset.
    return std::nullopt;
  }
  // The releases this gate names start after 'R', the step that holds `core`, so they get it at
  // the front instead. Release 1.09 thus digests `core`, then `magicCrumbs`, then step Y.
  if (IsOlderThanV34(SaveVersion)) beforeHash += core;
  beforeHash += point->own();
  // The loop needs an entry in `steps` for every letter up to 'Y'; `at` throws on a gap. A new
  // step belongs before the others in the chain, because one put in the middle would change the
  // digests of all releases that start above it.
  for (char step = point->first; step <= 'Y'; ++step) beforeHash += steps.at(step)();
  // The digest covers the whole text at once, so a single differing character, even in number
  // formatting, makes the comparison with `finalHash` fail.
  return Sha256Hex(beforeHash);
}
