/*
 * Reads saves of the old format into one flat record, checks that record against its stored hash,
 * and sorts release numbers by age. Both readers construct an EncryptPrefs first, so that
 * ResetNewVariables lays down defaults, and then let the XML or JSON parser fill it through
 * Describe, which pairs stored names with members. For a file on disk, checkHash then compares the
 * filled record's digest with its finalHash. CreateFromJson and LoadSingleFileFromDisk turn errors
 * into null, while FromXmlText lets them through. The IsOlderThan gates stand apart: they depend
 * on the version text alone, and each one after the first builds on the one before.
 */
#include "save/legacy/EncryptPrefs.h"

#include <algorithm>
#include <array>

#include "engine/data/Archive.h"
#include "engine/data/Files.h"
#include "game/GameBalance.h"

namespace {

// Makes a list of `count` equal entries. Without a second argument the entries are the type's zero
// value: false for bool, 0 for int32_t.
template <class T>
std::vector<T> Filled(size_t count, T value = T{}) {
  return std::vector<T>(count, value);
}

// Counts the members of an enumeration that exists as a C++ type, so a list sized with it grows by
// itself when a member is added.
template <class E>
size_t CountOf() {
  return EnumMembers<E>().size();
}

// The counterpart for enumerations known only by a LegacyEnumeration value, whose sizes come from
// LegacyEnumerations. The call shows which is meant: CountOf<ChestTreasure>() takes a type,
// CountOf(LegacyEnumeration::RareKey) a value.
size_t CountOf(LegacyEnumeration enumeration) { return LegacyEnumerations::Count(enumeration); }

/// True when `version` is one of `releases`; the lists of the gates build on one another.
bool IsOneOf(const std::optional<std::string>& version, std::initializer_list<std::string_view> releases) {
  // The match is on exact text, not on numeric order: against {"3.0", "3.1"}, "3.1" is found but
  // "3.10" and "3.00" are not. A missing version matches no list, so each gate answers false for
  // it.
  return version && std::ranges::find(releases, std::string_view(*version)) != releases.end();
}

}  // namespace

// The strings are the names in the saved data and the second arguments are the members. A member
// may be renamed freely, but its string has to stay, or values in existing saves would no longer
// be found.
void EncryptPrefs::AbilitySlotStruct::Describe(Archive& archive) {
  archive("originSlot", originSlot);
  archive("IsUnlocked", IsUnlocked);
}

void EncryptPrefs::AbilityContainerStruct::Describe(Archive& archive) {
  archive("abilityType", abilityType);
  archive("level", level);
  archive("quantity", quantity);
  archive("usages", usages);
  archive("isNew", isNew);
}

// These two names begin with capitals, unlike `level` in AbilityContainerStruct; the names are
// part of the format and should not be made uniform.
void EncryptPrefs::MythicalEntry::Describe(Archive& archive) {
  archive("Level", Level);
  archive("Type", Type);
}

// The three Record types use the same two names, so an entry by itself does not show which type it
// belongs to. That follows from the list that holds it.
void EncryptPrefs::RecordIntData::Describe(Archive& archive) {
  archive("rEnum", rEnum);
  archive("rDat", rDat);
}

void EncryptPrefs::RecordDoubleData::Describe(Archive& archive) {
  archive("rEnum", rEnum);
  archive("rDat", rDat);
}

void EncryptPrefs::RecordStringData::Describe(Archive& archive) {
  archive("rEnum", rEnum);
  archive("rDat", rDat);
}

// Lays down the defaults before a reader touches the record, so a field that the reader leaves
// alone keeps a defined value and not one from an earlier save.
EncryptPrefs::EncryptPrefs() { ResetNewVariables(); }

// Gives starting values to a chosen set of fields. It is not a full wipe: totalPicks, currentPicks
// and blockDoublerEnabled, for example, are not assigned here. The constructor calls it before
// parsing; calling it on a filled record would throw away what was read into the fields below.
void EncryptPrefs::ResetNewVariables() {
  // The lists sized by an enumeration get one entry per member, so a fresh record already has a
  // slot for each of them.
  chestTreasures = Filled<bool>(CountOf<ChestTreasure>());
  seasonalTreasures = Filled<bool>(CountOf(LegacyEnumeration::SeasonalTreasure));
  rareKeyLevels = Filled<bool>(CountOf(LegacyEnumeration::RareKey));
  easterUIEggsCollected = Filled<bool>(CountOf<EasterEggUILocations>());
  ppsEquipmentLevels = Filled<int32_t>(CountOf<PPSEquipment>());
  biomeItems = Filled<int32_t>(CountOf(LegacyEnumeration::BiomeItem));
  ppsCompanionLevels = Filled<int32_t>(CountOf<PPSCompanion>());
  seasonalItemLevels = Filled<int32_t>(CountOf(LegacyEnumeration::SeasonalItem));
  bossPPSItemLevels = Filled<int32_t>(CountOf<Struts::BossPPSItem>());
  skillLevels = Filled<int32_t>(CountOf(LegacyEnumeration::SkillType));
  skillTreePrestigeLevels = Filled<int32_t>(CountOf(LegacyEnumeration::SkillTree));
  // This length is fixed here and not taken from an enumeration, so it does not follow any change
  // made elsewhere.
  legacyRelicLevels = Filled<int32_t>(4);
  pickaxeLevels = Filled<int32_t>(CountOf(LegacyEnumeration::Pickaxe));
  skillPointsEarned = skillPointsPending = prestigeLevel = 0;
  updateRequired = accountSyncedFB = accountSyncedEmail = false;
  segmentsChecked = statsPushed = newsRead = LegacyDate{};
  daysRewardedStreak = lastDailyDayRewarded = maxRewardStreak = 0;
  lastPurchaseDateUnix = -1;
  // emplace() without arguments leaves a list that is present but empty. That differs from
  // reset(), used further down for eventOverride and user_guid, which leaves no value at all.
  newsMessagesPopupsSeen.emplace();
  gfxQualitySetting = 2;
  chestNotifEnabled = false;
  AppVersion = customID = specialEventList = bossQueueList = std::string();
  missionGoals.emplace();
  teamSelectionPopupRunicPromotionClaimed.emplace();
  adCostItemsWatched.emplace();
  vororeUnlocked = Filled<bool>(CountOf<VorOreRarity>());
  snowmonVisitTimer = 0;
  chestFcycle = chestShuffleSeed = chestDiscoverIndex = chestDiscoverProgress = artifactSlots = 0;
  chestMemory.emplace();
  // Each of the four entries starts at -2 and not at the zero that Filled gives by default.
  // chestSizes on the next line has the same length, with zeros, while freeChestTimers has a
  // single entry.
  chestTimers = Filled<int32_t>(4, -2);
  chestSizes = Filled<int32_t>(4);
  freeChestTimers = Filled<int32_t>(1);
  // The braced list holds pointers of one type, so only members of exactly the same type can join
  // this loop. artifactNew and artifactLocked are therefore set on their own below.
  for (auto* list : {&artifactSeeds, &artifactPower, &artifactState, &artifactCreateId}) list->emplace();
  artifactNew.emplace();
  artifactLocked.emplace();
  discoveryBlockProgress = 0;
  discoveryLastProcTime = LegacyDate{};
  furnaceRemainingSecondsOnOp = furnaceQueueCount = furnaceQueueTotal = furnaceBoostTime = furnaceBoostLevel = 0;
  SolarPickaxeCharges = LunarPickaxeCharges = 0;
  HasCollectedRunicFromDark = HasCollectedEnderFromDark = HasEnteredPencilSecretCode = false;
  PencilGesturesUnlocked.emplace();
  DarkPencilGesturesUnlocked.emplace();
  SpecialZELLCodesEntered.emplace();
  subStartDate = subEndDate = subLastDrawDate = LegacyDate{};
  runicMachineLastDay = runicMachineWatchCount = 0;
  // The default comes from the game balance, not from a constant, so the balance has to be
  // available before any record is made. That includes the records built merely to compare save
  // folders in SaveSystem::ChooseStoragePath. A value read from the save afterwards replaces it.
  pickSinkBlocksLeft = GameBalance::gameBalance().pickSinkBlocksLeft;
  pickSinkFreeRefills = 0;
  pickSinkLastBlockEmpty = LegacyDate{};
  bossBlocks = bossTimerRemaining = bossSummons = 0;
  pickSyncPicks = 0;
  lastBossSeasonEndTime = -1;
  lastBossSeasonId = -1;
  BossSeasonKills = 0;
  friendPickaxeInviteProgress = boostSecondsRemaining = 0;
  eventBadges.emplace();
  biomeTimers.emplace();
  // Leaves the override without a value, so that "no override" can be told from an override that
  // is set.
  eventOverride.reset();
  currentSpecialOffers.emplace();
  scrollsFound.emplace();
  offerWallEligible = false;
  totalRunicEarned = totalRunicEarnedFromOfferwall = 0;
  // Derived from a field that this method reads but does not assign: blockDoublerEnabled true
  // gives 1, false gives 0. During construction it sees only the member's initial value, since no
  // save has been read yet.
  iAPsPurchased = blockDoublerEnabled ? 1 : 0;
  validIAPsPurchased = 0;
  validatedIAPpurchased = false;
  timeTravelCount = runicDust = enderPearls = artDust = 0;
  runicHash = enderPearlHash = artDustHash = std::string();
  previousSubscriber = lastSessionSubscribed = false;
  user_guid.reset();
  runicSaleOffered = runicSaleEnabled = false;
  runicThreshold = LegacyDate{};
  runicFoundInThreshold = 0;
  pendingPicks = touchPicks = 0;
  betaPFSaveBackup = tutorialRunicClaimed = magicCrumbs = specialOfferClaimed = false;
  BlockDoublerLevel = HopperLevel = chestMemPickaxe = chestMemPickaxeLg = chestMemUpgrade = 0;
  // These counters are zeroed through int32_t pointers, so a member of another type cannot be
  // added here and needs its own assignment. The initializer list lives only for this loop; the
  // pointers refer to members of this record.
  for (int32_t* counter : {&brSpecialOfferClaimed,
                           &mlpSpecialOfferClaimed,
                           &spookySpecialOfferClaimed,
                           &harvestOfferSmClaimed,
                           &harvestOfferLgClaimed,
                           &winterOfferSmClaimed,
                           &winterOfferLgClaimed,
                           &brSpecialOffer2019Claimed,
                           &potionLevel,
                           &enchantLevel,
                           &tntLevel,
                           &drillLevel,
                           &potionCoolDown,
                           &enchantCoolDown,
                           &tntCoolDown,
                           &drillCoolDown,
                           &potionUsageCounter,
                           &spellUsageCounter,
                           &tntUsageCounter,
                           &drillUsageCounter,
                           &totalAdViews,
                           &totalRunicFound,
                           &bunnyDefeats,
                           &FestiveEggsOpened,
                           &GoldFestiveEggsOpened,
                           &ocelotsPetted,
                           &tumbleweedKilled,
                           &starfishKilled,
                           &guardianKilled,
                           &asteroidKilled,
                           &eventExpiringModalDayShown})
    *counter = 0;
  lastEventUniqueId = std::string();
  gardenPotStates.emplace();
  localInboxRewards.emplace();
}

// Expects "Prefs" as the root element. There is no try block, so a parser's exception reaches the
// caller, and the unfinished record is freed on the way out. The hash is not compared here;
// LoadSingleFileFromDisk does that as a separate step.
std::unique_ptr<EncryptPrefs> EncryptPrefs::FromXmlText(std::string_view text, std::string_view sourceName) {
  auto record = std::make_unique<EncryptPrefs>();
  FromXml(text, "Prefs", *record, sourceName);
  return record;
}

// Returns null for text that cannot be parsed, dropping the partly filled record with it, so a
// caller sees either a completed read or nothing. A result that is not null says only that the
// text was read: finalHash is not compared on this path.
std::unique_ptr<EncryptPrefs> EncryptPrefs::CreateFromJson(std::string_view text) {
  try {
    auto record = std::make_unique<EncryptPrefs>();
    FromJson(text, *record, JsonOptions::Save(), "old save");
    return record;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Null covers a path that is no regular file, a failed read, malformed XML and a wrong hash alike,
// so the caller cannot tell them apart. The folder choice in SaveSystem relies on this: it takes
// any null as a reason to try the next older file.
std::unique_ptr<EncryptPrefs> EncryptPrefs::LoadSingleFileFromDisk(const std::string& path) {
  try {
    // A missing path or a folder gives false here without an exception; other errors of the file
    // system may throw and end in the catch below.
    if (!std::filesystem::is_regular_file(path)) return nullptr;
    // Only the file name is passed on as the source name, without its folders.
    auto record = FromXmlText(ReadFile(path), std::filesystem::path(path).filename().string());
    // Has to follow the parsing, because both the digest and the stored hash are taken from the
    // filled record.
    if (!checkHash(*record)) return nullptr;
    return record;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Both values must exist before they are compared, so a record without a finalHash fails, as does
// one whose digest cannot be made. The comparison is exact, so a difference in letter case is a
// mismatch too.
bool EncryptPrefs::checkHash(EncryptPrefs& record) {
  const std::optional<std::string> digest = record.EncryptSalt();
  return digest && record.finalHash && *digest == *record.finalHash;
}

// The bottom of the chain: the other gates reach this list through one another. Only the releases
// named count, so "1.18" gives true, while "1.05" and a missing version give false.
bool EncryptPrefs::IsOlderThanV2(const std::optional<std::string>& version) {
  return IsOneOf(version, {"1.06", "1.07", "1.08", "1.09", "1.10", "1.11", "1.12", "1.13", "1.14", "1.15", "1.16",
                           "1.17", "1.18"});
}
// Asks the older gate first and then adds the releases in between, the pattern for the gates that
// follow. "1.10" is true through IsOlderThanV2 and "2.15" through this list, while "2.16" is in
// neither and gives false.
bool EncryptPrefs::IsOlderThanV3(const std::optional<std::string>& version) {
  return IsOlderThanV2(version) || IsOneOf(version, {"2.00", "2.14", "2.15", "2.18", "2.19", "2.20", "2.22", "2.23"});
}
// The digits in the name now stand for a release with its point removed: V34 is 3.4. "3.1" is true
// here, but "3.4" itself is false and first becomes true in IsOlderThanV35.
bool EncryptPrefs::IsOlderThanV34(const std::optional<std::string>& version) {
  return IsOlderThanV3(version) || IsOneOf(version, {"3.0", "3.1"});
}
bool EncryptPrefs::IsOlderThanV35(const std::optional<std::string>& version) {
  return IsOlderThanV34(version) || IsOneOf(version, {"3.4"});
}
// Not every release has a gate. "3.5" to "3.8" enter together here, so no gate can tell these four
// apart.
bool EncryptPrefs::IsOlderThanV39(const std::optional<std::string>& version) {
  return IsOlderThanV35(version) || IsOneOf(version, {"3.5", "3.6", "3.7", "3.8"});
}
// The list crosses from 3.9 to 4.0, since a gate covers whatever lies between its neighbours and
// not one major number. "4.0" is false in IsOlderThanV39 and true from here on.
bool EncryptPrefs::IsOlderThanV45(const std::optional<std::string>& version) {
  return IsOlderThanV39(version) || IsOneOf(version, {"3.9", "4.0", "4.1", "4.2", "4.3", "4.4"});
}
bool EncryptPrefs::IsOlderThanV46(const std::optional<std::string>& version) {
  return IsOlderThanV45(version) || IsOneOf(version, {"4.5"});
}
// A release added here is older for each later gate as well: "4.8" is false in IsOlderThanV46,
// true here, and true in IsOlderThanV52 and up through the calls.
bool EncryptPrefs::IsOlderThanV51(const std::optional<std::string>& version) {
  return IsOlderThanV46(version) || IsOneOf(version, {"4.6", "4.7", "4.8", "4.9", "5.0"});
}
bool EncryptPrefs::IsOlderThanV52(const std::optional<std::string>& version) {
  return IsOlderThanV51(version) || IsOneOf(version, {"5.1"});
}
bool EncryptPrefs::IsOlderThanV53(const std::optional<std::string>& version) {
  return IsOlderThanV52(version) || IsOneOf(version, {"5.2"});
}
// "5.3" and "5.4" share this gate, so code that must treat the two differently needs a gate
// between them, which this one would then call.
bool EncryptPrefs::IsOlderThanV55(const std::optional<std::string>& version) {
  return IsOlderThanV53(version) || IsOneOf(version, {"5.3", "5.4"});
}
// Covers the rest of the 5 series. "5.9" is true here, and "6.0" first in IsOlderThanV61.
bool EncryptPrefs::IsOlderThanV60(const std::optional<std::string>& version) {
  return IsOlderThanV55(version) || IsOneOf(version, {"5.5", "5.6", "5.7", "5.8", "5.9"});
}
bool EncryptPrefs::IsOlderThanV61(const std::optional<std::string>& version) {
  return IsOlderThanV60(version) || IsOneOf(version, {"6.0"});
}
// Takes "6.1", "6.2" and "6.3" in one step: "6.2" is false in IsOlderThanV61 and true here.
bool EncryptPrefs::IsOlderThanV64(const std::optional<std::string>& version) {
  return IsOlderThanV61(version) || IsOneOf(version, {"6.1", "6.2", "6.3"});
}
bool EncryptPrefs::IsOlderThanV65(const std::optional<std::string>& version) {
  return IsOlderThanV64(version) || IsOneOf(version, {"6.4"});
}
// "6.5" and "6.6" enter together. Leaving a release out of such a list would make this gate and
// the later ones treat it as new.
bool EncryptPrefs::IsOlderThanV67(const std::optional<std::string>& version) {
  return IsOlderThanV65(version) || IsOneOf(version, {"6.5", "6.6"});
}
bool EncryptPrefs::IsOlderThanV68(const std::optional<std::string>& version) {
  return IsOlderThanV67(version) || IsOneOf(version, {"6.7"});
}
bool EncryptPrefs::IsOlderThanV69(const std::optional<std::string>& version) {
  return IsOlderThanV68(version) || IsOneOf(version, {"6.8"});
}
// From IsOlderThanV67 to IsOlderThanV71 each gate adds a single release or pair, so for "6.9" this
// is the first to answer true, and "7.0" has to wait for the next.
bool EncryptPrefs::IsOlderThanV70(const std::optional<std::string>& version) {
  return IsOlderThanV69(version) || IsOneOf(version, {"6.9"});
}
bool EncryptPrefs::IsOlderThanV71(const std::optional<std::string>& version) {
  return IsOlderThanV70(version) || IsOneOf(version, {"7.0"});
}
// "7.1" and "7.2" are added together, so "7.2" is false in IsOlderThanV71 and true here.
bool EncryptPrefs::IsOlderThanV73(const std::optional<std::string>& version) {
  return IsOlderThanV71(version) || IsOneOf(version, {"7.1", "7.2"});
}
// "7.4" gives true here and false in IsOlderThanV73; "7.5" gives false here, because a gate does
// not include the release it is named after.
bool EncryptPrefs::IsOlderThanV75(const std::optional<std::string>& version) {
  return IsOlderThanV73(version) || IsOneOf(version, {"7.3", "7.4"});
}
bool EncryptPrefs::IsOlderThanV76(const std::optional<std::string>& version) {
  return IsOlderThanV75(version) || IsOneOf(version, {"7.5"});
}
bool EncryptPrefs::IsOlderThanV77(const std::optional<std::string>& version) {
  return IsOlderThanV76(version) || IsOneOf(version, {"7.6"});
}
bool EncryptPrefs::IsOlderThanV78(const std::optional<std::string>& version) {
  return IsOlderThanV77(version) || IsOneOf(version, {"7.7"});
}
// Closes the 7 series with "7.8" and "7.9"; for these two the gates up to IsOlderThanV78 answer
// false.
bool EncryptPrefs::IsOlderThanV80(const std::optional<std::string>& version) {
  return IsOlderThanV78(version) || IsOneOf(version, {"7.8", "7.9"});
}
// The top of the chain, true for each release listed in any gate above. "8.0" is true only here,
// and "8.1" is false everywhere. "1.06" is passed down to IsOlderThanV2 before it is found. A
// newer gate would call this one and list the releases since.
bool EncryptPrefs::IsOlderThanV81(const std::optional<std::string>& version) {
  return IsOlderThanV80(version) || IsOneOf(version, {"8.0"});
}

// The one table of stored names for the whole record, used for XML and JSON alike. A new member
// has to be added here to be read at all, and in ResetNewVariables too if it needs a default other
// than its initial value. Removing or respelling a line makes the matching value in existing saves
// unreachable.
void EncryptPrefs::Describe(Archive& archive) {
  archive("isBetaSave", isBetaSave);
  archive("activePickaxe", activePickaxe);
  archive("activeBiome", activeBiome);
  archive("platformID", platformID);
  archive("achievementsEarned", achievementsEarned);
  archive("GachievementsEarned", GachievementsEarned);
  archive("biomesUnlocked", biomesUnlocked);
  archive("pickAxesUnlocked", pickAxesUnlocked);
  archive("biomesFirstTimeUnlocked", biomesFirstTimeUnlocked);
  archive("SteamAchievementsEarned", SteamAchievementsEarned);
  // The nine lists from here to bossPPSItemLevels come in the order in which ResetNewVariables
  // sizes them, which makes the two places easy to compare when a list is added.
  archive("chestTreasures", chestTreasures);
  archive("seasonalTreasures", seasonalTreasures);
  archive("rareKeyLevels", rareKeyLevels);
  archive("easterUIEggsCollected", easterUIEggsCollected);
  archive("ppsEquipmentLevels", ppsEquipmentLevels);
  archive("biomeItems", biomeItems);
  archive("ppsCompanionLevels", ppsCompanionLevels);
  archive("seasonalItemLevels", seasonalItemLevels);
  archive("bossPPSItemLevels", bossPPSItemLevels);
  archive("activeBlockInventory", activeBlockInventory);
  archive("totalBlockInventory", totalBlockInventory);
  // Stored beside totalBlockInventory under a name of its own; neither is worked out from the
  // other here, so both lines are needed.
  archive("totalBlockInventoryLong", totalBlockInventoryLong);
  archive("totalBlocksBrokenArray", totalBlocksBrokenArray);
  archive("biomesTimeUnlocked", biomesTimeUnlocked);
  archive("specificChestsOpened", specificChestsOpened);
  archive("eventChestsOpened", eventChestsOpened);
  archive("eventMobsDefeated", eventMobsDefeated);
  archive("skillLevels", skillLevels);
  archive("skillTreePrestigeLevels", skillTreePrestigeLevels);
  archive("legacyRelicLevels", legacyRelicLevels);
  archive("pickaxeLevels", pickaxeLevels);
  archive("skillPointsEarned", skillPointsEarned);
  archive("skillPointsPending", skillPointsPending);
  // Stands between fields that ResetNewVariables sets to zero but is not among them, so without a
  // stored value it keeps its initial one.
  archive("skillPointsPremiumPurchase", skillPointsPremiumPurchase);
  archive("prestigeLevel", prestigeLevel);
  archive("chestsOpened", chestsOpened);
  archive("ppsItems", ppsItems);
  archive("onFireCoolDown", onFireCoolDown);
  archive("updateRequired", updateRequired);
  archive("rateDisabled", rateDisabled);
  archive("achievementAuth", achievementAuth);
  archive("achievementPopup", achievementPopup);
  archive("zellCodesPromptShown", zellCodesPromptShown);
  archive("accountSyncedFB", accountSyncedFB);
  archive("subRenewalDismissed", subRenewalDismissed);
  archive("accountSyncedEmail", accountSyncedEmail);
  archive("segmentsChecked", segmentsChecked);
  archive("statsPushed", statsPushed);
  archive("newsRead", newsRead);
  archive("ratePopupStatus", ratePopupStatus);
  archive("lastRatePopUpDayOfTheYear", lastRatePopUpDayOfTheYear);
  archive("lastAppVersionIOSRatePrompted", lastAppVersionIOSRatePrompted);
  archive("daysRewardedStreak", daysRewardedStreak);
  archive("lastDailyDayRewarded", lastDailyDayRewarded);
  archive("maxRewardStreak", maxRewardStreak);
  archive("lastPushDayOfTheYear", lastPushDayOfTheYear);
  archive("pushDismissCount", pushDismissCount);
  archive("lastSyncImportantPopupDay", lastSyncImportantPopupDay);
  archive("lastGemRewardArray", lastGemRewardArray);
  archive("lastPurchaseDateUnix", lastPurchaseDateUnix);
  archive("AttemptToShowVersionPopup", AttemptToShowVersionPopup);
  archive("VersionPopupsSeen", VersionPopupsSeen);
  archive("newsMessagesPopupsSeen", newsMessagesPopupsSeen);
  archive("gfxQualitySetting", gfxQualitySetting);
  // The spelling of this name belongs to the saved format. Changing the letters in the string
  // would lose the setting from existing saves, even if the member were renamed to match.
  archive("pushNotifcationsEnabled", pushNotifcationsEnabled);
  archive("chestNotifEnabled", chestNotifEnabled);
  archive("hopperNotifEnabled", hopperNotifEnabled);
  archive("bossNotifEnabled", bossNotifEnabled);
  archive("abilityNotifEnabled", abilityNotifEnabled);
  archive("furnaceNotifEnabled", furnaceNotifEnabled);
  archive("vibrate", vibrate);
  archive("shadowsEnabled", shadowsEnabled);
  archive("batterySaverEnabled", batterySaverEnabled);
  archive("vibrateCreepEnabled", vibrateCreepEnabled);
  archive("isPickSwingDisabled", isPickSwingDisabled);
  archive("isPickUpgradeFXDisabled", isPickUpgradeFXDisabled);
  archive("vSyncEnabled", vSyncEnabled);
  archive("audioEnabled", audioEnabled);
  archive("googlecloudEnabled", googlecloudEnabled);
  archive("audioBlockBreakDisabled", audioBlockBreakDisabled);
  archive("blockBreakEnabled", blockBreakEnabled);
  archive("audioVolume", audioVolume);
  archive("tutorialsCompleted", tutorialsCompleted);
  archive("BlockInvBiomeTabsExpanded", BlockInvBiomeTabsExpanded);
  archive("BlockFurnaceBiomeTabsExpanded", BlockFurnaceBiomeTabsExpanded);
  archive("SaveVersion", SaveVersion);
  archive("AppVersion", AppVersion);
  archive("customID", customID);
  archive("firstLaunch", firstLaunch);
  archive("lastSaveTime", lastSaveTime);
  archive("specialEventList", specialEventList);
  archive("bossQueueList", bossQueueList);
  archive("firstAppVersion", firstAppVersion);
  archive("InstallSource", InstallSource);
  archive("InstallAd", InstallAd);
  archive("FBANtrackingSet", FBANtrackingSet);
  archive("offersPurchased", offersPurchased);
  archive("eventPopupsSeen", eventPopupsSeen);
  archive("missionGoals", missionGoals);
  archive("teamSelectionPopupRunicPromotionClaimed", teamSelectionPopupRunicPromotionClaimed);
  archive("adCostItemsWatched", adCostItemsWatched);
  archive("teamSaveData", teamSaveData);
  archive("vororeUnlocked", vororeUnlocked);
  archive("snowmonVisitTimer", snowmonVisitTimer);
  archive("bossRushTimer", bossRushTimer);
  archive("bossRushLosses", bossRushLosses);
  archive("pushNotifPermRequested", pushNotifPermRequested);
  archive("pushTokenRegistered", pushTokenRegistered);
  archive("pushIOSDialogPrompted", pushIOSDialogPrompted);
  archive("chestFcycle", chestFcycle);
  archive("chestShuffleSeed", chestShuffleSeed);
  archive("chestDiscoverIndex", chestDiscoverIndex);
  archive("chestDiscoverProgress", chestDiscoverProgress);
  archive("artifactSlots", artifactSlots);
  archive("chestMemory", chestMemory);
  archive("chestTimers", chestTimers);
  archive("chestSizes", chestSizes);
  archive("freeChestTimers", freeChestTimers);
  archive("artifactSeeds", artifactSeeds);
  archive("artifactPower", artifactPower);
  archive("artifactState", artifactState);
  archive("artifactCreateId", artifactCreateId);
  archive("artifactNew", artifactNew);
  archive("artifactLocked", artifactLocked);
  archive("discoveryBlockProgress", discoveryBlockProgress);
  archive("discoveryLastProcTime", discoveryLastProcTime);
  archive("AbilityCooldowns", AbilityCooldowns);
  archive("ArtifactAdditionalSlots", ArtifactAdditionalSlots);
  archive("AbilityAdditionalSlots", AbilityAdditionalSlots);
  archive("AbilityContainers", AbilityContainers);
  archive("AbilitiesEquipped", AbilitiesEquipped);
  archive("LastAbilityUsed", LastAbilityUsed);
  archive("lastAbilitiesUsed", lastAbilitiesUsed);
  archive("AnvilStackCount", AnvilStackCount);
  archive("BucketState", BucketState);
  // The three record lists stay under separate names because their entries look alike: each entry
  // has just rEnum and rDat.
  archive("RecordIntList", RecordIntList);
  archive("RecordDoubleList", RecordDoubleList);
  archive("RecordStringList", RecordStringList);
  archive("furnaceBlock", furnaceBlock);
  archive("furnaceWasActive", furnaceWasActive);
  archive("furnaceRemainingSecondsOnOp", furnaceRemainingSecondsOnOp);
  archive("furnaceQueueCount", furnaceQueueCount);
  archive("furnaceQueueTotal", furnaceQueueTotal);
  archive("furnaceBoostTime", furnaceBoostTime);
  archive("furnaceBoostLevel", furnaceBoostLevel);
  archive("SonosTracksListenedTo", SonosTracksListenedTo);
  archive("RunicBuildUpForPickaxeExplosion", RunicBuildUpForPickaxeExplosion);
  archive("SolarPickaxeCharges", SolarPickaxeCharges);
  archive("LunarPickaxeCharges", LunarPickaxeCharges);
  archive("HasCollectedRunicFromDark", HasCollectedRunicFromDark);
  archive("HasCollectedEnderFromDark", HasCollectedEnderFromDark);
  archive("HasEnteredPencilSecretCode", HasEnteredPencilSecretCode);
  archive("PencilGesturesUnlocked", PencilGesturesUnlocked);
  archive("DarkPencilGesturesUnlocked", DarkPencilGesturesUnlocked);
  archive("SpecialZELLCodesEntered", SpecialZELLCodesEntered);
  archive("enderPearlsFromEnderChestPickaxe", enderPearlsFromEnderChestPickaxe);
  archive("enderChestsFromEnderChestPickaxe", enderChestsFromEnderChestPickaxe);
  archive("subStartDate", subStartDate);
  archive("subEndDate", subEndDate);
  archive("subLastDrawDate", subLastDrawDate);
  archive("mythicalItems", mythicalItems);
  archive("checkedForContraptionUpdatePopup", checkedForContraptionUpdatePopup);
  archive("runicMachineLastDay", runicMachineLastDay);
  archive("runicMachineWatchCount", runicMachineWatchCount);
  // A stored value takes the place of the one that the constructor copied from the game balance.
  archive("pickSinkBlocksLeft", pickSinkBlocksLeft);
  archive("pickSinkFreeRefills", pickSinkFreeRefills);
  archive("pickSinkLastBlockEmpty", pickSinkLastBlockEmpty);
  archive("GOCPending", GOCPending);
  archive("bossBlocks", bossBlocks);
  archive("bossTimerRemaining", bossTimerRemaining);
  archive("bossSummons", bossSummons);
  archive("pickSyncPicks", pickSyncPicks);
  archive("bossOverride", bossOverride);
  archive("lastBossSeasonEndTime", lastBossSeasonEndTime);
  archive("lastBossSeasonId", lastBossSeasonId);
  archive("BossSeasonKills", BossSeasonKills);
  archive("lastSeasonalBossName", lastSeasonalBossName);
  archive("lastSeasonalBossActive", lastSeasonalBossActive);
  archive("lastSpookyCandyInChest", lastSpookyCandyInChest);
  archive("pickFeatureHighlightNextPrompt", pickFeatureHighlightNextPrompt);
  archive("pickaxeFeaturesPurchased", pickaxeFeaturesPurchased);
  archive("segments", segments);
  archive("tempQuestTrackingList", tempQuestTrackingList);
  archive("friendPickaxeInviteProgress", friendPickaxeInviteProgress);
  archive("boostSecondsRemaining", boostSecondsRemaining);
  archive("StatusEffects", StatusEffects);
  archive("statusEffectsCountdown", statusEffectsCountdown);
  archive("CTAList", CTAList);
  archive("BossSecretCodes", BossSecretCodes);
  archive("eventBadges", eventBadges);
  archive("biomeTimers", biomeTimers);
  archive("luckyPortalCurrentHealthRemaining", luckyPortalCurrentHealthRemaining);
  archive("isLuckyPortalPending", isLuckyPortalPending);
  archive("wasteLandTracker", wasteLandTracker);
  archive("skyTracker", skyTracker);
  archive("umbraelTracker", umbraelTracker);
  // Has no value by default, unlike the lists around it, which ResetNewVariables leaves present
  // and empty.
  archive("eventOverride", eventOverride);
  archive("currentSpecialOffers", currentSpecialOffers);
  archive("bossRushBestTimeLeaderboardId", bossRushBestTimeLeaderboardId);
  archive("hasGasCompressed", hasGasCompressed);
  archive("currentGasCompressorCharge", currentGasCompressorCharge);
  archive("currentGasCompressorBlockType", currentGasCompressorBlockType);
  archive("buffStatusEffect", buffStatusEffect);
  archive("scrollsFound", scrollsFound);
  // From here to processingPendingIAPS each line passes a second name for the same member.
  // totalPicks is also the figure by which SaveSystem::ChooseStoragePath ranks folders, so a
  // mistake in its names could change which folder is kept and whose old saves are deleted.
  archive("totalPicks", totalPicks, "TotalPicks");
  archive("totalBlocks", totalBlocks, "TotalBlocks");
  archive("currentPicks", currentPicks, "CurrentPicks");
  archive("truePicks", truePicks, "TruePicks");
  // The second names cannot be worked out from the members: offerWallEligible goes with "Oick" and
  // totalRunicEarned with "Tick". Each pair has to be kept exactly, since swapping two of them
  // would put a value into the wrong member without any error when the types agree.
  archive("offerWallEligible", offerWallEligible, "Oick");
  archive("totalRunicEarned", totalRunicEarned, "Tick");
  archive("totalRunicEarnedFromOfferwall", totalRunicEarnedFromOfferwall, "Gick");
  archive("iAPsPurchased", iAPsPurchased, "Blick");
  archive("validIAPsPurchased", validIAPsPurchased, "Plick");
  archive("validatedIAPpurchased", validatedIAPpurchased, "Mick");
  archive("timeTravelCount", timeTravelCount, "Flick");
  archive("runicDust", runicDust, "Kick");
  archive("runicHash", runicHash, "Stick");
  archive("enderPearls", enderPearls, "Eick");
  archive("enderPearlHash", enderPearlHash, "Jick");
  archive("artDust", artDust, "Iick");
  archive("artDustHash", artDustHash, "Lick");
  archive("previousSubscriber", previousSubscriber, "Uick");
  archive("lastSessionSubscribed", lastSessionSubscribed, "Vick");
  // Empty by default, so a record without an identifier can be told from one that holds some text.
  archive("user_guid", user_guid, "Slick");
  // Read like any other field and only afterwards compared by checkHash. If the save supplies none
  // and the member stays unset, LoadSingleFileFromDisk rejects the file.
  archive("finalHash", finalHash, "NotAHash");
  archive("runicSaleOffered", runicSaleOffered, "Yick");
  archive("runicSaleEnabled", runicSaleEnabled, "Wick");
  archive("runicThreshold", runicThreshold, "rnt");
  archive("runicFoundInThreshold", runicFoundInThreshold, "rntf");
  archive("processingPendingIAPS", processingPendingIAPS, "Nick");
  // From here on the fields again have a single name, which is the same as the member's.
  archive("currentSMChestCostText", currentSMChestCostText);
  archive("ppsItemLevels", ppsItemLevels);
  archive("ppsUnlocksLevels", ppsUnlocksLevels);
  archive("upgradeItemsUnlocked", upgradeItemsUnlocked);
  archive("tutorialStates", tutorialStates);
  archive("pendingPicks", pendingPicks);
  archive("currentSMChestCost", currentSMChestCost);
  archive("critStrikes", critStrikes);
  archive("totalBlocksBroken", totalBlocksBroken);
  archive("touchPicks", touchPicks);
  archive("picksPS", picksPS);
  archive("betaPFSaveBackup", betaPFSaveBackup);
  archive("tutorialEnabled", tutorialEnabled);
  archive("tutorialRunicClaimed", tutorialRunicClaimed);
  archive("chestTutorialEnabled", chestTutorialEnabled);
  archive("ppsTutorialEnabled", ppsTutorialEnabled);
  archive("pickaxeStoreTutEnabled", pickaxeStoreTutEnabled);
  archive("biomeMenuTutEnabled", biomeMenuTutEnabled);
  archive("gamingPlatformLinked", gamingPlatformLinked);
  archive("facebookLinked", facebookLinked);
  archive("magicCrumbs", magicCrumbs);
  // By the time this is read, the constructor has already derived iAPsPurchased from the initial
  // value. Reading true here does not raise that count, which has its own stored value above.
  archive("blockDoublerEnabled", blockDoublerEnabled);
  archive("IsChestPending", IsChestPending);
  archive("specialOfferClaimed", specialOfferClaimed);
  archive("rateDismissCount", rateDismissCount);
  archive("BlockDoublerLevel", BlockDoublerLevel);
  archive("HopperLevel", HopperLevel);
  archive("randPPSitem", randPPSitem);
  archive("randBlockPPSitemIndex", randBlockPPSitemIndex);
  archive("randPPSitemCost", randPPSitemCost);
  archive("chestMemPickaxe", chestMemPickaxe);
  archive("chestMemPickaxeLg", chestMemPickaxeLg);
  archive("chestMemUpgrade", chestMemUpgrade);
  archive("glassPicksBroken", glassPicksBroken);
  archive("brSpecialOfferClaimed", brSpecialOfferClaimed);
  archive("mlpSpecialOfferClaimed", mlpSpecialOfferClaimed);
  archive("spookySpecialOfferClaimed", spookySpecialOfferClaimed);
  archive("harvestOfferSmClaimed", harvestOfferSmClaimed);
  archive("harvestOfferLgClaimed", harvestOfferLgClaimed);
  archive("winterOfferSmClaimed", winterOfferSmClaimed);
  archive("winterOfferLgClaimed", winterOfferLgClaimed);
  archive("brSpecialOffer2019Claimed", brSpecialOffer2019Claimed);
  // The levels, cooldowns and usage counters from here to drillUsageCounter are plain numbers that
  // start at zero through the counter loop in ResetNewVariables.
  archive("potionLevel", potionLevel);
  archive("enchantLevel", enchantLevel);
  archive("tntLevel", tntLevel);
  archive("drillLevel", drillLevel);
  archive("potionCoolDown", potionCoolDown);
  archive("enchantCoolDown", enchantCoolDown);
  archive("tntCoolDown", tntCoolDown);
  archive("drillCoolDown", drillCoolDown);
  archive("potionUsageCounter", potionUsageCounter);
  archive("spellUsageCounter", spellUsageCounter);
  archive("tntUsageCounter", tntUsageCounter);
  archive("drillUsageCounter", drillUsageCounter);
  archive("onFireCount", onFireCount);
  archive("enderChestsOpened", enderChestsOpened);
  archive("totalAdViews", totalAdViews);
  archive("lastAdDayOfTheYear", lastAdDayOfTheYear);
  archive("lastShareDayOfTheYear", lastShareDayOfTheYear);
  archive("totalRunicFound", totalRunicFound);
  archive("bunnyDefeats", bunnyDefeats);
  archive("FestiveEggsOpened", FestiveEggsOpened);
  archive("GoldFestiveEggsOpened", GoldFestiveEggsOpened);
  archive("creepersExploded", creepersExploded);
  archive("ocelotsPetted", ocelotsPetted);
  archive("tumbleweedKilled", tumbleweedKilled);
  archive("starfishKilled", starfishKilled);
  archive("guardianKilled", guardianKilled);
  archive("asteroidKilled", asteroidKilled);
  archive("specialOfferNextPrompt", specialOfferNextPrompt);
  archive("FuelMultiplier", FuelMultiplier);
  archive("LighterMultiplier", LighterMultiplier);
  archive("critHitPotionCounter", critHitPotionCounter);
  // The last member of that counter loop; the text on the next line is reset by an assignment of
  // its own because it is not an int32_t.
  archive("eventExpiringModalDayShown", eventExpiringModalDayShown);
  archive("lastEventUniqueId", lastEventUniqueId);
  archive("FavoritePickaxes", FavoritePickaxes);
  archive("CTASeenEventSpecialOffers", CTASeenEventSpecialOffers);
  archive("fishRodLevelArray", fishRodLevelArray);
  archive("teamSelectedRecords", teamSelectedRecords);
  archive("unclaimedInventory", unclaimedInventory);
  // This list and localInboxRewards start out present and empty, so a save from before they
  // existed can still yield a list to walk through.
  archive("gardenPotStates", gardenPotStates);
  archive("localInboxRewards", localInboxRewards);
  archive("unixLastSelectedTeamTime", unixLastSelectedTeamTime);
  archive("mergePickaxeLevel", mergePickaxeLevel);
  archive("mergePickaxeBlockCount", mergePickaxeBlockCount);
  archive("lastTabSelectedHeart", lastTabSelectedHeart);
  archive("hasSeenGardenInfoPopup", hasSeenGardenInfoPopup);
  archive("hasSeenSunOverheatPopup", hasSeenSunOverheatPopup);
}
