#pragma once

#include <memory>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/scene/Routine.h"
#include "foundation/SingletonBehaviour.h"
#include "ui/UIScreenManager.h"

class CanvasGroup;
class Image;
class Label;
class MissionGoal;
class SeasonEntity;
class UIPopupAnimation;
class UITweenCanvas;
class UITextCountdownHelper;
struct EventPayload;

/// The reminder that the running event ends in a few days. It closes by itself after five seconds.
class UIEventExpiringModal : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIEventExpiringModal";

  /// Queues the reminder behind any popup already up, or keeps it for when the screens exist.
  static void CreateModal(const SeasonEntity* season, int32_t daysRemaining);
  /// Queues a kept reminder.
  static void CreateModal();
  static bool Queued() { return s_queuedModal; }
  void Initalize(const SeasonEntity* season, int32_t daysRemaining);
  void ModalClicked();

  Ref<Label> EventNameLoc, DaysRemainLoc;
  Ref<Image> EventImg;

 private:
  Routine DismissModal(double delay);

  static inline const SeasonEntity* s_eventExpiring = nullptr;
  static inline int32_t s_daysRemaining = 0;
  static inline bool s_queuedModal = false;
};

/// A season's introduction, shown once a run: what the event is and how long it lasts. Its button takes taps only
/// after a moment, longer the first time, so that a player reads before the popup is gone.
class UIEventInfoPopup : public UIScreen {
 public:
  /// The template of a season's popup.
  static std::string ScreenNameFor(const SeasonEntity& season);
  static bool HasPopupBeenSeen(const EventPayload& payload);

  virtual void SetupPopup(const std::shared_ptr<EventPayload>& payload);
  void UpdateTimeRemaining();
  void CompletePopup();
  void MarkPopupSeen();
  /// However it closes (its button, its cross, the back key), the run's introduction counts as seen.
  void Remove() override;
  const EventPayload* Payload() const { return currentEventPayload.get(); }

  Ref<CanvasGroup> RootCG;
  /// The fade of `RootCG` as it opens.
  Ref<UIPopupAnimation> popupAnimation;
  /// The fade of `RootCG` as its button closes it, after which it goes.
  Ref<UITweenCanvas> closingFade;
  Ref<Label> TimeRemainingText;
  int32_t secondsRemaining = 0;

 protected:
  void Awake() override;

 private:
  Routine DelayedEnableInteraction(double seconds);
  Routine CountDown();

  std::shared_ptr<EventPayload> currentEventPayload;
};

/// What comes next: the next season's name, picture and the time until it starts. It closes itself without one.
class UIEventCominSoon : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIEventCominSoon";

  void Show() override;

  Ref<Label> EventNameLoc;
  Ref<UITextCountdownHelper> textCountdownHelper;
  Ref<Image> eventImage;
};

/// The moment a badge goal is done: the badge earned so far, the goal finished and the one that follows.
class UIGoalCompleteModal : public UIScreen {
 public:
  static inline const std::string ScreenName = "UIGoalCompleteModal";

  static void CreateModal(const std::shared_ptr<MissionGoal>& goal);
  void Initalize(const std::shared_ptr<MissionGoal>& goal);
  const MissionGoal* Goal() const { return m_missionGoal.get(); }

  Ref<CanvasGroup> FullModal;
  Ref<Label> TitleText, PrevGoalLoc, NextGoalLoc, NextGoalText;
  Ref<Image> TrophyImg;

 protected:
  void Awake() override;

 private:
  Routine StartAnimations();
  Routine AnimateNewKill();
  Routine DismissModal(double delay);
  void SlidePanel(float fromY, float toY, Ease ease);

  std::shared_ptr<MissionGoal> m_missionGoal;
};

/// Decides at each start of the main scene which event popup comes up: the reminder of the end, or the running
/// season's introduction once the early tutorials are done.
class UIEventController : public SingletonBehaviour<UIEventController> {
 protected:
  /// In the start hook, after the event controller has set the running season up.
  void Start() override;
};

/// Puts a picture on an image that may have been built without one (and so clear).
void ShowPicture(Image& image, const std::string& picture);
/// The goal's title with its target and subject filled in.
void ShowGoalTitle(const MissionGoal& goal, Label& label);

void RegisterEventPopupTemplates();
