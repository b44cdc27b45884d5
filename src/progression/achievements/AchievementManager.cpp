/*
 * Decides when achievements are earned and passes each first grant on. The check methods compare
 * lifetime records, block totals, owned items and levels with their goals, and what holds goes
 * through Grant to UnlockAchievement, which marks the save record and then tells analytics, the
 * platform and the event's listeners. Because UnlockAchievement ignores what is already earned,
 * the checks keep no state of their own and can run again and again. Awake has to make the
 * platform before InitAchievements can send it what was earned earlier.
 */
#include "progression/achievements/AchievementManager.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "events/SeasonManager.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/RecordsController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/PickaxeController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "platform/gameservice/SocialPlatform.h"
#include "progression/AchievementEntity.h"
#include "progression/ProgressionSaveData.h"
#include "progression/SkillEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"
#include "services/gameservice/GameService.h"

namespace {

using Data = AchievementManagerData;

/// An achievement of the configuration granted once a number reaches its goal.
struct Goal {
  // A pointer to a member rather than an achievement, so the tables can be constants that do not
  // depend on the configuration being loaded; Named resolves it at each check.
  Data::Achievement Data::* achievement;
  double reach;
};

const Goal PICKS_GOALS[] = {
    {&Data::hundredPicksAchievement, 1e2},        {&Data::oneThousandPicksAchievement, 1e3},
    {&Data::tenThousandPicksAchievement, 1e4},    {&Data::hundredThousandPicksAchievement, 1e5},
    {&Data::oneMillionPicksAchievement, 1e6},     {&Data::tenMillionPicksAchievement, 1e7},
    {&Data::hundredMillionPicksAchievement, 1e8}, {&Data::oneBillionPicksAchievement, 1e9},
    {&Data::tenBillionPicksAchievement, 1e10},    {&Data::picks100BillionAchievement, 1e11},
};

const Goal SWING_GOALS[] = {
    {&Data::truePicks500Achievement, 500},
    {&Data::truePicks1000Achievement, 1e3},
    {&Data::truePicks10000Achievement, 1e4},
};

const Goal BLOCKS_GOALS[] = {
    {&Data::twentyFiveBlocks, 25},   {&Data::oneHundredBlocks, 100},      {&Data::oneThousandBlocks, 1e3},
    {&Data::tenThousandBlocks, 1e4}, {&Data::hundredThousandBlocks, 1e5}, {&Data::oneMillionBlocks, 1e6},
};

const Goal CHEST_GOALS[] = {
    {&Data::firstChestAchievement, 1},
    {&Data::hundredChestAchievement, 100},
};

// Listed from the highest down, which affects only the order of the grants: each entry is tested,
// so 1,200 grants the goals of 1000, 500 and 100.
const Goal PPS_GOALS[] = {
    {&Data::pps20000, 2e4}, {&Data::pps2500, 2500}, {&Data::pps1000, 1e3}, {&Data::pps500, 500}, {&Data::pps100, 100},
};

/// A block that counts once the player has ever gained more than `above` of it, spent or not.
struct BlockGoal {
  Data::Achievement Data::* achievement;
  ContentRef<BlockData> BlockManagerData::* block;
  int64_t above;
};

// The comparison is strictly greater, so 99 asks for the hundredth block and 0 for the first.
const BlockGoal BLOCK_FINDS[] = {
    {&Data::findCheeseAchievement, &BlockManagerData::Cheese, 0},
    {&Data::mineBedrock, &BlockManagerData::Bedrock, 0},
    {&Data::oneHundredLapis, &BlockManagerData::Lapis, 99},
    {&Data::oneHundredEndStone, &BlockManagerData::endStone, 99},
};

/// An armour set's achievement and the set's pieces.
struct ArmourSet {
  Data::Achievement Data::* achievement;
  std::vector<ContentRef<PPSItem>> PPSItemManagerData::* pieces;
};

const ArmourSet ARMOUR_SETS[] = {
    {&Data::allClothArmor, &PPSItemManagerData::allClothArmor},
    {&Data::allLeatherArmor, &PPSItemManagerData::allLeatherArmor},
    {&Data::allChainArmor, &PPSItemManagerData::allChainArmor},
    {&Data::allIronArmor, &PPSItemManagerData::allIronArmor},
    {&Data::allGoldArmor, &PPSItemManagerData::allGoldArmor},
    {&Data::allDiamondArmor, &PPSItemManagerData::allDiamondArmor},
    {&Data::allEmeraldArmor, &PPSItemManagerData::allEmeraldArmor},
    {&Data::allRubyArmor, &PPSItemManagerData::allRubyArmor},
};

// Null without a configuration or when the reference resolves to nothing; Grant takes that null
// and does nothing.
const AchievementEntity* Named(Data::Achievement Data::* achievement) {
  const Data* data = Data::Instance();
  return data ? (data->*achievement).Get() : nullptr;
}

void Grant(AchievementManager& manager, const AchievementEntity* achievement) {
  if (achievement) manager.UnlockAchievement(*achievement);
}

// Tests the whole table without stopping, so a value that jumps past several goals grants them
// all: 12,000 picks give those of 100, 1,000 and 10,000. Goals reached earlier are offered again
// at each call, and UnlockAchievement turns them away.
template <size_t N>
void Grant(AchievementManager& manager, const Goal (&goals)[N], double value) {
  for (const Goal& goal : goals) {
    if (value >= goal.reach) Grant(manager, Named(goal.achievement));
  }
}

/// Of the block, what the player has ever gained; refunds do not count, spending does not take away.
int64_t TotalEverOwned(const BlockData* block) {
  if (!block) return 0;
  const auto& records = SaveData::Instance().blockSaveDatas;
  const auto found = records.find(block->id);
  return found == records.end() ? 0 : static_cast<int64_t>(found->second.total);
}

int64_t InInventory(const BlockData* block) { return block ? GameData::GetInventoryCount(*block) : 0; }

// An empty list passes, since no piece in it fails; a reference that resolves to nothing fails the
// whole set.
bool OwnsEveryPiece(const std::vector<ContentRef<PPSItem>>& pieces) {
  return std::ranges::all_of(
      pieces, [](const ContentRef<PPSItem>& piece) { return piece.Get() && piece.Get()->GetLevel() != 0; });
}

// Belongs to the process and not to a manager, so a manager that wakes later finds it in place and
// does not initialise it a second time.
std::unique_ptr<SocialPlatformBase> platform;

}  // namespace

SocialPlatformBase* AchievementManager::Platform() { return platform.get(); }

// After the swap `other` holds the previous platform, possibly null, and the caller becomes its
// owner. The new one gets neither the key nor InitPlatform here; Awake does that only for a
// platform it makes itself.
std::unique_ptr<SocialPlatformBase> AchievementManager::SwapPlatform(std::unique_ptr<SocialPlatformBase> other) {
  std::swap(platform, other);
  return other;
}

void AchievementManager::ReportLeaderboardScore(const std::string& leaderboardId, int64_t score, int64_t context) {
  if (platform && !leaderboardId.empty()) platform->ReportLeaderboardScore(leaderboardId, score, context, false);
}

void AchievementManager::Awake() {
  SingletonBehaviour::Awake();
  // A platform put in by SwapPlatform before this point is kept as it is.
  if (!platform) {
    if (GameService::IsInstalled()) {
      platform = std::make_unique<GameServicePlatform>();
    } else {
      platform = std::make_unique<SocialPlatformBase>();
    }
    platform->quorvelPlatform = PLATFORM_KEY;
    platform->InitPlatform();
  }
  // Outside the block above, because these subscriptions belong to this manager, while the
  // platform may be older than it.
  PrestigeController::PrestigeEvent += {this, &AchievementManager::CheckLevelAchievements};
  AscensionController::OnAscend += {this, &AchievementManager::CheckLevelAchievements};
}

void AchievementManager::InitAchievements() {
  CheckRecordAchievements();
  CheckLevelAchievements();
  PickaxeController::CheckSonosAchievement();
  // The grants above need no platform, so they come before this return. What they earn stays in
  // the save, and a later call can still send it.
  if (!platform || !platform->IsReadyToReportAchievements()) return;
  if (const auto* all = FEntityManager::GetAllItemsOfType<AchievementEntity>()) {
    for (const FEntity* entry : *all) {
      const auto& achievement = static_cast<const AchievementEntity&>(*entry);
      // Picks out what is earned in the save but not recorded as unlocked under PLATFORM_KEY, such
      // as a grant made while there was no platform. The platform is called directly, because
      // UnlockAchievement returns at once for an earned achievement.
      if (IsAchievementEarned(achievement) && !IsAchievementUnlocked(achievement)) {
        platform->UnlockAchievement(achievement, false, nullptr);
      }
    }
  }
}

// The subscript adds a missing record, so this is for writing; the two queries below use find and
// leave the save unchanged.
AchievementSaveData& AchievementManager::Record(const AchievementEntity& achievement) {
  AchievementSaveData& record = SaveData::Instance().achievementSaveDatas[achievement.id];
  record.id = achievement.id;
  return record;
}

void AchievementManager::UnlockAchievement(const AchievementEntity& achievement, Callback<> callback) {
  AchievementSaveData& record = Record(achievement);
  if (record.earned) return;
  // Set before anyone is told, so a listener that grants the same achievement again stops at the
  // check above and the event is not raised twice.
  record.earned = true;
  PlexaAnalyticsEvent::LogUnlock("achievement", achievement.id);
  // The save can hold the platform's unlock without the earned mark; the platform is then not told
  // again, but the event still follows.
  if (platform && !IsAchievementUnlocked(achievement)) platform->UnlockAchievement(achievement, false, nullptr);
  OnAchievementEarned(achievement);
  if (callback) callback();
}

bool AchievementManager::IsAchievementEarned(const AchievementEntity& achievement) {
  const auto& records = SaveData::Instance().achievementSaveDatas;
  const auto found = records.find(achievement.id);
  return found != records.end() && found->second.earned;
}

// False at each missing step: no record, no entry under PLATFORM_KEY, or a null entry.
bool AchievementManager::IsAchievementUnlocked(const AchievementEntity& achievement) {
  const auto& records = SaveData::Instance().achievementSaveDatas;
  const auto found = records.find(achievement.id);
  if (found == records.end()) return false;
  const auto& platforms = found->second.platformSaveData;
  const auto onPlatform = platforms.find(PLATFORM_KEY);
  return onPlatform != platforms.end() && onPlatform->second && onPlatform->second->unlocked;
}

void AchievementManager::CheckRecordAchievements() {
  Grant(*this, PICKS_GOALS, RecordsController::GetDoubleRecord(Record::LifetimePicks));
  Grant(*this, SWING_GOALS, RecordsController::GetDoubleRecord(Record::LifetimeTrueSwings));
  CheckForBlockAchievement(RecordsController::GetDoubleRecord(Record::LifetimeBlocks));
  if (const BlockManagerData* blocks = BlockManagerData::Instance()) {
    const std::initializer_list<const BlockData*> books = {blocks->Book.Get(), blocks->CursedBook.Get(),
                                                           blocks->MagicalBook.Get(), blocks->EnchantedBook.Get()};
    // A book that the configuration does not resolve counts 0 and so blocks the grant. Having
    // owned the four at different times is not enough.
    const bool allBooks = std::ranges::all_of(books, [](const BlockData* book) { return InInventory(book) > 0; });
    if (allBooks) Grant(*this, Named(&Data::haveAllTheBooksAchievement));
  }
  Grant(*this, CHEST_GOALS, RecordsController::GetIntRecord(Record::ChestsOpened));
}

void AchievementManager::CheckForBlockAchievement(double totalBlocks) {
  if (const BlockManagerData* blocks = BlockManagerData::Instance()) {
    for (const BlockGoal& goal : BLOCK_FINDS) {
      if (TotalEverOwned((blocks->*goal.block).Get()) > goal.above) Grant(*this, Named(goal.achievement));
    }
  }
  // Goals listed in the configuration follow the same strict comparison as BLOCK_FINDS, but need
  // no table row here. A null block counts 0, and Grant ignores a null achievement.
  if (const Data* named = Data::Instance()) {
    for (const Data::BlockAchievement& goal : named->blockAchievements) {
      if (TotalEverOwned(goal.block.Get()) > goal.above) Grant(*this, goal.achievement.Get());
    }
  }
  Grant(*this, BLOCKS_GOALS, totalBlocks);
}

void AchievementManager::CheckPPSAchievements(double rawPPS) {
  if (const PPSItemManagerData* items = PPSItemManagerData::Instance()) {
    for (const ArmourSet& set : ARMOUR_SETS) {
      const AchievementEntity* achievement = Named(set.achievement);
      // The order of the tests matters for cost: the pieces are looked at only while the
      // achievement is still locked.
      if (achievement && !achievement->IsUnlocked() && OwnsEveryPiece(items->*set.pieces)) Grant(*this, achievement);
    }
  }
  Grant(*this, PPS_GOALS, rawPPS);
  const SkillControllerManagerData* skills = SkillControllerManagerData::Instance();
  const SkillEntity* discount = skills ? skills->StoreDiscount() : nullptr;
  if (discount && discount->IsUnlocked()) Grant(*this, Named(&Data::purchaseItemDiscounted));
  const PPSItemManagerData* items = PPSItemManagerData::Instance();
  const PPSItem* powerCell = items ? items->powerCell.Get() : nullptr;
  if (powerCell && powerCell->GetLevel() > 0) Grant(*this, Named(&Data::craftPowerCell));
  // Both totals count over all time, so the two need not be in the inventory together, unlike the
  // books.
  if (const BlockManagerData* blocks = BlockManagerData::Instance();
      blocks && TotalEverOwned(blocks->Sponge.Get()) > 0 && TotalEverOwned(blocks->Starfishshard.Get()) > 0) {
    Grant(*this, Named(&Data::collectBothSpongeAndStarfish));
  }
  SeasonManager::CheckForAchievements();
}

void AchievementManager::CheckChestTreasureAchievement(const PPSItem& treasure) {
  const PPSItemManagerData* items = PPSItemManagerData::Instance();
  // Compared by address, so the treasure must be the very object that the configuration resolves
  // to, not a copy with the same id.
  if (items && &treasure == items->tnt.Get()) Grant(*this, Named(&Data::findTNTInChestAchievement));
}

// Runs at the start, after a prestige and after an ascension, and checks both levels whichever of
// them changed. The prestige goals are minimums, so at level 9 both 1 and 8 are granted.
void AchievementManager::CheckLevelAchievements() {
  const int32_t prestige = PrestigeController::Level();
  for (const auto& [achievement, reach] : {std::pair{AchievementEntity::Achievement_Prestige1(), 1},
                                           std::pair{AchievementEntity::Achievement_Prestige8(), 8}}) {
    if (prestige >= reach) Grant(*this, achievement);
  }
  AscensionController::CheckAscensionAchievements();
}
