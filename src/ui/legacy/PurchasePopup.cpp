/*
 * Shows the state of one purchase in a window with a title and a status area. The constructor lays
 * everything out from the screen size; signals then switch the state and text, which `DrawView`
 * reads on each pass. Outcomes start a timer on the `World` clock that sets `popUpComplete`, which
 * leads the controller to remove the view. Failure reasons either show their own notice or are
 * passed on to `SignalState`.
 */
#include "ui/legacy/PurchasePopup.h"

#include "economy/store/IAPController.h"
#include "economy/store/ui/UIPurchaseRetryPopup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/data/Terms.h"
#include "engine/scene/World.h"
#include "services/store/PurchaseService.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/GUIStyle.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// The legacy sizes were drawn for a column 640 pixels wide.
float ColumnSize(float size) { return std::trunc(mainGUI::MainGUIArea.width / 640 * size); }

}  // namespace

// All three rectangles start at alpha 0 for the intro to fade in. On a 1000 by 2000 screen the
// background is {100, 480, 800, 600} and the margin 24, so the title is {100, 504, 800, 180} and
// the status {140, 708, 720, 348}, ending 24 above the box's lower edge.
PurchasePopup::PurchasePopup(IAP product) : iap(product), title(Terms::Get("UI_POPUP/IAPSTATUS_TITLE")) {
  const Vec2 screen = Canvases::ScreenSize();
  backgroundRect = TweenRect({0.1f * screen.x, 0.24f * screen.y, 0.8f * screen.x, 0.3f * screen.y}, 0);
  const Rect& bg = backgroundRect.rect;
  const float margin = 0.04f * bg.height;
  titleRect = TweenRect({bg.x, bg.y + margin, bg.width, 0.3f * bg.height}, 0);
  const Rect& t = titleRect.rect;
  statusRect = TweenRect(
      {bg.x + 0.05f * bg.width, t.y + t.height + margin, 0.9f * bg.width, bg.height - t.height - 3 * margin}, 0);
  titleStyle = GUIUtil::baseTextStyle();
  titleStyle.align = TextAlign::Center;
  titleStyle.anchor = TextAnchor::Middle;
  titleStyle.weight = Theme::Text(TextRole::Title).weight;
  titleStyle.color = Theme::Of(Tone::Picks);
  // In a column 1280 wide, 32 becomes 64; in a narrow one `SmallestText` is the floor.
  titleStyle.size = std::max(Theme::SmallestText, ColumnSize(32));
  // The styles build on each other by copying, so the order counts: a change to `titleStyle` above
  // this line reaches all three, one below it only the title.
  statusStyle = titleStyle;
  statusStyle.weight = GUIUtil::baseTextStyle().weight;
  statusStyle.color = Theme::Of(Tone::Text);
  statusStyle.wrap = true;
  dotsStyle = statusStyle;
  dotsStyle.size = std::max(Theme::SmallestText, ColumnSize(40));
  // These are addresses of the view's own members, so a copy of the view would animate the
  // original's rectangles.
  animationRects = {&backgroundRect, &titleRect, &statusRect};
  animationSpeed = 0.4f;
}

void PurchasePopup::DrawView() {
  DrawPanel(backgroundRect);
  Gui::Label(titleRect.rect, title, titleStyle, titleRect.alpha);
  if (currentWindowState != PurchasePopupStates::Waiting) {
    Gui::Label(statusRect.rect, statusText, statusStyle, statusRect.alpha);
    return;
  }
  // The step is counted in passes, not seconds, so its pace follows the GUI's pass rate. The text
  // goes from one dot to two, to three and back to one.
  if (++dotPasses >= DOT_PASSES) {
    dotPasses = 0;
    dots = dots.size() >= 3 ? "." : dots + ".";
  }
  Gui::Label(statusRect.rect, dots, dotsStyle, statusRect.alpha);
}

void PurchasePopup::SignalState(PurchasePopupStates state) {
  currentWindowState = state;
  switch (state) {
    case PurchasePopupStates::Waiting:
      statusText = "...";
      break;
    case PurchasePopupStates::Success:
      ShowNotice("UI_POPUP/NET_STATUS_SUCCESS", OUTCOME_SECONDS);
      break;
    case PurchasePopupStates::Failed:
      ShowNotice("UI_POPUP/IAPSTATUS_FAILED", OUTCOME_SECONDS);
      break;
    case PurchasePopupStates::ShowRetry: {
      statusText = Terms::Get("UI_POPUP/IAPSTATUS_CANCEL");
      // The captured pointer keeps the view alive until the timer fires, even if the controller
      // has let go of it. `shared_from_this` needs the view to be owned by a `shared_ptr` already;
      // otherwise it throws.
      auto self = shared_from_this();
      World::Get().After(OUTCOME_SECONDS, Callback<>::Unowned([self] {
                           self->OfferRetry();
                           self->popUpComplete = true;
                         }));
      break;
    }
    case PurchasePopupStates::FailedNetwork:
      ShowNotice("UI_POPUP/IAPSTATUS_NETWORK", NOTICE_SECONDS);
      break;
    case PurchasePopupStates::Other:
      // Closes without an outcome text or a wait.
      popUpComplete = true;
      break;
  }
}

void PurchasePopup::SignalFailure(PurchaseFailure reason) {
  switch (reason) {
    case PurchaseFailure::Unavailable:
      // The state is set directly because `SignalState(Failed)` would put up the general failure
      // text and close after 1.5 seconds instead of 4. Leaving `Waiting` is what makes `DrawView`
      // show the text in place of the dots.
      currentWindowState = PurchasePopupStates::Failed;
      ShowNotice("UI_POPUP/IAPSTATUS_UNAVILABLE", NOTICE_SECONDS);
      break;
    case PurchaseFailure::Pending:
      currentWindowState = PurchasePopupStates::Failed;
      ShowNotice("UI_POPUP/IAPSTATUS_PENDING", NOTICE_SECONDS);
      break;
    case PurchaseFailure::Cancelled:
      SignalState(PurchasePopupStates::ShowRetry);
      break;
    case PurchaseFailure::Declined:
      currentWindowState = PurchasePopupStates::Failed;
      ShowNotice("UI_POPUP/IAPSTATUS_DECLINED", NOTICE_SECONDS);
      break;
    case PurchaseFailure::Unknown:
      SignalState(PurchasePopupStates::Failed);
      break;
  }
}

void PurchasePopup::OfferRetry() const {
  Ref<UIScreenManager> screens = UIScreenManager::Instance();
  if (!screens) return;
  screens->Show(UIPurchaseRetryPopup::PrefabName);
  // Only a retry screen that came up takes the product: one that could not show must not buy later.
  if (auto* retry = screens->GetActiveScreen<UIPurchaseRetryPopup>()) retry->SetupRetry(iap);
}

void PurchasePopup::ShowNotice(const std::string& term, double seconds) {
  statusText = Terms::Get(term);
  CompleteAfter(seconds);
}

void PurchasePopup::CompleteAfter(double seconds) {
  auto self = shared_from_this();
  World::Get().After(seconds, Callback<>::Unowned([self] { self->popUpComplete = true; }));
}
