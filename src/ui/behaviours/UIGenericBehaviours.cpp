/*
 * Turns button taps, delays, screen changes and drags into calls on the screen manager, the
 * sounds, the tweens and the canvas objects. The delayed variants hand a member function pointer
 * to a small coroutine or tween, which runs the immediate variant once the wait is over. State
 * kept between calls is small: a pending tween id, a saved colour, a question flag, and the
 * fingers and release frame of the swipe blocker. That blocker works across a frame: pointer
 * events and Update decide whether a release is due, and LateUpdate carries it out.
 */
#include "ui/behaviours/UIGenericBehaviours.h"

#include <algorithm>

#include "economy/runicmachine/ui/UIRunicMachineTab.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RecyclingList.h"
#include "engine/canvas/ScrollView.h"
#include "engine/core/Chance.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/Extensions.h"
#include "online/cloudsave/PFCloudSave.h"
#include "platform/PluginController.h"
#include "presentation/audio/AudioManager.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/about/LinkSettings.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// The hero menu's tab of the runic machine.
constexpr int RUNIC_MACHINE_TAB = 3;

/// The screen's width over its height.
float WidthOverHeight() {
  const Vec2 size = Canvases::ScreenSize();
  // A screen without height gives 0 instead of a division by zero, and 0 then counts as narrow in
  // UIAspectRatioAdjustHelper.
  return size.y > 0 ? size.x / size.y : 0;
}

}  // namespace

// Screen commands.

Routine UIShowScreen::After(double seconds, void (UIShowScreen::*command)()) {
  // The wait is passed in when the routine starts, but `targetScreen` is read only when the
  // command runs, so a change made during the wait still counts.
  co_await Wait::Seconds(seconds);
  (this->*command)();
}

void UIShowScreen::ShowScreen() { UIScreenManager::Instance()->Show(targetScreen); }
void UIShowScreen::DelayShowScreen() { StartRoutine(After(delay, &UIShowScreen::ShowScreen)); }
void UIShowScreen::BackScreen() { UIScreenManager::Instance()->Back(); }
void UIShowScreen::DelayBackScreen() { StartRoutine(After(delay, &UIShowScreen::BackScreen)); }
void UIShowScreen::CheckBackToRootScreen() { UIScreenManager::Instance()->CheckBackToRoot(); }
void UIShowScreen::BackToRootScreen() { UIScreenManager::Instance()->BackToRoot(); }
void UIShowScreen::HideModals() { UIScreenManager::Instance()->ClearModals(); }

void UIShowScreen::ConditionalBackScreen() {
  auto manager = UIScreenManager::Instance();
  const std::string top = manager->GetActiveScreenName();
  if (top.empty()) return;
  if (std::ranges::find(autoBackScreens, top) != autoBackScreens.end()) manager->Back();
}

void UITriggerButton::TriggerInvoke() {
  if (TriggerButton) TriggerButton->OnClick();
}

// `triggerOnStart` chooses between this and OnEnable, so a component that starts and is enabled
// together raises its event once, not twice.
void OnEnableEventTrigger::Start() {
  if (triggerOnStart) ResponseCallback(Object());
}

void OnEnableEventTrigger::OnEnable() {
  if (!triggerOnStart) ResponseCallback(Object());
}

// Every call starts a routine of its own and cancels none, so two calls raise the event twice,
// unlike the delayed calls of UISetActive.
void UIDelayTrigger::StartTimerTrigger() { StartRoutine(Fire(false)); }
void UIDelayTrigger::StartFrameTrigger() { StartRoutine(Fire(true)); }

Routine UIDelayTrigger::Fire(bool endOfFrame) {
  if (endOfFrame) {
    co_await Wait::EndOfFrame();
  } else {
    co_await Wait::Seconds(delay);
  }
  trigger(Object());
}

// Sounds.

void UIPlaySound::PlaySound() {
  if (!clip.empty()) Sounds::Play(clip);
}

void UIPlaySound::PlayRandomSound() {
  if (randomSounds.empty()) {
    PlaySound();
    return;
  }
  // For three sounds the call is Range(0, 3), which has to yield 0 to 2, since `at` throws on 3.
  Sounds::Play(randomSounds.at(static_cast<size_t>(Chance::Range(0, static_cast<int>(randomSounds.size())))));
}

void UIPlaySound::PlayAudioLabelClip() { AudioManager::Play(audioLabel, 0); }

Routine UIPlaySound::After(void (UIPlaySound::*play)()) {
  co_await Wait::Seconds(delay);
  (this->*play)();
}

void UIPlaySound::DelayPlaySound() { StartRoutine(After(&UIPlaySound::PlaySound)); }
void UIPlaySound::DelayRandomSound() { StartRoutine(After(&UIPlaySound::PlayRandomSound)); }
void UIPlaySound::DelayAudioLabelSound() { StartRoutine(After(&UIPlaySound::PlayAudioLabelClip)); }

// Visibility and colour.

void UISetActive::SetTargetActive() {
  if (!target) return;
  target->SetActive(true);
  if (withDelegate) onActivate();
}

void UISetActive::SetTargetDisabled() {
  if (!target) return;
  target->SetActive(false);
  onDeactivate();
}

void UISetActive::ToggleTargetActive() {
  if (!target) return;
  // Asks for visibility in the hierarchy, so a target that is switched on under a hidden parent
  // counts as hidden and takes the activating path.
  if (target->ActiveInHierarchy()) {
    SetTargetDisabled();
  } else {
    SetTargetActive();
  }
}

void UISetActive::Later(void (UISetActive::*command)()) {
  // Only the latest delayed call stands.
  Tweens::Cancel(pending);
  // `pending` is cleared before the command runs: a handler that schedules another delayed call
  // stores a new id, which clearing afterwards would wipe out, leaving that call impossible to
  // cancel.
  pending = Tweens::Call(*this, delay, {this, [this, command] {
                                          pending = -1;
                                          (this->*command)();
                                        }});
}

void UISetActive::DelayToggle() { Later(&UISetActive::ToggleTargetActive); }
void UISetActive::DelayActive() { Later(&UISetActive::SetTargetActive); }
void UISetActive::DelayDisable() { Later(&UISetActive::SetTargetDisabled); }

void UISetColor::Start() {
  if (initallySet) SetColor();
}

void UISetColor::SetColor() {
  if (!target) return;
  // Saved on the first tint only. If a white graphic is tinted red twice, the second call would
  // otherwise save red and ResetColor could not bring white back.
  if (!colorSet) untinted = target->GetColor();
  target->SetColor(colorChange);
  colorSet = true;
  if (withDelegate) onChange();
}

void UISetColor::ResetColor() {
  if (!target || !colorSet) return;
  target->SetColor(untinted);
  // Lets the next SetColor save the graphic's colour afresh, in case it has been given another one
  // by then.
  colorSet = false;
  onChange();
}

// The screen's shape.

void SetActiveForPortraitLandscape::Start() {
  // Removing before adding keeps one subscription even if Start runs again. It lasts until
  // destruction rather than while enabled, because Check hides this very object, which must still
  // hear the rescale that shows it again.
  GUIextensions::ScreenRescaled -= {this, &SetActiveForPortraitLandscape::Check};
  GUIextensions::ScreenRescaled += {this, &SetActiveForPortraitLandscape::Check};
  Check();
}

void SetActiveForPortraitLandscape::OnDestroy() {
  // The event belongs to GUIextensions and outlives this component, so the subscription must not
  // stay behind.
  GUIextensions::ScreenRescaled -= {this, &SetActiveForPortraitLandscape::Check};
}

void SetActiveForPortraitLandscape::Check() {
  const bool shown = GUIextensions::IsLandscape() ? activeLandscape : activePortrait;
  if (Object().ActiveSelf() != shown) Object().SetActive(shown);
}

void UIAspectRatioAdjustHelper::Awake() {
  if (OnAwake) CheckForAdjustment();
}

void UIAspectRatioAdjustHelper::CheckForAdjustment() {
  const float ratio = WidthOverHeight();
  // A 1080 by 2400 screen gives 0.45 and is narrow, 1536 by 2048 gives 0.75 and is a tablet, and
  // 1080 by 1920 gives about 0.56 and raises neither event. Any screen wider than it is high lands
  // in the tablet branch.
  if (ratio <= NARROW_RATIO) {
    OnNarrowAdjust();
  } else if (ratio >= TABLET_RATIO) {
    OnTabletAdjust();
  }
}

void UIAspectRatioRectModify::Awake() {
  if (OnAwake) CheckForAdjustment();
}

void UIAspectRatioRectModify::CheckForAdjustment() {
  if (!RectToAdjust) return;
  const float ratio = WidthOverHeight();
  Vec2 position = RectToAdjust->AnchoredPosition();
  for (const AspectRatioRectAdjustment& adjustment : AspectRatioAdjustments) {
    const FloatRange& range = adjustment.aspectRangeToAdjust;
    // Both ends of a range belong to it. At a ratio of 0.5, the ranges 0.4 to 0.5 and 0.5 to 0.6
    // both match, so offsets of 10 and 5 move the rectangle by 15.
    if (range.min <= ratio && ratio <= range.max) position.y += adjustment.yPosition;
  }
  RectToAdjust->SetAnchoredPosition(position);
}

void UIConfigTransform::Apply() {
  if (!RootTransform) return;
  const Vec2 size = Canvases::ScreenSize();
  // Height over width, the inverse of WidthOverHeight: 1080 by 2400 gives about 2.22, which passes
  // a "greater" test against 2. A ratio equal to the threshold passes in either direction.
  const float ratio = size.x > 0 ? size.y / size.x : 0;
  for (const RectConfigData& config : configData) {
    if (!config.isAspectRatio) continue;
    const bool holds =
        config.testGreaterThan ? ratio >= config.aspectRatioThreshold : ratio <= config.aspectRatioThreshold;
    if (!holds || !config.changeHorizOffsets) continue;
    RectTransformExtensions::SetLeft(*RootTransform, config.newHorizOffset.x);
    RectTransformExtensions::SetRight(*RootTransform, config.newHorizOffset.y);
  }
}

// Scrolling.

std::optional<Vec2> ScrollViewTween::TargetFor(const RectTransform& child) const {
  if (!scrollRect || !scrollRect->Content()) return std::nullopt;
  // How far the content can travel. Content of 1000 in a viewport of 400 leaves 600; a negative
  // result means that there is nothing to scroll.
  const float range = scrollRect->Content()->Size().y - scrollRect->Viewport().Size().y;
  if (range < 0) return std::nullopt;
  const Vec3 local = child.GetTransform().LocalPosition();
  // Children lie at negative y below the content's origin, so the sign is turned to get the
  // content's position. With 600 of travel, a child at -250 gives 250, while one at -800 is held
  // at 600, the end of the list.
  return Vec2(local.x, std::min(range, -local.y));
}

void ScrollViewTween::ScrollToScrollviewChild(RectTransform& child) {
  const auto target = TargetFor(child);
  if (!target) return;
  // The tween calls both lambdas after this function has returned, so they capture this handle by
  // value and not a reference to a local.
  Ref<RectTransform> content = *scrollRect->Content();
  Tweens::Value<Vec2>(
      *content, [content] { return content->AnchoredPosition(); },
      [content](Vec2 position) { content->SetAnchoredPosition(position); }, *target, scrollTime)
      .Ease(easeType);
}

void ScrollViewTween::SnapToScrollviewChild(RectTransform& child) {
  const auto target = TargetFor(child);
  if (!target) return;
  RectTransform& content = *scrollRect->Content();
  RectTransformExtensions::SetPosY(content, target->y);
}

void ScrollViewTween::ResetPosition() {
  if (scrollRect && scrollRect->Content()) scrollRect->Content()->SetAnchoredPosition(Vec2(0));
}

// Links and leaving.

void UIOpenURL::OpenURL() { LinkSettings::OpenURL(url); }
void UIOpenURL::OpenSupportURL() { LinkSettings::OpenURL(LinkSettings::Get().SupportURL); }
void UIOpenURL::OpenTranslationsURL() { LinkSettings::OpenURL(LinkSettings::Get().DiscordURL); }
void UIOpenURL::OpenLarkspinURL() { LinkSettings::OpenURL(LinkSettings::Get().LarkspinURL); }

void QuitGameHelper::QuitGame() {
  // Only the cancel callback clears this, as the other answer ends the game. While it is set,
  // CloseClicked quits at once.
  asking = true;
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/EXTERNAL_FAQ_TITLE",
                                        .messageTerm = "UI_POPUP/RESPONSE_AREUSURE",
                                        .CallbackFn = Callback<>::Unowned([] { Application::Quit(); }),
                                        .cancelCallbackFn = {this, [this] { asking = false; }}});
}

void QuitGameHelper::Start() { Application::SetCloseHandler({this, &QuitGameHelper::CloseClicked}); }

void QuitGameHelper::CloseClicked() {
  // A second close is a player who will not wait for the question, or one it cannot reach.
  if (asking) {
    Application::Quit();
  } else {
    QuitGame();
  }
}

// Platforms.

namespace {

// Switches either the list or the single object, never both. Null entries are passed over, and an
// object already in the wanted state is left alone.
void SetEach(bool multiple, const Ref<GameObject>& single, const std::vector<Ref<GameObject>>& many, bool active) {
  const auto set = [active](const Ref<GameObject>& object) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
  };
  if (multiple) {
    for (const Ref<GameObject>& object : many) set(object);
  } else {
    set(single);
  }
}

}  // namespace

void SetActiveForPlatform::SetTargets(bool active) { SetEach(TargetMultiple, targetObject, targetObjects, active); }

void SetActiveForPlatform::CheckActiveStatus() {
  // Everything goes off before the choice is applied, so a target that was on and stays on is
  // still switched off and on again.
  SetTargets(false);
  SetTargets(MoreGranular ? activeGooglePlay : activeMobile);
}

void UIScrollRectSensitivity::Awake() {
  if (!targetRect) targetRect = Object().GetComponent<ScrollView>();
  // The game runs on a desktop here, whose wheel turns in coarse steps.
  if (targetRect) targetRect->SetScrollSensitivity(windowsSens);
}

// Scroll aids.

void UIEnhancedScrollSlider::Start() {
  if (scrollRect) scrollRect->OnValueChanged += {this, [this](Vec2) { Follow(); }};
  // Places the slider before the first scroll event arrives.
  Follow();
}

void UIEnhancedScrollSlider::Follow() {
  if (!targetSlider || !scrollRect) return;
  const float at = scrollRect->NormalizedPosition().y;
  // Follow runs every frame as well as on each scroll, so the slider is written to only when the
  // position differs.
  if (targetSlider->NormalizedValue() != at) targetSlider->SetNormalizedValue(at);
}

// Reached from both the potential and the actual start of a drag. The set holds a finger's id once
// however often it is added, and several fingers are tracked apart.
void MenuSwipeBlocker::Hold(int pointerId) {
  m_activePointerIds.insert(pointerId);
  SetBlocking(true);
}

void MenuSwipeBlocker::OnEndDrag(PointerEvent& event) {
  m_activePointerIds.erase(event.id);
  ScheduleRelease();
}

// Looks at every touch on the screen, not only those held here, so a finger resting elsewhere also
// keeps the block up.
bool MenuSwipeBlocker::AnyPointerDown() {
  return std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.IsHeld(); });
}

void MenuSwipeBlocker::ScheduleRelease() {
  // If the last finger lifts in frame 120, Update stores 120 and LateUpdate of that same frame
  // finds 120 >= 120 and releases. The block thus still stands while the Updates of frame 120 run.
  if (m_activePointerIds.empty() && !AnyPointerDown()) m_releaseAfterFrame = World::Get().FrameCount();
}

void MenuSwipeBlocker::Update() {
  if (!m_isBlocking) return;
  // A drag whose end was lost is forgiven once no finger is down.
  if (!AnyPointerDown()) m_activePointerIds.clear();
  ScheduleRelease();
}

void MenuSwipeBlocker::LateUpdate() {
  if (m_isBlocking && m_activePointerIds.empty() && !AnyPointerDown() && m_releaseAfterFrame != -1 &&
      World::Get().FrameCount() >= m_releaseAfterFrame) {
    SetBlocking(false);
  }
}

// A disabled component gets no further Update or LateUpdate to release the block, so it is ended
// here at once, even with a finger down.
void MenuSwipeBlocker::OnDisable() {
  m_activePointerIds.clear();
  SetBlocking(false);
}

void MenuSwipeBlocker::SetBlocking(bool blocking) {
  // Passing on changes only keeps the begin and end calls to mainGUI in pairs: two fingers on one
  // slider make one begin and one end.
  if (blocking == m_isBlocking) return;
  m_isBlocking = blocking;
  // A frame number left from an earlier drag would already have passed, so each change of state
  // starts with none scheduled.
  m_releaseAfterFrame = -1;
  if (blocking) {
    mainGUI::BeginMenuSwipeBlock();
  } else {
    mainGUI::EndMenuSwipeBlock();
  }
}

// Doors to features.

void UIOfferwallHelper::CheckEnabledTrigger() {
  const bool open = UIRunicMachineTab::CheckForRunicMachineEnabled();
  if (TriggerEnabledObject && TriggerEnabledObject->ActiveSelf() != open) TriggerEnabledObject->SetActive(open);
}

void UIOfferwallHelper::ShowOfferwall() { PluginController::ShowOfferwall(); }

void UIOfferwallHelper::ShowRueMenu() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  // The menu has to be shown first, because the loop finds its window among the active screens.
  // The first tabbed window found gets the tab; if there is none, the menu stays on whichever tab
  // it opened with.
  screens.Show("PlayerEquipMenu");
  for (const Ref<UIScreen>& screen : screens.ActiveScreens()) {
    if (auto* window = dynamic_cast<UITabbedWindow*>(screen.Get())) {
      window->ShowTabIndex(RUNIC_MACHINE_TAB);
      return;
    }
  }
}

void UIResetGameButton::ResetGame() { PFCloudSave::ResetSaveConfirm(); }
