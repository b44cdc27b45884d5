/*
 * Runs the rating prompt from the check that it is due to the decision written in the save.
 * AttemptShow applies the gates and shows the screen; a tapped star sets m_starsGiven, submitting
 * swaps the submit group for the follow-up group, and the follow-up buttons lead to the store, to
 * the chat server or to a refusal. Three save fields steer later prompts: rateDisabled blocks
 * them, ratePopupStatus remembers the last answer, and lastRatePopUpDayOfTheYear starts the
 * spacing. ReenableForNewVersion is what lifts the block again.
 */
#include "platform/rating/UIRatePopup.h"

#include <cmath>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/data/Dates.h"
#include "engine/data/Terms.h"
#include "engine/host/Application.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "foundation/RandomExtensions.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/UISimplePopup.h"
#include "ui/about/LinkSettings.h"
#include "ui/kit/Framed.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

/// Days, by day of the year, that the prompt keeps away after a decision.
constexpr int32_t SPACING_DAYS = 13;
constexpr double REMOVE_DELAY = 1;
// The counter's value before the third call raises it, counting from 0.
constexpr int32_t THIRD_CALL = 2;
const Color SHAKE_COLOUR{1, 0.92156863f, 0.015686275f, 1};

bool InternetReachable() { return !Application::IsOffline(); }

// Relies on the Biomes values rising in the order of travel; with no biome unlocked yet, Desert
// counts as locked.
bool DesertLocked() {
  const BiomeData* top = BiomeController::TopBiomeUnlocked();
  return !top || static_cast<int32_t>(top->biomeType) < static_cast<int32_t>(Biomes::Desert);
}

// The boss controller and the screen manager are tested for being alive before they are asked, so
// a scene without them counts as idle.
bool Busy() {
  return PickaxePowerController::IsActive() ||
         (BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive()) ||
         (UIScreenManager::IsAlive() &&
          UIScreenManager::Instance()->GetActiveScreen(UIReturnRewardScreen::ScreenName)) ||
         UIFestiveEggPopup::EggsShown;
}

void SetTerm(Label& label, const kit::Words& words) { words.ShowOn(label); }

}  // namespace

int32_t UIRatePopup::Today() {
  const DateTime date = UtcDate(Clock::UnbiasedUtc());
  static constexpr int BEFORE_MONTH[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  // The leap day counts only from March on: 1 March is 59 + 1 = 60 in a common year and 61 in a
  // leap year, and 31 December reaches 365 or 366.
  return BEFORE_MONTH[date.month - 1] + date.day + (leap && date.month > 2 ? 1 : 0);
}

void UIRatePopup::ReenableForNewVersion(SaveData& save, const std::string& runningVersion) {
  // Has to run before save.AppVersion is brought up to the running version, as the two would then
  // be equal and nothing would lapse. Only the block is lifted: the status and the day stay, so
  // the spacing still counts and an earlier "not now" is still known.
  if (save.AppVersion != runningVersion && save.ratePopupStatus != RatePopUp::Never) save.rateDisabled = false;
}

bool UIRatePopup::AttemptShow(bool retry) {
  if (!SaveData::HasInstance() || !UIScreenManager::IsAlive()) return false;
  const SaveData& save = SaveData::Instance();
  if (TutorialController::IsTutorialEnabled(TutorialType::FTE5_ability) || save.rateDisabled) return false;
  // Days of the year do not wrap: a decision late in one year and a prompt early in the next lie far apart.
  const int32_t days = std::abs(Today() - save.lastRatePopUpDayOfTheYear);
  // After a decision on day 100, day 113 is still refused (13 <= 13) and day 114 passes. A player
  // who chose to rate while offline is spared the wait.
  if (days <= SPACING_DAYS && save.ratePopupStatus != RatePopUp::PendingFiveStar) return false;
  // One prestige or ascension is enough to pass, even while Desert is locked.
  if (DesertLocked() && save.prestigeLevel < 1 && save.ascensionLevel < 1) return false;
  if (!Busy() && InternetReachable()) {
    return UIScreenManager::Instance()->Show(ScreenName) != nullptr;
  }
  // Being offline leads here as well as being busy. The later call goes through every gate again
  // and passes true, so it cannot plan another; the caller gets false even when a retry is
  // planned.
  if (!retry && GameLogic::IsAlive()) {
    GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] { AttemptShow(true); }),
                                                   PickaxePowerController::CurrentDuration + 3);
  }
  return false;
}

// The old counter value is compared, so calls one to three see 0, 1 and 2, and AttemptShow runs
// only for the last. If it refuses then, later calls do not make up for it.
bool SocialEvent::RatePopUpCheck() { return RateSwitchCounter++ == THIRD_CALL && UIRatePopup::AttemptShow(false); }

void UIRatePopup::Awake() {
  UIScreen::Awake();
  if (submitButtonGroup) submitButtonGroup->SetActive(true);
  if (followupButtonGroup) followupButtonGroup->SetActive(false);
}

void UIRatePopup::Show() {
  UIScreen::Show();
  const RatePopUp status = SaveData::Instance().ratePopupStatus;
  const bool thanked = status == RatePopUp::PendingFiveStar || status == RatePopUp::FiveStarYes;
  SetTerm(*titleLoc, thanked ? "UI_POPUP/RATING_TITLE_THANKS2" : "UI_POPUP/RATING_TITLE2");
}

void UIRatePopup::OnBack() { WhenDismissButton(); }

void UIRatePopup::WhenStarButton(int index) {
  // The index counts from 0: the fourth star gives 3, fills pictures 0 to 3 and picks the term
  // "UI_POPUP/RATING_4STAR".
  m_starsGiven = std::clamp(index, 0, 4);
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    if (stars[i]) stars[i]->SetSprite(kit::PictureOf(i <= m_starsGiven ? "ui/star" : "ui/star_empty"));
  }
  SetTerm(*titleLoc, "UI_POPUP/RATING_TITLE_THANKS");
  SetTerm(*starCountText, "UI_POPUP/RATING_" + std::to_string(m_starsGiven + 1) + "STAR");
}

void UIRatePopup::WhenSubmitButton() {
  // Still −1, so no star was tapped: the line is shaken and the submit group stays in place.
  if (m_starsGiven < 0) {
    if (m_shakeAllowed) Shake();
    return;
  }
  const RatePopUp status = SaveData::Instance().ratePopupStatus;
  SetTerm(*titleLoc, "UI_POPUP/RATING_TITLE_THANKS");
  if (status == RatePopUp::FiveStarYes) {
    SetTerm(*starCountText, "UI_POPUP/RATING_REVIEWAGAIN");
  } else {
    SetTerm(*starCountText,
            kit::Words("UI_POPUP/RATING_REVIEW", {{"STORE", Terms::Get("UI_POPUP/RATING_STORE_GOOGLE")}}));
  }
  kit::Words rate("UI_POPUP/RATING_RATE");
  kit::Words feedback("UI_POPUP/RATING_FEEDBACK");
  // The upper button carries what the rating suggests, a review for five stars and feedback for
  // fewer. WhenTopButton and WhenMiddleButton make the same choice through FiveStars, so labels
  // and handlers must change together.
  SetTerm(*topButton->Object().GetComponentInChildren<Label>(true), FiveStars() ? rate : feedback);
  SetTerm(*middleButton->Object().GetComponentInChildren<Label>(true), FiveStars() ? feedback : rate);
  // "Never" is offered only to a player who put the prompt off before; WhenBottomButton tests the
  // same status to act on it.
  SetTerm(*dismissButton->Object().GetComponentInChildren<Label>(true),
          status == RatePopUp::NotNow ? "UI_POPUP/RESPONSE_NEVER" : "UI_POPUP/RESPONSE_NOTNOW");
  if (subtitleRoot) subtitleRoot->SetActive(false);
  submitButtonGroup->SetActive(false);
  followupButtonGroup->SetActive(true);
}

void UIRatePopup::Shake() {
  // Held until the line's jolt ends and its colour is back; a second shake before that would
  // remember the warning colour as the normal one.
  m_shakeAllowed = false;
  rememberedColour = starCountText->GetColor();
  starCountText->SetColor(SHAKE_COLOUR);
  AudioManager::Play(AudioLabel::GenericError, 0);
  RectTransform& whole = RectOf(Frame().Body());
  RectTransform& line = starCountText->Rect();
  const Vec2 wholeRest = whole.AnchoredPosition();
  const Vec2 lineRest = line.AnchoredPosition();
  // A jolt that fades out: strength 1 unit a side for the screen, and one quicker one for the line.
  const auto jolt = [](RectTransform& rect, Vec2 rest, float strength) {
    return [&rect, rest, strength](float k) {
      // The reach shrinks as k runs from 0 to 1: 12 units at the start, 9 at k = 0.25, none at the
      // end. The side is drawn anew at each step, and the offset is added to the rest position, so
      // steps do not add up.
      const float left = strength * 12 * (1 - k);
      rect.SetAnchoredPosition(rest + Vec2(static_cast<float>(RandomExtensions::RollSign()) * left, 0));
    };
  };
  Tweens::Number(whole.Object(), 0, 1, 1, jolt(whole, wholeRest, 1))
      .OnComplete(Callback<>::Unowned([&whole, wholeRest] { whole.SetAnchoredPosition(wholeRest); }));
  Tweens::Number(line.Object(), 0, 1, 0.15, jolt(line, lineRest, 1)).OnComplete({this, [this, &line, lineRest] {
                                                                                   line.SetAnchoredPosition(lineRest);
                                                                                   starCountText->SetColor(
                                                                                       rememberedColour);
                                                                                   m_shakeAllowed = true;
                                                                                 }});
}

void UIRatePopup::WhenTopButton() { FiveStars() ? RateConfirmed() : FeedbackConfirmed(); }

void UIRatePopup::WhenMiddleButton() { FiveStars() ? FeedbackConfirmed() : RateConfirmed(); }

void UIRatePopup::RateConfirmed() {
  SaveData& save = SaveData::Instance();
  save.lastRatePopUpDayOfTheYear = Today();
  if (!InternetReachable()) {
    // The popup stays open and rateDisabled is left alone, so the player can try again;
    // AttemptShow waives the spacing for this status.
    save.ratePopupStatus = RatePopUp::PendingFiveStar;
    CannotLink();
    return;
  }
  // The status follows the button, not the stars: a player with three stars who picks the review
  // is recorded the same way.
  save.ratePopupStatus = RatePopUp::FiveStarYes;
  save.rateDisabled = true;
  LinkSettings::OpenURL(LinkSettings::Get().StoreURL);
  RemoveLater();
}

void UIRatePopup::FeedbackConfirmed() {
  SaveData& save = SaveData::Instance();
  save.lastRatePopUpDayOfTheYear = Today();
  if (!InternetReachable()) {
    // Unlike PendingFiveStar, this status does not waive the spacing in AttemptShow.
    save.ratePopupStatus = RatePopUp::Pending;
    CannotLink();
    return;
  }
  save.ratePopupStatus = RatePopUp::FeedbackYes;
  save.rateDisabled = true;
  LinkSettings::OpenURL(LinkSettings::Get().DiscordURL);
  RemoveLater();
}

void UIRatePopup::CannotLink() {
  UISimplePopup::CreatePopup("UI_POPUP/RATING_TITLE_THANKS", "UI_POPUP/RATING_CANNOTLINK", true);
}

void UIRatePopup::RemoveLater() {
  // Switched off first, so that another tap during the delay cannot open a second link or
  // overwrite the answer.
  for (Button* button : {topButton.Get(), middleButton.Get(), dismissButton.Get()}) {
    if (button) button->SetInteractable(false);
  }
  Invoke({this, [this] { Remove(); }}, REMOVE_DELAY);
}

void UIRatePopup::WhenBottomButton() {
  SaveData& save = SaveData::Instance();
  if (save.ratePopupStatus != RatePopUp::NotNow) {
    WhenDismissButton();
    return;
  }
  save.rateDisabled = true;
  // ReenableForNewVersion passes over this status, which makes the refusal outlast new versions.
  save.ratePopupStatus = RatePopUp::Never;
  Remove();
}

void UIRatePopup::WhenDismissButton() {
  SaveData& save = SaveData::Instance();
  save.rateDisabled = true;
  save.lastRatePopUpDayOfTheYear = Today();
  // Without a star the earlier status is kept, so closing the prompt unanswered does not bring the
  // player nearer to the "never" button.
  if (m_starsGiven >= 0) save.ratePopupStatus = RatePopUp::NotNow;
  Remove();
}

void BuildRatePopup(GameObject& root) {
  auto& popup = kit::Popup<UIRatePopup>(root, "UI_POPUP/RATING_TITLE2");
  popup.titleLoc = popup.Title();
  // Its own buttons say what closing means; a bare close would leave the decision open.
  popup.Frame().CloseButton().Object().SetActive(false);
  auto body = kit::Column(popup.Body());
  auto starRow = body.Row();
  starRow.Object().SetName("Stars");
  for (int i = 0; i < 5; ++i) {
    kit::IconCell& star = starRow.IconCell("ui/star_empty");
    // The index is captured by value, since each star must keep its own number after the loop has
    // moved on.
    star.OnClick += {popup, [&popup, i] { popup.WhenStarButton(i); }};
    star.Object().SetName("Star" + std::to_string(i + 1));
    popup.stars[i] = star.Picture();
  }
  popup.starCountText = body.Body("UI_POPUP/RATING_PROMPT", Tone::Text);
  auto submit = body.Column();
  submit.Object().SetName("SubmitGroup");
  submit.Button("UI_POPUP/RATING_SUBMIT", {popup, &UIRatePopup::WhenSubmitButton}).Object().SetName("Submit");
  submit.Button("UI_POPUP/RESPONSE_NOTNOW", {popup, &UIRatePopup::WhenDismissButton}, Tone::Edge)
      .Object()
      .SetName("NotNow");
  popup.submitButtonGroup = submit.Object();
  auto followup = body.Column();
  followup.Object().SetName("FollowupGroup");
  // The three follow-up labels are only placeholders: WhenSubmitButton sets them from the stars
  // and the status before the group is shown.
  popup.topButton = followup.Button("UI_POPUP/RATING_RATE", {popup, &UIRatePopup::WhenTopButton});
  popup.topButton->Object().SetName("TopButton");
  popup.middleButton =
      followup.Button("UI_POPUP/RATING_FEEDBACK", {popup, &UIRatePopup::WhenMiddleButton}, Tone::Energy);
  popup.middleButton->Object().SetName("MiddleButton");
  popup.dismissButton =
      followup.Button("UI_POPUP/RESPONSE_NOTNOW", {popup, &UIRatePopup::WhenBottomButton}, Tone::Edge);
  popup.dismissButton->Object().SetName("BottomButton");
  popup.followupButtonGroup = followup.Object();
  followup.Object().SetActive(false);
}
