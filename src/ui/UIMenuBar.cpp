/*
 * Maps button indices to menu names and back by their order in `MainMenuScreens`. A pick only asks
 * the manager to show a menu; the highlight is set from the manager's change event.
 */
#include "ui/UIMenuBar.h"

#include <algorithm>

#include "ui/ScreenTemplates.h"
#include "ui/kit/MenuBar.h"

void UIMenuBar::Wire(kit::MenuBar& menuBar) {
  bar = menuBar;
  menuBar.OnPicked += Callback<int>(this, &UIMenuBar::Picked);
}

void UIMenuBar::Start() {
  UIScreenManager::Instance()->OnScreenChange += Callback<std::string, bool>(this, &UIMenuBar::ScreenChanged);
}

void UIMenuBar::Picked(int button) { UIScreenManager::Instance()->Show(MainMenuScreens().at(button)); }

void UIMenuBar::ScreenChanged(std::string screenName, bool /*isModal*/) {
  const auto& menus = MainMenuScreens();
  if (screenName == UIScreenManager::MainViewName) {
    bar->SetCurrent(-1);
    return;
  }
  const auto found = std::find(menus.begin(), menus.end(), screenName);
  // A popup or other screen outside the menus leaves the highlight as it was.
  if (found == menus.end()) return;
  // A second tap on the open menu's button closes it, yet the manager reports it as shown.
  const UIScreen* shown = UIScreenManager::Instance()->GetActiveScreen(screenName);
  // With `StoreScreen` up this gives 1, its place in the list.
  bar->SetCurrent(shown ? static_cast<int>(found - menus.begin()) : -1);
}
