#include "ui/UIPlayerEquipMenuScreen.h"

#include "economy/runicmachine/ui/UIRunicMachineTab.h"
#include "progression/artifacts/ui/UIArtifactTab.h"
#include "tutorials/TutorialController.h"

void UIPlayerEquipMenuScreen::Show() {
  UITabbedWindow::Show();
  if (IsShowing()) CheckGates();
}

void UIPlayerEquipMenuScreen::Update() {
  if (IsShowing()) CheckGates();
}

void UIPlayerEquipMenuScreen::CheckGates() {
  // The gates are the tutorials'; a menu built without them (a gallery, a bare scene) leaves every tab open.
  if (!TutorialController::IsAlive()) return;
  // A shut tab answers a tap with what opens it.
  const struct {
    int tab;
    bool open;
    const char* reason;
  } gates[] = {
      {SKILLS_TAB, TutorialController::SkillTreeEnabled(), TutorialController::SkillTreeShutReason()},
      {ARTIFACTS_TAB, UIArtifactTab::CheckFTEVisible(), "MENUS/ArtifactsShut"},
      {RUNIC_MACHINE_TAB, UIRunicMachineTab::CheckForRunicMachineEnabled(), "MENUS/RunicMachineShut"},
  };
  for (const auto& gate : gates) {
    SetTabOpen(gate.tab, gate.open, gate.reason);
    if (!gate.open && LastIndex() == gate.tab) ShowTabIndex(0);
  }
}
