/*
 * Keeps the state the legacy views share: screen areas, busy flags, swipe blocks and the glow's
 * alpha. Start sets up the areas and subscribes to size changes, which work them out again. Update
 * then reads the first touch for a swipe, using the menu area and distances from that calculation,
 * and hands a finished swipe to the screen manager. The areas, flags and block count are static,
 * so other code can use them without holding the component.
 */
#include "ui/legacy/mainGUI.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "foundation/ResourceManager.h"
#include "online/BackendTitle.h"
#include "pickaxes/PickaxeController.h"
#include "platform/ResolutionController.h"
#include "presentation/audio/AudioManager.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUIStyle.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/PopupViewController.h"

// Keeps the cached answer in step with the flags. Switching one on makes it false at once;
// switching one off needs a scan, since another may still be on: with PopupViews and AdShow both
// set, clearing PopupViews leaves it false.
void mainGUI::ToggleGUIState(GUIState gState, bool active) {
  GUIStateMap.at(static_cast<size_t>(gState)) = active;
  GUIStateMapShortcut = active ? false : IsGUIStateClean();
}

bool mainGUI::GetGUIState(GUIState gState) { return GUIStateMap.at(static_cast<size_t>(gState)); }

bool mainGUI::IsGUIStateClean() {
  return std::none_of(GUIStateMap.begin(), GUIStateMap.end(), [](bool on) { return on; });
}

void mainGUI::ClearGUIState() { GUIStateMap.fill(false); }

// The cached "clean" answer spares the scan. When it is false the flags themselves decide.
bool mainGUI::IsGUIinteractable() {
  if (GUIStateMapShortcut) return true;
  if (GetGUIState(GUIState::PickaxeAndChest) || GetGUIState(GUIState::CloudOperation)) return false;
  return IsGUIStateClean();
}

void mainGUI::BeginMenuSwipeBlock() { ++menuSwipeBlockCount; }

// Held at 0 because an unmatched end would otherwise leave -1, and the next begin would only reach
// 0 and block nothing.
void mainGUI::EndMenuSwipeBlock() { menuSwipeBlockCount = std::max(0, menuSwipeBlockCount - 1); }

// On a portrait screen of 1000 by 2000 the upper area covers y 0 to 300, the middle 300 to 1750
// and the swipe area 360 to 1710. In landscape at 2000 by 1000 the column is 800 wide and taps
// play in the 1200 to its right.
void mainGUI::runScreenCalculations() {
  // The current size, not the size the game started with: after a rotation the column and the play area must follow
  // the screen as it is now.
  const Vec2 screen = Canvases::ScreenSize();
  const bool landscape = GUIextensions::IsLandscape();
  const float W = landscape ? 0.4f * screen.x : screen.x;
  const float H = screen.y;
  MainGUIArea = {0, 0, W, H};
  LowerThirdLocation = {0, 0.875f * H, W, H / 7};
  UpperThirdLocation = {0, 0, W, 0.15f * H};
  MiddleThirdLocation = {0, 0.15f * H, W, 0.725f * H};
  TouchClickLocation = landscape ? Rect{W, 0, screen.x - W, H} : MiddleThirdLocation;
  topDismissRect = {0.19f * W, 0, 0.68f * W, 0.15f * H};
  MenuSwipeRect = {0, 0.18f * H, W, 0.675f * H};
  nonProdRect =
      landscape ? Rect{W + 0.2f * (screen.x - W), 0.15f * H + 0.01f * screen.y, 0.6f * (screen.x - W), 0.1f * screen.y}
                : Rect{0.2f * screen.x, 0.15f * H + 0.01f * screen.y, 0.6f * screen.x, 0.3f * screen.y};
  const BackendTitle& title = BackendTitle::Get();
  isNonProdTitle = title.IsNonProduction();
  if (isNonProdTitle) nonProdText = title.WarningText();
  // The size follows the screen's height in whole steps, with a floor: a height of 2274 gives 52.
  nonProdStyle.size = std::max(Theme::SmallestText, std::trunc(screen.y / 1137 * 26));
  // Must follow the assignment of TouchClickLocation above, which the HUD is laid out in.
  if (GUI_pointsHUD::Instance) GUI_pointsHUD::Instance->SetupDimensions(TouchClickLocation);
  vertSwipeZone = 0.15f * screen.y;
  swipeMinDistance = 0.1f * screen.x;
  maxSwipeTime = 0.5;
  swipeStartPos = Vec2(0);
  GUIUtil::UpdateBaseTextStyleSize();
}

void mainGUI::Start() {
  // The style is copied before runScreenCalculations, which sets its size; copying afterwards
  // would overwrite that size.
  nonProdStyle = GUIUtil::baseTextStyle();
  nonProdStyle.align = TextAlign::Center;
  nonProdStyle.anchor = TextAnchor::Top;
  nonProdStyle.overflow = TextOverflow::Truncate;
  nonProdStyle.color = Color{1, 0.92156863f, 0.015686275f, 1};
  nonProdStyle.outlineWidth = 2;
  runScreenCalculations();
  currentView = GUIview::defaultGUI;
  // Removing the handler before adding it keeps a single subscription should Start run again.
  GUIextensions::ScreenRescaled -= {this, &mainGUI::WindowScaled};
  GUIextensions::ScreenRescaled += {this, &mainGUI::WindowScaled};
  ResolutionController::ResolutionChanged -= {this, &mainGUI::WindowScaled};
  ResolutionController::ResolutionChanged += {this, &mainGUI::WindowScaled};
}

// The events are static and hold a pointer to this component, so both handlers must go before it
// does.
void mainGUI::OnDestroy() {
  GUIextensions::ScreenRescaled -= {this, &mainGUI::WindowScaled};
  ResolutionController::ResolutionChanged -= {this, &mainGUI::WindowScaled};
}

void mainGUI::WindowScaled() {
  switchToGUI(GUIview::defaultGUI);
  runScreenCalculations();
  switchToGUI(GUIview::defaultGUI);
}

void mainGUI::Update() {
  SwipeCheck();
  UpdateGlow();
}

void mainGUI::SwipeCheck() {
  // A block also drops a drag already under way, so that drag can't turn a tab once the block
  // ends.
  if (menuSwipeBlockCount >= 1) {
    couldBeSwipe = false;
    return;
  }
  if (disableSwipeCheckThisFrame) {
    disableSwipeCheckThisFrame = false;
    return;
  }
  const auto touches = Input::Touches();
  if (touches.empty()) return;
  const Touch& touch = touches.front();
  const Vec2 at = touch.position;
  if (!MenuSwipeRect.Contains(at)) return;
  switch (touch.phase) {
    case Touch::Phase::Began:
      swipeStartPos = at;
      swipeStartTime = Time::Now();
      couldBeSwipe = true;
      break;
    case Touch::Phase::Held:
      // Drifting too far up or down rules the drag out for good; coming back to the starting
      // height doesn't restore it.
      if (std::abs(at.y - swipeStartPos.y) > vertSwipeZone) couldBeSwipe = false;
      break;
    case Touch::Phase::Ended:
      // On a screen 1000 wide the finger must travel more than 100 pixels across in under half a
      // second.
      if (couldBeSwipe && Time::Now() - swipeStartTime < maxSwipeTime &&
          std::abs(at.x - swipeStartPos.x) > swipeMinDistance) {
        // A finger moving left, say from x 600 to 400, passes true and so becomes a swipe of 1;
        // moving right gives -1.
        swipeChangeGUI(at.x < swipeStartPos.x);
      }
      break;
  }
}

void mainGUI::swipeChangeGUI(bool isRight) {
  if (ResourceManager::PopupViewController && ResourceManager::PopupViewController->PopupActive()) return;
  if (!UIScreenManager::IsAlive()) return;
  UIScreenManager::Instance()->HandleSwipe(isRight ? 1 : -1);
}

// Each climb or fall takes about `duration` seconds. The direction is checked before the step and
// the value isn't clamped, so it can pass either end by up to one frame's step before it turns.
void mainGUI::UpdateGlow() {
  const float max = PickaxeController::pickaxeGlowMaxAlpha;
  const float duration = PickaxeController::pickaxeGlowAniDuration;
  if (glowAlphaLerp >= max && glowLerpDirection > 0) {
    glowLerpDirection = -1;
  } else if (glowAlphaLerp <= 0) {
    glowLerpDirection = 1;
  }
  glowAlphaLerp += max / duration * static_cast<float>(Time::DeltaTime()) * glowLerpDirection;
}

void mainGUI::OnGUI() {
  Gui::SetDepth(static_cast<int>(GUIdepths::baseLayer));
  // The order matters: Gui::Button is reached only when the first two conditions hold, so the area
  // takes no tap while the default view is up.
  if (IsGUIinteractable() && !isDefaultGUI() && Gui::Button(topDismissRect)) switchToGUI(GUIview::defaultGUI);
  if (isNonProdTitle) Gui::Label(nonProdRect, nonProdText, nonProdStyle);
}

void mainGUI::returnToDefaultGUI() { switchToGUI(GUIview::defaultGUI); }

void mainGUI::switchToGUI(GUIview GUIfunc) {
  if (GUIfunc == GUIview::defaultGUI && GUIextensions::IsLandscape()) return;
  // Tested before currentView changes, so the click sounds only on leaving another view.
  if (currentView != GUIview::defaultGUI) AudioManager::Play(AudioLabel::TabSmallClick, 0);
  if (GUIfunc == GUIview::defaultGUI) currentView = GUIview::defaultGUI;
}

bool mainGUI::isDefaultGUI() const { return currentView == GUIview::defaultGUI || GUIextensions::IsLandscape(); }
