#include "events/dailyrewards/ui/UIDailyRewards.h"

#include <algorithm>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/data/Terms.h"
#include "engine/scene/Time.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/dailyrewards/DailyRewardEntity.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "foundation/FEntityManager.h"
#include "foundation/QuorvelTime.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/SceneController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "online/servertime/PFServerTime.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Framed.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/GUI_imagePulse.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

/// A retry waits for the tutorials to open normal chests; one is enough, however often the game starts.
bool retryPending = false;

/// A subscriber collects twice over; the button says so in the subscription's colour.
constexpr std::string_view DOUBLED_SUFFIX = " <color=#dd20ea>x2</color>";

/// Seconds each block of a rare day's spin stays on show.
constexpr float GEM_UPDATE_INTERVAL = 0.25f;
/// A week of days, in two rows.
constexpr int DAY_ROWS = 2, DAYS_PER_ROW = 5;

bool IsRareBlockDay(const DailyRewardItemSaveData& day) {
  return !day.typeID.empty() &&
         dynamic_cast<const RareBlockDailyRewardEntity*>(FEntityManager::Get<DailyRewardEntity>(day.typeID)) != nullptr;
}

/// The picture of what a day holds; empty for a block or chest that no longer exists.
std::string DayPicture(const DailyRewardItemSaveData& day) {
  if (day.contentID.empty()) return {};
  if (const BlockData* block = FEntityManager::Get<BlockData>(day.contentID)) return block->Icon.Name();
  if (const ChestEntity* chest = FEntityManager::Get<ChestEntity>(day.contentID)) return chest->chestSprite.Name();
  return {};
}

/// Where a day's reward is kept once collected: runic dust on its counter, other blocks in the items, chests in the
/// chests.
const std::string& KeptIn(const DailyRewardItemSaveData& day) {
  if (const BlockData* block = FEntityManager::Get<BlockData>(day.contentID)) {
    return block == BlockManagerData::Instance()->Runic.Get() ? kit::Counter::Runic : kit::Counter::Items;
  }
  return kit::Counter::Chests;
}

}  // namespace

kit::Words UIDailyRewards::WhatTheDayGives(const DailyRewardItemSaveData& day, size_t index) {
  const std::string number = std::to_string(index + 1);
  if (day.isClaimed) return kit::Words("DAILY/DayCollected", {{"NUM", number}});
  if (IsRareBlockDay(day)) return kit::Words("DAILY/DayRareBlock", {{"NUM", number}});
  std::string name;
  if (const BlockData* block = day.contentID.empty() ? nullptr : FEntityManager::Get<BlockData>(day.contentID)) {
    name = block->NameLocalized();
  } else if (const ChestEntity* chest =
                 day.contentID.empty() ? nullptr : FEntityManager::Get<ChestEntity>(day.contentID)) {
    name = chest->NameLocalized();
  }
  if (name.empty()) return kit::Words("DAILY/Day", {{"NUM", number}});
  if (day.quantity > 1) {
    return kit::Words("DAILY/DayGivesSome",
                      {{"NUM", number}, {"ITEM", GUIUtil::Amount(static_cast<double>(day.quantity))}, {"NAME", name}});
  }
  return kit::Words("DAILY/DayGives", {{"NUM", number}, {"NAME", name}});
}

void UIDailyRewards::TellDay(size_t index) {
  const auto& record = SaveData::Instance().dailyRewardSaveData;
  if (!record || index >= m_items.size() || !m_items[index]) return;
  const auto& days = record->dailyRewardItemSaveDatas;
  if (index >= days.size()) return;
  // Beside the day, where the finger is.
  kit::ShowToastBeside(Object().Root(), WhatTheDayGives(days[index], index), RectOf(m_items[index]->Object()));
}

void UIDailyRewards::ShowDailyReward(bool fromUI) {
  if (!TutorialController::ShouldOpenNormalChests()) {
    // A newcomer meets daily rewards once the tutorials open normal chests.
    if (!fromUI && !retryPending && GameLogic::IsAlive()) {
      retryPending = true;
      GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] {
                                                       retryPending = false;
                                                       if (SceneController::IsMainScene()) ShowDailyReward(false);
                                                     }),
                                                     30);
    }
    return;
  }
  if (mutexHeld) return;
  mutexHeld = true;
  if (fromUI) {
    TimeCalcAndShow(true);
    return;
  }
  const auto& record = SaveData::Instance().dailyRewardSaveData;
  const int32_t today = DailyRewardManager::DayOfYear(PFServerTime::CurrentEstimatedServerUnixTime());
  auto screens = UIScreenManager::Instance();
  // The popup waits while the pickaxe power runs, so it never covers the power's taps.
  if (PFServerTime::TimeInitalized() && (!record || today != record->lastDailyDayRewarded) &&
      !screens->GetActiveScreen(ScreenName) && !PickaxePowerController::IsActive() && !screens->ClickBlockerActive()) {
    TimeCalcAndShow(false);
    return;
  }
  mutexHeld = false;
}

void UIDailyRewards::TimeCalcAndShow(bool fromUI) {
  const bool serverTime = PFServerTime::TimeInitalized();
  const int64_t now = serverTime ? PFServerTime::CurrentEstimatedServerUnixTime() : QuorvelTime::CurrentUnixTime();
  DailyRewardData data = DailyRewardManager::Check(now, serverTime);
  if (serverTime && data.hoursRemaining <= 0 && !zeroTimeChecked) {
    // The day may already have turned on the server: ask it once before promising a reward.
    zeroTimeChecked = true;
    PFServerTime::CheckPFUnixTime(false, fromUI ? &UIDailyRewards::ShowFromUI : &UIDailyRewards::ShowFromStart);
    mutexHeld = false;
    return;
  }
  if (!data.hasReward && !fromUI) {
    mutexHeld = false;
    return;
  }
  auto screens = UIScreenManager::Instance();
  if (fromUI) screens->BackToRoot();
  pending = data;
  screens->QueueModal(UIPopupQueueData(ScreenName, &UIDailyRewards::Shown), fromUI);
  mutexHeld = false;
}

void UIDailyRewards::Shown(UIScreen& screen) {
  if (auto* popup = dynamic_cast<UIDailyRewards*>(&screen)) popup->Show(pending);
}

void UIDailyRewards::Show(const DailyRewardData& data) {
  rData = data;
  collected = false;
  if (rData.hoursRemaining == 0 && !rData.resetInLessThanHour) rData.hideReset = true;
  gemIndexes = BiomeController::IsAlive()
                   ? ChestDrops::RareBlocks_UpToBiome(BiomeController::Instance()->GetNextBiomeToUnlock())
                   : std::vector<const BlockData*>();
  RefreshRewardItems();
  if (buttonText) {
    if (rData.hasReward && EliteSubController::IsSubscribed()) {
      kit::Literal(Terms::Get("UI_POPUP/RESPONSE_COLLECT") + std::string(DOUBLED_SUFFIX)).ShowOn(*buttonText);
    } else {
      kit::Words(rData.hasReward ? "UI_POPUP/RESPONSE_COLLECT" : "UI_POPUP/RESPONSE_DISMISS").ShowOn(*buttonText);
    }
  }
  if (resetText) {
    if (rData.hideReset) {
      kit::Literal("").ShowOn(*resetText);
    } else if (rData.resetInLessThanHour) {
      kit::Words("UI_POPUP/DAILY_RESETSOON").ShowOn(*resetText);
    } else {
      kit::Words("UI_POPUP/DAILY_RESET", {{"NUM", std::to_string(rData.hoursRemaining)}}).ShowOn(*resetText);
    }
  }
  // A season that starts or ends while the popup is up changes which chest a day pays.
  if (const Ref<EventController> events = EventController::Instance()) {
    events->OnSpecialEventUpdate -= {this, &UIDailyRewards::RefreshRewardItems};
    events->OnSpecialEventUpdate += {this, &UIDailyRewards::RefreshRewardItems};
  }
}

void UIDailyRewards::RefreshRewardItems() {
  // A popup let out of the queue while the game quits finds no manager: it has nothing to show.
  const Ref<DailyRewardManager> manager = DailyRewardManager::Instance();
  if (!manager) return;
  DailyRewardSaveData& save = manager->GetDailyRewardSaveData(rData.hasReward && !collected);
  if (!gridLayout) return;
  auto& days = save.dailyRewardItemSaveDatas;
  spinning.clear();
  while (m_items.size() < days.size()) {
    kit::IconCell& cell = kit::Stack(gridLayout->Object()).IconCell({});
    gridLayout->AddObject(RectOf(cell.Object()), true);
    cell.OnClick += Callback<>(this, [this, index = m_items.size()] { TellDay(index); });
    m_items.emplace_back(cell);
  }
  for (size_t index = 0; index < m_items.size(); ++index) {
    if (!m_items[index]) continue;
    m_items[index]->Object().SetActive(index < days.size());
    if (index >= days.size()) continue;
    const bool today = rData.hasReward && !collected && static_cast<int32_t>(index) == save.lastDayIndexClaimed;
    SetupDay(*m_items[index], days[index], index, today);
  }
}

void UIDailyRewards::Update() {
  if (spinning.empty() || blocksToCycle.empty()) return;
  gemUpdateTimeLeft -= static_cast<float>(Time::DeltaTime());
  if (gemUpdateTimeLeft > 0) return;
  gemUpdateTimeLeft = GEM_UPDATE_INTERVAL;
  // The show draws apart from the shared generator, so that it never changes what collecting pays.
  for (const Ref<kit::IconCell>& cell : spinning) {
    if (cell) cell->SetPicture(Chance::Pick(blocksToCycle)->Icon.Name());
  }
}

UIDailyRewards::DayState UIDailyRewards::StateOf(const DailyRewardItemSaveData& day, size_t index, int32_t next,
                                                 bool collectable) {
  if (day.isClaimed) return DayState::Claimed;
  const auto at = static_cast<int32_t>(index);
  if (collectable && at == next) return DayState::Today;
  // A day before the next one that was never collected (a row changed under it) was let pass.
  if (at < next) return DayState::Missed;
  return DayState::Later;
}

void UIDailyRewards::SetupDay(kit::IconCell& cell, DailyRewardItemSaveData& day, size_t index, bool canBeCollected) {
  const int32_t next =
      SaveData::Instance().dailyRewardSaveData ? SaveData::Instance().dailyRewardSaveData->lastDayIndexClaimed : 0;
  const DayState state = StateOf(day, index, next, canBeCollected);
  // One mark a state: a tick on what is collected, a padlock on what is still to come, the ring and its tab on
  // today's, a tab on one let pass. The count is always what the day pays.
  cell.SetSelected(state == DayState::Today);
  cell.SetLocked(false);
  cell.SetMark(state == DayState::Claimed ? kit::IconCell::Mark::Done
               : state == DayState::Later ? kit::IconCell::Mark::Later
                                          : kit::IconCell::Mark::None);
  cell.SetQuiet(state == DayState::Claimed || state == DayState::Missed);
  if (state == DayState::Today) {
    cell.SetTag("DAILY/Today", Tone::Picks);
  } else if (state == DayState::Missed) {
    cell.SetTag("DAILY/Missed", Tone::Edge);
  } else {
    cell.SetTag({});
  }
  if (IsRareBlockDay(day)) {
    SetupRareBlockDay(cell, day);
    return;
  }
  cell.SetPicture(DayPicture(day));
  cell.SetCount(day.quantity > 1 ? kit::Literal(GUIUtil::Amount(static_cast<double>(day.quantity))) : kit::Words());
}

void UIDailyRewards::SetupRareBlockDay(kit::IconCell& cell, DailyRewardItemSaveData& day) {
  if (day.isClaimed) {
    // The block it paid; a block that has since gone shows as dirt, and the day keeps that.
    const BlockData* block = day.contentID.empty() ? nullptr : FEntityManager::Get<BlockData>(day.contentID);
    if (!block) {
      block = BlockManagerData::Instance()->dirt.Get();
      if (block) day.contentID = block->id;
    }
    cell.SetPicture(block ? block->Icon.Name() : std::string());
    cell.SetCount(day.quantity > 1 ? kit::Literal(GUIUtil::Amount(static_cast<double>(day.quantity))) : kit::Words());
    return;
  }
  // Not drawn yet: the day spins through every rare block it could pay.
  if (blocksToCycle.empty()) blocksToCycle = RareBlockDailyRewardEntity::Candidates();
  cell.SetPicture(blocksToCycle.empty() ? std::string() : blocksToCycle.front()->Icon.Name());
  cell.SetCount(kit::Literal("?"));
  spinning.emplace_back(cell);
}

void UIDailyRewards::OnMainButtonPress() {
  if (rData.hasReward) {
    CollectClicked();
  } else {
    CloseAnimation();
  }
}

void UIDailyRewards::OnBackgroundPress() {
  if (!rData.hasReward) CloseAnimation();
}

void UIDailyRewards::CollectClicked() {
  // Taps keep landing while the popup fades out; only the first one pays.
  if (collected) return;
  const Ref<DailyRewardManager> manager = DailyRewardManager::Instance();
  if (!manager) return;
  collected = true;
  // Today's picture flies to where the reward is kept; the block a rare day draws is known only once it is paid.
  const auto& record = SaveData::Instance().dailyRewardSaveData;
  const auto today = static_cast<size_t>(std::max(0, record ? record->lastDayIndexClaimed : 0));
  manager->Collect(rData);
  if (record && today < m_items.size() && today < record->dailyRewardItemSaveDatas.size() && m_items[today]) {
    const DailyRewardItemSaveData& day = record->dailyRewardItemSaveDatas[today];
    const std::string picture = DayPicture(day);
    const std::string& keptIn = KeptIn(day);
    const int pieces = static_cast<int>(std::clamp<int64_t>(day.quantity, 1, 6));
    if (keptIn == kit::Counter::Items && ResourceManager::imagePulse) {
      // A block bounces out of the middle of the screen with its count: it leaves from there, count and all, rather
      // than from the popup while its count stays behind.
      ResourceManager::imagePulse->FlyAwayTo(keptIn, pieces);
    } else if (!picture.empty()) {
      kit::FlyToCounter(RectOf(m_items[today]->Object()), keptIn, picture, pieces);
    }
  }
  // During the egg hunt every day's reward brings an egg bundle along.
  const SeasonEntity* season = EventController::Instance()->ACTIVE_SEASON;
  if (season == SeasonEntity::EggHuntSeasonEntity()) EggBundleReward();
  // During the heart contest, a mystery block.
  if (season == SeasonEntity::HeartSeekerSeasonEntity()) MyseryBlockReward();
  RefreshRewardItems();
  CloseAnimation();
}

void UIDailyRewards::EggBundleReward() { UIFestiveEggPopup::CreateFestiveEgg(); }

void UIDailyRewards::MyseryBlockReward() {
  if (gemIndexes.empty()) return;
  StandardRandom& random = ResourceManager::rand();
  const BlockData* block = gemIndexes[static_cast<size_t>(random.Next(0, static_cast<int32_t>(gemIndexes.size())))];
  const int64_t base = std::max(0, PrestigeController::Level() / 2) +
                       std::max<int64_t>(10, static_cast<int64_t>(35 * random.NextDouble()));
  const int64_t amount =
      BlockLevelManager::CalculateBlockAdder(base, false, block) * (EliteSubController::IsSubscribed() ? 2 : 1);
  GameData::AddBlockToInventory(*block, amount, false, 1, false);
  if (ResourceManager::imagePulse)
    ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(block->Icon.Name()), amount,
                                                     block->NameLocalized());
}

void UIDailyRewards::CloseAnimation() {
  if (GetTransitionState() == TransitionState::TransitionOut) return;
  Remove();
}

void UIDailyRewards::Wire(UIGridLayout& grid, Label& button, Label& reset) {
  gridLayout = grid;
  buttonText = button;
  resetText = reset;
}

void BuildDailyRewardScreen(GameObject& root) {
  auto& screen = kit::Popup<UIDailyRewards>(root, "DAILY/Title");
  screen.isModal = true;
  auto body = kit::Column(screen.Body());
  UIGridLayout& grid = body.BalancedGrid(DAY_ROWS, DAYS_PER_ROW);
  // Today's tag stands over the top edge of its day.
  grid.Object().GetComponent<LinearLayoutGroup>()->SetPadding({.top = static_cast<int>(kit::IconCell::TAG_ABOVE)});
  Label& reset = body.Caption(kit::Literal(""));
  Button& button = body.Button("UI_POPUP/RESPONSE_COLLECT", {screen, &UIDailyRewards::OnMainButtonPress}, Tone::Go);
  Label* caption = button.Object().GetComponentInChildren<Label>();
  screen.Wire(grid, *caption, reset);
}
