#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "abilities/AbilitySaveData.h"
#include "activities/ActivitySaveData.h"
#include "chests_bosses/BossDataStructVO.h"
#include "chests_bosses/ChestSaveData.h"
#include "economy/RewardData.h"
#include "events/EventSaveData.h"
#include "foundation/ItemBase.h"
#include "game/PPSItemSaveData.h"
#include "game/Record.h"
#include "game/Struts.h"
#include "mining/BlockSaveData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/effects/SonoAudioTracks.h"
#include "platform/CTAData.h"
#include "progression/ProgressionSaveData.h"
#include "save/QuorvelSaveData.h"
#include "save/SerializedVector.h"

/// The whole persistent state of the game in one object. Every controller keeps what it must remember here, keyed
/// by content id where there is one, and reads `SaveData::Instance()` each time, since a load or a reset replaces
/// the object. The members are the save file's format.
class BiomeData;
class EncryptPrefs;

class SaveData : public QuorvelSaveData {
 public:
  static constexpr int32_t CURRENT_SAVE_VERSION = 4;

  /// The loaded save, or a fresh one made on first use. Main thread only.
  static SaveData& Instance();
  /// Whether a save is loaded or was made; for code that must not create one.
  static bool HasInstance();

  /// A new player's save.
  SaveData();

  /// Tells one save instance from the next, for what keeps a copy of a save's contents: a load or a reset makes a new
  /// instance with a new number. Never saved.
  uint64_t InstanceSerial() const { return instanceSerial; }

  std::optional<std::string> PrepareSaveData(bool isGameClosing, bool isCloud) override;
  /// The save as one line of JSON with its hash, as the cloud and the scripted player want it.
  std::string ToJson(bool isCloud = true);
  /// The repairs, then the version steps, leaving `SAVE_VERSION` current. Throws when a step fails.
  void CheckForSaveMigrations() override;
  /// A new save made from an old save record, which is upgraded in place first and must not be used again. Neither
  /// loads nor saves. Throws when the record contradicts itself.
  static std::unique_ptr<SaveData> MigrateFromEncryptPrefs(EncryptPrefs& record);
  /// Re-bases open bowtie goals on the lifetime count of bowtie blocks.
  void MigrateBuffCurrencyGoalProgress();
  void OnLoaded() override;

  /// True while the save holds nothing worth keeping over another.
  bool IsFreshSave() const;
  /// 0 when absent.
  int32_t GetIntRecord(Record record) const;
  /// Seconds since the later of the loaded save's last save and last resume; stamps the resume.
  /// Nothing in the game calls it yet.
  static int64_t GetSecondsFromLastSaveOrResume();
  /// Seconds since the last resume; stamps the resume.
  /// Nothing in the game calls it yet.
  static int64_t GetSecondsFromLastResume();
  /// Seconds from the first launch to now.
  static int64_t GetTotalPlayTime();
  void Describe(Archive& archive);

  /// The biome this save was played in: the plains when the stored id names no biome or a biome outside the main
  /// chain (a teleport, seasonal or ascension biome), whose id then replaces the stored one.
  const BiomeData* ActiveBiome();
  /// The same biome, for a save that is only shown: the stored id stays as it is.
  const BiomeData* ActiveBiome() const;

  std::string activePickaxeID;
  /// The biome the player is in; `BiomeController::activeBiomeData` reads it, with the home biome as the fallback,
  /// and `ActiveBiome` with the plains for any biome outside the main chain too.
  std::string activeBiomeID;
  /// The number of the platform that wrote the save.
  int32_t platformID = 0;
  /// The backend login id. A credential: it never goes to the log.
  std::string customID;
  OrderedMap<std::string, AchievementSaveData> achievementSaveDatas;
  OrderedMap<std::string, PickaxeSaveData> pickaxeSaveDatas;
  OrderedMap<std::string, BiomeSaveData> biomeSaveDatas;
  OrderedMap<std::string, BlockSaveData> blockSaveDatas;
  OrderedMap<std::string, FurnaceSaveData> furnaceSaveDatas;
  std::string lastSpookyCandyInChest;
  OrderedMap<std::string, PPSItemSaveData> ppsItems;
  std::unique_ptr<DailyRewardSaveData> dailyRewardSaveData = std::make_unique<DailyRewardSaveData>();
  std::vector<ArtifactSaveData> artifactSaveDatas;
  OrderedMap<std::string, ArtifactSlotSaveData> artifactSlotSaveDatas;
  float onFireCoolDown = 0;
  double rawPPS = 0;
  std::vector<std::string> segments;
  std::string gasCompressorCurrentFilled;
  OrderedMap<int32_t, int32_t> fishRodLevels;
  std::unique_ptr<BuffStatusEffect> buffStatusEffect;
  std::vector<EasterEggUILocations> easterUIEggsCollected;
  bool IsLuckyPortalPending = false;
  int32_t luckyPortalCurrentHealthRemaining = 0;
  int32_t bossRushBestTimeLeaderboardId = 0;
  int32_t bossRushTimer = 0;
  int32_t bossRushLosses = 0;
  std::vector<std::string> scrollsFound;
  int32_t snowmonVisitTimer = 0;
  std::vector<VorOreRarity> vororeUnlocked;
  std::vector<std::string> BossSecretCodes;
  int32_t BossSeasonKills = 0;
  bool lastSeasonalBossActive = false;
  std::string lastSeasonalBossName;
  int32_t bossBlocks = 0;
  int32_t bossTimerRemaining = 0;
  int32_t bossSummons = 0;
  int64_t lastBossSeasonEndTime = 0;
  int32_t lastBossSeasonId = 0;
  std::unique_ptr<BossDataStructVO> bossOverride;
  int32_t SolarPickaxeCharges = 0;
  int32_t LunarPickaxeCharges = 0;
  int32_t RunicBuildUpForPickaxeExplosion = 0;
  std::vector<SonoAudioTracks> SonosTracksListenedTo;
  OrderedMap<std::string, bool> PencilGestureUnlockedRegular;
  OrderedMap<std::string, bool> PencilGestureUnlockedDark;
  std::vector<std::string> SpecialZellCodesEntered;
  bool HasCollectedRunicFromDark = false;
  bool HasCollectedEnderFromDark = false;
  bool HasEnteredPencilSecretCode = false;
  int32_t enderPearlsFromEnderChestPickaxe = 0;
  int32_t enderChestsFromEnderChestPickaxe = 0;
  OrderedMap<std::string, ChestSlotSaveData> chestSlotSaveDatas;
  int64_t unixLastTimeSelectedATeam = 0;
  int32_t lastTabSelectedHeart = 0;
  std::vector<TeamTrackSaveData> teamSelectedRecords;
  std::vector<std::string> teamSelectionPopupRunicPromotionClaimed;
  TeamSaveData teamSaveData;
  std::vector<GardenPotState> gardenPotStates;
  bool hasSeenGardenInfoPopup = false;
  float audioVolume = 1.0f;
  bool audioEnabled = true;
  int32_t discoveryBlockProgress = 0;
  int64_t discoveryLastProcTime = 0;
  int32_t runicMachineLastDay = 0;
  int32_t runicMachineWatchCount = 0;
  int32_t specialOfferNextPrompt = 6;
  int32_t mergePickaxeLevel = 0;
  int32_t mergePickaxeBlockCount = 2;
  std::vector<RewardData> localInboxRewards;
  std::vector<ItemBase> unclaimedInventoryItemBase;
  std::vector<std::string> CTASeenEventSpecialOffers;
  OrderedMap<ConditionalCTA, ConditionalCTAData> CTAData;
  std::unique_ptr<AbilitySaveData> abilitySaveData = std::make_unique<AbilitySaveData>();
  OrderedMap<std::string, BiomeTimer> biomeDurations;
  std::string enderPearlHash;
  int64_t enderPearls = 0;
  std::string runicHash;
  int32_t runic = 0;
  int64_t artifactDust = 0;
  std::string artifactDustHash;
  std::unique_ptr<PickSyncSaveData> pickSyncSaveData = std::make_unique<PickSyncSaveData>();
  int64_t ascensionCrystals = 0;
  int64_t ascensionTotalEarned = 0;
  std::optional<double> picksEarnedThisAscension;
  double ascensionCarryFraction = 0;
  int64_t ascensionHighestBalance = 0;
  int64_t ascensionLevel = 0;
  std::string ascensionHash;
  std::vector<int64_t> ascensionAnimationsSeen;
  int64_t currentAscensionAnimationLevel = 0;
  bool hasSeenSunOverheatPopup = false;
  SerializedVector lastScrollPositionAscension;
  int32_t ascensionSkillTreeOpened = 0;
  /// The pixel editor's recent colours, "#RRGGBB" in upper case.
  std::vector<std::string> lastColorsHexOfColorPicker;
  OrderedMap<std::string, SeasonSaveData> eventSaveDatas;
  std::vector<std::string> pendingChestIds;
  OrderedMap<std::string, ChestSaveData> chestSaveDatas;
  OrderedMap<std::string, ChestMemorySaveData> chestMemorySaveDatas;
  OrderedMap<std::string, EventBadgeSaveData> eventBadgeSaveDatas;
  std::string lastEventUniqueId;
  int32_t eventExpiringModalDayShown = 0;
  std::shared_ptr<EventPayload> eventOverride;
  OrderedMap<Record, int32_t> recordIntDictionary;
  OrderedMap<Record, double> recordDoubleDictionary;
  OrderedMap<Record, std::string> recordStringDictionary;
  OrderedMap<std::string, int32_t> mobDefeatRecords;
  bool chestQuestTracked = true;
  bool bossQuestTracked = true;
  bool seasonalBossQuestTracked = false;
  OrderedMap<std::string, StatusEffectData> statusEffects;
  int64_t subLastDrawDate = 0;
  int32_t chestFcycle = 0;
  int32_t chestShuffleSeed = 0;
  int32_t chestDiscoverIndex = 0;
  int32_t chestDiscoverProgress = 0;
  int32_t artifactSlots = 0;
  int32_t boostSecondsRemaining = 0;
  std::string lastAppVersionIOSRatePrompted;
  int32_t friendPickaxeInviteProgress = 0;
  bool checkedForContraptionUpdatePopup = false;
  bool vSyncEnabled = false;
  bool audioBlockBreakDisabled = false;
  std::vector<std::string> VersionPopupsSeen;
  std::vector<std::string> offersPurchased;
  std::vector<std::string> eventPopupsSeen;
  int32_t pickFeatureHighlightNextPrompt = 8;
  std::vector<std::string> pickaxeFeaturesPurchased;
  float purityValue = 0;
  bool vibrateEnabled = false;
  bool pushNotifPermRequested = false;
  bool pushTokenRegistered = false;
  bool pushIOSDialogPrompted = false;
  int32_t gfxQualitySetting = 2;
  bool pushNotifcationsEnabled = false;
  bool chestNotifEnabled = false;
  bool hopperNotifEnabled = false;
  bool bossNotifEnabled = false;
  bool abilityNotifEnabled = false;
  bool furnaceNotifEnabled = false;
  std::vector<SpecialOfferSaveData> currentSpecialOffers;
  bool batterySaverEnabled = false;
  bool vibrateCreepEnabled = false;
  bool isPickSwingDisabled = false;
  bool isPickUpgradeFXDisabled = false;
  bool isFlybyErrorDisabled = false;
  std::vector<AdCostSaveData> adCostItemsWatched;
  int64_t lastPurchaseDateUnix = 0;
  RatePopUp ratePopupStatus = RatePopUp::HasRated;
  int32_t timeTravelCount = 0;
  bool achievementAuth = false;
  bool achievementPopup = false;
  int32_t pushDismissCount = 0;
  int32_t lastPushDayOfTheYear = 0;
  std::string user_guid;
  bool tutorialRunicClaimed = false;
  /// The furnace tutorial's dirt was given; a restart mid-way leads on from the picker instead of giving it again.
  bool furnaceTutorialDirtGiven = false;
  int32_t lastRatePopUpDayOfTheYear = 0;
  bool rateDisabled = false;
  OrderedMap<std::string, bool> furnaceBiomeTabsExpanded;
  OrderedMap<std::string, bool> blockInventoryBiomeTabsExpanded;
  bool zellCodesPromptShown = false;
  bool blockBreakDisabled = false;
  bool subRenewalDismissed = false;
  std::vector<MissionGoalSaveData> missionGoals;
  int32_t skillPointsEarned = 0;
  int32_t skillPointsPending = 0;
  int32_t skillPointsPremiumPurchase = 0;
  OrderedMap<std::string, SkillTreeSkillSaveData> skillTreeSkillSaveDatas;
  OrderedMap<std::string, SkillTreeSaveData> skillTreeSaveDatas;
  int32_t prestigeLevel = 0;
  int64_t prestigeAmount = 0;
  int32_t chestsOpened = 0;
  std::unique_ptr<EventPayloadBundle> specialEventPayloadBundle;
  bool previousSubscriber = false;
  std::unique_ptr<BossDataStructVO> bossPayload;
  double currentPicks = 0;
  bool offerWallEligible = true;
  bool autoBuyStoreItemsDisabled = false;
  bool autoBuyBiomeDisabled = false;
  bool hasBefriendedRududoze = false;
  std::vector<RududozeState> rududozeStatesUnlocked;
  RududozeState ruduDozeStateSelected = RududozeState::None;

 private:
  uint64_t instanceSerial = 0;
};
