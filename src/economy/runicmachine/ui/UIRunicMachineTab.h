#pragma once

#include "engine/scene/Component.h"

class Button;
class GameObject;
class Label;
class UIOfferwallHelper;

/// The hero menu's runic machine tab: what an advert pays, how many are left today and the button that shows one; a
/// note of what opens the machine while it is closed.
class UIRunicMachineTab : public Component {
 public:
  /// The machine is open (the player went beyond the first biome, prestiged or ascended).
  static bool CheckForRunicMachineEnabled();

  void WatchClicked();
  void Wire(GameObject& open, GameObject& closed, Label& pays, Label& left, Button& watch, UIOfferwallHelper& door);

 protected:
  void Update() override;

 private:
  Ref<GameObject> open;
  Ref<GameObject> closed;
  Ref<Label> pays;
  Ref<Label> left;
  Ref<Button> watch;
  /// Shows the open machine exactly while it is open.
  Ref<UIOfferwallHelper> offerwall;
};

/// Fills the runic machine tab's panel.
void BuildRunicMachineTab(GameObject& panel);
