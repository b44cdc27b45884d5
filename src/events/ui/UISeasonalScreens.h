#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/RecyclingList.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "events/goals/SeasonalGoalData.h"
#include "ui/UIScreenManager.h"

class Button;
class CanvasGroup;
class Image;
class Label;
class UIBarFill;
class MissionGoal;
class SeasonEntity;
class UIEventTextCountdownHelper;
class UITextCountdownHelper;
enum class AdPlacements : int32_t;
enum class Record : int32_t;
struct EventBadgeSaveData;
namespace kit {
class Bar;
class Stack;
class TabStrip;
}  // namespace kit

/// One reward of a goal row: its picture, name and count.
class SeasonProgressRewardItem : public Component {
 public:
  Ref<Image> icon;
  Ref<Label> rewardLoc, countText;
};

/// One goal of the badge track: locked, the one being worked on, or done, with its rewards and the button that
/// collects them once done.
class SeasonalProgressScrollItem : public Component {
 public:
  Ref<Label> titleLoc, NumberGoal;
  std::vector<Ref<SeasonProgressRewardItem>> rewardItems;
  Ref<Button> collectButtonForIndividualAward, collectedButtonAlready, unableToCollectButton;
  Ref<CanvasGroup> fadeGroup;
  Ref<Image> CheckMark;
  std::vector<Ref<Image>> BannerImages;
  Color DefaultColor = Color::White, GrantedColor = Color::White, BannerColor = Color::White;
  Ref<GameObject> ProgressFillRoot;
  Ref<kit::Bar> ProgressFill;
  /// How far the current goal is, beside its bar: "37 / 100".
  Ref<Label> ProgressCount;
  /// The card's outline, which keeps its shape in sight on the panel when the row is faded.
  Ref<Image> Edge;

  void SetData(int32_t index, bool isUnlocked, bool isActiveQuestWorkingOn, EventBadgeSaveData* record,
               const SeasonalGoalData* data, Color bannerColour);
  void UpdateView();
  void RefreshCellView() { UpdateView(); }
  /// Puts the progress on its own line upright, and at the head of the first reward's line sideways.
  void PlaceProgress();
  void WhenButtonCollectReward();

 private:
  const SeasonalGoalData::GoalRequirement* m_data = nullptr;
  int32_t m_dataIndex = 0;
  bool m_isUnlocked = false, m_isCurrentActive = false;
  EventBadgeSaveData* m_seasonData = nullptr;
  const SeasonalGoalData* m_seasonalGoalData = nullptr;
  /// The least width of the bar and the count's width, as built for the progress's own line.
  std::optional<Vec2> builtProgressWidths;
};

/// The list of a run's badge goals.
class SeasonalProgressScrollController : public Component, public RecyclingListSource {
 public:
  Ref<RecyclingList> list;

  void SetData(const std::vector<const SeasonalGoalData::GoalRequirement*>* rows, int32_t currentLevel,
               EventBadgeSaveData* record, const SeasonalGoalData* data, Color eventColor);
  /// Builds the list again where it stands, then refreshes what is in view.
  void RefreshActiveData();
  void UpdateView();

  int CellCount() override;
  float CellHeight(int index) override;
  GameObject& CellView(RecyclingList& list, int index) override;

 protected:
  void LateUpdate() override;

 private:
  std::vector<const SeasonalGoalData::GoalRequirement*> rows;
  /// The rows are laid low, for the screen turned sideways.
  bool lowRows = false;
  int32_t m_currentLevel = 0;
  EventBadgeSaveData* m_seasonData = nullptr;
  const SeasonalGoalData* m_seasonalGoalData = nullptr;
  Color eventColor = Color::White;
};

/// One side mission: its title, progress and what it pays.
class UIMissionTracker : public Component {
 public:
  Ref<Label> missionTitle, progressText, quantityText;
  /// The picture of what the mission pays, beside its count: the season's treat.
  Ref<Image> rewardIcon;
  Ref<UIBarFill> progressBarImage;
  Ref<Image> checkMarkIcon;
  /// The check mark says the mission is done: until then it is not drawn (its place is kept, so that the lines' parts
  /// stand in one column).
  Color defaultCheckMarkColor = Color::Clear, completeCheckMarkColor = Color::White;
  Event<> OnGoalComplete;
  bool isComplete = false;

  void UpdateMission(std::shared_ptr<MissionGoal> goal, Callback<> onComplete);
  void UpdateView();
  const MissionGoal* Goal() const { return m_goal.get(); }

  /// A mission's line on `card`: its check mark, title over its bar, progress and what it pays.
  static UIMissionTracker& BuildLine(kit::Stack& card, std::string name);

 protected:
  void OnDestroy() override;

 private:
  void updateMission();
  void updateGoalView() { UpdateView(); }

  std::shared_ptr<MissionGoal> m_goal;
};

/// The season's three side missions. Once all three are done they pay the season's block currency, twice over for
/// a watched advert, and three new ones are drawn; a reroll for runic dust draws three new ones at once.
class UIMissionEvents : public Component {
 public:
  const SeasonEntity* seasonEntityToTrack = nullptr;
  AdPlacements adPlacementToTrack{};
  std::vector<Ref<UIMissionTracker>> QuestMissions;
  Ref<Button> CollectButton;
  Event<> OnCoinCollect;

  /// Shows the season's side missions, drawing three for it when the missions hold none of it.
  void updateMissions();
  void checkSubTasks();
  bool AreAllTasksComplete() const;
  int32_t getQuestsValue() const;
  void WhenCollectButtonTap();
  void WhenAdOptOutCallback() { rewardAndRerollQuests(getQuestsValue()); }
  void WhenAdCompleteButtonCallback();
  void OnAdSuccess(AdPlacements placement);
  void AdCleanup();
  void AdClosed();
  void doubleCoinValueReward();
  void rewardAndRerollQuests(int32_t coins);
  void WhenRerollbuttonClick();
  void RerollEventGoals();

 private:
  const SeasonalGoalData* Goals() const;
};

/// Tells subscribers how much more the season's missions pay them: it fills the parameter "NUM" of its label's term.
class EliteEventQuestHelper : public Component {
 public:
  Ref<Label> paramsManager;
  std::string term;

 protected:
  void Awake() override;
};

/// The running event's screen: the badge track of one run with its rewards, the side missions, and the claim of an
/// ended run. It offers to re-open an event that ended less than a day ago for runic dust.
class UISeasonalProgressScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "UISeasonalProgressScreen";

  void Show() override;
  void SetupPopup();
  void CheckEndOfEvent();
  void ShowEvent(EventBadgeSaveData* record);
  void UpdateView();
  void PromptForExtension();
  void CheckToSeeIfSeasonHasEnded();
  void WhenClaimButton();
  void CollectRewards();
  /// The 20-runic re-opening of the last ended run.
  void ExtendEvent();
  const EventBadgeSaveData* Record() const { return eventBadgeSaveData; }
  /// Where the goal list stood when the screen last closed, for every screen of the run: it opens there again.
  static inline std::optional<Vec2> lastScrollPosition;

  Ref<SeasonalProgressScrollController> scrollController;
  Ref<UIMissionEvents> missions;
  /// The track and the side missions, one at a time.
  Ref<kit::TabStrip> tabs;
  Ref<Button> claimButton;
  /// Opens the running season's side activity, where it has one.
  Ref<Button> activityButton;
  void OpenActivity();
  Ref<GameObject> claimArea, noRecordNote;
  std::vector<Ref<Image>> coloredImageBanners;
  Ref<Image> eventIcon, eventBadgeIcon;
  Ref<Label> titleLocalize;
  std::vector<Ref<UIEventTextCountdownHelper>> EventCountdownHelpers;

 protected:
  void OnDestroy() override;

 private:
  /// Puts the list back where it stood, once it has been laid out.
  Routine RestoreScrollPosition();

  EventBadgeSaveData* eventBadgeSaveData = nullptr;
  const SeasonalGoalData* badgeData = nullptr;
  std::vector<const SeasonalGoalData::GoalRequirement*> rows;
};

/// Equal badges of one season and level, counted.
struct UISeasonalBadgeStackWidget {
  const SeasonEntity* seasonEntity = nullptr;
  int32_t level = 0;
  int32_t quantity = 0;
  bool isShortVersionOfEvent = false;
};

/// One badge of the badge screen's grid; a tap tells about it.
class SeasonalBadgeScrollItem : public Component {
 public:
  Ref<Button> button;
  Ref<Image> icon;
  Ref<Label> quantityText;

  void SetData(const UISeasonalBadgeStackWidget* stack);
  void UpdateView();
  void OnClick();

 private:
  const UISeasonalBadgeStackWidget* saveData = nullptr;
};

/// Every badge level earned, stacked by season and level, three a row.
class UISeasonalBadgeScreen : public UIScreen, public RecyclingListSource {
 public:
  static inline const std::string ScreenName = "SeasonalBadgePopup";

  void Show() override;
  const std::vector<UISeasonalBadgeStackWidget>& Stacks() const { return stacks; }

  int CellCount() override;
  float CellHeight(int) override { return 110; }
  GameObject& CellView(RecyclingList& list, int index) override;

  Ref<RecyclingList> list;
  Ref<GameObject> noBadgesRoot;

 private:
  std::vector<UISeasonalBadgeStackWidget> stacks;
};

/// One badge level and its bonuses.
class UISeasonalBadgeInfoPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "SeasonalBadgeInfoPopup";

  void SetBadgeData(const UISeasonalBadgeStackWidget& stack);
  void UpdateView();

  Ref<Image> badgeIcon;
  Ref<Label> countText, ppsBoost, statusBoost, nameLoc, descLoc;
  Ref<GameObject> lockedMask;

 private:
  UISeasonalBadgeStackWidget m_data;
};

/// Shown when a run's whole badge track was claimed: its last badge.
class SeasonalEventCompletePopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "SeasonalEventCompletePopup";

  void SetData(const EventBadgeSaveData& record);

  Ref<Image> badgeImage;
};

/// The HUD's event button, once the player knows the chests: while a season runs it wears the season's picture and
/// opens the event's screen; between seasons it opens the claim of an ended run, or the countdown to the next.
class UIEventHUDButton : public Component {
 public:
  Ref<Image> picture;
  /// Shown while rewards wait: a finished goal of the running track not yet collected, or an ended run to claim.
  Ref<GameObject> mark;

  void Refresh();
  static void Open();
  static bool HasRewardsWaiting();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
  void RefreshMark();
  /// Real seconds until the mark is looked at again: collecting a reward raises no event of its own.
  double untilMarkCheck = 0;
};

/// Shows a HUD object while a season runs (any, or one of a list), and while an ended run of one of those seasons
/// waits to be claimed; otherwise, with a season to come, a coming-soon object with its picture and countdown. Both
/// wait for the chest tutorial, and for the furnace when asked.
class UIBadgeSeasonGate : public Component {
 public:
  Ref<GameObject> target;
  Ref<GameObject> comingSoon;
  Ref<UITextCountdownHelper> comingSoonCountdown;
  Ref<Image> comingSoonBadgeImage;
  bool activeInAnySeason = false;
  bool checkFurance = false;
  std::vector<const SeasonEntity*> activeDuringSeasonEntities;
  /// Lists every season when it starts.
  bool everySeason = false;

  void SetupEventSubs();
  void CheckGate();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
};

/// A pip on the HUD that lights when one of the season's side missions is finished, so that the player comes to
/// collect; opening the event's screen puts it out.
class LuckyMissionNotification : public Component {
 public:
  Ref<GameObject> notificationPip;
  std::vector<std::string> missionGoalsTracked;

  void RefreshGoalTrackers();
  void CheckForUpdatedGoals(const std::shared_ptr<MissionGoal>& goal);

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Builds the event button into a HUD line: `line` must hold a row.
void BuildEventHUDButton(GameObject& line);
void RegisterSeasonalScreenTemplates();
/// A line under a season's missions that tells subscribers their bonus; it is returned.
Label& AddEliteBonusNote(kit::Stack& card);
