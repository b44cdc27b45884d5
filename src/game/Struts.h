#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Archive.h"

// Older enumerations that saves and screens still use.

/// Where the rating prompt stands.
ENUM(RatePopUp, int32_t, HasRated, NotNow, RateDisabled, Pending, PendingFiveStar, FiveStarNo, FiveStarYes, FeedbackNo,
     FeedbackYes, Never)

/// The companions, each adding a fixed PPS a level.
ENUM(PPSCompanion, int32_t, Chicken, Cow, Pig, Sheep, Wolf, Doge, Horse, Squid, Villager, Panda)

/// The chest treasures, each adding a fixed share of PPS while owned.
ENUM(ChestTreasure, int32_t, Book, RawBeef, CookedBeef, Apple, GoldenApple, Cake, Compass, Cookie, TNT)

/// The equipment chains as old saves number them: `PPSEquipmentData::ppsEquipment` of a chain that has one.
ENUM(PPSEquipment, int32_t, Helmet, Chestplate, Leggings, Boots, Shovel, Hoe, Axe, Sword)

/// The strengths of companions and treasures, authored in data/config/Strengths.json and checked when first read.
namespace Struts {
/// The bosses' keepsakes as old saves number them.
ENUM(BossPPSItem, int32_t, BunnyItem, WitchItem, RududozeItem, RiptideItem, VEZEItem, BoleMoleItem, GORGItem,
     LarkspinItem, PaperItem, ChronosItem, SonoItem)

/// The tables of a strengths file's text, each member's strength in the members' order. Throws `DataError` naming
/// `fileName` for a member without a strength, a strength not above 0 or a name that is no member.
struct StrengthTables {
  std::vector<int32_t> companions;
  std::vector<float> treasures;
};
StrengthTables ReadStrengths(std::string_view json, std::string_view fileName);

/// PPS of one level of the companion.
int32_t getPPSCompanionStrength(PPSCompanion item);
/// The share of PPS (0.05 is 5 %) an owned treasure adds.
float getTreasureStrength(ChestTreasure item);
}  // namespace Struts

/// The screens that can hide an egg.
ENUM(EasterEggUILocations, int32_t, UpdatePopup, About, ZellCode, ClayPickInfo, GlassPickInfo, Flyby, Prestige,
     RunicStore, BiomeMenu, SkillTree, DrillInfo, FurnaceBlockSelect, HelmInfo, ShovelInfo, PandaInfo, BunnyBossInfo,
     ArtifactInfo, LangSelect, TrophyModal, SpendRunicPop, BossChestRoom, BadgeListMenu, BadgeProgressMenu, HotPotato,
     AnvilConfirmationPopup, EnderShop, PickSinkMenu, CooldownPopout)
