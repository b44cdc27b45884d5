#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "save/PlatformSaveSystem.h"
#include "services/phone/AnalyticsSink.h"

enum class RunicRewardOrigins : int32_t;
class BlockData;

/// The spend sinks: a kind, and for kinds that end in a colon the spent item's id right after it.
namespace PlexaAnalyticsParams {
inline constexpr std::string_view Sink_Pickaxe = "pickaxe:";
inline constexpr std::string_view Sink_PickaxeUpgrade = "pickaxeUpgrade:";
inline constexpr std::string_view Sink_PickaxeFeature = "pickaxeFeature:";
inline constexpr std::string_view Sink_StorePowerup = "storePowerup:";
inline constexpr std::string_view Sink_Gear = "gear:";
inline constexpr std::string_view Sink_GearUpgrade = "gearUpgrade:";
inline constexpr std::string_view Sink_ShopItem = "shopItem:";
inline constexpr std::string_view Sink_Biome = "biome:";
inline constexpr std::string_view Sink_Skill = "skill:";
inline constexpr std::string_view Sink_SkillReset = "skillReset";
inline constexpr std::string_view Sink_AbilityShards = "abilityShards:";
inline constexpr std::string_view Sink_ChestOpen = "chestOpen:";
inline constexpr std::string_view Sink_ChestSkip = "chestSkip";
inline constexpr std::string_view Sink_BossRushReset = "bossRushReset";
inline constexpr std::string_view Sink_BossTimerReset = "bossTimerReset";
inline constexpr std::string_view Sink_WheelSpin = "wheelSpin";
inline constexpr std::string_view Sink_WheelDelete = "wheelDelete";
inline constexpr std::string_view Sink_ArtifactSlot = "artifactSlot";
inline constexpr std::string_view Sink_AbilitySlot = "abilitySlot";
inline constexpr std::string_view Sink_Transcend = "transcend:";
inline constexpr std::string_view Sink_ExtendEvent = "extendEvent";
inline constexpr std::string_view Sink_PickStoreReset = "pickStoreReset";
inline constexpr std::string_view Sink_MissionDouble = "missionDouble";
inline constexpr std::string_view Sink_LuckyDouble = "luckyDouble";
inline constexpr std::string_view Sink_GoalReroll = "goalReroll";
inline constexpr std::string_view Sink_VorOreBuild = "vorOreBuild";
inline constexpr std::string_view Sink_GardenPot = "gardenPot";
}  // namespace PlexaAnalyticsParams

/// The game's custom analytics events. Every event carries the player's levels, balances and lifetime totals. Nothing
/// is sent until a sink is installed, and no failure here ever reaches the caller. Main thread only.
class PlexaAnalyticsEvent {
 public:
  /// Where events go from now on; none stops sending. Made at the application's start, it also starts watching the
  /// save loads afresh (`ResetState`).
  static void Install(std::shared_ptr<AnalyticsSink> sink);
  /// Forgets a failed hash check and listens, once, for the next.
  static void ResetState();
  /// Once a save failed its hash check, every later event says so.
  static void OnLoadFailure(SaveStatus status, const std::string& error);
  static bool IsInitialized();
  /// Asks the service to delete what it has collected about the player. Never throws.
  static void RequestDataDeletion();
  /// Waits until every event sent so far is in the sink's file.
  static void Flush();

  /// `unlockType` is "pickaxe", "biome", "ability" or "skill".
  static void LogUnlock(const std::string& unlockType, const std::string& id);
  static void LogPrestige(int32_t enderPearlsAwarded);
  static void LogAscension(int64_t crystalsAwarded);
  static void LogRunicSpend(const std::string& sink, int32_t amount);
  static void LogPearlSpend(const std::string& sink, int64_t amount);
  static void LogRunicEarn(RunicRewardOrigins origin, int32_t amount);
  /// A spend of a block used as money; only the ascension crystals are reported.
  static void LogBlockCurrencySpend(const BlockData& currency, const std::string& sink, int64_t amount);
  /// `doubler` is "ad", "elite" or "none": what doubled the picks paid on coming back.
  static void LogReturnReward(int32_t secondsAway, double picksAwarded, const std::string& doubler);
  /// A step of the first-time tutorials, or of the first boss summon.
  static void LogFteStep(const std::string& step);
  /// The standard event of a rewarded advert that paid out, without the common fields; an empty placement or unit
  /// is sent as "unknown", and a revenue becomes the price of a thousand such adverts.
  static void LogRewardedAdImpression(const std::string& placementName, const std::string& adUnitId,
                                      const std::string& adNetwork, std::optional<double> revenueUsd = std::nullopt);
  /// The standard event of a store purchase: the product, the store's order id and the price in US cents.
  static void LogStoreTransaction(const std::string& productId, const std::string& orderId, int64_t usdCents);

  /// One custom event; a content value that is not finite is left out and flagged.
  static void Send(const std::string& eventName, const std::string& content, const std::string& contentType,
                   std::optional<double> contentValue = std::nullopt, std::optional<double> picksAmount = std::nullopt);
  /// Splits "kind:id" sinks into the content type and the content.
  static void SendSpend(const std::string& eventName, const std::string& sink, int64_t amount);
};
