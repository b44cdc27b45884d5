#pragma once

#include <string>

#include "ui/UIScreenManager.h"

namespace kit {
class MenuBar;
}

/// The bar of menu buttons along the bottom of the main scene. Each button opens its menu, or closes it when it is
/// open; the open menu's button wears the ring. It stays out of the stack, above the menus and below popups.
class UIMenuBar : public UIScreen {
 public:
  /// The template's name.
  static inline const std::string ScreenName = "MainMenuBar";

  void Wire(kit::MenuBar& bar);

 protected:
  void Start() override;

 private:
  void Picked(int button);
  void ScreenChanged(std::string screenName, bool isModal);

  Ref<kit::MenuBar> bar;
};
