#pragma once

#include "ui/UITabbedWindow.h"

/// The hero menu: a tabbed window whose skill tree, artifact and runic machine tabs stay shut until the game has
/// opened them, checked each time it comes up and while it is up, since the tutorials open them under it.
class UIPlayerEquipMenuScreen : public UITabbedWindow {
 public:
  static constexpr int SKILLS_TAB = 1;
  static constexpr int ARTIFACTS_TAB = 2;
  static constexpr int RUNIC_MACHINE_TAB = 3;

  void Show() override;

 protected:
  void Update() override;

 private:
  /// Opens or shuts each gated tab; a shut tab that is current gives way to the first.
  void CheckGates();
};
