#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/AbilitySaveData.h"
#include "activities/ActivitySaveData.h"
#include "activities/machines/MythicalBlockController.h"
#include "chests_bosses/BossDataStructVO.h"
#include "economy/RewardData.h"
#include "events/EventSaveData.h"
#include "game/PPSItemSaveData.h"
#include "game/Record.h"
#include "game/Struts.h"
#include "mining/BlockSaveData.h"
#include "pickaxes/effects/SonoAudioTracks.h"
#include "platform/CTAData.h"
#include "save/legacy/LegacyValues.h"

/// An array or list of the old record: missing (null) is not the same as empty there, and the hash tells them apart.
template <class T>
using LegacyArray = std::optional<std::vector<T>>;

using LegacyPickaxe = LegacyMember<LegacyEnumeration::Pickaxe>;

/// The whole game state as the earliest releases kept it, in one XML file ("tm*.xml", root "Prefs"), and in a JSON
/// form that old cloud copies carry. The game never writes it: it reads it once, to choose the save folder and to
/// convert it into a `SaveData` (`SaveData::MigrateFromEncryptPrefs`). The members are the file format, misspellings
/// included; a few elements of the XML form have names of their own.
class EncryptPrefs {
 public:
  /// An extra slot for an ability or an artifact.
  struct AbilitySlotStruct {
    AbilityOriginSlot originSlot = AbilityOriginSlot::SkillTree;
    bool IsUnlocked = false;
    void Describe(Archive& archive);
  };
  /// One ability the player owns.
  struct AbilityContainerStruct {
    AbilityType abilityType = AbilityType::Drill;
    int32_t level = 0;
    int32_t quantity = 0;
    int32_t usages = 0;
    bool isNew = false;
    void Describe(Archive& archive);
  };
  /// A mythical machine's level.
  struct MythicalEntry {
    int32_t Level = 0;
    MythicalPPSItemType Type = MythicalPPSItemType::MythicalMachineOfFrost;
    void Describe(Archive& archive);
  };
  struct RecordIntData {
    Record rEnum = Record::LifetimePicks;
    int32_t rDat = 0;
    void Describe(Archive& archive);
  };
  struct RecordDoubleData {
    Record rEnum = Record::LifetimePicks;
    double rDat = 0;
    void Describe(Archive& archive);
  };
  struct RecordStringData {
    Record rEnum = Record::LifetimePicks;
    std::string rDat;
    void Describe(Archive& archive);
  };

  /// Every member at the value an old file that leaves it out stands for.
  EncryptPrefs();

  /// The record of an XML file's text. Throws `DataError` when it is not one, naming `sourceName`.
  static std::unique_ptr<EncryptPrefs> FromXmlText(std::string_view text, std::string_view sourceName);
  /// The record of its JSON form, read with the save's rules (what is missing is zero or null). None when it is not
  /// one.
  static std::unique_ptr<EncryptPrefs> CreateFromJson(std::string_view text);
  /// The record in a file that reads and passes its hash check; none otherwise, with nothing logged.
  static std::unique_ptr<EncryptPrefs> LoadSingleFileFromDisk(const std::string& path);

  /// Sets the members that later releases added to the values they start a game with.
  void ResetNewVariables();

  /// The digest of the record's members as the release that wrote it chained them, and leaves the digested text in
  /// `beforeHash`. A release it does not know resets the record's newer members and gives no digest: no file of an
  /// unknown release can pass.
  std::optional<std::string> EncryptSalt();
  /// True when `finalHash` is the record's digest.
  static bool checkHash(EncryptPrefs& record);

  // The release gates: true when the release text is one of those older than the one named.
  static bool IsOlderThanV2(const std::optional<std::string>& version);
  static bool IsOlderThanV3(const std::optional<std::string>& version);
  static bool IsOlderThanV34(const std::optional<std::string>& version);
  static bool IsOlderThanV35(const std::optional<std::string>& version);
  static bool IsOlderThanV39(const std::optional<std::string>& version);
  static bool IsOlderThanV45(const std::optional<std::string>& version);
  static bool IsOlderThanV46(const std::optional<std::string>& version);
  static bool IsOlderThanV51(const std::optional<std::string>& version);
  static bool IsOlderThanV52(const std::optional<std::string>& version);
  static bool IsOlderThanV53(const std::optional<std::string>& version);
  static bool IsOlderThanV55(const std::optional<std::string>& version);
  static bool IsOlderThanV60(const std::optional<std::string>& version);
  static bool IsOlderThanV61(const std::optional<std::string>& version);
  static bool IsOlderThanV64(const std::optional<std::string>& version);
  static bool IsOlderThanV65(const std::optional<std::string>& version);
  static bool IsOlderThanV67(const std::optional<std::string>& version);
  static bool IsOlderThanV68(const std::optional<std::string>& version);
  static bool IsOlderThanV69(const std::optional<std::string>& version);
  static bool IsOlderThanV70(const std::optional<std::string>& version);
  static bool IsOlderThanV71(const std::optional<std::string>& version);
  static bool IsOlderThanV73(const std::optional<std::string>& version);
  static bool IsOlderThanV75(const std::optional<std::string>& version);
  static bool IsOlderThanV76(const std::optional<std::string>& version);
  static bool IsOlderThanV77(const std::optional<std::string>& version);
  static bool IsOlderThanV78(const std::optional<std::string>& version);
  static bool IsOlderThanV80(const std::optional<std::string>& version);
  static bool IsOlderThanV81(const std::optional<std::string>& version);

  void Describe(Archive& archive);

  const std::string& BeforeHash() const { return beforeHash; }

  // Identity and the current selection.
  bool isBetaSave = false;
  LegacyPickaxe activePickaxe;
  Biomes activeBiome = Biomes::Plain;
  LegacyMember<LegacyEnumeration::RuntimePlatform> platformID;

  // Unlocks, achievements and collections.
  LegacyArray<bool> achievementsEarned, GachievementsEarned, biomesUnlocked, pickAxesUnlocked;
  LegacyArray<bool> biomesFirstTimeUnlocked = std::vector<bool>(), SteamAchievementsEarned = std::vector<bool>();
  LegacyArray<bool> chestTreasures, seasonalTreasures, rareKeyLevels, easterUIEggsCollected;

  // Levels, inventories and counters, one number per entry.
  LegacyArray<int32_t> ppsEquipmentLevels, biomeItems, ppsCompanionLevels, seasonalItemLevels, bossPPSItemLevels;
  LegacyArray<int32_t> activeBlockInventory;
  LegacyArray<int32_t> totalBlockInventory = std::vector<int32_t>();
  LegacyArray<int64_t> totalBlockInventoryLong = std::vector<int64_t>();
  LegacyArray<int32_t> totalBlocksBrokenArray = std::vector<int32_t>(), biomesTimeUnlocked = std::vector<int32_t>(),
                       specificChestsOpened = std::vector<int32_t>(), eventChestsOpened = std::vector<int32_t>(),
                       eventMobsDefeated = std::vector<int32_t>();
  LegacyArray<int32_t> skillLevels, skillTreePrestigeLevels, legacyRelicLevels, pickaxeLevels;

  // Skill points, prestige, chests and the PPS items.
  int32_t skillPointsEarned = 0, skillPointsPending = 0, skillPointsPremiumPurchase = 0, prestigeLevel = 0,
          chestsOpened = 0;
  LegacyArray<PPSItemSaveData> ppsItems = std::vector<PPSItemSaveData>();

  // Ability and account flags.
  float onFireCoolDown = 0;
  bool updateRequired = false, rateDisabled = false, achievementAuth = false, achievementPopup = false,
       zellCodesPromptShown = false, accountSyncedFB = false, subRenewalDismissed = false, accountSyncedEmail = false;

  // Popups, prompts, daily rewards and news.
  LegacyDate segmentsChecked, statsPushed, newsRead;
  RatePopUp ratePopupStatus = RatePopUp::HasRated;
  int32_t lastRatePopUpDayOfTheYear = 0;
  std::optional<std::string> lastAppVersionIOSRatePrompted;
  int32_t daysRewardedStreak = 0, lastDailyDayRewarded = 0, maxRewardStreak = 0, lastPushDayOfTheYear = 0,
          pushDismissCount = 0, lastSyncImportantPopupDay = 0;
  LegacyArray<int32_t> lastGemRewardArray;
  int64_t lastPurchaseDateUnix = -1;
  bool AttemptToShowVersionPopup = false;
  LegacyArray<std::string> VersionPopupsSeen = std::vector<std::string>(), newsMessagesPopupsSeen;

  // Settings, notifications, tutorials and expanded tabs.
  int32_t gfxQualitySetting = 2;
  bool pushNotifcationsEnabled = false, chestNotifEnabled = false, hopperNotifEnabled = false, bossNotifEnabled = false,
       abilityNotifEnabled = false, furnaceNotifEnabled = false, vibrate = false, shadowsEnabled = false,
       batterySaverEnabled = false, vibrateCreepEnabled = false, isPickSwingDisabled = false,
       isPickUpgradeFXDisabled = false, vSyncEnabled = false, audioEnabled = true, googlecloudEnabled = true,
       audioBlockBreakDisabled = false, blockBreakEnabled = false;
  float audioVolume = 0;
  LegacyArray<bool> tutorialsCompleted, BlockInvBiomeTabsExpanded, BlockFurnaceBiomeTabsExpanded;

  // Version and identity texts.
  std::optional<std::string> SaveVersion, AppVersion, customID, firstLaunch, lastSaveTime, specialEventList,
      bossQueueList, firstAppVersion, InstallSource, InstallAd;
  bool FBANtrackingSet = false;

  // Offers, event popups, missions, team promotions, ad-paid items and the selected team.
  LegacyArray<std::string> offersPurchased = std::vector<std::string>(), eventPopupsSeen = std::vector<std::string>();
  LegacyArray<MissionGoalSaveData> missionGoals;
  LegacyArray<std::string> teamSelectionPopupRunicPromotionClaimed;
  LegacyArray<AdCostSaveData> adCostItemsWatched;
  TeamSaveData teamSaveData;

  // Snow mobs, boss rush, push notifications, chests and artifacts.
  LegacyArray<bool> vororeUnlocked;
  int32_t snowmonVisitTimer = 0, bossRushTimer = 0, bossRushLosses = 0;
  bool pushNotifPermRequested = false, pushTokenRegistered = false, pushIOSDialogPrompted = false;
  int32_t chestFcycle = 0, chestShuffleSeed = 0, chestDiscoverIndex = 0, chestDiscoverProgress = 0, artifactSlots = 0;
  LegacyArray<int32_t> chestMemory, chestTimers, chestSizes, freeChestTimers, artifactSeeds, artifactPower,
      artifactState, artifactCreateId;
  LegacyArray<bool> artifactNew, artifactLocked;

  // Discovery, abilities, the anvil, the bucket and the lifetime records.
  int32_t discoveryBlockProgress = 0;
  LegacyDate discoveryLastProcTime;
  LegacyArray<int32_t> AbilityCooldowns = std::vector<int32_t>(5);
  LegacyArray<AbilitySlotStruct> ArtifactAdditionalSlots = std::vector<AbilitySlotStruct>(),
                                 AbilityAdditionalSlots = std::vector<AbilitySlotStruct>();
  LegacyArray<AbilityContainerStruct> AbilityContainers = std::vector<AbilityContainerStruct>();
  LegacyArray<AbilityType> AbilitiesEquipped = std::vector<AbilityType>(5, AbilityType::Drill);
  AbilityType LastAbilityUsed = AbilityType::Drill;
  LegacyArray<AbilityType> lastAbilitiesUsed = std::vector<AbilityType>();
  int32_t AnvilStackCount = 0;
  LegacyMember<LegacyEnumeration::BucketState> BucketState;
  LegacyArray<RecordIntData> RecordIntList = std::vector<RecordIntData>();
  LegacyArray<RecordDoubleData> RecordDoubleList = std::vector<RecordDoubleData>();
  LegacyArray<RecordStringData> RecordStringList = std::vector<RecordStringData>();

  // The furnace.
  BlockIndex furnaceBlock = BlockIndex::Dirt;
  bool furnaceWasActive = false;
  int32_t furnaceRemainingSecondsOnOp = 0, furnaceQueueCount = 0, furnaceQueueTotal = 0, furnaceBoostTime = 0,
          furnaceBoostLevel = 0;

  // Pickaxe powers, secret codes, ender chest pickaxe counters, the subscription and the mythical machines.
  LegacyArray<SonoAudioTracks> SonosTracksListenedTo = std::vector<SonoAudioTracks>();
  int32_t RunicBuildUpForPickaxeExplosion = 0, SolarPickaxeCharges = 0, LunarPickaxeCharges = 0;
  bool HasCollectedRunicFromDark = false, HasCollectedEnderFromDark = false, HasEnteredPencilSecretCode = false;
  LegacyArray<std::string> PencilGesturesUnlocked, DarkPencilGesturesUnlocked, SpecialZELLCodesEntered;
  int32_t enderPearlsFromEnderChestPickaxe = 0, enderChestsFromEnderChestPickaxe = 0;
  LegacyDate subStartDate, subEndDate, subLastDrawDate;
  LegacyArray<MythicalEntry> mythicalItems = std::vector<MythicalEntry>();

  // The runic machine, the pick sink, bosses and seasonal bosses.
  bool checkedForContraptionUpdatePopup = false;
  int32_t runicMachineLastDay = 0, runicMachineWatchCount = 0;
  double pickSinkBlocksLeft = 0;
  int32_t pickSinkFreeRefills = 0;
  LegacyDate pickSinkLastBlockEmpty;
  bool GOCPending = false;
  int32_t bossBlocks = 0, bossTimerRemaining = 0, bossSummons = 0;
  double pickSyncPicks = 0;
  std::unique_ptr<BossDataStructVO> bossOverride;
  int64_t lastBossSeasonEndTime = -1;
  int32_t lastBossSeasonId = -1, BossSeasonKills = 0;
  std::optional<std::string> lastSeasonalBossName = std::string();
  bool lastSeasonalBossActive = false;
  BlockIndex lastSpookyCandyInChest = BlockIndex::Dirt;

  // Features, segments, quests, boosts, status effects, calls to action, badges, biome timers, the lucky portal,
  // trackers, the event override, special offers, the gas compressor, the buff and scrolls.
  int32_t pickFeatureHighlightNextPrompt = 0;
  LegacyArray<std::string> pickaxeFeaturesPurchased = std::vector<std::string>(), segments = std::vector<std::string>();
  LegacyArray<bool> tempQuestTrackingList = std::vector<bool>{true, true, false};
  int32_t friendPickaxeInviteProgress = 0, boostSecondsRemaining = 0;
  LegacyArray<StatusEffectData> StatusEffects = std::vector<StatusEffectData>();
  LegacyArray<StatusSource> statusEffectsCountdown = std::vector<StatusSource>();
  LegacyArray<ConditionalCTAData> CTAList = std::vector<ConditionalCTAData>();
  LegacyArray<std::string> BossSecretCodes = std::vector<std::string>();
  LegacyArray<EventBadgeSaveData> eventBadges;
  LegacyArray<BiomeTimer> biomeTimers;
  int32_t luckyPortalCurrentHealthRemaining = 0;
  bool isLuckyPortalPending = false;
  int32_t wasteLandTracker = 0, skyTracker = 0, umbraelTracker = 0;
  std::shared_ptr<EventPayload> eventOverride;
  LegacyArray<SpecialOfferSaveData> currentSpecialOffers;
  int32_t bossRushBestTimeLeaderboardId = 0;
  bool hasGasCompressed = false;
  float currentGasCompressorCharge = 0;
  BlockIndex currentGasCompressorBlockType = BlockIndex::Dirt;
  std::unique_ptr<BuffStatusEffect> buffStatusEffect;
  LegacyArray<std::string> scrollsFound;

  // Totals, currencies, purchases and the hash, under element names of their own.
  double totalPicks = 0, totalBlocks = 0, currentPicks = 0, truePicks = 0;
  bool offerWallEligible = false;
  int32_t totalRunicEarned = 0, totalRunicEarnedFromOfferwall = 0, iAPsPurchased = 0, validIAPsPurchased = 0;
  bool validatedIAPpurchased = false;
  int32_t timeTravelCount = 0, runicDust = 0;
  std::optional<std::string> runicHash;
  int32_t enderPearls = 0;
  std::optional<std::string> enderPearlHash;
  int32_t artDust = 0;
  std::optional<std::string> artDustHash;
  bool previousSubscriber = false, lastSessionSubscribed = false;
  std::optional<std::string> user_guid, finalHash;

  // The runic sale, pending purchases, PPS item levels, tutorial states and pick counters.
  bool runicSaleOffered = false, runicSaleEnabled = false;
  LegacyDate runicThreshold;
  int32_t runicFoundInThreshold = 0;
  bool processingPendingIAPS = false;
  std::optional<std::string> currentSMChestCostText;
  LegacyArray<int32_t> ppsItemLevels, ppsUnlocksLevels;
  LegacyArray<bool> upgradeItemsUnlocked, tutorialStates;
  double pendingPicks = 0, currentSMChestCost = 0, critStrikes = 0, totalBlocksBroken = 0, touchPicks = 0, picksPS = 0;

  // Backup, tutorial, linking and feature flags.
  bool betaPFSaveBackup = false, tutorialEnabled = false, tutorialRunicClaimed = false, chestTutorialEnabled = false,
       ppsTutorialEnabled = false, pickaxeStoreTutEnabled = false, biomeMenuTutEnabled = false,
       gamingPlatformLinked = false, facebookLinked = false, magicCrumbs = false, blockDoublerEnabled = false,
       IsChestPending = false, specialOfferClaimed = false;

  // Prompts, levels, offers, ability levels, cooldowns and usages, kills and multipliers.
  int32_t rateDismissCount = 0, BlockDoublerLevel = 0, HopperLevel = 0, randPPSitem = 0, randBlockPPSitemIndex = 0,
          randPPSitemCost = 0, chestMemPickaxe = 0, chestMemPickaxeLg = 0, chestMemUpgrade = 0, glassPicksBroken = 0;
  int32_t brSpecialOfferClaimed = 0, mlpSpecialOfferClaimed = 0, spookySpecialOfferClaimed = 0,
          harvestOfferSmClaimed = 0, harvestOfferLgClaimed = 0, winterOfferSmClaimed = 0, winterOfferLgClaimed = 0,
          brSpecialOffer2019Claimed = 0, potionLevel = 0, enchantLevel = 0, tntLevel = 0, drillLevel = 0,
          potionCoolDown = 0, enchantCoolDown = 0, tntCoolDown = 0, drillCoolDown = 0, potionUsageCounter = 0,
          spellUsageCounter = 0, tntUsageCounter = 0, drillUsageCounter = 0;
  int32_t onFireCount = 0, enderChestsOpened = 0, totalAdViews = 0, lastAdDayOfTheYear = 0, lastShareDayOfTheYear = 0,
          totalRunicFound = 0, bunnyDefeats = 0, FestiveEggsOpened = 0, GoldFestiveEggsOpened = 0, creepersExploded = 0,
          ocelotsPetted = 0, tumbleweedKilled = 0, starfishKilled = 0, guardianKilled = 0, asteroidKilled = 0,
          specialOfferNextPrompt = 0;
  float FuelMultiplier = 0, LighterMultiplier = 0, critHitPotionCounter = 0;
  int32_t eventExpiringModalDayShown = 0;

  // Later additions.
  std::optional<std::string> lastEventUniqueId;
  LegacyArray<LegacyPickaxe> FavoritePickaxes = std::vector<LegacyPickaxe>();
  LegacyArray<std::string> CTASeenEventSpecialOffers = std::vector<std::string>();
  LegacyArray<int32_t> fishRodLevelArray = std::vector<int32_t>(5);
  LegacyArray<TeamTrackSaveData> teamSelectedRecords = std::vector<TeamTrackSaveData>();
  LegacyArray<std::string> unclaimedInventory = std::vector<std::string>();
  LegacyArray<GardenPotState> gardenPotStates;
  LegacyArray<RewardData> localInboxRewards;
  int64_t unixLastSelectedTeamTime = 0;
  int32_t mergePickaxeLevel = 0, mergePickaxeBlockCount = 0, lastTabSelectedHeart = 0;
  bool hasSeenGardenInfoPopup = false, hasSeenSunOverheatPopup = false;

 private:
  /// The digested text of the last hash computation.
  std::string beforeHash;
};
