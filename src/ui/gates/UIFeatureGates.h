#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class SkillEntity;
class UITabbedWindow;

/// Opens a prestige feature (a button, a tab) by the player's progress. Each check raises one of its two events with
/// the gate's own object; the screen that places the gate decides what they do. It checks on every biome change, and
/// whenever its screen asks.
class UIPrestigeGate : public Component {
 public:
  Event<GameObject&> OnPrestigeEnable;
  Event<GameObject&> OnPrestigeDisable;
  /// The prestige level from which the feature counts as unlocked; a player who ascended once always has it.
  int32_t prestigeLevelGate = 1;
  /// Also open while the biome the next prestige needs is unlocked.
  bool showOnAvailable = false;
  /// Also open while the next prestige is affordable.
  bool showWhenPrestigePossible = false;
  bool showWhenUnlocked = true;

  void CheckGate();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine SubscribeNextFrame();
};

/// Opens a feature once a skill is learnt. A locked tab is never left open: a check that finds the skill locked
/// while its tab is the window's last shown one turns the window to tab 0. It checks only when asked.
/// Nothing in the game uses it yet.
class UISkillGate : public Component {
 public:
  const SkillEntity* skillEntityToGateOn = nullptr;
  Event<GameObject&> OnSkillUnlocked;
  Event<GameObject&> OnSkillLocked;
  Ref<UITabbedWindow> TabWindow;
  int32_t TabIndexToCheck = 0;

  void CheckGate();
};

/// A row of the settings screen. The screen hands itself to every row and activates them each time it is shown.
class UISettingsItem : public Component {
 public:
  Ref<Component> uiSettingsScreen;
  /// Show the row's on and off look.
  Event<> OnEvent;
  Event<> OffEvent;

  virtual void Activate() {}
  virtual void Deactivate() {}
  /// Bound to the row's button.
  virtual void WhenToggle() {}
  virtual void RefreshState() {}
};

/// The settings row that switches the shield look of the hero button on and off. It shows only once the player's
/// diverging ascension item has unlocked a shield; the save holds the choice.
class DivergingPPSItemGate : public UISettingsItem {
 public:
  void Activate() override;
  void WhenToggle() override;
  void RefreshState() override;
};
