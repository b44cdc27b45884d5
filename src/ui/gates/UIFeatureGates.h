#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class SeasonEntity;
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

/// Shows an object only during a seasonal event, once the player has passed the chest tutorial: during a chosen season
/// or two, or during any. It checks when a season starts or ends, the tutorials move on, the biome changes, and each
/// time it is enabled; a screen may set it up again when it comes up. Without a season chosen it is open exactly while
/// no season runs.
class UISeasonGate : public Component {
 public:
  /// What it shows or hides; its own object when none is given.
  Ref<GameObject> targetGameObject;
  /// The target also waits for the furnace to open.
  bool checkFurance = false;
  bool activeInAnySeason = false;
  const SeasonEntity* activeDuringSeasonEntity = nullptr;
  const SeasonEntity* secondaryActiveSeasonEntity = nullptr;
  /// Shown over an open target while the device has no network.
  Ref<GameObject> noNetworkGameObject;

  void CheckGate();
  /// Listens to the season, the tutorials and the biome again, and checks.
  void SetupEventSubs();
  bool IsOpen() const { return open; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool SeasonOpen() const;

  bool hasInit = false;
  bool open = false;
};

/// Opens a feature once a skill is learnt. A locked tab is never left open: a check that finds the skill locked
/// while its tab is the window's last shown one turns the window to tab 0. It checks only when asked.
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
