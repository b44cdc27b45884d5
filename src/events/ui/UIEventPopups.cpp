/*
 * Builds and drives the event popups: the reminder that a season is ending, a season's
 * introduction, the next season's preview and the finished-goal panel. The builders near the end
 * put together blank popups, and each popup's setup call or Show then fills in texts, pictures and
 * countdowns. Timed steps run as routines on the popup itself, so setups that can run again on a
 * popup stop its old routines first. A reminder asked for before the screen manager exists waits
 * in static fields until the start hook, which prefers the season's introduction, queues it.
 */
#include "events/ui/UIEventPopups.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/goals/SeasonalBadgeController.h"
#include "events/goals/SeasonalGoalData.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionController.h"
#include "events/missions/MissionGoal.h"
#include "foundation/Extensions.h"
#include "foundation/ResourceManager.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

/// The goal-complete panel rises from this share of its height below its place, sinks by the other as it goes, and
/// each move takes this long.
constexpr float RISE_SHARE = 0.15f;
constexpr float SINK_SHARE = 0.10f;
constexpr double SLIDE_SECONDS = 0.5;
/// A season's introduction fades out over this long once its button is tapped.
constexpr float CLOSING_FADE_SECONDS = 0.5f;

/// How much closer the blanks of the countdown's clock text stand, in hundredths of the em.
constexpr float CLOCK_WORD_SPACING = -8;

/// The picture that stands for a season: its goals' event picture, else its own icon.
std::string SeasonPicture(const SeasonEntity* season, bool isShort) {
  // No season gives an empty name. UIEventCominSoon::Show then leaves its image alone, while
  // BuildInfoPopup hands the name on as it is.
  if (!season) return {};
  const SeasonalGoalData* goals = SeasonalBadgeController::GetData(season, isShort);
  if (goals && goals->eventImageIcon.IsSet()) return goals->eventImageIcon.Name();
  return season->seasonIcon.Name();
}

}  // namespace

void ShowPicture(Image& image, const std::string& picture) {
  image.SetSprite(kit::PictureOf(picture));
  // White shows the picture in its own colours and replaces any earlier tint, so a caller that
  // wants a tint has to set it after this call.
  image.SetColor(Color::White);
}

void ShowGoalTitle(const MissionGoal& goal, Label& label) {
  const GoalData* data = goal.goalData();
  // A goal without data blanks the label, so that it doesn't keep the words of an earlier goal.
  if (!data) {
    kit::Literal("").ShowOn(label);
    return;
  }
  // The count reads as the progress beside it does ("Break 1,000 blocks" over "1 / 1,000").
  std::vector<std::pair<std::string, std::string>> parameters = {{"NUM", GUIUtil::Amount(goal.amountRequired())}};
  // ITEM is passed just for goals with custom progress, as those have a subject to name in the
  // title.
  if (data->useCustomProgress) parameters.emplace_back("ITEM", data->ItemName());
  kit::Words(data->titleLocKey(), std::move(parameters)).ShowOn(label);
}

// The expiry reminder.

void UIEventExpiringModal::CreateModal(const SeasonEntity* season, int32_t daysRemaining) {
  // Both values are stored on each call, so if several reminders come before the screen manager
  // exists, the last one replaces the others.
  s_eventExpiring = season;
  s_daysRemaining = daysRemaining;
  if (!UIScreenManager::Instance()) {
    s_queuedModal = true;
    return;
  }
  // Cleared before queueing, so that the overload without arguments can't queue the same reminder
  // again. The callback below holds its own copies of the season and the days, and later changes
  // to the static fields don't reach it.
  s_queuedModal = false;
  // It comes by itself, so it waits its turn behind a popup already up; its time to go by itself starts when it shows.
  UIScreenManager::Instance()->QueueModal(
      UIPopupQueueData(ScreenName, Callback<UIScreen&>::Unowned([season, daysRemaining](UIScreen& shown) {
                         if (auto* modal = dynamic_cast<UIEventExpiringModal*>(&shown)) {
                           modal->Initalize(season, daysRemaining);
                         }
                       })),
      false);
}

// Without a kept reminder this does nothing. If the screen manager is still absent, the call below
// sets the flag again, and the reminder stays kept for another try.
void UIEventExpiringModal::CreateModal() {
  if (!s_queuedModal) return;
  CreateModal(s_eventExpiring, s_daysRemaining);
}

void UIEventExpiringModal::Initalize(const SeasonEntity* season, int32_t daysRemaining) {
  // Ends a dismissal still counting from an earlier setup, so that the new content gets its full
  // five seconds.
  StopAllRoutines();
  if (season) kit::Words(season->NameKey()).ShowOn(*EventNameLoc);
  // The plural text carries the number, so 3 reads as three days. The values 1, 0 and below all
  // take the wording for a single day.
  if (daysRemaining > 1) {
    kit::Words("UI_POPUP/EVENTEXPIRE_DAYS", {{"NUM", std::to_string(daysRemaining)}}).ShowOn(*DaysRemainLoc);
  } else {
    kit::Words("UI_POPUP/EVENTEXPIRE_DAY").ShowOn(*DaysRemainLoc);
  }
  if (season && season->seasonIcon.IsSet()) ShowPicture(*EventImg, season->seasonIcon.Name());
  StartRoutine(DismissModal(5));
}

void UIEventExpiringModal::ModalClicked() {
  // Stops the pending DismissModal, which would otherwise call Remove a second time.
  StopAllRoutines();
  Remove();
}

Routine UIEventExpiringModal::DismissModal(double delay) {
  co_await Wait::Seconds(delay);
  Remove();
}

// The season's introduction.

std::string UIEventInfoPopup::ScreenNameFor(const SeasonEntity& season) { return "EventInfoPopup" + season.id; }

bool UIEventInfoPopup::HasPopupBeenSeen(const EventPayload& payload) {
  const std::string id = EventPayloads::GetUniqueID(payload);
  const auto& seen = SaveData::Instance().eventPopupsSeen;
  // A run without an id counts as seen. MarkPopupSeen leaves such a run out of the list, so it
  // could not be recognised later.
  return id.empty() || std::ranges::find(seen, id) != seen.end();
}

void UIEventInfoPopup::Awake() {
  UIScreen::Awake();
  if (RootCG) {
    // The popup starts clear and deaf to taps. SetupPopup starts both the fade that shows it and
    // the wait that lets taps through, so it has to be called after the popup is created.
    RootCG->SetAlpha(0);
    RootCG->SetInteractable(false);
  }
}

void UIEventInfoPopup::SetupPopup(const std::shared_ptr<EventPayload>& payload) {
  currentEventPayload = payload;
  const EventController& events = *EventController::Instance();
  // The time counts down for the season running now. For another season, or without a payload, the
  // label keeps the blank text it was built with.
  if (TimeRemainingText && payload && events.ACTIVE_SEASON == EventPayloads::GetEvent(*payload)) {
    secondsRemaining = events.SecondsTillEventExpires();
    StartRoutine(CountDown());
  }
  if (popupAnimation) popupAnimation->DoAnimation();
  // A run seen before opens for taps after half a second, a new one after three, and so does a
  // popup without a payload. The list is read here, before closing adds this run to it.
  StartRoutine(DelayedEnableInteraction(payload && HasPopupBeenSeen(*payload) ? 0.5 : 3));
}

Routine UIEventInfoPopup::CountDown() {
  while (true) {
    UpdateTimeRemaining();
    co_await Wait::Seconds(1);
  }
}

// Each call shows the time and then takes one second off, so it has to run once a second: an extra
// call would put the clock ahead. From 172800 it shows 2 days, a second later 172799 / 86400 gives
// 1 day, and from 86399 down it shows a clock. Below 1 the text is blank.
void UIEventInfoPopup::UpdateTimeRemaining() {
  if (!TimeRemainingText) return;
  TextStyle style = TimeRemainingText->Style();
  if (secondsRemaining < 1) {
    TimeRemainingText->SetText("");
  } else if (secondsRemaining >= 86400) {
    const int32_t days = secondsRemaining / 86400;
    TimeRemainingText->SetText(std::to_string(days) + " " +
                               Terms::Get(days > 1 ? "EVENTS/DAYSREMAIN" : "EVENTS/DAYREMAIN"));
    style.wordSpacing = 0;
  } else {
    // The clock's spaced separators, drawn close: "1 : 56" reads as a clock, not as three words.
    TimeRemainingText->SetText(QuorvelNew::UIUtility::SecondsToClockString(secondsRemaining, true));
    style.wordSpacing = CLOCK_WORD_SPACING;
  }
  // The style is set again just when the spacing differs, such as when the days give way to the
  // clock, and not at each tick.
  if (style.wordSpacing != TimeRemainingText->Style().wordSpacing) TimeRemainingText->SetStyle(style);
  --secondsRemaining;
}

Routine UIEventInfoPopup::DelayedEnableInteraction(double seconds) {
  co_await Wait::Seconds(seconds);
  if (RootCG) RootCG->SetInteractable(true);
}

void UIEventInfoPopup::MarkPopupSeen() {
  if (!currentEventPayload) return;
  const std::string id = EventPayloads::GetUniqueID(*currentEventPayload);
  auto& seen = SaveData::Instance().eventPopupsSeen;
  // CompletePopup marks the run and Remove marks it again, so the search keeps the id from being
  // listed twice.
  if (!id.empty() && std::ranges::find(seen, id) == seen.end()) seen.push_back(id);
}

void UIEventInfoPopup::Remove() {
  MarkPopupSeen();
  UIScreen::Remove();
}

void UIEventInfoPopup::CompletePopup() {
  // Marked at the tap, not at the end of the fade, so the run counts as seen even if the fade is
  // cut short.
  MarkPopupSeen();
  if (!RootCG) {
    Remove();
    return;
  }
  // Blocks a second tap while the fade runs. When the reverse tween ends, the callback set in
  // BuildInfoPopup calls Remove.
  RootCG->SetInteractable(false);
  if (closingFade) {
    closingFade->ReverseTween();
  } else {
    Remove();
  }
}

// What comes next.

void UIEventCominSoon::Show() {
  UIScreen::Show();
  const EventPayload* next = EventController::IsAlive() ? EventController::Instance()->NextUpcomingEvent() : nullptr;
  const SeasonEntity* season = next ? EventPayloads::GetEvent(*next) : nullptr;
  // With no event controller, no upcoming event or no season behind it, there is nothing to fill
  // in, and the screen closes itself.
  if (!season) {
    Remove();
    return;
  }
  kit::Words(season->NameKey()).ShowOn(*EventNameLoc);
  // The helper is given an int, so the 64-bit wait is held in its range: a start 30 seconds ago
  // becomes 0, and a wait too long for 32 bits becomes INT32_MAX.
  textCountdownHelper->SetTimeRemaining(
      static_cast<int>(std::clamp<int64_t>(EventPayloads::GetSecondsToStart(*next), 0, INT32_MAX)));
  const std::string picture = SeasonPicture(season, next->isShortVersionOfEvent);
  if (!picture.empty()) ShowPicture(*eventImage, picture);
}

// A badge goal done.

void UIGoalCompleteModal::CreateModal(const std::shared_ptr<MissionGoal>& goal) {
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  // Unlike the expiry reminder, this one isn't kept for later: without a screen manager the call
  // is dropped.
  if (!screens || !goal) return;
  if (auto* modal = screens->Show<UIGoalCompleteModal>(ScreenName)) modal->Initalize(goal);
}

void UIGoalCompleteModal::Awake() {
  UIScreen::Awake();
  // Hidden until StartAnimations fades it in, a second after Initalize.
  if (FullModal) FullModal->SetAlpha(0);
}

void UIGoalCompleteModal::Initalize(const std::shared_ptr<MissionGoal>& goal) {
  StopAllRoutines();
  m_missionGoal = goal;
  const EventController& events = *EventController::Instance();
  const EventPayload* payload = events.ActiveSeasonPayload();
  // The record's key is the season's id followed by the running event's eventMonthYear. A goal
  // without a season, or no running event, leaves the trophy as it was built.
  const EventBadgeSaveData* record =
      goal->seasonSourceEntity && payload
          ? SeasonalBadgeController::GetSaveData(goal->seasonSourceEntity->id + std::to_string(payload->eventMonthYear))
          : nullptr;
  if (record) {
    const SeasonalGoalData* data =
        SeasonalBadgeController::GetData(goal->seasonSourceEntity, record->isShortVersionOfEvent);
    // The badge earned so far sits one below the level: level 3 shows entry 2. Level 0 would give
    // -1, so it is raised to 0 and shows the first badge, which the colour below marks as not yet
    // earned.
    if (const auto* badge = data ? data->GetLevelData(std::max(record->level - 1, 0)) : nullptr) {
      ShowPicture(*TrophyImg, badge->badgeIcon.Name());
    }
    // Has to follow ShowPicture, which sets the image to white and would wipe out the muted tint.
    TrophyImg->SetColor(record->level - 1 < 0 ? Theme::Of(Tone::Muted) : Color::White);
  }
  ShowGoalTitle(*goal, *PrevGoalLoc);
  const auto badges = MissionController::Instance()->GetMissionsForSource(MissionGoalSource::EventBadge);
  // The caption and the next goal's title go together: with no badge goal listed, both are hidden.
  NextGoalLoc->Object().SetActive(!badges.empty());
  NextGoalText->Object().SetActive(!badges.empty());
  if (!badges.empty()) ShowGoalTitle(*badges.front(), *NextGoalLoc);
  StartRoutine(StartAnimations());
}

// Counted from its start, the panel rises at 1 second, the title flashes at 2, the panel sinks at
// 6 and the popup is removed at 7, unless its button closes it sooner.
Routine UIGoalCompleteModal::StartAnimations() {
  co_await Wait::Seconds(1);
  if (FullModal) {
    // The panel rises into place from a little below as it fades in.
    RectTransform& panel = RectOf(FullModal->Object());
    // The present place is where the panel comes to rest. With a height of 400 it starts 60 units
    // lower and moves back up to y.
    const float y = panel.AnchoredPosition().y;
    SlidePanel(y - RISE_SHARE * panel.Size().y, y, Ease::OutBack);
    Tweens::Number(*this, 0, 1, SLIDE_SECONDS, [group = FullModal](float alpha) {
      if (group) group->SetAlpha(alpha);
    });
  }
  StartRoutine(AnimateNewKill());
  StartRoutine(DismissModal(5));
}

void UIGoalCompleteModal::SlidePanel(float fromY, float toY, Ease ease) {
  // The tween holds its own reference to the panel and checks it at each step, as the panel may be
  // gone before the move ends.
  Tweens::Number(*this, fromY, toY, SLIDE_SECONDS, [panel = FullModal](float y) {
    if (!panel) return;
    RectTransform& rect = RectOf(panel->Object());
    RectTransformExtensions::SetPosY(rect, y);
  }).Ease(ease);
}

Routine UIGoalCompleteModal::AnimateNewKill() {
  co_await Wait::Seconds(1);
  TextStyle style = TitleText->Style();
  // Copied before the changes below, so that the title gets its exact style back after the flash
  // of 0.2 seconds.
  const TextStyle plain = style;
  style.size *= 1.2f;
  style.color = Color::FromPixel({255, 235, 4, 255});
  TitleText->SetStyle(style);
  AudioManager::Play(AudioLabel::LevelUp, 0);
  co_await Wait::Seconds(0.2);
  TitleText->SetStyle(plain);
}

Routine UIGoalCompleteModal::DismissModal(double delay) {
  co_await Wait::Seconds(delay);
  if (FullModal) {
    // It sinks a little as it fades out.
    const RectTransform& panel = RectOf(FullModal->Object());
    const float y = panel.AnchoredPosition().y;
    SlidePanel(y, y - SINK_SHARE * panel.Size().y, Ease::OutSine);
    Tweens::Number(*this, 1, 0, SLIDE_SECONDS, [group = FullModal](float alpha) {
      if (group) group->SetAlpha(alpha);
    });
  }
  // Longer than the half second of the slide and fade, so both are over before the popup goes.
  co_await Wait::Seconds(1);
  Remove();
}

// The choice at each start.

void UIEventController::Start() {
  EventController& events = *EventController::Instance();
  events.CheckForEventExpireModal();
  // Until the early tutorials are done neither popup is raised from here, and a kept reminder
  // stays kept.
  if (!TutorialController::ShouldOpenNormalChests()) return;
  // The order matters: the introduction gets the first chance, and a kept reminder is queued when
  // none was shown. Otherwise the reminder keeps its flag.
  if (!events.CheckToAutoshowCurrentEventPopup() && UIEventExpiringModal::Queued()) UIEventExpiringModal::CreateModal();
}

// The templates.

namespace {

void BuildExpiringModal(GameObject& root) {
  auto& modal = kit::Popup<UIEventExpiringModal>(root, "UI_POPUP/EVENTEXPIRE_TITLE");
  modal.isModal = true;
  auto body = kit::Column(modal.Body());
  modal.EventImg = body.Picture("", Theme::IconSize * 2);
  modal.EventNameLoc = body.Heading(kit::Literal(""));
  modal.DaysRemainLoc = body.Body(kit::Literal(""), Tone::Picks);
  body.Button("UI_POPUP/RESPONSE_OK", {modal, &UIEventExpiringModal::ModalClicked}).Object().SetName("OK");
}

void BuildInfoPopup(GameObject& root, const std::string& seasonId) {
  auto& popup = kit::Popup<UIEventInfoPopup>(root, kit::Words("EVENTS/" + seasonId));
  popup.isModal = true;
  // Its own fade, on the window, apart from the frame's ease in.
  GameObject& window = *root.Find("Window");
  popup.RootCG = window.AddComponent<CanvasGroup>();
  auto& opening = window.AddComponent<UIPopupAnimation>();
  opening.RootCanvasGroup = popup.RootCG;
  opening.animationSpeed = 1;
  opening.animationTween = Ease::Linear;
  popup.popupAnimation = opening;
  auto& closing = window.AddComponent<UITweenCanvas>();
  closing.CanvasGroupComponent = popup.RootCG;
  closing.TweenTime = CLOSING_FADE_SECONDS;
  // This closes the popup after its button's fade. Without it the window would fade out but stay
  // up, unseen.
  closing.OnReverseCompleteCallback += {popup, &UIEventInfoPopup::Remove};
  popup.closingFade = closing;
  auto body = kit::Column(popup.Body());
  // The season is looked up while the popup is being built. An unknown id gives no season, and
  // SeasonPicture answers that with an empty name.
  const SeasonEntity* season = FEntityManager::Get<SeasonEntity>(seasonId);
  body.Picture(SeasonPicture(season, false), Theme::IconSize * 2.5f);
  body.Body("EVENTS/INFO_" + seasonId, Tone::Text);
  popup.TimeRemainingText = body.Amount(kit::Literal(""), Tone::Picks);
  body.Caption("EVENTS/INFO_HINT");
  body.Button("EVENTS/INFO_GO", {popup, &UIEventInfoPopup::CompletePopup}).Object().SetName("OK");
}

void BuildComingSoon(GameObject& root) {
  auto& screen = kit::Popup<UIEventCominSoon>(root, "EVENTS/COMING_SOON");
  auto body = kit::Column(screen.Body());
  screen.eventImage = body.Picture("", Theme::IconSize * 2);
  screen.EventNameLoc = body.Heading(kit::Literal(""));
  screen.textCountdownHelper = body.Countdown("EVENTS/STARTS_IN", Tone::Picks);
}

void BuildGoalCompleteModal(GameObject& root) {
  auto& modal = kit::Popup<UIGoalCompleteModal>(root, "EVENTS/GOAL_COMPLETE");
  modal.isModal = true;
  modal.FullModal = root.Find("Window")->AddComponent<CanvasGroup>();
  // The frame's own title is the label that AnimateNewKill enlarges and colours.
  modal.TitleText = modal.Title();
  auto body = kit::Column(modal.Body());
  modal.TrophyImg = body.Picture("", Theme::IconSize * 2);
  modal.PrevGoalLoc = body.Heading(kit::Literal(""), Tone::Go);
  modal.NextGoalText = body.Caption("EVENTS/NEXT_GOAL");
  modal.NextGoalLoc = body.Body(kit::Literal(""), Tone::Text);
  // The button removes the popup at once, without the sinking and fading of DismissModal.
  body.Button("UI_POPUP/RESPONSE_OK", {modal, &UIGoalCompleteModal::Remove}).Object().SetName("OK");
}

}  // namespace

void RegisterEventPopupTemplates() {
  const std::string& at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UIEventExpiringModal::ScreenName, BuildExpiringModal);
  Resources::RegisterTemplate(at + UIEventCominSoon::ScreenName, BuildComingSoon);
  Resources::RegisterTemplate(at + UIGoalCompleteModal::ScreenName, BuildGoalCompleteModal);
  // One introduction a season, each under the season's id.
  for (const char* id : {"aquaticseasonentity", "bossrushseasonentity", "buffseasonentity", "egghuntseasonentity",
                         "fireworkseasonentity", "gardenseasonentity", "harvestseasonentity", "heartseekerseasonentity",
                         "luckyseasonentity", "rududozepartyseasonentity", "netheraquaticseasonentity",
                         "newyearseasonentity", "scrollseasonentity", "spookyseasonentity", "winterseasonentity"}) {
    // Each builder keeps its own copy of the id, since it runs after this loop has ended. The name
    // registered below has to match what ScreenNameFor returns, and a season missing from the list
    // gets no introduction template here.
    const std::string seasonId = id;
    Resources::RegisterTemplate(at + "EventInfoPopup" + seasonId,
                                [seasonId](GameObject& root) { BuildInfoPopup(root, seasonId); });
  }
}
