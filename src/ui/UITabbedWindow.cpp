/*
 * Keeps the strip, the panels and the marker on one current tab, with `ShowTabIndex` as the one
 * place that sets `lastIndex`. Taps arrive through `TabPicked` and swipes through
 * `HandleTouchSwipe`, and both mark the turn as the player's first. `Wire` must come before the
 * first `Show`, which sets up the panels once.
 */
#include "ui/UITabbedWindow.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "ui/GUIextensions.h"
#include "ui/UISubcanvas.h"
#include "ui/UITabArrowIndicator.h"
#include "ui/kit/TabStrip.h"

void UITabbedWindow::Wire(kit::TabStrip& tabStrip, std::vector<GameObject*> panels) {
  strip = tabStrip;
  arrowController = tabStrip.Indicator();
  tabChildren.assign(panels.begin(), panels.end());
  tabStrip.OnTabChanged += Callback<int>(this, &UITabbedWindow::TabPicked);
}

void UITabbedWindow::Show() {
  if (isShowing) {
    if (!GUIextensions::IsLandscape()) Remove();
    return;
  }
  UIScreen::Show();
  isShowing = true;
  turnedByThePlayer = false;
  if (auto* subcanvas = Object().GetComponent<UISubcanvas>()) subcanvas->SetActiveState(true);
  UIScreenManager::Instance()->RemoveAllPersistentUIScreen(this);
  if (arrowController) arrowController->Init();
  // Later shows skip this, so the panels stay as the last turn left them.
  if (!firstShow) {
    for (int tab = 0; tab < TabCount(); ++tab) ToggleWindowActive(tab, tab == 0);
    firstShow = true;
  }
  OnShown();
}

void UITabbedWindow::SetTabButtonShown(int p_index, bool p_shown) {
  if (strip && p_index >= 0 && p_index < strip->Count()) strip->SetTabShown(p_index, p_shown);
}

void UITabbedWindow::SetTabOpen(int p_index, bool p_open, const std::string& shutReason) {
  if (strip && p_index >= 0 && p_index < strip->Count()) strip->SetTabOpen(p_index, p_open, shutReason);
}

void UITabbedWindow::Remove() {
  UIScreen::Remove();
  if (auto* subcanvas = Object().GetComponent<UISubcanvas>()) subcanvas->SetActiveState(false);
  isShowing = false;
}

void UITabbedWindow::ToggleWindowActive(int p_index, bool p_active) {
  if (p_index < 0 || p_index >= TabCount() || !tabChildren[p_index]) return;
  GameObject& tab = *tabChildren[p_index];
  // A panel with a subcanvas keeps its object active and switches only its canvas; one without is
  // switched as an object.
  if (auto* subcanvas = tab.GetComponent<UISubcanvas>()) {
    subcanvas->SetActiveState(p_active);
  } else {
    tab.SetActive(p_active);
  }
}

void UITabbedWindow::ShowTabIndex(int p_index) {
  if (p_index >= 0 && p_index < TabCount()) {
    for (int tab = 0; tab < TabCount(); ++tab) ToggleWindowActive(tab, tab == p_index);
  }
  // Stored before the strip is told: if the strip reports the same tab back, `TabPicked` stops at
  // its check and the turn does not count as the player's.
  lastIndex = p_index;
  if (strip) strip->Show(p_index);
  if (arrowController) arrowController->SelectTargetIndex(p_index);
}

void UITabbedWindow::ShowLastIndex() {
  if (GUIextensions::IsLandscape()) {
    StartRoutine(ShowLastIndexNextFrame());
  } else {
    ShowTabIndex(lastIndex);
  }
}

Routine UITabbedWindow::ShowLastIndexNextFrame() {
  co_await Wait::NextFrame();
  // Read after the wait, so a turn made in between wins.
  ShowTabIndex(lastIndex);
}

void UITabbedWindow::HandleTouchSwipe(int p_direction) {
  // The count itself is a valid target here; the checks below turn it away.
  const int target = std::clamp(lastIndex + p_direction, 0, TabCount());
  // With three tabs and the last one current, +1 gives 3, which is not below the strip's count of
  // 3. From tab 0, -1 clamps to 0 and equals `lastIndex`, so swipes do not wrap round.
  if (target == lastIndex || !strip || target >= strip->Count()) return;
  // A hidden or shut neighbour ends the swipe; it does not jump to the tab beyond.
  if (!strip->Tab(target).Object().ActiveInHierarchy() || !strip->IsTabOpen(target)) return;
  turnedByThePlayer = true;
  ShowTabIndex(target);
}

void UITabbedWindow::TabPicked(int tab) {
  if (tab == lastIndex) return;
  turnedByThePlayer = true;
  ShowTabIndex(tab);
}
