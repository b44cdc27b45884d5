/*
 * Lets the player pick a team and give hearts to it, and builds the object trees of both screens.
 * The heart screen asks TeamManager for the current team; without one it opens the selection popup
 * and removes itself, and the popup's completion callback brings it back. In the popup a pick goes
 * to TeamManager first, and the fades and the roulette follow for show. Gifts raise a pending
 * count that is sent in spaced batches, and are drawn at once on copies of the last leaderboard
 * results. RegisterTeamTemplates has to run before either screen can be built from its template.
 */
#include "events/teams/ui/UITeamScreens.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "economy/ads/AdCostHelper.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Clock.h"
#include "engine/host/Application.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/teams/TeamDefinition.h"
#include "events/teams/TeamManager.h"
#include "events/teams/ui/TeamWidgets.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/items/ItemCost.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "online/leaderboards/LeaderboardHelper.h"
#include "online/userdata/PFUserData.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

constexpr int64_t SECONDS_PER_HOUR = 3600, SECONDS_PER_DAY = 86400;

// The key is spelled like TeamManager::contributionsLeaderboard, the board the player's own rank
// is read from, so the two have to change together.
std::string ContributionJson(int32_t amount) { return "{\"teamContributions\":" + std::to_string(amount) + "}"; }

/// `result` with `value` added to the entry that `match` picks; none when there is no result.
template <class Match>
PFLeaderboard::Result WithAdded(const PFLeaderboard::Result& result, int value, Match match) {
  if (!result) return result;
  // Works on a copy because the result is shared: whoever else holds the old pointer keeps an
  // unchanged board. The first match gets the value and ends the search; without a match the copy
  // equals the original. Entries keep their order.
  auto copy = std::make_shared<Leaderboard>(*result);
  for (LeaderboardEntry& entry : copy->entries) {
    if (match(entry)) {
      entry.value += value;
      break;
    }
  }
  return copy;
}

}  // namespace

// The team selection popup.

bool UITeamSelectPopup::IsValidForRunicPromotion() {
  // Answers whether this season's free choice is still open. Without a controller, a running
  // season or its payload the answer is false, so the normal price applies.
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  const EventPayload* payload = events ? events->ActiveSeasonPayload() : nullptr;
  if (!events || !events->ACTIVE_SEASON || !payload) return false;
  const std::string id = EventPayloads::GetUniqueID(*payload);
  auto& claimed = SaveData::Instance().teamSelectionPopupRunicPromotionClaimed;
  // Asking also tidies the save: ids of other seasons are dropped, so the list does not grow from
  // season to season. With A and B stored and B running, B stays and the answer is false; once C
  // runs, the list is emptied and the answer is true.
  std::erase_if(claimed, [&](const std::string& entry) { return entry != id; });
  return std::ranges::find(claimed, id) == claimed.end();
}

// The price is settled before the base class shows the screen, so the button does not come up with
// an old one. The cooldown check may then swap the selection section for the countdown.
void UITeamSelectPopup::Show() {
  UpdatePricingForRunic();
  UIScreen::Show();
  CheckForLastWinningTeam();
  CheckForCooldownTime();
}

void UITeamSelectPopup::UpdatePricingForRunic() {
  if (!ItemCostHelper) return;
  // The promotion is a price of 0 on the same button, not a path of its own.
  // OnRunicPurchaseSelect, subscribed to that button's purchase event, records the claim.
  ItemCostHelper->SetBlock(BlockManagerData::Instance()->Runic.Get(),
                           IsValidForRunicPromotion() ? 0 : GameBalance::gameBalance().teamSelectRunicCost);
}

void UITeamSelectPopup::CheckForLastWinningTeam() {
  // The winner section is built hidden and the answer arrives through the callback. A missing key,
  // text that does not parse or standings without a score above 0 end early and leave the section
  // hidden.
  PFTitleData::GetTitleData({lastWinningTeamKey},
                            Callback<const TitleData&>(this,
                                                       [this](const TitleData& data) {
                                                         const auto found = data.find(lastWinningTeamKey);
                                                         if (found == data.end()) return;
                                                         const auto standings = TeamResultSummary::Parse(found->second);
                                                         const int32_t leader =
                                                             standings ? standings->LeadingTeam() : 0;
                                                         if (leader == 0) return;
                                                         for (const Ref<GameObject>& section : LastTeamWinnerSections) {
                                                           if (section) section->SetActive(true);
                                                         }
                                                         for (const Ref<TeamNameHelper>& name : teamNameHelperList) {
                                                           if (name) name->UpdateText(leader);
                                                         }
                                                         for (const Ref<TeamImageHelper>& image : teamImageHelperList) {
                                                           if (image) image->UpdateImage(leader);
                                                         }
                                                       }),
                            false);
}

void UITeamSelectPopup::CheckForCooldownTime() {
  const auto now = static_cast<int64_t>(std::floor(Clock::Utc()));
  // Seconds since midnight UTC. C++ remainders take the sign of the dividend, so the second modulo
  // keeps the value within 0 to 86399 even for a clock before 1970: -1 stays -1 at first, then
  // becomes 86399.
  const int64_t intoDay = ((now % SECONDS_PER_DAY) + SECONDS_PER_DAY) % SECONDS_PER_DAY;
  if (intoDay >= SECONDS_PER_HOUR) return;
  // The first hour of the day: the day that ended is being counted, and teams wait.
  if (EventCooldownMode) EventCooldownMode->SetActive(true);
  if (TeamSelectionMode) TeamSelectionMode->SetActive(false);
  if (EventCooldownTimeCountdownHelper) {
    // The goal is a point in time, one hour after midnight, not a length. At 00:20 intoDay is
    // 1200, so the goal is now + 2400, which is 01:00.
    EventCooldownTimeCountdownHelper->SetTimeRemaining(
        std::optional<double>(static_cast<double>(now - intoDay + SECONDS_PER_HOUR)));
    // Removed before it is added, so that showing the popup again does not subscribe the handler
    // twice.
    EventCooldownTimeCountdownHelper->OnTimerComplete -= {this, &UITeamSelectPopup::DisableCooldown};
    EventCooldownTimeCountdownHelper->OnTimerComplete += {this, &UITeamSelectPopup::DisableCooldown};
  }
}

void UITeamSelectPopup::DisableCooldown() {
  // The countdown keeps ticking past its goal; the first tick is enough.
  if (cooldownEnding) return;
  cooldownEnding = true;
  // The sections change places when the fade has ended; switching the cooldown part off first
  // would leave no fade to see.
  FadeOutCanvas(EventCooldown.Get(), FADE_SECONDS,
                {this,
                 [this] {
                   if (EventCooldownMode) EventCooldownMode->SetActive(false);
                   if (TeamSelectionMode) TeamSelectionMode->SetActive(true);
                 }},
                0);
}

void UITeamSelectPopup::FadeOutCanvas(CanvasGroup* group, float time, Callback<> callback, float delay) {
  // A null group is allowed: the tween then runs from 1 to 0 with nothing to paint, and the
  // callback still comes after the delay and the time. Callers rely on that, as their next step
  // hangs on the callback. The group is tested at each step because it may be destroyed during the
  // fade.
  const Ref<CanvasGroup> faded = group ? Ref<CanvasGroup>(*group) : Ref<CanvasGroup>();
  const float from = group ? group->Alpha() : 1;
  auto tween = Tweens::Number(*this, from, 0, time, [faded](float alpha) {
    if (faded) faded->SetAlpha(alpha);
  });
  tween.Delay(delay);
  if (callback) tween.OnComplete(std::move(callback));
}

void UITeamSelectPopup::OnRunicPurchaseSelect() {
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  // Each purchase in a running season records the season's id, whatever it cost. That ends the
  // price of 0 granted by IsValidForRunicPromotion; the button takes the new price when the popup
  // is next shown.
  if (events && events->ACTIVE_SEASON && events->ActiveSeasonPayload()) {
    SaveData::Instance().teamSelectionPopupRunicPromotionClaimed.push_back(
        EventPayloads::GetUniqueID(*events->ActiveSeasonPayload()));
  }
  AudioManager::Play(AudioLabel::RunicSFX, 0);
  CanvasGroup* group = TeamSelectionMode ? TeamSelectionMode->GetComponent<CanvasGroup>() : nullptr;
  FadeOutCanvas(group, FADE_SECONDS, {this, [this] { SetupTeamSelectScreenFirst(); }}, 0);
}

// Goes straight to the team cards, after a purchase has faded the selection out or when the heart
// screen's runic reset opens the popup. In the second case the popup may have opened in the day's
// first hour, which is why the cooldown part is hidden too.
void UITeamSelectPopup::SetupTeamSelectScreenFirst() {
  if (EventCooldownMode) EventCooldownMode->SetActive(false);
  if (TeamManualSelect) TeamManualSelect->SetActive(true);
  if (TeamSelectionMode) TeamSelectionMode->SetActive(false);
}

void UITeamSelectPopup::SetTeam(int teamID) {
  // The flag is shared with the random pick and goes up before anything else, so a second tap on
  // another card or on the random button does nothing while the fades run.
  if (choosing || !TeamManager::Instance) return;
  choosing = true;
  TeamManager::Instance->SetTeam(teamID);
  for (const Ref<UIButton>& config : UIButtonConfigs) {
    if (!config) continue;
    if (Button* button = config->Object().GetComponent<Button>()) button->SetInteractable(false);
    // The chosen card keeps its alpha, so the pick stays in view until the popup itself fades.
    if (config->IntConfig != teamID) FadeOutCanvas(config->Object().GetComponent<CanvasGroup>(), FADE_SECONDS, {}, 0);
  }
  CloseAfterChoice();
}

// The common ending of the manual and the random pick. CLOSE_DELAY leaves the result in view, then
// the whole popup fades, and the completion callback runs before Remove, while this object is
// still there to read it from.
void UITeamSelectPopup::CloseAfterChoice() {
  FadeOutCanvas(ParentPopup.Get(), FADE_SECONDS,
                {this,
                 [this] {
                   // The callback may open another screen; this one goes either way.
                   const Callback<> done = OnCompleteCallback;
                   if (done) done();
                   Remove();
                 }},
                CLOSE_DELAY);
}

void UITeamSelectPopup::OnRandomTeamSelection() {
  if (choosing || !TeamManager::Instance) return;
  choosing = true;
  // The last-place team is asked for first because RandomTeamChosen may prefer it. A null answer
  // is fine and leaves the pick to the draw.
  TeamManager::Instance->GetLastPlaceTeam(
      Callback<const TeamDefinition*>(this, [this](const TeamDefinition* last) { RandomTeamChosen(last); }), false);
}

// Decides and stores the team before the roulette starts, so the spin merely shows a settled
// result and closing the popup midway does not alter the pick. The last-place team is taken when
// at least LAST_PLACE_SPACING seconds have passed since the saved time; otherwise, or when that
// team is null, one of TeamIDs is drawn.
void UITeamSelectPopup::RandomTeamChosen(const TeamDefinition* lastPlace) {
  if (!teamRandomHelper || !TeamManager::Instance) return;
  for (int32_t id : TeamIDs) {
    if (const TeamDefinition* team = TeamManager::Instance->GetTeamDefinitionForID(id)) {
      teamRandomHelper->TeamDefinitionsToCycle.push_back(team);
    }
  }
  SaveData& save = SaveData::Instance();
  const auto now = static_cast<int64_t>(Clock::Utc());
  const TeamDefinition* chosen = nullptr;
  if (lastPlace && now - save.unixLastTimeSelectedATeam >= LAST_PLACE_SPACING) {
    chosen = lastPlace;
  } else if (!TeamIDs.empty()) {
    // The upper bound has to be exclusive, since the number indexes TeamIDs: three teams give 0, 1
    // or 2.
    const int32_t index = ResourceManager::rand().Next(0, static_cast<int32_t>(TeamIDs.size()));
    chosen = TeamManager::Instance->GetTeamDefinitionForID(TeamIDs[static_cast<size_t>(index)]);
  }
  if (!chosen) return;
  TeamManager::Instance->SetTeam(chosen->id);
  teamRandomHelper->endSelectedTeam = chosen;
  // Written for a drawn team as well as for the last-place one, so random picks that follow each
  // other closely keep putting the next last-place preference off.
  save.unixLastTimeSelectedATeam = now;
  CanvasGroup* group = TeamSelectionMode ? TeamSelectionMode->GetComponent<CanvasGroup>() : nullptr;
  FadeOutCanvas(group, FADE_SECONDS,
                {this,
                 [this] {
                   if (TeamSelectionMode) TeamSelectionMode->SetActive(false);
                   // The roulette component sits on this very object, so it is switched on before
                   // its routine is started.
                   if (TeamRandomSelect) TeamRandomSelect->SetActive(true);
                   if (teamRandomHelper) teamRandomHelper->StartRoullette();
                 }},
                0);
}

void UITeamSelectPopup::WhenRandomSelectionCompletes() { CloseAfterChoice(); }

// The heart contest's screen.

int32_t UIHeartEventScreen::LastTabIndexMarked() { return SaveData::Instance().lastTabSelectedHeart; }

// The season is ignored: the price is CONTRIBUTION_ARROWS of the EnchantArrow block in each case,
// which is why Show can pass null.
void UIHeartEventScreen::UpdateItemContributionCostForEvent(const SeasonEntity*, ItemCostHelper& cost) {
  const ItemCostGameBalance contribution{BlockManagerData::Instance()->EnchantArrow.Get(), CONTRIBUTION_ARROWS};
  cost.SetBlock(contribution.blockCost, contribution.costInt);
}

void UIHeartEventScreen::Show() {
  const GameBalance& balance = GameBalance::gameBalance();
  if (itemCostArrow) UpdateItemContributionCostForEvent(nullptr, *itemCostArrow);
  if (itemCostTeamReset)
    itemCostTeamReset->SetBlock(BlockManagerData::Instance()->Runic.Get(), balance.teamResetRunicCost);
  if (adTeamReset) {
    adTeamReset->BaseAdCost = balance.teamResetAdCost;
    adTeamReset->UpdateAdCost();
  }
  // The cover goes up before the team is asked for. CheckTeamSelection takes it down, and an
  // answer that came at once would otherwise be covered again.
  if (LoadingArea) LoadingArea->SetActive(true);
  UIScreen::Show();
  if (TeamManager::Instance) {
    TeamManager::Instance->GetSelectedTeam(
        Callback<const TeamDefinition*>(this, [this](const TeamDefinition* team) { CheckTeamSelection(team); }));
  }
  // The index comes from the save, where WhenTabHit put it, so it is checked against the number of
  // tabs before use.
  if (tabs && LastTabIndexMarked() >= 0 && LastTabIndexMarked() < TAB_COUNT) tabs->Show(LastTabIndexMarked());
  if (leaderboardHelper) {
    // What this player gave lately shows before the backend has counted it.
    if (lastResultProgressBarData) {
      // These are the raised copies made by UpdateStatFromContribution. They also become the
      // helper's last results, so that the next gift adds to them and not to the older figures.
      leaderboardHelper->lastResultProgressBarData = lastResultProgressBarData;
      leaderboardHelper->RedrawHolders(LeaderboardRequestType::GetLeaderboard, lastResultProgressBarData);
    }
    if (lastResultPersonalData) {
      leaderboardHelper->lastResultPersonalData = lastResultPersonalData;
      leaderboardHelper->RedrawHolders(LeaderboardRequestType::GetLeaderboardAroundPlayer, lastResultPersonalData);
    }
  }
}

// The gate of the screen. A team fills the header, starts the submission loop and lifts the cover;
// null, from the answer or from WhenResetTeams, sends the player to the selection popup instead.
void UIHeartEventScreen::CheckTeamSelection(const TeamDefinition* team) {
  if (!team) {
    if (auto* popup = UIScreenManager::Instance()->Show<UITeamSelectPopup>(UITeamSelectPopup::ScreenName)) {
      // Bound to no object, because this screen has been removed by the time the popup calls back;
      // ResummonEventScreen needs no instance.
      popup->OnCompleteCallback = Callback<>::Unowned(&UIHeartEventScreen::ResummonEventScreen);
    }
    Remove();
    return;
  }
  teamSelected = team;
  if (teamName) teamName->UpdateText(team->id);
  if (teamImage) teamImage->UpdateImage(team->id);
  // A team can be confirmed more than once in the life of a screen, and the flag keeps that to a
  // single loop.
  if (!checking) {
    checking = true;
    StartRoutine(CheckPendingRepeatedly());
  }
  if (LoadingArea && !Application::IsOffline()) LoadingArea->SetActive(false);
}

void UIHeartEventScreen::ResummonEventScreen() { UIScreenManager::Instance()->Show(ScreenName); }

Routine UIHeartEventScreen::CheckPendingRepeatedly() {
  while (true) {
    co_await Wait::Seconds(CHECK_SECONDS);
    CheckPendingStats();
  }
}

// The loop looks every CHECK_SECONDS, but a submission goes out only when SUBMIT_SPACING seconds
// have passed since the last one, so a burst of gifts shares one request.
void UIHeartEventScreen::CheckPendingStats() {
  if (Clock::Utc() - lastSubmitTime >= SUBMIT_SPACING) SubmitPendingStats();
}

// Sends the gifts gathered so far as one sum and starts again from 0: gifts of 5, 5 and 10 go out
// as 20. With nothing pending it returns before lastSubmitTime changes, so an idle check does not
// hold up the next gift.
void UIHeartEventScreen::SubmitPendingStats() {
  const int32_t pending = pendingContributionsToSend;
  if (pending < 1) return;
  PFUserData::UpdateUserStat(ContributionJson(pending), false);
  pendingContributionsToSend = 0;
  lastSubmitTime = Clock::Utc();
}

// Runs when the contribute button's purchase succeeds. The gift joins the pending count before
// anything can return, so it is sent even when there is no leaderboard or team to draw. After that
// both boards are redrawn from copies with the gift added, ahead of the backend.
void UIHeartEventScreen::UpdateStatFromContribution(int value) {
  pendingContributionsToSend = pendingContributionsToSend + value;
  if (!leaderboardHelper || !teamSelected) return;
  if (leaderboardHelper->lastResultProgressBarData) {
    // A team stands on the board as an account of its own, so its entry is found by that account's
    // player id and not by the team's number.
    const std::string& account = teamSelected->GetPlayerIDForEnvironment();
    lastResultProgressBarData = WithAdded(leaderboardHelper->lastResultProgressBarData, value,
                                          [&](const LeaderboardEntry& entry) { return entry.playerId == account; });
    leaderboardHelper->lastResultProgressBarData = lastResultProgressBarData;
    leaderboardHelper->RedrawHolders(LeaderboardRequestType::GetLeaderboard, lastResultProgressBarData);
  }
  const PFLeaderboard::Result& personal = leaderboardHelper->lastResultPersonalData;
  if (personal && !personal->entries.empty()) {
    // Reads around the player ask for one entry: the player's own.
    bool first = true;
    // The exchange gives true on the first call and false afterwards, so the first entry is taken
    // without comparing ids.
    lastResultPersonalData =
        WithAdded(personal, value, [&](const LeaderboardEntry&) { return std::exchange(first, false); });
    leaderboardHelper->lastResultPersonalData = lastResultPersonalData;
    leaderboardHelper->RedrawHolders(LeaderboardRequestType::GetLeaderboardAroundPlayer, lastResultPersonalData);
  }
}

void UIHeartEventScreen::WhenResetTeams() {
  if (!TeamManager::Instance) return;
  // Id 0 stands for no team throughout: TeamIds and FollowCurrentTeam skip it, and LeadingTeam
  // returns it for none.
  TeamManager::Instance->SetTeam(0);
  // Without a team the screen has nothing to stand for: straight on to a new pick.
  CheckTeamSelection(nullptr);
}

// Unlike WhenResetTeams, this one opens the popup directly at the team cards, past the priced
// choice, as the reset itself was paid in runic. After Remove no member of this screen is used any
// more.
void UIHeartEventScreen::WhenResetTeamsRunic() {
  if (!TeamManager::Instance) return;
  TeamManager::Instance->SetTeam(0);
  Remove();
  if (auto* popup = UIScreenManager::Instance()->Show<UITeamSelectPopup>(UITeamSelectPopup::ScreenName)) {
    popup->SetupTeamSelectScreenFirst();
    popup->OnCompleteCallback = Callback<>::Unowned(&UIHeartEventScreen::ResummonEventScreen);
  }
}

void UIHeartEventScreen::WhenTabHit(int tabIndex) { SaveData::Instance().lastTabSelectedHeart = tabIndex; }

// Submits whatever the spacing says, because no later check of this screen will come.
void UIHeartEventScreen::OnDestroy() {
  UIScreen::OnDestroy();
  // Nothing given is lost with the screen.
  SubmitPendingStats();
}

// The templates.

namespace {

/// A team's emblem with its name under it.
struct TeamFace {
  // Plain pointers to components that belong to the scene objects; the builders turn them into
  // Refs before keeping them.
  TeamImageHelper* image = nullptr;
  TeamNameHelper* name = nullptr;
};

// A teamId of 0 makes a blank face, such as the last winner's, which UpdateImage and UpdateText
// fill later.
TeamFace BuildTeamFace(kit::Stack& parent, int32_t teamId, float size = Theme::IconSize) {
  Image& picture = parent.Picture("", size);
  auto& image = picture.Object().AddComponent<TeamImageHelper>();
  image.TeamID = teamId;
  image.TeamImageInstance = picture;
  Label& label = parent.Heading(kit::Literal(""));
  auto& name = label.Object().AddComponent<TeamNameHelper>();
  name.TeamID = teamId;
  name.TeamTextInstance = label;
  return {&image, &name};
}

// Collects the ids over all the configured lists in the order they are met. A team in several
// lists counts once: lists of 1, 2 and 2, 3 give 1, 2, 3, so it gets one card and one bar.
std::vector<int32_t> TeamIds() {
  std::vector<int32_t> ids;
  if (const EventTeamConfigScriptableObject* config = EventTeamConfigScriptableObject::Instance()) {
    for (const EventTeamConfig& list : config->EventTeamConfigs) {
      for (const TeamDefinition& team : list.TeamDefinitions) {
        if (team.id != 0 && std::ranges::find(ids, team.id) == ids.end()) ids.push_back(team.id);
      }
    }
  }
  return ids;
}

// Stacks the steps of the popup in one column: cooldown, selection, team cards and roulette. Of
// these the selection alone starts active; the rest are wired while hidden, and the popup's
// methods switch them on when their turn comes.
void BuildSelectPopup(GameObject& root) {
  auto& popup = kit::Popup<UITeamSelectPopup>(root, "SEASONAL_HEART_EVENT/SELECT_TITLE");
  // On the root, so that the fade in CloseAfterChoice takes the whole popup with it.
  popup.ParentPopup = root.AddComponent<CanvasGroup>();
  popup.TeamIDs = TeamIds();
  auto body = kit::Column(popup.Body());
  popup.PromptTeamSelectionMode = body.Object();

  // The team that leads the latest standings, once it is known.
  auto winner = body.Row();
  winner.Object().SetName("LastWinner");
  winner.Caption("SEASONAL_HEART_EVENT/LAST_WINNER");
  const TeamFace leader = BuildTeamFace(winner, 0, Theme::IconSize * 0.6f);
  popup.teamImageHelperList.emplace_back(*leader.image);
  popup.teamNameHelperList.emplace_back(*leader.name);
  popup.LastTeamWinnerSections.emplace_back(winner.Object());
  winner.Object().SetActive(false);

  auto cooldown = body.Column();
  cooldown.Object().SetName("Cooldown");
  popup.EventCooldownMode = cooldown.Object();
  popup.EventCooldown = cooldown.Object().AddComponent<CanvasGroup>();
  cooldown.Body("SEASONAL_HEART_EVENT/COOLDOWN_BODY", Tone::Text);
  popup.EventCooldownTimeCountdownHelper = cooldown.Countdown("SEASONAL_HEART_EVENT/COOLDOWN", Tone::Energy);
  cooldown.Object().SetActive(false);

  auto selection = body.Column();
  selection.Object().SetName("Selection");
  popup.TeamSelectionMode = selection.Object();
  // The purchase and the random pick find this group with GetComponent. Without it the section
  // would disappear at the end of the same wait, but with no fade.
  selection.Object().AddComponent<CanvasGroup>();
  selection.Body("SEASONAL_HEART_EVENT/SELECT_BODY", Tone::Text);
  auto choices = selection.Row();
  choices.Button("SEASONAL_HEART_EVENT/RANDOM", {popup, &UITeamSelectPopup::OnRandomTeamSelection})
      .Object()
      .SetName("RandomTeam");
  kit::PriceButton& choose = choices.PriceButton("SEASONAL_HEART_EVENT/CHOOSE", {});
  choose.Object().SetName("ChooseTeam");
  auto& price = ItemCostHelper::On(choose);
  price.ItemTerm = "SEASONAL_HEART_EVENT/CHOOSE";
  // The button itself gets no action; the next step hangs on the successful purchase, so it does
  // not run on a mere tap. The lambda drops the event's number, which OnRunicPurchaseSelect does
  // not take.
  price.OnSuccessPurchase += {popup, [&popup](int32_t) { popup.OnRunicPurchaseSelect(); }};
  popup.ItemCostHelper = price;

  // One card a team.
  auto manual = body.Row();
  manual.Object().SetName("ManualSelect");
  popup.TeamManualSelect = manual.Object();
  for (int32_t id : popup.TeamIDs) {
    auto card = manual.Card();
    card.Object().SetName("Team" + std::to_string(id));
    card.Object().AddComponent<CanvasGroup>();
    BuildTeamFace(card, id);
    Button& join = card.Button("SEASONAL_HEART_EVENT/JOIN", {});
    join.Object().SetName("JoinTeam" + std::to_string(id));
    auto& config = card.Object().AddComponent<UIButton>();
    // SetTeam needs a number that a plain click does not carry, so the click passes through this
    // component, which holds the card's team id. SetTeam later reads the same id to tell the
    // chosen card from the others.
    config.IntConfig = id;
    config.IntEvent += {popup, &UITeamSelectPopup::SetTeam};
    join.OnClick += {config, &UIButton::OnButtonInt};
    popup.UIButtonConfigs.emplace_back(config);
  }
  manual.Object().SetActive(false);

  // The roulette of the random pick.
  auto random = body.Column();
  random.Object().SetName("RandomSelect");
  popup.TeamRandomSelect = random.Object();
  random.Caption("SEASONAL_HEART_EVENT/ROULETTE");
  auto& roulette = random.Object().AddComponent<TeamRandomHelper>();
  const TeamFace spun =
      BuildTeamFace(random, popup.TeamIDs.empty() ? 0 : popup.TeamIDs.front(), Theme::IconSize * 1.5f);
  roulette.teamLogo = *spun.image;
  roulette.teamText = *spun.name;
  roulette.OnComplete += {popup, &UITeamSelectPopup::WhenRandomSelectionCompletes};
  popup.teamRandomHelper = roulette;
  random.Object().SetActive(false);
}

/// One team's line in the standings: emblem, name, bar and the star of the player's own team.
TeamProgressBar& BuildTeamBar(kit::Stack& parent, int32_t id) {
  auto row = parent.Row();
  row.Object().SetName("TeamBar" + std::to_string(id));
  auto& bar = row.Object().AddComponent<TeamProgressBar>();
  bar.TeamID = id;
  Image& emblem = row.Picture("", Theme::IconSize * 0.6f);
  auto& image = emblem.Object().AddComponent<TeamImageHelper>();
  image.TeamID = id;
  image.TeamImageInstance = emblem;
  auto column = row.Column();
  Label& label = column.Caption(kit::Literal(""), Tone::Text);
  auto& name = label.Object().AddComponent<TeamNameHelper>();
  name.TeamID = id;
  name.TeamTextInstance = label;
  kit::Bar& fill = column.Bar(Tone::Energy);
  bar.ProgressBarImage = fill;
  // The star keeps its room while hidden, so that every bar is as long as the others.
  auto slot = row.Column();
  kit::Fix(slot.Object(), Vec2(Theme::IconSize * 0.5f), Vec2(0));
  bar.TeamStar = slot.Picture("ui/star", Theme::IconSize * 0.5f).Object();
  return bar;
}

void BuildHeartScreen(GameObject& root) {
  auto& screen = kit::Page<UIHeartEventScreen>(root, "SEASONAL_HEART_EVENT/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());

  auto header = body.Row();
  header.Object().SetName("OwnTeam");
  Image& emblem = header.Picture("", Theme::IconSize);
  auto& image = emblem.Object().AddComponent<TeamImageHelper>();
  image.TeamImageInstance = emblem;
  // The emblem follows the save once a second, besides the update that CheckTeamSelection makes.
  image.UseCurrentTeamStat = true;
  screen.teamImage = image;
  auto named = header.Column();
  named.Caption("SEASONAL_HEART_EVENT/YOUR_TEAM");
  Label& label = named.Heading(kit::Literal(""));
  auto& name = label.Object().AddComponent<TeamNameHelper>();
  name.TeamTextInstance = label;
  screen.teamName = name;

  kit::TabStrip& strip = body.TabStrip({"SEASONAL_HEART_EVENT/TAB_STANDINGS", "SEASONAL_HEART_EVENT/TAB_YOU"});
  strip.OnTabChanged += {screen, &UIHeartEventScreen::WhenTabHit};
  screen.tabs = strip;
  auto& helper = root.AddComponent<LeaderboardHelper>();
  screen.leaderboardHelper = helper;

  auto standings = body.Column();
  standings.Object().SetName("Standings");
  // Panel numbers follow the order of the terms given to the strip, and WhenTabHit saves the same
  // number. Reordering the tabs changes which one an existing save opens.
  strip.SetPanel(0, standings.Object());
  standings.Caption("SEASONAL_HEART_EVENT/STANDINGS_BODY");
  auto bars = standings.Column();
  bars.Object().SetName("TeamBars");
  auto& teamBars = bars.Object().AddComponent<UILeaderboardTeamProgressBar>();
  UILeaderboardHolder teams{.LeaderboardRequestType = LeaderboardRequestType::GetLeaderboard};
  if (const EventTeamConfigScriptableObject* config = EventTeamConfigScriptableObject::Instance()) {
    teams.LeaderboardID = config->LeaderboardIDForTeams();
  }
  for (int32_t id : TeamIds()) {
    TeamProgressBar& bar = BuildTeamBar(bars, id);
    teamBars.TeamProgressBars.emplace_back(bar);
    teams.TeamProgressBars.emplace_back(bar);
  }
  teams.TimeRemainingComponent = standings.Countdown("SEASONAL_HEART_EVENT/ENDS_IN");
  // The holder is moved away here, so its bars and countdown have to be set before this line.
  helper.LeaderboardHolders.push_back(std::move(teams));

  auto own = body.Column();
  own.Object().SetName("You");
  strip.SetPanel(1, own.Object());
  // This holder asks for the entries around the player, the request whose first entry
  // UpdateStatFromContribution raises.
  UILeaderboardHolder personal{.LeaderboardID = TeamManager::contributionsLeaderboard,
                               .LeaderboardRequestType = LeaderboardRequestType::GetLeaderboardAroundPlayer};
  auto rank = own.Row();
  rank.Caption("SEASONAL_HEART_EVENT/YOUR_RANK", Tone::Text);
  personal.RankText = rank.Amount(kit::Literal("-"), Tone::Picks);
  auto hearts = own.Row();
  hearts.Caption("SEASONAL_HEART_EVENT/YOUR_HEARTS", Tone::Text);
  personal.ValueText = hearts.Amount(kit::Literal("0"), Tone::Go);
  personal.TimeRemainingComponent = own.Countdown("SEASONAL_HEART_EVENT/ENDS_IN");
  helper.LeaderboardHolders.push_back(std::move(personal));
  own.Caption("SEASONAL_HEART_EVENT/RESET_HINT");
  kit::PriceButton& runic = own.PriceButton("SEASONAL_HEART_EVENT/RESET_RUNIC", {});
  runic.Object().SetName("ResetTeamRunic");
  auto& runicPrice = ItemCostHelper::On(runic);
  runicPrice.ItemTerm = "SEASONAL_HEART_EVENT/RESET_RUNIC";
  runicPrice.OnSuccessPurchase += {screen, [&screen](int32_t) { screen.WhenResetTeamsRunic(); }};
  screen.itemCostTeamReset = runicPrice;
  kit::PriceButton& ads = own.PriceButton("SEASONAL_HEART_EVENT/RESET_ADS", {});
  ads.Object().SetName("ResetTeamAds");
  auto& adPrice = AdCostHelper::On(ads);
  adPrice.AdCostId = "teamReset";
  adPrice.placement = AdPlacements::AdBoost;
  adPrice.OnAllAdsWatched += {screen, &UIHeartEventScreen::WhenResetTeams};
  screen.adTeamReset = adPrice;

  // Placed in the body and not in a tab's panel, so that giving is possible whichever tab is open.
  kit::PriceButton& give = body.PriceButton("SEASONAL_HEART_EVENT/CONTRIBUTE", {});
  give.Object().SetName("Contribute");
  auto& arrows = ItemCostHelper::On(give);
  arrows.ItemTerm = "SEASONAL_HEART_EVENT/CONTRIBUTE";
  arrows.OnSuccessPurchase += {screen, &UIHeartEventScreen::UpdateStatFromContribution};
  screen.itemCostArrow = arrows;
  body.Caption("SEASONAL_HEART_EVENT/CONTRIBUTE_HINT");
  body.Space();

  // Over everything until the player's team is known; offline it stays, and says why.
  GameObject& loading = kit::MakePart(body.Object(), "LoadingArea");
  // Taken out of the layout so that it can fill the whole body; as an ordinary child it would get
  // a place of its own in the column.
  loading.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(loading).Fill();
  Theme::Paint(loading.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel));
  auto wait = kit::Column(loading);
  wait.Pad(Theme::Inset);
  wait.Space();
  wait.WaitNote("SEASONAL_HEART_EVENT/LOADING", "SEASONAL_HEART_EVENT/OFFLINE");
  wait.Space();
  screen.LoadingArea = loading;
}

}  // namespace

// Each template is filed under the prefab location plus the screen's name, so a renamed ScreenName
// carries over here by itself.
void RegisterTeamTemplates() {
  const std::string& at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UITeamSelectPopup::ScreenName, BuildSelectPopup);
  Resources::RegisterTemplate(at + UIHeartEventScreen::ScreenName, BuildHeartScreen);
}
