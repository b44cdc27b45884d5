/*
 * Builds and drives the quest tab, with a row each for discovering chests, summoning bosses and
 * the seasonal boss quest. Build makes the parts and wires them; Activate then loads the saved
 * tracking choices into the rows, lets them subscribe to their controllers and draws them. A press
 * on a row's switch changes the row's own flag, and UpdateTrackingQuests copies the three flags
 * back into the save. The seasonal row also runs a countdown on server time and pays its reward
 * while drawing, guarded by a flag in the save that also decides whether the row is shown.
 */
#include "events/quests/ui/UIQuestTab.h"

#include <algorithm>
#include <cctype>

#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/ui/BossTimerResetPrompts.h"
#include "chests_bosses/bosses/ui/UIBossReadyIndicator.h"
#include "chests_bosses/bosses/ui/UIBossRushScreen.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/currencies/ui/UIRunicRewardAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/GameLogic.h"
#include "game/RecordsController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "online/servertime/PFServerTime.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/ScreenTemplates.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Bar.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/LowWhenSideways.h"
#include "ui/kit/OneTextSize.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Switch.h"
#include "ui/kit/Toast.h"

namespace {

constexpr size_t QUESTS_TAB = 1;
/// Seconds between a seasonal quest paying and its reward being shown.
constexpr double RUNIC_REWARD_DELAY = 5;
// Starting and stopping the countdown both go by this name, so they have to use the same one.
const std::string SEASONAL_TIMER = "SeasonalBossQuest";

/// Fills a row's bar and writes its count on it: in blocks, as the tracker writes it, for the quests that count
/// blocks, and a bare count for the others.
void ShowProgress(UIQuestRow& row, int64_t have, int64_t need, bool blocks) {
  // The inner max keeps the upper bound from falling below the lower one, which clamp does not
  // allow. A count of 130 towards 100 shows as 100 with a full bar; a need of 0 shows 0 of 0 with
  // an empty one.
  const int64_t shown = std::clamp<int64_t>(have, 0, std::max<int64_t>(0, need));
  row.progressBar->SetBarFillPercent(need > 0 ? static_cast<float>(shown) / static_cast<float>(need) : 0);
  row.progressBar->barImage->SetText(
      blocks ? UIChestDiscover::BlockCount(shown, need)
             : kit::Literal(GUIUtil::OutOf(static_cast<double>(shown), static_cast<double>(need))));
}

}  // namespace

// Rows.

void UIQuestRow::ActivateView() {
  Object().SetActive(true);
  UpdateView();
}

void UIQuestRow::UpdateView() {
  if (trackingSwitch) trackingSwitch->SetOn(currentlyTracked);
  if (titleText) titleText->SetTextColor(Theme::Of(currentlyTracked ? Tone::Picks : Tone::Text));
}

// Turns tracking on or off, unless this is the last tracked quest. The flag has to change before
// UpdateTrackingQuests runs, since that writes the flags as they stand into the save.
void UIQuestRow::QuestClicked() {
  if (currentlyTracked && parentTab && !parentTab->CanUntrackQuest(*this)) {
    AudioManager::Play(AudioLabel::GenericError, 0);
    kit::ShowToastBeside(Object().Root(), "QUESTS/KeepOneTracked", RectOf(Object()));
    // The flag has not changed here, so redrawing puts the switch back to on after the refused
    // press.
    UpdateView();
    return;
  }
  currentlyTracked = !currentlyTracked;
  UpdateView();
  if (parentTab) parentTab->UpdateTrackingQuests();
}

void UIQuestRow::PulseWrongBiome() {
  if (wrongBiomeAni) wrongBiomeAni->DoAnimation();
}

// A row hidden because the tutorial has not reached chest discovery subscribes to nothing.
// Otherwise each handler is taken off before it is put on, since the tab runs this at every
// opening and a second subscription would redraw and pulse twice.
void UIQuestRowChestDiscover::ActivateView() {
  if (!TutorialController::ChestDiscoveryEnabled()) {
    Object().SetActive(false);
    return;
  }
  UIQuestRow::ActivateView();
  if (!ChestDiscoverController::IsAlive()) return;
  ChestDiscoverController& discover = *ChestDiscoverController::Instance();
  discover.OnDiscoverProgress -= {this, &UIQuestRowChestDiscover::UpdateView};
  discover.OnDiscoverProgress += {this, &UIQuestRowChestDiscover::UpdateView};
  discover.OnDiscoverProgressWrongBiome -= {this, &UIQuestRow::PulseWrongBiome};
  discover.OnDiscoverProgressWrongBiome += {this, &UIQuestRow::PulseWrongBiome};
}

void UIQuestRowChestDiscover::DeactivateView() {
  if (ChestDiscoverController::IsAlive()) {
    ChestDiscoverController::Instance()->OnDiscoverProgress -= {this, &UIQuestRowChestDiscover::UpdateView};
    ChestDiscoverController::Instance()->OnDiscoverProgressWrongBiome -= {this, &UIQuestRow::PulseWrongBiome};
  }
}

void UIQuestRowChestDiscover::UpdateView() {
  UIQuestRow::UpdateView();
  // Without a controller the need is 0, which ShowProgress draws as an empty bar.
  const int32_t need =
      ChestDiscoverController::IsAlive() ? ChestDiscoverController::Instance()->wallBrokenRequired() : 0;
  ShowProgress(*this, ChestDiscoverController::wallBrokenProgress(), need, true);
}

void UIQuestRowBoss::ActivateView() {
  UIQuestRow::ActivateView();
  if (!BossControllerNew::IsAlive()) return;
  BossControllerNew& bosses = *BossControllerNew::Instance();
  // Clears what an earlier opening may have left, so that the four subscriptions below exist once.
  DeactivateView();
  bosses.OnBossSummonTimerChange += {this, &UIQuestRowBoss::UpdateView};
  bosses.OnBossBlockIncrease += {this, &UIQuestRowBoss::UpdateView};
  bosses.OnBossCompleted += {this, &UIQuestRowBoss::BossCompleted};
  bosses.OnBossProgressWrongBiome += {this, &UIQuestRow::PulseWrongBiome};
}

// Mirrors the subscriptions made in ActivateView. A handler added there has to be taken off here
// as well, or it piles up with each opening of the tab.
void UIQuestRowBoss::DeactivateView() {
  if (!BossControllerNew::IsAlive()) return;
  BossControllerNew& bosses = *BossControllerNew::Instance();
  bosses.OnBossSummonTimerChange -= {this, &UIQuestRowBoss::UpdateView};
  bosses.OnBossBlockIncrease -= {this, &UIQuestRowBoss::UpdateView};
  bosses.OnBossCompleted -= {this, &UIQuestRowBoss::BossCompleted};
  bosses.OnBossProgressWrongBiome -= {this, &UIQuestRow::PulseWrongBiome};
}

// Fits the event's two arguments to the plain redraw; neither is needed, as the row reads its
// state anew.
void UIQuestRowBoss::BossCompleted(BossType, bool) { UpdateView(); }

void UIQuestRowBoss::OpenBossRush() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->Show(UIBossRushScreen::ScreenName);
}

// Draws one of two states: blocks gathered towards a summon once the countdown is over, or the
// countdown with its ways to skip it. The summon button and the three skip buttons are never
// switched on together here.
void UIQuestRowBoss::UpdateView() {
  // The rush opens to a player who has beaten the boss tutorial's bosses.
  const bool rushOpen = RecordsController::GetIntRecord(Record::BossWins) >= BossRushWinsNeeded;
  if (bossRushButton) bossRushButton->Object().SetActive(rushOpen);
  if (bossRushLocked) bossRushLocked->SetActive(!rushOpen);
  UIQuestRow::UpdateView();
  // While a boss is being fought the bar, the buttons and the icon stay as they were last drawn.
  // The rush button and the tracking switch are handled above this line so that they still follow.
  if (BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive()) return;
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    const int32_t need = BossControllerNew::BossBlockRequirement();
    // Capping the count at the need makes the equality below mean "enough": with 130 blocks and a
    // need of 100, have becomes 100 and the summon button shows.
    const int32_t have = std::min(BossControllerNew::blocksForSummon(), need);
    ShowProgress(*this, have, need, true);
    summonBossButton->Object().SetActive(have == need);
    resetBossTimerRoot->Object().SetActive(false);
    resetBossTimerPicksRoot->Object().SetActive(false);
    resetBossTimerSeasonalRoot->Object().SetActive(false);
  } else {
    progressBar->SetBarFillPercent(0);
    progressBar->barImage->SetText(kit::Literal(BossControllerNew::GetSummonTimerString()));
    summonBossButton->Object().SetActive(false);
    resetBossTimerRoot->Object().SetActive(true);
    resetBossTimerPicksRoot->Object().SetActive(true);
    resetBossTimerSeasonalRoot->Object().SetActive(BossControllerNew::CarrotResetOffered());
    ShowResetPrices();
  }
  if (!BossControllerNew::IsAlive()) return;
  const BossData* next = BossControllerNew::GetBossData(BossControllerNew::Instance()->GetNextBossType());
  // A boss without an icon name leaves the picture the row already has.
  if (next && !next->BossIcon.Name().empty()) questIcon->SetSprite(kit::PictureOf(next->BossIcon.Name()));
}

// Runs at every redraw during the countdown. The runic and carrot prices are written once, in
// Build.
void UIQuestRowBoss::ShowResetPrices() {
  // The price in picks grows with the game and shrinks with the countdown.
  BossTimerResetPrompts::ShowPicksPrice(*resetBossTimerPicksRoot);
}

// Reads the countdown again instead of relying on what was drawn. The blocks are not counted here:
// UpdateView hides the button while they fall short.
void UIQuestRowBoss::BossSummonButton() {
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    BossControllerNew::Instance()->SummonBoss();
    return;
  }
  PromptBossTimerReset();
}

// The countdown can run out between the drawing of a skip button and the press on it. In that case
// the skips are hidden and no prompt opens, so nothing is offered for a wait that is already over;
// the summon button comes back with the next UpdateView.
void UIQuestRowBoss::PromptBossTimerReset() {
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    resetBossTimerRoot->Object().SetActive(false);
    resetBossTimerPicksRoot->Object().SetActive(false);
    resetBossTimerSeasonalRoot->Object().SetActive(false);
    return;
  }
  BossTimerResetPrompts::ForRunic({this, &UIQuestRowBoss::ResetBossTimer});
}

void UIQuestRowBoss::PromptBossTimerResetPicks() {
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    // With the countdown over, this call ends in the branch that hides the three skip buttons and
    // opens no runic prompt.
    PromptBossTimerReset();
    return;
  }
  BossTimerResetPrompts::ForPicks({this, &UIQuestRowBoss::ResetBossTimer});
}

void UIQuestRowBoss::PromptBossTimerResetCarrots() {
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    PromptBossTimerReset();
    return;
  }
  BossTimerResetPrompts::ForCarrots({this, &UIQuestRowBoss::ResetBossTimer});
}

// The callback shared by the three prompts, whichever currency was chosen. It redraws itself, so
// the row does not have to wait for a controller event.
void UIQuestRowBoss::ResetBossTimer() {
  BossControllerNew::Instance()->ResetTimer();
  UpdateView();
}

// Binds the row to the boss of the season: icon, title, reward and countdown. A boss without a
// translated quest name gets its enum name followed by "battles:" as the title.
void UIQuestRowSeasonalBoss::SetupQuest(BossType type) {
  boss = type;
  if (const BossData* data = BossControllerNew::GetBossData(boss))
    questIcon->SetSprite(kit::PictureOf(data->BossIcon.Name()));
  const std::string term = "BOSS/" + std::string(EnumName(boss)) + "_QUESTNAME";
  const std::string named = Terms::Has(term) ? Terms::Get(term) : std::string(EnumName(boss)) + " battles:";
  kit::Literal(named).ShowOn(*titleText);
  rewardCountFromGB = GameBalance::gameBalance().SeasonalBossQuestReward;
  RefreshQuest();
  if (!PFServerTime::TimeInitalized()) kit::Literal("").ShowOn(*expireTimeText);
  // Set only once the reward count is known, and before the redraw: UpdateView may call
  // RewardQuest, which refuses to pay until this is true.
  initalized = true;
  UpdateView();
}

// Starts the countdown to the season's end, or ends the quest when that time has passed. Until the
// server time is known it subscribes and returns; ServerTimeArrived then runs it again. Dropping
// the subscription first means at most one is held, and none once the time is there.
void UIQuestRowSeasonalBoss::RefreshQuest() {
  PFServerTime::OnServerTimeUpdated -= {this, &UIQuestRowSeasonalBoss::ServerTimeArrived};
  if (!PFServerTime::TimeInitalized()) {
    PFServerTime::OnServerTimeUpdated += {this, &UIQuestRowSeasonalBoss::ServerTimeArrived};
    return;
  }
  SaveData& save = SaveData::Instance();
  const int64_t now = PFServerTime::CurrentEstimatedServerUnixTime();
  if (save.lastBossSeasonEndTime < now) {
    // The flag has to be cleared before the tab is told. UpdateSeasonalBossQuest would otherwise
    // find the season still active and call SetupQuest, which comes back here, without end.
    save.lastSeasonalBossActive = false;
    if (UIQuestTab::Instance) UIQuestTab::Instance->UpdateSeasonalBossQuest();
    return;
  }
  // A season with 90 seconds left counts from 90; one that ends this very second counts from 2.
  // The floor gives the clock time to move past the end, so the row does not refresh on every tick
  // around it.
  secondsRemaining = std::max<int64_t>(2, save.lastBossSeasonEndTime - now);
  // Stopping the named timer first keeps a repeated refresh from leaving two ticks running, which
  // would count down at double speed.
  TimerController::StopAndUnsubscribe(SEASONAL_TIMER, {this, &UIQuestRowSeasonalBoss::TimerTick});
  TimerController::AddStartTimer(SEASONAL_TIMER, 1, 1, true, {this, &UIQuestRowSeasonalBoss::TimerTick});
}

void UIQuestRowSeasonalBoss::ServerTimeArrived(int64_t) { RefreshQuest(); }

void UIQuestRowSeasonalBoss::TimerTick() {
  --secondsRemaining;
  kit::Literal(GUIUtil::SecondsToMinutesPrettyString(static_cast<int>(std::max<int64_t>(0, secondsRemaining))))
      .ShowOn(*expireTimeText);
  // The refresh comes one tick after 0, matching the strict comparison in RefreshQuest, where the
  // season is over only when its end lies before now. The tick that reaches -1 still shows as 0,
  // thanks to the max above. If the server clock lags behind, RefreshQuest simply counts the rest
  // anew.
  if (secondsRemaining < 0) RefreshQuest();
}

// Drawing has an effect beyond the screen: once the kills reach the target it pays the reward.
// With a target of 10, 9 kills draw as 9 of 10; the tenth fills the bar, shows the collected mark
// and calls RewardQuest, which makes sure that later redraws pay nothing.
void UIQuestRowSeasonalBoss::UpdateView() {
  UIQuestRow::UpdateView();
  const SaveData& save = SaveData::Instance();
  const int32_t target = GameBalance::gameBalance().SeasonalBossKillQuest;
  rewardCollectedIndicator->SetActive(save.BossSeasonKills >= target);
  if (save.BossSeasonKills < target) {
    ShowProgress(*this, save.BossSeasonKills, target, false);
    return;
  }
  progressBar->SetBarFillPercent(1);
  progressBar->barImage->SetText("UI_MENUS/QUESTS_COMPLETED");
  RewardQuest();
}

// The flag cleared here is also the one that keeps the row on the tab, so the next
// UpdateSeasonalBossQuest hides the row and stops tracking it.
void UIQuestRowSeasonalBoss::RewardQuest() {
  SaveData& save = SaveData::Instance();
  // A row drawn before its season was set up knows no reward yet; paying then would spend the season's reward on 0.
  if (!save.lastSeasonalBossActive || !initalized) return;
  // Cleared first: the reward is paid once a boss season, however often the row draws.
  save.lastSeasonalBossActive = false;
  RunicDust::Instance()->Award(rewardCountFromGB, RunicRewardOrigins::SeasonalBossQuest);
  // The quest's completion shows first; the dust is celebrated a moment later.
  const int32_t count = rewardCountFromGB;
  // The delayed callback carries the count by value and not the row, so it does not depend on the
  // row still being there. Without GameLogic only the animation is lost; the dust is already
  // awarded.
  if (GameLogic::IsAlive())
    GameLogic::Instance()->StartCoroutineWithDelay(
        Callback<>::Unowned([count] { UIRunicRewardAnimation::Present(count); }), RUNIC_REWARD_DELAY);
}

// The server time event and the named timer do not belong to this row, so both must let go of it
// before it is destroyed. The tab's Deactivate does not stop them, and the countdown goes on while
// the tab is closed.
void UIQuestRowSeasonalBoss::OnDestroy() {
  PFServerTime::OnServerTimeUpdated -= {this, &UIQuestRowSeasonalBoss::ServerTimeArrived};
  TimerController::StopAndUnsubscribe(SEASONAL_TIMER, {this, &UIQuestRowSeasonalBoss::TimerTick});
}

// The tab.

void UIQuestTab::Awake() {
  UISubcanvas::Awake();
  // Lets the seasonal row reach the tab from RefreshQuest when its season runs out.
  Instance = *this;
}

void UIQuestTab::Activate() {
  UISubcanvas::Activate();
  SaveData& save = SaveData::Instance();
  // At least one quest is to be tracked; when the save names none, the chest quest steps in.
  if (!save.chestQuestTracked && !save.bossQuestTracked && !save.seasonalBossQuestTracked) {
    save.chestQuestTracked = true;
  }
  // The rows take the player's saved choice every time the tab opens.
  chestQuest->currentlyTracked = save.chestQuestTracked;
  // All three flags are loaded before UpdateViews runs, because its last step writes the rows'
  // flags to the save. A flag not yet loaded would overwrite the player's choice.
  bossQuest->currentlyTracked = save.bossQuestTracked;
  seasonalBossQuest->currentlyTracked = save.seasonalBossQuestTracked;
  chestQuest->ActivateView();
  bossQuest->ActivateView();
  seasonalBossQuest->ActivateSeasonalView();
  UpdateViews();
  UpdateSeasonalBossQuest();
}

void UIQuestTab::Deactivate() {
  UISubcanvas::Deactivate();
  chestQuest->DeactivateView();
  bossQuest->DeactivateView();
}

// Shows the seasonal row for the boss named in the save, or hides it when the season is inactive,
// has no boss name or has no end time. Hiding also clears the row's tracked flag and stores that.
// If it was the only tracked quest, none is tracked until the next Activate falls back to the
// chest quest.
void UIQuestTab::UpdateSeasonalBossQuest() {
  if (!seasonalBossQuest) return;
  const SaveData& save = SaveData::Instance();
  if (!save.lastSeasonalBossActive || save.lastSeasonalBossName.empty() || save.lastBossSeasonEndTime < 1) {
    seasonalBossQuest->currentlyTracked = false;
    seasonalBossQuest->Object().SetActive(false);
    UpdateTrackingQuests();
    return;
  }
  for (const BossType boss : EnumMembers<BossType>()) {
    std::string name(EnumName(boss));
    std::string wanted = save.lastSeasonalBossName;
    const auto lower = [](std::string& text) {
      // tolower is undefined for negative values, which a plain char can hold, hence the cast.
      // Both names are lowered, so a saved "ABC" would match a member called Abc. A name that
      // matches no member leaves the row as it is.
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    lower(name);
    lower(wanted);
    if (name != wanted) continue;
    seasonalBossQuest->SetupQuest(boss);
    seasonalBossQuest->ActivateSeasonalView();
    return;
  }
}

void UIQuestTab::UpdateViews() {
  chestQuest->UpdateView();
  bossQuest->UpdateView();
  seasonalBossQuest->UpdateView();
  UpdateTrackingQuests();
}

// Writes the count into the caption and the rows' flags into the save. Call it after a change to a
// row's currentlyTracked, or the two fall behind.
void UIQuestTab::UpdateTrackingQuests() {
  kit::Words("QUESTS/Tracked", {{"NUM", GUIUtil::OutOf(TrackedQuestCount(), QUEST_TRACK_MAX)}}).ShowOn(*trackingText);
  SaveData& save = SaveData::Instance();
  save.chestQuestTracked = chestQuest->currentlyTracked;
  save.bossQuestTracked = bossQuest->currentlyTracked;
  save.seasonalBossQuestTracked = seasonalBossQuest->currentlyTracked;
}

int32_t UIQuestTab::TrackedQuestCount() const {
  int32_t count = 0;
  // The chest row can be tracked in the save and yet hidden by the tutorial, so it counts only
  // while its object is on. With the chest row hidden and the boss row tracked the count is 1, and
  // the boss quest cannot be switched off.
  if (chestQuest->currentlyTracked && chestQuest->Object().ActiveSelf()) ++count;
  if (bossQuest->currentlyTracked) ++count;
  if (seasonalBossQuest->currentlyTracked) ++count;
  return count;
}

bool UIQuestTab::CanUntrackQuest(const UIQuestRow& row) const {
  // The count includes the row itself, so more than 1 means that another tracked quest remains.
  return row.currentlyTracked && TrackedQuestCount() > 1;
}

namespace {

// Makes the card shared by the three rows: icon, title, bar and tracking switch. The caller adds
// what is particular to its quest beneath.
template <class Row>
Row& AddRow(kit::Stack& list, UIQuestTab& tab, const std::string& name, const kit::Words& title,
            std::string_view picture) {
  auto card = list.Card();
  card.Object().SetName(name);
  auto& row = card.Object().AddComponent<Row>();
  row.parentTab = tab;
  auto line = card.Row();
  row.questIcon = line.Picture(picture);
  // The row's type depends on the template parameter, so the compiler needs the word template
  // before AddComponent. The animation is kept as wrongBiomeAni, which PulseWrongBiome plays.
  auto& pop = row.questIcon->Object().template AddComponent<UIPopColorAnimation>();
  pop.WithColor = true;
  pop.PopImage = *row.questIcon;
  pop.PopColor = Theme::Of(Tone::Warning);
  row.wrongBiomeAni = pop;
  auto texts = line.Column();
  row.titleText = texts.Heading(title);
  row.progressBar = UIBarFill::On(texts.Bar(Tone::Picks));
  row.trackingSwitch = card.Switch("QUESTS/Track", {row, &UIQuestRow::QuestClicked});
  row.trackingSwitch->Object().SetName(name + "-Track");
  kit::LowWhenSideways::Keep(row.trackingSwitch->Object());
  return row;
}

}  // namespace

// Builds the tab inside the given panel. Activate and UpdateViews use the three rows without a
// null test, so all three have to be set here before the tab is first activated.
void UIQuestTab::Build(GameObject& panel) {
  GameObject& holder = kit::MakePart(panel, "QuestTab");
  RectOf(holder).Fill();
  auto& tab = holder.AddComponent<UIQuestTab>();
  tab.SetActivateOnEnable = true;
  auto column = kit::Column(holder);
  tab.trackingText = column.Caption(kit::Literal(""), Tone::Text);
  auto list = column.Scroll();
  // Sideways the count of tracked quests folds away while the quests are scrolled, and at rest where two quests
  // would not show whole under it; the tabs above it stay.
  auto& fold = list.Object().Parent()->AddComponent<kit::FoldOnScroll>();
  fold.Add(tab.trackingText->Object());
  fold.KeepRowsAtRest(2);
  tab.chestQuest = AddRow<UIQuestRowChestDiscover>(list, tab, "ChestQuest", "QUESTS/ChestTitle", "ui/chests");
  auto& boss = AddRow<UIQuestRowBoss>(list, tab, "BossQuest", "QUESTS/BossTitle", "ui/star");
  // Wraps the card that AddRow made, so that the parts below are added to that same card.
  kit::Stack bossCard(boss.Object());
  auto actions = bossCard.Row();
  boss.summonBossButton = actions.Button("QUESTS/Summon", {boss, &UIQuestRowBoss::BossSummonButton}, Tone::Go);
  boss.summonBossButton->Object().SetName("SummonBoss");
  // Each skip says what it costs beside its currency's picture, and looks payable only while it can be paid.
  boss.resetBossTimerRoot = actions.PriceButton("QUESTS/Skip", {boss, &UIQuestRowBoss::PromptBossTimerReset});
  boss.resetBossTimerRoot->Object().SetName("ResetBossTimer");
  BossTimerResetPrompts::ShowRunicPrice(*boss.resetBossTimerRoot);
  boss.resetBossTimerPicksRoot = actions.PriceButton("QUESTS/Skip", {boss, &UIQuestRowBoss::PromptBossTimerResetPicks});
  boss.resetBossTimerPicksRoot->Object().SetName("ResetBossTimerPicks");
  boss.resetBossTimerSeasonalRoot =
      actions.PriceButton("QUESTS/Skip", {boss, &UIQuestRowBoss::PromptBossTimerResetCarrots});
  boss.resetBossTimerSeasonalRoot->Object().SetName("ResetBossTimerCarrots");
  BossTimerResetPrompts::ShowCarrotsPrice(*boss.resetBossTimerSeasonalRoot);
  // The price in picks follows the countdown: it keeps one size rather than change from one second to the next.
  auto& steady = boss.resetBossTimerPicksRoot->Object().AddComponent<kit::OneTextSize>();
  steady.KeepSteady();
  steady.Add(boss.resetBossTimerPicksRoot->Amount());
  Label& ready = bossCard.Caption("QUESTS/BossReady", Tone::Go);
  // The indicator sits on the row and gets the caption as its target; the caption itself starts
  // switched off.
  auto& readyIndicator = boss.Object().AddComponent<UIBossReadyIndicator>();
  readyIndicator.targetGameObject = ready.Object();
  ready.Object().SetActive(false);
  auto rush = bossCard.Row();
  boss.bossRushButton = rush.Button("BOSS_RUSH/Open", {boss, &UIQuestRowBoss::OpenBossRush}, Tone::Runic);
  boss.bossRushButton->Object().SetName("BossRushButton");
  Label& cooldown = rush.Caption(kit::Literal(""), Tone::Energy);
  auto& rushTimer = cooldown.Object().AddComponent<UIBossRushTimer>();
  rushTimer.timerText = cooldown;
  rushTimer.timerRoot = cooldown.Object();
  boss.bossRushLocked = bossCard.Caption("BOSS_RUSH/Locked").Object();
  tab.bossQuest = boss;
  auto& seasonal = AddRow<UIQuestRowSeasonalBoss>(list, tab, "SeasonalBossQuest", kit::Literal(""), "ui/trophy");
  kit::Stack seasonalCard(seasonal.Object());
  auto reward = seasonalCard.Row();
  reward.Picture("ui/runic", Theme::IconSize / 2);
  // Shown from the balance as it is when the tab is built; the amount paid is read from the same
  // field in SetupQuest.
  reward.Caption(kit::Literal(std::to_string(GameBalance::gameBalance().SeasonalBossQuestReward)), Tone::Runic);
  seasonal.expireTimeText = reward.Caption(kit::Literal(""));
  seasonal.rewardCollectedIndicator = reward.Caption("QUESTS/Collected", Tone::Go).Object();
  tab.seasonalBossQuest = seasonal;
}

// Hands Build over as a function to be called with a panel; nothing is built at this point.
void RegisterQuestTemplates() { RegisterTabContent("BiomeScreen", QUESTS_TAB, &UIQuestTab::Build); }
