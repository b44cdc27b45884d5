#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Pointer.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "foundation/ResourceManager.h"

class Button;
class Graphic;
class Image;
class RecyclingList;
class RectTransform;
class ScrollView;
class Slider;

/// Small behaviours that give a screen's parts a behaviour without a screen class of their own: buttons with a
/// parameter, delayed triggers, switches of visibility and colour, and adaptation to the screen's shape. Each does
/// nothing for a part that is not assigned. Waits are in game seconds.

/// Screen commands for buttons and clip events.
class UIShowScreen : public Component {
 public:
  float delay = 0;
  std::string targetScreen;
  /// `ConditionalBackScreen` goes back only from these.
  std::vector<std::string> autoBackScreens;

  void ShowScreen();
  void DelayShowScreen();
  void BackScreen();
  void DelayBackScreen();
  void CheckBackToRootScreen();
  void BackToRootScreen();
  void HideModals();
  /// One step back when the top screen is one of `autoBackScreens`.
  void ConditionalBackScreen();

 private:
  Routine After(double seconds, void (UIShowScreen::*command)());
};

/// A button that hands a fixed text or number to its handler, so one handler serves many buttons.
class UIButton : public Component {
 public:
  std::string StringConfig;
  Event<const std::string&> StringEvent;
  int IntConfig = 0;
  Event<int> IntEvent;

  void OnButtonString() { StringEvent(StringConfig); }
  void OnButtonInt() { IntEvent(IntConfig); }
};

/// Runs another button's reactions as if it had been tapped.
class UITriggerButton : public Component {
 public:
  Ref<Button> TriggerButton;
  void TriggerInvoke();
};

/// Raises its event once when started, or every time it is enabled.
/// Nothing in the game uses it yet.
class OnEnableEventTrigger : public Component {
 public:
  Event<GameObject&> ResponseCallback;
  bool triggerOnStart = false;

 protected:
  void Start() override;
  void OnEnable() override;
};

/// Raises its event after a wait, or at the end of the frame.
class UIDelayTrigger : public Component {
 public:
  float delay = 0;
  Event<GameObject&> trigger;

  void StartTimerTrigger();
  void StartFrameTrigger();

 private:
  Routine Fire(bool endOfFrame);
};

/// Plays a sound, a random one of a few, or a labelled one, at once or after `delay`.
/// Nothing in the game uses it yet.
class UIPlaySound : public Component {
 public:
  /// A sound recipe's name.
  std::string clip;
  std::vector<std::string> randomSounds;
  AudioLabel audioLabel = AudioLabel::DetailPopup;
  float delay = 0;

  void PlaySound();
  /// `clip` when there are none to choose from.
  void PlayRandomSound();
  void PlayAudioLabelClip();
  void DelayPlaySound();
  void DelayRandomSound();
  void DelayAudioLabelSound();

 private:
  Routine After(void (UIPlaySound::*play)());
};

/// Shows, hides or flips an object, at once or after `delay`; a delayed call replaces the one pending.
class UISetActive : public Component {
 public:
  Ref<GameObject> target;
  float delay = 0;
  bool withDelegate = false;
  Event<> onActivate;
  Event<> onDeactivate;

  void SetTargetActive();
  void SetTargetDisabled();
  void ToggleTargetActive();
  void DelayToggle();
  void DelayActive();
  void DelayDisable();

 private:
  void Later(void (UISetActive::*command)());

  TweenId pending = -1;
};

/// Tints a graphic and takes the tint back. The colour taken back to is the one the graphic wore when it was first
/// tinted, which is opaque white for an untinted picture and the themed colour for a themed one.
class UISetColor : public Component {
 public:
  Ref<Graphic> target;
  Color colorChange = Color(1, 1, 1, 1);
  bool initallySet = false;
  bool withDelegate = false;
  Event<> onChange;

  void SetColor();
  /// Back to the untinted colour; only after a `SetColor`.
  void ResetColor();
  bool IsColorSet() const { return colorSet; }

 protected:
  void Start() override;

 private:
  bool colorSet = false;
  Color untinted = Color(1, 1, 1, 1);
};

/// Shown only in the orientations it is set for, checked at start and on every resize.
class SetActiveForPortraitLandscape : public Component {
 public:
  bool activeLandscape = true;
  bool activePortrait = true;

  void Check();

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Raises one event on a very tall phone and another on a tablet, by the screen's width over its height.
class UIAspectRatioAdjustHelper : public Component {
 public:
  static constexpr float NARROW_RATIO = 0.4865f;
  static constexpr float TABLET_RATIO = 0.74f;

  bool OnAwake = true;
  Event<> OnNarrowAdjust;
  Event<> OnTabletAdjust;

  void CheckForAdjustment();

 protected:
  void Awake() override;
};

/// Moves a rectangle up or down by the screen's width over its height; every matching range adds its offset.
/// Nothing in the game uses it yet.
class UIAspectRatioRectModify : public Component {
 public:
  struct FloatRange {
    float min = 0;
    float max = 0;
  };
  struct AspectRatioRectAdjustment {
    FloatRange aspectRangeToAdjust;
    float yPosition = 0;
  };

  bool OnAwake = true;
  Ref<RectTransform> RectToAdjust;
  std::vector<AspectRatioRectAdjustment> AspectRatioAdjustments;

  void CheckForAdjustment();

 protected:
  void Awake() override;
};

/// Changes a rectangle's side insets on screens taller or shorter than a ratio of height to width. Later matches win.
/// Nothing in the game uses it yet.
class UIConfigTransform : public Component {
 public:
  struct RectConfigData {
    bool isAspectRatio = true;
    bool testGreaterThan = true;
    float aspectRatioThreshold = 2;
    bool changeHorizOffsets = true;
    /// Left inset, right inset.
    Vec2 newHorizOffset{0};
  };

  Ref<RectTransform> RootTransform;
  std::vector<RectConfigData> configData;

  void Apply();

 protected:
  void Awake() override { Apply(); }
};

/// Scrolls a list so that a child comes to the top, without passing the end.
/// Nothing in the game uses it yet.
class ScrollViewTween : public Component {
 public:
  Ref<ScrollView> scrollRect;
  float scrollTime = 0.5f;
  Ease easeType = Ease::OutCubic;

  void ScrollToScrollviewChild(RectTransform& child);
  void SnapToScrollviewChild(RectTransform& child);
  void ResetPosition();

 private:
  /// Where the content must stand; none when it fits its viewport.
  std::optional<Vec2> TargetFor(const RectTransform& child) const;
};

/// Opens a link: its own, support, the players' chat server or the maker's other game.
class UIOpenURL : public Component {
 public:
  std::string url;

  void OpenURL();
  void OpenSupportURL();
  void OpenTranslationsURL();
  void OpenLarkspinURL();
};

/// Shows or hides objects by the platform the game runs on, when made and whenever asked. This is the phone build:
/// `activeGooglePlay` decides with `MoreGranular`, else `activeMobile`.
class SetActiveForPlatform : public Component {
 public:
  bool TargetMultiple = false;
  Ref<GameObject> targetObject;
  std::vector<Ref<GameObject>> targetObjects;
  bool MoreGranular = false;
  bool activeMobile = true;
  bool activeGooglePlay = true;

  void CheckActiveStatus();

 protected:
  void Awake() override { CheckActiveStatus(); }

 private:
  void SetTargets(bool active);
};

/// Sets how far a list moves for a step of the mouse wheel on the desktop the game runs on.
class UIScrollRectSensitivity : public Component {
 public:
  /// The scroll view on its own object when none is given.
  Ref<ScrollView> targetRect;
  /// Canvas units a wheel step.
  float windowsSens = 80;

 protected:
  void Awake() override;
};

/// A slider beside a recycling list that follows the list's position, every frame and on every scroll.
class UIEnhancedScrollSlider : public Component {
 public:
  Ref<Slider> targetSlider;
  Ref<RecyclingList> scrollRect;
  Ref<Image> handleImage;

 protected:
  void Start() override;
  void Update() override { Follow(); }

 private:
  void Follow();
};

/// Keeps a quick sideways drag on a menu's control (a slider, a list that scrolls sideways) from being taken for a
/// swipe that turns the menu's tabs: from the moment such a drag may start until the last finger on it lifts.
class MenuSwipeBlocker : public Component, public DragHandler {
 public:
  bool IsBlocking() const { return m_isBlocking; }

  void OnInitializePotentialDrag(PointerEvent& event) override { Hold(event.id); }
  void OnBeginDrag(PointerEvent& event) override { Hold(event.id); }
  void OnEndDrag(PointerEvent& event) override;

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Hold(int pointerId);
  void ScheduleRelease();
  void SetBlocking(bool blocking);
  static bool AnyPointerDown();

  bool m_isBlocking = false;
  /// The frame from which the block may end; -1 for none.
  long m_releaseAfterFrame = -1;
  std::set<int> m_activePointerIds;
};

/// The runic machine's doors: shows an object only while the machine is open, opens the machine's tab of the hero
/// menu, and asks for the ad service's offer wall.
class UIOfferwallHelper : public Component {
 public:
  Ref<GameObject> TriggerEnabledObject;

  void CheckEnabledTrigger();
  /// Nothing in the game calls it: the offer wall is switched off, so no button offers it.
  void ShowOfferwall();
  void ShowRueMenu();
};

/// Asks before the game starts over from nothing.
class UIResetGameButton : public Component {
 public:
  void ResetGame();
};

/// Asks before the game is left. The screen manager keeps one that answers the window's close button: the first
/// close asks, and a close while the question is up leaves without asking again.
class QuitGameHelper : public Component {
 public:
  void QuitGame();
  /// True from `QuitGame` until the player stays.
  bool IsAsking() const { return asking; }

 protected:
  void Start() override;

 private:
  void CloseClicked();

  bool asking = false;
};
