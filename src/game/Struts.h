#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// Older enumerations that saves and screens still use.

/// Where the rating prompt stands.
ENUM(RatePopUp, int32_t, HasRated, NotNow, RateDisabled, Pending, PendingFiveStar, FiveStarNo, FiveStarYes, FeedbackNo,
     FeedbackYes, Never)

/// The screens that can hide an egg.
ENUM(EasterEggUILocations, int32_t, UpdatePopup, About, ZellCode, ClayPickInfo, GlassPickInfo, Flyby, Prestige,
     RunicStore, BiomeMenu, SkillTree, DrillInfo, FurnaceBlockSelect, HelmInfo, ShovelInfo, PandaInfo, BunnyBossInfo,
     ArtifactInfo, LangSelect, TrophyModal, SpendRunicPop, BossChestRoom, BadgeListMenu, BadgeProgressMenu, HotPotato,
     AnvilConfirmationPopup, EnderShop, PickSinkMenu, CooldownPopout)
