/*
 * Carries the boss cycle from breaking blocks to the reward: blocks fill a bar kept in the save, a
 * repeating timer runs down the wait that follows a win, and a fight can be called once the bar is
 * full and the wait is over. Regular summons, summons from elsewhere and the rush all pass through
 * summonBoss, which takes the screen and spawns the fight; FinishBoss gives the screen back and
 * settles progress. The flags _bossActive, isBossRush and outsideRotation tell that shared path
 * what kind of fight is on, so they have to be set before the spawn. A rush chains its fights by
 * summoning the next one from inside FinishBoss.
 */
#include "chests_bosses/bosses/BossControllerNew.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "activities/picksync/PickSyncController.h"
#include "chests_bosses/BossManagerData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ui/UIBossRushScreen.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "economy/ads/AdsController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/quests/ui/UIQuestTab.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "online/servertime/PFServerTime.h"
#include "online/userdata/PFUserData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "presentation/audio/AudioManager.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/achievements/AchievementManagerData.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/trophies/TrophyController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UITutorialManager.h"
#include "ui/GUIUtil.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/hud/UIHUDController.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// How long a win's extra income lasts.
constexpr float VICTORY_EFFECT_SECONDS = 1800;
/// Blocks per break from which a win raises the whole income instead of the base income.
constexpr float BLOCK_ADDER_FOR_SHARE = 4;

// Case is ignored, so a name in the balance or a payload need not match the enum's spelling. An
// unknown name gives nullopt, which lets the caller drop it.
std::optional<BossType> ReadBossType(std::string_view name) {
  for (const BossType type : EnumMembers<BossType>()) {
    const std::string_view member = EnumName(type);
    if (std::ranges::equal(member, name, [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
      return type;
    }
  }
  return std::nullopt;
}

// Order and repeats are kept and unknown names are dropped, so the result can be shorter than the
// input, or empty.
std::vector<BossType> ReadRotation(const std::vector<std::string>& names) {
  std::vector<BossType> rotation;
  for (const std::string& name : names) {
    if (const auto type = ReadBossType(name)) rotation.push_back(*type);
  }
  return rotation;
}

}  // namespace

void BossControllerNew::Start() {
  // Both lists start from the balance's rotation, so there is something to fight before any
  // payload has arrived.
  BossDefaultRotationList = BossRotationList = ReadRotation(GameBalance::gameBalance().BossRotationDefault);
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->OnBlockBreak += {this, &BossControllerNew::OnWallBreak};
  }
  // Seasons are chosen by the clock, so the rotation is worked out again whenever the server's
  // time comes in.
  PFServerTime::OnServerTimeUpdated += {this, [this](int64_t) { UpdateBossList(); }};
  GUIextensions::ScreenLandscapeSwap += {this, &BossControllerNew::OnScreenTurned};
  UpdateBossList();
  StartTimer();
}

void BossControllerNew::OnDestroy() {
  GUIextensions::ScreenLandscapeSwap -= {this, &BossControllerNew::OnScreenTurned};
  TimerController::UnsubscribeToTimer(BossTimer, {this, &BossControllerNew::OnTimerEvent});
}

// Null between fights: spawnBoss sets the reference and FinishBoss clears it.
BossScript* BossControllerNew::GetCurrentBoss() const { return CurrentBossSpawned.Get(); }

int32_t BossControllerNew::blocksForSummon() { return SaveData::Instance().bossBlocks; }
int32_t BossControllerNew::bossSummonTimerRemaining() { return SaveData::Instance().bossTimerRemaining; }
int32_t BossControllerNew::BossSummonIndex() { return SaveData::Instance().bossSummons; }

// Read afresh on each call, since the goal changes once the boss tutorial has progressed or is
// switched off. Code that compares or clamps bossBlocks should ask here rather than keep the
// number.
int32_t BossControllerNew::BossBlockRequirement() {
  const GameBalance& balance = GameBalance::gameBalance();
  if (TutorialController::IsTutorialEnabled(TutorialType::FTE10_boss) && !TutorialController::HasProgressed())
    return balance.tutBlocksRequiredForBoss;
  return balance.BossBlockRequirement;
}

// The wait is counted in whole seconds, so below 1 means it has run out. A running fight is never
// ready, however full the bar is.
bool BossControllerNew::BossIsReady() const {
  return !_bossActive && blocksForSummon() >= BossBlockRequirement() && bossSummonTimerRemaining() < 1;
}

// Bosses other than the witch can come at any time. With no top biome known the witch is refused.
bool BossControllerNew::CanSummonBoss(BossType type) {
  if (type != BossType::Witch) return true;
  // The first biomes of the chain stand in their old numbering's order, so past the tundra is past the old id 2.
  const BiomeData* top = BiomeController::TopBiomeUnlocked();
  return top && top->biomeOrder > 2;
}

// The step has to stay at one second, because OnTimerEvent takes one off the wait at each call.
void BossControllerNew::StartTimer() {
  TimerController::AddStartTimer(BossTimer, 0, 1, true, {this, &BossControllerNew::OnTimerEvent});
}

void BossControllerNew::StopTimer() { TimerController::Stop(BossTimer); }

void BossControllerNew::OnTimerEvent() {
  SaveData& save = SaveData::Instance();
  // Held at zero, so ticks after the wait has ended change nothing.
  save.bossTimerRemaining = std::max(save.bossTimerRemaining - 1, 0);
  OnBossSummonTimerChange();
  const bool ready = BossIsReady();
  // OnBossReady is raised on a change in either direction, not on every tick: once when the boss
  // becomes ready and once when it stops being so. The new state is stored before the event, so a
  // listener that comes back into this method does not raise it again.
  if (ready == BossWasReady) return;
  BossWasReady = ready;
  OnBossReady();
}

// Goes through OnTimerEvent so that listeners hear of the ended wait at once and not at the next
// tick.
void BossControllerNew::ResetTimer() {
  SaveData::Instance().bossTimerRemaining = 0;
  OnTimerEvent();
}

// A negative wait becomes zero. The call to OnTimerEvent counts as a tick, so a wait set to 60
// stands at 59 when this returns.
void BossControllerNew::SetTimer(int seconds) {
  SaveData::Instance().bossTimerRemaining = std::max(0, seconds);
  OnTimerEvent();
}

// Raises no event itself; a change of readiness is noticed at the next OnTimerEvent. The rush's
// cooldown and the records are left alone.
void BossControllerNew::Reset() {
  SaveData& save = SaveData::Instance();
  save.bossBlocks = save.bossTimerRemaining = save.bossSummons = 0;
}

// Takes the time spent away off the wait, as the timer did not tick meanwhile. lastResume must
// come from the same unbiased clock as the reading here.
void BossControllerNew::UpdateTimerFromResume(double lastResume) {
  const double now = Clock::UnbiasedUtc();
  // A clock that stands before lastResume counts as no time at all, so the wait never grows. Parts
  // of a second are dropped: 90.7 seconds away take off 90, and a wait of 60 ends at 0.
  const int64_t elapsed = now > lastResume ? Saturate<int64_t>(std::floor(now - lastResume)) : 0;
  SaveData& save = SaveData::Instance();
  save.bossTimerRemaining = static_cast<int32_t>(std::max<int64_t>(0, save.bossTimerRemaining - elapsed));
}

std::string BossControllerNew::GetSummonTimerString() {
  const int wait = std::max(0, bossSummonTimerRemaining());
  // A wait of 3725 seconds reads 01:02:05.
  return fmt::format("{:02}:{:02}:{:02}", wait / 3600 % 24, wait / 60 % 60, wait % 60);
}

// The price is what the player would earn over the rest of the wait: at 50 + 30 picks a second
// with 100 seconds left it is 8000. It falls with each tick and is zero once the wait is over.
double BossControllerNew::GetBossResetPickCost() {
  PickSyncController& sync = *PickSyncController::Instance();
  double perSecond = sync.TotalPPSForPrestige(PrestigeController::Level());
  if (const BiomeData* top = BiomeController::TopBiomeUnlocked()) perSecond += sync.TotalAccumulatedPPSForBiome(*top);
  return perSecond * std::max(0, bossSummonTimerRemaining());
}

bool BossControllerNew::CarrotResetOffered() {
  const SeasonEntity* egghunt = SeasonEntity::EggHuntSeasonEntity();
  // The entity is tested first because without it a missing egg hunt would equal a missing active
  // season, and the offer would stand with no season at all.
  return egghunt && EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON == egghunt;
}

void BossControllerNew::OnWallBreak(const BlockData* /*block*/) {
  if (!TutorialController::BossEnabled()) return;
  // Blocks broken during the wait are not counted, so the bar starts to fill only after the wait
  // has ended.
  if (bossSummonTimerRemaining() > 0) return;
  if (const Biome* current = BiomeController::CurrentBiome(); current && current->biomeLocation) {
    const BiomeData& biome = *current->biomeLocation;
    // Outside the top biome a block tells listeners so and adds nothing, unless the biome is one
    // of the special ones let through here. When the current biome or its data is unknown the
    // block counts.
    if (&biome != BiomeController::TopBiomeUnlocked() && !BiomeController::IsBiomeSpecialNonCannon(biome)) {
      OnBossProgressWrongBiome();
      return;
    }
  }
  SaveData& save = SaveData::Instance();
  // Clamped to the present goal, so a full bar stays full. The event is raised even then.
  save.bossBlocks = std::min(save.bossBlocks + 1, BossBlockRequirement());
  OnBossBlockIncrease();
}

// Picks the rotation by priority: the event's own list, then the first season of the payload that
// is running and has known bosses, then the default list.
void BossControllerNew::UpdateBossList() {
  const bool seasonRuns = EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON;
  // The event's list takes over only with two or more bosses in it; a list of one is passed over.
  if (seasonRuns && EventOverrideBossRotationList.size() > 1) {
    BossRotationList = EventOverrideBossRotationList;
    return;
  }
  const SaveData& save = SaveData::Instance();
  if (!save.bossPayload) {
    // A season's rotation that has ended gives way to the usual one, even without the backend's payload.
    if (!EventOverrideBossRotationList.empty() && BossRotationList == EventOverrideBossRotationList) {
      BossRotationList = ReadRotation(GameBalance::gameBalance().BossRotationDefault);
    }
    return;
  }
  const BossDataStructVO* payload = save.bossPayload.get();
  // A valid override stands in for the whole payload; the two are not merged.
  if (save.bossOverride && save.bossOverride->IsValid()) payload = save.bossOverride.get();
  if (!GameBalance::gameBalance().BossRotationDefault.empty()) {
    BossDefaultRotationList = ReadRotation(GameBalance::gameBalance().BossRotationDefault);
  }
  const auto now = static_cast<int64_t>(std::llround(Clock::Utc()));
  for (const BossSeasonDataVO& season : payload->BossSeason) {
    // The start belongs to the season and the end does not: one from 100 to 200 runs at 100 and at
    // 199, but no longer at 200.
    if (season.startTime > now || now >= season.endTime) continue;
    std::vector<BossType> rotation = ReadRotation(season.BossRotation);
    // A season whose names are all unknown is skipped, so that a later one can still serve.
    if (rotation.empty()) continue;
    // The list has to be in place before the quest is updated, because UpdateSeasonalBossQuest
    // looks for the seasonal boss in BossRotationList.
    BossRotationList = std::move(rotation);
    UpdateSeasonalBossQuest(season.endTime, season.eventMonthYear);
    return;
  }
  if (!BossDefaultRotationList.empty()) BossRotationList = BossDefaultRotationList;
}

void BossControllerNew::ExtendCurrentBossList(int64_t secondsToExtend) {
  SaveData& save = SaveData::Instance();
  // The payload the rotation reads: the override while it is valid, else the backend's.
  BossDataStructVO* payload =
      save.bossOverride && save.bossOverride->IsValid() ? save.bossOverride.get() : save.bossPayload.get();
  if (payload && !payload->BossSeason.empty()) {
    // Counted from now and not from the old end: 600 seconds at time 1000 gives an end of 1600,
    // whatever it was before. Every season in the payload gets this end, including those yet to
    // start.
    const int64_t end = static_cast<int64_t>(std::llround(Clock::Utc())) + secondsToExtend;
    for (BossSeasonDataVO& season : payload->BossSeason) season.endTime = end;
    // The backend's payload is extended as well, as the override stands for it.
    if (payload != save.bossOverride.get()) save.bossOverride = std::make_unique<BossDataStructVO>(*payload);
  }
  // Needed for the new ends to take effect, since the rotation is read from the payload only
  // there.
  UpdateBossList();
}

// Points the seasonal quest at a new season's boss and starts its kills from nothing. Reads both
// rotation lists, so they must be up to date.
void BossControllerNew::UpdateSeasonalBossQuest(int64_t currentBossSeasonEndTime, int32_t instanceId) {
  SaveData& save = SaveData::Instance();
  // A season counts as new only if its id differs and it also ends later than the stored one, so
  // the same season read again at each update keeps its kills.
  if (instanceId != save.lastBossSeasonId && save.lastBossSeasonEndTime < currentBossSeasonEndTime) {
    // Searched from the back, so the last boss that is absent from the default list is taken: with
    // a default of A, B and a rotation of A, X, B, Y it is Y.
    const auto seasonal = std::find_if(BossRotationList.rbegin(), BossRotationList.rend(), [&](BossType boss) {
      return std::ranges::find(BossDefaultRotationList, boss) == BossDefaultRotationList.end();
    });
    // A season made up of ordinary bosses has no quest boss; the saved quest stays as it was.
    if (seasonal == BossRotationList.rend()) return;
    save.lastSeasonalBossName = std::string(EnumName(*seasonal));
    save.lastBossSeasonEndTime = currentBossSeasonEndTime;
    save.lastBossSeasonId = instanceId;
    save.BossSeasonKills = 0;
    save.lastSeasonalBossActive = true;
  }
  if (UIQuestTab::Instance) UIQuestTab::Instance->UpdateSeasonalBossQuest();
}

// Looks a definition up once and then answers from the collection. A type without a definition
// gives null and is not remembered, so the next call searches again.
BossData* BossControllerNew::GetBossData(BossType type) {
  if (!_bossDataCollection.contains(type)) {
    if (const auto* all = FEntityManager::GetAllItemsOfType<BossData>()) {
      for (FEntity* entry : *all) {
        // The search does not stop at a match, so if two definitions share a type the later one is
        // kept.
        if (auto* boss = dynamic_cast<BossData*>(entry); boss && boss->BossType == type)
          _bossDataCollection[type] = boss;
      }
    }
  }
  const auto found = _bossDataCollection.find(type);
  return found == _bossDataCollection.end() ? nullptr : found->second;
}

// More than a query: it brings the saved index into range and moves it past bosses that cannot
// come yet.
BossType BossControllerNew::GetNextBossType() {
  SaveData& save = SaveData::Instance();
  const int count = static_cast<int>(BossRotationList.size());
  if (count == 0) return DefaultFight;
  // The second modulo brings a negative index into range too: with five bosses, 7 becomes 2 and -1
  // becomes 4. It also covers a rotation that has become shorter since the index was saved.
  save.bossSummons = ((save.bossSummons % count) + count) % count;
  BossType next = BossRotationList[save.bossSummons];
  // Goes round the rotation at most once. If no boss in it can be summoned, the index is back
  // where it began and that boss is returned after all.
  for (int step = 0; step < count && !CanSummonBoss(next); ++step) {
    save.bossSummons = (save.bossSummons + 1) % count;
    next = BossRotationList[save.bossSummons];
  }
  // Until the third win, while the boss tutorial is enabled, the mole comes whatever the rotation
  // says. The index has been settled above all the same.
  if (RecordsController::GetIntRecord(Record::BossWins) < 3 &&
      TutorialController::IsTutorialEnabled(TutorialType::FTE10_boss)) {
    return BossType::BoleMole;
  }
  return next;
}

// Does nothing while the bar is short, the wait runs or a fight is on.
void BossControllerNew::SummonBoss() {
  // An empty rotation (a broken payload) summons nothing rather than a fight of no boss.
  if (!BossIsReady() || BossRotationList.empty()) return;
  const GameObject* tutorial =
      UITutorialManager::IsAlive() ? UITutorialManager::Instance()->CurrentTutorial() : nullptr;
  if (tutorial && tutorial->Name().find("FTETutorial_10") != std::string::npos) {
    PlexaAnalyticsEvent::LogFteStep("BossSummoned");
  }
  SummonBoss(GetNextBossType(), true);
}

// Asks neither for a full bar nor for the wait to be over; only a running fight or a missing
// controller stops it, and then it returns null.
BossScript* BossControllerNew::SummonBoss(BossType type, bool shouldPlayDefaultAudio) {
  const Ref<BossControllerNew> controller = Instance();
  return controller ? controller->summonBoss(type, shouldPlayDefaultAudio) : nullptr;
}

BossScript* BossControllerNew::SummonBossOutsideRotation(BossType type) {
  const Ref<BossControllerNew> controller = Instance();
  if (!controller || controller->_bossActive) return nullptr;
  // Set before the summon because spawnBoss reads it to decide whether to empty the bar.
  // FinishBoss clears it after the fight; a failed summon has to clear it here, or the next
  // regular fight would be settled as one from outside.
  controller->outsideRotation = true;
  BossScript* fight = controller->summonBoss(type, true);
  if (!fight) controller->outsideRotation = false;
  return fight;
}

BossScript* BossControllerNew::summonBoss(BossType type, bool shouldPlayDefaultAudio) {
  if (_bossActive) return nullptr;
  // Set before the screen is touched, so that a summon made from any of the calls below is
  // refused. A failed spawn takes it back at the end.
  _bossActive = true;
  TakeScreen();
  MobControllerNew::ClearAllMobs();
  if (PickaxePowerController::IsActive()) PickaxePowerController::SetState(PowerState::End);
  // An unknown boss is the default one; a known boss without a fight of its own keeps its definition (name, chest,
  // record) and is fought in the default fight.
  BossData* data = GetBossData(type);
  if (!data) data = GetBossData(DefaultFight);
  std::string fightTemplate = data ? data->BossPrefabNew : std::string();
  if (!Resources::HasTemplate(fightTemplate)) {
    const BossData* fallback = GetBossData(DefaultFight);
    fightTemplate = fallback ? fallback->BossPrefabNew : std::string();
  }
  BossScript* fight = data ? spawnBoss(*data, fightTemplate, shouldPlayDefaultAudio) : nullptr;
  // A failed spawn undoes the two things that would otherwise lock the player out: the active flag
  // and the hold on the screen.
  if (!fight) {
    _bossActive = false;
    ReleaseScreen();
  }
  return fight;
}

void BossControllerNew::TakeScreen() {
  if (!UIScreenManager::IsAlive()) return;
  UIScreenManager& screens = *UIScreenManager::Instance();
  // Sideways the menus stand beside the wall through a back to the root. The fight's card takes their share, and a
  // page left under it would still answer taps there, so they close too; the menu comes back once the fight is over.
  if (GUIextensions::IsLandscape()) {
    if (UIHUDController::Instance) UIHUDController::Instance->SetAsideMenu();
    screens.RemoveAllPersistentUIScreen();
  }
  screens.BackToRoot();
  if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
  mainGUI::ToggleGUIState(mainGUI::GUIState::BossEvent, true);
  // ReleaseScreen must name the same source, or the block on clicks would outlast the fight.
  UIScreenManager::Instance()->RegisterClickBlockSource(ClickBlockSource);
}

void BossControllerNew::OnScreenTurned() {
  // Upright a menu would cover the fight: whatever opened during it goes at a turn upright, as at the start of a
  // fight.
  if (!_bossActive || GUIextensions::IsLandscape() || !UIScreenManager::IsAlive()) return;
  UIScreenManager::Instance()->BackToRoot();
}

// The counterpart of TakeScreen, for a summon that failed as well as for a fight that ended.
// Between two fights of a rush the screen is given back and taken again.
void BossControllerNew::ReleaseScreen() {
  mainGUI::ToggleGUIState(mainGUI::GUIState::BossEvent, false);
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource(ClickBlockSource);
  // Sideways, the boss's card gives the menus' share back to the menu it took it from.
  if (UIHUDController::Instance) UIHUDController::Instance->LandscapeStartScreenCheck();
}

BossScript* BossControllerNew::spawnBoss(const BossData& data, const std::string& fightTemplate,
                                         bool shouldPlayDefaultAudio) {
  // The fight may sit on the template's root or on a direct child of it; the first one found is
  // used and deeper levels are not searched.
  GameObject* made = Resources::Instantiate(fightTemplate);
  if (!made) return nullptr;
  BossScript* fight = made->GetComponent<BossScript>();
  if (!fight) {
    for (GameObject* child : made->Children()) {
      if ((fight = child->GetComponent<BossScript>())) break;
    }
  }
  if (!fight) {
    // The object is already in the scene, so without this a template that holds no fight would be
    // left behind there.
    Destroy(*made);
    return nullptr;
  }
  // Stored before the fight starts, so that whatever StartBoss or OnBossStart sets off can already
  // reach it through GetCurrentBoss.
  CurrentBossSpawned = *fight;
  if (!shouldPlayDefaultAudio) fight->DisableBackgroundMusic = true;
  // The fight reads its own definition only; a fight standing in for another boss still shows that boss.
  fight->StartBoss(const_cast<BossData&>(data), isBossRush ? BossRushTimeRemaining : -1);
  OnBossStart(*fight);
  // Only a fight from the bar uses up the bar, and only once it has spawned: a failed summon costs
  // no blocks, and neither does a rush or a fight called from elsewhere.
  if (!isBossRush && !outsideRotation) SaveData::Instance().bossBlocks = 0;
  return fight;
}

// Raises OnBossStart again for the fight that is on; without one nothing happens.
void BossControllerNew::SendBossStartEvent() {
  if (BossScript* fight = CurrentBossSpawned.Get()) OnBossStart(*fight);
}

// A definition without a chest still reports its win to the trophies.
void BossControllerNew::AwardBossChest(const BossData* data) {
  if (!data) return;
  ChestEntity* chest = data->chestEntityToAward.Get();
  // While another chest opens this one is queued and opens after it; the win counts either way.
  if (chest && ChestController::IsAlive()) ChestController::Instance()->StartChestOpen(chest, false, false, {});
  // The trophy's modal waits in the modal queue, so it follows the opening whether or not that was queued.
  if (TrophyController::IsAlive()) TrophyController::Instance()->BossWinCompleted(*data);
}

void BossControllerNew::ProcessEpicVictoryStatusEffect() {
  if (!StatusEffectController::IsAlive()) return;
  StatusEffectController& effects = *StatusEffectController::Instance();
  const StatusEffectEntity* flat = StatusEffectEntity::StatusEffect_BossPPSBoost();
  const StatusEffectEntity* share = StatusEffectEntity::StatusEffect_BossPPSPercentBoost();
  // Both effects go first, so that a player whose block count has crossed the limit since the last
  // win does not hold the two at once.
  if (flat) effects.RemoveStatusEffect(*flat);
  if (share) effects.RemoveStatusEffect(*share);
  // Four blocks a break give the share of the whole income, three give the flat one.
  const StatusEffectEntity* reward = StatController::Get(Stat::BlockAdder) >= BLOCK_ADDER_FOR_SHARE ? share : flat;
  if (reward) effects.SetStatusEffect(*reward, VICTORY_EFFECT_SECONDS, true);
}

void BossControllerNew::FinishBoss(BossScript& boss) {
  // A fight that is not the current one is ignored. As the reference is cleared below, a second
  // call for the same fight cannot pay out twice.
  if (CurrentBossSpawned.Get() != &boss) return;
  const bool success = boss.Success;
  BossData* data = boss.BossDataObj;
  Destroy(boss.Object().Root());
  CurrentBossSpawned = nullptr;
  ReleaseScreen();
  // Has to come before the rush is handled: the next fight is summoned from there, and summonBoss
  // refuses while this is still set.
  _bossActive = false;
  SaveData& save = SaveData::Instance();
  // The kind of fight is kept in locals because the flags move on: outsideRotation is cleared
  // here, and the rush's handling may clear isBossRush before TellLoss needs to know.
  const bool rotationHeld = std::exchange(outsideRotation, false);
  const bool rushFight = isBossRush;
  if (isBossRush) {
    FinishBossRushFight(boss, success);
  } else {
    if (success) {
      ProcessEpicVictoryStatusEffect();
      AwardBossChest(data);
      // The boss's own record rises with its trophy's win modal.
      RecordsController::IncrementRecord(Record::BossWins);
      // Only a won rotation fight starts the wait and moves on to the next boss. After a loss the
      // index stays, so the same boss comes back without a wait.
      if (!rotationHeld) {
        save.bossTimerRemaining = GameBalance::gameBalance().BossTimerBase;
        save.bossSummons += 1;
      }
    }
    if (!rotationHeld) save.bossBlocks = 0;
  }
  if (!success) TellLoss(data, rushFight, rotationHeld);
  if (data && save.lastSeasonalBossActive && !save.lastSeasonalBossName.empty()) {
    if (ReadBossType(save.lastSeasonalBossName) == data->BossType) save.BossSeasonKills += 1;
  }
  // Raised once the save is settled. In a rush the next fight may already have started by then, so
  // its OnBossStart can come before this event.
  OnBossCompleted(data ? data->BossType : DefaultFight, success);
}

// Must run after the rush has been settled: it looks for the failure screen that
// FinishBossRushFight may have opened, and reads the cooldown set there.
void BossControllerNew::TellLoss(const BossData* data, bool rushFight, bool rotationHeld) {
  if (!UIScreenManager::IsAlive()) return;
  // A rush that may be continued says so on its own screen.
  if (rushFight && UIScreenManager::Instance()->GetActiveScreen(UIBossRushFailureScreen::ScreenName)) return;
  const std::string name = data ? data->localizedName : "";
  std::string title = "BOSS/LostTitle", message = "BOSS/LostSummon", count;
  if (rushFight) {
    title = "BOSS_RUSH/LostTitle";
    message = "BOSS_RUSH/LostNext";
    // Minutes, rounded up: 61 seconds show as 2, 60 as 1, and an ended cooldown as 0.
    count = std::to_string((std::max(0, SaveData::Instance().bossRushTimer) + 59) / 60);
  } else if (rotationHeld) {
    // Called up by something else, it is not the boss bar's to call back.
    message = "BOSS/LostElsewhere";
  } else {
    // The bar starts again at nothing, and the same boss comes when it is full.
    count = GUIUtil::Amount(BossBlockRequirement());
  }
  UISimplePopup* popup = UISimplePopup::CreatePopup(title, message);
  if (!popup) return;
  popup->SetParameter("NAME", name);
  popup->SetParameter("NUM", count);
  popup->SetupIcon(data ? data->BossIcon.Name() : "");
}

// The boss rush.

const std::vector<BossType>& BossControllerNew::DefaultBossRushList() {
  // Built once and shared, so it must not be changed; GetBossTypesForBossRush works on a copy.
  static const std::vector<BossType> order = {BossType::FrankPie, BossType::Paper, BossType::Chronos,
                                              BossType::Rududoze, BossType::GORG};
  return order;
}

// Fills BossRushList, from which the rush strikes each beaten boss, so a call during a rush would
// put the beaten ones back. The caller gets a copy.
std::vector<BossType> BossControllerNew::GetBossTypesForBossRush(int id) {
  BossRushList.clear();
  if (bossRushPayload) {
    for (const BossOrder& order : bossRushPayload->bossOrder) {
      // If several orders carry the same id, the last one stands.
      if (order.orderId == id) BossRushList = ReadRotation(order.bossList);
    }
  }
  // A boss the game has no definition of cannot be fought; an order left empty is no rush at all.
  std::erase_if(BossRushList, [](BossType type) { return !GetBossData(type); });
  if (BossRushList.empty()) {
    BossRushList = DefaultBossRushList();
    // The default order is filtered as well, so the list can still come out empty; StartBossRush
    // then calls the rush off.
    std::erase_if(BossRushList, [](BossType type) { return !GetBossData(type); });
  }
  return BossRushList;
}

void BossControllerNew::StartBossRush(int id, bool restart) {
  SaveData& save = SaveData::Instance();
  // A restart may ignore the cooldown, but nothing starts over a running fight.
  if ((save.bossRushTimer >= 1 && !restart) || _bossActive) return;
  const GameBalance& balance = GameBalance::gameBalance();
  // Kept so that a rush that cannot begin gives back the cooldown it found.
  const int32_t cooldownBefore = save.bossRushTimer;
  lastBossRushOrderId = id;
  // Set before the summon, as spawnBoss reads it to hand over the rush's clock and to spare the
  // block bar.
  isBossRush = true;
  save.bossRushTimer = balance.bossRushCooldown;
  // A restart keeps the list and the start time. A lost boss is still at the front of the list, so
  // the rush goes on with it, and the time since the first start keeps counting.
  if (!restart) {
    bossRushContinue = false;
    BossRushStartDateTime = Clock::UnbiasedUtc();
    GetBossTypesForBossRush(id);
    const BossManagerData* settings = BossManagerData::Instance();
    if (settings && Sounds::Has(settings->BossRushMusic) && save.audioEnabled && !audioSourceBossRush) {
      // A source is taken only when none is held, and the other music stops only once one has been
      // obtained.
      if ((audioSourceBossRush = AudioManager::GetInterruptableAudioSource())) {
        audioSourceBossRush->SetClip(Sounds::Clip(settings->BossRushMusic));
        audioSourceBossRush->SetLoop(true);
        audioSourceBossRush->Play();
        Sounds::StopMusic();
      }
    }
  }
  BossRushTimeRemaining = BossRushClockCap;
  // One bar serves the whole rush, so it is made only if none is left from an earlier start.
  if (!bossRushTimer) {
    const BossManagerData* settings = BossManagerData::Instance();
    if (GameObject* canvas = settings ? Resources::Instantiate(settings->bossRushCanvasPrefab) : nullptr) {
      if (auto* widget = canvas->GetComponentInChildren<UIBossTimer>()) bossRushTimer = *widget;
    }
  }
  if (restart && bossRushTimer) bossRushTimer->TweenTimerBarToValue(0, 1);
  if (!BossRushList.empty() && SummonBoss(BossRushList.front(), false)) return;
  // Nothing could be fought: the rush never began.
  isBossRush = false;
  save.bossRushTimer = cooldownBefore;
  DismantleBossRush();
}

// Can be called repeatedly or after a partial start, since each piece is handled only if it is
// there.
void BossControllerNew::DismantleBossRush() {
  if (UIBossTimer* widget = bossRushTimer.Get()) Destroy(widget->Object().Root());
  bossRushTimer = nullptr;
  if (audioSourceBossRush) {
    audioSourceBossRush->Stop();
    AudioManager::ReturnInterruptableAudioSource(std::exchange(audioSourceBossRush, nullptr));
    // The biome's music comes back.
    if (Sounds::Music().empty() && BiomeController::CurrentBiome() && BiomeController::CurrentBiome()->biomeLocation)
      Sounds::PlayMusic(BiomeController::CurrentBiome()->biomeLocation->music.Name());
  }
}

void BossControllerNew::EndBossRush() {
  isBossRush = false;
  // Counted before FinishBossRushFight works out the cooldown, so the first loss already costs one
  // step.
  SaveData::Instance().bossRushLosses += 1;
  DismantleBossRush();
}

void BossControllerNew::FinishBossRushFight(const BossScript& boss, bool success) {
  const GameBalance& balance = GameBalance::gameBalance();
  SaveData& save = SaveData::Instance();
  if (!success) {
    const bool rushSeason = EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON &&
                            EventController::Instance()->ACTIVE_SEASON == SeasonEntity::BossRushSeasonEntity();
    const bool adReady =
        AdsController::IsAlive() && AdsController::Instance()->IsAdReady(AdPlacements::BossRushContinue);
    // A continue is offered only in the rush's own season and with an ad ready to pay for it.
    if (rushSeason && adReady && UIScreenManager::IsAlive()) UIScreenManager::Instance()->Show("BossRushFailureScreen");
    EndBossRush();
    // Replaces the full cooldown set at the start with one that grows with each loss up to a
    // limit: with a step of 600 and a limit of 3600, the third loss costs 1800 and the seventh
    // 3600.
    save.bossRushTimer = std::min(balance.bossRushCooldownLoss, save.bossRushLosses * balance.bossRushCooldownIncrease);
    return;
  }
  const float before = boss.CurrentBossTimer;
  // Time left over is carried on: 40 seconds left and an increase of 30 start the next fight at
  // 70, or at the cap if that is lower.
  BossRushTimeRemaining = std::min(before + static_cast<float>(balance.bossRushTimeIncrease), BossRushClockCap);
  if (bossRushTimer)
    bossRushTimer->TweenTimerBarToValue(before / BossRushClockCap, BossRushTimeRemaining / BossRushClockCap);
  // The front is the boss just beaten. It goes before the test for the end of the rush and before
  // the next summon, which takes the new front.
  if (!BossRushList.empty()) BossRushList.erase(BossRushList.begin());
  isBossRush = !BossRushList.empty();
  save.bossRushTimer = balance.bossRushCooldown;
  if (!isBossRush) {
    CompleteBossRush();
    return;
  }
  if (!SummonBoss(BossRushList.front(), false)) {
    // The next boss cannot be fought after all: the rush ends here, won so far, and nothing stays blocked.
    isBossRush = false;
    DismantleBossRush();
  }
}

void BossControllerNew::CompleteBossRush() {
  // The bar goes at once, while the music plays on until the chest step below.
  if (UIBossTimer* widget = bossRushTimer.Get()) Destroy(widget->Object().Root());
  bossRushTimer = nullptr;
  const double seconds = Clock::UnbiasedUtc() - BossRushStartDateTime;
  // Milliseconds, held within 32 bits: 61.5 seconds are stored as 61500.
  const int32_t elapsed = Saturate<int32_t>(std::floor(seconds * 1000));
  const int32_t best = RecordsController::GetIntRecord(Record::BossRushElapsedTimeBest);
  // A best below 1 means that no time has been recorded yet; otherwise the shorter time wins.
  if (best < 1 || elapsed < best) RecordsController::SetRecord(Record::BossRushElapsedTimeBest, elapsed);
  RecordsController::SetRecord(Record::BossRushElapsedTime, elapsed);
  RecordsController::IncrementRecord(Record::BossRushCompleted);
  if (elapsed > 0) {
    // The doubled braces are format escapes, so 61500 is sent as {"bossRushElapsedTime":61500}.
    PFUserData::UpdateUserStat(fmt::format(R"({{"bossRushElapsedTime":{}}})", elapsed), false);
    // The platform's board keeps beside the time the order that was beaten.
    if (const AchievementManagerData* config = AchievementManagerData::Instance()) {
      AchievementManager::ReportLeaderboardScore(config->bossRushLeaderboardId, elapsed, lastBossRushOrderId);
    }
  }
  ProcessEpicVictoryStatusEffect();
  // A whole rush counts as one boss win, since FinishBoss skips this record for the fights within
  // it.
  RecordsController::IncrementRecord(Record::BossWins);
  const bool rushSeason = EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON &&
                          EventController::Instance()->ACTIVE_SEASON == SeasonEntity::BossRushSeasonEntity();
  if (rushSeason) {
    Invoke({this,
            [] {
              // Checked when the second has passed, since the screens may be gone by then.
              if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->Show("BossRushScreen");
            }},
           1);
  }
  // A frame later, once the fight's end has run its course; a prize refused by a running opening waits in the queue.
  Invoke({this,
          [this] {
            const ChestManagerData* chests = ChestManagerData::Instance();
            if (chests && ChestController::IsAlive())
              ChestController::Instance()->StartChestOpen(chests->bossrushWinningChestEntity.Get(), false, false, {});
            // The bar is already gone, so what is left is to give back the audio source and let
            // the biome's music return.
            DismantleBossRush();
          }},
         0);
}
